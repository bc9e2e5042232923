#include "core/dialog/config_dialog.h"

// Builds without the Win32 dialog cannot show it.
bool RunConfigurationDialog(SusieWindow, DialogSession&) { return false; }
