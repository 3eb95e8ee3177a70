// The program entry of pylora.
//
//   pylora [project.pli]                                       the desktop program
//   pylora /b [/rp | /rt] [/p] <folder | project.pli | settings.ini>   a batch run
//
// A batch run with an argument needs no display and no window system: it calculates, writes
// Batch.log and returns the batch's exit code (negative; a shell sees 256 + code). Interrupting
// the program (Ctrl+C) asks the run to stop after, or during, the current calculation or report
// (exit code -8); a second interrupt ends the program at once. A switch the program does not know
// is refused with a message (exit code 2) before anything is done.
//
// Everything else starts the windows (the Qt application exists only then): the main window,
// or for "/b" alone the Start Batch dialog and the batch progress window. Without a display
// (no DISPLAY, WAYLAND_DISPLAY or QT_QPA_PLATFORM) the program says so and returns 2. With
// PYLORA_EXIT_WHEN_SHOWN=1 in the environment the program ends as soon as its main window has
// been shown and its deferred start-up has run (for start-up tests and measurements).
#include <atomic>
#include <clocale>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>

#include <unistd.h>

#include "MKBatchUserInterface.h"
#include "MKCPTClassification.h"
#include "MKCommandLine.h"
#include "MKDllErrors.h"
#include "MKLibraryHost.h"
#include "MKProgramSettings.h"
#include "MKSetUp.h"
#include "MKSettingsStore.h"
#include "MKShellStartup.h"
#include "MKSiteDataStartup.h"
#include "MKSoilSingletons.h"
#include "MKStartupThreads.h"
#include "MKWinUtils.h"
#include "PLInstallationCheck.h"
#include "PLMainFormCore.h"
#include "PLProgramStartup.h"

#ifdef PYLORA_WITH_WINDOWS
#include <cstdlib>
#include <memory>

#include <QApplication>
#include <QClipboard>
#include <QFont>
#include <QTimer>

#include <QPointer>

#include "MKApplicationStyle.h"
#include "MKDialogTypes.h"
#include "MKMainForm.h"
#include "MKMessageDialog.h"
#include "MKPrintReport.h"
#include "MKSplashScreen.h"
#include "MKStandardIcons.h"
#include "MKSystemFonts.h"
#include "PLFoundationCalcDllWrapper.h"
#ifdef PYLORA_WITH_PRODUCT_WINDOWS
#include "PLMainForm.h"
#endif
#ifdef PYLORA_WITH_PRODUCT_PAGES
#include "PLProductPages.h"
#include "PLReportPictures.h"
#include "MKProjectFiles.h"
#endif
#endif

