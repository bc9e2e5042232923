// Files that a model file names beside itself (an OBJ's material libraries),
// handed to the reader through InputSource::readSibling.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "core/io/file_path.h"
#include "core/io/reader_input.h"

// A model's own file is read whole; what it names beside itself only so far.
constexpr size_t kSiblingFileLimit = size_t(16) << 20;

// The first kSiblingFileLimit bytes of the regular file that `name` names
// relative to the folder of `input`. '/' and '\' both separate its parts, as
// files travel between systems. An absolute name (a root, a drive, a network
// share) is a place on the machine that wrote the file: its last part is
// looked for beside `input` instead. False, with nothing read, for a name of no such file, a device, a pipe or a
// folder, and wherever the result would be a network path.
bool ReadSiblingFile(const FilePath& input, std::string_view name, std::vector<uint8_t>& bytes);

// InputSource::readSibling for a request of the file `input`; running out of
// memory counts as nothing to read.
SiblingReader SiblingsOf(FilePath input);
