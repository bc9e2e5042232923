#include "readers/dxf/dxf_color_groups.h"

bool DxfColorGroups::Take(int32_t code, std::string_view value, DxfLayers& layers) {
    int32_t parsed;
    switch (code) {
        case 8: layer = layers.Number(value); return true;
        case 62:
            if (ConvertDxfInt(value, parsed)) number = parsed;
            return true;
        case 420:
            if (ConvertDxfInt(value, parsed)) {
                hasTrueColor = true;
                trueColor = uint32_t(parsed) & 0xFFFFFF;  // the top byte holds flags
            }
            return true;
        default: return false;
    }
}

DxfColorRef DxfColorGroups::Ref() const {
    if (hasTrueColor) return {DxfColorKind::kTrue, int32_t(trueColor)};
    return NumberedColor(number, layer);
}
