// The procedure of the "CFGDLG" dialog: edits the settings of one session.
#pragma once

#include <windows.h>

#include <string>

// The creation parameter is the session's DialogSession.
INT_PTR CALLBACK ConfigDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

// "<pluginName><suffix>" in code page 932 bytes.
std::string PluginTitle(const std::string& pluginName, const char* suffix);
