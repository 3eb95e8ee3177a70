// Feeds arbitrary text to the project settings file (".pls") as the program reads it when it
// opens a project: the title block and page layouts, the graph settings of the plan, the
// load-settlement curves and the CPT view, and the report settings. What was read is written into
// a new settings text, which must read back to the same settings and write the same text again.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "FuzzSupport.h"
#include "MKIniFile.h"
#include "MKProjectSettings.h"
#include "MKReportSettings.h"
#include "PLGraphSettings.h"

namespace {

void ReadAll(const TKIniFile& Ini)
{
    ProjectSettings().ReadFromIni(Ini);
    ReadProjectGraphSettings(Ini);
    GlobalReportSettings().ReadFromIni("Report", Ini);
}

std::string WriteAll()
{
    TKIniFile ini = TKIniFile::FromText("");
    ProjectSettings().WriteToIni(ini);
    WriteProjectGraphSettings(ini);
    GlobalReportSettings().WriteToIni("Report", ini);
    return ini.Text();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const pylora::fuzz::TProgram program;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    // Every project starts from the defaults.
    ProjectSettings().SetDefaults();
    ResetProjectGraphSettings();
    GlobalReportSettings().SetDefaults();

    ReadAll(TKIniFile::FromText(std::string(text)));
    const TKProjectSettings& s = ProjectSettings();
    for (int page = 1; page <= 2; ++page) {
        for (const double v : {s.GetPageMarginLeft(page), s.GetPageMarginRight(page), s.GetPageMarginTop(page),
                               s.GetPageMarginBottom(page)})
            if (!std::isfinite(v)) pylora::fuzz::Fail("a page margin that is no finite number was taken", text);
        const int orientation = s.GetPageOrientation(page);
        if (orientation != TKProjectSettings::kPortrait && orientation != TKProjectSettings::kLandscape)
            pylora::fuzz::Fail("a page orientation that is neither portrait nor landscape was taken", text);
    }

    const std::string first = WriteAll();
    ReadAll(TKIniFile::FromText(first));
    const std::string second = WriteAll();
    if (second != first) pylora::fuzz::Fail("the settings differ after writing and reading them", first, second);
    return 0;
}
