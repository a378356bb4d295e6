/*
 * Drives TNewDialog and its tempo and zatakt panels through child widgets found by object name.
 * Each test acts as a user would, by clicking buttons and picking list entries, and then checks
 * the outline of sentences and phrases, the letters, the metre, the key, the tempo and the zatakt.
 * choose emits activated by hand, because setting a combo box's index in code does not emit that
 * signal. click fails the check when its button is disabled, so every click also asserts that the
 * button is enabled.
 */
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QtTest>

#include "model/commonconsts.h"
#include "ui/messagebundleunit/messagebundle.h"
#include "ui/resourcefactory.h"
#include "ui/dialogs/newdialog.h"
#include "ui/dialogs/temppanel.h"
#include "ui/dialogs/zataktpanel.h"

namespace {

// Looks up a child by its object name and type. qFatal stops the whole run when a name is missing,
// so a renamed widget fails at once instead of being dereferenced as null.
template <typename W>
W* child(QWidget* dialog, const char* name)
{
    W* w = dialog->findChild<W*>(name);
    if (w == nullptr)
        qFatal("no child %s", name);
    return w;
}

QString structureField(QWidget* dialog)
{
    return child<QLineEdit>(dialog, "structureField")->text();
}

// What a user's pick in a drop-down list does.
void choose(QComboBox* list, int index)
{
    // QComboBox emits activated only for a user's pick. Emitting it here makes handlers that react
    // to activated run as if a user had picked the entry.
    list->setCurrentIndex(index);
    emit list->activated(index);
}

void click(QWidget* dialog, const char* button)
{
    // A failed QVERIFY2 returns only from this helper. The test function goes on, but it is
    // already marked as failed, with the button's name as the message.
    QPushButton* b = child<QPushButton>(dialog, button);
    QVERIFY2(b->isEnabled(), button);
    b->click();
}

}  // namespace

class NewDialogTest : public QObject {
    Q_OBJECT
    TEngMessageBundle bundle;

private slots:
    void initTestCase() { TResourceFactory::setResourceFolder(MELVANE_RESOURCES); }

    // The default outline has two sentences of two phrases each, and two motives in each phrase. A
    // zatakt of 60 is an eighth, given the 120 of TMeasure(2, 120) for 2/4, and the shown e-moll
    // entry matches TKey(1, true).
    void opensWithTheDefaultOutline()
    {
        TNewDialog dialog(nullptr, bundle);
        QCOMPARE(structureField(&dialog),
                 "(Sentence-1 (PHRASE-A (2) + PHRASE-B (2))) + (Sentence-2 (PHRASE-B1 (2) + PHRASE-A1 (2)))");
        QCOMPARE(child<QComboBox>(&dialog, "templateList")->currentText(),
                 "(Sentence-1 (PHRASE-1 (2) + PHRASE-2 (2))) + (Sentence-2 (PHRASE-1 (2) + PHRASE-2 (2)))");
        QCOMPARE(child<QComboBox>(&dialog, "letterSchemeList")->currentText(), "A + B + B1 + A1");
        QCOMPARE(child<QComboBox>(&dialog, "metreList")->currentText(), "2/4");
        QCOMPARE(child<QComboBox>(&dialog, "keyList")->currentText(), "1 Sharp: e-moll");
        QCOMPARE(child<QListWidget>(&dialog, "sentenceList")->item(0)->text(), "Sentence-1");
        QCOMPARE(child<QListWidget>(&dialog, "phraseList")->item(1)->text(), "Phrase-B (2)");
        QCOMPARE(child<QComboBox>(&dialog, "tempWordList")->currentText(), "Moderately");
        QVERIFY(dialog.getKey() == TKey(1, true));
        QCOMPARE(dialog.getZatakt(), 60);
        QCOMPARE(dialog.getTemp(), 100);
        QVERIFY(dialog.getMeasure() == TMeasure(2, 120));
        QCOMPARE(dialog.getPhraseCounts(), (std::vector<int>{2, 2}));
        QCOMPARE(dialog.getMotiveCounts(), (std::vector<int>{2, 2, 2, 2}));
        QCOMPARE(dialog.getLetters(), (std::vector<std::uint8_t>{SUFFIX_A, SUFFIX_B, SUFFIX_B1, SUFFIX_A1}));
    }

