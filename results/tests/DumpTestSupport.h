// Fixtures of the results-dump tests: a dump frame written the way a calculation writes it, the
// kernel's sections appended through the section writer, and sample results of every kind.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "MKTextFile.h"
#include "MPLDumpFile.h"
#include "MPLDumpSectionWriter.h"
#include "PyloraTest.h"

namespace dumptest {

// An echoed project of any file version: the version block and a block of input.
class TestEcho : public TPLDumpInputEcho {
public:
    // The version goes only into the echoed text; the defaults give a current file with its
    // version block.
    explicit TestEcho(int version = kDumpCurrentFileVersion, bool withVersionBlock = true)
        : version_(version), withVersion_(withVersionBlock)
    {
    }
    void WriteInputFile(TKTextWriter& F) override
    {
        F.WriteLine("[INPUT DATA]");
        // Without the block the echo names no file version at all, so the version passed in leaves
        // no trace in the text.
        if (withVersion_) {
            F.WriteLine("[VERSION]");
            F.WriteLine("Soil=1010");
            F.WriteLine("Pylora=" + std::to_string(version_));
            F.WriteLine("[END OF VERSION]");
            F.WriteLine();
        }
        F.WriteLine("[FOUNDATION MODEL]");
        F.WriteLine("0 : Bearing Piles (EC7-NL)");
        F.WriteLine("[END OF FOUNDATION MODEL]");
        F.WriteLine("[END OF INPUT DATA]");
    }

private:
    int version_;
    bool withVersion_;
};

using SectionWriter = std::function<void(TPLDumpSectionWriter&)>;

// Writes a dump into its own temporary folder and reads it back with a fresh object, so what Read
// returns comes from the file and not from the writing side's memory.
class DumpFile {
public:
    // Must stay declared before path: members are initialised in declaration order, and path is
    // built from this folder.
    pylora::testing::TempDir dir;
    std::string path = (dir / "case.pld").string();

