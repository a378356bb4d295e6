#include "navigationtree.h"

#include <QHeaderView>
#include <QPainter>

#include "model/commonconsts.h"
#include "ui/messagebundleunit/messagebundle.h"
#include "model/composition.h"

namespace {

// Diamonds in four colours, one per level.
QIcon nodeImage(int kind)
{
    static const QColor colours[] = {QColor(90, 100, 130), QColor(120, 140, 190), QColor(220, 150, 60),
                                     QColor(80, 160, 90)};
    QPixmap picture(14, 14);
    picture.fill(Qt::transparent);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QColor(60, 60, 60));
    p.setBrush(colours[kind]);
    const QPointF romb[] = {{7, 1}, {13, 7}, {7, 13}, {1, 7}};
    p.drawPolygon(romb, 4);
    return QIcon(picture);
}

QTreeWidgetItem* node(const QString& text, int kind, int motiveIndex, int motiveNumber = -1)
{
    auto* item = new QTreeWidgetItem(QStringList{text});
    item->setIcon(0, nodeImage(kind));
    item->setData(0, TNavigationTree::KIND_ROLE, kind);
    item->setData(0, TNavigationTree::INDEX_ROLE, motiveIndex);
    item->setData(0, TNavigationTree::MOTIVE_ROLE, motiveNumber);
    return item;
}

}  // namespace

TNavigationTree::TNavigationTree(const TMessageBundle& bundle, QWidget* parent) : QTreeWidget(parent), bundle_(&bundle)
{
    setObjectName("navigationTree");
    setHeaderHidden(true);
    setColumnCount(1);
    setIndentation(14);
    connect(this, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) {
        if (item != nullptr)
            emit nodeChosen(item->data(0, KIND_ROLE).toInt(), item->data(0, INDEX_ROLE).toInt());
    });
}

void TNavigationTree::rebuild(const TPeriodData& period)
{
    const QSignalBlocker quiet(this);
    clear();
    auto text = [this](const char* key, const QString& suffix) {
        return QString::fromStdString(bundle_->getMessage(key)) + " " + suffix;
    };
    const int motiveTotal = static_cast<int>(period.motivesInOrder().size());
    auto* root = node(QString::fromStdString(bundle_->getMessage("period")), PERIOD_NODE, motiveTotal > 0 ? 0 : -1);
    addTopLevelItem(root);
    int index = 0;
    for (int s = 0; s < period.sentenceCount(); ++s) {
        const TSentenceData& sentenceData = period.sentence(s);
        auto* sentence = node(text("sentence", QString::number(s + 1)), SENTENCE_NODE, -1);
        root->addChild(sentence);
        for (const TPhraseData& phraseData : sentenceData) {
            auto* phrase = node(text("phrase", QString::fromStdString(std::string(letterName(phraseData.letter())))),
                                PHRASE_NODE, phraseData.motives().empty() ? -1 : index);
            sentence->addChild(phrase);
            if (sentence->data(0, INDEX_ROLE).toInt() < 0 && !phraseData.motives().empty())
                sentence->setData(0, INDEX_ROLE, index);
            for (std::size_t m = 0; m < phraseData.motives().size(); ++m, ++index)
                phrase->addChild(node(text("motive", QString::number(m + 1)), MOTIVE_NODE, index,
                                      static_cast<int>(m + 1)));
        }
    }
    expandAll();
    setCurrentItem(root);
}
