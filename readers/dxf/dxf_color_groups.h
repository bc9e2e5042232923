// The colour groups of one entity or table entry: its layer (8), colour
// number (62) and true colour (420), which stands over the number.
#pragma once

#include "readers/dxf/dxf_layers.h"

struct DxfColorGroups {
    int32_t layer = kLayerZero;
    int32_t number = kByLayer;  // no group 62: by layer
    bool hasTrueColor = false;
    uint32_t trueColor = 0;

    // False when `code` is none of the three. A value that is not a number
    // leaves what was there.
    bool Take(int32_t code, std::string_view value, DxfLayers& layers);
    DxfColorRef Ref() const;
};
