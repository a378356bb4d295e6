#include "dynamichelp.h"

#include "demosession.h"

std::vector<TDemoStage> TDHSelectNotes::stages() const
{
    return {
        {"helpSelectNotes1.html", "helpSelectNotes", motiveTarget(0), 200, 0},
    };
}

std::vector<TDemoStage> TDHSelectNotesTwo::stages() const
{
    return {
        {"helpSelectNotesTwo1.html", "helpSelectNotes", motiveTarget(0), 200, 0},
        {{}, "helpSelectNotesTwo", motiveTarget(1), 200, 0},
    };
}

std::vector<TDemoStage> TDHSelectChord::stages() const
{
    return {
        {"helpSelectChord1.html", "helpSelectChord", motiveTarget(0), 200, 1},
    };
}

std::vector<TDemoStage> TDHSelectChordTwo::stages() const
{
    return {
        {"helpSelectChordTwo1.html", {}, motiveTarget(0)},
        {"helpSelectChordTwo2.html", "helpSelectChordTwo", motiveTarget(0), 200, 1},
        {"helpSelectChordTwo3.html", {}, motiveTarget(0)},
    };
}

std::vector<TDemoStage> TDHSimpleEffect::stages() const
{
    return {
        {"helpSimpleEffect1.html", {}, motiveTarget(0)},
        {"helpSimpleEffect2.html", {}, motiveTarget(0)},
        {"helpSimpleEffect3.html", {}, motiveTarget(0)},
        {"helpSimpleEffect4.html", {}, motiveTarget(0)},
        {"helpSimpleEffect5.html", {}, motiveTarget(0)},
        {"helpSimpleEffect6.html", {}, motiveTarget(0)},
        {"helpSimpleEffect7.html", {}, motiveTarget(0)},
        {"helpSimpleEffect8.html", {}, motiveTarget(0)},
        {"helpSimpleEffect9.html", "helpSimpleEffect", motiveTarget(0), 200, 0},
    };
}

std::vector<TDemoStage> TDHRelEffect::stages() const
{
    return {
        {"helpRelEffect1.html", {}, motiveTarget(0)},
        {"helpRelEffect2.html", {}, motiveTarget(0)},
        {"helpRelEffect3.html", "helpRelEffect", motiveTarget(0), 200, 1},
        {"helpRelEffect4.html", {}, motiveTarget(0)},
        {"helpRelEffect5.html", {}, motiveTarget(0)},
        {"helpRelEffect6.html", {}, motiveTarget(0)},
        {"helpRelEffect7.html", {}, motiveTarget(0)},
        {"helpRelEffect75.html", "helpRelEffect1", motiveTarget(0), 200, 1},
        {"helpRelEffect8.html", {}, motiveTarget(0)},
        {"helpRelEffect9.html", {}, motiveTarget(0)},
    };
}

std::vector<TDemoStage> TDHRythmScheme::stages() const
{
    return {
        {"helpRythmScheme1.html", {}, motiveTarget(0)},
        {"helpRythmScheme2.html", "helpRythmScheme", motiveTarget(0), 200, 0},
        {"helpRythmScheme3.html", {}, motiveTarget(0)},
        {"helpRythmScheme4.html", "helpRythmScheme1", motiveTarget(0), 200, 0},
        {"helpRythmScheme5.html", {}, motiveTarget(0)},
        {"helpRythmScheme6.html", "helpRythmScheme2", motiveTarget(0), 200, 0},
        {"helpRythmScheme65.html", {}, motiveTarget(0)},
        {"helpRythmScheme7.html", {}, motiveTarget(0)},
        {"helpRythmScheme8.html", {}, motiveTarget(0)},
        {"helpRythmScheme9.html", {}, motiveTarget(0)},
        {"helpRythmScheme10.html", "helpRythmScheme3", motiveTarget(0), 200, 0},
        {"helpRythmScheme11.html", {}, motiveTarget(0)},
    };
}

std::vector<TDemoStage> TDHTurnScheme::stages() const
{
    return {
        {"helpTurnScheme1.html", "helpTurnScheme", motiveTarget(0), 200, 0},
        {"helpTurnScheme2.html", {}, motiveTarget(0)},
        {"helpTurnScheme3.html", "helpTurnScheme1", motiveTarget(0), 200, 0},
        {"helpTurnScheme4.html", "helpTurnScheme2", motiveTarget(0), 200, 0},
        {"helpTurnScheme5.html", "helpTurnScheme3", motiveTarget(0), 200, 0},
        {"helpTurnScheme6.html", {}, motiveTarget(0)},
        {"helpTurnScheme7.html", {}, motiveTarget(0)},
        {"helpTurnScheme8.html", {}, motiveTarget(0)},
        {"helpTurnScheme9.html", {}, motiveTarget(0)},
        {"helpTurnScheme10.html", "helpTurnScheme4", motiveTarget(0), 200, 0},
    };
}

std::vector<TDemoStage> TDHTemplate::stages() const
{
    return {
        {"helpTemplate1.html", {}, motiveTarget(0)},
        {"helpTemplate2.html", "helpTemplate", motiveTarget(0), 200, 1},
        {"helpTemplate3.html", "helpTemplate1", motiveTarget(0), 200, 0},
        {"helpTemplate4.html", "helpTemplate2", motiveTarget(0), 200, 0},
    };
}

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
