// What the fuzz targets of the program's files share: the program's process-wide objects, made
// once as the program makes them, and the report of a fault (what went wrong and the texts
// involved, then abort, so that libFuzzer keeps the input).
#pragma once

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <string_view>

#include <unistd.h>

#include "MKFileVersion.h"
#include "MKLanguage.h"
#include "MKProgramSettings.h"
#include "MKSoilDefinition.h"
#include "MKSoilList.h"
#include "MKSoilSingletons.h"
#include "MKTextFile.h"
#include "PLGlobals.h"
#include "PLProgramStartup.h"

namespace pylora::fuzz {

// A private folder for the run's files, removed at exit.
inline const std::filesystem::path& WorkFolder()
{
    static const std::filesystem::path folder = [] {
        std::string name = (std::filesystem::temp_directory_path() / "pylora-fuzz-XXXXXX").string();
        if (!::mkdtemp(name.data())) std::abort();
        static const std::string removed = name;
        std::atexit([] {
            std::error_code ec;
            std::filesystem::remove_all(removed, ec);
        });
        return std::filesystem::path(name);
    }();
    return folder;
}

// Bytes into a file of the work folder; its full name.
inline std::string WriteFile(const std::string& Name, std::string_view Bytes)
{
    const std::filesystem::path file = WorkFolder() / Name;
    std::ofstream(file, std::ios::binary | std::ios::trunc).write(Bytes.data(), static_cast<std::streamsize>(Bytes.size()));
    return file.string();
}

// The bytes of a file ("" when it cannot be read).
inline std::string ReadBytes(const std::string& File)
{
    std::ifstream in(File, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Whether a file the program wrote in Windows-1252 reads back as written. The readers take
// content that is valid UTF-8 as UTF-8 (files saved by other programs), so a file whose every
// byte above 127 happens to form a UTF-8 sequence (a name "Ã©" written as C3 A9) reads as other
// letters: a round trip is compared only where that cannot happen.
inline bool ReadsBackAsWritten(std::string_view Bytes)
{
    const bool ascii = std::all_of(Bytes.begin(), Bytes.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
    return ascii || !TKTextEncoding::IsValidUtf8(Bytes);
}

// The program's start-up objects, English on screen; the settings store in the work folder.
class TProgram {
public:
    TProgram() : settings_(Settings()), modules_(std::make_unique<TPLProgramStartup>())
    {
        ProgramSettings().SetInterfaceLanguage(lnEnglish);
        SetInterfaceLanguageCell(lnEnglish);
        // What the product's main window sets up when it is made: the version block it writes and
        // the soil parameters of its own module.
        TKFileVersion& version = ProgramFileVersion();
        version.Clear();
        version.SetVersion("Soil", TKSoilList::GetSoilVersion());
        version.SetVersion("Pylora", GetInputFileVersion());
        ProgramSoilDefinition().Clear();
        ProgramSoilDefinition().AddFoundationModule();
        SoilCollection().SetSoilDefinition(&ProgramSoilDefinition());
    }

private:
    static bool Settings()
    {
        const std::filesystem::path dir = WorkFolder() / "settings";
        std::filesystem::create_directories(dir);
        ::setenv("PYLORA_SETTINGS_DIR", dir.c_str(), 1);
        return true;
    }
    bool settings_;
    std::unique_ptr<TPLProgramStartup> modules_;
};

// The project the program has open while a target works on it.
class TGlobalRoot {
public:
    explicit TGlobalRoot(TPLGlobals* Root) : saved_(GlobalProjectRoot) { GlobalProjectRoot = Root; }
    ~TGlobalRoot() { GlobalProjectRoot = saved_; }
    TGlobalRoot(const TGlobalRoot&) = delete;
    TGlobalRoot& operator=(const TGlobalRoot&) = delete;

private:
    TPLGlobals* saved_;
};

[[noreturn]] inline void Fail(const std::string& What, std::string_view First = {}, std::string_view Second = {})
{
    std::fprintf(stderr, "fault: %s\n", What.c_str());
    // The texts' beginnings; the input itself is what libFuzzer keeps.
    const auto show = [](const char* Title, std::string_view Text) {
        if (Text.empty()) return;
        std::fprintf(stderr, "---- %s ----\n%.*s\n", Title, static_cast<int>(std::min<std::size_t>(Text.size(), 4000)),
                     Text.data());
    };
    show("text", First);
    show("second text", Second);
    std::abort();
}

} // namespace pylora::fuzz
