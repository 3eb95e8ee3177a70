/*
 * Turns a GEF file parsed by TGefFile into the header fields and rows of a TKCPTData, tests
 * whether a file is acceptable as a CPT, and puts a CPT's header values back into a TGefFile.
 * ReadGEFFileFrom drives the import through kind, library tests, codes, records, header, columns,
 * voids and data; a step runs only when the ones before it succeeded, as later steps use fields
 * set by earlier ones. Refusal reasons and warnings end up in GEFReadMessages. The header-value
 * methods find their file through a per-thread pointer that TGefOpenState sets and restores.
 */
#include "MKGEFImport.h"

#include <cmath>
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <memory>
#include <system_error>
#include <vector>

#include "GEFFile.h"
#include "MKCPTData.h"
#include "MKNumbers.h"
#include "MKProjectFiles.h"

namespace {

// Not owned, and null while no TGefOpenState lives on this thread. Each thread has its own, so
// imports on different threads do not see each other's file.
thread_local TGefFile* currentGef = nullptr;

struct SystemName {
    int Code;
    const char* Name;
};

// Searched in both directions, by code on import and by name on export, so codes and names must
// each stay unique. Code 0 must stay out of both tables: the lookup by name returns it for "not
// found".
const SystemName kHeightSystems[] = {
    {1, "Low Water Spring"}, {31000, "NAP"}, {32000, "Ostend Level"}, {32001, "TAW"}, {49000, "Normal Null"},
};

const SystemName kCoordinateSystems[] = {
    {1, "GeoGraphic"},         {1000, "SPCS"},          {31000, "RD"}, {31001, "UTM-3N"}, {31002, "UTM-9N"},
    {32000, "Belgian Bessel"}, {49000, "Gauss-Kruger"},
};

std::string Join(const std::string& a, const std::string& b)
{
    return TKCPTData::JoinFields(a, b);
}

std::string CodeText(const std::string& code, int release, int version, int update, const std::string& iso)
{
    return Join(Join(Join(Join(code, IntToStr(release)), IntToStr(version)), IntToStr(update)), iso);
}

// Month and day are not padded: 2005, 3, 7 gives "2005-3-7". PutGEFHeaderValues therefore looks
// for the second dash instead of counting characters.
std::string DateText(int y, int m, int d)
{
    return IntToStr(y) + "-" + IntToStr(m) + "-" + IntToStr(d);
}

// Shared by the import and the acceptance test, so both stop at the same levels.
bool IsFatalLevel(int level)
{
    return level == 1 || level == 2 || level == 11 || level == 12;
}

// The record number of a record-list line: the text before its first separator.
int RecordNumberOf(const std::string& line)
{
    // The separator position counts from 1, with 0 or less for none. A separator at position 3
    // leaves the first two characters as the number.
    int sep = TKCPTData::FindFieldSeparator(line);
    std::string first = sep > 0 ? line.substr(0, static_cast<std::size_t>(sep - 1)) : line;
    return StrToInt(first);
}

// The columns ReadGEFColumnInfo finds; a negative friction column means: friction derived from
// the friction number in that column.
struct GefColumns {
    // Column numbers count from 1, and 0 in any of these fields means that the file has no such
    // column.
    int CorrectedDepth = 0;
    int Friction = 0;
    int WaterPressure = 0;
    int FrictionNumber = 0;
    int EquivalentQc = 0;
    // Inclination: resultant (quantity 8), or north-south (9) with east-west (10).
    int Inclination = 0;
    // Used only when both axes are present and there is no resultant column.
    int InclinationNS = 0;
    int InclinationEW = 0;
};

// The measurement and analysis codes are stored when present but do not make the step succeed: it
// needs a procedure code or a report code.
bool ReadGEFCodes(TKCPTData& cpt, TGefFile& g, std::string& why)
{
    bool result = false;
    if (g.get_measurementcode_flag() == 1)
        cpt.MeasurementCode = CodeText(g.get_measurementcode_code(), g.get_measurementcode_release(),
                                       g.get_measurementcode_versie(), g.get_measurementcode_update(),
                                       g.get_measurementcode_isoref());
    if (g.get_analysiscode_flag() == 1)
        cpt.AnalysisCode =
            CodeText(g.get_analysiscode_code(), g.get_analysiscode_release(), g.get_analysiscode_versie(),
                     g.get_analysiscode_update(), g.get_analysiscode_isoref());
    if (g.get_procedurecode_flag() == 1) {
        cpt.ProcedureCode =
            CodeText(g.get_procedurecode_code(), g.get_procedurecode_release(), g.get_procedurecode_versie(),
                     g.get_procedurecode_update(), g.get_procedurecode_isoref());
        cpt.CodeRelease = g.get_procedurecode_release();
        cpt.CodeVersion = g.get_procedurecode_versie();
        cpt.CodeUpdate = g.get_procedurecode_update();
        result = true;
    }
    // Read after the procedure code, so with both present the report code's release, version and
    // update stand. ReadGEFHeader decides by them whether a missing level reference is refused.
    if (g.get_reportcode_flag() == 1) {
        cpt.ReportCode =
            CodeText(g.get_reportcode_code(), g.get_reportcode_release(), g.get_reportcode_versie(),
                     g.get_reportcode_update(), g.get_reportcode_isoref());
        cpt.CodeRelease = g.get_reportcode_release();
        cpt.CodeVersion = g.get_reportcode_versie();
        cpt.CodeUpdate = g.get_reportcode_update();
        result = true;
    }
    if (!result) why = "its header has neither #PROCEDURECODE= nor #REPORTCODE=";
    return result;
}

bool ReadGEFRecords(TKCPTData& cpt, TGefFile& g, std::string& why)
{
    try {
        // Each entry is one joined line of number, value, unit and quantity. The number in front
        // is what the export reads back through RecordNumberOf.
        auto var = [&](std::vector<std::string>& list, TGefRecordKind kind, int n) {
            if (g.VarFlag(kind, n) == 1)
                list.push_back(
                    Join(Join(Join(IntToStr(n), FloatToStrPoint(g.VarValue(kind, n))), g.VarUnit(kind, n)),
                         g.VarQuantity(kind, n)));
        };
        auto text = [&](std::vector<std::string>& list, TGefRecordKind kind, int n) {
            if (g.TextFlag(kind, n) == 1)
                list.push_back(Join(Join(IntToStr(n), g.TextText(kind, n)), g.TextRemark(kind, n)));
        };
        // Record numbers are probed one by one, so the lists come out in rising order whatever the
        // order in the file. Records numbered above 1500 are not picked up.
        for (int n = 1; n <= 1500; ++n) {
            var(cpt.MeasurementVars, TGefRecordKind::MeasurementVar, n);
            text(cpt.MeasurementTexts, TGefRecordKind::MeasurementText, n);
            var(cpt.AnalysisVars, TGefRecordKind::AnalysisVar, n);
            text(cpt.AnalysisTexts, TGefRecordKind::AnalysisText, n);
            var(cpt.FilingVars, TGefRecordKind::FilingVar, n);
            text(cpt.FilingTexts, TGefRecordKind::FilingText, n);
            var(cpt.ReportVars, TGefRecordKind::ReportVar, n);
            text(cpt.ReportTexts, TGefRecordKind::ReportText, n);
        }
        for (int n = 1; n <= 250; ++n)
            if (g.get_columninfo_flag(n) == 1)
                cpt.ColumnInfos.push_back(
                    Join(Join(Join(IntToStr(n), g.get_columninfo_eenheid(n)), g.get_columninfo_grootheid(n)),
                         IntToStr(g.get_columninfo_nummer(n))));
        return true;
    } catch (const std::exception& e) {
        why = std::string("its header records could not be read: ") + e.what();
        return false;
    }
}

void SetDefaultLevelReference(TKCPTData& cpt, TGefFile& g)
{
    // The language is compared in capitals, so "uk" counts as "UK". A file without a language gets
    // "MV".
    std::string language = g.get_language_flag() == 1 ? g.get_language() : std::string();
    for (char& c : language)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    std::string code = language == "UK" ? "GL" : "MV";
    TKCPTData::SetRecordField(cpt.MeasurementTexts, 9, code, 2);
    TKCPTData::SetRecordField(cpt.MeasurementTexts, 9, "Fixed Horizontal Level", 3);
}

bool ReadGEFHeader(TKCPTData& cpt, TGefFile& g, std::string& why)
{
    // Sets the reason and returns false, so each test below can refuse in a single statement. The
    // first missing record ends the step, and fields set before it keep their new values.
    auto missing = [&why](const char* keyword) {
        why = std::string("its header has no #") + keyword + "= record";
        return false;
    };
    if (g.get_testid_flag() != 1) return missing("TESTID");
    cpt.SetName(g.get_testid());
    if (g.get_projectid_flag() != 1) return missing("PROJECTID");
    cpt.ProjectId = g.get_projectid_type();
    cpt.ProjectNumber = g.get_projectid_nummer();
    cpt.ProjectSubNumber = g.get_projectid_subproject();
    if (g.get_fileowner_flag() != 1) return missing("FILEOWNER");
    cpt.FileOwner = g.get_fileowner();
    if (g.get_filedate_flag() != 1) return missing("FILEDATE");
    cpt.FileDate = DateText(g.get_filedate_jaar(), g.get_filedate_maand(), g.get_filedate_dag());
    if (g.get_gefid_flag() != 1) return missing("GEFID");
    cpt.GEFRelease = g.get_gefid_release();
    cpt.GEFVersionNumber = g.get_gefid_versie();
    cpt.GEFUpdate = g.get_gefid_update();
    cpt.GEFVersion =
        Join(Join(IntToStr(cpt.GEFRelease), IntToStr(cpt.GEFVersionNumber)), IntToStr(cpt.GEFUpdate));
    if (g.get_companyid_flag() != 1) return missing("COMPANYID");
    cpt.CompanyId =
        Join(Join(g.get_companyid_naam(), g.get_companyid_nummer()), IntToStr(g.get_companyid_landcode()));
    if (g.get_column_flag() != 1) return missing("COLUMN");
    // ReadGEFColumnInfo takes the file's column count from here, so this must run first.
    // ReadGEFData later replaces it by the count of the CPT's own columns.
    cpt.SetColumnCount(g.get_column());
    if (g.get_measurementtext_flag(9) != 1) {
        if (cpt.GEFKind == gkCPTM || cpt.GEFKind == gkCPTA)
            SetDefaultLevelReference(cpt, g);
        else if (cpt.GEFKind == gkCPTReport) {
            // Both numbers must be above zero to refuse: release 1, version 1 is refused, while
            // release 1, version 0 gets the default reference.
            if (cpt.CodeRelease > 0 && cpt.CodeVersion > 0) {
                why = "it is a GEF-CPT-Report of release " + IntToStr(cpt.CodeRelease) + "." +
                      IntToStr(cpt.CodeVersion) +
                      " without #MEASUREMENTTEXT= 9, the fixed horizontal level its depths refer to";
                return false;
            }
            SetDefaultLevelReference(cpt, g);
        }
    }
    return true;
}

// Columns 1 and 2 are fixed as penetration length and cone resistance. From column 3 on the order
// is free, but each column needs its #COLUMNINFO=, and quantities not listed in the switch are
// passed over.
bool ReadGEFColumnInfo(TKCPTData& cpt, TGefFile& g, GefColumns& cols, std::string& why)
{
    cols = GefColumns{};
    const int count = cpt.GetColumnCount();
    if (count < 2) {
        why = "it has " + IntToStr(count) +
              " columns where a CPT needs at least two (penetration length and cone resistance)";
        return false;
    }
    if (g.get_columninfo_flag(1) != 1 || g.get_columninfo_nummer(1) != 1) {
        why = "its column 1 is not the penetration length (quantity number 1)";
        return false;
    }
    if (g.get_columninfo_flag(2) != 1 || g.get_columninfo_nummer(2) != 2) {
        why = "its column 2 is not the cone resistance (quantity number 2)";
        return false;
    }
    for (int n = 3; n <= count; ++n) {
        if (g.get_columninfo_flag(n) != 1) {
            why = "its column " + IntToStr(n) + " has no #COLUMNINFO=";
            return false;
        }
        switch (g.get_columninfo_nummer(n)) {
        case 3:
            // Overwrites a negative number left by an earlier friction number column, so measured
            // friction wins in either order.
            cols.Friction = n;
            cpt.FrictionPresent = true;
            break;
        case 4:
            cpt.FrictionNumberPresent = true;
            cols.FrictionNumber = n;
            // Only a fallback. With the friction number in column 3 and no friction, the field is
            // -3; if friction then turns up in column 4, it becomes 4.
            if (cols.Friction == 0) cols.Friction = -n;
            break;
        case 5:
        case 6:
        case 7:
            // Quantities 5, 6 and 7 share this field, so when a file has several of them the last
            // column is used.
            cols.WaterPressure = n;
            cpt.WaterPressurePresent = true;
            break;
        case 11:
            cols.CorrectedDepth = n;
            cpt.HasCorrectedDepth = true;
            break;
        case 8:
            cols.Inclination = n;
            break;
        case 9:
            cols.InclinationNS = n;
            break;
        case 10:
            cols.InclinationEW = n;
            break;
        case 1005:
            cols.EquivalentQc = n;
            break;
        default:
            break;
        }
    }
    return true;
}

bool ReadGEFColumnVoids(TKCPTData& cpt, TGefFile& g, const GefColumns& cols)
{
    // The void of the corrected depth goes first. The one of column 1 serves when there is no
    // corrected depth or its column declares no void.
    if (cols.CorrectedDepth != 0 && g.get_columnvoid_flag(cols.CorrectedDepth) == 1)
        cpt.LevelVoid = g.get_columnvoid(cols.CorrectedDepth);
    else if (g.get_columnvoid_flag(1) == 1)
        cpt.LevelVoid = g.get_columnvoid(1);
    if (g.get_columnvoid_flag(2) == 1) cpt.QcVoid = g.get_columnvoid(2);
    // An absent column is asked for as 0, and a derived friction as a negative number. These tests
    // count on the flag not being 1 for such numbers, so that the void the CPT already holds stays
    // in use.
    if (g.get_columnvoid_flag(cols.WaterPressure) == 1)
        cpt.WaterPressureVoid = g.get_columnvoid(cols.WaterPressure);
    if (g.get_columnvoid_flag(cols.Friction) == 1) cpt.FrictionVoid = g.get_columnvoid(cols.Friction);
    if (g.get_columnvoid_flag(cols.FrictionNumber) == 1)
        cpt.FrictionNumberVoid = g.get_columnvoid(cols.FrictionNumber);
    if (g.get_columnvoid_flag(cols.EquivalentQc) == 1)
        cpt.EquivalentQcVoid = g.get_columnvoid(cols.EquivalentQc);
    return true;
}

// Depths of a CPT without a corrected depth, from its penetration length and inclination: each
// length step (from the surface to the first scan, then from scan to scan) times the cosine of the
// inclination at the step's end. A void inclination takes the last valid one before it (none
// yet: vertical); a void length keeps its place void. Empty when the file gives no inclination.
std::vector<double> DepthsFromInclination(TGefFile& g, const GefColumns& cols, int First, int Last,
                                          double LengthVoid, std::string& Columns)
{
    // The resultant is preferred when a file gives both forms. A single axis without the other is
    // not enough to derive depths.
    const bool resultant = cols.Inclination > 0;
    const bool twoAxes = cols.InclinationNS > 0 && cols.InclinationEW > 0;
    if ((!resultant && !twoAxes) || Last < First) return {};
    auto voidOf = [&](int Column) {
        return g.get_columnvoid_flag(Column) == 1 ? g.get_columnvoid(Column) : CPTVoidValue;
    };
    constexpr double kRadians = 3.14159265358979323846 / 180.0;
    Columns = resultant ? "column " + IntToStr(cols.Inclination)
                        : "columns " + IntToStr(cols.InclinationNS) + " and " + IntToStr(cols.InclinationEW);
    // Filled with the length's void beforehand, so scans skipped in the loop stay void. Entry 0
    // belongs to scan First.
    std::vector<double> depths(static_cast<std::size_t>(Last - First + 1), LengthVoid);
    // A cosine of 1.0 is the vertical cone assumed until the first valid inclination. Length holds
    // the greatest penetration length so far, not the one of the scan before.
    double cosine = 1.0, length = 0.0, depth = 0.0;
    for (int scan = First; scan <= Last; ++scan) {
        const double l = g.get_data(1, scan);
        if (!TKCPTData::IsValidValue(l, LengthVoid)) continue;
        if (resultant) {
            const double a = g.get_data(cols.Inclination, scan);
            if (TKCPTData::IsValidValue(a, voidOf(cols.Inclination))) cosine = std::cos(std::fabs(a) * kRadians);
        } else {
            const double a = g.get_data(cols.InclinationNS, scan), b = g.get_data(cols.InclinationEW, scan);
            if (TKCPTData::IsValidValue(a, voidOf(cols.InclinationNS)) &&
                TKCPTData::IsValidValue(b, voidOf(cols.InclinationEW))) {
                const double ta = std::tan(a * kRadians), tb = std::tan(b * kRadians);
                // Cosine of the resultant tilt from the tilts along two perpendicular axes. 10 and
                // 10 degrees give 1 / sqrt(1 + 0.0311 + 0.0311) = 0.970. If either axis is void,
                // the cosine of the last complete pair stays in force.
                cosine = 1.0 / std::sqrt(1.0 + ta * ta + tb * tb);
            }
        }
        // Lengths that go back (a rod pulled up) add no depth.
        depth += std::max(std::fabs(l) - length, 0.0) * cosine;
        // Keeping the maximum makes a repeated stretch count once: lengths 5.0, 4.0 and 5.5 add
        // steps of 5.0, 0 and 0.5.
        length = std::max(length, std::fabs(l));
        depths[static_cast<std::size_t>(scan - First)] = depth;
    }
    return depths;
}

bool ReadGEFData(TKCPTData& cpt, TGefFile& g, const GefColumns& cols, std::string& why)
{
    try {
        // Rows of an earlier read go first, because the loop below only appends.
        cpt.SetRowCount(0);
        // The result is dropped. The call has to stay ahead of the choice of the cone resistance
        // column below, which reads IsElectric.
        cpt.GetIsElectricCPT();
        const int first = g.get_firstscan_flag() == 1 ? g.get_firstscan() : 1;
        const int last = g.get_lastscan();
        const int depthColumn = cpt.HasCorrectedDepth ? cols.CorrectedDepth : 1;
        // The equivalent cone resistance replaces column 2 only when all three hold: the cone is
        // not electric, the caller wants it and the file has the column.
        const bool equivalentQc = !cpt.IsElectric && cpt.EquivalentQcWanted && cols.EquivalentQc > 0;
        // Both ends count: scans 3 to 10 make 8 rows. A last scan before the first makes 0, and
        // the loops below then do not run.
        const int rows = last >= first ? last - first + 1 : 0;
        // A scan without a corrected depth takes its level from its penetration length, which the
        // file gives with every scan (the void of column 1 is its own), less the offset (length
        // less corrected depth) of the nearest scan that has both: an inclined CPT's corrected
        // depth lies above its length, and the scans around it say by how much.
        const double lengthVoid = g.get_columnvoid_flag(1) == 1 ? g.get_columnvoid(1) : cpt.LevelVoid;
        // How many scans take their level from the length, with the levels and the range of
        // offsets they cover. Gathered only for the warning after the loop.
        int fromLength = 0;
        double fromLengthTop = 0.0, fromLengthBottom = 0.0;
        double offsetLow = 0.0, offsetHigh = 0.0;
        // Per scan from first: the offset of the nearest scan with both values (NaN: none).
        std::vector<double> offsets;
        if (cpt.HasCorrectedDepth && rows > 0) {
            const double nan = std::numeric_limits<double>::quiet_NaN();
            // NaN marks a scan that lacks one of the two values, since 0.0 is a real offset.
            std::vector<double> own(static_cast<std::size_t>(rows), nan);
            bool anyVoid = false;
            for (int scan = first; scan <= last; ++scan) {
                const double corrected = g.get_data(cols.CorrectedDepth, scan);
                const double length = g.get_data(1, scan);
                if (!TKCPTData::IsValidValue(corrected, cpt.LevelVoid))
                    anyVoid = true;
                else if (TKCPTData::IsValidValue(length, lengthVoid))
                    own[static_cast<std::size_t>(scan - first)] = std::fabs(length) - std::fabs(corrected);
            }
            // When each scan has a corrected depth, offsets stays empty and the search is skipped.
            if (anyVoid) {
                // Nearest by scan number: the distance to the last one above and the next one below.
                offsets.assign(own.size(), nan);
                // Two passes, one down and one up, note the closest usable scan on either side, so
                // the work grows with the number of scans and not with its square. -1 stands for
                // none on that side.
                std::vector<std::ptrdiff_t> above(own.size(), -1), below(own.size(), -1);
                std::ptrdiff_t seen = -1;
                for (std::size_t k = 0; k < own.size(); ++k) {
                    if (!std::isnan(own[k])) seen = static_cast<std::ptrdiff_t>(k);
                    above[k] = seen;
                }
                seen = -1;
                // The index is unsigned: testing before the decrement lets the loop handle 0 and
                // stop without wrapping round.
                for (std::size_t k = own.size(); k-- > 0;) {
                    if (!std::isnan(own[k])) seen = static_cast<std::ptrdiff_t>(k);
                    below[k] = seen;
                }
                for (std::size_t k = 0; k < own.size(); ++k) {
                    const std::ptrdiff_t a = above[k], b = below[k], at = static_cast<std::ptrdiff_t>(k);
                    if (a < 0 && b < 0) continue;
                    // With offsets known at 2 and 7, index 4 takes the one at 2 (distance 2
                    // against 3) and index 5 the one at 7. On a tie the earlier scan wins.
                    const std::ptrdiff_t n = a < 0 ? b : b < 0 ? a : (at - a <= b - at ? a : b);
                    offsets[k] = own[static_cast<std::size_t>(n)];
                }
            }
        }
        // Without a corrected depth: the depth from the inclination where the file gives one.
        std::string inclinationColumns;
        // Left empty when the file has a corrected depth column, which takes precedence over any
        // inclination.
        const std::vector<double> inclined =
            cpt.HasCorrectedDepth ? std::vector<double>{}
                                  : DepthsFromInclination(g, cols, first, last, lengthVoid, inclinationColumns);
        double lastLength = 0.0, lastInclinedDepth = 0.0;
        bool anyInclined = false;
        // Room for the scans is taken first (the count is the reader's, checked against the data
        // block); each row is appended as it is read.
        cpt.ReserveRows(rows);
        for (int scan = first; scan <= last; ++scan) {
            const double qc = g.get_data(equivalentQc ? cols.EquivalentQc : 2, scan);
            double depth = g.get_data(depthColumn, scan);
            if (cpt.HasCorrectedDepth && !TKCPTData::IsValidValue(depth, cpt.LevelVoid)) {
                const double length = g.get_data(1, scan);
                // If the length is void as well, the depth keeps its void value and the row is
                // added without a valid level.
                if (TKCPTData::IsValidValue(length, lengthVoid)) {
                    const std::size_t k = static_cast<std::size_t>(scan - first);
                    // Length 12.40 with offset 0.15 gives a depth of 12.25. When no scan has both
                    // values the offset is 0.0 and the length is used unchanged.
                    const double offset = k < offsets.size() && !std::isnan(offsets[k]) ? offsets[k] : 0.0;
                    // Never above the ground: near the top the offset may exceed the length.
                    depth = std::max(std::fabs(length) - offset, 0.0);
                    // Told only for the scans the CPT keeps (with a qc).
                    if (TKCPTData::IsValidValue(qc, cpt.QcVoid)) {
                        // The first such scan sets the top level and starts both ends of the
                        // offset range. Later scans move only the bottom level and widen the
                        // range.
                        if (fromLength++ == 0) {
                            fromLengthTop = cpt.GroundLevel - std::fabs(depth);
                            offsetLow = offsetHigh = offset;
                        }
                        fromLengthBottom = cpt.GroundLevel - std::fabs(depth);
                        offsetLow = std::min(offsetLow, offset);
                        offsetHigh = std::max(offsetHigh, offset);
                    }
                }
            }
            // Here depth still holds the penetration length, because depthColumn is 1 without a
            // corrected depth. That is why it is tested against the void of the length.
            if (!inclined.empty() && TKCPTData::IsValidValue(depth, lengthVoid)) {
                const double derived = inclined[static_cast<std::size_t>(scan - first)];
                if (TKCPTData::IsValidValue(qc, cpt.QcVoid)) {
                    anyInclined = true;
                    // Overwritten by each scan with a valid cone resistance, so after the loop
                    // both values belong to the last such scan, the one the message reports.
                    lastLength = std::fabs(depth);
                    lastInclinedDepth = derived;
                }
                depth = derived;
            }
            // The sign of a depth is ignored: with ground level 1.20, both 3.00 and -3.00 give
            // -1.80. A void passes unchanged, since subtracting it would turn it into a number
            // that looks like a level. GroundLevel must already be set by ReadGEFHeaderValues.
            const double level =
                TKCPTData::IsValidValue(depth, cpt.LevelVoid) ? cpt.GroundLevel - std::fabs(depth) : depth;
            double friction = cpt.FrictionVoid;
            if (cols.Friction > 0) {
                // Measured friction is taken as it stands, a void included.
                friction = g.get_data(cols.Friction, scan);
            } else if (cols.Friction < 0) {
                // Friction from the friction number; a void friction number or qc gives no friction.
                const double number = g.get_data(-cols.Friction, scan);
                if (TKCPTData::IsValidValue(number, cpt.FrictionNumberVoid) &&
                    TKCPTData::IsValidValue(qc, cpt.QcVoid))
                    friction = number * qc / 100.0;
            }
            const double water =
                cols.WaterPressure > 0 ? g.get_data(cols.WaterPressure, scan) : cpt.WaterPressureVoid;
            const double frictionNumber =
                cols.FrictionNumber > 0 ? g.get_data(cols.FrictionNumber, scan) : cpt.FrictionNumberVoid;
            cpt.AddRow(level, qc, friction, water, frictionNumber);
        }
        if (fromLength > 0) {
            const std::string levels =
                fromLength == 1 ? "at " + FloatToStrFPoint(fromLengthTop, ffFixed, 15, 3) + " m"
                                : "from " + FloatToStrFPoint(fromLengthTop, ffFixed, 15, 3) + " m to " +
                                      FloatToStrFPoint(fromLengthBottom, ffFixed, 15, 3) + " m";
            auto metres = [](double v) { return FloatToStrFPoint(v, ffFixed, 15, 3) + " m"; };
            // Left out when all offsets are zero. Offsets less than 0.0005 apart are given as one
            // value, as the text shows three decimals.
            const std::string less =
                offsetHigh == 0.0 && offsetLow == 0.0
                    ? ""
                    : " less the offset of the nearest scan with both (length less corrected depth, " +
                          (std::fabs(offsetHigh - offsetLow) < 0.0005 ? metres(offsetLow)
                                                                      : metres(offsetLow) + " to " + metres(offsetHigh)) +
                          ")";
            cpt.GEFReadMessages.push_back("Warning: " + IntToStr(fromLength) +
                                          " scans without a corrected depth (column " + IntToStr(cols.CorrectedDepth) +
                                          ") take their levels from their penetration length (column 1)" + less +
                                          ", " + levels + ".");
        }
        // Needs at least one scan with both a derived depth and a valid cone resistance. A length
        // of 20.000 with a derived depth of 19.700 at ground level 0 is reported as -19.700 m,
        // 0.300 m above its length.
        if (!cpt.HasCorrectedDepth && anyInclined) {
            auto metres = [](double v) { return FloatToStrFPoint(v, ffFixed, 15, 3) + " m"; };
            cpt.GEFReadMessages.push_back(
                "Warning: the file has no corrected depth: the levels are derived from the penetration length "
                "and the inclination (" + inclinationColumns + "), each length step times the cosine of its "
                "inclination; the deepest scan lies at " + metres(cpt.GroundLevel - lastInclinedDepth) + ", " +
                metres(lastLength - lastInclinedDepth) + " above its penetration length.");
        } else if (!cpt.HasCorrectedDepth && cpt.GetRowCount() > 0) {
            cpt.GEFReadMessages.push_back(
                "Note: the file has neither a corrected depth nor an inclination: the levels are its "
                "penetration lengths, uncorrected for any inclination of the cone.");
        }
        // ReadGEFColumnInfo does not mark friction as present when it is only derived, so that
        // happens here. It must come before the column count below, which tests FrictionPresent.
        if (cols.Friction < 0) {
            cpt.SetFrictionMeasured(true);
            cpt.FrictionPresent = true;
        }
        // Columns stand in the fixed order of AddRow: level, qc, friction, water pressure,
        // friction number. The last one present sets the count, so water pressure without friction
        // still gives 4, with the friction column void.
        int count = 2;
        if (cpt.FrictionPresent) count = 3;
        if (cpt.WaterPressurePresent) count = 4;
        if (cpt.FrictionNumberPresent) count = 5;
        cpt.SetColumnCount(count);
        return true;
    } catch (const std::exception& e) {
        // Drops the rows added before the failure, so a refused file leaves no partial data.
        cpt.SetRowCount(0);
        why = std::string("its data could not be read: ") + e.what();
        return false;
    }
}

// Writes the library's error log beside the file when the checks found errors worth logging;
// true when an error is fatal.
bool IsGEFErrorFatal(TGefFile& g, const std::filesystem::path& logName)
{
    // The data test runs only when the header shows no fatal error. The level judged and logged is
    // that of the last test run.
    g.test_gef("Header");
    int level = g.get_error_level_all();
    bool fatal = IsFatalLevel(level);
    if (!fatal) {
        g.test_gef("Data");
        level = g.get_error_level_all();
        fatal = IsFatalLevel(level);
    }
    // Levels 5, 6, 15 and 16 write no log, nor does a negative level. The strict level test of
    // IsGEFFileAcceptable lets the same four levels and -1 pass.
    if (level >= 0 && level != 5 && level != 6 && level != 15 && level != 16) g.write_error_log(logName);
    return fatal;
}

// The kind of a file by the codes of its header (GetGEFFileKind).
int KindOfCodes(const TGefFile& g)
{
    // The codes are asked in the order procedure, report, analysis, measurement, and the first
    // that names a kind decides. A result of 0 means that none did.
    int kind = 0;
    if (g.get_procedurecode_flag() == 1) kind = GEFCodeKind(g.get_procedurecode_code());
    if (kind == 0 && g.get_reportcode_flag() == 1) kind = GEFCodeKind(g.get_reportcode_code());
    if (kind == 0 && g.get_analysiscode_flag() == 1) kind = GEFCodeKind(g.get_analysiscode_code());
    if (kind == 0 && g.get_measurementcode_flag() == 1) kind = GEFCodeKind(g.get_measurementcode_code());
    // Last resort for a procedure code the library does not place: the text "GEF-BORE" anywhere in
    // it, in either case, marks a borehole, so the refusal can say so.
    if (kind == 0 && g.get_procedurecode_flag() == 1) {
        std::string code = g.get_procedurecode_code();
        for (char& c : code)
            if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
        if (code.find("GEF-BORE") != std::string::npos) kind = gkBoreM;
    }
    return kind;
}

// Why a file of another kind is no CPT.
std::string NotACptReason(const TGefFile& g, bool read, int kind)
{
    if (!read) {
        // The first fatal message of the reader explains more than the general sentence, which is
        // used only when there is none.
        for (const TGefDiagnostic& d : g.Diagnostics())
            if (TGefLevel::IsFatal(d.Level)) return "it cannot be read as a GEF file: " + d.Text;
        return "it cannot be read as a GEF file";
    }
    // A range test: the borehole kinds must keep consecutive numbers from gkBoreReport to gkBoreM,
    // with no other kind between them.
    if (kind >= gkBoreReport && kind <= gkBoreM) return "it is a borehole (GEF-BORE), no CPT";
    if (kind == gkTambriInvoer) return "it is a GEF-TAMBRI-INVOER file, no CPT";
    return "none of its procedure, report, analysis and measurement codes names a CPT (GEF-CPT-Report)";
}

// The first message of the reader that makes its file unreadable.
std::string FirstFatalText(const TGefFile& g)
{
    // The line is given only when the message has one. A line number of 0 or less leaves the text
    // bare.
    for (const TGefDiagnostic& d : g.Diagnostics())
        if (TGefLevel::IsFatal(d.Level))
            return d.Line > 0 ? "line " + IntToStr(d.Line) + ": " + d.Text : d.Text;
    return "the reader found a fatal error";
}

} // namespace

