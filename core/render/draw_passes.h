// The passes that draw a fitted model into the current context, its camera
// and lights set: filled faces, outlines, the depth of hidden-line mode,
// and points for a model without faces.
#pragma once

#include "core/model/face_cuts.h"
#include "core/model/model_geometry.h"
#include "core/render/outline_edges.h"
#include "core/render/screen_projection.h"

// The triangles of the filled passes go to GL unless, with `screen` given,
// they reach no pixel centre.

// Faces lit, each in its own colour, else in its vertices' colours (blended
// across it), else in the object colour.
void DrawLitFaces(const ModelGeometry& model, const FaceCuts& cuts, const ScreenProjection* screen, RgbColor objectColor);
// The faces' own edges (never the cuts), in the current colour: every edge
// of every face, or
void DrawOutlines(const ModelGeometry& model);
// the parts gathered for the picture: each distinct edge once, and the
// pixels of edges shorter than one as points (drawn in window coordinates).
void DrawOutlines(const ModelGeometry& model, const OutlineParts& parts, int32_t width, int32_t height);
// The faces into the depth buffer alone, set back a little so that their
// outlines drawn after them pass the depth test.
void DrawDepthPass(const ModelGeometry& model, const FaceCuts& cuts, const ScreenProjection* screen);
// Every vertex as an unlit point, in its own colour or the current one.
void DrawPoints(const ModelGeometry& model);
