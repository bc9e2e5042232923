// render's options for one run: they reach the picture, and the saved
// settings stay as they were.
#include <gtest/gtest.h>

#include <cstdlib>

#include "core/settings/reg_file.h"
#include "tests/support/test_support.h"
#include "tests/tool/test_models.h"
#include "tests/tool/tool_process.h"
#include "tools/prismo/plugin_picture.h"
#include "tools/prismo/plugin_settings.h"
#include "tools/prismo/private_settings.h"

namespace {

struct Folders {
    std::string config, temporary, output;
};

Folders NewFolders(const std::string& name) {
    return {NewFolder(name + "-config"), NewFolder(name + "-tmp"), NewFolder(name + "-out")};
}

// The picture of a render run with these arguments after the model and -o.
PictureRows Render(const Folders& folders, const std::string& model, std::vector<std::string> options) {
    const std::string output = folders.output + "/picture.bmp";
    std::vector<std::string> arguments = {"render", model, "-o", output};
    arguments.insert(arguments.end(), options.begin(), options.end());
    const ToolRun run = RunTool(arguments, folders.config, folders.temporary);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    PictureRows picture;
    EXPECT_TRUE(ReadBmp(output, picture));
    return picture;
}

// The strong channels of a lit pixel: "b" for blue, "rg" for yellow.
std::string Channels(std::array<uint8_t, 3> bgr) {
    std::string channels;
    if (bgr[2] > 100) channels += "r";
    if (bgr[1] > 100) channels += "g";
    if (bgr[0] > 100) channels += "b";
    return channels;
}

TEST(RenderOptions, OneRunsValuesLeaveTheSavedSettingsUntouched) {
    const Folders folders = NewFolders("one-run");
    ASSERT_EQ(RunTool({"config", "prismofront", "--width", "200", "--height", "100", "--mode", "wire"},
                      folders.config, folders.temporary)
                  .exitCode,
              0);
    const std::string savedFile = folders.config + "/prismo/registry.reg";
    const std::string saved = ReadText(savedFile);
    ASSERT_NE(saved, "");

    // The saved wire mode carries over to the run; size, colours and view are its own.
    const std::vector<std::string> options = {"--width",            "64",     "--height", "48",  "--object-color",
                                              "00FF00",             "--background-color", "0000FF", "--view",
                                              "iso",                "--antialias",        "2"};
    const PictureRows wire = Render(folders, FixturePath("obj/cube.obj"), options);
    ASSERT_EQ(wire.width, 64);
    ASSERT_EQ(wire.height, 48);
    const std::array<uint8_t, 3> blue = {255, 0, 0};
    EXPECT_EQ(wire.Pixel(0, 0), blue);
    EXPECT_GT(wire.CountWhere([&](auto p) { return p == blue; }), 64 * 48 * 3 / 4);
    std::vector<std::string> solidOptions = options;
    solidOptions.insert(solidOptions.end(), {"--mode", "solid"});
    const PictureRows solid = Render(folders, FixturePath("obj/cube.obj"), solidOptions);
    EXPECT_EQ(Channels(solid.Pixel(32, 24)), "g");
    EXPECT_EQ(ReadText(savedFile), saved);
    EXPECT_EQ(FolderEntries(folders.temporary), std::vector<std::string>{});  // the private copy is gone

    const PictureRows next = Render(folders, FixturePath("obj/cube.obj"), {});
    EXPECT_EQ(next.width, 200);
    EXPECT_EQ(next.height, 100);
    EXPECT_GT(next.CountWhere([](auto p) { return p == kBackground; }), 200 * 100 * 3 / 4);  // wire: outlines only
}

TEST(RenderOptions, AFlatModelShowsOnceTurned) {
    const Folders folders = NewFolders("flat");
    const std::string model = WriteTempFile("floor.obj", AsBytes(kFlatObj));
    EXPECT_EQ(Render(folders, model, {}).CountNot(kBackground), 0);  // edge-on
    const PictureRows iso = Render(folders, model, {"--view", "iso"});
    EXPECT_GT(iso.CountNot(kBackground), iso.width * iso.height / 10);
    const PictureRows top = Render(folders, model, {"--turn", "0,90"});
    EXPECT_GT(top.CountNot(kBackground), iso.CountNot(kBackground));
}

TEST(RenderOptions, ViewsAndTurnsShowTheirSide) {
    const Folders folders = NewFolders("sides");
    const std::string model = WriteTempFile("sides.mqo", AsBytes(kSidesMqo));
    struct Case {
        std::vector<std::string> options;
        const char* centre;
    };
    for (const Case& c : {Case{{"--view", "front"}, "b"}, Case{{"--view", "back"}, "rg"},
                          Case{{"--view", "left"}, "gb"}, Case{{"--view", "right"}, "r"},
                          Case{{"--view", "top"}, "g"}, Case{{"--view", "bottom"}, "rb"},
                          Case{{"--view", "front", "--turn", "90,0"}, "r"}, Case{{"--turn", "-90,0"}, "gb"},
                          Case{{"--view", "back", "--turn", "0,-90"}, "rb"}}) {
        const PictureRows picture = Render(folders, model, c.options);
        EXPECT_EQ(Channels(picture.Pixel(picture.width / 2, picture.height / 2)), c.centre) << c.options[1];
    }
    // iso: the top above, the front lower left, the right side lower right.
    const PictureRows iso = Render(folders, model, {"--view", "iso", "--width", "200", "--height", "200"});
    EXPECT_EQ(Channels(iso.Pixel(100, 70)), "g");
    EXPECT_EQ(Channels(iso.Pixel(80, 120)), "b");
    EXPECT_EQ(Channels(iso.Pixel(120, 120)), "r");
    // A turn alone turns the saved view.
    ASSERT_EQ(RunTool({"config", "prismoseq", "--view", "top"}, folders.config, folders.temporary).exitCode, 0);
    const PictureRows turned = Render(folders, model, {"--turn", "0,-90"});
    EXPECT_EQ(Channels(turned.Pixel(turned.width / 2, turned.height / 2)), "b");
}

std::optional<RegFileValue> FindValue(const RegFileDocument& document, const std::string& key, const std::string& name) {
    for (const RegFileKey& k : document.keys) {
        if (k.path != key) continue;
        for (const RegFileValue& value : k.values) {
            if (value.name == name) return value;
        }
    }
    return std::nullopt;
}

TEST(RenderOptions, AntialiasReachesTheRunsOwnSettingsOnly) {
    const std::unique_ptr<LoadedPlugin> plugin = LoadedPlugin::Load(std::string(PRISMO_PLUGIN_DIR) + "/prismoseq" PRISMO_PLUGIN_SUFFIX);
    ASSERT_TRUE(plugin);
    const std::string model = WriteTempFile("antialias.mqo", AsBytes(kSidesMqo));
    {
        const PrivateSettings run(PrivateSettings::Start::kSavedCopy);
        ASSERT_TRUE(run.Active());
        const std::string privateFile = std::string(std::getenv("XDG_CONFIG_HOME")) + "/prismo/registry.reg";
        ASSERT_NE(privateFile, TestConfigFolder() + "/prismo/registry.reg");
        RenderSettings settings = LoadPluginSettings("prismoseq");
        settings.antialias = 4;
        const PictureOutcome outcome = RequestPictureWith(*plugin, model, false, settings);
        ASSERT_EQ(outcome.result, 0);
        // What the plug-in read its settings from.
        const std::optional<RegFileValue> value = FindValue(ParseRegFile(ReadText(privateFile)),
                                                            "HKEY_CURRENT_USER\\Software\\kesto\\lumeq\\prismoseq", "Antialias");
        ASSERT_TRUE(value);
        EXPECT_EQ(value->type, 4u);
        EXPECT_EQ(value->data, (std::vector<uint8_t>{4, 0, 0, 0}));
    }
    EXPECT_EQ(std::string(std::getenv("XDG_CONFIG_HOME")), TestConfigFolder());
    EXPECT_EQ(LoadPluginSettings("prismoseq").antialias, 1);
}

TEST(RenderOptions, AntialiasBlendsEdgesBetweenObjectAndBackground) {
    const Folders folders = NewFolders("blend");
    const std::array<uint8_t, 3> object = {0, 128, 255}, background = {255, 0, 0};
    const auto between = [&](std::array<uint8_t, 3> p) {
        return p[0] > 0 && p[0] < 255 && p[2] > 0 && p[2] < 255;
    };
    for (const char* factor : {"1", "2"}) {
        const PictureRows picture =
            Render(folders, FixturePath("obj/cube.obj"),
                   {"--mode", "wire", "--object-color", "FF8000", "--background-color", "0000FF", "--view", "iso",
                    "--antialias", factor});
        const int64_t blended = picture.CountWhere(between);
        if (factor[0] == '1') {
            EXPECT_EQ(blended, 0);
            EXPECT_EQ(picture.CountNot(object) + picture.CountNot(background), int64_t(picture.width) * picture.height);
        } else {
            EXPECT_GT(blended, 50);
        }
    }
}

}  // namespace
