// Whether a deliverable reads a file, asked by path or with the file's
// first bytes in the host's memory.
#pragma once

#include "core/frame/format_plugin.h"
#include "core/io/file_path.h"
#include "core/susie/susie_api.h"

// `second` is IsSupported's second argument: below 65536 the file is opened
// by name, otherwise it is the address of the file's head. A host's null
// name arrives as an empty one.
bool RecognizeInput(const FormatPlugin& plugin, const FilePath& fileName, SusieWord second);
