#include "readers/dxf/dxf_paint.h"

namespace {

constexpr int32_t kFirstTrueColorMaterial = 256;

}  // namespace

DxfPaint DxfPainter::Paint(const DxfColorRef& color, const DxfPlace& place) {
    switch (color.kind) {
        case DxfColorKind::kIndex: return {color.value, *IndexColor(color.value)};
        case DxfColorKind::kTrue: {
            const int32_t next = kFirstTrueColorMaterial + int32_t(trueColorMaterials_.size());
            const int32_t material = trueColorMaterials_.try_emplace(color.value, next).first->second;
            return {material, TrueColor(uint32_t(color.value))};
        }
        case DxfColorKind::kByBlock: return place.byBlock;
        case DxfColorKind::kByLayer: {
            const int32_t layer = color.value == kLayerZero ? place.layerZero : color.value;
            // A layer's colour is an index, a true colour or none.
            return Paint(layers_.ColorOf(layer), place);
        }
        default: return {};
    }
}

DxfPlace DxfPainter::Inside(const DxfColorRef& insertColor, int32_t insertLayer, const DxfPlace& place) {
    return {Paint(insertColor, place), insertLayer == kLayerZero ? place.layerZero : insertLayer};
}

uint32_t DxfModelColors::SlotOf(const DxfPaint& paint) {
    const auto [entry, added] = slots_.try_emplace(paint.material, uint32_t(model_.colorTable.size()));
    if (added) model_.colorTable.push_back(paint.color);
    return entry->second;
}

void DxfModelColors::PaintFaces(size_t first, size_t end, const DxfPaint& paint) {
    if (paint.material < 0 || first >= end) return;
    const uint32_t slot = SlotOf(paint);
    for (size_t f = first; f < end; ++f) {
        model_.faces[f].materialIndex = paint.material;
        model_.faces[f].colorSlot = slot;
    }
}
