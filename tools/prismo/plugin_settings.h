// The settings a plug-in draws with, read and written by the tool through
// the same store and keys as the plug-in and its dialog.
#pragma once

#include <string>

#include "core/settings/render_settings.h"
#include "tools/prismo/plugin_host.h"

// The name under which the plug-in keeps its settings: that of the prismo
// deliverable with its identity, else its file's name.
std::string PluginSettingsName(const LoadedPlugin& plugin);

// Where the settings are kept: the registry file natively, the registry key
// on Windows.
std::string SettingsStoreName();

// What the plug-in's next picture would use, loaded as a freshly loaded
// plug-in loads them.
RenderSettings LoadPluginSettings(const std::string& pluginName);

// Saves the settings, then reads them back: false when they did not arrive
// (the store could not be written).
bool SavePluginSettings(const RenderSettings& settings, const std::string& pluginName);
