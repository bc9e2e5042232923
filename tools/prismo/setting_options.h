// The options that set what a picture is drawn with, shared by render (for
// one run) and config (saved): size, mode, colours, view and antialiasing.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/settings/render_settings.h"
#include "tools/prismo/arguments.h"
#include "tools/prismo/view_orientation.h"

struct SettingOverrides {
    std::optional<int32_t> width, height, mode;
    std::optional<uint32_t> objectColor, backgroundColor;  // COLORREF
    std::optional<ViewMatrix> view;                         // --view, else the settings' own
    std::optional<std::array<double, 2>> turn;              // yaw, pitch after the view
    std::optional<int32_t> antialias;

    bool Any() const { return width || height || mode || objectColor || backgroundColor || view || turn || antialias; }
};

// The command with the setting options after its own.
CommandForm WithSettingOptions(CommandForm form);

// The values of the setting options given; false with the one line to print
// when one of them is not valid.
bool ReadSettingOptions(const ParsedArguments& parsed, const std::string& command, SettingOverrides& out,
                        std::string& error);

// Sets the fields the overrides name.
void ApplyOverrides(const SettingOverrides& overrides, RenderSettings& settings);

// RRGGBB for a COLORREF, which keeps red in the low byte.
std::string ColorText(uint32_t colorref);
const char* ModeName(int32_t mode);
