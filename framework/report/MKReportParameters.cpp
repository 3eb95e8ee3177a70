/*
 * Derives the range of allowed start page numbers from a parameter definition, and holds the
 * process-wide set of definitions. Clamping asks for the range, which is worked out on the first
 * request and then reused. The range code builds its own local definitions, so clamping does not
 * depend on the process-wide instance having been created.
 */
#include "MKReportParameters.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "MKNumEditRules.h"

namespace {

std::unique_ptr<TKReportParameters> gParameters;

} // namespace

TKReportParameters::TKReportParameters()
{
    Add("StartPageNumber", "0", "2147483647", "1", "6d");
}

TKStartPageNumberRange StartPageNumberRange()
{
    static const TKStartPageNumberRange range = [] {
        const TKReportParameters definitions;
        constexpr std::string_view name = "StartPageNumber";
        TParameterValueType type = ptInteger;
        int width = 0, decimals = 0;
        TKParameters::ParseFormat(definitions.GetFormat(name), type, width, decimals);
        TKNumEditRange edit{AsInt, width, decimals, double(definitions.GetMinimumInteger(name)),
                            double(definitions.GetMaximumInteger(name))};
        NarrowRange(edit);
        // Rounding inwards, up for the minimum and down for the maximum, keeps both whole numbers
        // inside the narrowed range.
        return TKStartPageNumberRange{static_cast<int>(std::ceil(edit.MinValue)),
                                      static_cast<int>(std::floor(edit.MaxValue))};
    }();
    return range;
}

int ClampStartPageNumber(long long Value)
{
    const TKStartPageNumberRange r = StartPageNumberRange();
    // Compared as long long, so 3000000000 is limited before the cast to int.
    return static_cast<int>(std::clamp<long long>(Value, r.Minimum, r.Maximum));
}

void CreateGlobalReportParameters()
{
    if (!gParameters) gParameters = std::make_unique<TKReportParameters>();
}

void FreeGlobalReportParameters()
{
    gParameters.reset();
}

bool HasGlobalReportParameters()
{
    return gParameters != nullptr;
}

TKReportParameters& GlobalReportParameters()
{
    if (!gParameters) throw EParameterError("The report parameters have not been created");
    return *gParameters;
}