// ----- kinds, accuracies and system names ---------------------------------------------------

int GEFCodeKind(const std::string& Code)
{
    return TGefFile::CodeKind(Code);
}

// Parses the header alone, and its result is not looked at: a file without recognisable codes
// gives 0, the same as a kind that is not known.
int GetGEFFileKind(const std::string& FileName)
{
    TGefFile g;
    g.read_gef_header(FileName);
    const int kind = KindOfCodes(g);
    g.free_gef();
    return kind;
}

// Counts the decimals that carry a value after rounding to six: 1.25 becomes "1.250000" and gives
// 2, while 3.0 gives 0.
int DecimalCount(double X)
{
    std::string text = FloatToStrFPoint(X, ffFixed, 15, 6);
    std::size_t dot = text.find('.');
    if (dot == std::string::npos) return 0;
    std::size_t end = text.size();
    // Stops right behind the point, so zeros of the whole part, as in 100, are not stripped.
    while (end > dot + 1 && text[end - 1] == '0')
        --end;
    int n = static_cast<int>(end - dot - 1);
    return n < 0 ? 0 : (n > 6 ? 6 : n);
}

// The finer of the two numbers decides: a value of 1.25 with an Eps of 0.1 has two decimals at
// most, which gives 0.01. Two whole numbers give 1.0.
double AccuracyOf(double Eps, double Value)
{
    int n = std::max(DecimalCount(Value), DecimalCount(Eps));
    return 1.0 / std::pow(10.0, n);
}