    // From two sentences, two additions reach the limit of four. Each addition makes the new last
    // sentence current (index 3), so Add and Down are both disabled. Three deletions go back to
    // one sentence, which disables Delete and Up and enables Add again.
    void sentenceButtonsKeepOneToFourSentences()
    {
        TNewDialog dialog(nullptr, bundle);
        auto* add = child<QPushButton>(&dialog, "sentenceAdd");
        auto* del = child<QPushButton>(&dialog, "sentenceDelete");
        click(&dialog, "sentenceAdd");
        click(&dialog, "sentenceAdd");
        QCOMPARE(dialog.outline().sentenceCount(), 4);
        QVERIFY(!add->isEnabled());
        QCOMPARE(dialog.outline().currentSentence(), 3);
        QVERIFY(!child<QPushButton>(&dialog, "sentenceDown")->isEnabled());
        for (int i = 0; i < 3; ++i)
            click(&dialog, "sentenceDelete");
        QCOMPARE(dialog.outline().sentenceCount(), 1);
        QVERIFY(!del->isEnabled());
        QVERIFY(add->isEnabled());
        QVERIFY(!child<QPushButton>(&dialog, "sentenceUp")->isEnabled());
    }

    // Two additions give the first sentence four phrases, and the new one shows as Phrase-A (2).
    // Three deletions leave one phrase there, while the second sentence keeps its two, giving {1,
    // 2}. Delete is then disabled, so a sentence never loses its last phrase.
    void phraseButtonsKeepOneToFourPhrasesAndNeverEmptyASentence()
    {
        TNewDialog dialog(nullptr, bundle);
        auto* add = child<QPushButton>(&dialog, "phraseAdd");
        auto* del = child<QPushButton>(&dialog, "phraseDelete");
        click(&dialog, "phraseAdd");
        click(&dialog, "phraseAdd");
        QVERIFY(!add->isEnabled());
        QCOMPARE(dialog.outline().currentPhrase(), 3);
        QCOMPARE(child<QListWidget>(&dialog, "phraseList")->item(3)->text(), "Phrase-A (2)");
        for (int i = 0; i < 3; ++i)
            click(&dialog, "phraseDelete");
        QVERIFY(!del->isEnabled());
        QCOMPARE(dialog.getPhraseCounts(), (std::vector<int>{1, 2}));
        QVERIFY(child<QComboBox>(&dialog, "motiveCountList")->isVisibleTo(&dialog));
    }

    // Moving phrase 0 down swaps the letters A and B and keeps the moved phrase current at index
    // 1, where Down is disabled. Moving sentence 0 down then puts its letters B A after B1 A1.
    void movesKeepTheMovedItemCurrent()
    {
        TNewDialog dialog(nullptr, bundle);
        click(&dialog, "phraseDown");
        QCOMPARE(dialog.outline().currentPhrase(), 1);
        QCOMPARE(dialog.getLetters(), (std::vector<std::uint8_t>{SUFFIX_B, SUFFIX_A, SUFFIX_B1, SUFFIX_A1}));
        QVERIFY(!child<QPushButton>(&dialog, "phraseDown")->isEnabled());
        click(&dialog, "sentenceDown");
        QCOMPARE(dialog.outline().currentSentence(), 1);
        QCOMPARE(dialog.getLetters(), (std::vector<std::uint8_t>{SUFFIX_B1, SUFFIX_A1, SUFFIX_B, SUFFIX_A}));
        QCOMPARE(child<QListWidget>(&dialog, "sentenceList")->currentRow(), 1);
    }

