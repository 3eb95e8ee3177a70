/*
 * Turns the results held in a dump into report lines and works out where their columns stand.
 * Build runs BuildLines twice: the first run gathers the names of the name column, the second
 * writes the lines with long names cut so that they can still be told apart. BuildLines writes the
 * head and hands over to one writer by result kind; the writers append tab-separated text through
 * Add, which stamps the current size and colour on each line. ReportTabPositions is a separate
 * step that takes finished lines and a width measure and gives a position for each tab.
 */
#include "PLDesignResultsReport.h"

#include <algorithm>

#include <cmath>

#include "MKLanguage.h"
#include "MKNumbers.h"
#include "MKUtils.h"
#include "MPLDumpFile.h"
#include "MPLReportTexts.h"
#include "PLCalculationOptions.h"

namespace {

// The report's texts: Dutch in slot 0, English in slot 1.
enum TText {
    tLevel, tNumberName, tGroundlevel, tLevelUnit, tForceUnit, tSettlementUnit, tFnsfK, tFnsfD, tSdSLS, tSLS,
    tMaxBearingCap, tLimit, tPassed, tFailed, tEndOfData, tNoteAlmere, tNoteExtraAlmere, tTitle0, tTitle1,
    tTitle2, tTitle3, tPileTypeHeading, tPileTypeHeading1, tResultsValidation, tResultsForces, tLimitStrGeo,
    tServiceability, tTensionTitle, tSubtitleEC7, tSubtitleIndicative, tPileGroup, tPileCount, tPileNames,
    tRtdAvg, tKsiUsed, tF1Aver, tRsCalAvg, tSoilWeight, tSoilWeight2, tPileWeight, tTensionFrom,
    tCohesiveLayers, tAlphaTAver, tOverall, tSandGravel, tClayPeatLoam, tNote1, tNote2, tTextCount
};

// Indexed by TText, so the rows must keep the order of the enumerators. The size comes from
// tTextCount: a surplus row does not compile, but a forgotten one does, and it shifts the texts
// after it by one and leaves the last entry empty.
const TSL kTexts[tTextCount] = {
    {"PPN", "Level", "", "", ""},
    {"Nummer/Naam", "Number/Name", "", "", ""},
    {"Maaiveld", "Groundlevel", "", "", ""},
    {"[m R.N.]", "[m R.L.]", "", "", ""},
    {"[kN]", "[kN]", "", "", ""},
    {"[mm]", "[mm]", "", "", ""},
    {"F;nk;k", "F;nsf;k", "", "", ""},
    {"Fnk;d", "Fnsf;d", "", "", ""},
    {"sd BGT", "sd SLS", "", "", ""},
    {"BGT", "SLS", "", "", ""},
    {"Max. Draagkracht", "Max Bearing Cap.", "", "", ""},
    {"Grens", "Limit", "", "", ""},
    {"GOED", "PASSED", "", "", ""},
    {"FOUT", "FAILED", "", "", ""},
    {"Einde data", "End of data", "", "", ""},
    {"NB: Er wordt gebruik gemaakt van de Almere regels.", "Note: The Almere rules are used in the calculation.", "",
     "", ""},
    {"NB: Er wordt gebruik gemaakt van de extra Almere regel.",
     "Note: The extra Almere rule is used in the calculation.", "", "", ""},
    {"Resultaten van de optie Verificatie-Ontwerp", "Results Verification, Design", "", "", ""},
    {"Resultaten van de Optie Voorontwerp-Indicatie Draagkracht",
     "Results Preliminary Design, Indication Bearing Capacity", "", "", ""},
    {"Resultaten van de optie Voorontwerp-Draagkracht bij vaste PPN's",
     "Results Preliminary Design, Bearing capacity at fixed pile tip levels", "", "", ""},
    {"Resultaten van de optie Voorontwerp-PPN's en netto draagkracht",
     "Results Preliminary Design, Pile tip levels and net bearing capacity", "", "", ""},
    {"Overzicht bij paaltype :", "Results for pile type :", "", "", ""},
    {"Overzicht Draagkracht bij Paaltype :", "Results Bearing Forces for Pile type :", "", "", ""},
    {"Overzicht Controle", "Results Validation", "", "", ""},
    {"Overzicht Krachten", "Results Forces", "", "", ""},
    {"Grenstoestand STR/GEO", "Limit state STR/GEO", "", "", ""},
    {"Bruikbaarheidsgrenstoestand", "Serviceability Limit State", "", "", ""},
    {"Resultaten van de optie Trekpalen (EC7-NL model)", "Results 'Tension Piles' (EC7-NL-model)", "", "", ""},
    {"Resultaten voor alle sonderingen", "Results for all CPT's", "", "", ""},
    {"TER INDICATIE: Resultaten bij gebruik Ksi3", "INDICATIVE: Results using Ksi3", "", "", ""},
    {"Paalgroep ", "Pile group ", "", "", ""},
    {"Aantal palen in deze paalgroep :", "Number of piles belonging to this pile group :", "", "", ""},
    {"Paalnamen in deze paalgroep", "Names of piles belonging to this pile group", "", "", ""},
    {"Rt;d gem", "Rt;d avg", "", "", ""},
    {"Gebruikte Ksi", "Ksi used", "", "", ""},
    {"f1 gem.", "f1 aver.", "", "", ""},
    {"(Rs;cal)gem", "(Rs;cal)avg", "", "", ""},
    {"Rt;kluit;d", "Max. mobilized", "", "", ""},
    {"", "soil weight", "", "", ""},
    {"Paal gewicht", "Pile weight", "", "", ""},
    {"Trekkracht van", "Tension from", "", "", ""},
    {"cohesieve lagen", "cohesive layers", "", "", ""},
    {"Alpha t gem.", "Alpha t aver.", "", "", ""},
    {"totaal", "overall", "", "", ""},
    {"zand/grind", "sand/gravel", "", "", ""},
    {"klei/veen/leem", "clay/peat/loam", "", "", ""},
    {"NB: Volgens NEN 9997-1+C2:2017, art 7.6.3.3(8) (a) moet de trekdraagkracht grotendeels ontleend zijn",
     "Note: According to NEN 9997-1+C2:2017, art 7.6.3.3(8) (a), the tension force must be largely derived", "",
     "", ""},
    {"aan zandlagen. Bij cohesieve lagen-percentages van 50 % of hoger wordt hieraan niet voldaan.",
     "from layers of sand. Cohesive layers percentages of 50 % or more indicate that this is not the case.", "",
     "", ""},
};

constexpr const char* kT = "\t";
constexpr const char* kTT = "\t\t";
// A level at or above this value stands for no level. The tension writers test for it with >= and
// print kNoLevelText in place of the number.
constexpr double kNoLevel = 999999.0;
constexpr const char* kNoLevelText = "******";
// One star longer than kNoLevelText and used the other way round: this one is compared with the
// level text that a dump record already holds, so it must match that text exactly, while
// kNoLevelText is written by the report itself.
constexpr const char* kInvalidLevelText = "*******";

std::string Fixed(double Value, int Precision, int Digits)
{
    return FloatToStrF(Value, ffFixed, Precision, Digits, GetDecimalSeparator());
}
std::string Fixed2(double Value) { return Fixed(Value, 6, 2); }
std::string Fixed3(double Value) { return Fixed(Value, 9, 3); }
std::string Int(std::int32_t Value) { return std::to_string(Value); }

} // namespace

