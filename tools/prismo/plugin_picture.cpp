#include "tools/prismo/plugin_picture.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>

#include "core/susie/picture_block.h"
#include "tools/prismo/all_formats.h"
#include "tools/prismo/host_paths.h"
#include "tools/prismo/plugin_settings.h"

namespace {

const char* DescribeResult(int32_t result) {
    switch (result) {
        case kSusieSuccess: return "success";
        case kSusieCancelled: return "cancelled by the progress callback";
        case kSusieNotReadable: return "nothing readable in the model (unknown format, read failure, or no vertex or no face)";
        case kSusieNoMemory: return "the picture memory cannot be allocated (or the picture size is unsound)";
        case kSusieInternalError: return "internal error of the plug-in";
        case kSusieOpenFailed: return "the file cannot be opened";
        case kSusieReadFailed: return "the file cannot be read";
        case kSusieLoaderFailed: return "the model loader failed";
        default: return "unknown result";
    }
}

// The first plug-in of the folder that says it reads the model, asked with
// the model's first 2 KB in memory as a viewer asks.
std::unique_ptr<LoadedPlugin> FindPlugin(const std::string& folder, const std::string& model) {
    std::vector<uint8_t> head;
    ReadToolFile(model, head, 2048);
    head.resize(2048, 0);
    for (const std::string& file : PluginFiles(folder)) {
        std::unique_ptr<LoadedPlugin> plugin = LoadedPlugin::Load(file);
        if (plugin && IsSupportedByName(*plugin, model, SusieHeadWord(head.data()))) return plugin;
    }
    return nullptr;
}

// The picture in the two blocks, which the host frees. A block may be larger
// than asked for: the header says what it holds.
HostPicture TakePicture(SusieHandle header, SusieHandle pixels) {
    HostPicture picture;
    const auto* h = static_cast<const uint8_t*>(LockBlock(header));
    picture.header.assign(h, h + std::min<size_t>(BlockSize(header), kPictureHeaderBytes));
    if (picture.header.size() >= 12) {
        std::memcpy(&picture.width, picture.header.data() + 4, 4);
        std::memcpy(&picture.height, picture.header.data() + 8, 4);
    }
    const size_t pixelBytes = size_t(PictureStride(picture.width)) * size_t(picture.height);
    const auto* p = static_cast<const uint8_t*>(LockBlock(pixels));
    picture.pixels.assign(p, p + std::min(BlockSize(pixels), pixelBytes));
    UnlockBlock(header);
    UnlockBlock(pixels);
    FreeBlock(header);
    FreeBlock(pixels);
    return picture;
}

}  // namespace

OptionSpec PluginFileOption() {
    return {"--plugin", "FILE", "the plug-in to use (default: the first that reads the model)"};
}

OptionSpec PluginDirOption() { return {"--plugin-dir", "DIR", "where the plug-ins are (default: the program's folder)"}; }

std::unique_ptr<LoadedPlugin> ChoosePlugin(const ParsedArguments& parsed, const std::string& model) {
    std::vector<uint8_t> head;
    if (!ReadToolFile(model, head, 1)) {
        std::fprintf(stderr, "prismo: cannot open %s\n", model.c_str());
        return nullptr;
    }
    const std::string file = parsed.Value("--plugin");
    if (!file.empty()) {
        std::unique_ptr<LoadedPlugin> plugin = LoadedPlugin::Load(file);
        if (!plugin) std::fprintf(stderr, "prismo: %s is not a plug-in with the six exports\n", file.c_str());
        return plugin;
    }
    const std::string folder = parsed.Has("--plugin-dir") ? parsed.Value("--plugin-dir") : ProgramFolder();
    std::unique_ptr<LoadedPlugin> plugin = FindPlugin(folder, model);
    if (!plugin) std::fprintf(stderr, "prismo: no plug-in in %s reads %s\n", folder.c_str(), model.c_str());
    return plugin;
}

std::string PluginSettingsName(const LoadedPlugin& plugin) {
    const std::string description = plugin.Info(1);
    for (const FormatPlugin* format : AllFormats()) {
        if (description == format->info[1]) return format->pluginName;
    }
    const std::string& path = plugin.Path();
    const size_t slash = path.find_last_of("/\\");
    const std::string file = slash == std::string::npos ? path : path.substr(slash + 1);
    return file.substr(0, file.rfind('.'));
}

PictureOutcome RequestPicture(const LoadedPlugin& plugin, const std::string& model, bool fromMemory) {
    std::vector<uint8_t> image;
    if (fromMemory) ReadToolFile(model, image);
    SusieHandle header = nullptr, pixels = nullptr;
    PictureOutcome outcome;
    const auto start = std::chrono::steady_clock::now();
    outcome.result = fromMemory ? plugin.GetPicture(reinterpret_cast<const char*>(image.data()),
                                                    SusieLength(image.size()), 1, &header, &pixels, nullptr, 0)
                                : GetPictureByName(plugin, model, &header, &pixels);
    outcome.ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    if (outcome.result == kSusieSuccess) outcome.picture = TakePicture(header, pixels);
    return outcome;
}

PictureOutcome RequestPictureWith(const LoadedPlugin& plugin, const std::string& model, bool fromMemory,
                                  const RenderSettings& settings, std::optional<uint32_t> antialias) {
    if (!SavePluginSettings(settings, antialias, PluginSettingsName(plugin))) {
        PictureOutcome outcome;
        outcome.settingsStored = false;
        return outcome;
    }
    return RequestPicture(plugin, model, fromMemory);
}

PictureOutcome RequestTransparentPicture(const LoadedPlugin& plugin, const std::string& model, bool fromMemory,
                                         RenderSettings settings, std::optional<uint32_t> antialias,
                                         RgbaImage& out) {
    settings.backgroundColor = 0x000000;
    const PictureOutcome overBlack = RequestPictureWith(plugin, model, fromMemory, settings, antialias);
    if (overBlack.result != kSusieSuccess) return overBlack;
    settings.backgroundColor = 0xFFFFFF;
    PictureOutcome overWhite = RequestPictureWith(plugin, model, fromMemory, settings, antialias);
    if (overWhite.result != kSusieSuccess) return overWhite;
    if (!overBlack.picture.Complete() || !overWhite.picture.Complete() ||
        overBlack.picture.width != overWhite.picture.width || overBlack.picture.height != overWhite.picture.height) {
        overWhite.result = kSusieInternalError;  // the plug-in handed over less than its header says
        return overWhite;
    }
    out = Unblend(overBlack.picture, overWhite.picture);
    overWhite.ms += overBlack.ms;
    return overWhite;
}

int ReportFailure(const PictureOutcome& outcome, const std::string& model) {
    if (!outcome.settingsStored) {
        std::fputs("prismo: the settings of this run cannot be stored\n", stderr);
        return 1;
    }
    std::fprintf(stderr, "prismo: %s: GetPicture gave %d: %s\n", model.c_str(), outcome.result,
                 DescribeResult(outcome.result));
    return 10 + outcome.result;
}
