#include "core/render/wgl_bitmap_context.h"

#include <vector>

namespace {

// An RGBA format with a depth buffer; false when none can be chosen or set.
bool SetupPixelFormat(HDC deviceContext, DWORD flags, BYTE colorBits) {
    PIXELFORMATDESCRIPTOR descriptor = {};
    descriptor.nSize = sizeof descriptor;
    descriptor.nVersion = 1;
    descriptor.dwFlags = flags;
    descriptor.iPixelType = PFD_TYPE_RGBA;
    descriptor.cColorBits = colorBits;
    descriptor.cDepthBits = 32;
    descriptor.iLayerType = PFD_MAIN_PLANE;
    const int format = ChoosePixelFormat(deviceContext, &descriptor);
    if (format == 0) return false;
    return SetPixelFormat(deviceContext, format, &descriptor) == TRUE;
}

// Makes, selects and realises a palette when the format needs one; null
// when it needs none or none can be made.
HPALETTE SetupPalette(HDC deviceContext) {
    PIXELFORMATDESCRIPTOR descriptor = {};
    const int format = GetPixelFormat(deviceContext);
    if (format == 0 || !DescribePixelFormat(deviceContext, format, sizeof descriptor, &descriptor)) {
        return nullptr;
    }
    if (!(descriptor.dwFlags & PFD_NEED_PALETTE)) return nullptr;
    // Palettes exist only for formats of at most 8 bits.
    if (descriptor.cColorBits > 8) return nullptr;
    const int entries = 1 << descriptor.cColorBits;
    std::vector<BYTE> storage(sizeof(LOGPALETTE) + entries * sizeof(PALETTEENTRY));
    auto* palette = reinterpret_cast<LOGPALETTE*>(storage.data());
    palette->palVersion = 0x300;
    palette->palNumEntries = WORD(entries);
    const auto channel = [](int i, BYTE shift, BYTE bits) {
        const int mask = (1 << bits) - 1;
        return BYTE(mask ? ((i >> shift) & mask) * 255 / mask : 0);
    };
    for (int i = 0; i < entries; ++i) {
        palette->palPalEntry[i].peRed = channel(i, descriptor.cRedShift, descriptor.cRedBits);
        palette->palPalEntry[i].peGreen = channel(i, descriptor.cGreenShift, descriptor.cGreenBits);
        palette->palPalEntry[i].peBlue = channel(i, descriptor.cBlueShift, descriptor.cBlueBits);
        palette->palPalEntry[i].peFlags = 0;
    }
    HPALETTE handle = CreatePalette(palette);
    if (handle) {
        SelectPalette(deviceContext, handle, FALSE);
        RealizePalette(deviceContext);
    }
    return handle;
}

}  // namespace

bool WglBitmapContext::Create(int32_t width, int32_t height) {
    deviceContext_ = CreateCompatibleDC(nullptr);
    if (!deviceContext_) return false;
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = height;  // positive: bottom-up rows
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    section_ = CreateDIBSection(deviceContext_, &info, DIB_RGB_COLORS, &bits_, nullptr, 0);
    if (!section_) return false;
    previousBitmap_ = SelectObject(deviceContext_, section_);
    if (!SetupPixelFormat(deviceContext_, PFD_DRAW_TO_BITMAP | PFD_SUPPORT_GDI | PFD_SUPPORT_OPENGL, 32)) return false;
    palette_ = SetupPalette(deviceContext_);
    renderingContext_ = wglCreateContext(deviceContext_);
    return renderingContext_ != nullptr;
}

void WglBitmapContext::Release() {
    if (renderingContext_) {
        wglMakeCurrent(nullptr, nullptr);
        wglDeleteContext(renderingContext_);
    }
    if (palette_) DeleteObject(palette_);
    if (section_) {
        SelectObject(deviceContext_, previousBitmap_);
        DeleteObject(section_);
    }
    if (deviceContext_) DeleteDC(deviceContext_);
    deviceContext_ = nullptr;
    section_ = nullptr;
    previousBitmap_ = nullptr;
    palette_ = nullptr;
    renderingContext_ = nullptr;
    bits_ = nullptr;
}
