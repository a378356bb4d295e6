/*
 * Lists, for each demonstration, the pages it plays in order. Each brace list fills a TDemoStage
 * in field order: page, pointer script, target, hold, mode button, panel script. Fields left out
 * keep their defaults (hold 200, mode -1, no panels). TDynamicHelpThread::run plays the list once,
 * and makeDemonstration picks the subclass from the Demo action's number. Every page, script and
 * panel name must match a file in help/dynamichelp, with run adding .xml to the script names.
 */
#include "dynamichelp.h"

#include "demosession.h"

namespace {

// The interaction mode buttons of the period view the scripts work in.
constexpr int SELECT_CHORDS = 1;
// Both are indices that run hands to the session's chooseMode just before a stage's pointer
// script; a stage without a pointer script never uses its mode.
constexpr int CHOOSE_NOTES = 5;

}  // namespace

// On this first stage the 200 goes unused: run holds FIRST_HOLD instead, presses mode 5, travels
// to motive 0's press point, rests START_HOLD steps and replays helpSelectNotes.xml.
std::vector<TDemoStage> TDHSelectNotes::stages() const
{
    return {
        {"helpSelectNotes1.html", "helpSelectNotes", motiveTarget(0), 200, CHOOSE_NOTES},
    };
}

std::vector<TDemoStage> TDHSelectNotesTwo::stages() const
{
    // The second stage has no page, so the first page stays shown. After 200 steps (3 s at time
    // scale 1, 200 × 15 ms) its panel script runs, then its pointer script.
    return {
        {"helpSelectNotesTwo1.html", "helpSelectNotes", motiveTarget(0), 200, CHOOSE_NOTES},
        // The fast menu's button for the next motive, then the notes of that motive.
        {{}, "helpSelectNotesTwo", motiveTarget(1), 200, CHOOSE_NOTES, "helpSelectNotesTwo2Panels"},
    };
}

std::vector<TDemoStage> TDHSelectChord::stages() const
{
    return {
        {"helpSelectChord1.html", "helpSelectChord", motiveTarget(0), 200, SELECT_CHORDS},
    };
}

std::vector<TDemoStage> TDHSelectChordTwo::stages() const
{
    // The first and last stages have no pointer script: the first only shows its page and holds,
    // and the last, with mode -1, only performs its panels.
    return {
        {"helpSelectChordTwo1.html", {}, motiveTarget(0)},
        {"helpSelectChordTwo2.html", "helpSelectChordTwo", motiveTarget(0), 200, SELECT_CHORDS},
        {"helpSelectChordTwo3.html", {}, motiveTarget(0), 200, -1, "helpSelectChordTwo3Panels"},
    };
}

namespace {

// The development panels the relative demonstration chooses chords in (tab order less the two scheme tabs).
constexpr int REL_SEQUENCE_UP_PANEL = 2;
// These are used through developmentTarget, so the stages that use them replay on a development
// slot's target instead of on a motive.
constexpr int REL_VARIATION_PANEL = 6;

}  // namespace

// Pages with a panel script perform it after their hold: the script is named after the page.
std::vector<TDemoStage> TDHSimpleEffect::stages() const
{
    // Pages 2 to 8 only hold and perform panels; the ninth alone replays a pointer script, on
    // motive 1 in mode 5.
    return {
        {"helpSimpleEffect1.html", {}, motiveTarget(0)},
        {"helpSimpleEffect2.html", {}, motiveTarget(0), 200, -1, "helpSimpleEffect2Panels"},
        {"helpSimpleEffect3.html", {}, motiveTarget(0), 200, -1, "helpSimpleEffect3Panels"},
        {"helpSimpleEffect4.html", {}, motiveTarget(0), 200, -1, "helpSimpleEffect4Panels"},
        {"helpSimpleEffect5.html", {}, motiveTarget(0), 200, -1, "helpSimpleEffect5Panels"},
        {"helpSimpleEffect6.html", {}, motiveTarget(0), 200, -1, "helpSimpleEffect6Panels"},
        {"helpSimpleEffect7.html", {}, motiveTarget(0), 200, -1, "helpSimpleEffect7Panels"},
        {"helpSimpleEffect8.html", {}, motiveTarget(0), 200, -1, "helpSimpleEffect8Panels"},
        // The variant dragged back onto the second motive, then its notes chosen one by one.
        {"helpSimpleEffect9.html", "helpSimpleEffect", motiveTarget(1), 200, CHOOSE_NOTES, "helpSimpleEffect9Panels"},
    };
}

std::vector<TDemoStage> TDHRelEffect::stages() const
{
    // The development-slot stages leave the mode at -1; page 75 replays helpRelEffect1, a name not
    // taken from its page.
    return {
        {"helpRelEffect1.html", {}, motiveTarget(0)},
        {"helpRelEffect2.html", {}, motiveTarget(0), 200, -1, "helpRelEffect2Panels"},
        // The chords of the first variant slot, chosen in the slot's own view.
        {"helpRelEffect3.html", "helpRelEffect", developmentTarget(REL_SEQUENCE_UP_PANEL, 0), 200},
        {"helpRelEffect4.html", {}, motiveTarget(0), 200, -1, "helpRelEffect4Panels"},
        {"helpRelEffect5.html", {}, motiveTarget(0), 200, -1, "helpRelEffect5Panels"},
        {"helpRelEffect6.html", {}, motiveTarget(0), 200, -1, "helpRelEffect6Panels"},
        {"helpRelEffect7.html", {}, motiveTarget(0), 200, -1, "helpRelEffect7Panels"},
        {"helpRelEffect75.html", "helpRelEffect1", developmentTarget(REL_VARIATION_PANEL, 0), 200},
        {"helpRelEffect8.html", {}, motiveTarget(0), 200, -1, "helpRelEffect8Panels"},
        {"helpRelEffect9.html", {}, motiveTarget(0), 200, -1, "helpRelEffect9Panels"},
    };
}

