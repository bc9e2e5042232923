#include "readers/dxf/dxf_blocks.h"

bool DxfBlockStore::ReadBlockHeader(DxfPairs& pairs) {
    End();
    DxfBlock block;
    const bool read = pairs.ReadRecord([&](int32_t code, std::string_view value) {
        switch (code) {
            case 2: block.name = names.Number(value); break;
            case 10: TakeDxfFloat(value, block.base.x); break;
            case 20: TakeDxfFloat(value, block.base.y); break;
            case 30: TakeDxfFloat(value, block.base.z); break;
            default: break;
        }
        return true;
    });
    block.vertexBegin = uint32_t(geometry.vertices.size());
    block.faceBegin = uint32_t(geometry.faces.size());
    block.cornerBegin = uint32_t(geometry.indexPool.size());
    block.colorBegin = uint32_t(colors.Runs().size());
    block.insertBegin = uint32_t(inserts.size());
    blocks.push_back(block);
    colors.Break();
    open_ = true;
    return read;
}

void DxfBlockStore::End() {
    if (!open_) return;
    open_ = false;
    DxfBlock& block = blocks.back();
    DropUnusedVertices(block);
    block.vertexEnd = uint32_t(geometry.vertices.size());
    block.faceEnd = uint32_t(geometry.faces.size());
    block.cornerEnd = uint32_t(geometry.indexPool.size());
    block.colorEnd = uint32_t(colors.Runs().size());
    block.insertEnd = uint32_t(inserts.size());
}

void DxfBlockStore::DropUnusedVertices(DxfBlock& block) {
    const size_t begin = block.vertexBegin;
    constexpr int32_t kUnused = -1;
    renumbered_.assign(geometry.vertices.size() - begin, kUnused);
    // The block's faces name only its own vertices.
    int32_t* const corners = geometry.indexPool.data();
    const size_t cornerEnd = geometry.indexPool.size();
    for (size_t k = block.cornerBegin; k < cornerEnd; ++k) renumbered_[size_t(corners[k]) - begin] = 0;
    int32_t kept = int32_t(begin);
    for (size_t v = 0; v < renumbered_.size(); ++v) {
        if (renumbered_[v] == kUnused) continue;
        geometry.vertices[size_t(kept)] = geometry.vertices[begin + v];
        renumbered_[v] = kept++;
    }
    geometry.vertices.resize(size_t(kept));
    for (size_t k = block.cornerBegin; k < cornerEnd; ++k) corners[k] = renumbered_[size_t(corners[k]) - begin];
}