// Finds the Dutch or the English word anywhere in the text, in either case. ReadGEFHeaderValues
// uses it to tell a depth below ground from a level.
bool GEFQuantityNamesADepth(const std::string& Quantity)
{
    std::string q = Quantity;
    for (char& c : q)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return q.find("diepte") != std::string::npos || q.find("depth") != std::string::npos;
}

// An empty result means an unknown code. The import then leaves the name it already has, or takes
// one from a text record.
std::string GEFHeightSystemName(int Code)
{
    for (const SystemName& s : kHeightSystems)
        if (s.Code == Code) return s.Name;
    return {};
}

std::string GEFCoordinateSystemName(int Code)
{
    for (const SystemName& s : kCoordinateSystems)
        if (s.Code == Code) return s.Name;
    return {};
}

// The name must match the table exactly, case included. For 0 the export stores the name itself as
// a measurement text.
int GEFHeightSystemCode(const std::string& Name)
{
    for (const SystemName& s : kHeightSystems)
        if (Name == s.Name) return s.Code;
    return 0;
}

int GEFCoordinateSystemCode(const std::string& Name)
{
    for (const SystemName& s : kCoordinateSystems)
        if (Name == s.Name) return s.Code;
    return 0;
}

// Remembers the file that was current before, so states can be nested. They must end in reverse
// order of their start, as local objects do; the file has to outlive its state.
TGefOpenState::TGefOpenState(TGefFile& Gef) : previous_(currentGef)
{
    currentGef = &Gef;
}

