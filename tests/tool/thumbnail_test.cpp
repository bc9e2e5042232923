// The thumbnailer as a file manager runs it: a transparent PNG of the
// requested size on its longer side for every format, the same whatever the
// saved settings, and for a damaged file no file at all.
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/support/test_support.h"
#include "tests/tool/test_models.h"
#include "tests/tool/tool_process.h"

namespace {

constexpr int32_t kSize = 96;

ToolRun Thumbnail(const std::string& model, const std::string& output, const std::string& configHome) {
    return RunTool({"thumbnail", model, output, std::to_string(kSize)}, configHome, NewFolder("thumbnail-tmp"));
}

TEST(Thumbnail, EverySampleGivesATransparentPictureOfTheSize) {
    const std::string outputs = NewFolder("thumbnails");
    const std::vector<std::string> models = SampleModels();
    ASSERT_GE(models.size(), 8u);
    for (const std::string& model : models) {
        const std::string output = outputs + "/" + model.substr(model.rfind('/') + 1) + ".png";
        const ToolRun run = Thumbnail(model, output, NewFolder("thumbnail-config"));
        ASSERT_EQ(run.exitCode, 0) << model << ": " << run.err;
        RgbaImage image;
        bool hasAlpha = false;
        ASSERT_TRUE(ReadPng(output, image, hasAlpha)) << model;
        EXPECT_TRUE(hasAlpha);
        EXPECT_EQ(std::max(image.width, image.height), kSize) << model;
        for (const auto& [x, y] : {std::pair{0, 0}, {image.width - 1, 0}, {0, image.height - 1},
                                   {image.width - 1, image.height - 1}}) {
            EXPECT_EQ(image.At(x, y)[3], 0) << model << " corner " << x << "," << y;
        }
        int64_t opaque = 0;
        for (int32_t y = 0; y < image.height; ++y) {
            for (int32_t x = 0; x < image.width; ++x) opaque += image.At(x, y)[3] == 255;
        }
        EXPECT_GT(opaque, int64_t(image.width) * image.height / 5) << model;
    }
}

TEST(Thumbnail, KeepsTheModelsAspectAndShowsFlatModels) {
    const std::string outputs = NewFolder("aspect");
    // A tall model stays tall; a floor plan, edge-on from the front, shows.
    const std::string tall = WriteTempFile("tower.obj", AsBytes("v 0 0 0\nv 1 0 0\nv 1 6 0\nv 0 6 0\nv 0.5 0 1\n"
                                                                "f 1 2 3 4\nf 1 2 5\nf 2 3 5\n"));
    const std::string flat = WriteTempFile("plan.obj", AsBytes(kFlatObj));
    for (const std::string& model : {tall, flat}) {
        const std::string output = outputs + "/out.png";
        ASSERT_EQ(Thumbnail(model, output, NewFolder("aspect-config")).exitCode, 0) << model;
        RgbaImage image;
        bool hasAlpha = false;
        ASSERT_TRUE(ReadPng(output, image, hasAlpha));
        if (model == tall) {
            EXPECT_EQ(image.height, kSize);
            EXPECT_LT(image.width, kSize / 2);
        } else {
            EXPECT_EQ(image.width, kSize);  // the diamond of the square seen from above at an angle
            EXPECT_LT(image.height, kSize * 3 / 4);
        }
    }
}

TEST(Thumbnail, SavedSettingsDoNotChangeIt) {
    const std::string outputs = NewFolder("settled");
    const std::string plain = outputs + "/plain.png", configured = outputs + "/configured.png";
    ASSERT_EQ(Thumbnail(SamplePath("duck.lwo"), plain, NewFolder("settled-fresh")).exitCode, 0);
    const std::string config = NewFolder("settled-config");
    ASSERT_EQ(RunTool({"config", "prismowave", "--width", "30", "--height", "20", "--mode", "wire", "--object-color",
                       "FF0000", "--view", "bottom"},
                      config, NewFolder("settled-tmp"))
                  .exitCode,
              0);
    const std::string saved = ReadText(config + "/prismo/registry.reg");
    ASSERT_EQ(Thumbnail(SamplePath("duck.lwo"), configured, config).exitCode, 0);
    EXPECT_EQ(ReadText(configured), ReadText(plain));
    EXPECT_EQ(ReadText(config + "/prismo/registry.reg"), saved);
}

TEST(Thumbnail, DamagedOrUnknownFilesLeaveNoFileAndOneLine) {
    const std::string outputs = NewFolder("damaged");
    const std::vector<uint8_t> knot = ReadFileBytes(SamplePath("knot.ply"));
    struct Case {
        const char* name;
        std::string bytes;
    };
    for (const Case& c : {Case{"cut.ply", std::string(knot.begin(), knot.begin() + 300)},
                          Case{"bad.x", "xof 0303txt 0032\nMesh { 3; 1.0; }}}}"},
                          Case{"empty.obj", ""},
                          Case{"notes.txt", "not a model at all\n"}}) {
        const std::string model = WriteTempFile(c.name, AsBytes(c.bytes));
        const std::string output = outputs + "/" + c.name + ".png";
        const ToolRun run = Thumbnail(model, output, NewFolder("damaged-config"));
        EXPECT_NE(run.exitCode, 0) << c.name;
        EXPECT_FALSE(FileExists(output)) << c.name;
        EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << c.name << ": " << run.err;
    }
    const ToolRun missing = Thumbnail(outputs + "/no-such.obj", outputs + "/missing.png", NewFolder("damaged-config"));
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_FALSE(FileExists(outputs + "/missing.png"));
}

}  // namespace
