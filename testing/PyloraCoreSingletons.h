// The program-wide objects of the framework core that the log file, the shell and the main window
// read (version information, file versions, globals, program settings), made for one test as the
// program makes them at start-up and freed in the reverse order when the test ends.
#pragma once

#include "MKFileVersion.h"
#include "MKGlobals.h"
#include "MKProgramSettings.h"
#include "MKVersionInfo.h"

namespace pylora::testing {

class TCoreSingletons {
public:
    TCoreSingletons()
    {
        CreateVersionInfo();
        CreateProgramFileVersion();
        CreateGlobals();
        CreateProgramSettings();
    }
    ~TCoreSingletons()
    {
        FreeProgramSettings();
        FreeGlobals();
        FreeProgramFileVersion();
        FreeVersionInfo();
    }
    TCoreSingletons(const TCoreSingletons&) = delete;
    TCoreSingletons& operator=(const TCoreSingletons&) = delete;
};

} // namespace pylora::testing
