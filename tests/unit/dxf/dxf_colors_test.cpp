#include "readers/dxf/dxf_colors.h"

#include "tests/support/test_support.h"

namespace {

// Entries of the standard palette as AutoCAD lists them: the named colours,
// the first hues in all their tiers, the primaries further on, the greys.
TEST(DxfColors, StandardPalette) {
    const struct {
        int32_t index;
        int red, green, blue;
    } entries[] = {
        {1, 255, 0, 0},      {2, 255, 255, 0},    {3, 0, 255, 0},      {4, 0, 255, 255},   {5, 0, 0, 255},
        {6, 255, 0, 255},    {8, 128, 128, 128},  {9, 192, 192, 192},  {10, 255, 0, 0},    {11, 255, 127, 127},
        {12, 165, 0, 0},     {13, 165, 82, 82},   {14, 127, 0, 0},     {15, 127, 63, 63},  {16, 76, 0, 0},
        {17, 76, 38, 38},    {18, 38, 0, 0},      {19, 38, 19, 19},    {20, 255, 63, 0},   {21, 255, 159, 127},
        {22, 165, 41, 0},    {23, 165, 103, 82},  {24, 127, 31, 0},    {25, 127, 79, 63},  {26, 76, 19, 0},
        {27, 76, 47, 38},    {28, 38, 9, 0},      {29, 38, 23, 19},    {30, 255, 127, 0},  {31, 255, 191, 127},
        {32, 165, 82, 0},    {33, 165, 124, 82},  {34, 127, 63, 0},    {35, 127, 95, 63},  {36, 76, 38, 0},
        {37, 76, 57, 38},    {50, 255, 255, 0},   {90, 0, 255, 0},     {130, 0, 255, 255}, {170, 0, 0, 255},
        {210, 255, 0, 255},  {250, 51, 51, 51},   {252, 132, 132, 132}, {255, 255, 255, 255},
    };
    for (const auto& e : entries) {
        const std::optional<RgbColor> color = IndexColor(e.index);
        ASSERT_TRUE(color) << e.index;
        EXPECT_NEAR(color->red * 255, e.red, 1.01) << e.index;
        EXPECT_NEAR(color->green * 255, e.green, 1.01) << e.index;
        EXPECT_NEAR(color->blue * 255, e.blue, 1.01) << e.index;
    }
}

// By block (0), by layer (256), the foreground colour 7 and numbers outside
// the palette have no colour of their own.
TEST(DxfColors, NumbersWithoutAColour) {
    for (int32_t index : {0, 7, 256, -1, 257, 1000}) EXPECT_FALSE(IndexColor(index)) << index;
    const RgbColor orange = TrueColor(0xFF8000);
    EXPECT_EQ(orange, (RgbColor{1.0f, 128 / 255.0f, 0.0f}));
}

}  // namespace
