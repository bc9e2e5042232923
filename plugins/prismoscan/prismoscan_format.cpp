#include "core/frame/format_plugin.h"
#include "readers/ply/ply_reader.h"

// The parser opens the file itself and reads it in blocks, so nothing of a
// large scan is mapped; recognition by path needs the whole header.
extern const FormatPlugin prismoscanFormat = {
    .pluginName = "prismoscan",
    .info = {"00IN", "prismoscan v0.99 3D model import filter", "*.ply", "Stanford Univ. polygon format"},
    .extension = nullptr,
    .fileHeadBytes = kWholeFile,
    .fileHeadTextMode = false,
    .memoryHeadBytes = 2000,
    .Recognize = RecognizePly,
    .ReadModel = ReadPlyModel,
    .streamsFile = true,
    .openFailureResult = kSusieNotReadable,
    .readFailureResult = kSusieNotReadable,
    .keepsSlotsOnReadFailure = true,
};
