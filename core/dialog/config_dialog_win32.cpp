#include <windows.h>

#include <atomic>

#include "core/dialog/config_dialog.h"
#include "core/dialog/config_dialog_proc.h"
#include "core/io/wide_text_win32.h"
#include "core/settings/settings_store.h"

namespace {
// "サイズは１以上の値を設定してください。" and " 設定error" in code page 932.
const char kSizeMessage[] =
    "\x83\x54\x83\x43\x83\x59\x82\xCD\x82\x50\x88\xC8\x8F\xE3\x82\xCC\x92\x6C\x82\xF0"
    "\x90\xDD\x92\xE8\x82\xB5\x82\xC4\x82\xAD\x82\xBE\x82\xB3\x82\xA2\x81\x42";
const char kSizeCaptionSuffix[] = " \x90\xDD\x92\xE8" "error";

bool RunSession(SusieWindow parent, DialogSession& session) {
    RenderSettings& settings = session.settings;
    const int32_t width = settings.width;
    const int32_t height = settings.height;
    for (;;) {
        const INT_PTR result = DialogBoxParamW(HINSTANCE(session.moduleInstance), L"CFGDLG", parent,
                                               ConfigDialogProc, LPARAM(&session));
        if (result == 0) {
            // Abandoned: the settings as the dialog loaded them, at the old size.
            settings.width = width;
            settings.height = height;
            return true;
        }
        if (result != 1) return false;
        if (settings.width >= 1 && settings.height >= 1) {
            SaveSettings(settings, session.pluginName.c_str());
            return true;
        }
        MessageBoxW(parent, WideFromCp932(kSizeMessage).c_str(),
                    WideFromCp932(PluginTitle(session.pluginName, kSizeCaptionSuffix)).c_str(),
                    MB_ICONINFORMATION | MB_OK);
    }
}

}  // namespace

bool RunConfigurationDialog(SusieWindow parent, DialogSession& session) {
    // A second dialog while one is open (from another thread, or re-entered
    // through the host's own messages) cannot be shown.
    static std::atomic<bool> open{false};
    if (open.exchange(true)) return false;
    bool closed = false;
    try {
        closed = RunSession(parent, session);
    } catch (...) {  // out of memory: nothing was saved
    }
    open = false;
    return closed;
}
