#include <windows.h>

#include <atomic>

#include "core/frame/plugin_state.h"
#include "core/io/wide_text_win32.h"
#include "core/settings/config_dialog.h"
#include "core/settings/config_dialog_proc.h"
#include "core/settings/settings_store.h"

namespace {
// "サイズは１以上の値を設定してください。" and " 設定error" in code page 932.
const char kSizeMessage[] =
    "\x83\x54\x83\x43\x83\x59\x82\xCD\x82\x50\x88\xC8\x8F\xE3\x82\xCC\x92\x6C\x82\xF0"
    "\x90\xDD\x92\xE8\x82\xB5\x82\xC4\x82\xAD\x82\xBE\x82\xB3\x82\xA2\x81\x42";
const char kSizeCaptionSuffix[] = " \x90\xDD\x92\xE8" "error";

int32_t RunDialogSession(SusieWindow parent) {
    DialogSession session{CurrentSettings(), RecordedPluginName()};
    RenderSettings& settings = session.settings;
    const int32_t width = settings.width;
    const int32_t height = settings.height;
    for (;;) {
        const INT_PTR result = DialogBoxParamW(HINSTANCE(Plugin().moduleInstance), L"CFGDLG", parent,
                                               ConfigDialogProc, LPARAM(&session));
        if (result == 0) {
            // Abandoned: the settings as the dialog loaded them, at the old size.
            settings.width = width;
            settings.height = height;
            PublishSettings(settings);
            return 0;
        }
        if (result != 1) return -1;
        if (settings.width >= 1 && settings.height >= 1) {
            SaveSettings(settings, session.pluginName.c_str());
            PublishSettings(settings);
            return 0;
        }
        MessageBoxW(parent, WideFromCp932(kSizeMessage).c_str(),
                    WideFromCp932(PluginTitle(session.pluginName, kSizeCaptionSuffix)).c_str(),
                    MB_ICONINFORMATION | MB_OK);
    }
}

}  // namespace

int32_t RunConfigurationDialog(SusieWindow parent) {
    // A second dialog while one is open (from another thread, or re-entered
    // through the host's own messages) cannot be shown.
    static std::atomic<bool> open{false};
    if (open.exchange(true)) return -1;
    int32_t result = -1;
    try {
        result = RunDialogSession(parent);
    } catch (...) {  // out of memory: nothing was saved
    }
    open = false;
    return result;
}
