// The passes that draw a fitted model into the current context, its camera
// and lights set: filled faces, outlines, the depth of hidden-line mode,
// and points for a model without faces.
#pragma once

#include "core/model/face_cuts.h"
#include "core/model/model_geometry.h"
#include "core/render/subpixel_cull.h"

// The triangles of the filled passes go to GL unless `cull` (when given)
// says they reach no pixel.

// Faces lit, each in its own colour, else in its vertices' colours (blended
// across it), else in the object colour.
void DrawLitFaces(const ModelGeometry& model, const FaceCuts& cuts, const SubpixelCull* cull, RgbColor objectColor);
// The faces' own edges (never the cuts), in the current colour.
void DrawOutlines(const ModelGeometry& model);
// The faces into the depth buffer alone, set back a little so that their
// outlines drawn after them pass the depth test.
void DrawDepthPass(const ModelGeometry& model, const FaceCuts& cuts, const SubpixelCull* cull);
// Every vertex as an unlit point, in its own colour or the current one.
void DrawPoints(const ModelGeometry& model);
