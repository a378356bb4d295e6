#pragma once
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "model/composition.h"
#include "options.h"

// A command of melvane-cli. A command lives in a file of its own and registers itself there:
//
//     namespace {
//     int runExport(const TOptions& options) { ... }
//     const TCommandRegistration registration({.name = "export", .summary = "...", .usage = "...",
//                                              .options = {{"-o", true}}, .minArguments = 1, .maxArguments = 1,
//                                              .run = runExport});
//     }
//
// The files of src/cli are compiled into the program itself (not a library), so every registration is linked in.
//
// The dispatcher parses the options (every command also takes --help and --seed N), prints the usage for --help,
// seeds the random generator for --seed before the command runs, and turns what the command throws into the exit
// status: TUsageError is a wrong call (2), any other error a file that cannot be read or written (1).
struct TCommand {
    std::string_view name;
    std::string_view summary;  // one line for the overview of all commands
    std::string_view usage;    // what --help prints: the synopsis and what the options mean
    std::vector<TOptionRule> options;
    int minArguments = 0;
    int maxArguments = 0;
    std::function<int(const TOptions&)> run;
    // Opens the sound module: where the command line is linked statically, this command runs in its sound program
    // (main.cpp).
    bool sound = false;
};

class TCommandRegistration {
public:
    explicit TCommandRegistration(TCommand command);
};

// Every registered command, by name.
[[nodiscard]] const std::vector<TCommand>& registeredCommands();
[[nodiscard]] const TCommand* findCommand(std::string_view name);

// Runs melvane-cli with the words after the program name; returns the exit status.
int runCommandLine(const std::vector<std::string>& args);

// Helpers for commands.

// Standard output and standard error, written through C stdio. The program has no C++ streams: setting them up (the
// stream objects and the locale) would cost every run more than reading a document does.
void printOut(std::string_view text);
void printErr(std::string_view text);

// A document read into a new period (the defaults of the model); TFileError when it cannot be read.
[[nodiscard]] TPeriodData readDocumentArgument(const std::string& path);
// The value of the -o option; TUsageError when it was not given.
[[nodiscard]] std::filesystem::path requiredOutput(const TOptions& options, std::string_view command);
