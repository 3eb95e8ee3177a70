// Start-up of the desktop program: the time from process start to the main window shown
// (offscreen), against its floor, a bare program that shows a QMainWindow with a QMdiArea the
// same way. Both are measured as whole processes (start, show, end), each run with a private
// settings folder.
//
// BM_PyloraStartup is the start a user meets every day: the settings folder holds what an earlier
// run stored, the licence agreement among it. BM_PyloraFirstStart is the first start of a
// version, with an empty settings folder each time, where the agreement is shown (and, under the
// measurement, declined as the program ends).
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>
#include <QMainWindow>
#include <QMdiArea>
#include <QMenuBar>
#include <QStatusBar>
#include <QTimer>

#include <benchmark/benchmark.h>

#include "BenchCold.h"

extern char** environ;

namespace {

std::string gSelf;

// Runs Program with Args and the offscreen platform; false when it did not end with 0.
bool Run(const std::string& Program, std::vector<std::string> Args, const std::string& SettingsDir)
{
    std::vector<std::string> env = {"QT_QPA_PLATFORM=offscreen", "PYLORA_EXIT_WHEN_SHOWN=1",
                                    "PYLORA_SETTINGS_DIR=" + SettingsDir};
    for (char** e = environ; *e; ++e) {
        const std::string entry = *e;
        if (entry.rfind("QT_QPA_PLATFORM=", 0) != 0 && entry.rfind("PYLORA_", 0) != 0) env.push_back(entry);
    }
    std::vector<char*> argv{const_cast<char*>(Program.c_str())};
    for (std::string& a : Args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    std::vector<char*> envp;
    for (std::string& e : env)
        envp.push_back(e.data());
    envp.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawn(&pid, Program.c_str(), nullptr, nullptr, argv.data(), envp.data()) != 0) return false;
    int status = 0;
    if (waitpid(pid, &status, 0) != pid) return false;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

std::string SettingsFolder()
{
    std::string templ = (std::filesystem::temp_directory_path() / "pylora-bench-XXXXXX").string();
    if (!::mkdtemp(templ.data())) return std::string();
    return templ;
}

// The settings an earlier run stored, with the licence agreement accepted in it, as after a
// user's first start; false when the program did not write them.
bool AcceptAgreement(const std::string& SettingsDir)
{
    if (!Run(PYLORA_PROGRAM, {"/NS"}, SettingsDir)) return false;
    const std::filesystem::path file = std::filesystem::path(SettingsDir) / "CurrentUser.ini";
    std::string text;
    {
        std::ifstream in(file, std::ios::binary);
        text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    const std::string declined = "IsEulaAccepted=integer:0";
    const std::size_t at = text.find(declined);
    if (at == std::string::npos) return false;
    text.replace(at, declined.size(), "IsEulaAccepted=integer:1");
    std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
    return true;
}

// The floor: a bare main window with an MDI area, shown, then the program ends.
int BareWindow(int argc, char** argv)
{
    QApplication app(argc, argv);
    QMainWindow window;
    window.setCentralWidget(new QMdiArea(&window));
    window.resize(1024, 720);
    window.show();
    QTimer::singleShot(0, &app, [] { QCoreApplication::exit(0); });
    return app.exec();
}

// Beside the floor, for reading its ratio: the same bare window with a menu and a status text,
// which measure and draw text as every real window does, ended by a queued request as the
// program ends, so that it paints once. The floor reads no font configuration and never paints.
int BareWindowPainted(int argc, char** argv)
{
    QApplication app(argc, argv);
    QMainWindow window;
    window.setCentralWidget(new QMdiArea(&window));
    window.menuBar()->addMenu(QStringLiteral("&File"))->addAction(QStringLiteral("&Open..."));
    window.statusBar()->showMessage(QStringLiteral("Ready"));
    window.resize(1024, 720);
    window.show();
    QTimer::singleShot(0, &app, [] {
        QMetaObject::invokeMethod(qApp, [] { QCoreApplication::exit(0); }, Qt::QueuedConnection);
    });
    return app.exec();
}

// This program started again with Switch, once per iteration.
void RunBareWindow(benchmark::State& state, const char* Switch, const char* Name)
{
    const std::string settings = SettingsFolder();
    for (auto _ : state) {
        TColdIteration cold(state, Name);
        if (!Run(gSelf, {Switch}, settings)) state.SkipWithError("the bare window program failed");
    }
    std::error_code ec;
    std::filesystem::remove_all(settings, ec);
}

void BM_BareMainWindow(benchmark::State& state)
{
    RunBareWindow(state, "--bare-window", __func__);
}
BENCHMARK(BM_BareMainWindow)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

void BM_BareMainWindowPainted(benchmark::State& state)
{
    RunBareWindow(state, "--bare-window-painted", __func__);
}
BENCHMARK(BM_BareMainWindowPainted)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

void BM_PyloraStartup(benchmark::State& state)
{
    const std::string settings = SettingsFolder();
    if (!AcceptAgreement(settings)) state.SkipWithError("pylora stored no settings to start from");
    for (auto _ : state) {
        TColdIteration cold(state, __func__);
        if (!Run(PYLORA_PROGRAM, {"/NS"}, settings)) state.SkipWithError("pylora did not start");
    }
    std::error_code ec;
    std::filesystem::remove_all(settings, ec);
}
BENCHMARK(BM_PyloraStartup)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

void BM_PyloraFirstStart(benchmark::State& state)
{
    for (auto _ : state) {
        TColdIteration cold(state, __func__);
        state.PauseTiming();
        const std::string settings = SettingsFolder();
        state.ResumeTiming();
        if (!Run(PYLORA_PROGRAM, {"/NS"}, settings)) state.SkipWithError("pylora did not start");
        state.PauseTiming();
        std::error_code ec;
        std::filesystem::remove_all(settings, ec);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_PyloraFirstStart)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

} // namespace

int main(int argc, char** argv)
{
    if (argc > 1 && std::string(argv[1]) == "--bare-window") return BareWindow(argc, argv);
    if (argc > 1 && std::string(argv[1]) == "--bare-window-painted") return BareWindowPainted(argc, argv);
    gSelf = std::filesystem::canonical("/proc/self/exe").string();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
