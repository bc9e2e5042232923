#include "core/frame/format_plugin.h"
#include "readers/rok/rok_reader.h"

// The format name is code page 932: 六角大王 as four double-byte kanji.
extern const FormatPlugin prismohexaFormat = {
    .pluginName = "prismohexa",
    .info = {"00IN", "prismohexa v0.98 3D model import filter", "*.rok", "\x98\x5A\x8A\x70\x91\xE5\x89\xA4 rok format"},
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