TPLDesignResultsReport::TPLDesignResultsReport(const TPLDumpFile& Dump, int Language, TTextWidth Width)
    : dump_(Dump), language_(Language), width_(std::move(Width))
{
    if (!width_) width_ = [](const std::string& s, int) { return static_cast<int>(s.size()) * 6; };
}

const std::string& TPLDesignResultsReport::T(int Text) const
{
    return SLText(kTexts[Text], language_);
}

void TPLDesignResultsReport::Add(const std::string& Text, bool Bold)
{
    // Size and colour are copied at this moment, so a writer has to set both before it adds the
    // line they are meant for. Changing them later leaves the lines already added as they are.
    lines_.push_back({Text, Bold, size_, red_});
}

bool TPLDesignResultsReport::Outside(double Force) const
{
    // Both limits belong to the range: with 500 and 1000, forces of 500 and 1000 stay in the
    // report and 499 is left out. With the filter off no force is outside, whatever the limits
    // hold.
    return FilterOn && (Force < LowerLimit || Force > UpperLimit);
}

namespace {

// The last Keep - 2 characters of Name after "..", never cut inside a character of more than one
// byte.
std::string TailCut(const std::string& Name, int Keep)
{
    const std::size_t want = Keep > 2 ? static_cast<std::size_t>(Keep - 2) : 0;
    // Keep is raised to 0 before the cast, since a negative number would become a huge size and
    // let every name through whole. Lengths are counted in bytes. With Keep 12,
    // "Sondering-Noord-017" (19 bytes) keeps its last 10 and becomes "..-Noord-017".
    if (Name.size() <= static_cast<std::size_t>(std::max(Keep, 0))) return Name;
    std::size_t from = Name.size() - want;
    // Bytes of the form 10xxxxxx continue a UTF-8 character. Stepping forward past them drops the
    // character that was cut through, so the result can be shorter than Keep but not longer.
    while (from < Name.size() && (static_cast<unsigned char>(Name[from]) & 0xC0) == 0x80)
        ++from;
    return ".." + Name.substr(from);
}

} // namespace

// Tries the start of the name first, then its end, and gives the whole name when neither tells it
// from the others. Names ending in -017 and -018 behind the same long start clash as heads but
// differ as tails. The comparison uses names_, so the collecting run of Build must have come
// first; with an empty list the head would win each time.
std::string TPLDesignResultsReport::Cut(const std::string& Name, int Keep) const
{
    const std::string head = Trim(FitToWidth(Name, Keep));
    if (head == Name) return head;
    const auto clashes = [&](auto&& cut) {
        const std::string mine = cut(Name);
        // The name itself is in the list too and is passed over, as it would otherwise clash with
        // itself. Names are compared after the same cut, so a short name that equals another one's
        // cut form also counts as a clash.
        for (const std::string& other : names_)
            if (other != Name && cut(other) == mine) return true;
        return false;
    };
    if (!clashes([Keep](const std::string& n) { return Trim(FitToWidth(n, Keep)); })) return head;
    if (!clashes([Keep](const std::string& n) { return TailCut(n, Keep); })) return TailCut(Name, Keep);
    return Name;
}

