// prismo: a host for the plug-ins, using them only through their exports as
// a viewer does, plus the readers' own view of a model and the settings.
#include <cstdio>

#include "tools/prismo/commands.h"
#include "tools/prismo/host_paths.h"

#ifdef _WIN32
#include <windows.h>
#endif

namespace {

// Made on first use, once every file's statics are in place.
const std::vector<const Command*>& Commands() {
    static const std::vector<const Command*> commands = {&InfoCommand(),      &SupportedCommand(), &RenderCommand(),
                                                         &ThumbnailCommand(), &InspectCommand(),   &ConfigCommand()};
    return commands;
}

std::string Usage() {
    std::string text = "usage:\n";
    for (const Command* command : Commands()) text += "  " + CommandSynopsis(command->form) + "\n";
    text += "  prismo --version\n\nprismo COMMAND --help describes a command and its options.\n";
    return text;
}

int Run(const Arguments& all) {
    if (all.empty()) {
        std::fputs(Usage().c_str(), stderr);
        return 2;
    }
    const std::string& name = all[0];
    if (name == "-h" || name == "--help" || name == "help") {
        std::fputs(Usage().c_str(), stdout);
        return 0;
    }
    if (name == "--version") {
        std::printf("prismo %s\n", PRISMO_VERSION);
        return 0;
    }
    for (const Command* command : Commands()) {
        if (command->form.name != name) continue;
        ParsedArguments parsed;
        std::string error;
        switch (ParseArguments(command->form, Arguments(all.begin() + 1, all.end()), parsed, error)) {
            case ParseOutcome::kHelp: std::fputs(CommandUsage(command->form).c_str(), stdout); return 0;
            case ParseOutcome::kUsageError: return UsageError(error);
            case ParseOutcome::kRun: return command->run(parsed);
        }
    }
    return UsageError("prismo: unknown command " + name + " (prismo --help lists them)");
}

}  // namespace

#ifdef _WIN32
// The command line is taken wide, so that any file name arrives whole
// whatever the system code page; inside, names are UTF-8, and so is what
// the tool prints.
int wmain(int argc, wchar_t** argv) {
    SetConsoleOutputCP(CP_UTF8);
    Arguments arguments;
    for (int i = 1; i < argc; ++i) arguments.push_back(Utf8Name(argv[i]));
    return Run(arguments);
}
#else
int main(int argc, char** argv) { return Run(Arguments(argv + 1, argv + argc)); }
#endif
