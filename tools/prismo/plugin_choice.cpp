#include "tools/prismo/plugin_choice.h"

#include <cstdio>

#include "tools/prismo/host_paths.h"

namespace {

// The first plug-in of the folder that says it reads the model, asked with
// the model's first 2 KB in memory as a viewer asks.
std::unique_ptr<LoadedPlugin> FindPlugin(const std::string& folder, const std::string& model) {
    std::vector<uint8_t> head;
    ReadToolFile(model, head, 2048);
    head.resize(2048, 0);
    for (const std::string& file : PluginFiles(folder)) {
        std::unique_ptr<LoadedPlugin> plugin = LoadedPlugin::Load(file);
        if (plugin && IsSupportedByName(*plugin, model, SusieHeadWord(head.data()))) return plugin;
    }
    return nullptr;
}

}  // namespace

OptionForm PluginFileOption() {
    return {"--plugin", "FILE", "the plug-in to use (default: the first that reads the model)"};
}

OptionForm PluginDirOption() { return {"--plugin-dir", "DIR", "where the plug-ins are (default: the program's folder)"}; }

std::unique_ptr<LoadedPlugin> ChoosePlugin(const ParsedArguments& parsed, const std::string& model) {
    std::vector<uint8_t> head;
    if (!ReadToolFile(model, head, 1)) {
        std::fprintf(stderr, "prismo: cannot open %s\n", model.c_str());
        return nullptr;
    }
    const std::string file = parsed.Value("--plugin");
    if (!file.empty()) {
        std::unique_ptr<LoadedPlugin> plugin = LoadedPlugin::Load(file);
        if (!plugin) std::fprintf(stderr, "prismo: %s is not a plug-in with the six exports\n", file.c_str());
        return plugin;
    }
    const std::string folder = parsed.Has("--plugin-dir") ? parsed.Value("--plugin-dir") : ProgramFolder();
    std::unique_ptr<LoadedPlugin> plugin = FindPlugin(folder, model);
    if (!plugin) std::fprintf(stderr, "prismo: no plug-in in %s reads %s\n", folder.c_str(), model.c_str());
    return plugin;
}