std::string TPLDesignResultsReport::NameCell(const std::string& Name) const
{
    const std::string name = Trim(Name);
    // In the collecting run the name is noted once and returned whole; the line it goes into is
    // thrown away. The row writers call this after their filter, so the name of a row left out
    // does not force longer names on the rows shown.
    if (collecting_) {
        if (std::find(names_.begin(), names_.end(), name) == names_.end()) names_.push_back(name);
        return name;
    }
    std::string cell = Cut(name, 12);
    // The name column is two tab stops wide, so a cell narrower than its heading needs a second
    // tab. With the fallback width the heading and its tab measure 12 x 6 = 72, less 2 is 70: a
    // name of 11 bytes (66) gets the extra tab, one of 12 (72) does not.
    if (width_(cell, size_) < width_(T(tNumberName) + kT, size_) - 2) cell += kT;
    return cell;
}

std::vector<TPLReportViewLine> TPLDesignResultsReport::Build()
{
    // A first pass collects the names of the name column, so that each cell can be told apart.
    names_.clear();
    collecting_ = true;
    BuildLines();
    // Must be off before the second run, or NameCell would go on returning uncut names. names_
    // stays filled because Cut reads it, whereas BuildLines empties lines_ itself.
    collecting_ = false;
    BuildLines();
    return lines_;
}

void TPLDesignResultsReport::BuildLines()
{
    // Each Build passes here twice, so lines, size and colour start afresh. Without this the draft
    // of the first run would stand above the report, and its last size and colour would carry
    // over.
    lines_.clear();
    size_ = 8;
    red_ = false;
    Add(ProductName + ", version " + FileVersion, true);
    Add("File\t: " + InputBaseName, true);
    Add("Date\t: " + DateText, true);
    if (dump_.CalculatedWithStandin) {
        // Results of a stand-in kernel say so at the head of the report.
        red_ = true;
        Add(SLText(SStandinResultsNotice, language_), true);
        red_ = false;
    }
    Add("");
    const int kind = dump_.ResultKind;
    // A range or conversion error ends the report; the lines written so far are shown.
    try {
        // The notes go with the bearing pile kinds and not with the tension kinds 6 to 8. A dump
        // without calculation options gets no note, and the extra rule is mentioned only when the
        // Almere rules themselves are on.
        if (kind <= 3 && dump_.CalculationOptions && dump_.CalculationOptions->UseAlmereRules) {
            Add(T(tNoteAlmere), true);
            Add("");
            if (dump_.CalculationOptions->UseExtraAlmereRules) {
                Add(T(tNoteExtraAlmere), true);
                Add("");
            }
        }
        switch (kind) {
        case 0:
            WriteVerificationReport();
            break;
        case 1:
            WriteIterationReport();
            break;
        case 2:
            WriteFixedLevelsReport();
            break;
        case 3:
            WriteNetCapacityReport();
            break;
        // The three tension kinds share one writer; the Indicative switch, not the kind, then
        // chooses the table.
        case 6:
        case 7:
        case 8:
            WriteTensionReport();
            break;
        // A kind without a writer, such as 4 or 5, leaves the report at its head and raises no
        // error.
        default:
            break;
        }
    } catch (const std::exception&) {
    }
}

// ---- Kind 0: verification with design ----------------------------------------------------------

void TPLDesignResultsReport::WriteVerificationReport()
{
    // Gives one table with the checks for each level, then the force table twice from the same
    // level records: first with the STR/GEO values, then with those of the serviceability state.
    Size(12);
    Add(T(tTitle0), true);
    Size(9);
    Add(T(tPileTypeHeading) + " " + dump_.PileTypeName, true);
    Add("");
    Add(T(tResultsValidation), true);
    Dashes(125);
    Add(T(tLevel) + kT + T(tMaxBearingCap) + kT + "sd STR/GEO" + kT + T(tSdSLS) + kT + T(tLimit) + kT + T(tLimit) +
        kT + T(tLimit));
    Add(T(tLevelUnit) + kT + T(tForceUnit) + kTT + T(tSettlementUnit) + kT + T(tSettlementUnit) + kT + "EQU" + kT +
        "STR/GEO" + kT + T(tSLS));
    Dashes(125);
    for (int l = 1; l <= dump_.LevelCount; ++l) {
        const ResultRecBP& r = dump_.LevelResult(l);
        auto check = [&](bool Passed) { return T(Passed ? tPassed : tFailed); };
        if (!r.EQUPassed || !r.STRGEOPassed || !r.SLSPassed) Red();
        if (Outside(r.MaxBearingCapacity)) continue;
        Add(Fixed2(r.Level) + kT + Int(r.MaxBearingCapacity) + kTT + r.SettlementSTRGEO + kT + r.SettlementSLS + kT +
            check(r.EQUPassed) + kT + check(r.STRGEOPassed) + kT + check(r.SLSPassed));
    }
    Add("");
    Add("");
    Add(T(tResultsForces), true);
    Add("");
    Add("- " + T(tLimitStrGeo));
    AddForceTableHeader();
    WriteForceRows(false);
    Add("");
    Add("- " + T(tServiceability));
    AddForceTableHeader();
    WriteForceRows(true);
}

