// AutoCAD Color Index numbers (group 62) and true colours (group 420) as RGB.
#pragma once

#include <cstdint>
#include <optional>

#include "core/model/model_geometry.h"

constexpr int32_t kByBlock = 0;
constexpr int32_t kByLayer = 256;
// Drawn white on dark screens and black on light ones: the object colour
// stands in for it.
constexpr int32_t kForegroundColor = 7;

// The standard palette's colour of index 1 to 255, but for 7; none otherwise.
std::optional<RgbColor> IndexColor(int32_t index);

// A group 420 value: 0x00RRGGBB.
RgbColor TrueColor(uint32_t rgb);
