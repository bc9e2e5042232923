#include "core/render/gl_headers.h"
#include "core/render/offscreen_surface.h"
#include "core/render/wgl_bitmap_context.h"

struct OffscreenSurface::Platform {
    WglBitmapContext context;
};

OffscreenSurface::OffscreenSurface() : platform_(std::make_unique<Platform>()) {}

OffscreenSurface::~OffscreenSurface() = default;

bool OffscreenSurface::Create(int32_t width, int32_t height) {
    WglBitmapContext& context = platform_->context;
    return context.Create(width, height) &&
           wglMakeCurrent(context.DeviceContext(), context.RenderingContext()) == TRUE;
}

const uint8_t* OffscreenSurface::FinishedPixels() {
    glFinish();
    GdiFlush();
    return platform_->context.Bits();
}
