// Renders the model into the two blocks a host receives: a 44-byte header
// (BITMAPINFOHEADER, 24 bits, bottom-up) and the BGR pixel rows.
#pragma once

#include <cstdint>

#include "core/model/model_geometry.h"
#include "core/model/view_fitting.h"
#include "core/settings/render_settings.h"
#include "core/susie/picture_block.h"
#include "core/susie/susie_result.h"

struct PictureBlocks {
    BlockHandle header = nullptr;
    BlockHandle pixels = nullptr;
};

// Draws the fitted model. Success with both blocks made; no memory when the
// size is unsound, a block cannot be allocated or no OpenGL context can be
// had (nothing is handed out then).
SusieResult RenderPicture(const ModelGeometry& model, const ViewFit& fit, const RenderSettings& settings,
                          PictureBlocks& out);
