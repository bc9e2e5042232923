// The colour groups of one entity or table entry: its layer (8), colour
// number (62) and true colour (420), which stands over the number. Taken
// for every face of a drawing, so kept inline.
#pragma once

#include "readers/dxf/dxf_layers.h"

struct DxfColorGroups {
    int32_t layer = kLayerZero;
    int32_t number = kByLayer;  // no group 62: by layer
    bool hasTrueColor = false;
    uint32_t trueColor = 0;

    // False when `code` is none of the three. A value that is not a number
    // leaves what was there.
    bool Take(int32_t code, std::string_view value, DxfLayers& layers) {
        int32_t parsed;
        switch (code) {
            case 8: layer = layers.Number(value); return true;
            case 62: TakeDxfInt(value, number); return true;
            case 420:
                if (ConvertDxfInt(value, parsed)) {
                    hasTrueColor = true;
                    trueColor = uint32_t(parsed) & 0xFFFFFF;  // the top byte holds flags
                }
                return true;
            default: return false;
        }
    }

    DxfColorRef Ref() const {
        if (hasTrueColor) return {DxfColorKind::kTrue, int32_t(trueColor)};
        if (number == kByLayer) return {DxfColorKind::kByLayer, layer};
        return NumberedColor(number, layer);
    }
};
