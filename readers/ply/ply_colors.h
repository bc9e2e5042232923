// The colours of a PLY's vertices and faces: the properties "red", "green"
// and "blue" (or "diffuse_red", ...), 0-255 in integer properties and 0-1 in
// floating ones. A file without them registers nothing and costs nothing.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "core/model/model_geometry.h"
#include "readers/ply/ply_parser.h"

class PlyColors {
public:
    // Registers for the colour properties the header declares.
    void Register(PlyParser* parser);
    bool FacesColored() const { return face_.present; }
    // The face `modelFace` was read from instance `instance` of "face".
    void NoteFace(size_t modelFace, int32_t instance) { faceInstances_.emplace_back(uint32_t(modelFace), instance); }
    // Gives the model what was read: its vertex colours, and the noted faces
    // their colours.
    void Apply(ModelGeometry& model);

    struct Element {
        std::vector<VertexColor> colors;  // by instance
        bool present = false;
    };

private:
    Element vertex_, face_;
    std::vector<std::pair<uint32_t, int32_t>> faceInstances_;
};
