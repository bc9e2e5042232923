// Which plug-in a command uses: the one --plugin names, or the first of a
// folder that reads the model.
#pragma once

#include <memory>
#include <string>

#include "tools/prismo/arguments.h"
#include "tools/prismo/plugin_host.h"

// The options ChoosePlugin reads.
OptionForm PluginFileOption();  // --plugin FILE
OptionForm PluginDirOption();   // --plugin-dir DIR

// The plug-in a command names with --plugin, or else the first one of
// --plugin-dir (else the program's folder) that reads the model; null, with
// the reason printed, when there is none or the model cannot be opened.
std::unique_ptr<LoadedPlugin> ChoosePlugin(const ParsedArguments& parsed, const std::string& model);
