// The program entry of pylora.
//
//   pylora /b [/rp | /rt] [/p] <folder | project.pli | settings.ini>
//
// A batch run ("/b") needs no display and no window system: it calculates, writes Batch.log and
// returns the batch's exit code (negative; a shell sees 256 + code). Interrupting the program
// (Ctrl+C) asks the run to stop after, or during, the current calculation.
#include <atomic>
#include <csignal>
#include <clocale>
#include <iostream>

#include "MKBatchUserInterface.h"
#include "MKCPTClassification.h"
#include "MKCommandLine.h"
#include "MKProgramSettings.h"
#include "PLMainFormCore.h"
#include "PLProgramStartup.h"

namespace {

std::atomic<bool> gAbortRequested{false};

extern "C" void RequestAbort(int)
{
    gAbortRequested = true;
}

// The program's languages: English on screen, Dutch and English for reports.
void SetLanguages()
{
    TKProgramSettings& s = ProgramSettings();
    s.SetAllInterfaceLanguagesEnabled(false);
    s.SetInterfaceLanguageEnabled(1, true);
    s.SetAllOutputLanguagesEnabled(false);
    s.SetOutputLanguageEnabled(0, true);
    s.SetOutputLanguageEnabled(1, true);
    s.EnsureEnabledLanguages();
    s.SetInterfaceLanguage(s.InterfaceLanguage);
    s.SetOutputLanguage(s.OutputLanguage);
}

int RunBatch(const TKCommandLine& CommandLine)
{
    std::signal(SIGINT, RequestAbort);
    std::signal(SIGTERM, RequestAbort);
    TKBatchUserInterface ui(std::cerr, &gAbortRequested);
    TKUserInterfaceScope scope(ui);
    TPLProgramStartup modules;
    ProgramSettings().ReadFromRegistry(1920, 1080, 0, 0);
    SetLanguages();
    if (!CPTClassification().TableFound)
        ui.ShowError("File " + CPTClassification().TableFileName +
                     " is not found. As this file is needed to correctly use this program, no project can be "
                     "read. Please re-install the program or copy the file to the specified folder.");
    TPLMainFormCore core(ui);
    core.ParseCommandLine(CommandLine);
    core.RunBatchMode();
    return core.ExitCode;
}

} // namespace

int main(int argc, char** argv)
{
    std::setlocale(LC_ALL, "");
    const TKCommandLine commandLine = TKCommandLine::FromMain(argc, argv);
    if (!commandLine.IsBatch()) {
        std::cerr << "pylora: the program's windows are not part of this build; calculate projects with a "
                     "batch run:\n  pylora /b [/rp | /rt] [/p] <folder | project.pli | settings.ini>\n";
        return 2;
    }
    try {
        return RunBatch(commandLine);
    } catch (const std::exception& e) {
        std::cerr << "pylora: " << e.what() << '\n';
        return 1;
    }
}
