// 8-bit RGBA pictures with straight alpha, top row first: what a
// transparent picture is made into, cropped and scaled.
#pragma once

#include <cstdint>
#include <vector>

#include "tools/prismo/picture_file.h"

struct RgbaImage {
    int32_t width = 0, height = 0;
    std::vector<uint8_t> pixels;  // R, G, B, A

    uint8_t* At(int32_t x, int32_t y) { return pixels.data() + (size_t(y) * size_t(width) + size_t(x)) * 4; }
    const uint8_t* At(int32_t x, int32_t y) const {
        return pixels.data() + (size_t(y) * size_t(width) + size_t(x)) * 4;
    }
};

struct PixelBox {
    int32_t left = 0, top = 0, width = 0, height = 0;
};

// The picture of one scene drawn over black and over white: where the two
// differ by d, the scene covered 1 - d/255 of the pixel, and the colour over
// black is the scene's colour times that coverage. Exact for blended edges
// too. The two must be of one size.
RgbaImage Unblend(const HostPicture& overBlack, const HostPicture& overWhite);

// The picture of a scene drawn without blended edges over a background of
// `key` (a COLORREF, 0x00BBGGRR, as the settings hold colours): pixels of exactly that colour are transparent, the rest
// opaque.
RgbaImage KeyOut(const HostPicture& picture, uint32_t key);

// The smallest box holding every pixel that is not wholly transparent;
// false when there is none.
bool DrawnBox(const RgbaImage& image, PixelBox& box);

// The part of the picture in `box`, which lies within it.
RgbaImage Crop(const RgbaImage& image, const PixelBox& box);

// The picture in the middle of a transparent border `margin` pixels wide.
RgbaImage Pad(const RgbaImage& image, int32_t margin);

// The picture at another size, each new pixel the coverage-weighted mean of
// the old ones under it (colours weighted by their alpha).
RgbaImage Resize(const RgbaImage& image, int32_t width, int32_t height);