TGefOpenState::~TGefOpenState()
{
    currentGef = previous_;
}

// Throws when no state is open. ReadGEFHeaderValues turns that into a message and false, while
// PutGEFHeaderValues lets it reach the caller.
TGefFile& TGefOpenState::Current()
{
    if (currentGef == nullptr) throw EGefError("No GEF file is open.");
    return *currentGef;
}

bool TGefOpenState::IsOpen()
{
    return currentGef != nullptr;
}

// ----- the CPT import -----------------------------------------------------------------------

bool TKCPTData::ReadGEFHeaderValues()
{
    // Exceptions are not passed on but become an "Error:" entry in the messages. Fields set before
    // the failure keep their new values.
    try {
        TGefFile& g = TGefOpenState::Current();
        const bool hasZ = g.get_zid_flag() == 1;
        if (hasZ) {
            std::string name = GEFHeightSystemName(g.get_zid_hoogtetype());
            if (!name.empty()) OwnLevelText = name;
            GroundLevel = g.get_zid_z();
            // Needs GroundLevel from the line above, because the decimals of the value count
            // towards its accuracy.
            GroundLevelAccuracy = AccuracyOf(g.get_zid_epsz(), GroundLevel);
            GroundLevelNotMeasured = false;
        } else {
            // With the ground at 0.0, levels computed later are simply depths below ground with a
            // minus sign. The flag tells this from a ground level measured as 0.
            GroundLevelNotMeasured = true;
            GroundLevel = 0.0;
        }
        const bool hasXY = g.get_xyid_flag() == 1;
        if (hasXY) {
            std::string name = GEFCoordinateSystemName(g.get_xyid_kaarttype());
            if (!name.empty()) XYCoordinateSystem = name;
            XWorld = g.get_xyid_x();
            XWorldAccuracy = AccuracyOf(g.get_xyid_epsx(), XWorld);
            YWorld = g.get_xyid_y();
            YWorldAccuracy = AccuracyOf(g.get_xyid_epsy(), YWorld);
            // The local coordinates start out equal to the world coordinates.
            XLocal = XWorld;
            YLocal = YWorld;
        }
        if (g.get_objectid_flag() == 1) ObjectId = g.get_objectid();
        if (g.get_startdate_flag() == 1)
            StartDate = DateText(g.get_startdate_jaar(), g.get_startdate_maand(), g.get_startdate_dag());
        if (g.get_starttime_flag() == 1)
            StartTime = IntToStr(g.get_starttime_uur()) + ", " + IntToStr(g.get_starttime_minuut()) + ", " +
                        FloatToStrFPoint(g.get_starttime_seconde(), ffFixed, 15, 3);
        if (g.get_measurementvar_flag(13) == 1) PreExcavation = g.get_measurementvar_waarde(13);
        if (g.get_measurementvar_flag(14) == 1) {
            // Stays behind the ground level above, which a depth is subtracted from: 2.00 below a
            // ground level of 1.50 gives a water level of -0.50.
            WaterLevel = g.get_measurementvar_waarde(14);
            // A water level whose quantity names a depth ("DIEPTE GRONDWATER", "groundwater
            // depth") is measured down from the ground: its level lies that far below it.
            if (GEFQuantityNamesADepth(g.get_measurementvar_grootheid(14)))
                WaterLevel = GroundLevel - std::fabs(WaterLevel);
        }
        if (g.get_measurementtext_flag(1) == 1) ClientName = g.get_measurementtext_tekst(1);
        // The measurement text takes precedence, and #PROJECTNAME= is used only without it.
        if (g.get_measurementtext_flag(2) == 1)
            ProjectName = g.get_measurementtext_tekst(2);
        else if (g.get_projectname_flag() == 1)
            ProjectName = g.get_projectname();
        if (g.get_measurementtext_flag(3) == 1) LocationName = g.get_measurementtext_tekst(3);
        // The free text names the reference only where the file has no #ZID= or gives it code 0.
        // Any other code keeps the text record out, even one that the table does not know.
        if ((!hasZ || g.get_zid_hoogtetype() == 0) && g.get_measurementtext_flag(8) == 1)
            OwnLevelText = g.get_measurementtext_tekst(8);
        if ((!hasXY || g.get_xyid_kaarttype() == 0) && g.get_measurementtext_flag(7) == 1)
            XYCoordinateSystem = g.get_measurementtext_tekst(7);
        if (g.get_language_flag() == 1) Language = g.get_language();
        return true;
    } catch (const std::exception& e) {
        GEFReadMessages.push_back(std::string("Error: ") + e.what());
        return false;
    }
}

