#include "tools/prismo/rgba_image.h"

#include <algorithm>
#include <cmath>

#include "core/susie/picture_block.h"

namespace {

// Blue, green, red of the pixel at (x, y), y counted from the top, of a
// picture as the plug-ins hand it over (bottom-up BGR rows).
const uint8_t* HostPixel(const HostPicture& picture, int32_t x, int32_t y) {
    return picture.pixels.data() + size_t(picture.height - 1 - y) * PictureStride(picture.width) + size_t(x) * 3;
}

uint8_t Clamp255(double value) { return uint8_t(std::clamp(std::lround(value), 0L, 255L)); }

// How much of each source cell [i, i+1) lies in [from, to).
double Overlap(int32_t i, double from, double to) { return std::max(0.0, std::min(to, i + 1.0) - std::max(from, double(i))); }

RgbaImage Transparent(int32_t width, int32_t height) {
    RgbaImage image;
    image.width = width;
    image.height = height;
    image.pixels.resize(size_t(width) * size_t(height) * 4);
    return image;
}

}  // namespace

RgbaImage Unblend(const HostPicture& overBlack, const HostPicture& overWhite) {
    RgbaImage image = Transparent(overBlack.width, overBlack.height);
    for (int32_t y = 0; y < image.height; ++y) {
        for (int32_t x = 0; x < image.width; ++x) {
            const uint8_t* black = HostPixel(overBlack, x, y);
            const uint8_t* white = HostPixel(overWhite, x, y);
            int difference = 0;
            for (int c = 0; c < 3; ++c) difference = std::max(difference, int(white[c]) - int(black[c]));
            const int alpha = 255 - std::clamp(difference, 0, 255);
            uint8_t* out = image.At(x, y);
            out[3] = uint8_t(alpha);
            if (alpha == 0) continue;  // left transparent black
            for (int c = 0; c < 3; ++c) out[c] = alpha == 255 ? black[2 - c] : Clamp255(black[2 - c] * 255.0 / alpha);
        }
    }
    return image;
}

RgbaImage KeyOut(const HostPicture& picture, uint32_t key) {
    RgbaImage image = Transparent(picture.width, picture.height);
    const uint8_t keyRgb[3] = {uint8_t(key), uint8_t(key >> 8), uint8_t(key >> 16)};
    for (int32_t y = 0; y < image.height; ++y) {
        for (int32_t x = 0; x < image.width; ++x) {
            const uint8_t* bgr = HostPixel(picture, x, y);
            if (bgr[2] == keyRgb[0] && bgr[1] == keyRgb[1] && bgr[0] == keyRgb[2]) continue;
            uint8_t* out = image.At(x, y);
            out[0] = bgr[2], out[1] = bgr[1], out[2] = bgr[0], out[3] = 255;
        }
    }
    return image;
}

bool DrawnBox(const RgbaImage& image, PixelBox& box) {
    int32_t left = image.width, right = -1, top = image.height, bottom = -1;
    for (int32_t y = 0; y < image.height; ++y) {
        for (int32_t x = 0; x < image.width; ++x) {
            if (image.At(x, y)[3] == 0) continue;
            left = std::min(left, x), right = std::max(right, x);
            top = std::min(top, y), bottom = std::max(bottom, y);
        }
    }
    if (right < 0) return false;
    box = {left, top, right - left + 1, bottom - top + 1};
    return true;
}

RgbaImage Crop(const RgbaImage& image, const PixelBox& box) {
    RgbaImage cropped = Transparent(box.width, box.height);
    for (int32_t y = 0; y < box.height; ++y) {
        std::copy_n(image.At(box.left, box.top + y), size_t(box.width) * 4, cropped.At(0, y));
    }
    return cropped;
}

RgbaImage Pad(const RgbaImage& image, int32_t margin) {
    RgbaImage padded = Transparent(image.width + 2 * margin, image.height + 2 * margin);
    for (int32_t y = 0; y < image.height; ++y) {
        std::copy_n(image.At(0, y), size_t(image.width) * 4, padded.At(margin, margin + y));
    }
    return padded;
}

RgbaImage Resize(const RgbaImage& image, int32_t width, int32_t height) {
    RgbaImage resized = Transparent(width, height);
    const double scaleX = double(image.width) / width, scaleY = double(image.height) / height;
    for (int32_t y = 0; y < height; ++y) {
        const double fromY = y * scaleY, toY = (y + 1) * scaleY;
        for (int32_t x = 0; x < width; ++x) {
            const double fromX = x * scaleX, toX = (x + 1) * scaleX;
            double sum[4] = {}, area = 0;
            for (int32_t sy = int32_t(fromY); sy < std::min(image.height, int32_t(std::ceil(toY))); ++sy) {
                const double weightY = Overlap(sy, fromY, toY);
                for (int32_t sx = int32_t(fromX); sx < std::min(image.width, int32_t(std::ceil(toX))); ++sx) {
                    const double weight = weightY * Overlap(sx, fromX, toX);
                    const uint8_t* p = image.At(sx, sy);
                    for (int c = 0; c < 3; ++c) sum[c] += weight * p[c] * p[3];
                    sum[3] += weight * p[3];
                    area += weight;
                }
            }
            uint8_t* out = resized.At(x, y);
            for (int c = 0; c < 3; ++c) out[c] = sum[3] > 0 ? Clamp255(sum[c] / sum[3]) : 0;
            out[3] = area > 0 ? Clamp255(sum[3] / area) : 0;
        }
    }
    return resized;
}