namespace {

std::atomic<bool> gAbortRequested{false};

void WriteToStandardError(const char* Text)
{
    std::size_t length = 0;
    while (Text[length])
        ++length;
    while (length > 0) {
        const ssize_t n = ::write(STDERR_FILENO, Text, length);
        if (n <= 0) return;
        Text += n;
        length -= static_cast<std::size_t>(n);
    }
}

// The first interrupt asks the run to stop; the second ends the program at once (the kernel's
// process ends with it).
extern "C" void RequestAbort(int)
{
    if (gAbortRequested.exchange(true)) {
        WriteToStandardError("pylora: interrupted again: the run ends at once\n");
        ::_exit(256 + kExitCalculationFailed);
    }
    WriteToStandardError("pylora: interrupted: the run stops after, or during, the current calculation "
                         "(interrupt again to end at once)\n");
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

// A batch run's standard error holds the program's own lines only. Where the session has no
// runtime folder (a service, a build machine), the window system's parts that draw the report
// pictures offscreen would say so there: the run gets a private one for its duration.
class TBatchRuntimeFolder {
public:
    TBatchRuntimeFolder()
    {
        const char* present = std::getenv("XDG_RUNTIME_DIR");
        if (present && *present) return;
        std::error_code error;
        std::string pattern =
            (std::filesystem::temp_directory_path(error) / "pylora-runtime-XXXXXX").string();
        if (error) pattern = "/tmp/pylora-runtime-XXXXXX";
        // mkdtemp makes the folder for this user alone (mode 0700), as a runtime folder must be.
        if (!::mkdtemp(pattern.data())) return;
        folder_ = pattern;
        ::setenv("XDG_RUNTIME_DIR", folder_.c_str(), 1);
    }
    ~TBatchRuntimeFolder()
    {
        if (folder_.empty()) return;
        ::unsetenv("XDG_RUNTIME_DIR");
        RemoveFolderTree(folder_);
    }
    TBatchRuntimeFolder(const TBatchRuntimeFolder&) = delete;
    TBatchRuntimeFolder& operator=(const TBatchRuntimeFolder&) = delete;

private:
    std::string folder_;
};

int RunBatchRun(const TKCommandLine& CommandLine)
{
    TKBatchUserInterface ui(std::cout, std::cerr, &gAbortRequested);
    TKUserInterfaceScope scope(ui);
    TPLProgramStartup modules;
    TKShellStartup shell;
    ProgramSettings().ReadFromRegistry(1920, 1080, 0, 0);
    SetLanguages();
    TPLMainFormCore core(ui);
    core.ParseCommandLine(CommandLine);
    // The installation check: without the table of characteristic soil values nothing is
    // calculated (exit code -7, the reason in Batch.log and, as every failure, once on standard
    // error).
    ConfigureInstallationCheck(SetUp());
    RunBatchInstallationCheck(SetUp(), core);
#if defined(PYLORA_WITH_WINDOWS) && defined(PYLORA_WITH_PRODUCT_PAGES)
    // PDF reports carry the pictures of the plan and the profiles, drawn offscreen (no display).
    std::unique_ptr<TPLBatchReportPictures> pictures;
    if (core.ReportExportKind == 2) pictures = std::make_unique<TPLBatchReportPictures>();
#endif
    core.RunBatchMode();
    return core.ExitCode;
}

int RunBatch(const TKCommandLine& CommandLine)
{
    const TBatchRuntimeFolder runtimeFolder;
    std::signal(SIGINT, RequestAbort);
    std::signal(SIGTERM, RequestAbort);
    try {
        return RunBatchRun(CommandLine);
    } catch (const std::exception& e) {
        // The run could not start: its log says why, as it says every other failure.
        std::cerr << "pylora: " << e.what() << '\n';
        try {
            const std::string log = TKMainFormCore::BatchLogFileFor(CommandLine.GetFileName());
            if (!log.empty()) {
                TKBatchLog lines;
                lines.Add(std::string("The batch run could not start: ") + e.what());
                lines.SaveToFile(log);
            }
        } catch (const std::exception&) {
        }
        return 1;
    }
}

#ifdef PYLORA_WITH_WINDOWS
bool HasDisplay()
{
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
        const char* value = std::getenv(name);
        if (value && *value) return true;
    }
    return false;
}

// The main window from the framework's start-up to its end.
int RunMainWindow(const TKCommandLine& CommandLine, TKSystemFontsWarmUp& fonts)
{
    // Keys that the start-up's reads create are written with what the run stores as it ends.
    const TKSettingsRun settingsRun;
    // The plain-text page printer of the report engine is a step of the framework's start-up.
    TKSiteDataStartupOptions framework;
    framework.CreateTextPrinter = [] { GlobalPrintReport(); };
    framework.FreeTextPrinter = [] { FreeGlobalPrintReport(); };
    TPLProgramStartup modules(framework);
    TKShellStartup shell;
    SetLanguages();
    QPointer<TKSplashScreen> splash = new TKSplashScreen(CommandLine);
    // The installation check: the table of characteristic soil values and the kernel library.
    ConfigureInstallationCheck(SetUp());
#ifdef PYLORA_WITH_PRODUCT_PAGES
    RegisterProductPages();
#endif
    // The main window is made while the fonts are still being read: it waits for them where it
    // first measures a text. The thread has ended before the window is shown.
#ifdef PYLORA_WITH_PRODUCT_WINDOWS
    std::unique_ptr<TKMainForm> form = std::make_unique<TPLMainForm>(CommandLine);
#else
    auto form = std::make_unique<TKMainForm>(CommandLine, TKMainForm::MakeCore<TPLMainFormCore>());
#endif
    fonts.Finish();
    // A failed installation check has told the user that the program ends: it ends here, before
    // any window is shown.
    const bool ending = form->IsTerminating();
    if (!form->IsBatchProcessing() && !ending) form->show();
    const char* exitWhenShown = std::getenv("PYLORA_EXIT_WHEN_SHOWN");
    if (!ending && exitWhenShown && std::string(exitWhenShown) == "1")
        QTimer::singleShot(0, qApp, [&form] { form->TerminateApplication(form->Core().ExitCode); });
    const int result = ending ? form->Core().ExitCode : QApplication::exec();
    const int exitCode = form->Core().ExitCode != 0 ? form->Core().ExitCode : result;
    {
        // What the windows store as they go (placement, recent files, the tree's layout) is
        // written to the settings file in one go; a file that takes none of it is said.
        TKSettingsBatch settings;
        form.reset();
        try {
            settings.Commit();
        } catch (const ERegistryException& e) {
            std::cerr << "pylora: " << e.what() << '\n';
            // A file too large to take them was said as the program started.
            if (TKSettingsStore::WriteBackProblem(TKRegistryRoot::CurrentUser).empty())
                ShowMessageDialog(std::string("The settings of this run could not be stored: ") + e.what(),
                                  TMsgDlgType::mtWarning, mbOK);
        }
    }
    delete splash.data();
    return exitCode;
}

// The windows have ended: the settings are stored, the kernel's processes have ended and every
// file is closed. What the process would still do, the destructors of static objects (text tables,
// the libraries' caches), only frees memory the system takes back at once, and is a noticeable
// part of a start and quit; the process ends without it. Builds that look for leaks end in full.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define PYLORA_END_IN_FULL 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
#define PYLORA_END_IN_FULL 1
#endif
#endif

int EndWindowsProcess(int ExitCode)
{
#ifndef PYLORA_END_IN_FULL
    std::cout.flush();
    std::cerr.flush();
    std::fflush(nullptr);
    ::_exit(ExitCode);
#endif
    return ExitCode;
}

int RunWindows(int argc, char** argv, const TKCommandLine& CommandLine, TKProgramPagesAhead& ProgramPages)
{
    // The installation check asks the kernel library for its version in a process of its own;
    // that process loads the library while the windows are made. The library host is started
    // afresh, after the font thread, which reads the longest; without a host beside the program
    // the process is a copy of this one, made while no other thread runs (the thread that maps
    // the program's pages has ended first).
    const std::string kernel = GetKernelLibraryPath();
    const bool hosted = HasLibraryHost(kernel);
    if (!hosted) {
        ProgramPages.Finish();
        StartLibraryVersionProbe(kernel);
    }
    TKSystemFontsWarmUp fonts;
    if (hosted) StartLibraryVersionProbe(kernel);
    // The soil parameter registry is filled beside the main thread as well; the main window's
    // core is the first to ask for it.
    const TKSoilRegistryAhead soilRegistry;
    QApplication app(argc, argv);
    const TKSystemFontsWarmUp::TApplicationScope fontScope(fonts);
    // The pictures of the tool bar's icons are decoded beside the main thread while it makes the
    // main window.
    const TKStandardPicturesAhead toolbarPictures(
        QSize(TKCustomMainForm::kToolbarIconSize, TKCustomMainForm::kToolbarIconSize));
    // Qt set the C locale from the environment once more; numbers in files never follow it.
    app.setStyle(new TKApplicationStyle);
    QFont font("Liberation Sans");
    font.setPointSize(9);
    font.setStyleHint(QFont::SansSerif);
    app.setFont(font);
    app.setQuitOnLastWindowClosed(false);
    try {
        const int exitCode = RunMainWindow(CommandLine, fonts);
        // The application's own end (the window system's connection, fonts, styles) only frees
        // what the system takes back at once, unless the program holds the clipboard or the
        // selection: the window system's clipboard keeper takes them over as the application
        // ends. Without them the process ends here.
        QClipboard* clipboard = QGuiApplication::clipboard();
        if (!clipboard->ownsClipboard() && !clipboard->ownsSelection() && QApplication::topLevelWidgets().isEmpty())
            return EndWindowsProcess(exitCode);
        return exitCode;
    } catch (const std::exception& e) {
        // Whatever keeps the windows from starting is said in a window, not only on standard error.
        std::cerr << "pylora: " << e.what() << '\n';
        ShowMessageDialog(std::string("The program cannot start: ") + e.what(), TMsgDlgType::mtError, mbOK);
        return 1;
    }
}

#endif

} // namespace

