// The ids of the "CFGDLG" dialog's controls, shared by its resource script
// and its procedure: a resource script reads only the preprocessor's macros.
#pragma once

#define IDC_PREVIEW 1000
#define IDC_WIDTH 1001
#define IDC_HEIGHT 1002
#define IDC_SOLID 1003
#define IDC_WIREFRAME 1004
#define IDC_VIEW_RESET 1005
#define IDC_HIDDEN_LINE 1006
#define IDC_SHARE 1007
#define IDC_OBJECT_COLOR 1008
#define IDC_BACKGROUND_COLOR 1009
#define IDC_OBJECT_SWATCH 1010
#define IDC_BACKGROUND_SWATCH 1011
