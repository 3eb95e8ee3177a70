// Feeds arbitrary text to the pile-grid settings reader (".plm") as the position tables read it
// when they open. A file it refuses changes nothing and says why; settings it takes are usable
// (counts the grid dialog allows, finite numbers) and are written and read back unchanged.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "FuzzSupport.h"
#include "PLPileGrid.h"

namespace {

bool Usable(const TPLAddMatrix& m)
{
    for (const double v : {m.StartX, m.StartY, m.DistanceX, m.DistanceY, m.PileHead, m.SuperLoad, m.LoadGT1,
                           m.LoadGT2, m.MaxLoad, m.MinLoad})
        if (!std::isfinite(v)) return false;
    return m.NumberX >= 1 && m.NumberX <= TPLAddMatrix::kMaxCount && m.NumberY >= 1 &&
           m.NumberY <= TPLAddMatrix::kMaxCount;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const pylora::fuzz::TProgram program;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const std::string base = (pylora::fuzz::WorkFolder() / "grid").string();
    pylora::fuzz::WriteFile("grid.plm", text);

    TPLAddMatrix settings;
    settings.StartX = 12.5; // a value the defaults do not have, to see a refused file change nothing
    const TPLAddMatrix before = settings;
    std::string error;
    settings.ReadSettings(base, error);
    if (!error.empty()) {
        if (settings.StartX != before.StartX || settings.RelativeProfile != before.RelativeProfile)
            pylora::fuzz::Fail("a refused settings file changed the settings: " + error, text);
        return 0;
    }
    if (!Usable(settings)) pylora::fuzz::Fail("settings the grid dialog cannot hold were taken", text);

    settings.WriteSettings(base, error);
    if (!error.empty()) pylora::fuzz::Fail("the settings do not write: " + error, text);
    const std::string first = pylora::fuzz::ReadBytes(base + ".plm");
    if (!pylora::fuzz::ReadsBackAsWritten(first)) return 0;
    TPLAddMatrix again;
    again.ReadSettings(base, error);
    if (!error.empty()) pylora::fuzz::Fail("the written settings do not read back: " + error, first);
    again.WriteSettings(base, error);
    if (pylora::fuzz::ReadBytes(base + ".plm") != first) pylora::fuzz::Fail("the settings differ after writing them again", first);
    return 0;
}
