#include "readers/dxf/dxf_colors.h"

#include <array>
#include <cmath>
#include <cstdlib>

namespace {

// The palette is regular: 1 to 9 named colours, then 24 hues 15 degrees
// apart, each in five brightnesses, full and half saturated (10 to 249),
// then six greys. Computed, the tiers come within one step of AutoCAD's own
// rounding, which no eye tells apart.
std::array<uint8_t, 3> PaletteEntry(int32_t index) {
    constexpr std::array<uint8_t, 3> kNamed[] = {{0, 0, 0},     {255, 0, 0},   {255, 255, 0},   {0, 255, 0},    {0, 255, 255},
                                                 {0, 0, 255},   {255, 0, 255}, {255, 255, 255}, {128, 128, 128}, {192, 192, 192}};
    constexpr uint8_t kGreys[] = {51, 91, 132, 173, 214, 255};
    if (index < 10) return kNamed[index];
    if (index >= 250) return {kGreys[index - 250], kGreys[index - 250], kGreys[index - 250]};
    constexpr double kBrightness[] = {255, 165, 127, 76, 38};
    const int32_t hue = (index - 10) / 10, variant = (index - 10) % 10;
    const double high = kBrightness[variant / 2];
    const double low = variant % 2 ? high / 2 : 0;  // half saturated: half way to white
    const double rising = low + (high - low) * (hue % 4) / 4.0, falling = low + (high - low) * (4 - hue % 4) / 4.0;
    double red, green, blue;
    switch (hue / 4) {  // red, yellow, green, cyan, blue, magenta, back to red
        case 0: red = high, green = rising, blue = low; break;
        case 1: red = falling, green = high, blue = low; break;
        case 2: red = low, green = high, blue = rising; break;
        case 3: red = low, green = falling, blue = high; break;
        case 4: red = rising, green = low, blue = high; break;
        default: red = high, green = low, blue = falling; break;
    }
    return {uint8_t(std::floor(red)), uint8_t(std::floor(green)), uint8_t(std::floor(blue))};
}

RgbColor FromBytes(uint8_t red, uint8_t green, uint8_t blue) {
    return {float(red) / 255.0f, float(green) / 255.0f, float(blue) / 255.0f};
}

}  // namespace

std::optional<RgbColor> IndexColor(int32_t index) {
    if (index < 1 || index > 255 || index == kForegroundColor) return std::nullopt;
    const std::array<uint8_t, 3> entry = PaletteEntry(index);
    return FromBytes(entry[0], entry[1], entry[2]);
}

RgbColor TrueColor(uint32_t rgb) { return FromBytes(uint8_t(rgb >> 16), uint8_t(rgb >> 8), uint8_t(rgb)); }

DxfColorRef NumberedColor(int32_t number, int32_t layer) {
    const int64_t magnitude = std::llabs(int64_t{number});
    if (magnitude == kByBlock) return {DxfColorKind::kByBlock, 0};
    if (magnitude == kByLayer) return {DxfColorKind::kByLayer, layer};
    if (magnitude < kByLayer && IndexColor(int32_t(magnitude))) return {DxfColorKind::kIndex, int32_t(magnitude)};
    return {DxfColorKind::kObject, 0};
}
