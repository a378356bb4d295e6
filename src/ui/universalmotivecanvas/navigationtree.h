#pragma once
#include <QTreeWidget>

class TMessageBundle;
class TPeriodData;

// The period's sentences, phrases and motives as a tree. Each node carries its kind and the reading-order index
// of its first motive, so a selection can bring that motive into view.
class TNavigationTree : public QTreeWidget {
    Q_OBJECT
public:
    enum NODE_KIND { PERIOD_NODE = 0, SENTENCE_NODE = 1, PHRASE_NODE = 2, MOTIVE_NODE = 3 };
    static constexpr int KIND_ROLE = Qt::UserRole;
    static constexpr int INDEX_ROLE = Qt::UserRole + 1;
    static constexpr int MOTIVE_ROLE = Qt::UserRole + 2;

    TNavigationTree(const TMessageBundle& bundle, QWidget* parent = nullptr);
    // Clears the tree and adds the nodes in period order, expanded, with the root current.
    void rebuild(const TPeriodData& period);
    void setBundle(const TMessageBundle& bundle) { bundle_ = &bundle; }

signals:
    // A node was chosen; motiveIndex is the reading-order index of its first motive (-1 for an empty node).
    void nodeChosen(int kind, int motiveIndex);

private:
    const TMessageBundle* bundle_;
};
