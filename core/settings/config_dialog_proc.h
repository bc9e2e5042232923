// The procedure of the "CFGDLG" dialog: edits the settings of one session.
#pragma once

#include <windows.h>

#include <string>

#include "core/settings/render_settings.h"

// What one opening of the dialog edits, handed to it as the creation
// parameter: a copy of the plug-in's settings, so that pictures drawn on
// other threads meanwhile neither see half an edit nor overwrite one.
struct DialogSession {
    RenderSettings settings;
    std::string pluginName;  // names the settings' key and the title
};

// The dialog's control ids.
enum ConfigDialogControl : int {
    kPreviewControl = 1000,
    kWidthField = 1001,
    kHeightField = 1002,
    kSolidButton = 1003,
    kWireframeButton = 1004,
    kViewResetButton = 1005,
    kHiddenLineButton = 1006,
    kShareBox = 1007,
    kObjectColorButton = 1008,
    kBackgroundColorButton = 1009,
    kObjectSwatch = 1010,
    kBackgroundSwatch = 1011,
};

INT_PTR CALLBACK ConfigDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

// "<pluginName><suffix>" in code page 932 bytes.
std::string PluginTitle(const std::string& pluginName, const char* suffix);
