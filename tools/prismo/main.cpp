// prismo: a host for the plug-ins, using them only through their exports as
// a viewer does, plus the readers' own view of a model and the settings.
#include <cstdio>
#include <cstring>

#include "tools/prismo/commands.h"
#include "tools/prismo/host_paths.h"

#ifdef _WIN32
#include <windows.h>
#endif

namespace {

const char kUsage[] =
    "usage:\n"
    "  prismo info PLUGIN                      identity strings of a plug-in file\n"
    "  prismo supported MODEL [--plugin-dir DIR]\n"
    "                                          which plug-in reads a model\n"
    "  prismo render MODEL -o OUT.png|OUT.bmp [--plugin FILE] [--plugin-dir DIR] [--memory]\n"
    "                                          the picture a viewer shows\n"
    "  prismo inspect MODEL [--json]           what the readers read\n"
    "  prismo config PLUGIN_NAME [--width N] [--height N] [--mode solid|wire|hidden]\n"
    "         [--object-color RRGGBB] [--background-color RRGGBB] [--shared on|off] [--reset-view]\n"
    "                                          show or set the render settings\n";

int Run(const Arguments& all) {
    if (all.empty()) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    const std::string& command = all[0];
    const Arguments arguments(all.begin() + 1, all.end());
    if (command == "info") return RunInfo(arguments);
    if (command == "supported") return RunSupported(arguments);
    if (command == "render") return RunRender(arguments);
    if (command == "inspect") return RunInspect(arguments);
    if (command == "config") return RunConfig(arguments);
    if (command == "help" || command == "--help") {
        std::fputs(kUsage, stdout);
        return 0;
    }
    std::fprintf(stderr, "prismo: unknown command \"%s\"\n%s", command.c_str(), kUsage);
    return 2;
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
