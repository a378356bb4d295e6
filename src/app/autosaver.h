#pragma once
#include <QObject>
#include <QTimer>

#include <filesystem>

#include "formats/autosave.h"

class TDocument;

// Keeps a copy of unsaved work in the autosave folder: written a second after the first change that follows a
// write (so at most once a second, and never more than a second behind), removed as soon as the document has
// nothing unsaved, and on a clean end.
class TAutosaver : public QObject {
    Q_OBJECT
public:
    TAutosaver(const TDocument& document, std::filesystem::path folder, QObject* parent = nullptr);
    ~TAutosaver() override;

    // The document may have changed.
    void changed();
    // The program ends cleanly: nothing is left behind.
    void clear();
    [[nodiscard]] const TAutosave& store() const { return autosave_; }
    // Writes now instead of at the end of the second; for tests and benchmarks.
    void writeNow();
    // While a demonstration shows a piece of its own, nothing is written or removed: the copy of the user's work
    // stays as it was (a write that was due is made first). Going on looks at the document again.
    void setPaused(bool paused);

    static constexpr int DELAY_MS = 1000;

private:
    const TDocument& document_;
    TAutosave autosave_;
    QTimer timer_;
    bool paused_ = false;
};
