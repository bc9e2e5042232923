// Corners go to GL in batches through client vertex arrays (GL 1.1): one
// begin/end pair per face costs seconds for a million faces.
#pragma once

#include <vector>

#include "core/model/model_geometry.h"
#include "core/render/gl_headers.h"

class VertexBatch {
public:
    enum Attributes : unsigned { kPositions = 0, kNormals = 1, kColors = 2 };

    VertexBatch(GLenum primitive, unsigned attributes) : primitive_(primitive), attributes_(attributes) {
        positions_.reserve(kCapacity * 3);
        if (attributes_ & kNormals) normals_.reserve(kCapacity * 3);
        if (attributes_ & kColors) colors_.reserve(kCapacity);
    }
    ~VertexBatch() { Flush(); }
    VertexBatch(const VertexBatch&) = delete;
    VertexBatch& operator=(const VertexBatch&) = delete;

    void Add(const Point3f& position) { positions_.insert(positions_.end(), {position.x, position.y, position.z}); }
    void Add(const Point3f& position, const float normal[3]) {
        Add(position);
        normals_.insert(normals_.end(), {normal[0], normal[1], normal[2]});
    }
    void Add(const Point3f& position, const float normal[3], VertexColor color) {
        Add(position, normal);
        colors_.push_back(color);
    }
    // Call between primitives, so that a flush never splits one.
    void MakeRoom(size_t vertices) {
        if (positions_.size() / 3 + vertices > kCapacity) Flush();
    }
    void Flush() {
        if (positions_.empty()) return;
        glEnableClientState(GL_VERTEX_ARRAY);
        glVertexPointer(3, GL_FLOAT, 0, positions_.data());
        if (attributes_ & kNormals) {
            glEnableClientState(GL_NORMAL_ARRAY);
            glNormalPointer(GL_FLOAT, 0, normals_.data());
        }
        if (attributes_ & kColors) {
            glEnableClientState(GL_COLOR_ARRAY);
            glColorPointer(4, GL_UNSIGNED_BYTE, 0, colors_.data());
        }
        glDrawArrays(primitive_, 0, GLsizei(positions_.size() / 3));
        glDisableClientState(GL_VERTEX_ARRAY);
        glDisableClientState(GL_NORMAL_ARRAY);
        glDisableClientState(GL_COLOR_ARRAY);
        positions_.clear();
        normals_.clear();
        colors_.clear();
    }

private:
    static constexpr size_t kCapacity = 3 * 65536;
    GLenum primitive_;
    unsigned attributes_;
    std::vector<float> positions_, normals_;
    std::vector<VertexColor> colors_;
};