    // The letter list has 11 entries. Index 3 of the count list shows as four motives and index 10
    // of the letter list as A2, and both apply to the current phrase 0.
    void motiveCountAndLetterChangeTheCurrentPhrase()
    {
        TNewDialog dialog(nullptr, bundle);
        auto* counts = child<QComboBox>(&dialog, "motiveCountList");
        auto* letters = child<QComboBox>(&dialog, "phraseLetterList");
        QCOMPARE(letters->count(), 11);
        choose(counts, 3);
        choose(letters, 10);
        QCOMPARE(child<QListWidget>(&dialog, "phraseList")->item(0)->text(), "Phrase-A2 (4)");
        QVERIFY(structureField(&dialog).startsWith("(Sentence-1 (PHRASE-A2 (4) + PHRASE-B (2)))"));
    }

    // An empty structure string makes the test skip the outline check for that row. Template 4
    // with scheme 1 gives six letters, repeating from A after A2 B.
    void templatesTakeTheChosenLetterScheme_data()
    {
        QTest::addColumn<int>("templateIndex");
        QTest::addColumn<int>("schemeIndex");
        QTest::addColumn<QString>("letters");
        QTest::addColumn<QString>("structure");
        QTest::newRow("template 4, scheme 1 wraps") << 3 << 0 << "A A1 A2 B A A1" << "";
        QTest::newRow("template 5, scheme 4") << 4 << 3 << "A B" << "(Sentence-1 (PHRASE-A (2) + PHRASE-B (2)))";
        QTest::newRow("template 3, scheme 2") << 2 << 1 << "A B A B"
            << "(Sentence-1 (PHRASE-A (3) + PHRASE-B (2))) + (Sentence-2 (PHRASE-A (2) + PHRASE-B (3)))";
    }

    void templatesTakeTheChosenLetterScheme()
    {
        QFETCH(int, templateIndex);
        QFETCH(int, schemeIndex);
        QFETCH(QString, letters);
        QFETCH(QString, structure);
        TNewDialog dialog(nullptr, bundle);
        // Moving sentence 0 down first makes sentence 1 current. The final checks for index 0 are
        // therefore only met if the template choice resets the selection.
        click(&dialog, "sentenceDown");  // the choice resets the selection
        auto* schemes = child<QComboBox>(&dialog, "letterSchemeList");
        // The scheme list is set without emitting activated, so the chosen scheme takes effect
        // only through the template pick that follows.
        schemes->setCurrentIndex(schemeIndex);
        auto* templates = child<QComboBox>(&dialog, "templateList");
        choose(templates, templateIndex);
        QStringList names;
        for (std::uint8_t letter : dialog.getLetters())
            names << QString::fromStdString(suffixDisplayName(letter));
        QCOMPARE(names.join(' '), letters);
        if (!structure.isEmpty())
            QCOMPARE(structureField(&dialog), structure);
        QCOMPARE(dialog.outline().currentSentence(), 0);
        QCOMPARE(dialog.outline().currentPhrase(), 0);
        QCOMPARE(child<QListWidget>(&dialog, "phraseList")->currentRow(), 0);
    }

    // The first sentence grows to three phrases, with phrase 2 current. The second sentence has
    // only two, so selecting it moves the current phrase to its last one, index 1, whose letter is
    // A1.
    void selectingAShorterSentenceTakesItsLastPhrase()
    {
        TNewDialog dialog(nullptr, bundle);
        click(&dialog, "phraseAdd");
        QCOMPARE(dialog.outline().currentPhrase(), 2);
        child<QListWidget>(&dialog, "sentenceList")->setCurrentRow(1);
        QCOMPARE(dialog.outline().currentSentence(), 1);
        QCOMPARE(dialog.outline().currentPhrase(), 1);
        QCOMPARE(child<QListWidget>(&dialog, "phraseList")->currentRow(), 1);
        QCOMPARE(child<QComboBox>(&dialog, "phraseLetterList")->currentText(), "A1");
    }

