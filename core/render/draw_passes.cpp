#include "core/render/draw_passes.h"

#include <cmath>

#include "core/render/face_fill.h"
#include "core/render/gl_headers.h"
#include "core/render/vertex_batch.h"

namespace {

void SetDiffuse(const RgbColor& color) {
    const GLfloat diffuse[] = {color.red, color.green, color.blue, 1.0f};
    glMaterialfv(GL_FRONT_AND_BACK, GL_DIFFUSE, diffuse);
}

VertexColor AsVertexColor(const RgbColor& color) {
    const auto channel = [](float value) { return uint8_t(std::lround(std::fmin(std::fmax(value, 0.0f), 1.0f) * 255.0f)); };
    return {channel(color.red), channel(color.green), channel(color.blue), 255};
}

// A batch ends only where the colour changes.
void DrawInFaceColors(const ModelGeometry& model, const FaceCuts& cuts, const SubpixelCull* cull, RgbColor objectColor) {
    VertexBatch batch(GL_TRIANGLES, VertexBatch::kNormals);
    RgbColor current = objectColor;
    size_t nextCut = 0;
    for (size_t f = 0; f < model.faces.size(); ++f) {
        const FaceRecord& face = model.faces[f];
        if (face.vertexCount < 3) continue;
        const RgbColor color = face.materialIndex >= 0 ? model.Color(face) : objectColor;
        if (!(color == current)) {
            batch.Flush();
            SetDiffuse(color);
            current = color;
        }
        ForEachFillTriangle(model, cuts, nextCut, f, [&](int32_t a, int32_t b, int32_t c, const float* normal) {
            if (cull && cull->Misses(a, b, c)) return;
            batch.MakeRoom(3);
            batch.Add(model.vertices[a], normal);
            batch.Add(model.vertices[b], normal);
            batch.Add(model.vertices[c], normal);
        });
    }
}

// The diffuse colour follows each corner's colour, which GL blends across
// the triangle.
void DrawInVertexColors(const ModelGeometry& model, const FaceCuts& cuts, const SubpixelCull* cull) {
    glColorMaterial(GL_FRONT_AND_BACK, GL_DIFFUSE);
    glEnable(GL_COLOR_MATERIAL);
    {
        VertexBatch batch(GL_TRIANGLES, VertexBatch::kNormals | VertexBatch::kColors);
        size_t nextCut = 0;
        for (size_t f = 0; f < model.faces.size(); ++f) {
            const FaceRecord& face = model.faces[f];
            if (face.vertexCount < 3) continue;
            const bool own = face.materialIndex >= 0;
            const VertexColor faceColor = own ? AsVertexColor(model.Color(face)) : VertexColor{};
            ForEachFillTriangle(model, cuts, nextCut, f, [&](int32_t a, int32_t b, int32_t c, const float* normal) {
                if (cull && cull->Misses(a, b, c)) return;
                batch.MakeRoom(3);
                for (int32_t corner : {a, b, c}) {
                    batch.Add(model.vertices[corner], normal, own ? faceColor : model.vertexColors[corner]);
                }
            });
        }
    }
    glDisable(GL_COLOR_MATERIAL);
}

}  // namespace

void DrawLitFaces(const ModelGeometry& model, const FaceCuts& cuts, const SubpixelCull* cull, RgbColor objectColor) {
    if (model.HasVertexColors()) {
        DrawInVertexColors(model, cuts, cull);
    } else {
        DrawInFaceColors(model, cuts, cull, objectColor);
    }
}

void DrawOutlines(const ModelGeometry& model) {
    VertexBatch batch(GL_LINES, VertexBatch::kPositions);
    for (const FaceRecord& face : model.faces) {
        if (face.vertexCount < 3) continue;
        std::span<const int32_t> corners = model.Corners(face);
        batch.MakeRoom(2 * corners.size());
        for (size_t k = 0; k < corners.size(); ++k) {
            batch.Add(model.vertices[corners[k]]);
            batch.Add(model.vertices[corners[(k + 1) % corners.size()]]);
        }
    }
}

void DrawDepthPass(const ModelGeometry& model, const FaceCuts& cuts, const SubpixelCull* cull) {
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(1.0f, 1.0f);
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    {
        VertexBatch batch(GL_TRIANGLES, VertexBatch::kPositions);
        size_t nextCut = 0;
        for (size_t f = 0; f < model.faces.size(); ++f) {
            if (model.faces[f].vertexCount < 3) continue;
            ForEachFillTriangle(model, cuts, nextCut, f, [&](int32_t a, int32_t b, int32_t c, const float*) {
                if (cull && cull->Misses(a, b, c)) return;
                batch.MakeRoom(3);
                batch.Add(model.vertices[a]);
                batch.Add(model.vertices[b]);
                batch.Add(model.vertices[c]);
            });
        }
    }
    glDisable(GL_POLYGON_OFFSET_FILL);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
}

void DrawPoints(const ModelGeometry& model) {
    // The model's own arrays serve GL directly: a scan of millions of points
    // is not copied.
    glEnableClientState(GL_VERTEX_ARRAY);
    glVertexPointer(3, GL_FLOAT, sizeof(Point3f), model.vertices.data());
    if (model.HasVertexColors()) {
        glEnableClientState(GL_COLOR_ARRAY);
        glColorPointer(4, GL_UNSIGNED_BYTE, sizeof(VertexColor), model.vertexColors.data());
    }
    glDrawArrays(GL_POINTS, 0, GLsizei(model.vertices.size()));
    glDisableClientState(GL_VERTEX_ARRAY);
    glDisableClientState(GL_COLOR_ARRAY);
}
