#include <string>
#include <vector>

#include "commands.h"

#ifdef MELVANE_SOUND_PROGRAM
#include <unistd.h>

#include <filesystem>
#include <system_error>

namespace {

// This program is linked statically, so that it starts without loading and binding shared libraries, but then it
// cannot open the sound module. A command that needs the module runs in MELVANE_SOUND_PROGRAM, the same command line
// linked to load it, which lies beside this program in the build and beside the module once installed.
int runInSoundProgram(char** argv)
{
    namespace fs = std::filesystem;
    std::error_code error;
    const fs::path program = fs::read_symlink("/proc/self/exe", error);
    std::string looked;
    if (!error) {
        const fs::path folder = program.parent_path();
        for (const fs::path& path : {folder / MELVANE_SOUND_PROGRAM,
                                     folder / ".." / MELVANE_SOUND_PROGRAM_INSTALL_DIR / MELVANE_SOUND_PROGRAM}) {
            ::execv(path.c_str(), argv);
            looked += (looked.empty() ? "" : ", ") + path.parent_path().lexically_normal().string();
        }
    }
    printErr(std::string("melvane-cli ") + argv[1] + ": the sound program " + MELVANE_SOUND_PROGRAM +
             " could not be started (looked in " + (looked.empty() ? "no folder" : looked) + ")\n");
    return 1;
}

}  // namespace
#endif

int main(int argc, char** argv)
{
#ifdef MELVANE_SOUND_PROGRAM
    if (argc > 1)
        if (const TCommand* command = findCommand(argv[1]); command != nullptr && command->sound)
            return runInSoundProgram(argv);
#endif
    return runCommandLine(std::vector<std::string>(argv + 1, argv + argc));
}
