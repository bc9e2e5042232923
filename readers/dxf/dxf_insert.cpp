#include "readers/dxf/dxf_insert.h"

#include <algorithm>

#include "readers/dxf/dxf_color_groups.h"

namespace {

DxfVector Widened(const Point3f& p) { return {p.x, p.y, p.z}; }

}  // namespace

uint64_t DxfInsert::Cells() const { return uint64_t(std::max(columns, 1)) * uint64_t(std::max(rows, 1)); }

DxfInsertGeometry DxfInsert::Geometry(const Point3f& blockBase) const {
    DxfInsertGeometry geometry;
    geometry.basePoint = Widened(blockBase);
    geometry.insertion = Widened(insertion);
    geometry.scale = Widened(scale);
    geometry.rotationDegrees = rotationDegrees;
    geometry.extrusion = Widened(extrusion);
    return geometry;
}

bool ReadDxfInsert(DxfPairs& pairs, DxfLayers& layers, DxfNameTable& blockNames, DxfInsert& insert) {
    DxfColorGroups color;
    const bool read = pairs.ReadRecord([&](int32_t code, std::string_view value) {
        switch (code) {
            case 2: insert.block = blockNames.Number(value); break;
            case 10: TakeDxfFloat(value, insert.insertion.x); break;
            case 20: TakeDxfFloat(value, insert.insertion.y); break;
            case 30: TakeDxfFloat(value, insert.insertion.z); break;
            case 41: TakeDxfFloat(value, insert.scale.x); break;
            case 42: TakeDxfFloat(value, insert.scale.y); break;
            case 43: TakeDxfFloat(value, insert.scale.z); break;
            case 44: TakeDxfFloat(value, insert.columnSpacing); break;
            case 45: TakeDxfFloat(value, insert.rowSpacing); break;
            case 50: TakeDxfFloat(value, insert.rotationDegrees); break;
            case 70: TakeDxfInt(value, insert.columns); break;
            case 71: TakeDxfInt(value, insert.rows); break;
            case 210: TakeDxfFloat(value, insert.extrusion.x); break;
            case 220: TakeDxfFloat(value, insert.extrusion.y); break;
            case 230: TakeDxfFloat(value, insert.extrusion.z); break;
            default: color.Take(code, value, layers); break;
        }
        return true;
    });
    insert.layer = color.layer;
    insert.color = color.Ref();
    return read;
}
