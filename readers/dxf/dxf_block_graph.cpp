#include "readers/dxf/dxf_block_graph.h"

#include <algorithm>

namespace {

void ResolveNames(const DxfBlockStore& store, std::vector<DxfInsert>& inserts) {
    std::vector<int32_t> definition(size_t(store.names.Count()), -1);
    for (size_t b = store.blocks.size(); b-- > 0;) {  // the first definition of a name stands
        if (store.blocks[b].name >= 0) definition[size_t(store.blocks[b].name)] = int32_t(b);
    }
    for (DxfInsert& insert : inserts) insert.block = insert.block >= 0 ? definition[size_t(insert.block)] : -1;
}

// The strongly connected parts of the insert graph (Tarjan's method, without
// recursion: a chain of blocks may be as long as the file allows). Each block
// gets the number of its part; `closing` lists the blocks as their parts are
// closed, so a block's inserts name blocks of its own part or earlier ones.
struct GraphParts {
    std::vector<int32_t> partOf;
    std::vector<int32_t> closing;
};

GraphParts FindParts(const DxfBlockStore& store) {
    const size_t count = store.blocks.size();
    GraphParts parts{std::vector<int32_t>(count, -1), {}};
    parts.closing.reserve(count);
    std::vector<int32_t> order(count, -1), low(count, 0), open;
    std::vector<bool> onOpen(count, false);
    struct Frame {
        int32_t block;
        uint32_t nextInsert;
    };
    std::vector<Frame> frames;
    int32_t visited = 0, closed = 0;
    const auto enter = [&](int32_t b) {
        order[size_t(b)] = low[size_t(b)] = visited++;
        open.push_back(b);
        onOpen[size_t(b)] = true;
        frames.push_back({b, store.blocks[size_t(b)].insertBegin});
    };
    for (int32_t root = 0; root < int32_t(count); ++root) {
        if (order[size_t(root)] >= 0) continue;
        enter(root);
        while (!frames.empty()) {
            Frame& frame = frames.back();
            const int32_t b = frame.block;
            if (frame.nextInsert < store.blocks[size_t(b)].insertEnd) {
                const int32_t child = store.inserts[frame.nextInsert++].block;
                if (child < 0) continue;
                if (order[size_t(child)] < 0) {
                    enter(child);
                } else if (onOpen[size_t(child)]) {
                    low[size_t(b)] = std::min(low[size_t(b)], order[size_t(child)]);
                }
                continue;
            }
            frames.pop_back();
            if (!frames.empty()) low[size_t(frames.back().block)] = std::min(low[size_t(frames.back().block)], low[size_t(b)]);
            if (low[size_t(b)] != order[size_t(b)]) continue;
            int32_t member;
            do {
                member = open.back();
                open.pop_back();
                onOpen[size_t(member)] = false;
                parts.partOf[size_t(member)] = closed;
                parts.closing.push_back(member);
            } while (member != b);
            ++closed;
        }
    }
    return parts;
}

}  // namespace

std::vector<int32_t> PrepareBlockGraph(DxfBlockStore& store, std::vector<DxfInsert>& drawingInserts) {
    ResolveNames(store, store.inserts);
    ResolveNames(store, drawingInserts);
    const GraphParts parts = FindParts(store);

    std::vector<int32_t> levelsToFace(store.blocks.size(), kNoFace);
    for (int32_t b : parts.closing) {
        const DxfBlock& block = store.blocks[size_t(b)];
        int32_t& levels = levelsToFace[size_t(b)];
        if (block.faceEnd > block.faceBegin) levels = 0;
        for (uint32_t i = block.insertBegin; i < block.insertEnd; ++i) {
            DxfInsert& insert = store.inserts[i];
            if (insert.block < 0) continue;
            if (parts.partOf[size_t(insert.block)] == parts.partOf[size_t(b)]) {
                insert.block = -1;  // it closes a cycle
                continue;
            }
            levels = std::min(levels, std::min(levelsToFace[size_t(insert.block)], kNoFace - 1) + 1);
        }
    }
    const auto depth = [&](const DxfInsert& insert) { return insert.block < 0 ? kNoFace : levelsToFace[size_t(insert.block)]; };
    for (const DxfBlock& block : store.blocks) {
        std::stable_sort(store.inserts.begin() + block.insertBegin, store.inserts.begin() + block.insertEnd,
                         [&](const DxfInsert& a, const DxfInsert& b) { return depth(a) < depth(b); });
    }
    return levelsToFace;
}
