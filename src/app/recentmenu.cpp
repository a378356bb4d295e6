/*
 * Keeps the recent-documents list in TRecentFiles and shows it as menu items. The menu is rebuilt
 * on every aboutToShow, so paths added with add() appear on the next opening without another call.
 * Choosing an entry opens it through the open callback, or drops it and tells the user when the
 * file is gone.
 */
#include "app/recentmenu.h"

#include <QFileInfo>

#include "formats/recentfiles.h"

TRecentMenu::TRecentMenu(const QString& listFile, TText text, TOpen open, TTell tell, QWidget* parent)
    : QMenu(parent), files_(std::make_unique<TRecentFiles>(listFile.toStdString())), text_(std::move(text)),
      open_(std::move(open)), tell_(std::move(tell))
{
    setObjectName("recentMenu");
    connect(this, &QMenu::aboutToShow, this, &TRecentMenu::rebuild);
    retitle();
    rebuild();
}

TRecentMenu::~TRecentMenu() = default;

// Stored as an absolute path, so the entry stays valid whatever the working directory is when it
// is chosen.
void TRecentMenu::add(const QString& path) { files_->add(QFileInfo(path).absoluteFilePath().toStdString()); }

QStringList TRecentMenu::entries() const
{
    QStringList list;
    for (const std::string& path : files_->entries())
        list << QString::fromStdString(path);
    return list;
}

void TRecentMenu::retitle()
{
    setTitle(text_("open recent"));
    menuAction()->setObjectName("openRecentItem");
}

void TRecentMenu::rebuild()
{
    retitle();
    clear();
    setAccessibleName(text_("open recent"));
    for (const QString& path : entries()) {
        // "&" would mark a shortcut letter in a menu.
        QAction* item = addAction(QString(path).replace('&', "&&"));
        item->setData(path);
        // The path is captured by value; the next clear() removes these items together with their
        // connections.
        connect(item, &QAction::triggered, this, [this, path] { choose(path); });
    }
    addSeparator();
    QAction* clearItem = addAction(text_("clear"));
    clearItem->setObjectName("clearRecentItem");
    clearItem->setEnabled(!files_->entries().empty());
    connect(clearItem, &QAction::triggered, this, [this] {
        files_->clear();
        rebuild();
    });
}

void TRecentMenu::choose(const QString& path)
{
    // Checked at choice time, because the file may have gone since the list was written.
    if (!QFileInfo(path).isFile()) {
        files_->remove(path.toStdString());
        rebuild();
        tell_(text_("recent missing") + "\n" + path);
        return;
    }
    open_(path);
}