std::filesystem::path GEFImportErrorsFileName(const std::string& FileName)
{
    // Appended to the full name: "a.gef" gives "a.gef.errors", so files that differ only in
    // extension keep separate logs.
    return std::filesystem::path(FileName + ".errors");
}

bool TKCPTData::ReadGEFFile(const std::string& FileName)
{
    return ReadGEFFileFrom(FileName, nullptr);
}

// Checked must already hold the parsed contents of FileName, as IsGEFFileAcceptable leaves them.
// The file is not read again: the name serves only for the messages and the log.
bool TKCPTData::ReadGEFFile(TGefFile& Checked, const std::string& FileName)
{
    return ReadGEFFileFrom(FileName, &Checked);
}

bool TKCPTData::ReadGEFFileFrom(const std::string& FileName, TGefFile* Checked)
{
    GEFReadMessages.clear();
    // The errors of an earlier import of the file go; its file is the import's own.
    const std::filesystem::path logName = GEFImportErrorsFileName(FileName);
    RemoveFile(logName);
    const std::string shown = std::filesystem::path(FileName).filename().string();
    // Full stops at the end of a reason are removed before one is added, since texts from the
    // library may or may not bring their own.
    auto refusal = [&shown](std::string why) {
        while (!why.empty() && why.back() == '.')
            why.pop_back();
        return "The file " + shown + " is not imported as a CPT: " + why + ".";
    };

    // The kind by the header's codes: of the state the check parsed, else of the header alone.
    if (Checked) {
        // Set before all other steps, because ReadGEFHeader treats a missing level reference
        // differently for each kind.
        GEFKind = static_cast<std::uint8_t>(KindOfCodes(*Checked));
        if (GEFKind != gkCPTReport && GEFKind != gkCPTM && GEFKind != gkCPTA) {
            GEFReadMessages.push_back(refusal(NotACptReason(*Checked, true, GEFKind)));
            return false;
        }
    } else {
        // Only the header is read for this test, so a borehole or other file is refused without
        // parsing its data.
        TGefFile probe;
        const bool read = probe.read_gef_header(FileName) == 1;
        GEFKind = static_cast<std::uint8_t>(KindOfCodes(probe));
        if (GEFKind != gkCPTReport && GEFKind != gkCPTM && GEFKind != gkCPTA) {
            GEFReadMessages.push_back(refusal(NotACptReason(probe, read, GEFKind)));
            return false;
        }
    }

    // Holds the parsed file only when the caller passed none. It is declared before the open
    // state, so it is destroyed after it and the current pointer never outlives the file.
    std::unique_ptr<TGefFile> own;
    if (!Checked) own = std::make_unique<TGefFile>();
    TGefFile& g = Checked ? *Checked : *own;
    // Makes the file current for ReadGEFHeaderValues, which takes no file argument. The earlier
    // one returns when this method ends, on each return path.
    TGefOpenState open(g);
    std::string why;
    bool ok = true;
    if (Checked)
        g.restart_tests(); // the check's tests and messages are not the read's
    else
        ok = g.read_gef(FileName) == 1;
    if (ok) ok = !IsGEFErrorFatal(g, logName);
    // At this point a failure can come only from the reader or its tests. Later steps fill in the
    // reason themselves.
    if (!ok) why = FirstFatalText(g);
    // From here the order matters: the codes give the release that the header step tests, the
    // header gives the column count, the header values give the ground level, and the column roles
    // must be known before their voids and data are read.
    if (ok) ok = ReadGEFCodes(*this, g, why);
    GefColumns cols;
    if (ok) ok = ReadGEFRecords(*this, g, why);
    if (ok) ok = ReadGEFHeader(*this, g, why);
    if (ok) {
        ok = ReadGEFHeaderValues();
        // A general reason only: the exception's own text already stands in GEFReadMessages and is
        // added to the result further down.
        if (!ok) why = "its header values could not be read";
    }
    if (ok) ok = ReadGEFColumnInfo(*this, g, cols, why);
    if (ok) ok = ReadGEFColumnVoids(*this, g, cols);
    if (ok) ok = ReadGEFData(*this, g, cols, why);
    if (ok && std::fabs(GetBottomLevel() - GetTopLevel()) > 10000.0) {
        ok = false;
        // Tells rows without any valid level apart from levels that really lie too far apart, as
        // both can end up in this branch.
        if (FirstValidRow() == 0)
            why = "none of its " + IntToStr(GetRowCount()) + " rows has a valid level";
        else
            why = "its levels span " + FloatToStrFPoint(GetTopLevel() - GetBottomLevel(), ffFixed, 15, 2) +
                  " m (from " + FloatToStrFPoint(GetTopLevel(), ffFixed, 15, 2) + " to " +
                  FloatToStrFPoint(GetBottomLevel(), ffFixed, 15, 2) +
                  "), more than the 10000 m a CPT can span";
    }

    // What the reader noticed (scans that differ from #LASTSCAN=, records read with a decimal
    // comma, records ignored, ...) goes with the result, read or refused.
    const auto& diagnostics = g.Diagnostics();
    std::vector<std::string> messages;
    // The library numbers its messages from 1, the loop from 0.
    for (std::size_t i = 0; i < diagnostics.size(); ++i)
        messages.push_back(g.get_error_text(static_cast<int>(i + 1)));
    // A first scan of 5 means that 4 scans in the data block were passed over.
    if (ok && g.get_firstscan_flag() == 1 && g.get_firstscan() > 1)
        messages.push_back("Warning: #FIRSTSCAN= " + IntToStr(g.get_firstscan()) + ": the " +
                           IntToStr(g.get_firstscan() - 1) +
                           " scans before it in the data block are not imported.");
    // The reader's messages come first, then those of the import steps, and a refusal last. The
    // log entry below relies on the refusal being the last one.
    messages.insert(messages.end(), GEFReadMessages.begin(), GEFReadMessages.end());
    if (!ok) {
        messages.push_back(refusal(why));
        // The reason also stands in the ".log" beside the file, with the reader's messages.
        g.write_error_log(logName, {messages.back()});
    }
    // Replaced only now, because the steps above append their own warnings to GEFReadMessages
    // while they run.
    GEFReadMessages = std::move(messages);
    return ok;
}

