// What the stated colours come to where faces are drawn, and those colours
// given to the model's faces.
#pragma once

#include <unordered_map>

#include "readers/dxf/dxf_layers.h"

// A material number and its colour; a negative number: the object colour.
// Index colours are numbered by their index, true colours from 256 on in the
// order they are met.
struct DxfPaint {
    int32_t material = -1;
    RgbColor color{};
};

// Where an entity is drawn: in the drawing itself, or in a block an insert
// places, whose colour then stands for BYBLOCK and whose layer for layer 0
// (a block's entities on layer 0 take the layer of the insert).
struct DxfPlace {
    DxfPaint byBlock;  // the object colour in the drawing itself
    int32_t layerZero = kLayerZero;
};

class DxfPainter {
public:
    explicit DxfPainter(const DxfLayers& layers) : layers_(layers) {}

    DxfPaint Paint(const DxfColorRef& color, const DxfPlace& place);
    // Where the entities of the block an insert of this colour and layer
    // places are drawn.
    DxfPlace Inside(const DxfColorRef& insertColor, int32_t insertLayer, const DxfPlace& place);

private:
    const DxfLayers& layers_;
    std::unordered_map<int32_t, int32_t> trueColorMaterials_;
};

// The model's colour table holds each material's colour once.
class DxfModelColors {
public:
    explicit DxfModelColors(ModelGeometry& model) : model_(model) {}

    uint32_t SlotOf(const DxfPaint& paint);
    // Gives the faces [first, end) the paint.
    void PaintFaces(size_t first, size_t end, const DxfPaint& paint);

private:
    ModelGeometry& model_;
    std::unordered_map<int32_t, uint32_t> slots_;
};
