// The prismo program run as a separate process, as a user or a file manager
// runs it, and what it leaves behind.
#pragma once

#include <string>
#include <vector>

#include "tests/support/picture_rows.h"
#include "tools/prismo/rgba_image.h"

struct ToolRun {
    int exitCode = -1;
    std::string out, err;
};

// Runs prismo with the arguments; its settings live under `configHome`
// ($XDG_CONFIG_HOME), its temporary files under `temporaryFolder`
// ($XDG_RUNTIME_DIR and $TMPDIR).
ToolRun RunTool(const std::vector<std::string>& arguments, const std::string& configHome,
                const std::string& temporaryFolder);

// A new empty folder below the test program's temporary folder.
std::string NewFolder(const std::string& name);
std::vector<std::string> FolderEntries(const std::string& folder);
bool FileExists(const std::string& path);
std::string ReadText(const std::string& path);

// A BMP as prismo writes it: the picture's two blocks after a file header.
bool ReadBmp(const std::string& path, PictureRows& picture);

// A PNG as prismo writes it (8-bit RGB or RGBA, no interlace); false when
// the file is not one.
bool ReadPng(const std::string& path, RgbaImage& image, bool& hasAlpha);

// samples/<name> of the project.
std::string SamplePath(const std::string& name);
// The samples of the project, one of each format but the OBJ material library.
std::vector<std::string> SampleModels();
