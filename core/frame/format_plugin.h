// What a deliverable supplies to the frame: its name, how its format is
// recognised and read, and the few results that differ between formats.
#pragma once

#include <cstdint>

#include "core/io/reader_input.h"
#include "core/model/model_geometry.h"
#include "core/susie/susie_result.h"

constexpr int32_t kWholeFile = -1;

struct FormatPlugin {
    const char* pluginName;  // also the settings subkey
    // GetPluginInfo's texts 0 to 3: interface version, description, file
    // pattern and format name, in code page 932.
    const char* info[4];
    const char* extension;          // lower-case extension required first, or null
    int32_t fileHeadBytes;          // read from a file by name; 0: the file is not opened; kWholeFile
    bool fileHeadTextMode;          // read the file head as C text mode does (CR LF as LF)
    int32_t memoryHeadBytes;        // copied from the host's buffer
    bool (*Recognize)(const RecognitionInput& input);  // null: the extension decides
    bool (*ReadModel)(const InputSource& input, ModelGeometry& model);  // false: the read failed
    bool streamsFile;               // the reader streams the open `file`; the frame maps nothing
    SusieResult openFailureResult;  // a file that cannot be opened
    SusieResult readFailureResult;  // ReadModel failed
    bool keepsSlotsOnReadFailure;   // the host's slots stay untouched then
};

// The plug-in that this module is; each deliverable defines it.
const FormatPlugin& ThisPlugin();
