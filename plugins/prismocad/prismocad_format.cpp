#include "core/frame/format_plugin.h"
#include "readers/dxf/dxf_reader.h"

// Recognised by the ".dxf" extension alone; the file is not opened for it.
extern const FormatPlugin prismocadFormat = {
    .pluginName = "prismocad",
    .info = {"00IN", "prismocad v0.98 3D model import filter", "*.dxf", "3d DXF format"},
    .extension = ".dxf",
    .fileHeadBytes = 0,
    .fileHeadTextMode = false,
    .memoryHeadBytes = 0,
    .Recognize = nullptr,
    .ReadModel = ReadDxfModel,
    .streamsFile = false,
    .openFailureResult = kSusieOpenFailed,
    .readFailureResult = kSusieNotReadable,
    .keepsSlotsOnReadFailure = false,
};
