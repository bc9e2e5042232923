#include "tools/prismo/plugin_settings.h"

#include <cstring>

#include "core/io/byte_input.h"
#include "core/settings/registry.h"
#ifndef _WIN32
#include "core/settings/native_registry_path.h"
#endif
#include "core/settings/settings_store.h"
#include "tools/prismo/all_formats.h"

namespace {

constexpr char kAntialias[] = "Antialias";

std::string ValuesKey(const RenderSettings& settings, const std::string& pluginName) {
    return settings.shared ? std::string(kFamilyKey) : std::string(kFamilyKey) + "\\" + pluginName;
}

bool SaveAntialias(const RenderSettings& settings, const std::string& pluginName, uint32_t factor) {
    RegistryKey key;
    if (!CreateRegistryKeyForWrite({}, ValuesKey(settings, pluginName).c_str(), key)) return false;
    uint8_t bytes[4];
    StoreLe32(bytes, factor);
    const bool set = SetRegistryValue(key, kAntialias, kRegDword, bytes, 4);
    CloseRegistryKey(key);
    return set;
}

bool SameSettings(const RenderSettings& a, const RenderSettings& b) {
    return a.width == b.width && a.height == b.height && a.mode == b.mode && a.objectColor == b.objectColor &&
           a.backgroundColor == b.backgroundColor && a.shared == b.shared &&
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

uint32_t LoadAntialias(const RenderSettings& settings, const std::string& pluginName) {
    RegistryKey key;
    if (!OpenRegistryKeyForRead({}, ValuesKey(settings, pluginName).c_str(), key)) return 1;
    uint8_t bytes[4];
    uint32_t size = sizeof bytes;
    const bool found = QueryRegistryValue(key, kAntialias, bytes, size) && size == 4;
    CloseRegistryKey(key);
    return found ? LoadLe32(bytes) : 1;
}

bool SavePluginSettings(const RenderSettings& settings, std::optional<uint32_t> antialias,
                        const std::string& pluginName) {
    SaveSettings(settings, pluginName.c_str());
    if (antialias && !SaveAntialias(settings, pluginName, *antialias)) return false;
    // The store keeps failures to itself: what reads back tells.
    const RenderSettings stored = LoadPluginSettings(pluginName);
    return SameSettings(stored, settings) && (!antialias || LoadAntialias(stored, pluginName) == *antialias);
}
