#include "core/frame/picture_request.h"

#include <memory>

#include "core/frame/format_plugin.h"
#include "core/frame/plugin_state.h"
#include "core/io/file_bytes.h"
#include "core/io/sibling_file.h"
#include "core/model/view_fitting.h"
#include "core/render/render_picture.h"
#include "core/settings/settings_store.h"

namespace {

// The host's progress callback; a host that gave none is never asked.
struct HostProgress {
    SusieProgress callback;
    SusieLength datum;

    // False once the host asks to stop.
    bool Tell(int32_t done) const { return !callback || callback(done, ReadProgress::kSteps, datum) == 0; }
    static bool Listen(void* context, int32_t done) { return static_cast<const HostProgress*>(context)->Tell(done); }
};

struct StreamCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using FileStream = std::unique_ptr<std::FILE, StreamCloser>;

void StoreSlots(const PictureRequest& request, PictureBlocks blocks) {
    if (request.headerSlot) *request.headerSlot = blocks.header;
    if (request.pixelSlot) *request.pixelSlot = blocks.pixels;
}

void FreeBlocks(PictureBlocks blocks) {
    FreeBlock(blocks.header);
    FreeBlock(blocks.pixels);
}

SusieResult Cancelled(const PictureRequest& request) {
    StoreSlots(request, {});
    return kSusieCancelled;
}

// Reads the input into the model: success, the plug-in's failure result,
// or cancelled.
SusieResult ReadInput(const FormatPlugin& plugin, const InputSource& input, ModelGeometry& model) {
    try {
        return plugin.ReadModel(input, model) ? kSusieSuccess : plugin.readFailureResult;
    } catch (const ReadCancelled&) {
        return kSusieCancelled;
    } catch (...) {  // out of memory on a model too large for the process
        return plugin.readFailureResult;
    }
}

// The settings the picture is drawn with, loaded afresh; they stay in
// effect for GetPictureInfo.
RenderSettings LoadRequestSettings(const char* pluginName) {
    RenderSettings settings = CurrentSettings();
    ReadSharedFlag(settings, pluginName);
    LoadSettings(settings, pluginName);
    PublishSettings(settings);
    return settings;
}

SusieResult Draw(const ModelGeometry& model, const ViewFit& fit, const RenderSettings& settings,
                 PictureBlocks& blocks) {
    std::lock_guard<std::mutex> hold(Plugin().drawing);
    try {
        return RenderPicture(model, fit, settings, blocks);
    } catch (...) {
        return kSusieNoMemory;
    }
}

SusieResult Run(const PictureRequest& request) {
    const FormatPlugin& plugin = ThisPlugin();
    InputSource input;
    MappedFile mapped;
    FileStream stream;
    uint64_t inputBytes = 0;
    if (request.fromFile) {
        input.fromFile = true;
        if (request.path.empty()) return plugin.openFailureResult;
        input.readSibling = SiblingsOf(request.path);
        if (plugin.streamsFile) {
            stream.reset(OpenFileStream(request.path));
            if (!stream) return plugin.openFailureResult;
            input.file = stream.get();
            inputBytes = FileStreamBytes(stream.get());
        } else {
            if (!mapped.Open(request.path)) return plugin.openFailureResult;
            input.bytes = mapped.Bytes();
            input.forgetBytes = ForgetMappedBytes;
            inputBytes = input.bytes.size();
        }
    } else {
        input.bytes = request.image;
        inputBytes = request.image.size();
    }

    HostProgress host{request.progress, request.progressDatum};
    if (!host.Tell(0)) return Cancelled(request);
    ReadProgress progress(inputBytes, host.callback ? HostProgress::Listen : nullptr, &host);
    input.progress = &progress;

    PictureBlocks blocks;
    {
        const ModelPool::Loan model = Plugin().models.Borrow();
        const SusieResult readResult = ReadInput(plugin, input, *model);
        mapped.Close();
        stream.reset();
        if (readResult == kSusieCancelled) return Cancelled(request);
        if (readResult != kSusieSuccess) {
            if (!plugin.keepsSlotsOnReadFailure) StoreSlots(request, {});
            return readResult;
        }
        // A file of vertices alone is drawn as its points; one whose faces
        // all name missing vertices has nothing to show. No reader can make
        // the renderer read outside the vertex list.
        const bool points = (*model).faces.empty();
        DropFacesOutsideVertices(*model);
        if ((*model).vertices.empty() || ((*model).faces.empty() && !points)) {
            StoreSlots(request, {});
            return kSusieNotReadable;
        }
        // Fitted outside the drawing lock: the model is this request's own.
        const ViewFit fit = FitModel(*model);
        const SusieResult drawResult = Draw(*model, fit, LoadRequestSettings(plugin.pluginName), blocks);
        if (drawResult != kSusieSuccess) {
            StoreSlots(request, {});
            return drawResult;
        }
    }
    if (!host.Tell(ReadProgress::kSteps)) {
        FreeBlocks(blocks);
        return Cancelled(request);
    }
    if (!request.headerSlot || !request.pixelSlot) {  // nowhere to hand the picture: keep nothing
        FreeBlocks(blocks);
        return kSusieSuccess;
    }
    StoreSlots(request, blocks);
    return kSusieSuccess;
}

}  // namespace

SusieResult RunPictureRequest(const PictureRequest& request) noexcept {
    try {
        return Run(request);
    } catch (...) {  // no memory even for the request's own bookkeeping
        StoreSlots(request, {});
        return kSusieNoMemory;
    }
}