    // The number of zatakt durations follows the metre: 7 for 2/4, 8 for 3/4, 3 for 2/8 and 5 for
    // 3/8. After 3/4 with index 7 (240 ticks), 2/8 offers no such entry and falls back to
    // Sixteenth. Going back to 3/4 keeps Sixteenth, because that entry exists there too.
    void metreSwitchKeepsTheDurationWhenItStillExists()
    {
        TNewDialog dialog(nullptr, bundle);
        auto* metres = child<QComboBox>(&dialog, "metreList");
        auto* durations = child<QComboBox>(&dialog, "zataktDurationList");
        QCOMPARE(durations->count(), 7);
        choose(metres, 1);  // 3/4
        QCOMPARE(durations->count(), 8);
        QCOMPARE(durations->currentText(), "Eighth");
        durations->setCurrentIndex(7);
        QCOMPARE(dialog.getZatakt(), 240);
        choose(metres, 2);  // 2/8
        QCOMPARE(durations->count(), 3);
        QCOMPARE(durations->currentText(), "Sixteenth");
        choose(metres, 1);
        QCOMPARE(durations->currentText(), "Sixteenth");
        choose(metres, 3);  // 3/8
        QCOMPARE(durations->count(), 5);
        // 3/8 reads as three beats of 60 ticks each.
        QVERIFY(dialog.getMeasure() == TMeasure(3, 60));
    }

