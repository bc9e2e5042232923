// The results the exports return to a host: GetPicture's and
// GetPreview's, and ConfigurationDlg's. One list for every side: the
// frame, the renderer, the deliverables' descriptors, the prismo tool and
// the tests.
#pragma once

#include <cstdint>

enum SusieResult : int32_t {
    kSusieNotImplemented = -1,  // GetPreview; ConfigurationDlg when no dialog can be shown
    kSusieSuccess = 0,
    kSusieCancelled = 1,     // the progress callback asked to stop
    kSusieNotReadable = 2,   // nothing readable: the reader failed or the model is empty
    kSusieNoMemory = 3,      // the picture cannot be made: memory, size or OpenGL
    kSusieInternalError = 4,  // other plug-ins give it; ours never do
    kSusieOpenFailed = 5,    // the file cannot be opened
    kSusieReadFailed = 6,    // other plug-ins give it; ours never do
    kSusieLoaderFailed = 7,  // the X reader's failure
};
