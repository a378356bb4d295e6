/*
 * Splits a command's words into option values and positional arguments, checked against that
 * command's option table plus the common --help and --seed. The getters then turn the stored text
 * into integers, lists or a seed on demand. parse keeps every value of every option in the order
 * given, so the typed getters read the last one while values() returns them all. Range and format
 * errors therefore surface only when a getter is called, as TUsageError naming the option.
 */
#include "options.h"

#include <algorithm>

#include "model/duration.h"

namespace {

// The command's own rules are searched before the common ones, so a command that declares --help
// or --seed itself gets its own takesValue.
const TOptionRule* findOption(const std::vector<TOptionRule>& known, std::string_view name)
{
    for (const TOptionRule& option : known)
        if (option.name == name)
            return &option;
    for (const TOptionRule* common : {&HELP_OPTION, &SEED_OPTION})
        if (common->name == name)
            return common;
    return nullptr;
}

}  // namespace

TOptions TOptions::parse(const std::vector<std::string>& args, const std::vector<TOptionRule>& known)
{
    TOptions options;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // Everything after "--" is positional, even text that looks like an option.
        if (arg == "--") {
            options.arguments_.insert(options.arguments_.end(), args.begin() + static_cast<std::ptrdiff_t>(i) + 1,
                                      args.end());
            break;
        }
        // A lone "-" and any text parseDecimal accepts, such as "-3", are positional. A value like
        // "-2" after an option that takes one never reaches this check, because the branch below
        // consumes it.
        if (arg.size() < 2 || arg[0] != '-' || parseDecimal(arg)) {
            options.arguments_.push_back(arg);
            continue;
        }
        std::string name = arg == "-h" ? std::string(HELP_OPTION.name) : arg;
        std::optional<std::string> inlineValue;
        // Only long options split at "=": "--key=-2" gives name "--key" and value "-2", while
        // "-o=x" stays one unknown name.
        if (const auto eq = name.find('='); name.starts_with("--") && eq != std::string::npos) {
            inlineValue = name.substr(eq + 1);
            name.resize(eq);
        }
        const TOptionRule* option = findOption(known, name);
        if (!option)
            throw TUsageError("unknown option " + name);
        std::string value;
        if (option->takesValue) {
            if (inlineValue) {
                value = *inlineValue;
            } else {
                // Without an inline value, the next word is taken whatever it looks like. So
                // "--key -2" works, and "--tempo --major" stores "--major" as the tempo.
                if (i + 1 >= args.size())
                    throw TUsageError("option " + name + " needs a value");
                value = args[++i];
            }
        } else if (inlineValue) {
            throw TUsageError("option " + name + " takes no value");
        }
        // A flag stores an empty string so that has() finds it. Repeats append: "--command 3
        // --command 5" keeps ["3", "5"].
        options.values_[name].push_back(std::move(value));
    }
    return options;
}

bool TOptions::has(std::string_view name) const { return values_.find(name) != values_.end(); }

std::optional<std::string> TOptions::value(std::string_view name) const
{
    const auto found = values_.find(name);
    if (found == values_.end() || found->second.empty())
        return std::nullopt;
    // The last of repeated values wins: "--tempo 80 --tempo 90" yields "90".
    return found->second.back();
}

std::vector<std::string> TOptions::values(std::string_view name) const
{
    const auto found = values_.find(name);
    return found == values_.end() ? std::vector<std::string>{} : found->second;
}

std::optional<int> TOptions::intValue(std::string_view name, int low, int high) const
{
    const auto text = value(name);
    if (!text)
        return std::nullopt;
    return parseIntArgument(*text, name, low, high);
}

// Every piece must parse and lie in low..high; the first bad piece throws with the option's name.
std::optional<std::vector<int>> TOptions::intList(std::string_view name, int low, int high) const
{
    const auto text = value(name);
    if (!text)
        return std::nullopt;
    std::vector<int> list;
    for (const std::string& piece : splitList(*text, name))
        list.push_back(parseIntArgument(piece, name, low, high));
    return list;
}

std::optional<std::vector<std::string>> TOptions::textList(std::string_view name) const
{
    const auto text = value(name);
    if (!text)
        return std::nullopt;
    return splitList(*text, name);
}

std::optional<std::uint32_t> TOptions::seed() const
{
    const auto text = value(SEED_OPTION.name);
    if (!text)
        return std::nullopt;
    // Digits only and at most ten of them, so no sign, space or oversized text reaches stoull and
    // it cannot throw. "4294967296" has ten digits but fails the range check.
    const bool digits = !text->empty() && std::all_of(text->begin(), text->end(), [](char c) { return c >= '0' && c <= '9'; });
    if (digits && text->size() <= 10) {
        const unsigned long long value = std::stoull(*text);
        if (value <= 0xFFFFFFFFull)
            return static_cast<std::uint32_t>(value);
    }
    throw TUsageError("--seed: \"" + *text + "\" is not a number in 0..4294967295");
}

int parseIntArgument(std::string_view text, std::string_view what, int low, int high)
{
    const auto value = parseDecimal(text);
    if (!value)
        throw TUsageError(std::string(what) + ": \"" + std::string(text) + "\" is not a whole number");
    // The message quotes the parsed number with the allowed range, for example "--tempo: 200 is
    // outside 50..150".
    if (*value < low || *value > high)
        throw TUsageError(std::string(what) + ": " + std::to_string(*value) + " is outside " + std::to_string(low) +
                          ".." + std::to_string(high));
    return *value;
}

// Splits at every comma and rejects any empty piece: "2,,3", ",2" and "2," each throw, and so does
// an empty text, whose only piece is empty.
std::vector<std::string> splitList(std::string_view text, std::string_view what)
{
    std::vector<std::string> pieces;
    std::size_t start = 0;
    for (;;) {
        const std::size_t comma = text.find(',', start);
        const std::string_view piece = text.substr(start, comma == std::string_view::npos ? text.npos : comma - start);
        if (piece.empty())
            throw TUsageError(std::string(what) + ": \"" + std::string(text) + "\" has an empty entry");
        pieces.emplace_back(piece);
        if (comma == std::string_view::npos)
            break;
        start = comma + 1;
    }
    return pieces;
}
