#include "tools/prismo/plugin_settings.h"

#include <cstring>

#ifndef _WIN32
#include "core/settings/native_registry_path.h"
#endif
#include "core/settings/settings_store.h"
#include "tools/prismo/all_formats.h"

namespace {

bool SameSettings(const RenderSettings& a, const RenderSettings& b) {
    return a.width == b.width && a.height == b.height && a.mode == b.mode && a.objectColor == b.objectColor &&
           a.backgroundColor == b.backgroundColor && a.shared == b.shared && a.antialias == b.antialias &&
           std::memcmp(a.viewMatrix, b.viewMatrix, sizeof a.viewMatrix) == 0;
}

}  // namespace

std::string PluginSettingsName(const LoadedPlugin& plugin) {
    const std::string description = plugin.Info(1);
    for (const FormatPlugin* format : AllFormats()) {
        if (description == format->info[1]) return format->pluginName;
    }
    const std::string& path = plugin.Path();
    const size_t slash = path.find_last_of("/\\");
    const std::string file = slash == std::string::npos ? path : path.substr(slash + 1);
    return file.substr(0, file.rfind('.'));
}

std::string SettingsStoreName() {
#ifdef _WIN32
    return std::string("HKEY_CURRENT_USER\\") + kFamilyKey;
#else
    return NativeRegistryPath();
#endif
}

RenderSettings LoadPluginSettings(const std::string& pluginName) {
    RenderSettings settings;
    ReadSharedFlag(settings, pluginName.c_str());
    LoadSettings(settings, pluginName.c_str());
    return settings;
}

bool SavePluginSettings(const RenderSettings& settings, const std::string& pluginName) {
    SaveSettings(settings, pluginName.c_str());
    // The store keeps failures to itself: what reads back tells.
    return SameSettings(LoadPluginSettings(pluginName), settings);
}
