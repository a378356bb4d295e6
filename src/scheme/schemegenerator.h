#pragma once
#include <array>
#include <string_view>

#include "model/measure.h"

class TScheme;

// What the scheme commands need from the application: the one scheme and the period's metre. The controller
// implements it; so does the command line.
class TSchemeService {
public:
    virtual ~TSchemeService() = default;
    virtual TScheme& currentScheme() = 0;
    virtual TMeasure periodMeasure() const = 0;
};

// Fills the rhythm or the pitch scheme by category, or runs a plain scheme command. One dispatch serves every
// command button of the scheme panels and the fast menu. A member of TScheme, created and destroyed with it; it
// holds only a reference back, and a command works on the scheme and metre the service gives.
class TSchemeGenerator {
public:
    explicit TSchemeGenerator(TScheme& scheme) : scheme_(scheme) {}
    TSchemeGenerator(const TSchemeGenerator&) = delete;
    TSchemeGenerator& operator=(const TSchemeGenerator&) = delete;

    [[nodiscard]] TScheme& scheme() const { return scheme_; }

    static constexpr int COMMAND_COUNT = 40;
    static constexpr int FIRST_PITCH_COMMAND = 20;
    static constexpr int ATTEMPTS = 10;

    // The command keys, indexed by id.
    static const std::array<std::string_view, COMMAND_COUNT>& commandKeys();
    // Contrast commands: 2, 6, 10, 14, 18, 22, ... 38.
    [[nodiscard]] static bool isContrastCommand(int id) { return id >= 0 && id < COMMAND_COUNT && id % 4 == 2; }
    [[nodiscard]] static bool isPitchCommand(int id) { return id >= FIRST_PITCH_COMMAND; }

    // Runs command `id` (0..39) on the service's scheme. A contrast command returns the id of the category it
    // generated; every other command returns -1, as does an id outside 0..39 (which changes nothing).
    int generate(int id, TSchemeService& service, bool inOrder);

private:
    TScheme& scheme_;
};
