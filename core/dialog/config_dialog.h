// The settings dialog behind ConfigurationDlg(parent, 1): the "CFGDLG"
// resource with its turning preview, run on a copy of the settings.
#pragma once

#include <string>

#include "core/settings/render_settings.h"
#include "core/susie/susie_api.h"

// What one opening of the dialog shows and edits. A copy of the plug-in's
// settings, so that pictures drawn on other threads meanwhile neither see
// half an edit nor overwrite one.
struct DialogSession {
    RenderSettings settings;
    std::string pluginName;  // names the settings' key and the title
    void* moduleInstance;    // the module that holds the resource
};

// True once the dialog has closed: `session.settings` then hold what is in
// effect, as saved on OK, or as the dialog loaded them (at the old size)
// when abandoned. False when it cannot be shown: another of the plug-in's
// dialogs is open, or the build has no dialog.
bool RunConfigurationDialog(SusieWindow parent, DialogSession& session);