// The first two columns change places with OrderByCPT, and WriteForceRows makes the same choice
// for its rows. A change to the columns has to be made in both, or the figures stand under the
// wrong heading.
void TPLDesignResultsReport::AddForceTableHeader()
{
    Dashes(128);
    if (!OrderByCPT) {
        Add(T(tLevel) + kT + T(tNumberName) + kT + "Rs;d" + kTT + "Rb;d" + kTT + "Rc;d");
        Add(T(tLevelUnit) + kTT + kT + T(tForceUnit) + kTT + T(tForceUnit) + kTT + T(tForceUnit));
    } else {
        Add(T(tNumberName) + kT + T(tLevel) + kT + "Rs;d" + kTT + "Rb;d" + kTT + "Rc;d");
        Add(std::string(kTT) + T(tLevelUnit) + kT + T(tForceUnit) + kTT + T(tForceUnit) + kTT + T(tForceUnit));
    }
    Dashes(128);
}

void TPLDesignResultsReport::WriteForceRows(bool Serviceability)
{
    auto row = [&](int Level, int Cpt) {
        const ResultRecBP& r = dump_.LevelResult(Level);
        // CPTs count from 1 and are used directly as the index in Forces. When rows are ordered by
        // CPT, the count comes from level 1, so this test also passes over a level that holds
        // fewer CPTs.
        if (Cpt < 1 || Cpt > r.CPTCount || Cpt > kDumpMaxCPTs) return;
        const ResForceRec& f = r.Forces[static_cast<std::size_t>(Cpt)];
        const double rs = Serviceability ? f.RsdLS2 : f.RsdLS1B;
        const double rb = Serviceability ? f.RbdLS2 : f.RbdLS1B;
        const double rc = Serviceability ? f.RcdLS2 : f.RcdLS1B;
        if (Outside(rc)) return;
        const std::string name = NameCell(Serviceability ? f.NameLS2 : f.NameLS1B);
        const std::string level = Fixed2(r.Level);
        const std::string forces = Fixed3(rs) + kTT + Fixed3(rb) + kTT + Fixed3(rc);
        Add(OrderByCPT ? name + kT + level + kT + forces : level + kT + name + kT + forces);
    };
    if (!OrderByCPT) {
        for (int l = 1; l <= dump_.LevelCount; ++l)
            for (int c = 1; c <= dump_.LevelResult(l).CPTCount; ++c)
                row(l, c);
    } else if (dump_.LevelCount >= 1) {
        // Level 1 supplies the number of CPTs for the outer loop, which is why the branch first
        // makes sure that there is a level to read.
        for (int c = 1; c <= dump_.LevelResult(1).CPTCount; ++c)
            for (int l = 1; l <= dump_.LevelCount; ++l)
                row(l, c);
    }
}

// ---- Kinds 1 to 3: preliminary design ------------------------------------------------------------

void TPLDesignResultsReport::WriteIterationReport()
{
    Size(12);
    Add(T(tTitle1), true);
    Size(9);
    // Holds six units and starts with tabs, because the heading line writes the unit of the first
    // force column itself; together they cover the seven columns named in forces.
    const std::string units = std::string(kTT) + T(tForceUnit) + kTT + T(tForceUnit) + kTT + T(tForceUnit) + kTT +
                              T(tForceUnit) + kTT + T(tForceUnit) + kTT + T(tForceUnit);
    const std::string forces = std::string("Rb;cal;max") + kT + "Rs;cal;max" + kT + "Rc;cal;max" + kT + "Rc;d" + kTT +
                               T(tFnsfK) + kTT + T(tFnsfD) + kTT + "Rc;net;d";
    for (int t = 1; t <= dump_.PileTypeCount; ++t) {
        Add("");
        Add(T(tPileTypeHeading1), true);
        Add(dump_.PrelIndiResult(t, 1, 1).PileTypeName, true);
        Dashes(254);
        if (!OrderByCPT) {
            Add(T(tLevel) + kT + T(tNumberName) + kT + forces);
            Add(T(tLevelUnit) + kTT + kT + T(tForceUnit) + units);
        } else {
            Add(T(tNumberName) + kT + T(tLevel) + kT + forces);
            Add(std::string(kTT) + T(tLevelUnit) + kT + T(tForceUnit) + units);
        }
        Dashes(254);
        // The record of the first level and CPT gives the number of CPTs for the whole pile type,
        // as it gave the type's name above. The loops below rely on that count for each level.
        const int cpts = dump_.PrelIndiResult(t, 1, 1).RowCount;
        auto row = [&](int Level, int Cpt) {
            const PrelResultRec& r = dump_.PrelIndiResult(t, Level, Cpt);
            if (Outside(r.RcNetD)) return;
            const std::string name = NameCell(r.CPTName);
            const std::string values = Int(r.Rb) + kTT + Int(r.Rs) + kTT + Int(r.RcCalMax) + kTT + Int(r.RcD) + kTT +
                                       Int(r.FnsfK) + kTT + Int(r.FnsfD) + kTT + Int(r.RcNetD);
            Add(OrderByCPT ? name + kT + r.LevelText + kT + values : r.LevelText + kT + name + kT + values);
        };
        if (!OrderByCPT) {
            for (int l = 1; l <= dump_.LevelCount; ++l)
                for (int c = 1; c <= cpts; ++c)
                    row(l, c);
        } else {
            for (int c = 1; c <= cpts; ++c)
                for (int l = 1; l <= dump_.LevelCount; ++l)
                    row(l, c);
        }
        Add("");
    }
    Add("");
    // Reached only when no record raised an error on the way: the catch in BuildLines ends the
    // report at the last line written, without this closing text.
    Add(T(tEndOfData));
}

