// render: the picture a viewer would show, optionally drawn with settings
// of this run's own, which leave the saved ones untouched.
#include <cstdio>

#include "tools/prismo/commands.h"
#include "tools/prismo/plugin_choice.h"
#include "tools/prismo/plugin_picture.h"
#include "tools/prismo/plugin_settings.h"
#include "tools/prismo/private_settings.h"
#include "tools/prismo/setting_options.h"

namespace {

int RunRender(const ParsedArguments& parsed) {
    const std::string& model = parsed.operands[0];
    const std::string output = parsed.Value("-o");
    const PictureFileKind kind = KindOfPictureFile(output);
    if (kind == PictureFileKind::kOther) return UsageError("prismo render: cannot write " + output + ": name a .png or .bmp file");
    const bool transparent = parsed.Has("--transparent");
    if (transparent && kind != PictureFileKind::kPng) return UsageError("prismo render: --transparent needs a .png file");
    SettingOverrides overrides;
    std::string error;
    if (!ReadSettingOptions(parsed, "render", overrides, error)) return UsageError(error);

    const std::unique_ptr<LoadedPlugin> plugin = ChoosePlugin(parsed, model);
    if (!plugin) return 1;
    const bool fromMemory = parsed.Has("--memory");
    PictureOutcome outcome;
    RgbaImage image;
    if (!overrides.Any() && !transparent) {
        outcome = RequestPicture(*plugin, model, fromMemory);
    } else {
        const PrivateSettings run(PrivateSettings::Start::kSavedCopy);
        if (!run.Active()) {
            std::fputs("prismo: no private copy of the settings can be made for this run\n", stderr);
            return 1;
        }
        RenderSettings settings = LoadPluginSettings(PluginSettingsName(*plugin));
        ApplyOverrides(overrides, settings);
        outcome = transparent
            ? RequestTransparentPicture(*plugin, model, fromMemory, settings, image)
            : RequestPictureWith(*plugin, model, fromMemory, settings);
    }
    if (outcome.result != kSusieSuccess || !outcome.settingsStored) return ReportFailure(outcome, model);
    if (!(transparent ? WritePngFile(output, image) : WritePictureFile(output, outcome.picture))) {
        std::fprintf(stderr, "prismo: cannot write %s\n", output.c_str());
        return 1;
    }
    std::printf("result 0, %d x %d, %.1f ms, %s via %s\n", outcome.picture.width, outcome.picture.height,
                outcome.ms, output.c_str(), plugin->Path().c_str());
    return 0;
}

}  // namespace

const Command& RenderCommand() {
    static const Command command{
        WithSettingOptions({"render", {"MODEL"},
                            "The picture a viewer shows of the model. The setting options apply to this run only.",
                            {{"-o", "OUT.png|OUT.bmp", "the picture file to write", true},
                             PluginFileOption(),
                             PluginDirOption(),
                             {"--memory", "", "hand the plug-in the model as a memory image"},
                             {"--transparent", "", "a PNG with a transparent background"}}}),
        RunRender};
    return command;
}