    // Header, echo, the sections and (unless told otherwise) the end marker.
    void Write(int version, const SectionWriter& sections, bool endMarker = true,
               bool withVersionBlock = true)
    {
        TPLDumpFile d;
        d.FileName = path;
        d.CompanyName = "Geo Consult BV";
        // The echo and the section writer below get the same version, so the sections follow the
        // layout of the version the echo declares.
        TestEcho echo(version, withVersionBlock);
        d.Open(TKDumpOpenMode::Rewrite);
        d.WriteHeader();
        d.WriteInputEcho(echo);
        // Closed before the append writer opens the same path, so that the header and echo stand
        // in the file ahead of the sections.
        d.Close();
        // An empty function gives a dump of header and echo only, with the end marker still
        // governed by its own argument.
        if (sections) {
            TKTextWriter A = TKTextWriter::AppendFile(path);
            TPLDumpSectionWriter w(A, version);
            sections(w);
            // Committed before the end marker is written, since the marker has to follow the
            // sections. Leaving it out by argument gives a dump that looks cut off.
            A.Commit();
        }
        if (endMarker) d.WriteEndMarker();
    }
    // The sections given as raw lines.
    void WriteLines(int version, const std::vector<std::string>& lines)
    {
        // Capturing the lines by reference is sound because Write calls the function before it
        // returns. The end marker and version block keep their defaults.
        Write(version, [&](TPLDumpSectionWriter& w) {
            for (const auto& l : lines)
                w.WriteLine(l);
        });
    }
    // The object is returned on failure too, so a test can inspect what was read; ok alone tells
    // whether reading succeeded.
    std::unique_ptr<TPLDumpFile> Read(bool& ok) const
    {
        auto d = std::make_unique<TPLDumpFile>();
        d->FileName = path;
        ok = d->ReadResults();
        return d;
    }
};

// ---- Sample results --------------------------------------------------------------------------

inline ResultRecBP SampleLevel(int i, int cpts)
{
    ResultRecBP r;
    // Levels go down by half a metre from i = 1: -10.75, -11.25, -11.75.
    r.Level = -10.25 - 0.5 * i;
    r.MaxBearingCapacity = 1000 + 17 * i;
    r.SettlementSTRGEO = "12.3 ";
    r.SettlementSLS = "4.56";
    // EQU passes on even levels and SLS fails on multiples of three, so levels 1, 2, 3 and 6
    // together show the four combinations.
    r.EQUPassed = i % 2 == 0;
    r.STRGEOPassed = true;
    r.SLSPassed = i % 3 != 0;
    r.CPTCount = cpts;
    // Forces is filled from index 1 and entry 0 keeps its default; cpts must stay within the
    // array.
    for (int j = 1; j <= cpts; ++j) {
        ResForceRec& f = r.Forces[static_cast<std::size_t>(j)];
        f.NameLS1B = "CPT " + std::to_string(j);
        f.RsdLS1B = 100.125 * j + i;
        // Two thirds has no finite decimal form, and the values below need many digits, so a text
        // format that keeps fewer reads back rounded numbers.
        f.RbdLS1B = 2.0 / 3.0 * j;
        f.RcdLS1B = 1e-7 * j + 950.5;
        f.NameLS2 = "CPT " + std::to_string(j);
        f.RsdLS2 = 77.7 + j;
        f.RbdLS2 = -0.1 * j;
        f.RcdLS2 = 1234.5678901234567;
        f.Xi3Used = j % 2 == 1;
    }
    return r;
}

inline TPLDumpDesignLevels SampleDesignLevels(int levels, int cpts, bool factors = true)
{
    TPLDumpDesignLevels d;
    d.PileTypeName = "Prefab 290x290";
    for (int i = 1; i <= levels; ++i)
        d.Levels.push_back(SampleLevel(i, cpts));
    // Without factors both the NEN list and the EC7 parameters stay at their defaults. The second
    // CPT name contains apostrophes itself.
    if (factors) {
        d.Factors.NENFactors = {{1, 0.01, 0.0075, 0.7, "CPT 1"}, {2, 0.0095, 0.006, 0.63, "CPT '2'"}};
        d.Factors.EC7 = TPLDumpEC7Parameters{1.39, 1.35, 1.2, 1.25, true};
    }
    return d;
}

// Two pile types, two CPTs, for iteration also two levels.
inline TPLDumpPrelSection SamplePrel(int kind)
{
    TPLDumpPrelSection s;
    s.PileTypeCount = 2;
    s.LevelCount = kind == 2 ? 2 : 0;
    // Counts the rows of one level, not of the pile: with kind 2 each pile holds four rows, two
    // levels of two CPTs.
    s.RowCount = 2;
    for (int p = 1; p <= 2; ++p) {
        TPLDumpPrelPile pile;
        pile.Intro = {"Type " + std::to_string(p), 0.9 + 0.05 * p, 1.0 - 0.125 * p};
        for (int lv = 1; lv <= (kind == 2 ? 2 : 1); ++lv)
            for (int c = 1; c <= 2; ++c) {
                TPLDumpPrelRow r;
                // Kinds other than 2 run the level loop once and store index 0, matching their
                // LevelCount of 0.
                r.LevelIndex = kind == 2 ? lv : 0;
                r.CPTIndex = c;
                // The second CPT of the second pile has asterisks in place of a level; the others
                // read "-16.50" for level 1 and "-17.50" for level 2.
                r.LevelText = (p == 2 && c == 2) ? "*****" : std::to_string(-15 - lv) + ".50";
                r.Rb = 800 + p * 10 + c;
                r.Rs = 400 + lv;
                r.RcCalMax = kind == 4 ? 0 : 1200 + c;
                r.RcD = kind == 4 ? 0 : 1200;
                r.FnsfK = kind == 4 ? 0 : 90;
                r.FnsfD = 150;
                // Kind 3 has one net value for all rows; the others vary by CPT, 1003 and 1006.
                r.RcNetD = kind == 3 ? 1050 : 1000 + 3 * c;
                r.GroundLevel = 0.35 * c;
                r.CPTName = "CPT-" + std::to_string(c);
                pile.Rows.push_back(r);
            }
        // Only the second pile has factors, so a list with and one without occur in the same
        // section.
        if (p == 2) pile.Factors.NENFactors = {{2, 0.011, 0.008, 0.75, "CPT-2"}};
        s.Piles.push_back(pile);
    }
    return s;
}

// Kind is only stored; the rest of the sample is the same for each kind.
inline TPLDumpTensionSection SampleTension(int kind)
{
    TPLDumpTensionSection t;
    t.Kind = kind;
    t.CPTCount = 2;
    t.PileTypeCount = 1;
    t.PileGroupCount = 2;
    // The entries numbered 1 are not adjacent: P9, numbered 2, stands before P3.
    t.PileGroups = {{1, "P1"}, {1, "P2"}, {2, "P9"}, {1, "P3"}};
    t.InfoKsi = {{1, 1, 1, 1, 3, 1.4, 1.0, 0.7, "CPT 1 group 1", "Tube 300"},
                 {2, 2, 1, 2, 2, 1.3, 0.9, 0.6, "CPT 2 group 2", "Tube 300"}};
    for (int lv = 1; lv <= 3; ++lv) {
        ResultKsiRec r;
        r.InfoRef = 1;
        r.LevelIndex = lv;
        for (std::size_t v = 1; v <= 8; ++v)
            r.Values[v] = -8.0 - lv + 0.001 * static_cast<double>(v);
        t.ResultsKsi3.push_back(r);
        // The first list already holds its own copy, so this changes only the second: at level 1,
        // -8.998 becomes -3.998.
        r.Values[2] += 5.0;
        t.ResultsKsi4.push_back(r);
    }
    // The second info record has a single row, at level 2 and in the ksi3 list only.
    ResultKsiRec r2;
    r2.InfoRef = 2;
    r2.LevelIndex = 2;
    r2.Values = {0, 999999.0, 55.5, 20.25, 3.5, 7.0, 8.0, 9.0, 10.0};
    t.ResultsKsi3.push_back(r2);
    // Only the first of these records gets results below; the second has none.
    t.InfoOverall = {{1, 1, 1, 2, "Tube 300"}, {2, 1, 2, 1, "Tube 300"}};
    for (int lv = 1; lv <= 2; ++lv) {
        TResultOverallRec o;
        o.InfoRef = 1;
        o.LevelIndex = lv;
        for (std::size_t v = 1; v <= 7; ++v)
            o.Values[v] = 100.0 * lv + static_cast<double>(v) / 8.0;
        o.KsiUsedText = lv == 1 ? "ksi3" : "ksi4";
        t.Overall.push_back(o);
    }
    t.Parameters = TPLDumpTensionParameters{1.3, 1.2, 1.45};
    return t;
}

// All ten values differ, so two fields swapped in writing or reading show up in a comparison.
inline VerificationSummaryRec SampleSummary()
{
    VerificationSummaryRec s;
    s.SdSTRGEO = 0.0215;
    s.SdSLS = 0.0125;
    s.RotationSTRGEO = 512.5;
    s.RotationSLS = 1024.25;
    s.SreqSTRGEO = 0.15;
    s.SreqSLS = 0.05;
    s.SumCode1 = 1;
    s.RotationReqSTRGEO = 100;
    s.SumCode2 = 2;
    s.RotationReqSLS = 300;
    return s;
}

// cpts sets the filled entries and the counts alike; they must agree, and the arrays are filled
// from index 1.
inline TPLDumpPileVerification SamplePileVerification(int cpts)
{
    TPLDumpPileVerification p;
    TVerificationResults& v = p.Results;
    v.Summary = SampleSummary();
    v.RigidityCode = 1;
    v.VerifInt2 = cpts;
    v.VerifInt3 = 4;
    for (int r = 1; r <= cpts; ++r) {
        VerificationSondRec& s = v.SondResults[static_cast<std::size_t>(r)];
        s.CPTName = "CPT " + std::to_string(r);
        s.SondInt = r * 3;
        for (std::size_t k = 1; k <= 5; ++k)
            s.SondValues[k] = 10.5 * r + static_cast<double>(k);
        v.ShaftLS1B[static_cast<std::size_t>(r)] = 500.5 + r;
        v.PointLS1B[static_cast<std::size_t>(r)] = 700.25 + r;
        v.ShaftLS2[static_cast<std::size_t>(r)] = 600.5 + r;
        v.PointLS2[static_cast<std::size_t>(r)] = 800.75 + r;
    }
    v.Beta = 0.95;
    v.ShapeFactorS = 1.0;
    v.VerifReal2 = 1500.5;
    v.VerifReal3 = 1750.25;
    for (std::size_t i = 1; i <= 8; ++i)
        v.GoverningIndices[i] = static_cast<std::int32_t>(i * 2);
    // Runs from -2.5 through 0 at i = 6 to 5.0, covering both signs and zero.
    for (std::size_t i = 1; i <= 16; ++i)
        v.GoverningValues[i] = 0.5 * static_cast<double>(i) - 3.0;
    v.NegSkinFriction = {0, 1.0, 2.0, 35.5, 120.0};
    p.SondCount = cpts;
    p.LimitStateCount = cpts;
    p.Factors.NENFactors = {{1, 0.01, 0.0075, 0.7, "CPT 1"}};
    p.Factors.EC7 = TPLDumpEC7Parameters{1.4, 1.3, 1.2, 1.1, false};
    return p;
}

// The per-CPT results, shaft and point arrays keep their defaults here; only the summary, the
// codes and the governing values are filled.
inline TVerificationResults SampleTensionVerification()
{
    TVerificationResults v;
    v.Summary = SampleSummary();
    v.RigidityCode = 7;
    v.VerifReal1 = 11.5;
    v.VerifReal2 = 22.25;
    v.VerifReal3 = 33.125;
    for (std::size_t i = 1; i <= 8; ++i)
        v.GoverningIndices[i] = static_cast<std::int32_t>(10 + i);
    for (std::size_t i = 1; i <= 16; ++i)
        v.GoverningValues[i] = 1.0 / static_cast<double>(i);
    return v;
}

inline TVerificationSFResults SampleSFVerification()
{
    TVerificationSFResults v;
    v.Summary = SampleSummary();
    // Must match the number of foundations filled in the loop below.
    v.FoundationCount = 3;
    for (std::size_t i = 1; i <= 3; ++i) {
        SFFoundationResultRec& e = v.Foundations[i];
        e.Code1 = static_cast<std::uint8_t>(i);
        e.Code2 = static_cast<std::uint8_t>(4 - i);
        e.Flag1 = i != 2;
        e.Flag2 = i == 2;
        for (std::size_t k = 1; k <= 22; ++k)
            e.Values[k] = 0.25 * static_cast<double>(k) + static_cast<double>(i);
        v.FoundationFlags[i] = i == 3;
        FundRec& f = v.FundResults[i];
        f.FundInts = {0, static_cast<std::int32_t>(i), 2, static_cast<std::int32_t>(i), 4};
        f.FundReal1 = 1.5 * static_cast<double>(i);
        f.FundReal2 = -2.5;
        f.FundFlag = true;
        f.FundKind = static_cast<std::uint8_t>(i - 1); // circular, rectangular, strip
        // The kind decides how many values are set: one for 0, three for 1, two for 2. Foundation
        // 2 has kind 1 and gets 2.6, 3.2 and 3.8; the remaining entries keep their defaults.
        const int values = f.FundKind == 0 ? 1 : f.FundKind == 1 ? 3 : 2;
        for (int k = 1; k <= values; ++k)
            f.FundKindValues[static_cast<std::size_t>(k)] = 0.6 * k + static_cast<double>(i);
    }
    v.MinRotationSTRGEO = 250.5;
    v.MinRotationSLS = 500.5;
    for (std::size_t k = 1; k <= 8; ++k)
        v.SFInts[k] = static_cast<std::int32_t>(k * 11);
    v.SFText1 = "Punch through checked";
    v.SFText2 = "Squeeze not applicable";
    v.SFFlag1 = true;
    v.SFCode1 = 3;
    v.SFInt9 = 42;
    v.SFFlag2 = false;
    v.SFFlag3 = true;
    v.SFReal3 = 0.833;
    v.SFFlag4 = true;
    for (std::size_t k = 1; k <= 7; ++k)
        v.SFChecks[k] = {k % 2 == 1, 1.1 * static_cast<double>(k)};
    // Must match the rows filled below, which hold 101 to 111 and 201 to 211, so a value tells its
    // row and column.
    v.SFRowCount = 2;
    for (std::size_t i = 1; i <= 2; ++i) {
        v.SFRows[i].RowInt = static_cast<std::int32_t>(i);
        for (std::size_t k = 1; k <= 11; ++k)
            v.SFRows[i].RowValues[k] = 100.0 * static_cast<double>(i) + static_cast<double>(k);
    }
    return v;
}

} // namespace dumptest