// Reads the first result row of the pile type for its name and hands that record back, so that the
// caller can take the number of rows from RowCount without reading it again.
PrelResultRec TPLDesignResultsReport::AddPileTypeHeading(int Type, int Dashes_)
{
    PrelResultRec first;
    dump_.GetPrelResult(Type, 1, first);
    Add("");
    Add(T(tPileTypeHeading), true);
    Add(first.PileTypeName, true);
    Dashes(Dashes_);
    return first;
}

void TPLDesignResultsReport::WriteFixedLevelsReport()
{
    // The tabs after the ground level depend on the language because "Groundlevel" is longer than
    // "Maaiveld": the column takes one tab stop in Dutch and two in English. The unit line and the
    // rows use the same choice and must change together.
    const bool dutch = language_ == lnDutch;
    Size(12);
    Add(T(tTitle2), true);
    Size(9);
    for (int t = 1; t <= dump_.PileTypeCount; ++t) {
        const PrelResultRec first = AddPileTypeHeading(t, 238);
        Add(T(tNumberName) + kT + T(tLevel) + kT + T(tGroundlevel) + kT + "Rb;cal;max" + kT + "Rs;cal;max" + kT +
            "Rc;cal;max" + kT + "Rc;d" + kTT + T(tFnsfK) + kT + T(tFnsfD));
        Add(std::string(kTT) + T(tLevelUnit) + kT + T(tLevelUnit) + (dutch ? kT : kTT) + T(tForceUnit) + kTT +
            T(tForceUnit) + kTT + T(tForceUnit) + kTT + T(tForceUnit) + kTT + T(tForceUnit) + kT + T(tForceUnit));
        Dashes(238);
        // Each row of the dump becomes a line here and in WriteNetCapacityReport: neither the
        // force limits nor OrderByCPT is looked at, so the rows keep the order of the dump.
        for (int row = 1; row <= first.RowCount; ++row) {
            PrelResultRec r;
            dump_.GetPrelResult(t, row, r);
            Add(NameCell(r.CPTName) + kT + r.LevelText + kT + Fixed2(r.GroundLevel) + (dutch ? kT : kTT) + Int(r.Rb) +
                kTT + Int(r.Rs) + kTT + Int(r.RcCalMax) + kTT + Int(r.RcD) + kTT + Int(r.FnsfK) + kT + Int(r.FnsfD));
        }
    }
    Add("");
    Add(T(tEndOfData));
}

void TPLDesignResultsReport::WriteNetCapacityReport()
{
    // Here the ground level column is two tab stops wide in both languages. The short Dutch
    // heading therefore needs two tabs and the longer English one a single tab, while units and
    // rows have two throughout.
    const bool dutch = language_ == lnDutch;
    Size(12);
    Add(T(tTitle3), true);
    Size(9);
    for (int t = 1; t <= dump_.PileTypeCount; ++t) {
        const PrelResultRec first = AddPileTypeHeading(t, 173);
        Add(T(tNumberName) + kT + T(tLevel) + kT + T(tGroundlevel) + (dutch ? kTT : kT) + "Rb;d" + kTT + "Rs;d" + kTT +
            T(tFnsfD) + kT + "Rc;net;d");
        Add(std::string(kTT) + T(tLevelUnit) + kT + T(tLevelUnit) + kTT + T(tForceUnit) + kTT + T(tForceUnit) + kTT +
            T(tForceUnit) + kT + T(tForceUnit));
        Dashes(173);
        for (int row = 1; row <= first.RowCount; ++row) {
            PrelResultRec r;
            dump_.GetPrelResult(t, row, r);
            if (r.LevelText == kInvalidLevelText) Red();
            Add(NameCell(r.CPTName) + kT + r.LevelText + kT + Fixed2(r.GroundLevel) + kTT + Int(r.Rb) + kTT +
                Int(r.Rs) + kTT + Int(r.FnsfD) + kT + Int(r.RcNetD));
        }
    }
    Add("");
    Add(T(tEndOfData));
}

// ---- Kinds 6 to 8: tension piles -----------------------------------------------------------------

