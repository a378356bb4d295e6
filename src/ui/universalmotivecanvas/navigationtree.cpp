/*
 * Turns a period into a tree with one root, a node per sentence, a node per phrase and a node per
 * motive, each tagged with its kind and a reading-order motive index. rebuild walks the period in
 * order with a single running counter, so every motive node gets its place among all motives.
 * Choosing a node emits nodeChosen with the kind and index it stores. rebuild blocks signals, so
 * refilling the tree does not look like a choice.
 */
#include "navigationtree.h"

#include <QHeaderView>

#include "model/commonconsts.h"
#include "ui/messagebundleunit/messagebundle.h"
#include "model/composition.h"
#include "model/glyphs.h"
#include "ui/frame/atlaspictures.h"

namespace {

// Glyph indices are offsets from the TREE and TREE_SELECTED bases by node kind, and the second
// picture shows while the node is selected.
QIcon nodeImage(int kind)
{
    QIcon icon(atlasPicture(glyph::TREE + kind));
    icon.addPixmap(atlasPicture(glyph::TREE_SELECTED + kind), QIcon::Selected);
    return icon;
}

// motiveNumber is the 1-based place of a motive within its phrase; other nodes keep -1.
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
    // The item is null while the tree is being cleared or emptied, and no signal is sent then.
    connect(this, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) {
        if (item != nullptr)
            emit nodeChosen(item->data(0, KIND_ROLE).toInt(), item->data(0, INDEX_ROLE).toInt());
    });
}

void TNavigationTree::rebuild(const TPeriodData& period)
{
    // Blocks currentItemChanged during clear and setCurrentItem, so a rebuild never emits
    // nodeChosen.
    const QSignalBlocker quiet(this);
    clear();
    auto text = [this](const char* key, const QString& suffix) {
        return QString::fromStdString(bundle_->getMessage(key)) + " " + suffix;
    };
    const int motiveTotal = static_cast<int>(period.motivesInOrder().size());
    // The root points at the first motive, or at -1 for a period with no motives.
    auto* root = node(QString::fromStdString(bundle_->getMessage("period")), PERIOD_NODE, motiveTotal > 0 ? 0 : -1);
    addTopLevelItem(root);
    int index = 0;
    for (int s = 0; s < period.sentenceCount(); ++s) {
        const TSentenceData& sentenceData = period.sentence(s);
        // Starts at -1 and takes the index of its first non-empty phrase below.
        auto* sentence = node(text("sentence", QString::number(s + 1)), SENTENCE_NODE, -1);
        root->addChild(sentence);
        for (const TPhraseData& phraseData : sentenceData) {
            auto* phrase = node(text("phrase", QString::fromStdString(std::string(letterName(phraseData.letter())))),
                                PHRASE_NODE, phraseData.motives().empty() ? -1 : index);
            sentence->addChild(phrase);
            if (sentence->data(0, INDEX_ROLE).toInt() < 0 && !phraseData.motives().empty())
                sentence->setData(0, INDEX_ROLE, index);
            // index runs on across phrases and sentences: with phrases of 2 and 3 motives, the
            // second phrase gets 2 and its motives 2, 3 and 4.
            for (std::size_t m = 0; m < phraseData.motives().size(); ++m, ++index)
                phrase->addChild(node(text("motive", QString::number(m + 1)), MOTIVE_NODE, index,
                                      static_cast<int>(m + 1)));
        }
    }
    expandAll();
    // Still under the blocker, so nodeChosen stays quiet here.
    setCurrentItem(root);
}
