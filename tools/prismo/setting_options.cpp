#include "tools/prismo/setting_options.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {

// The plug-ins refuse larger pictures.
const std::string kSizeRange = "1 to " + std::to_string(kMaxPictureSide);

bool ParseSize(const std::string& text, int32_t& size) { return ParseWholeNumber(text, 1, kMaxPictureSide, size); }

bool ParseMode(const std::string& text, int32_t& mode) {
    if (text == "solid") mode = kSolid;
    else if (text == "wire") mode = kWireframe;
    else if (text == "hidden") mode = kHiddenLine;
    else return false;
    return true;
}

// RRGGBB (or #RRGGBB) as people write colours.
bool ParseColor(std::string text, uint32_t& colorref) {
    if (!text.empty() && text[0] == '#') text.erase(0, 1);
    if (text.size() != 6 || text.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos) return false;
    const uint32_t rgb = uint32_t(std::strtoul(text.c_str(), nullptr, 16));
    colorref = (rgb >> 16 & 0xFF) | (rgb & 0xFF00) | (rgb & 0xFF) << 16;
    return true;
}

bool ParseNumber(const std::string& text, double& number) {
    char* end = nullptr;
    number = std::strtod(text.c_str(), &end);
    return !text.empty() && !*end && std::isfinite(number);
}

bool ParseTurn(const std::string& text, std::array<double, 2>& turn) {
    const size_t comma = text.find(',');
    return comma != std::string::npos && ParseNumber(text.substr(0, comma), turn[0]) &&
           ParseNumber(text.substr(comma + 1), turn[1]);
}

bool ParseAntialias(const std::string& text, int32_t& factor) {
    if (text != "1" && text != "2" && text != "4") return false;
    factor = text[0] - '0';
    return true;
}

// Parses the option's value into `field` when the option was given.
template <typename Field, typename Parse>
bool Read(const ParsedArguments& parsed, const char* option, std::optional<Field>& field, Parse parse,
          const std::string& command, const std::string& expected, std::string& error) {
    if (!parsed.Has(option)) return true;
    Field value{};
    if (parse(parsed.Value(option), value)) {
        field = value;
        return true;
    }
    error = "prismo " + command + ": " + option + " " + parsed.Value(option) + " is not valid (" + expected + ")";
    return false;
}

}  // namespace

CommandForm WithSettingOptions(CommandForm form) {
    form.options.insert(form.options.end(), {
        {"--width", "N", "picture width in pixels (" + kSizeRange + ")"},
        {"--height", "N", "picture height in pixels (" + kSizeRange + ")"},
        {"--mode", "solid|wire|hidden", "drawing mode"},
        {"--object-color", "RRGGBB", "colour of faces without a colour of their own"},
        {"--background-color", "RRGGBB", "background colour"},
        {"--view", "NAME", "front, back, left, right, top, bottom or iso"},
        {"--turn", "YAW,PITCH", "degrees the camera moves right and up, after the view"},
        {"--antialias", "1|2|4", "draw N x N times larger and average down"},
    });
    return form;
}

bool ReadSettingOptions(const ParsedArguments& parsed, const std::string& command, SettingOverrides& out,
                        std::string& error) {
    out = {};
    return Read(parsed, "--width", out.width, ParseSize, command, kSizeRange, error) &&
           Read(parsed, "--height", out.height, ParseSize, command, kSizeRange, error) &&
           Read(parsed, "--mode", out.mode, ParseMode, command, "solid, wire or hidden", error) &&
           Read(parsed, "--object-color", out.objectColor, ParseColor, command, "RRGGBB", error) &&
           Read(parsed, "--background-color", out.backgroundColor, ParseColor, command, "RRGGBB", error) &&
           Read(parsed, "--view", out.view, NamedView, command, "front, back, left, right, top, bottom or iso",
                error) &&
           Read(parsed, "--turn", out.turn, ParseTurn, command, "YAW,PITCH in degrees", error) &&
           Read(parsed, "--antialias", out.antialias, ParseAntialias, command, "1, 2 or 4", error);
}

void ApplyOverrides(const SettingOverrides& overrides, RenderSettings& settings) {
    if (overrides.width) settings.width = *overrides.width;
    if (overrides.height) settings.height = *overrides.height;
    if (overrides.mode) settings.mode = *overrides.mode;
    if (overrides.objectColor) settings.objectColor = *overrides.objectColor;
    if (overrides.backgroundColor) settings.backgroundColor = *overrides.backgroundColor;
    if (overrides.antialias) settings.antialias = *overrides.antialias;
    if (!overrides.view && !overrides.turn) return;
    ViewMatrix view;
    std::copy(std::begin(settings.viewMatrix), std::end(settings.viewMatrix), view.begin());
    if (overrides.view) view = *overrides.view;
    if (overrides.turn) view = TurnView(view, (*overrides.turn)[0], (*overrides.turn)[1]);
    std::copy(view.begin(), view.end(), settings.viewMatrix);
}

std::string ColorText(uint32_t colorref) {
    char text[8];
    std::snprintf(text, sizeof text, "%02X%02X%02X", colorref & 0xFF, colorref >> 8 & 0xFF, colorref >> 16 & 0xFF);
    return text;
}

const char* ModeName(int32_t mode) {
    switch (mode) {
        case kSolid: return "solid";
        case kWireframe: return "wire";
        case kHiddenLine: return "hidden";
        default: return "other (drawn as wire)";
    }
}