std::vector<std::string> TPLDesignResultsReport::PileNameLines(const TPLDumpFile& Dump, int Group, int PerLine)
{
    std::vector<std::string> lines;
    CURPileGroupsRec head;
    // The first entry of a group also carries the number of its piles, so it is read before the
    // loop that fetches the names one by one.
    Dump.GetCURPileGroup(Group, 1, head);
    std::string line;
    int onLine = 0;
    for (int p = 1; p <= head.PileCount; ++p) {
        CURPileGroupsRec entry;
        Dump.GetCURPileGroup(Group, p, entry);
        line += (onLine > 0 ? kT : "") + entry.PileName;
        // A full line is stored at once and the count starts again. With 10 to a line, 23 piles
        // give lines of 10, 10 and 3; with 20 piles nothing remains after the loop, so no empty
        // third line is added.
        if (++onLine == PerLine) {
            lines.push_back(line);
            line.clear();
            onLine = 0;
        }
    }
    if (onLine > 0) lines.push_back(line);
    return lines;
}

void TPLDesignResultsReport::WriteTensionReport()
{
    if (Indicative)
        WriteTensionIndicativeReport();
    else
        WriteTensionEC7Report();
}

void TPLDesignResultsReport::AddPileGroupHeading(int Type, int Group)
{
    TensionCURResultsRec r;
    // The arguments are CPT, pile type, group and level. The name of the pile type is taken from
    // the first CPT, group and level whichever group the heading is for; the number of piles comes
    // from the group itself.
    dump_.GetTensionCURResult(1, Type, 1, 1, r);
    CURPileGroupsRec head;
    dump_.GetCURPileGroup(Group, 1, head);
    Add(" ");
    Add(T(tPileTypeHeading) + " " + r.InfoText2, true);
    Add(T(tPileGroup) + " " + std::to_string(Group), true);
    Add(T(tPileCount) + std::to_string(head.PileCount));
    Add(T(tPileNames));
    for (const std::string& l : PileNameLines(dump_, Group, 10))
        Add(l);
}

void TPLDesignResultsReport::WriteTensionEC7Report()
{
    Size(12);
    Add(T(tTensionTitle), true);
    Size(10);
    Add(T(tSubtitleEC7), true);
    Size(9);
    for (int t = 1; t <= dump_.PileTypeCount; ++t)
        for (int g = 1; g <= dump_.PileGroupCount; ++g) {
            CohesiveWarning = false;
            AddPileGroupHeading(t, g);
            AddTensionEC7TableHeader();
            TensionCURResultsOverallRec first;
            dump_.GetTensionCUROverallResult(t, g, 1, first);
            // The first record tells how many levels this type and group have, which can be fewer
            // than the dump's own count. The loop stops at the lower of the two.
            for (int l = 1; l <= dump_.LevelCount && l <= first.LevelCount; ++l) {
                TensionCURResultsOverallRec r;
                dump_.GetTensionCUROverallResult(t, g, l, r);
                if (Outside(r.RtD)) continue;
                std::string level = Fixed2(r.Level);
                if (r.Level >= kNoLevel) {
                    Red();
                    level = kNoLevelText;
                }
                Add(level + kT + Fixed2(r.RtDMin) + kTT + Fixed2(r.RtDAvg) + kTT + Fixed2(r.RtD) + kTT +
                    r.KsiUsedText + kTT + Fixed(r.OverallValue6, 7, 3) + kT + Fixed(r.OverallValue7, 7, 3));
            }
            Dashes(171);
            // These two lines are a legend only: the values in the table come from the dump as
            // they are, and nothing is calculated from the formulas here.
            Add(std::string("Rt;d min") + ": [(Rs;cal)min / Ksi4] / Gamma_s;t");
            Add(T(tRtdAvg) + ": [" + T(tRsCalAvg) + " / Ksi3] / Gamma_s;t");
        }
}

void TPLDesignResultsReport::AddTensionEC7TableHeader()
{
    Dashes(171);
    Add(T(tLevel) + kT + "Rt;d min" + kTT + T(tRtdAvg) + kTT + "Rt;d" + kTT + T(tKsiUsed) +
        (language_ == lnDutch ? kT : kTT) + "f1" + kT + T(tF1Aver));
    Add(T(tLevelUnit) + kT + T(tForceUnit) + kTT + T(tForceUnit) + kTT + T(tForceUnit) + kTT + "[-]" + kTT + "[-]" +
        kT + "[-]");
    Dashes(171);
}

void TPLDesignResultsReport::WriteTensionIndicativeReport()
{
    Size(12);
    Add(T(tTensionTitle), true);
    Size(10);
    Add(T(tSubtitleIndicative), true);
    Size(9);
    const int cpts = dump_.TensionCPTCount;
    for (int t = 1; t <= dump_.PileTypeCount; ++t)
        for (int g = 1; g <= dump_.PileGroupCount; ++g) {
            // The flag belongs to one table. AddTensionRow raises it, and the note below the table
            // depends on it, so it is lowered before the rows; otherwise one group's percentage
            // would put the note under the tables that follow.
            CohesiveWarning = false;
            AddPileGroupHeading(t, g);
            AddTensionTableHeader();
            if (!OrderByCPT) {
                for (int l = 1; l <= dump_.LevelCount; ++l)
                    for (int c = 1; c <= cpts; ++c)
                        AddTensionRow(c, t, g, l);
            } else {
                for (int c = 1; c <= cpts; ++c)
                    for (int l = 1; l <= dump_.LevelCount; ++l)
                        AddTensionRow(c, t, g, l);
            }
            if (CohesiveWarning) AddCohesiveLayersNote();
            AddAlphaTable(t, g);
        }
}

