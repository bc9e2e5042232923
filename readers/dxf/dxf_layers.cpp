#include "readers/dxf/dxf_layers.h"

#include "readers/dxf/dxf_color_groups.h"

DxfLayers::DxfLayers() { Number("0"); }

DxfColorRef DxfLayers::ColorOf(int32_t layer) const {
    return size_t(layer) < layers_.size() ? layers_[size_t(layer)].color : DxfColorRef{};
}

bool DxfLayers::ReadEntry(DxfPairs& pairs) {
    int32_t layer = -1;
    DxfColorGroups groups;
    const bool read = pairs.ReadRecord([&](int32_t code, std::string_view value) {
        if (code == 2) {
            layer = Number(value);
        } else if (code == 62 || code == 420) {
            groups.Take(code, value, *this);
        }
        return true;
    });
    if (layer < 0) return read;
    if (size_t(layer) >= layers_.size()) layers_.resize(size_t(layer) + 1);
    if (layers_[size_t(layer)].defined) return read;
    // By block, by layer or none: a layer has no colour to take them from.
    const DxfColorRef color = groups.Ref();
    const bool ownColor = color.kind == DxfColorKind::kIndex || color.kind == DxfColorKind::kTrue;
    layers_[size_t(layer)] = {true, ownColor ? color : DxfColorRef{}};
    return read;
}
