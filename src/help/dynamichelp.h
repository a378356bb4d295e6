/*
 * Declares one TDynamicHelpThread subclass per demonstration. Each inherits the constructor that
 * takes the session and only supplies the document that run opens first and the stages it plays.
 * The classes add no fields, so timing, cancellation and failure handling all stay in the base
 * thread.
 */
#pragma once
// The nine demonstrations of the Demo actions, each a list of pages and pointer scripts.
#include "dynamichelpthread.h"

// documentName is what run passes to openDocument after showing the first page; if the open fails,
// the error is shown and no stage is held or played.
class TDHSelectNotes : public TDynamicHelpThread {
public:
    using TDynamicHelpThread::TDynamicHelpThread;
    [[nodiscard]] QString documentName() const override { return "helpSelectNotes"; }
    // stages() builds a new list on every call; run calls it once at the start.
    [[nodiscard]] std::vector<TDemoStage> stages() const override;
};

class TDHSelectNotesTwo : public TDynamicHelpThread {
public:
    using TDynamicHelpThread::TDynamicHelpThread;
    // This opens the same document as TDHSelectNotes; only the stages differ.
    [[nodiscard]] QString documentName() const override { return "helpSelectNotes"; }
    [[nodiscard]] std::vector<TDemoStage> stages() const override;
};

class TDHSelectChord : public TDynamicHelpThread {
public:
    using TDynamicHelpThread::TDynamicHelpThread;
    [[nodiscard]] QString documentName() const override { return "helpSelectChord"; }
    [[nodiscard]] std::vector<TDemoStage> stages() const override;
};

class TDHSelectChordTwo : public TDynamicHelpThread {
public:
    using TDynamicHelpThread::TDynamicHelpThread;
    [[nodiscard]] QString documentName() const override { return "helpSelectChordTwo"; }
    [[nodiscard]] std::vector<TDemoStage> stages() const override;
};

class TDHSimpleEffect : public TDynamicHelpThread {
public:
    using TDynamicHelpThread::TDynamicHelpThread;
    [[nodiscard]] QString documentName() const override { return "helpSimpleEffect"; }
    [[nodiscard]] std::vector<TDemoStage> stages() const override;
};

class TDHRelEffect : public TDynamicHelpThread {
public:
    using TDynamicHelpThread::TDynamicHelpThread;
    [[nodiscard]] QString documentName() const override { return "helpRelEffect"; }
    [[nodiscard]] std::vector<TDemoStage> stages() const override;
};

class TDHRythmScheme : public TDynamicHelpThread {
public:
    using TDynamicHelpThread::TDynamicHelpThread;
    [[nodiscard]] QString documentName() const override { return "helpRythmScheme"; }
    [[nodiscard]] std::vector<TDemoStage> stages() const override;
};

class TDHTurnScheme : public TDynamicHelpThread {
public:
    using TDynamicHelpThread::TDynamicHelpThread;
    [[nodiscard]] QString documentName() const override { return "helpTurnScheme"; }
    [[nodiscard]] std::vector<TDemoStage> stages() const override;
};

class TDHTemplate : public TDynamicHelpThread {
public:
    using TDynamicHelpThread::TDynamicHelpThread;
    [[nodiscard]] QString documentName() const override { return "helpTemplate"; }
    [[nodiscard]] std::vector<TDemoStage> stages() const override;
};

// The demonstration of a Demo action, 1..9; null for other numbers.
[[nodiscard]] std::unique_ptr<TDynamicHelpThread> makeDemonstration(int number, TDemoSession& session);
