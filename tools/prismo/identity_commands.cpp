// info and supported: what a plug-in says of itself and of a model.
#include <cstdio>

#include "tools/prismo/commands.h"
#include "tools/prismo/plugin_choice.h"

namespace {

int RunInfo(const ParsedArguments& parsed) {
    const std::string& path = parsed.operands[0];
    std::unique_ptr<LoadedPlugin> plugin = LoadedPlugin::Load(path);
    if (!plugin) {
        std::fprintf(stderr, "prismo: %s is not a plug-in with the six exports\n", path.c_str());
        return 1;
    }
    const char* labels[] = {"interface", "description", "pattern", "format"};
    for (int32_t number = 0; number < 4; ++number) {
        std::printf("%-12s %s\n", labels[number], plugin->Info(number).c_str());
    }
    return 0;
}

int RunSupported(const ParsedArguments& parsed) {
    std::unique_ptr<LoadedPlugin> plugin = ChoosePlugin(parsed, parsed.operands[0]);
    if (!plugin) return 1;
    std::printf("%s\n", plugin->Path().c_str());
    return 0;
}

}  // namespace

const Command& InfoCommand() {
    static const Command command{{"info", {"PLUGIN"}, "The identity strings of a plug-in file.", {}}, RunInfo};
    return command;
}

const Command& SupportedCommand() {
    static const Command command{
        {"supported", {"MODEL"}, "Which plug-in reads a model, asked as a viewer asks.",
         {PluginDirOption()}},
        RunSupported};
    return command;
}
