// thumbnail: a small transparent picture of a model for file managers (the
// freedesktop thumbnailer convention), the same whatever the saved settings.
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "tools/prismo/commands.h"
#include "tools/prismo/plugin_choice.h"
#include "tools/prismo/plugin_picture.h"
#include "tools/prismo/private_settings.h"
#include "tools/prismo/view_orientation.h"

namespace {

// Drawn at twice the size asked for, so that the model, cropped from the
// fitted view's empty border, is averaged down rather than scaled up, which
// smooths its edges too; the plug-in's own antialiasing on top would make a
// thumbnail take about a third longer. No larger than this, to bound time
// and memory; hence the largest thumbnail (freedesktop's largest is 1024).
constexpr int32_t kLargestDrawing = 2048;
constexpr int32_t kLargestThumbnail = kLargestDrawing / 2;

// The drawn part of the picture, scaled so that its longer side with a
// transparent margin around it is `size`.
RgbaImage Thumbnail(const RgbaImage& drawing, const PixelBox& drawn, int32_t size) {
    const int32_t margin = size / 32;
    const double scale = double(size - 2 * margin) / std::max(drawn.width, drawn.height);
    const int32_t width = std::max<int32_t>(1, int32_t(std::lround(drawn.width * scale)));
    const int32_t height = std::max<int32_t>(1, int32_t(std::lround(drawn.height * scale)));
    return Pad(Resize(Crop(drawing, drawn), width, height), margin);
}

int RunThumbnail(const ParsedArguments& parsed) {
    const std::string& model = parsed.operands[0];
    const std::string& output = parsed.operands[1];
    int32_t size = 0;
    if (!ParseWholeNumber(parsed.operands[2], 1, kLargestThumbnail, size)) {
        return UsageError("prismo thumbnail: SIZE " + parsed.operands[2] + " is not valid (1 to " +
                          std::to_string(kLargestThumbnail) + ")");
    }
    if (KindOfPictureFile(output) != PictureFileKind::kPng) {
        return UsageError("prismo thumbnail: cannot write " + output + ": name a .png file");
    }
    const std::unique_ptr<LoadedPlugin> plugin = ChoosePlugin(parsed, model);
    if (!plugin) return 1;

    const PrivateSettings run(PrivateSettings::Start::kEmpty);
    if (!run.Active()) {
        std::fputs("prismo: no private settings can be made for the thumbnail\n", stderr);
        return 1;
    }
    RenderSettings settings;
    settings.width = settings.height = 2 * size;
    ViewMatrix iso;
    NamedView("iso", iso);
    std::copy(iso.begin(), iso.end(), settings.viewMatrix);
    RgbaImage drawing;
    const PictureOutcome outcome =
        RequestTransparentPicture(*plugin, model, false, settings, drawing);
    if (outcome.result != kSusieSuccess || !outcome.settingsStored) return ReportFailure(outcome, model);
    PixelBox drawn;
    if (!DrawnBox(drawing, drawn)) {
        std::fprintf(stderr, "prismo: %s: nothing of the model shows in the picture\n", model.c_str());
        return 1;
    }
    if (!WritePngFile(output, Thumbnail(drawing, drawn, size))) {
        std::fprintf(stderr, "prismo: cannot write %s\n", output.c_str());
        return 1;
    }
    return 0;
}

}  // namespace

const Command& ThumbnailCommand() {
    static const Command command{
        {"thumbnail", {"MODEL", "OUT.png", "SIZE"},
         "A transparent, anti-aliased PNG of the model in a three-quarter view, SIZE pixels on its longer side,\n"
         "for file managers (the prismo.thumbnailer entry runs it). Saved settings do not change it.",
         {PluginFileOption(), PluginDirOption()}},
        RunThumbnail};
    return command;
}
