// The diffuse colours real files give their parts, with how many pixels of
// each their picture at the start settings shows at least; shared by the
// native and the end-to-end checks.
#pragma once

#include <cstdint>

#include "tests/support/picture_rows.h"

struct MaterialShade {
    const char* material;
    float red, green, blue;
    int64_t atLeast;
};

inline int64_t CountShade(const PictureRows& picture, const MaterialShade& shade) {
    return picture.CountWhere(
        [&](std::array<uint8_t, 3> bgr) { return IsShadeOf(bgr, shade.red, shade.green, shade.blue); });
}

// samples/icecream.obj with samples/icecream.mtl.
inline constexpr MaterialShade kIcecreamShades[] = {
    {"wafer", 0.86f, 0.63f, 0.33f, 1000},
    {"strawberry", 0.96f, 0.56f, 0.66f, 1000},
    {"mint", 0.62f, 0.9f, 0.72f, 1000},
    {"cherry", 0.78f, 0.04f, 0.1f, 50},
};

// The corpus's 3ds/cubes_with_alpha.3DS: five boxes, each of its own 24-bit
// colour.
inline constexpr MaterialShade kCubesWithAlphaShades[] = {
    {"01 - Default", 109 / 255.0f, 0, 5 / 255.0f, 300},
    {"03 - Default", 201 / 255.0f, 123 / 255.0f, 0, 1500},
    {"04 - Default", 192 / 255.0f, 0, 220 / 255.0f, 50},
    {"05 - Default", 47 / 255.0f, 62 / 255.0f, 0, 700},
    {"Transparent", 178 / 255.0f, 8 / 255.0f, 0, 3000},
};

// samples/pawn.3ds: the pawn's boxwood.
inline constexpr MaterialShade kPawnShades[] = {
    {"Boxwood", 237 / 255.0f, 214 / 255.0f, 168 / 255.0f, 5000},
};
