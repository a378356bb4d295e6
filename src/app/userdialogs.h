#pragma once
#include <QString>

class QWidget;
class TMessageBundle;
class TNewDialog;

// The answers to "Save the changes?".
enum class TSaveAnswer { SAVE, DISCARD, CANCEL };

// The questions the controller puts to the user. The program asks through the toolkit's dialogs; tests answer
// from a script.
class TUserDialogs {
public:
    virtual ~TUserDialogs() = default;
    // A file to read; empty on Cancel.
    virtual QString openFileName(QWidget* parent, const QString& folder, const QString& filter) = 0;
    // A file to write, with the extension added when the user gave none; empty on Cancel. The title says what
    // the file is for.
    virtual QString saveFileName(QWidget* parent, const QString& title, const QString& folder, const QString& filter,
                                 const QString& extension) = 0;
    // Save / Discard / Cancel before unsaved changes would be lost.
    virtual TSaveAnswer askToSave(QWidget* parent, const QString& title, const QString& text) = 0;
    // Restore / Discard the work a crash left behind; true for Restore. Whoever does not ask discards.
    virtual bool askToRestore(QWidget*, const QString& /*title*/, const QString& /*text*/,
                              const QString& /*restore*/, const QString& /*discard*/)
    {
        return false;
    }
    // An OK / Cancel question; true for OK.
    virtual bool confirm(QWidget* parent, const QString& title, const QString& text) = 0;
    virtual void error(QWidget* parent, const QString& title, const QString& text) = 0;
    // The MIDI output device to use, or -1.
    virtual int chooseMidiDevice(QWidget* parent, const TMessageBundle& bundle, int current) = 0;
    // Shows the new-period dialog modally; true for OK.
    virtual bool runNewDialog(TNewDialog& dialog) = 0;
};

class TToolkitDialogs : public TUserDialogs {
public:
    QString openFileName(QWidget* parent, const QString& folder, const QString& filter) override;
    QString saveFileName(QWidget* parent, const QString& title, const QString& folder, const QString& filter,
                         const QString& extension) override;
    TSaveAnswer askToSave(QWidget* parent, const QString& title, const QString& text) override;
    bool askToRestore(QWidget* parent, const QString& title, const QString& text, const QString& restore,
                      const QString& discard) override;
    bool confirm(QWidget* parent, const QString& title, const QString& text) override;
    void error(QWidget* parent, const QString& title, const QString& text) override;
    int chooseMidiDevice(QWidget* parent, const TMessageBundle& bundle, int current) override;
    bool runNewDialog(TNewDialog& dialog) override;
};

// Asks nobody: every question is cancelled and errors are dropped. For runs without a person (benchmarks, tests).
class TSilentDialogs : public TUserDialogs {
public:
    QString openFileName(QWidget*, const QString&, const QString&) override { return {}; }
    QString saveFileName(QWidget*, const QString&, const QString&, const QString&, const QString&) override
    {
        return {};
    }
    TSaveAnswer askToSave(QWidget*, const QString&, const QString&) override { return TSaveAnswer::CANCEL; }
    bool confirm(QWidget*, const QString&, const QString&) override { return false; }
    void error(QWidget*, const QString&, const QString&) override {}
    int chooseMidiDevice(QWidget*, const TMessageBundle&, int) override { return -1; }
    bool runNewDialog(TNewDialog&) override { return false; }
};
