// Feeds arbitrary text to the planar geometry's reader (both the ".geo" file form and the block
// form), then writes what it read and reads that again: a clear error (EPlanarGeometryError) is
// the answer to a malformed file; a crash, any other exception or an unstable write is a fault.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "MKGeometry.h"
#include "MKTextFile.h"

namespace {

std::string Block(TKGeometry& G)
{
    TKTextWriter W = TKTextWriter::ToMemory();
    G.WriteBlock(W);
    return W.Text();
}

// Co-ordinates far beyond any cross-section are written in a notation whose last digits need
// not survive a second reading; the stability check leaves those geometries out.
bool ModestValues(const TKGeometry& G)
{
    auto modest = [](double v) { return std::fabs(v) < 1e12; };
    for (int i = 1; i <= G.PointCount(); ++i)
        if (!modest(G.Points(i)->X()) || !modest(G.Points(i)->Y())) return false;
    return modest(G.WorldX1) && modest(G.WorldY1) && modest(G.WorldX2) && modest(G.WorldY2);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    TKGeometry first;
    try {
        TKTextReader F = TKTextReader::FromString(text, "fuzz.geo");
        first.ReadBlock(F);
    } catch (const EPlanarGeometryError&) {
        return 0;
    }
    // Queries and validation over whatever was read must not fail either.
    std::vector<std::string> messages;
    first.Validate(true, messages);
    first.IsComplete();
    if (first.BoundaryCount() > 1) first.LayerAt(first.MaxPointX() / 2, first.MinPointY());
    auto copy = TKGeometry::CreateCopy(&first);
    if (!copy->IsSameGeometry(&first)) std::abort();

    // The first write is canonical: reading it and writing again gives the same text.
    const std::string written = Block(first);
    TKGeometry second;
    TKTextReader S = TKTextReader::FromString(written, "written.geo");
    second.ReadBlock(S); // what the writer wrote must read: an exception here is a fault
    const std::string again = Block(second);
    TKGeometry third;
    TKTextReader T = TKTextReader::FromString(again, "again.geo");
    third.ReadBlock(T);
    if (ModestValues(second) && Block(third) != again) std::abort();
    return 0;
}
