#pragma once
#include <cstdint>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

// A wrong call of the command line: an unknown option, a missing or malformed value. Exit status 2.
class TUsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// An option a command accepts: its name as typed ("--seed", "-o") and whether a value follows it.
struct TOptionRule {
    std::string_view name;
    bool takesValue = false;
};

// Every command also accepts these.
inline constexpr TOptionRule HELP_OPTION{"--help", false};
inline constexpr TOptionRule SEED_OPTION{"--seed", true};

// The options and arguments of one call. A value is given as "--name VALUE" or "--name=VALUE"; a value may start
// with '-' (--key -2). "--" ends the options; "-h" means "--help". A negative number stands as an argument.
class TOptions {
public:
    // Throws TUsageError for an unknown option or a value that is missing or not wanted.
    static TOptions parse(const std::vector<std::string>& args, const std::vector<TOptionRule>& known);

    [[nodiscard]] bool has(std::string_view name) const;
    // The value given last, if the option was given.
    [[nodiscard]] std::optional<std::string> value(std::string_view name) const;
    // Every value of a repeatable option, in the order given.
    [[nodiscard]] std::vector<std::string> values(std::string_view name) const;
    [[nodiscard]] const std::vector<std::string>& arguments() const { return arguments_; }
    [[nodiscard]] bool help() const { return has(HELP_OPTION.name); }

    // The value of an option with a value, as an integer in low..high.
    [[nodiscard]] std::optional<int> intValue(std::string_view name, int low, int high) const;
    // The value of an option with a value, as a comma-separated list of integers in low..high ("2,2").
    [[nodiscard]] std::optional<std::vector<int>> intList(std::string_view name, int low, int high) const;
    // The value of an option with a value, as a comma-separated list of non-empty texts ("A,B,A1,B1").
    [[nodiscard]] std::optional<std::vector<std::string>> textList(std::string_view name) const;
    // --seed N: an unsigned 32-bit seed.
    [[nodiscard]] std::optional<std::uint32_t> seed() const;

private:
    std::map<std::string, std::vector<std::string>, std::less<>> values_;
    std::vector<std::string> arguments_;
};

// A decimal integer in low..high, or TUsageError naming `what`.
[[nodiscard]] int parseIntArgument(std::string_view text, std::string_view what, int low, int high);
// Comma-separated pieces; TUsageError naming `what` for an empty piece.
[[nodiscard]] std::vector<std::string> splitList(std::string_view text, std::string_view what);
