#include "core/frame/format_plugin.h"
#include "readers/obj/obj_reader.h"

extern const FormatPlugin prismofrontFormat = {
    .pluginName = "prismofront",
    .info = {"00IN", "prismofront v0.98 3D model import filter", "*.obj", "Wavefront obj format"},
    .extension = nullptr,
    .fileHeadBytes = 2000,
    .fileHeadTextMode = true,
    .memoryHeadBytes = 2000,
    .Recognize = RecognizeObj,
    .ReadModel = ReadObjModel,
    .streamsFile = false,
    .openFailureResult = kSusieOpenFailed,
    .readFailureResult = kSusieNotReadable,
    .keepsSlotsOnReadFailure = false,
};
