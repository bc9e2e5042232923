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

enum class DxfColorKind : uint8_t { kObject, kIndex, kTrue, kByBlock, kByLayer };

// A colour as the drawing states it. What BYBLOCK and BYLAYER come to is
// known only where the entity is drawn: inside which insert, and once the
// whole layer table has been read.
struct DxfColorRef {
    DxfColorKind kind = DxfColorKind::kObject;
    int32_t value = 0;  // kIndex: the index; kTrue: 0xRRGGBB; kByLayer: the layer's number
    bool operator==(const DxfColorRef&) const = default;
};

// Colour number `number` (group 62) of an entity on `layer`. A negative
// number is the same colour on a layer turned off: drawn all the same.
DxfColorRef NumberedColor(int32_t number, int32_t layer);
