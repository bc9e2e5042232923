#include "core/frame/format_plugin.h"
#include "readers/lwo/lwo_reader.h"

extern const FormatPlugin prismowaveFormat = {
    .pluginName = "prismowave",
    .info = {"00IN", "prismowave v0.98 3D model import filter", "*.lwo", "LightWave3D  LWOB/LWO2 format"},
    .extension = nullptr,
    .fileHeadBytes = 16,
    .fileHeadTextMode = false,
    .memoryHeadBytes = 16,
    .Recognize = RecognizeLwo,
    .ReadModel = ReadLwoModel,
    .streamsFile = false,
    .openFailureResult = kSusieOpenFailed,
    .readFailureResult = kSusieNotReadable,
    .keepsSlotsOnReadFailure = false,
};
