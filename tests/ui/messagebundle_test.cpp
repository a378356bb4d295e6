/*
 * Checks the message bundles that supply the program's texts. It covers exact key lookup, with
 * empty results for unknown keys, and the English texts and lists in their stored order. It also
 * covers the gaps in the Russian bundle, the bundle from makeMessageBundle that falls back to
 * English where Russian has no text, and how a locale string picks the language. The bundles are
 * built directly and need no widgets.
 */
#include <QtTest>

#include "ui/messagebundleunit/messagebundle.h"

class MessageBundleTest : public QObject {
    Q_OBJECT

private slots:
    void unknownKeysGiveEmptyTextAndList()
    {
        const TEngMessageBundle bundle;
        // Unknown keys give an empty result rather than an error, for single texts and for lists
        // alike.
        QCOMPARE(bundle.getMessage("no such key"), std::string());
        QVERIFY(bundle.getMessageList("no such list").empty());
        // Lookup is exact: case and surrounding blanks count.
        QCOMPARE(bundle.getMessage("Scheme"), std::string());
        QCOMPARE(bundle.getMessage("scheme "), std::string());
    }

    void englishTexts_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("text");
        // Rows named "added twice" fix which text the bundle returns for those keys.
        QTest::newRow("added twice") << "sentence" << "Sentence";
        QTest::newRow("warning, added twice") << "warning" << "Warning";
        QTest::newRow("phrase") << "phrase" << "Phrase";
        QTest::newRow("phrase small") << "phrase small" << "Phrase";
        QTest::newRow("phrase big") << "phrase big" << "PHRASE";
        // Texts come back exactly as stored, leading blank included.
        QTest::newRow("leading blank") << "already exists" << " already exists. Replace?";
        QTest::newRow("piece") << "piece" << "Parts";
        QTest::newRow("command hint") << "contrast fts/stf dur gen"
                                      << "Generate the scheme contrast to Motive for Contrast, in 'decrease / "
                                         "increase of duration to the end of measure' category";
        QTest::newRow("demonstration") << "demo9" << "How to edit motive";
        QTest::newRow("caption") << "themelvane" << "The Melvane";
    }

    void englishTexts()
    {
        QFETCH(QString, key);
        QFETCH(QString, text);
        const TEngMessageBundle bundle;
        QCOMPARE(QString::fromStdString(bundle.getMessage(key.toStdString())), text);
        // text() gives the same text as a QString.
        QCOMPARE(bundle.text(key.toStdString()), text);
    }

    void englishListsKeepTheirOrder()
    {
        const TEngMessageBundle bundle;
        const auto minor = bundle.getMessageList("minor group");
        // Fifteen keys run from seven flats to seven sharps, so index k holds the key with sign k
        // - 7.
        QCOMPARE(minor.size(), std::size_t{15});
        QCOMPARE(minor.front(), std::string("7 Flats: as-moll"));
        QCOMPARE(minor[7], std::string("a-moll"));  // sign 0 at index 7
        QCOMPARE(minor.back(), std::string("7 Sharps: ais-moll"));
        QCOMPARE(bundle.getMessageList("duration group")[4], std::string("Quarter and sixteenth"));
        QCOMPARE(bundle.getMessageList("motive type group"),
                 (std::vector<std::string>{"Iambus", "Trochee", "Amphibrachys"}));
    }

    void russianBundleLacksWhatItLacks()
    {
        const TRusMessageBundle bundle;
        QCOMPARE(bundle.text("sentence"), QString("Предложение"));
        QCOMPARE(bundle.getMessageList("temp group").front(), std::string("Широко"));
        // Lists the Russian bundle lacks come back empty, as do texts it lacks.
        QVERIFY(bundle.getMessageList("duration group").empty());
        QVERIFY(bundle.getMessageList("motive type group").empty());
        QCOMPARE(bundle.getMessage("play"), std::string());
        QCOMPARE(bundle.getMessage("small dur gen"), std::string());
    }

    void russianShownWithEnglishWhereItHasNoText()
    {
        // The Russian bundle from makeMessageBundle takes English texts and lists where the
        // Russian bundle has none, while unknown keys still give empty text.
        const auto bundle = makeMessageBundle(TLanguage::RUSSIAN);
        QCOMPARE(bundle->text("scheme"), QString("Схема"));
        QCOMPARE(bundle->text("play"), QString("Play"));
        // Index 9 is sign 9 - 7 = 2, hence two sharps.
        QCOMPARE(bundle->getMessageList("major group")[9], std::string("2 Диеза: Ре Мажор"));
        QCOMPARE(bundle->getMessageList("duration group").front(), std::string("Sixteenth"));
        QCOMPARE(bundle->getMessage("no such key"), std::string());
        QCOMPARE(makeMessageBundle(TLanguage::ENGLISH)->text("scheme"), QString("Scheme"));
    }

    void languageOfLocale_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<bool>("russian");
        // Russian is picked by the language part "ru", whatever the region or encoding follows;
        // "run_XX" shows that the prefix alone is not enough.
        QTest::newRow("ru_RU.UTF-8") << "ru_RU.UTF-8" << true;
        QTest::newRow("ru") << "ru" << true;
        QTest::newRow("ru_UA") << "ru_UA" << true;
        QTest::newRow("en_US") << "en_US.UTF-8" << false;
        QTest::newRow("C") << "C" << false;
        QTest::newRow("empty") << "" << false;
        QTest::newRow("run, not ru") << "run_XX" << false;
    }

    void languageOfLocale()
    {
        QFETCH(QString, locale);
        QFETCH(bool, russian);
        QCOMPARE(::languageOfLocale(locale.toStdString()) == TLanguage::RUSSIAN, russian);
    }
};

// A QCoreApplication is enough, since nothing here needs widgets.
QTEST_GUILESS_MAIN(MessageBundleTest)
#include "messagebundle_test.moc"