int main(int argc, char** argv)
{
    // The program's code is mapped beside the main thread while it starts.
    TKProgramPagesAhead programPages;
    std::setlocale(LC_ALL, "");
    SetCommandLineArguments(argc, argv);
    const TKCommandLine commandLine = TKCommandLine::FromProcess();
    const std::string unknown = commandLine.UnknownSwitchMessage();
    if (!unknown.empty()) {
        std::cerr << "pylora: " << unknown << " Nothing was done.\n";
        return 2;
    }
    try {
        if (!commandLine.IsBatchWithArgument()) {
#ifdef PYLORA_WITH_WINDOWS
            if (!HasDisplay()) {
                std::cerr
                    << "pylora: the desktop program needs a display (DISPLAY or WAYLAND_DISPLAY); calculate "
                       "projects without one with a batch run:\n  pylora /b [/rp | /rt] [/p] <folder | "
                       "project.pli | settings.ini>\n";
                return 2;
            }
            return EndWindowsProcess(RunWindows(argc, argv, commandLine, programPages));
#else
            std::cerr
                << "pylora: the program's windows are not part of this build; calculate projects with a "
                   "batch run:\n  pylora /b [/rp | /rt] [/p] <folder | project.pli | settings.ini>\n";
            return 2;
#endif
        }
        // A batch run may copy the program to ask the kernel's version: no other thread runs then.
        programPages.Finish();
        return RunBatch(commandLine);
    } catch (const std::exception& e) {
        std::cerr << "pylora: " << e.what() << '\n';
        return 1;
    }
}
