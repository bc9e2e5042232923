#include "core/frame/format_plugin.h"
#include "readers/rok/rok_reader.h"

extern const FormatPlugin prismohexaFormat = {
    .pluginName = "prismohexa",
    .extension = nullptr,
    .fileHeadBytes = 2000,
    .fileHeadTextMode = true,
    .memoryHeadBytes = 2000,
    .Recognize = RecognizeRok,
    .ReadModel = ReadRokModel,
    .streamsFile = false,
    .openFailureResult = kSusieOpenFailed,
    .readFailureResult = kSusieNotReadable,
    .keepsSlotsOnReadFailure = false,
};
