// The prismo host of this width under Wine: a run's own options reach the
// picture through a private copy of the registry settings and leave the
// saved ones as they were; thumbnails; usage errors.
#include <cstring>
#include <map>

#include "tests/e2e/e2e_harness.h"

namespace {

const char kFamily[] = "Software\\kesto\\lumeq";

// Every value of a key, by name: its type and bytes.
std::map<std::string, std::pair<DWORD, std::vector<uint8_t>>> KeyValues(const std::string& path) {
    std::map<std::string, std::pair<DWORD, std::vector<uint8_t>>> values;
    HKEY key;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, path.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS) return values;
    for (DWORD index = 0;; ++index) {
        char name[256];
        DWORD nameLength = sizeof name, type = 0, size = 1024;
        std::vector<uint8_t> data(size);
        if (RegEnumValueA(key, index, name, &nameLength, nullptr, &type, data.data(), &size) != ERROR_SUCCESS) break;
        data.resize(size);
        values[name] = {type, data};
    }
    RegCloseKey(key);
    return values;
}

bool KeyExists(const char* path) {
    HKEY key;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, path, 0, KEY_READ, &key) != ERROR_SUCCESS) return false;
    RegCloseKey(key);
    return true;
}

PictureRows ReadBmp(const std::string& path) {
    PictureRows picture;
    if (!PictureFromBmp(ReadFileBytes(path), picture)) picture = {};
    return picture;
}

}  // namespace

E2E_TEST(tool, RunOptionsLeaveTheSavedSettingsAsTheyWere) {
    StoreStartSettings("prismofront");
    SetSettingsDword("prismofront", "Width", 200);
    SetSettingsDword("prismofront", "Height", 100);
    SetSettingsDword("prismofront", "Mode", 0);
    const std::string own = std::string(kFamily) + "\\prismofront";
    const auto before = KeyValues(own);
    const auto familyBefore = KeyValues(kFamily);
    const std::string output = WriteTempFile("run-options.bmp", "");
    const std::array<uint8_t, 3> blue = {255, 0, 0};
    // The saved wire mode carries over to the run; size, colours and view are its own.
    std::vector<std::wstring> options = {
        L"render", Widen(FixturePath("obj/cube.obj")), L"-o", Widen(output), L"--width", L"64", L"--height", L"48",
        L"--object-color", L"00FF00", L"--background-color", L"0000FF", L"--view", L"iso", L"--antialias", L"2"};
    std::string errors;
    CHECK_EQ(RunTool(options, &errors), DWORD(0));
    CHECK_EQ(errors, std::string());
    const PictureRows wire = ReadBmp(output);
    REQUIRE(wire.width == 64 && wire.height == 48);
    CHECK_EQ(wire.Pixel(0, 0), blue);
    CHECK(wire.CountWhere([&](std::array<uint8_t, 3> p) { return p == blue; }) > 64 * 48 * 3 / 4);
    options.insert(options.end(), {L"--mode", L"solid"});
    CHECK_EQ(RunTool(options), DWORD(0));
    const std::array<uint8_t, 3> centre = ReadBmp(output).Pixel(32, 24);
    CHECK(centre[1] > 100 && centre[0] < 40 && centre[2] < 40);
    CHECK(KeyValues(own) == before);
    CHECK(KeyValues(kFamily) == familyBefore);
    CHECK(!KeyExists("Software\\kesto\\prismo-runs"));  // the private copy is gone

    // The next picture is drawn with the saved settings again.
    CHECK_EQ(RunTool({L"render", Widen(FixturePath("obj/cube.obj")), L"-o", Widen(output)}), DWORD(0));
    CHECK_EQ(ReadBmp(output).width, 200);
    StoreStartSettings("prismofront");
}

E2E_TEST(tool, AFlatModelShowsInTheIsoView) {
    StoreStartSettings("prismofront");
    const std::string model = WriteTempFile("floor.obj", "v -1 0 -1\nv 1 0 -1\nv 1 0 1\nv -1 0 1\nf 1 2 3 4\n");
    const std::string output = WriteTempFile("floor.bmp", "");
    CHECK_EQ(RunTool({L"render", Widen(model), L"-o", Widen(output)}), DWORD(0));
    CHECK_EQ(ReadBmp(output).CountNot(kBackground), 0);
    CHECK_EQ(RunTool({L"render", Widen(model), L"-o", Widen(output), L"--view", L"iso"}), DWORD(0));
    const PictureRows iso = ReadBmp(output);
    CHECK(iso.CountNot(kBackground) > iso.width * iso.height / 10);
}

E2E_TEST(tool, ThumbnailIsATransparentPngOfTheSize) {
    const std::string output = WriteTempFile("thumbnail.png", "");
    std::string errors;
    CHECK_EQ(RunTool({L"thumbnail", Widen(SamplePath("pawn.3ds")), Widen(output), L"128"}, &errors), DWORD(0));
    CHECK_EQ(errors, std::string());
    const std::vector<uint8_t> png = ReadFileBytes(output);
    REQUIRE(png.size() > 33 && std::memcmp(png.data() + 12, "IHDR", 4) == 0);
    const auto be32 = [&](size_t at) { return uint32_t(png[at]) << 24 | png[at + 1] << 16 | png[at + 2] << 8 | png[at + 3]; };
    const uint32_t width = be32(16), height = be32(20);
    CHECK_EQ(height, 128u);  // a pawn stands taller than wide
    CHECK(width > 0 && width < 128);
    CHECK_EQ(int(png[25]), 6);                 // RGBA

    const std::string damaged = WriteTempFile("damaged.3ds", std::string("MM\x40\0\0\0\x02\0", 8));
    const std::string none = WriteTempFile("none.png", "");
    DeleteFileA(none.c_str());
    CHECK(RunTool({L"thumbnail", Widen(damaged), Widen(none), L"128"}, &errors) != 0);
    CHECK_EQ(GetFileAttributesA(none.c_str()), INVALID_FILE_ATTRIBUTES);
    CHECK_EQ(std::count(errors.begin(), errors.end(), '\n'), 1);
}

E2E_TEST(tool, UsageErrorsAreOneLineAndExitTwo) {
    const std::wstring model = Widen(FixturePath("obj/cube.obj"));
    const std::wstring output = Widen(WriteTempFile("usage.png", ""));
    for (const std::vector<std::wstring>& arguments :
         {std::vector<std::wstring>{L"render", model, L"-o", output, L"--bogus"},
          {L"render", model, L"-o", L"x.jpg"},
          {L"render", model, L"-o", output, L"--width"},
          {L"supported"}}) {
        std::string errors;
        CHECK_EQ(RunTool(arguments, &errors), DWORD(2));
        CHECK_EQ(std::count(errors.begin(), errors.end(), '\n'), 1);
    }
    CHECK_EQ(RunTool({L"--version"}), DWORD(0));
    CHECK_EQ(RunTool({L"thumbnail", L"--help"}), DWORD(0));
}
