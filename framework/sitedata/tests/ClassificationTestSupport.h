// Shared set-up of the classification, table and start-up tests: a private settings store and
// the soil modules (created here unless another part of the test program holds them).
#pragma once
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "MKCPTData.h"
#include "MKNEN9997TableCharacValuesSoilProperties.h"
#include "MKSettingsStore.h"
#include "MKSoilSingletons.h"
#include "MKTextFile.h"
#include "PyloraTest.h"

namespace classification_test {

// The shipped table file.
inline std::string ShippedTable()
{
    return TKNEN9997TableCharacValuesSoilProperties::FindTableFile(pylora::testing::SourceDir() / "data");
}

// A table file: the framework's file header, then Lines.
inline std::string WriteTableFile(const std::filesystem::path& Path, const std::vector<std::string>& Lines)
{
    TKTextWriter w = TKTextWriter::CreateFile(Path);
    w.WriteLine("Test table");
    w.WriteLine(std::string(78, '='));
    w.WriteLine("COMPANY    : Test");
    w.WriteLine();
    w.WriteLine("DATE       : 01-01-2026");
    w.WriteLine("TIME       : 00:00:00");
    w.WriteLine("FILENAME   : " + Path.filename().string());
    w.WriteLine("CREATED BY : Test version 1.0.0.0");
    w.WriteLine(std::string(26, '=') + "    BEGINNING OF DATA     " + std::string(26, '='));
    for (const std::string& line : Lines)
        w.WriteLine(line);
    w.Commit();
    return Path.string();
}

// The number of header lines WriteTableFile writes.
inline constexpr int kHeaderLines = 9;

// A CPT with one row per (level, qc, friction number), averaged over Interval.
struct TRowSpec {
    double Level;
    double Qc;
    double FrictionNumber;
};

inline std::unique_ptr<TKCPTData> MakeCPT(const std::vector<TRowSpec>& Rows, double Interval,
                                          double GroundLevel)
{
    auto cpt = std::make_unique<TKCPTData>();
    cpt->SetColumnCount(5);
    for (const TRowSpec& r : Rows)
        cpt->AddRow(r.Level, r.Qc, r.Qc * r.FrictionNumber / 100.0, 0.0, r.FrictionNumber);
    cpt->GroundLevel = GroundLevel;
    cpt->DepthRange = Interval;
    cpt->BuildAveragedLayers(Interval);
    return cpt;
}

class Fixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        TKSettingsStore::SetFolders(settings_.path() / "user", settings_.path() / "machine");
        if (!SoilSingletonsCreated()) soil_ = std::make_unique<TKSoilStartup>();
    }
    void TearDown() override
    {
        soil_.reset();
        TKSettingsStore::SetFolders(std::nullopt, std::nullopt);
    }
    std::filesystem::path Temp(const std::string& name) const { return settings_ / name; }

    pylora::testing::TempDir settings_;
    std::unique_ptr<TKSoilStartup> soil_;
};

} // namespace classification_test
