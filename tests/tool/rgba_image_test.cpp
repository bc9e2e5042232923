// Transparent pictures: from a scene drawn over black and over white or
// over a key colour, and cropped and scaled without colour bleeding from transparent pixels.
#include <gtest/gtest.h>

#include "core/susie/picture_block.h"
#include "tools/prismo/rgba_image.h"

namespace {

// A one-row picture as a plug-in hands it over, from RGB triples.
HostPicture Row(const std::vector<std::array<int, 3>>& rgb) {
    HostPicture picture;
    picture.width = int32_t(rgb.size());
    picture.height = 1;
    picture.pixels.assign(PictureStride(picture.width), 0);
    for (size_t x = 0; x < rgb.size(); ++x) {
        for (int c = 0; c < 3; ++c) picture.pixels[3 * x + size_t(c)] = uint8_t(rgb[x][2 - c]);
    }
    return picture;
}

std::array<int, 4> Pixel(const RgbaImage& image, int32_t x, int32_t y) {
    const uint8_t* p = image.At(x, y);
    return {p[0], p[1], p[2], p[3]};
}

RgbaImage Filled(int32_t width, int32_t height, std::array<uint8_t, 4> rgba) {
    RgbaImage image;
    image.width = width;
    image.height = height;
    for (int32_t i = 0; i < width * height; ++i) image.pixels.insert(image.pixels.end(), rgba.begin(), rgba.end());
    return image;
}

TEST(Unblend, CoverageAndColourComeBackExactly) {
    // Background, the object (200, 100, 50) whole, and half of it blended.
    const RgbaImage image = Unblend(Row({{0, 0, 0}, {200, 100, 50}, {100, 50, 25}}),
                                    Row({{255, 255, 255}, {200, 100, 50}, {228, 178, 153}}));
    ASSERT_EQ(image.width, 3);
    EXPECT_EQ(Pixel(image, 0, 0)[3], 0);
    EXPECT_EQ(Pixel(image, 1, 0), (std::array<int, 4>{200, 100, 50, 255}));
    const std::array<int, 4> edge = Pixel(image, 2, 0);
    EXPECT_NEAR(edge[3], 128, 1);
    EXPECT_NEAR(edge[0], 200, 2);
    EXPECT_NEAR(edge[1], 100, 2);
    EXPECT_NEAR(edge[2], 50, 2);
}

TEST(Unblend, ReadsRowsBottomUpAsTheBlocksHoldThem) {
    HostPicture black = Row({{0, 0, 0}}), white = Row({{255, 255, 255}});
    black.height = white.height = 2;
    black.pixels.insert(black.pixels.begin(), {9, 8, 7, 0});  // bottom row: the object (7, 8, 9)
    white.pixels.insert(white.pixels.begin(), {9, 8, 7, 0});
    const RgbaImage image = Unblend(black, white);
    EXPECT_EQ(Pixel(image, 0, 0)[3], 0);
    EXPECT_EQ(Pixel(image, 0, 1), (std::array<int, 4>{7, 8, 9, 255}));
}

TEST(KeyOut, OnlyTheKeyColourItselfIsTransparent) {
    // The key, the model in a colour one step from it in each channel, black.
    const RgbaImage image = KeyOut(Row({{0xFE, 0x01, 0xFD}, {0xFE, 0x01, 0xFC}, {0xFF, 0x01, 0xFD}, {0, 0, 0}}),
                                   0x00FD01FE);
    ASSERT_EQ(image.width, 4);
    EXPECT_EQ(Pixel(image, 0, 0), (std::array<int, 4>{0, 0, 0, 0}));
    EXPECT_EQ(Pixel(image, 1, 0), (std::array<int, 4>{0xFE, 0x01, 0xFC, 255}));
    EXPECT_EQ(Pixel(image, 2, 0), (std::array<int, 4>{0xFF, 0x01, 0xFD, 255}));
    EXPECT_EQ(Pixel(image, 3, 0), (std::array<int, 4>{0, 0, 0, 255}));
}

TEST(RgbaImageScaling, DrawnBoxCropAndPad) {
    RgbaImage image = Filled(6, 5, {0, 0, 0, 0});
    image.At(1, 2)[3] = 10;
    image.At(4, 3)[3] = 255;
    PixelBox box;
    ASSERT_TRUE(DrawnBox(image, box));
    EXPECT_EQ(box.left, 1);
    EXPECT_EQ(box.top, 2);
    EXPECT_EQ(box.width, 4);
    EXPECT_EQ(box.height, 2);
    const RgbaImage padded = Pad(Crop(image, box), 2);
    EXPECT_EQ(padded.width, 8);
    EXPECT_EQ(padded.height, 6);
    EXPECT_EQ(padded.At(2, 2)[3], 10);
    EXPECT_EQ(padded.At(5, 3)[3], 255);
    EXPECT_FALSE(DrawnBox(Filled(3, 3, {9, 9, 9, 0}), box));
}

TEST(RgbaImageScaling, AveragesCoverageAndKeepsColoursOfTransparentPixelsOut) {
    // Left half opaque red, right half transparent "green" that must not show.
    RgbaImage image = Filled(4, 2, {0, 255, 0, 0});
    for (int32_t y = 0; y < 2; ++y) {
        for (int32_t x = 0; x < 2; ++x) {
            uint8_t* p = image.At(x, y);
            p[0] = 255, p[1] = 0, p[3] = 255;
        }
    }
    const RgbaImage one = Resize(image, 1, 1);
    EXPECT_EQ(Pixel(one, 0, 0), (std::array<int, 4>{255, 0, 0, 128}));
    // A third of a pixel's worth: scaling by 3/4 splits the middle column.
    const RgbaImage three = Resize(image, 3, 1);
    EXPECT_EQ(Pixel(three, 0, 0)[3], 255);
    EXPECT_EQ(Pixel(three, 1, 0)[0], 255);
    EXPECT_NEAR(Pixel(three, 1, 0)[3], 128, 1);
    EXPECT_EQ(Pixel(three, 2, 0)[3], 0);
    // Larger: each old pixel covers whole new ones.
    const RgbaImage eight = Resize(image, 8, 4);
    EXPECT_EQ(Pixel(eight, 3, 3), (std::array<int, 4>{255, 0, 0, 255}));
    EXPECT_EQ(Pixel(eight, 4, 0)[3], 0);
}

}  // namespace