    void zataktFollowsTheMotiveType_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("zatakt");
        QTest::addColumn<bool>("durationShown");
        QTest::addColumn<QString>("label");
        // With an eighth chosen, an iambus gives 180 and a label about the time after the bar, a
        // trochee gives 0 with the list and label hidden, and an amphibrachys gives 60 before the
        // bar.
        QTest::newRow("iambus") << 0 << 180 << true << "Duration after the measure bar:";
        QTest::newRow("trochee") << 1 << 0 << false << "";
        QTest::newRow("amphibrachys") << 2 << 60 << true << "Duration before the measure bar:";
    }

    void zataktFollowsTheMotiveType()
    {
        QFETCH(int, type);
        QFETCH(int, zatakt);
        QFETCH(bool, durationShown);
        QFETCH(QString, label);
        TEngMessageBundle bundle;
        TZataktPanel panel(bundle);
        panel.setType(type, 1);  // an eighth
        QCOMPARE(panel.getZatakt(), zatakt);
        QCOMPARE(panel.durationList()->isVisibleTo(&panel), durationShown);
        QCOMPARE(panel.label()->isVisibleTo(&panel), durationShown);
        if (durationShown)
            QCOMPARE(panel.label()->text(), label);
    }

    void anEntryPastTheListChoosesNoDuration()
    {
        // Index 7 lies past the seven 2/4 entries, so the list selects nothing. The zatakt of 210
        // is 30 ticks short of the 240-tick 2/4 measure.
        TZataktPanel panel(bundle);
        panel.setType(IAMBUS, 7);  // 2/4 offers seven entries
        QCOMPARE(panel.durationList()->currentIndex(), -1);
        QCOMPARE(panel.getZatakt(), 210);  // never a whole measure
    }

    // The rows sit on both sides of the word boundaries: 62 and 63 differ, and so do 107 and 108.
    void tempoWordFollowsTheValue_data()
    {
        QTest::addColumn<int>("value");
        QTest::addColumn<QString>("word");
        QTest::newRow("54") << 54 << "Wide";
        QTest::newRow("62") << 62 << "Wide";
        QTest::newRow("63") << 63 << "Slowly";
        QTest::newRow("107") << 107 << "Moderately";
        QTest::newRow("108") << 108 << "Reservedly";
        QTest::newRow("150") << 150 << "Fast";
    }

    void tempoWordFollowsTheValue()
    {
        QFETCH(int, value);
        QFETCH(QString, word);
        // Records every tempPanelChanged call, so the last check also shows that one setTemp
        // produces exactly one notification carrying the set value.
        struct Heard : TTempPanelListener {
            std::vector<int> values;
            void tempPanelChanged(int temp) override { values.push_back(temp); }
        } heard;
        TTempPanel panel(bundle);
        panel.setListener(&heard);
        panel.setTemp(value);
        QCOMPARE(panel.wordList()->currentText(), word);
        QCOMPARE(heard.values, std::vector<int>{value});
    }

    void choosingATempoWordSetsItsValue()
    {
        TTempPanel panel(bundle);
        // Picking word i sets the tempo to 55 + 15 * i, for example 55 for i = 0 and 145 for i =
        // 6, and leaves that word selected.
        for (int i = 0; i < 7; ++i) {
            choose(panel.wordList(), i);
            QCOMPARE(panel.getTemp(), 55 + 15 * i);
            QCOMPARE(panel.wordList()->currentIndex(), i);
        }
        // A value of 10 reads back as 50.
        panel.valueField()->setValue(10);  // below the range
        QCOMPARE(panel.getTemp(), 50);
    }

    // The major row lists 15 keys, and index 0 is seven flats. Switching to minor keeps index 0,
    // so the key becomes TKey(-7, true), shown as as-moll.
    void keyPanelKeepsTheKeyIndexAcrossModes()
    {
        TNewDialog dialog(nullptr, bundle);
        auto* modes = child<QListWidget>(&dialog, "keyModeList");
        auto* keys = child<QComboBox>(&dialog, "keyList");
        modes->setCurrentRow(0);
        QCOMPARE(keys->currentText(), "1 Sharp: G-dur");
        QCOMPARE(keys->count(), 15);
        keys->setCurrentIndex(0);
        QVERIFY(dialog.getKey() == TKey(-7, false));
        modes->setCurrentRow(1);
        QCOMPARE(keys->currentText(), "7 Flats: as-moll");
        QVERIFY(dialog.getKey() == TKey(-7, true));
    }

    void everyKeyNameFitsTheKeyListInBothLanguages()
    {
        const std::unique_ptr<TMessageBundle> russian = makeMessageBundle(TLanguage::RUSSIAN);
        // Runs once with the English bundle and once with the Russian one. The dialog is shown so
        // that its widgets have their laid-out widths.
        for (const TMessageBundle* language : {static_cast<const TMessageBundle*>(&bundle), static_cast<const TMessageBundle*>(russian.get())}) {
            TNewDialog dialog(nullptr, *language);
            dialog.show();
            auto* keys = child<QComboBox>(&dialog, "keyList");
            auto* modes = child<QListWidget>(&dialog, "keyModeList");
            for (int mode = 0; mode < 2; ++mode) {
                modes->setCurrentRow(mode);
                for (int i = 0; i < keys->count(); ++i) {
                    // Every key in both modes is checked, with the entry text as the failure
                    // message.
                    keys->setCurrentIndex(i);
                    // The text fits when the combo box would ask for no more room than it has.
                    QVERIFY2(keys->sizeHint().width() <= keys->width() ||
                                 keys->fontMetrics().horizontalAdvance(keys->currentText()) + 24 <= keys->width(),
                             qPrintable(keys->currentText()));
                }
            }
            // The frames of the top row still sit side by side inside the dialog.
            auto* metre = child<QComboBox>(&dialog, "metreList");
            // Maps the metre list's right edge into dialog coordinates, where it must lie within
            // the dialog's width.
            QVERIFY(metre->mapTo(&dialog, QPoint(metre->width(), 0)).x() <= dialog.width());
            // The metre list, which gave up the room, still shows its names whole.
            for (int i = 0; i < metre->count(); ++i)
                QVERIFY(metre->fontMetrics().horizontalAdvance(metre->itemText(i)) + 24 <= metre->width());
        }
    }

    void theDisabledOutlineFieldShowsItsStart()
    {
        TNewDialog dialog(nullptr, bundle);
        // Template index 3 gives the longest outline. A cursor at position 0 keeps the start of
        // the text in view.
        choose(child<QComboBox>(&dialog, "templateList"), 3);  // the longest outline
        QCOMPARE(child<QLineEdit>(&dialog, "structureField")->cursorPosition(), 0);
        QCOMPARE(child<QLineEdit>(&dialog, "structureField")->accessibleName(), "Period Structure");
    }
};

QTEST_MAIN(NewDialogTest)
#include "newdialog_test.moc"
