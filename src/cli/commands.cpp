/*
 * Implements the melvane-cli dispatcher. Each command file registers at static initialisation
 * through TCommandRegistration, which keeps the registry sorted by name. runCommandLine maps the
 * first word to help or to a command. runCommand then parses the options, checks the argument
 * count, applies --seed, and turns exceptions into exit statuses. A final check on flushing
 * standard output can turn success into status 1.
 */
#include "commands.h"

#include <algorithm>
#include <cstdio>
#include <new>

#include "formats/document.h"
#include "formats/printable.h"
#include "model/random.h"

namespace {

std::vector<TCommand>& registry()
{
    // A function-local static exists before its first use, so registrations work whatever order
    // the command files' static initialisers run in.
    static std::vector<TCommand> commands;
    return commands;
}

constexpr std::string_view PROGRAM = "melvane-cli";

std::string overview()
{
    std::string out = "Usage: ";
    out += PROGRAM;
    out += " COMMAND [OPTIONS] [FILES]\n\nReads and writes the program's .ptt documents without the desktop program.\n\n"
           "Commands:\n";
    // The width of the longest name makes the summaries line up. Example: with "candidates" (10
    // characters), "check" is padded with 10 - 5 + 2 = 7 spaces.
    std::size_t width = 0;
    for (const TCommand& command : registeredCommands())
        width = std::max(width, command.name.size());
    for (const TCommand& command : registeredCommands()) {
        out += "  ";
        out += command.name;
        out.append(width - command.name.size() + 2, ' ');
        out += command.summary;
        out += '\n';
    }
    out += "\nEvery command takes --help, and --seed N to start the random generator at N (default 1).\n"
           "Exit status: 0 done, 1 a file that cannot be read or written, 2 a wrong call.\n";
    return out;
}

// "melvane-cli COMMAND: ", with which every message about a command starts.
std::string commandPrefix(const TCommand& command)
{
    std::string prefix(PROGRAM);
    prefix += ' ';
    prefix += command.name;
    prefix += ": ";
    return prefix;
}

int runCommand(const TCommand& command, const std::vector<std::string>& args)
{
    try {
        const TOptions options = TOptions::parse(args, command.options);
        // --help is answered before the argument count is checked, so "COMMAND --help" works
        // without a file.
        if (options.help()) {
            printOut(command.usage);
            return 0;
        }
        const int count = static_cast<int>(options.arguments().size());
        if (count < command.minArguments || count > command.maxArguments) {
            // Surplus arguments are reported by the first extra one, at index maxArguments. For
            // example, with a maximum of 1, "a b c" names "b".
            if (count > command.maxArguments)
                throw TUsageError("unexpected argument " + options.arguments()[static_cast<std::size_t>(command.maxArguments)]);
            throw TUsageError("missing argument");
        }
        // Seeding happens just before run, so everything the command draws from the generator
        // follows from N.
        if (const auto seed = options.seed())
            rng::seed(*seed);
        return command.run(options);
    } catch (const TUsageError& error) {
        printErr(commandPrefix(command) + printable(error.what()) + "\nTry '" + std::string(PROGRAM) + ' ' +
                 std::string(command.name) + " --help'.\n");
        return 2;
    } catch (const std::bad_alloc&) {
        printErr(commandPrefix(command) + "out of memory\n");
        return 1;
    } catch (const std::exception& error) {
        // Every message from a file, a document or a device may carry what an attacker put into a name.
        printErr(commandPrefix(command) + printable(error.what()) + '\n');
        return 1;
    }
}

}  // namespace

TCommandRegistration::TCommandRegistration(TCommand command)
{
    auto& commands = registry();
    // Inserting at the lower bound keeps the vector sorted, so the overview lists commands
    // alphabetically whatever the link order. A repeated name goes before the existing entry, so
    // findCommand returns the one registered later.
    const auto at = std::lower_bound(commands.begin(), commands.end(), command.name,
                                     [](const TCommand& c, std::string_view name) { return c.name < name; });
    commands.insert(at, std::move(command));
}

const std::vector<TCommand>& registeredCommands() { return registry(); }

const TCommand* findCommand(std::string_view name)
{
    for (const TCommand& command : registry())
        if (command.name == name)
            return &command;
    return nullptr;
}

// fwrite with an explicit size is needed because a string_view need not end in a null character.
void printOut(std::string_view text) { std::fwrite(text.data(), 1, text.size(), stdout); }

void printErr(std::string_view text) { std::fwrite(text.data(), 1, text.size(), stderr); }

int runCommandLine(const std::vector<std::string>& args)
{
    // With no words at all, the overview goes to standard error with status 2 as a wrong call. An
    // explicit --help prints it to standard output with status 0.
    if (args.empty()) {
        printErr(overview());
        return 2;
    }
    const std::string& first = args.front();
    if (first == "--help" || first == "-h" || first == "help") {
        // Only "help CMD" shows one command's usage; "--help" or "-h" followed by more words still
        // print the overview.
        if (args.size() > 1 && first == "help") {
            const TCommand* command = findCommand(args[1]);
            if (!command) {
                printErr(std::string(PROGRAM) + ": unknown command " + printable(args[1]) + '\n');
                return 2;
            }
            printOut(command->usage);
        } else {
            printOut(overview());
        }
        return 0;
    }
    const TCommand* command = findCommand(first);
    if (!command) {
        printErr(std::string(PROGRAM) + ": unknown command " + printable(first) + "\nTry '" + std::string(PROGRAM) +
                 " --help'.\n");
        return 2;
    }
    int status = runCommand(*command, std::vector<std::string>(args.begin() + 1, args.end()));
    // Flushing exposes write errors stdio was still holding, which printOut does not check. Only a
    // status of 0 is changed, so an earlier failure keeps its own status.
    if ((std::fflush(stdout) != 0 || std::ferror(stdout)) && status == 0) {
        printErr(commandPrefix(*command) + "cannot write to standard output\n");
        status = 1;
    }
    return status;
}

TPeriodData readDocumentArgument(const std::string& path)
{
    return readPeriodFile(std::filesystem::path(path));
}

std::filesystem::path requiredOutput(const TOptions& options, std::string_view command)
{
    const auto output = options.value("-o");
    // An empty -o value counts as missing.
    if (!output || output->empty())
        throw TUsageError(std::string(command) + " needs -o OUT");
    return *output;
}