void TPLDesignResultsReport::AddTensionTableHeader()
{
    // English spreads the soil weight heading over two lines, while in Dutch it fits on one and
    // tSoilWeight2 is empty. That is why the second line differs per language in its tabs as well
    // as in its words.
    const bool dutch = language_ == lnDutch;
    const std::string tail = (dutch ? T(tSoilWeight) + kTT : T(tSoilWeight) + kT) + T(tPileWeight) + kT +
                             T(tTensionFrom) + kT + "f1" + kT + T(tF1Aver);
    const std::string second = dutch ? std::string(9, '\t') + T(tCohesiveLayers)
                                     : std::string(5, '\t') + T(tSoilWeight2) + "\t\t\t" + T(tCohesiveLayers);
    const std::string forces =
        T(tForceUnit) + kTT + T(tForceUnit) + kTT + T(tForceUnit) + kTT + "[%]" + kTT + "[-]" + kT + "[-]";
    Dashes(203);
    if (!OrderByCPT) {
        Add(T(tLevel) + kT + T(tNumberName) + kT + "Rt;d" + kTT + tail);
        Add(second);
        Add(T(tLevelUnit) + kTT + kT + forces);
    } else {
        Add(T(tNumberName) + kT + T(tLevel) + kT + "Rt;d" + kTT + tail);
        Add(second);
        Add(std::string(kTT) + T(tLevelUnit) + kT + forces);
    }
    Dashes(203);
}

void TPLDesignResultsReport::AddTensionRow(int Cpt, int Type, int Group, int Level)
{
    TensionCURResultsRec first;
    dump_.GetTensionCURResult(Cpt, Type, Group, 1, first);
    // The caller runs to the dump's level count, but the results of one CPT may end sooner. Its
    // first record tells where, and levels past that give no row.
    if (Level > first.LevelCount) return;
    TensionCURResultsRec r;
    dump_.GetTensionCURResult(Cpt, Type, Group, Level, r);
    if (Outside(r.RtD)) return;
    std::string level = Fixed2(r.Level);
    if (r.Level >= kNoLevel) {
        Red();
        level = kNoLevelText;
    } else if (r.ResultValue5 - 50.0 > 0.001) {
        // The margin of 0.001 keeps rounding noise from counting: 50.0004 is passed over, 51.2
        // marks the row and raises the flag for the note. A row dropped by the force limits has
        // already returned, so it cannot bring up the note.
        Red();
        CohesiveWarning = true;
    }
    const std::string name = NameCell(r.InfoText1);
    const std::string values = Fixed2(r.RtD) + kTT + Fixed2(r.RtSoilWeightD) + kTT + Fixed2(r.PileWeight) + kTT +
                               Fixed2(r.ResultValue5) + kTT + Fixed(r.ResultValue6, 7, 3) + kT +
                               Fixed(r.ResultValue7, 7, 3);
    Add(OrderByCPT ? name + kT + level + kT + values : level + kT + name + kT + values);
}

void TPLDesignResultsReport::AddCohesiveLayersNote()
{
    Add("");
    Add(T(tNote1));
    Add(T(tNote2));
}

void TPLDesignResultsReport::AddAlphaTable(int Type, int Group)
{
    Add(" ");
    Dashes(120);
    Add(T(tNumberName) + kT + T(tAlphaTAver) + kT + T(tAlphaTAver) + kT + T(tAlphaTAver));
    Add(std::string(kTT) + T(tOverall) + kTT + T(tSandGravel) + kT + T(tClayPeatLoam));
    Dashes(120);
    // The alpha values belong to a CPT and not to a level, so the level 1 record is read just for
    // the name. The force limits do not apply: a CPT whose rows were all left out above is still
    // listed.
    for (int c = 1; c <= dump_.TensionCPTCount; ++c) {
        TensionCURResultsRec r;
        dump_.GetTensionCURResult(c, Type, Group, 1, r);
        AlphaTUsedRec a;
        dump_.GetTensionCURAlphaUsed(c, Type, Group, a);
        Add(NameCell(r.InfoText1) + kT + Fixed(a.AlphaTOverall, 6, 4) + kTT + Fixed(a.AlphaTSandGravel, 6, 4) + kTT +
            Fixed(a.AlphaTClayPeatLoam, 6, 4));
    }
    Add(" ");
}

// ---- Columns ---------------------------------------------------------------------------------

