#pragma once
#include <QMenu>

#include <functional>
#include <memory>

class TRecentFiles;

// File > Open Recent: the last ten documents, newest first, and "Clear". An entry whose file is gone is taken off
// the list, and the user is told.
class TRecentMenu : public QMenu {
    Q_OBJECT
public:
    using TText = std::function<QString(const char* key)>;
    using TOpen = std::function<void(const QString& path)>;
    using TTell = std::function<void(const QString& text)>;

    // `listFile` is recent.xml; empty keeps the list for this run only.
    TRecentMenu(const QString& listFile, TText text, TOpen open, TTell tell, QWidget* parent);
    ~TRecentMenu() override;

    // A document was opened or saved under `path`.
    void add(const QString& path);
    [[nodiscard]] QStringList entries() const;
    // The title in the current language.
    void retitle();

private:
    void rebuild();
    void choose(const QString& path);

    std::unique_ptr<TRecentFiles> files_;
    TText text_;
    TOpen open_;
    TTell tell_;
};
