// A small product for the shell core's tests: its project is a list of value lines, its input
// file the framework header, a version block and the lines between "[INPUT DATA]" and
// "[END OF INPUT DATA]". Calculate records each call and can ask the batch abort check.
#pragma once

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "MKFileUtils.h"
#include "MKFileVersion.h"
#include "MKGlobals.h"
#include "MKMainFormCore.h"
#include "MKProgramSettings.h"
#include "MKScriptedUserInterface.h"
#include "MKTextFile.h"
#include "MKVersionInfo.h"
#include "PyloraCoreSingletons.h"
#include "PyloraTest.h"

namespace shelltest {

using pylora::testing::ReadAll;

namespace fs = std::filesystem;

// The core singletons the shell needs, for one test.
using Singletons = pylora::testing::TCoreSingletons;

// A project file of the test product holding Lines.
inline void WriteProject(const fs::path& File, const std::vector<std::string>& Lines)
{
    TKTextWriter F = TKTextWriter::CreateFile(File);
    WriteFileHeader(F, File.string(), "TEST INPUT FILE", "", "Pylora", "1.0.0.1");
    F.WriteLine("[VERSION]");
    F.WriteLine("Test=1");
    F.WriteLine("[END OF VERSION]");
    F.WriteLine("[INPUT DATA]");
    for (const std::string& l : Lines)
        F.WriteLine(l);
    F.WriteLine("[END OF INPUT DATA]");
    F.Commit();
}

class TestCore : public TKMainFormCore {
public:
    explicit TestCore(TKUserInterface& UI) : TKMainFormCore(UI)
    {
        DefaultExtension = ".pli";
        VersionModule = "Test";
        RegisterCompanionExtensions();
        ChangeTrackingByComparison = true;
    }

    std::vector<std::string> Data;
    std::vector<std::string> Calculated; // input file names, in order
    bool AskAbortWhileCalculating = false;
    bool FailRead = false;

    bool ReadInputFile() override
    {
        if (FailRead) return false;
        Data.clear();
        std::vector<std::string> lines = ReadTextLines(Globals().InputFileName);
        bool in = false;
        for (const std::string& l : lines) {
            if (l == "[END OF INPUT DATA]") break;
            if (in) Data.push_back(l);
            if (l == "[INPUT DATA]") in = true;
        }
        return in;
    }
    bool WriteInputFile() override
    {
        WriteProject(Globals().InputFileName, Data);
        return true;
    }
    void ClearProjectData() override { Data.clear(); }
    void Calculate() override
    {
        Calculated.push_back(Globals().InputFileName);
        if (AskAbortWhileCalculating && HandleCalculationAbortCheck()) {
            LogBatchFailure();
            ExitCode = kExitCalculationFailed;
            return;
        }
        LogBatchSuccess(false);
    }
};

} // namespace shelltest