bool TKCPTData::IsGEFFileAcceptable(const std::string& FileName, bool SkipLevelTest)
{
    TGefFile g;
    const bool ok = IsGEFFileAcceptable(g, FileName, SkipLevelTest);
    g.free_gef();
    return ok;
}

// Leaves g parsed, so a caller can pass it on to ReadGEFFile and spare a second read.
bool TKCPTData::IsGEFFileAcceptable(TGefFile& g, const std::string& FileName, bool SkipLevelTest)
{
    // Kept apart from ok, since the tests run even after a failed read and their messages explain
    // more than the failure itself.
    bool readOk = g.read_gef(FileName) == 1;
    bool ok = g.test_gef("Header") == 1;
    bool fatal = !ok && IsFatalLevel(g.get_error_level_all());
    if (!fatal) {
        // After a header fault that is not fatal the data test is skipped and ok stays false. The
        // file is refused, but with the messages gathered so far.
        if (ok) ok = g.test_gef("Data") == 1;
        if (!ok) fatal = IsFatalLevel(g.get_error_level_all());
    }
    if (!fatal) {
        if (ok) ok = g.test_gef("GEF-CPT-Report") == 1;
        // With SkipLevelTest the outcome of the three tests is enough. Otherwise the overall error
        // level must also be -1 or one of the four listed.
        if (ok && !SkipLevelTest) {
            int level = g.get_error_level_all();
            ok = level == -1 || level == 5 || level == 6 || level == 15 || level == 16;
        }
    }
    if (!ok) {
        GEFErrors.clear();
        // Runs until the library returns code 0. Each code is turned into its text on the way.
        while (int code = g.get_error_code())
            GEFErrors.push_back(g.get_error_text(code));
        // A refusal without any message would tell the user nothing. Swapping the two flags sends
        // it through the block below, which adds a general text and sets the result to false
        // again.
        if (GEFErrors.empty()) {
            readOk = false;
            ok = true;
        }
    }
    if (!readOk && ok) {
        GEFErrors.push_back("An unknown error was found in this file.");
        GEFErrors.push_back("Please send this file to our support department (see the Help menu). ");
        ok = false;
    }
    return ok;
}

