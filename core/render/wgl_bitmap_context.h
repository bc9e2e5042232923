// An OpenGL context that draws into a 32-bit DIB section selected into a
// memory DC: the surface of the offscreen picture and of the dialog's
// preview. (Under Wine GL draws 24-bit sections wrongly, and a context on a
// child window draws but is never shown.)
#pragma once

#include <windows.h>

#include <cstdint>

class WglBitmapContext {
public:
    WglBitmapContext() = default;
    ~WglBitmapContext() { Release(); }
    WglBitmapContext(const WglBitmapContext&) = delete;
    WglBitmapContext& operator=(const WglBitmapContext&) = delete;

    // The DC, the section (bottom-up rows), a pixel format with a depth
    // buffer, a palette where the format needs one, and the GL context,
    // which is not made current. False when a step fails (a plug-in must not
    // end its host's process for that); Release frees what was made.
    bool Create(int32_t width, int32_t height);
    void Release();

    bool Active() const { return renderingContext_ != nullptr; }
    HDC DeviceContext() const { return deviceContext_; }
    HGLRC RenderingContext() const { return renderingContext_; }
    HPALETTE Palette() const { return palette_; }
    // The section's pixels: BGRA, width * 4 bytes a row, bottom row first.
    const uint8_t* Bits() const { return static_cast<const uint8_t*>(bits_); }

private:
    HDC deviceContext_ = nullptr;
    HBITMAP section_ = nullptr;
    HGDIOBJ previousBitmap_ = nullptr;
    HPALETTE palette_ = nullptr;
    HGLRC renderingContext_ = nullptr;
    void* bits_ = nullptr;
};
