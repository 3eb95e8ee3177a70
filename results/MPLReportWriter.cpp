/*
 * Turns labels, numbers and results into the text a report table is filled with. Headings and
 * verdicts go through Text, which picks the report language and sets the decimal separator, while
 * CPT cells take the name as it stands. Fixed formats a figure, and Cells strings finished pieces
 * into one tab-led line for the header or row buffer. The writer owns neither the project nor the
 * buffers: it holds references, so both must outlive it.
 */
#include "MPLReportWriter.h"

#include <algorithm>
#include <cmath>

#include "MKNumbers.h"
#include "MKProjectSettings.h"
#include "MKUtils.h"
#include "MPLReportDumpFile.h"
#include "MPLReportTexts.h"
#include "PLCalculationControl.h"
#include "PLFoundationModel.h"
#include "PLGeometry1D.h"
#include "PLGeometry1DWithCPT.h"
#include "PLGeometry1DWithCPTList.h"
#include "PLGlobals.h"

namespace {
const TSL SName = ReportTSL("Naam", "Name");
const TSL SNumberName = ReportTSL("Nummer/Naam", "Number/Name");
const TSL SPassed = ReportTSL("GOED", "PASSED");
const TSL SFailed = ReportTSL("FOUT", "FAILED");
} // namespace

std::string TPLReportWriter::Text(const TSL& T) const
{
    return WithDecimalSeparator(SLText(T, Language), GetDecimalSeparator());
}

std::string TPLReportWriter::CPTColumnHeading() const
{
    return Text(UseNumberingForCPTs ? SNumberName : SName);
}

std::string CPTCellText(bool Numbering, int Number, const std::string& Name)
{
    // The whole name: a name too wide for its column wraps within its cell.
    if (!Numbering) return Name;
    // Widened before the addition, so the largest int does not overflow. Number 0 with the name S1
    // gives 1:S1.
    return std::to_string(static_cast<long long>(Number) + 1) + ":" + Name;
}

std::string TPLReportWriter::CPTCellText(int Number, const std::string& Name) const
{
    // The leading :: reaches the free function, which the member of the same name hides here.
    return ::CPTCellText(UseNumberingForCPTs, Number, Name);
}

std::string TPLReportWriter::ResultCPTCell(int K) const
{
    const TPLGeometry1DWithCPTList* list = Globals.CalcControl ? Globals.CalcControl->SelectedProfiles.get() : nullptr;
    const TPLGeometry1DWithCPT* item = list && K >= 1 && K <= list->Count() ? list->GetItem(K - 1) : nullptr;
    if (!item) return std::string();
    // The number shown comes from the profile's own index, not from K, so the two may differ.
    return CPTCellText(item->GetIndex(), item->GetName());
}

std::string TPLReportWriter::VerdictText(int Flag) const
{
    return Text(Flag == 1 ? SPassed : SFailed);
}

std::string TPLReportWriter::CapitalisedVerdict(int Flag) const
{
    return CapitalizeFirst(VerdictText(Flag));
}

TPLReportSource TPLReportWriter::Source() const
{
    return TPLReportSource{Globals, &Results, Language, Report.GetEchoProjectSettings()};
}

TPLModel TPLReportWriter::Model() const
{
    return Globals.FoundationModel->GetModel();
}

int TPLReportWriter::MainType() const
{
    return Globals.MainCalculationType;
}

int TPLReportWriter::SubType() const
{
    return Globals.SubCalculationType;
}

std::string Cells(std::initializer_list<std::string_view> Cells)
{
    std::string line;
    for (std::string_view c : Cells)
        AppendCell(line, c);
    return line;
}

void AppendCell(std::string& Line, std::string_view Cell)
{
    Line.push_back('\t');
    Line.append(Cell);
}

std::string Fixed(int P, int D, double Value)
{
    if (!std::isfinite(Value)) return FloatToStrF(Value, ffGeneral, P, D, GetDecimalSeparator());
    const double magnitude = std::fabs(Value);
    if (magnitude >= 1.0 && magnitude < 1e15) {
        // One more than the integer digits, for a value that rounds up to the next power of ten.
        const int integerDigits = static_cast<int>(std::floor(std::log10(magnitude))) + 2;
        // Fixed(9, 3, 1234567.5) counts 6 + 2 = 8 integer digits and 3 decimals, so P grows from 9
        // to 11. Below 1 the given P stands, and 18 caps the growth.
        P = std::max(P, std::min(18, integerDigits + std::max(D, 0)));
    }
    return FloatToStrF(Value, ffFixed, P, D, GetDecimalSeparator());
}

std::string LevelOrStars(double Value, double Limit, const std::string& Stars, int P, int D)
{
    if (!(Value < Limit)) return Stars; // NaN too
    return Fixed(P, D, Value);
}

std::string IntText(std::int64_t Value)
{
    return std::to_string(Value);
}
