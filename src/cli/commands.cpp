#include "commands.h"

#include <algorithm>
#include <iostream>
#include <new>

#include "formats/document.h"
#include "formats/printable.h"
#include "model/random.h"

namespace {

std::vector<TCommand>& registry()
{
    static std::vector<TCommand> commands;
    return commands;
}

constexpr std::string_view PROGRAM = "melvane-cli";

void printOverview(std::ostream& out)
{
    out << "Usage: " << PROGRAM << " COMMAND [OPTIONS] [FILES]\n\n"
        << "Reads and writes the program's .ptt documents without the desktop program.\n\nCommands:\n";
    std::size_t width = 0;
    for (const TCommand& command : registeredCommands())
        width = std::max(width, command.name.size());
    for (const TCommand& command : registeredCommands())
        out << "  " << command.name << std::string(width - command.name.size() + 2, ' ') << command.summary << '\n';
    out << "\nEvery command takes --help, and --seed N to start the random generator at N (default 1).\n"
        << "Exit status: 0 done, 1 a file that cannot be read or written, 2 a wrong call.\n";
}

int runCommand(const TCommand& command, const std::vector<std::string>& args)
{
    try {
        const TOptions options = TOptions::parse(args, command.options);
        if (options.help()) {
            std::cout << command.usage;
            return 0;
        }
        const int count = static_cast<int>(options.arguments().size());
        if (count < command.minArguments || count > command.maxArguments) {
            if (count > command.maxArguments)
                throw TUsageError("unexpected argument " + options.arguments()[static_cast<std::size_t>(command.maxArguments)]);
            throw TUsageError("missing argument");
        }
        if (const auto seed = options.seed())
            rng::seed(*seed);
        return command.run(options);
    } catch (const TUsageError& error) {
        std::cerr << PROGRAM << ' ' << command.name << ": " << printable(error.what()) << "\nTry '" << PROGRAM << ' '
                  << command.name << " --help'.\n";
        return 2;
    } catch (const std::bad_alloc&) {
        std::cerr << PROGRAM << ' ' << command.name << ": out of memory\n";
        return 1;
    } catch (const std::exception& error) {
        // Every message from a file, a document or a device may carry what an attacker put into a name.
        std::cerr << PROGRAM << ' ' << command.name << ": " << printable(error.what()) << '\n';
        return 1;
    }
}

}  // namespace

TCommandRegistration::TCommandRegistration(TCommand command)
{
    auto& commands = registry();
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

int runCommandLine(const std::vector<std::string>& args)
{
    if (args.empty()) {
        printOverview(std::cerr);
        return 2;
    }
    const std::string& first = args.front();
    if (first == "--help" || first == "-h" || first == "help") {
        if (args.size() > 1 && first == "help") {
            const TCommand* command = findCommand(args[1]);
            if (!command) {
                std::cerr << PROGRAM << ": unknown command " << printable(args[1]) << '\n';
                return 2;
            }
            std::cout << command->usage;
        } else {
            printOverview(std::cout);
        }
        return 0;
    }
    const TCommand* command = findCommand(first);
    if (!command) {
        std::cerr << PROGRAM << ": unknown command " << printable(first) << "\nTry '" << PROGRAM << " --help'.\n";
        return 2;
    }
    int status = runCommand(*command, std::vector<std::string>(args.begin() + 1, args.end()));
    std::cout.flush();
    if (!std::cout && status == 0) {
        std::cerr << PROGRAM << ' ' << command->name << ": cannot write to standard output\n";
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
    if (!output || output->empty())
        throw TUsageError(std::string(command) + " needs -o OUT");
    return *output;
}