namespace {

// Empty cells are kept, so a line with n tabs gives n + 1 cells: "a\t\tb" becomes "a", "" and "b".
// An empty text gives one empty cell, so the result is never empty.
std::vector<std::string> Cells(const std::string& Text)
{
    std::vector<std::string> cells(1);
    for (char c : Text) {
        if (c == '\t')
            cells.emplace_back();
        else
            cells.back() += c;
    }
    return cells;
}

// An empty text does not count as dashes; a blank line therefore ends a table in
// ReportTabPositions.
bool IsDashes(const std::string& Text)
{
    return !Text.empty() && Text.find_first_not_of('-') == std::string::npos;
}

// The tab positions of the lines [From, To) of one table.
void LayOutTable(const std::vector<TPLReportViewLine>& Lines, std::size_t From, std::size_t To,
                 const TPLCellWidth& Width, double Gap, std::vector<std::vector<double>>& Tabs)
{
    // Works in three steps: split the lines into cells, give each cell a column, then push the
    // columns to the right until the texts fit. The line with the most cells sets the number of
    // columns.
    std::vector<std::vector<std::string>> cells;
    std::size_t n = 0;
    for (std::size_t i = From; i < To; ++i) {
        cells.push_back(Cells(Lines[i].Text));
        n = std::max(n, cells.back().size());
    }
    // The columns that a full line fills.
    std::vector<bool> filled(n, false);
    // Several lines may have the full number of cells; a column counts as filled as soon as one of
    // them has a text there.
    for (const auto& c : cells)
        if (c.size() == n)
            for (std::size_t k = 0; k < n; ++k)
                filled[k] = filled[k] || !c[k].empty();
    // The column of each cell: a full line's cells one a column; a shorter line's texts on filled
    // columns, passing over no more columns than it lacks cells. A line starts at the margin.
    std::vector<std::vector<std::size_t>> columns;
    for (const auto& c : cells) {
        std::vector<std::size_t> at(c.size());
        // The number of columns that this line may pass over. As each pass uses one up, cell k
        // lands at most on column k + spare, which is below n, so the columns found here can index
        // x without a further check.
        std::size_t spare = n - c.size();
        for (std::size_t k = 1; k < c.size(); ++k) {
            // Take a full line "-10.00", "S1", "", "512.30" and a line with a long name "-10.00",
            // "Sondering-12", "512.30". The shorter line has one cell to spare; its third cell
            // finds column 2 unfilled and moves on to column 3, under the other force. An empty
            // cell just takes the next column.
            std::size_t column = at[k - 1] + 1;
            while (spare > 0 && !c[k].empty() && column < n && !filled[column]) {
                ++column;
                --spare;
            }
            at[k] = column;
        }
        columns.push_back(std::move(at));
    }
    // Each column's left edge: past every text that ends before it, and past the one before.
    std::vector<double> x(n, 0.0);
    constexpr double kEmptyColumn = 2.0;
    // Columns are settled from left to right, and a cell stands to the right of the one before it,
    // so the edges read here are already final. The last cell of a line is not measured: no tab
    // follows it, so a row of dashes or a long closing text widens nothing.
    for (std::size_t b = 1; b < n; ++b) {
        // A column that no text pushes still moves on by this small step, which keeps the
        // positions rising. With a text 60 wide at 0 and a gap of 8, column 1 stands at 68; an
        // unpushed column 2 follows at 70.
        x[b] = x[b - 1] + kEmptyColumn;
        for (std::size_t l = 0; l < cells.size(); ++l)
            for (std::size_t k = 0; k + 1 < cells[l].size(); ++k)
                if (columns[l][k + 1] == b && !cells[l][k].empty())
                    x[b] = std::max(x[b], x[columns[l][k]] + Width(cells[l][k], Lines[From + l]) + Gap);
    }
    for (std::size_t l = 0; l < cells.size(); ++l) {
        // Receives one position per tab, in the order of the tabs in the text. Positions are
        // appended, so a line must be laid out only once.
        std::vector<double>& tabs = Tabs[From + l];
        for (std::size_t k = 1; k < cells[l].size(); ++k)
            tabs.push_back(x[columns[l][k]]);
    }
}

} // namespace

// The result has one entry for each line, at the same index; a line outside a table keeps an empty
// list. Width and Gap must be in the same unit, which is also the unit of the positions.
std::vector<std::vector<double>> ReportTabPositions(const std::vector<TPLReportViewLine>& Lines,
                                                    const TPLCellWidth& Width, double Gap)
{
    std::vector<std::vector<double>> tabs(Lines.size());
    // Rows of dashes count as table lines although they hold no tab. Otherwise the rule between
    // the heading and the rows would split them into two tables, each with its own columns.
    const auto inTable = [&](std::size_t i) {
        return Lines[i].Text.find('\t') != std::string::npos || IsDashes(Lines[i].Text);
    };
    for (std::size_t i = 0; i < Lines.size();) {
        if (!inTable(i)) {
            ++i;
            continue;
        }
        // Neighbouring table lines are laid out together, so the File and Date lines at the head
        // share a column. Line i is itself in a table, so end moves at least one past it and the
        // outer loop makes progress.
        std::size_t end = i;
        while (end < Lines.size() && inTable(end))
            ++end;
        LayOutTable(Lines, i, end, Width, Gap, tabs);
        i = end;
    }
    return tabs;
}
