#include "tests/tool/tool_process.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <zlib.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "core/io/byte_input.h"
#include "tests/support/test_support.h"

extern char** environ;

namespace fs = std::filesystem;

namespace {

// The environment with the two folders of the run in place of the test's.
std::vector<std::string> RunEnvironment(const std::string& configHome, const std::string& temporaryFolder) {
    std::vector<std::string> environment;
    for (char** entry = environ; *entry; ++entry) {
        const std::string variable = *entry;
        const std::string name = variable.substr(0, variable.find('='));
        if (name != "XDG_CONFIG_HOME" && name != "XDG_RUNTIME_DIR" && name != "TMPDIR") environment.push_back(variable);
    }
    environment.push_back("XDG_CONFIG_HOME=" + configHome);
    environment.push_back("XDG_RUNTIME_DIR=" + temporaryFolder);
    environment.push_back("TMPDIR=" + temporaryFolder);
    return environment;
}

std::vector<char*> Pointers(std::vector<std::string>& texts) {
    std::vector<char*> pointers;
    for (std::string& text : texts) pointers.push_back(text.data());
    pointers.push_back(nullptr);
    return pointers;
}

}  // namespace

ToolRun RunTool(const std::vector<std::string>& arguments, const std::string& configHome,
                const std::string& temporaryFolder) {
    static int serial = 0;
    const std::string outPath = TempFolder() + "/run" + std::to_string(serial) + ".out";
    const std::string errPath = TempFolder() + "/run" + std::to_string(serial++) + ".err";
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    std::vector<std::string> argv = {PRISMO_TOOL};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    std::vector<std::string> environment = RunEnvironment(configHome, temporaryFolder);
    ToolRun run;
    pid_t child = 0;
    if (posix_spawn(&child, PRISMO_TOOL, &actions, nullptr, Pointers(argv).data(), Pointers(environment).data()) ==
        0) {
        int status = 0;
        waitpid(child, &status, 0);
        run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }
    posix_spawn_file_actions_destroy(&actions);
    run.out = ReadText(outPath);
    run.err = ReadText(errPath);
    return run;
}

std::string NewFolder(const std::string& name) {
    const fs::path folder = fs::path(TempFolder()) / name;
    fs::remove_all(folder);
    fs::create_directories(folder);
    return folder.string();
}

std::vector<std::string> FolderEntries(const std::string& folder) {
    std::vector<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

bool FileExists(const std::string& path) { return fs::exists(path); }

std::string ReadText(const std::string& path) {
    const std::vector<uint8_t> bytes = ReadFileBytes(path);
    return {bytes.begin(), bytes.end()};
}

bool ReadBmp(const std::string& path, PictureRows& picture) { return PictureFromBmp(ReadFileBytes(path), picture); }

bool ReadPng(const std::string& path, RgbaImage& image, bool& hasAlpha) {
    const std::vector<uint8_t> file = ReadFileBytes(path);
    if (file.size() < 8 || std::memcmp(file.data(), "\x89PNG\r\n\x1a\n", 8) != 0) return false;
    std::vector<uint8_t> packed;
    int channels = 0;
    for (size_t at = 8; at + 12 <= file.size();) {
        const uint32_t length = LoadBe32(&file[at]);
        if (length > file.size() - at - 12) return false;
        const uint8_t* type = &file[at + 4];
        const uint8_t* data = type + 4;
        if (crc32(0, type, length + 4) != LoadBe32(data + length)) return false;
        if (std::memcmp(type, "IHDR", 4) == 0) {
            if (length != 13 || data[8] != 8 || (data[9] != 2 && data[9] != 6) || data[12] != 0) return false;
            image.width = int32_t(LoadBe32(data));
            image.height = int32_t(LoadBe32(data + 4));
            channels = data[9] == 6 ? 4 : 3;
        } else if (std::memcmp(type, "IDAT", 4) == 0) {
            packed.insert(packed.end(), data, data + length);
        } else if (std::memcmp(type, "IEND", 4) == 0) {
            break;
        }
        at += 12 + length;
    }
    if (channels == 0) return false;
    const size_t rowBytes = size_t(image.width) * size_t(channels) + 1;
    std::vector<uint8_t> raw(rowBytes * size_t(image.height));
    uLongf rawSize = uLongf(raw.size());
    if (uncompress(raw.data(), &rawSize, packed.data(), uLong(packed.size())) != Z_OK || rawSize != raw.size()) {
        return false;
    }
    hasAlpha = channels == 4;
    image.pixels.assign(size_t(image.width) * size_t(image.height) * 4, 255);
    for (int32_t y = 0; y < image.height; ++y) {
        const uint8_t* row = &raw[size_t(y) * rowBytes];
        if (row[0] != 0) return false;  // prismo writes no filtered rows
        for (int32_t x = 0; x < image.width; ++x) std::copy_n(row + 1 + size_t(x) * channels, channels, image.At(x, y));
    }
    return true;
}

std::string SamplePath(const std::string& name) { return std::string(PRISMO_SOURCE_DIR) + "/samples/" + name; }

std::vector<std::string> SampleModels() {
    std::vector<std::string> models;
    for (const fs::directory_entry& entry : fs::directory_iterator(std::string(PRISMO_SOURCE_DIR) + "/samples")) {
        if (entry.path().extension() != ".mtl") models.push_back(entry.path().string());
    }
    std::sort(models.begin(), models.end());
    return models;
}
