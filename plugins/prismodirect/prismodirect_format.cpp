#include "core/frame/format_plugin.h"
#include "readers/x/x_reader.h"

// Every failure to read the input is the loader failure with the host's
// slots untouched; a file that reads but holds no vertex or face is not
// readable.
extern const FormatPlugin prismodirectFormat = {
    .pluginName = "prismodirect",
    .info = {"00IN", "prismodirect 0.98 3D model import filter", "*.x", "Microsoft X format"},
    .extension = nullptr,
    .fileHeadBytes = 8,
    .fileHeadTextMode = true,
    .memoryHeadBytes = 8,
    .Recognize = RecognizeX,
    .ReadModel = ReadXModel,
    .streamsFile = false,
    .openFailureResult = kSusieLoaderFailed,
    .readFailureResult = kSusieLoaderFailed,
    .keepsSlotsOnReadFailure = true,
};