// Needs an open TGefOpenState, whose file receives the values. It may also change this CPT's own
// MeasurementTexts, for reference systems without a code.
void TKCPTData::PutGEFHeaderValues()
{
    TGefFile& g = TGefOpenState::Current();
    int xy = GEFCoordinateSystemCode(XYCoordinateSystem);
    // A system without a code travels as measurement text 7, where the import looks for it when
    // the code is 0. It must be stored before the loop over MeasurementTexts, which writes it to
    // the file.
    if (xy == 0) SetRecordField(MeasurementTexts, 7, XYCoordinateSystem, 2);
    g.set_xyid(xy, XWorld, YWorld, XWorldAccuracy, YWorldAccuracy);
    int z = GEFHeightSystemCode(OwnLevelText);
    // The same for the height reference, in measurement text 8.
    if (z == 0) SetRecordField(MeasurementTexts, 8, OwnLevelText, 2);
    g.set_zid(z, GroundLevel, GroundLevelAccuracy);

    // Expects a year of four digits. For "2005-3-7" the year is "2005", the rest "3-7", and the
    // dash in it parts month 3 from day 7.
    const int year = StrToInt(StartDate.substr(0, 4));
    std::string rest = StartDate.size() > 5 ? StartDate.substr(5) : std::string();
    std::size_t dash = rest.find('-');
    const int month = StrToInt(rest.substr(0, dash));
    const int day = StrToInt(dash == std::string::npos ? std::string() : rest.substr(dash + 1));
    g.set_startdate(year, month, day);

    g.set_projectid(ProjectId, ProjectNumber, ProjectSubNumber);
    g.set_objectid(ObjectId);
    g.set_language(Language);
    g.set_testid(GetName());
    for (const std::string& line : MeasurementVars) {
        // The line supplies only the record number. Its fields are then looked up in the list by
        // that number.
        const int n = RecordNumberOf(line);
        // Narrowed to float for the library, which keeps about seven significant digits.
        g.set_measurementvar(n, static_cast<float>(GetRecordFloat(MeasurementVars, n, 50000000.0, 2)),
                             GetRecordField(MeasurementVars, n, 3), GetRecordField(MeasurementVars, n, 4));
    }
    for (const std::string& line : AnalysisTexts) {
        const int n = RecordNumberOf(line);
        g.set_analysistext(n, GetRecordField(AnalysisTexts, n, 2), GetRecordField(AnalysisTexts, n, 3));
    }
    for (const std::string& line : MeasurementTexts) {
        const int n = RecordNumberOf(line);
        g.set_measurementtext(n, GetRecordField(MeasurementTexts, n, 2),
                              GetRecordField(MeasurementTexts, n, 3));
    }
    for (const std::string& line : ReportTexts) {
        const int n = RecordNumberOf(line);
        g.set_reporttext(n, GetRecordField(ReportTexts, n, 2), GetRecordField(ReportTexts, n, 3));
    }
}