std::vector<TDemoStage> TDHRythmScheme::stages() const
{
    // The pointer scripts helpRythmScheme, then 1, 2 and 3 follow one another, each after its
    // page's panel script; the last page is only shown and held.
    return {
        {"helpRythmScheme1.html", {}, motiveTarget(0), 200, -1, "helpRythmScheme1Panels"},
        {"helpRythmScheme2.html", "helpRythmScheme", motiveTarget(0), 200, CHOOSE_NOTES, "helpRythmScheme2Panels"},
        {"helpRythmScheme3.html", {}, motiveTarget(0), 200, -1, "helpRythmScheme3Panels"},
        {"helpRythmScheme4.html", "helpRythmScheme1", motiveTarget(0), 200, CHOOSE_NOTES, "helpRythmScheme4Panels"},
        {"helpRythmScheme5.html", {}, motiveTarget(0), 200, -1, "helpRythmScheme5Panels"},
        {"helpRythmScheme6.html", "helpRythmScheme2", motiveTarget(0), 200, CHOOSE_NOTES, "helpRythmScheme6Panels"},
        {"helpRythmScheme65.html", {}, motiveTarget(0), 200, -1, "helpRythmScheme65Panels"},
        {"helpRythmScheme7.html", {}, motiveTarget(0), 200, -1, "helpRythmScheme7Panels"},
        {"helpRythmScheme8.html", {}, motiveTarget(0), 200, -1, "helpRythmScheme8Panels"},
        {"helpRythmScheme9.html", {}, motiveTarget(0), 200, -1, "helpRythmScheme9Panels"},
        {"helpRythmScheme10.html", "helpRythmScheme3", motiveTarget(0), 200, CHOOSE_NOTES, "helpRythmScheme10Panels"},
        {"helpRythmScheme11.html", {}, motiveTarget(0)},
    };
}

std::vector<TDemoStage> TDHTurnScheme::stages() const
{
    return {
        {"helpTurnScheme1.html", "helpTurnScheme", motiveTarget(0), 200, CHOOSE_NOTES, "helpTurnScheme1Panels"},
        {"helpTurnScheme2.html", {}, motiveTarget(0), 200, -1, "helpTurnScheme2Panels"},
        {"helpTurnScheme3.html", "helpTurnScheme1", motiveTarget(0), 200, CHOOSE_NOTES, "helpTurnScheme3Panels"},
        {"helpTurnScheme4.html", "helpTurnScheme2", motiveTarget(0), 200, CHOOSE_NOTES, "helpTurnScheme4Panels"},
        {"helpTurnScheme5.html", "helpTurnScheme3", motiveTarget(0), 200, CHOOSE_NOTES, "helpTurnScheme5Panels"},
        {"helpTurnScheme6.html", {}, motiveTarget(0), 200, -1, "helpTurnScheme6Panels"},
        {"helpTurnScheme7.html", {}, motiveTarget(0), 200, -1, "helpTurnScheme7Panels"},
        {"helpTurnScheme8.html", {}, motiveTarget(0), 200, -1, "helpTurnScheme8Panels"},
        {"helpTurnScheme9.html", {}, motiveTarget(0), 200, -1, "helpTurnScheme9Panels"},
        {"helpTurnScheme10.html", "helpTurnScheme4", motiveTarget(0), 200, CHOOSE_NOTES, "helpTurnScheme10Panels"},
    };
}

std::vector<TDemoStage> TDHTemplate::stages() const
{
    // The mode switches from chords to notes between pages 2 and 3; only page 4 moves to motive 1
    // and performs panels first.
    return {
        {"helpTemplate1.html", {}, motiveTarget(0)},
        {"helpTemplate2.html", "helpTemplate", motiveTarget(0), 200, SELECT_CHORDS},
        {"helpTemplate3.html", "helpTemplate1", motiveTarget(0), 200, CHOOSE_NOTES},
        {"helpTemplate4.html", "helpTemplate2", motiveTarget(1), 200, CHOOSE_NOTES, "helpTemplate4Panels"},
    };
}

// The thread is built unstarted and keeps a reference to session, which must outlive it.
std::unique_ptr<TDynamicHelpThread> makeDemonstration(int number, TDemoSession& session)
{
    switch (number) {
    case 1:
        return std::make_unique<TDHSelectNotes>(session);
    case 2:
        return std::make_unique<TDHSelectNotesTwo>(session);
    case 3:
        return std::make_unique<TDHSelectChord>(session);
    case 4:
        return std::make_unique<TDHSelectChordTwo>(session);
    case 5:
        return std::make_unique<TDHSimpleEffect>(session);
    case 6:
        return std::make_unique<TDHRelEffect>(session);
    case 7:
        return std::make_unique<TDHRythmScheme>(session);
    case 8:
        return std::make_unique<TDHTurnScheme>(session);
    case 9:
        return std::make_unique<TDHTemplate>(session);
    default:
        return nullptr;
    }
}
