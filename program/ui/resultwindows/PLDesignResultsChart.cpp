/*
 * Turns the results in a dump file into a line chart of a force or factor against level, for
 * result kinds 0, 1 and 6. FillChartLists builds the choice lists, and DrawResultChart takes the
 * chosen indices, sets up legend and titles and hands over to the drawing function of the kind.
 * Each of these first sets the axis ranges and then draws one series per combination of choices. A
 * series number fixes colour, pen and marker for line and legend alike, so both must count the
 * combinations in the same order. Index 0 in a CPT, pile type or group list is the heading entry;
 * real items start at 1.
 */
#include "PLDesignResultsChart.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "MKLanguage.h"
#include "MKUtils.h"
#include "MPLDumpFile.h"
#include "MPLReportTexts.h"
#include "UIChart.h"

namespace {

// An axis range from Lo to Hi that a chart can scale: a span of nothing (one pile tip level, the
// usual case of a verification, or forces that are all zero) is widened around its value, by a
// metre for levels and by a tenth (at least one) for forces, instead of leaving an empty chart
// that says "Invalid scale".
void SetSpanY(TUIChart& C, double Lo, double Hi)
{
    // The test uses the absolute difference, so a range given upside down counts as a real span
    // and is passed on unchanged. Equal levels of -12.5 become -13.5 to -11.5.
    if (!(std::fabs(Hi - Lo) > 1e-9)) {
        const double mid = (Lo + Hi) / 2.0;
        Lo = mid - 1.0;
        Hi = mid + 1.0;
    }
    C.SetRangeLoY(Lo);
    C.SetRangeHiY(Hi);
}

// A lower bound of exactly zero stays at zero, so a force axis keeps its origin: 0 to 0 becomes 0
// to 1, while 50 to 50 becomes 45 to 55.
void SetSpanX(TUIChart& C, double Lo, double Hi)
{
    if (!(std::fabs(Hi - Lo) > 1e-9)) {
        const double widen = std::max(1.0, 0.1 * std::fabs(Hi));
        Hi = Hi + widen;
        if (Lo != 0.0) Lo = Lo - widen;
    }
    C.SetRangeLoX(Lo);
    C.SetRangeHiX(Hi);
}

// Fills the first language with the Dutch text and the other four with the English one.
TSL DutchEnglish(const char* Dutch, const char* English)
{
    return TSL{Dutch, English, English, English, English};
}

const TSL SCaption0 = DutchEnglish("Resultaten van de optie@NVerificatie-Ontwerp", "Results of the option@NVerification, Design");
const TSL SPileType = DutchEnglish("Paal Type", "Pile Type");
const TSL SCaption1 = DutchEnglish("Resultaten van de Optie@NVoorontwerp-Indicatie Draagkracht",
                                   "Results Preliminary Design,@NIndication Bearing Capacity");
const TSL SCaption6 = DutchEnglish("Resultaten van de optie@NTrekpalen (EC7-NL model)",
                                   "Results of the option@N'Tension Piles' (EC7-NL-model)");
const TSL SAllCPTs = DutchEnglish("Alle sonderingen", "All CPT's");
const TSL SAllTypes = DutchEnglish("Alle typen", "All types");
const TSL SAllGroups = DutchEnglish("Alle groepen", "All groups");
const TSL SLimitGEO = DutchEnglish("Grenstoestand STR/GEO", "Limit state STR/GEO");
const TSL SLimitSLS = DutchEnglish("Bruikbaarheidsgrenstoestand", "Serviceability Limit State");
const TSL SLevel = DutchEnglish("PPN", "Level");
const TSL SLevelUnit = DutchEnglish("[m R.N.]", "[m R.L.]");
const TSL SFnsfK = DutchEnglish("F;nk;k", "F;nsf;k");
const TSL SFnsfD = DutchEnglish("Fnk;d", "Fnsf;d");
const TSL SSoilWeight = DutchEnglish("Rt;kluit;d", "Max. mobilized soil weigth");
const TSL SF1Average = DutchEnglish("f1 gem.", "f1 aver.");
const TSL SLegendCPTs = DutchEnglish("Legenda voor@Nsonderingen", "Legend for@NCPT's");
const TSL SLegendTypes = DutchEnglish("Legenda voor@Npaaltypen", "Legend for@Npile types");
const TSL SLegendGroups = DutchEnglish("Legenda voor@Npaalgroepen", "Legend for@Npile groups");
const TSL SLegendGroupsTypes = DutchEnglish("Legenda voor paal-@Ngroepen/paaltypen", "Legend for pile groups@Nand pile types");
const TSL SLegendCPTsTypes = DutchEnglish("Legenda voor paal-@Ntypen/sonderingen", "Legend for CPT's@Nand pile types");
const char* const kForceUnit = "[kN]";

std::string Cut(const std::string& Text, int Width)
{
    // Trimming comes after the fitting, so that blanks at the ends of the fitted text do not reach
    // titles or legend.
    return Trim(FitToWidth(Text, Width));
}

// An index outside the list, such as -1 for no selection, gives an empty text, so callers need no
// check of their own.
std::string Item(const std::vector<std::string>& Items, int Index)
{
    return Index >= 0 && Index < static_cast<int>(Items.size()) ? Items[static_cast<std::size_t>(Index)] : std::string();
}

// Leaves out the heading entry at index 0, so a list of "All CPT's" and three names counts 3 and
// the last valid index equals the count. An empty list counts 0. The force list has no heading
// entry and must not be counted this way.
int Count(const std::vector<std::string>& Items)
{
    return std::max(0, static_cast<int>(Items.size()) - 1);
}

// Succeeds only when the whole trimmed text is a number with a decimal point; an empty text or a
// leading plus sign fails. On failure Value may still have changed: "-3.5x" stores -3.5 and
// returns false. A caller that goes on after a failure has to set its own value.
bool ReadLevel(const std::string& Text, double& Value)
{
    const std::string t = Trim(Text);
    const char* b = t.data();
    const char* e = b + t.size();
    const auto r = std::from_chars(b, e, Value);
    return r.ec == std::errc() && r.ptr == e;
}

void Series(TUIChart& C, int N)
{
    // SeriesPenStyle also sets the data colour on the chart, so this one call prepares both for
    // the lines that follow.
    C.SetLineStyle(SeriesPenStyle(C, N));
}

// ---- Kind 0 ----

double VerificationForce(const ResForceRec& F, int Force, bool SLS)
{
    // The case numbers follow the order of the kind 0 list in ForceItems; a change there has to be
    // made here too.
    switch (Force) {
    case 0: return SLS ? F.RsdLS2 : F.RsdLS1B;
    case 1: return SLS ? F.RbdLS2 : F.RbdLS1B;
    default: return SLS ? F.RcdLS2 : F.RcdLS1B;
    }
}

// Draws the line of one CPT through all levels. Title is extended only when Last is set, so the
// force and its unit appear once however many CPTs are drawn, and this happens before the check on
// levels so that an empty result still gets them.
void DrawVerificationSeries(TUIChart& C, const TPLDumpFile& D, const TPLChartLists& L, const TPLChartChoice& K, int Cpt,
                            bool Last, std::string& Title)
{
    const std::uint8_t marker = SeriesMarker(Cpt);
    if (Last) Title += Item(L.Forces, K.Force) + " " + kForceUnit;
    const int levels = std::min(D.LevelCount, kDumpMaxLevels);
    if (levels < 1) return;
    // Levels count from 1. The first one only places the pen, and the loop below starts at level
    // 2.
    const double first = VerificationForce(D.LevelResult(1).Forces[static_cast<std::size_t>(Cpt)], K.Force, K.LimitStateSLS);
    C.MoveTo(first, D.LevelResult(1).Level);
    // One level gives no line: its point is marked (with a marker of its own for a series
    // drawn without one).
    if (levels == 1) C.AddPoint(first, D.LevelResult(1).Level, marker != 0 ? marker : 1);
    for (int l = 2; l <= levels; ++l) {
        const ResultRecBP& r = D.LevelResult(l);
        const double x = VerificationForce(r.Forces[static_cast<std::size_t>(Cpt)], K.Force, K.LimitStateSLS);
        C.LineTo(x, r.Level);
        // Marker 0 stands for a series without markers; SeriesMarker gives it to series 1, 9, 17
        // and so on.
        if (marker != 0) C.AddPoint(x, r.Level, marker);
    }
}

// Sets both axis ranges before drawing any series. The title is passed on by reference and reaches
// the chart only after this function returns, unlike kinds 1 and 6, which extend the text already
// on the chart.
void DrawVerificationChart(TUIChart& C, const TPLDumpFile& D, const TPLChartLists& L, const TPLChartChoice& K,
                           std::string& Title)
{
    C.SetCaption(OutputText(SCaption0) + " (" + OutputText(SPileType) + ": " + D.PileTypeName + ")");
    Title += ", " + OutputText(K.LimitStateSLS ? SLimitSLS : SLimitGEO);
    Title += ", " + Item(L.PileTypes, K.PileType);
    const int levels = std::min(D.LevelCount, kDumpMaxLevels);
    const int cpts = std::min(Count(L.CPTs), kDumpMaxCPTs);
    // The maximum is taken from RcdLS2 whichever force and limit state are shown, so the axis does
    // not shift when the user switches between them. A maximum of 200 gives an axis from 0 to 210.
    double maxForce = 0.0;
    for (int l = 1; l <= levels; ++l)
        for (int c = 1; c <= cpts; ++c)
            if (K.CPT <= 0 || K.CPT == c)
                maxForce = std::max(maxForce, D.LevelResult(l).Forces[static_cast<std::size_t>(c)].RcdLS2);
    SetSpanX(C, 0, 1.05 * maxForce);
    if (levels >= 1) {
        // The last level is passed as the lower bound and the first as the upper, which relies on
        // levels stored from high to low. Without levels the vertical range is left untouched.
        SetSpanY(C, D.LevelResult(levels).Level, D.LevelResult(1).Level);
    }
    if (K.CPT > 0) {
        Series(C, 1);
        DrawVerificationSeries(C, D, L, K, K.CPT, true, Title);
    } else {
        // The CPT index doubles as the series number, which is also its place in the legend of
        // CPTs.
        for (int c = 1; c <= cpts; ++c) {
            Series(C, c);
            DrawVerificationSeries(C, D, L, K, c, c == cpts, Title);
        }
    }
}

// ---- Kind 1 ----

double IterationForce(const PrelResultRec& R, int Force)
{
    // The case numbers follow the kind 1 list in ForceItems, where the default, item 6, is the net
    // value preselected there.
    switch (Force) {
    case 0: return R.Rb;
    case 1: return R.Rs;
    case 2: return R.RcCalMax;
    case 3: return R.RcD;
    case 4: return R.FnsfK;
    case 5: return R.FnsfD;
    default: return R.RcNetD;
    }
}

std::string IterationForceName(const TPLChartLists& L, int Force)
{
    // Items 4 and 5 have names that depend on the output language, so they do not come from the
    // list, whose texts are fixed.
    if (Force == 4) return OutputText(SFnsfK);
    if (Force == 5) return OutputText(SFnsfD);
    return Item(L.Forces, Force);
}

int IterationLevels(const TPLDumpFile& D)
{
    return std::clamp(D.LevelCount, 0, kDumpMaxLevels);
}

// Draws one pile type and CPT combination. N is the series number and is used here for the marker
// only; the caller must have set colour and pen with the same number through Series beforehand.
void DrawIterationSeries(TUIChart& C, const TPLDumpFile& D, const TPLChartLists& L, const TPLChartChoice& K, int Type,
                         int Cpt, bool Last, int N)
{
    if (Last) C.SetIdAbscissa(C.IdAbscissa() + ", " + IterationForceName(L, K.Force) + " " + kForceUnit);
    const int levels = IterationLevels(D);
    if (levels < 1) return;
    double y = 0.0;
    const PrelResultRec& first = D.PrelIndiResult(Type, 1, Cpt);
    // A level that cannot be read starts the line at level 0; further unreadable levels are left out.
    if (!ReadLevel(first.LevelText, y)) y = 0.0;
    C.MoveTo(IterationForce(first, K.Force), y);
    // Collects the points of the second and later readable levels, so that the markers are placed
    // after the whole line has been drawn.
    std::vector<std::pair<double, double>> points;
    for (int l = 2; l <= levels; ++l) {
        const PrelResultRec& r = D.PrelIndiResult(Type, l, Cpt);
        if (!ReadLevel(r.LevelText, y)) continue;
        C.LineTo(IterationForce(r, K.Force), y);
        points.emplace_back(IterationForce(r, K.Force), y);
    }
    const std::uint8_t marker = SeriesMarker(N);
    if (marker != 0)
        for (const auto& [x, py] : points) C.AddPoint(x, py, marker);
}

// Needs the start of the horizontal title to be on the chart already, because it reads that text
// back and appends the pile type; the last series then appends the force.
void DrawIterationChart(TUIChart& C, const TPLDumpFile& D, const TPLChartLists& L, const TPLChartChoice& K)
{
    C.SetCaption(OutputText(SCaption1));
    C.SetIdAbscissa(C.IdAbscissa() + ", " +
                    (K.PileType > 0 ? Cut(Item(L.PileTypes, K.PileType), 20) : OutputText(SAllTypes)));
    const int levels = IterationLevels(D);
    const int types = std::clamp(D.PileTypeCount, 0, kDumpMaxPileTypes);
    const int cpts = std::min(Count(L.CPTs), kDumpMaxCPTs);
    // The level range is taken from one pile type, the chosen one or else the first, and from its
    // first CPT.
    const int p = K.PileType > 0 ? K.PileType : 1;
    double lo = 0.0, hi = 0.0;
    if (levels >= 1 && p <= types) {
        // The results of ReadLevel are not tested: a text that holds no number leaves its bound at
        // 0. When both bounds are 0, SetSpanY widens them to -1 to 1.
        ReadLevel(D.PrelIndiResult(p, levels, 1).LevelText, lo);
        ReadLevel(D.PrelIndiResult(p, 1, 1).LevelText, hi);
    }
    SetSpanY(C, lo, hi);
    double maxForce = 0.0;
    const int t0 = K.PileType > 0 ? K.PileType : 1, t1 = K.PileType > 0 ? K.PileType : types;
    // The smaller of t1 and types guards against a chosen pile type beyond the number in the dump;
    // the loop then does not run and the maximum stays 0.
    for (int t = t0; t <= std::min(t1, types); ++t)
        for (int c = 1; c <= cpts; ++c)
            if (K.CPT <= 0 || K.CPT == c)
                for (int l = 1; l <= levels; ++l) maxForce = std::max<double>(maxForce, D.PrelIndiResult(t, l, c).RcCalMax);
    SetSpanX(C, 0, 1.05 * maxForce);
    // Counts series over types first and CPTs within a type, in the order in which Legend lists
    // them. With three CPTs, the first CPT of type 2 becomes series 4.
    int k = 0;
    for (int t = t0; t <= std::min(t1, types); ++t) {
        const bool lastType = t == std::min(t1, types);
        if (K.CPT > 0) {
            // With one CPT chosen there is one line per pile type, so the type index itself is the
            // series number.
            Series(C, t);
            DrawIterationSeries(C, D, L, K, t, K.CPT, lastType, t);
        } else {
            for (int c = 1; c <= cpts; ++c) {
                ++k;
                Series(C, k);
                DrawIterationSeries(C, D, L, K, t, c, lastType && c == cpts, k);
            }
        }
    }
}

// ---- Kind 6 ----

int TensionLevels(int RecordLevels)
{
    return std::clamp(RecordLevels, 0, kDumpMaxLevels);
}

// Follows the four-item list that ForceItems gives for indicative results; OverallForce follows
// the three-item list, which lacks the soil weight. The same index therefore means different
// quantities in the two: index 1 is the soil weight here and the first factor there.
double TensionForce(const TensionCURResultsRec& R, int Force)
{
    switch (Force) {
    case 0: return R.RtD;
    case 1: return R.RtSoilWeightD;
    case 2: return R.ResultValue6;
    default: return R.ResultValue7;
    }
}

double OverallForce(const TensionCURResultsOverallRec& R, int Force)
{
    switch (Force) {
    case 0: return R.RtD;
    case 1: return R.OverallValue6;
    default: return R.OverallValue7;
    }
}

// Appends the name of the drawn quantity to the horizontal title. The factors also get three
// decimals, since the single decimal set for forces in DrawResultChart would make values such as
// 0.62 and 0.64 look the same.
void TensionTitle(TUIChart& C, bool EC7, int Force)
{
    std::string t = C.IdAbscissa();
    if (Force == 0) t += std::string(", Rt;d ") + kForceUnit;
    else if (!EC7 && Force == 1) t += ", " + OutputText(SSoilWeight) + " " + kForceUnit;
    else if ((EC7 && Force == 1) || (!EC7 && Force == 2)) {
        t += EC7 ? ", f1 [-]" : ", f1 [-]";
        C.SetDecPlaceX(3);
    } else {
        t += ", " + OutputText(SF1Average) + " [-]";
        C.SetDecPlaceX(3);
    }
    C.SetIdAbscissa(t);
}

// Inclusive first and last indices of the pile types, groups and CPTs to draw, all counted from 1.
// A range with its end below its start is empty.
struct TRange {
    int T0, T1, G0, G1, C0, C1;
};

// Turns each choice into a range: 0 or less takes all items, a positive index only that one. A
// choice beyond the available count gives an empty range: type 5 of 3 becomes 5 to 3, so the loops
// over it do nothing.
TRange TensionRange(const TPLDumpFile& D, const TPLChartLists& L, const TPLChartChoice& K)
{
    const int types = std::clamp(D.PileTypeCount, 0, kDumpMaxPileTypes);
    const int groups = std::clamp(D.PileGroupCount, 0, kDumpMaxPileGroups);
    // Takes the smaller of the list length and the count in the dump, so every CPT drawn has both
    // a name and a record.
    const int cpts = std::clamp(std::min(Count(L.CPTs), D.TensionCPTCount), 0, kDumpMaxCPTs);
    TRange r{};
    r.T0 = K.PileType > 0 ? K.PileType : 1;
    r.T1 = K.PileType > 0 ? std::min(K.PileType, types) : types;
    r.G0 = K.PileGroup > 0 ? K.PileGroup : 1;
    r.G1 = K.PileGroup > 0 ? std::min(K.PileGroup, groups) : groups;
    r.C0 = K.CPT > 0 ? K.CPT : 1;
    r.C1 = K.CPT > 0 ? std::min(K.CPT, cpts) : cpts;
    return r;
}

// Finds the lowest and highest level over the chosen types and CPTs but over all groups, so the
// vertical axis stays put when the user picks another pile group.
void TensionLevelRange(TUIChart& C, const TPLDumpFile& D, const TRange& R)
{
    double lo = 1.7e308, hi = -1.7e308;
    for (int c = R.C0; c <= R.C1; ++c)
        for (int t = R.T0; t <= R.T1; ++t)
            for (int g = 1; g <= std::clamp(D.PileGroupCount, 0, kDumpMaxPileGroups); ++g) {
                // The first record of a series carries the number of levels for the whole series.
                const int n = TensionLevels(D.TensionCURResult(c, t, g, 1).LevelCount);
                for (int l = 1; l <= n; ++l) {
                    const TensionCURResultsRec& r = D.TensionCURResult(c, t, g, l);
                    // Levels this large are kept out of the range; a single one would stretch the
                    // axis until the other lines were squeezed flat.
                    if (r.Level >= 999999.0) continue;
                    lo = std::min(lo, r.Level);
                    hi = std::max(hi, r.Level);
                }
            }
    SetSpanY(C, lo, hi);
}

// Draws the lines of all groups in the range for one pile type. With EC7 set it reads the overall
// records, which have no CPT index, so Cpt is then ignored. Base is the number of the block of
// groups, counted from 1.
void DrawTensionSeries(TUIChart& C, const TPLDumpFile& D, const TPLChartChoice& K, const TRange& R, int Type, int Cpt,
                       bool Last, int Base, bool EC7)
{
    if (Last) TensionTitle(C, EC7, K.Force);
    const int groupsDrawn = std::max(0, R.G1 - R.G0 + 1);
    int index = 0;
    for (int g = R.G0; g <= R.G1; ++g) {
        ++index;
        // Each block takes as many series numbers as there are groups drawn, matching the order
        // types, then groups in Legend. With three groups, the second group of block 2 is (2 - 1)
        // * 3 + 2 = 5. With one pile type chosen the numbering starts at 1 whatever the type.
        const int n = K.PileType > 0 ? index : (Base - 1) * groupsDrawn + index;
        Series(C, n);
        const std::uint8_t marker = SeriesMarker(n);
        const int levels = EC7 ? TensionLevels(D.TensionCUROverallResult(Type, g, 1).LevelCount)
                               : TensionLevels(D.TensionCURResult(Cpt, Type, g, 1).LevelCount);
        for (int l = 1; l <= levels; ++l) {
            double x = 0.0, y = 0.0;
            if (EC7) {
                const TensionCURResultsOverallRec& r = D.TensionCUROverallResult(Type, g, l);
                x = OverallForce(r, K.Force);
                y = r.Level;
            } else {
                const TensionCURResultsRec& r = D.TensionCURResult(Cpt, Type, g, l);
                x = TensionForce(r, K.Force);
                y = r.Level;
            }
            if (l == 1) {
                C.MoveTo(x, y);
            } else {
                C.LineTo(x, y);
                C.AddPoint(x, y, marker);
            }
        }
    }
}

// Sets the ranges over all groups, then draws only those in the range. Like DrawIterationChart it
// extends the horizontal title already on the chart.
void DrawTensionChart(TUIChart& C, const TPLDumpFile& D, const TPLChartLists& L, const TPLChartChoice& K, bool EC7)
{
    C.SetCaption(OutputText(SCaption6));
    C.SetIdAbscissa(C.IdAbscissa() + ", " +
                    (K.PileType > 0 ? Cut(Item(L.PileTypes, K.PileType), 20) : OutputText(SAllTypes)));
    const TRange r = TensionRange(D, L, K);
    TensionLevelRange(C, D, r);
    double lo = 1e9, hi = 0.0;
    // Forces are drawn on an axis that starts at zero. Factors get one that fits their values, as
    // their differences would be hard to see from zero: 0.60 to 0.80 gives 0.57 to 0.84.
    const bool zeroBased = K.Force == 0 || (!EC7 && K.Force == 1);
    for (int t = r.T0; t <= r.T1; ++t)
        for (int g = 1; g <= std::clamp(D.PileGroupCount, 0, kDumpMaxPileGroups); ++g) {
            if (EC7) {
                const int n = TensionLevels(D.TensionCUROverallResult(t, g, 1).LevelCount);
                for (int l = 1; l <= n; ++l) {
                    // Negative overall values count as zero for the range.
                    const double v = std::max(0.0, OverallForce(D.TensionCUROverallResult(t, g, l), K.Force));
                    lo = zeroBased ? 0.0 : std::min(lo, v);
                    hi = std::max(hi, v);
                }
            } else {
                for (int c = r.C0; c <= r.C1; ++c) {
                    const int n = TensionLevels(D.TensionCURResult(c, t, g, 1).LevelCount);
                    for (int l = 1; l <= n; ++l) {
                        const double v = TensionForce(D.TensionCURResult(c, t, g, l), K.Force);
                        lo = zeroBased ? 0.0 : std::min(lo, v);
                        hi = std::max(hi, v);
                    }
                }
            }
        }
    SetSpanX(C, 0.95 * lo, 1.05 * hi);
    int k = 0;
    for (int t = r.T0; t <= r.T1; ++t) {
        const bool lastType = t == r.T1;
        if (EC7) {
            // The overall records combine the CPTs, so one call per pile type is enough and the
            // CPT argument is a dummy 0.
            DrawTensionSeries(C, D, K, r, t, 0, lastType, t, true);
        } else if (K.CPT > 0) {
            DrawTensionSeries(C, D, K, r, t, K.CPT, lastType, t, false);
        } else {
            for (int c = r.C0; c <= r.C1; ++c) {
                ++k;
                DrawTensionSeries(C, D, K, r, t, c, lastType && c == r.C1, k, false);
            }
        }
    }
}

// Takes pen, colour and marker from the same functions as the drawn lines, with the same number,
// which is what ties an entry to its line.
void LegendEntry(TUIChart& C, int I, const std::string& Text)
{
    C.SetLegendText(I, Text.substr(0, 100));
    C.SetLegendLineStyle(I, SeriesPen(I));
    C.SetLegendColor(I, SeriesColour(I));
    C.SetLegendMarker(I, SeriesMarker(I));
}

// Lists the combinations of whatever is still open among CPT, pile type and group. The tests
// against 0 count a negative index as fixed: CPT 0, pile type 3 and group -1 leave only the CPTs
// open, so these are listed. With nothing open there is no legend.
void Legend(TUIChart& C, const TPLChartLists& L, const TPLChartChoice& K, int Rows)
{
    if (K.CPT != 0 && K.PileType != 0 && K.PileGroup != 0) {
        C.SetLegend(lpNone);
        return;
    }
    C.SetLegend(lpRight);
    std::vector<std::string> texts;
    if ((K.CPT != 0 || K.PileType != 0) && (K.PileType != 0 || K.PileGroup != 0)) {
        if (K.CPT > 0 && K.PileType > 0) {
            C.SetLegendTitle(OutputText(SLegendGroups));
            for (int g = 1; g <= Count(L.PileGroups); ++g) texts.push_back(Item(L.PileGroups, g));
        } else if (K.CPT > 0) {
            C.SetLegendTitle(OutputText(SLegendTypes));
            for (int t = 1; t <= Count(L.PileTypes); ++t) texts.push_back(Cut(Item(L.PileTypes, t), 20));
        } else {
            C.SetLegendTitle(OutputText(SLegendCPTs));
            for (int c = 1; c <= Count(L.CPTs); ++c) texts.push_back(Cut(Item(L.CPTs, c), 20));
        }
    } else if (K.CPT != 0) {
        C.SetLegendTitle(OutputText(SLegendGroupsTypes));
        // The order, types outside and groups inside, must stay equal to the numbering in
        // DrawTensionSeries, or entries would describe the wrong lines. Both loops stop once the
        // legend is full.
        for (int t = 1; t <= Count(L.PileTypes) && texts.size() < kLegendEntryCount; ++t)
            for (int g = 1; g <= Count(L.PileGroups) && texts.size() < kLegendEntryCount; ++g)
                texts.push_back(Cut(Item(L.PileGroups, g) + ", " + Cut(Item(L.PileTypes, t), 20), 100));
    } else {
        C.SetLegendTitle(OutputText(SLegendCPTsTypes));
        // Types outside and CPTs inside, the same order as the counter in DrawIterationChart.
        for (int t = 1; t <= Count(L.PileTypes) && texts.size() < kLegendEntryCount; ++t)
            for (int c = 1; c <= Count(L.CPTs) && texts.size() < kLegendEntryCount; ++c)
                texts.push_back(
                    Cut(Cut(Item(L.PileTypes, t), 20) + ", " + Cut(Item(L.CPTs, c), 20), 100));
    }
    const int count = std::min(static_cast<int>(texts.size()), kLegendEntryCount);
    C.SetLegendCount(count);
    // The count is read back from the chart, so the loop stays within the entries the chart really
    // has. Entries count from 1, the texts from 0.
    for (int i = 1; i <= std::min(count, C.LegendCount()); ++i)
        LegendEntry(C, i, texts[static_cast<std::size_t>(i - 1)]);
    // Ten entries at four rows per column give 10 / 4 + 1 = 3 columns. The lower limit of 1
    // prevents a division by zero.
    C.SetLegendColumns(count / std::max(1, Rows) + 1);
}

} // namespace

// The colour changes after every eight series, once all markers have been used: series 1 to 8
// share the first colour and series 9 starts the second. Numbers below 1 are treated as 1.
TColor SeriesColour(int N)
{
    static const TColor kColours[10] = {0xFF0000, 0x0000FF, 0xFF00FF, 0x800000, 0x808000,
                                        0x00FF00, 0x008000, 0xFFFF00, 0xC0C0C0, 0x000000};
    return kColours[((std::max(N, 1) - 1) / 8) % 10];
}

// The pen changes after 80 series, the eight markers times the ten colours, so a look repeats only
// after 400.
TPenStyle SeriesPen(int N)
{
    static const TPenStyle kPens[5] = {psSolid, psDot, psDash, psDashDot, psDashDotDot};
    return kPens[((std::max(N, 1) - 1) / 80) % 5];
}

std::uint8_t SeriesMarker(int N)
{
    static const std::uint8_t kMarkers[8] = {7, 0, 3, 6, 2, 5, 1, 4};
    // The second remainder keeps the index from 0 to 7 for negative numbers too, because % in C++
    // keeps the sign. Series 1 takes the second entry, and series 8 wraps round to the first.
    return kMarkers[((N % 8) + 8) % 8];
}

TPenStyle SeriesPenStyle(TUIChart& Chart, int N)
{
    Chart.SetColorData(SeriesColour(N));
    return SeriesPen(N);
}

// Selected receives the index of the item to preselect, or -1 for a kind without a force list. The
// order of the items is binding: VerificationForce, IterationForce, TensionForce and OverallForce
// pick their field by this index.
std::vector<std::string> ForceItems(int Kind, bool Indicative, int& Selected)
{
    Selected = -1;
    switch (Kind) {
    case 0: Selected = 2; return {"Rs;d", "Rb;d", "Rc;d"};
    case 1:
        Selected = 6;
        return {"Rb;cal;max", "Rs;cal;max", "Rc;cal;max", "Rc;d", "Fs;nsf;k", "Fs;nsf;d", "Rc;net;d"};
    case 6:
        Selected = 0;
        if (Indicative) return {"Rt;d", "Max. Mob. Soil Weight", "f1", "f1 aver."};
        return {"Rt;d", "f1", "f1 aver."};
    default: return {};
    }
}

// Builds the lists so that an index in them is also the index of the record in the dump, which is
// why each starts with a heading entry. Names are read from the first records only, and only when
// the counts show that these exist; otherwise the heading stands alone.
TPLChartLists FillChartLists(const TPLDumpFile& D, bool Indicative)
{
    TPLChartLists l;
    const int kind = D.ResultKind;
    l.Forces = ForceItems(kind, Indicative, l.ForceSelected);
    l.CPTs.push_back(kind == 6 ? "None" : "All CPT's");
    if (kind == 0 && D.LevelCount >= 1) {
        const ResultRecBP& r = D.LevelResult(1);
        for (int c = 1; c <= std::clamp(r.CPTCount, 0, kDumpMaxCPTs); ++c)
            l.CPTs.push_back(r.Forces[static_cast<std::size_t>(c)].NameLS1B);
    } else if (kind == 1 && D.PileTypeCount >= 1 && D.LevelCount >= 1) {
        // The number of CPTs comes from the first record itself, as with kind 0. The clamp holds a
        // count read from the dump within the fixed maximum.
        const int n = std::clamp(D.PrelIndiResult(1, 1, 1).RowCount, 0, kDumpMaxCPTs);
        for (int c = 1; c <= n; ++c) l.CPTs.push_back(D.PrelIndiResult(1, 1, c).CPTName);
    } else if (kind == 6 && D.PileTypeCount >= 1 && D.PileGroupCount >= 1) {
        for (int c = 1; c <= std::clamp(D.TensionCPTCount, 0, kDumpMaxCPTs); ++c)
            l.CPTs.push_back(D.TensionCURResult(c, 1, 1, 1).InfoText1);
    }
    if (kind == 1 || kind == 6) {
        l.PileTypes.push_back("All pile types");
        for (int t = 1; t <= std::clamp(D.PileTypeCount, 0, kDumpMaxPileTypes); ++t)
            l.PileTypes.push_back(kind == 1 ? D.PrelIndiResult(t, 1, 1).PileTypeName
                                            : D.TensionCURResult(1, t, 1, 1).InfoText2);
    }
    if (kind == 6) {
        l.PileGroups.push_back("All pile groups");
        for (int g = 1; g <= std::clamp(D.PileGroupCount, 0, kDumpMaxPileGroups); ++g)
            l.PileGroups.push_back(std::to_string(g));
    }
    // A CPT text with a tab loses its last character; every text is trimmed.
    for (std::string& s : l.CPTs)
        if (s.find('\t') != std::string::npos && !s.empty()) s.pop_back();
    for (auto* list : {&l.CPTs, &l.PileTypes, &l.PileGroups})
        for (std::string& s : *list) s = Trim(s);
    return l;
}

int LegendRowsPerColumn(int ChartHeight, int TitleTextHeight, int DataTextHeight)
{
    // Takes off 2.2 title heights and four rows of text. A height of 400 with title 20 and text 15
    // leaves 356, thus 23 rows, of which 19 remain. A very low chart still gets one row.
    const int rows = static_cast<int>(ChartHeight - 2.2 * TitleTextHeight) / std::max(1, DataTextHeight) - 4;
    return std::max(1, rows);
}

// Sets the general parts first, since the drawing functions build on them: they raise the number
// of decimals where needed and append to the title. K is changed for the caller as well when a
// tension chart has no CPT chosen.
void DrawResultChart(TUIChart& C, const TPLDumpFile& D, const TPLChartLists& L, TPLChartChoice& K, int LegendRows)
{
    const int kind = D.ResultKind;
    // Must come before Legend and the titles, which both depend on the CPT. The size test makes
    // sure there is a CPT besides the heading entry.
    if (kind == 6 && K.CPT == 0 && L.CPTs.size() > 1) K.CPT = 1;
    C.SetDecPlaceX(1);
    C.ClearPlot();
    Legend(C, L, K, LegendRows);
    C.SetIdOrdinate(OutputText(SLevel) + " " + OutputText(SLevelUnit));
    const bool ec7 = kind == 6 && !K.Indicative;
    // Overall tension results apply to all CPTs together, so the title says so even though a CPT
    // index has been filled in above.
    std::string title = (K.CPT > 0 && !ec7) ? Cut(Item(L.CPTs, K.CPT), 20) : OutputText(SAllCPTs);
    if (kind == 6)
        title += ", " + (K.PileGroup > 0 ? Cut(Item(L.PileGroups, K.PileGroup), 20) : OutputText(SAllGroups));
    if (kind == 0) {
        DrawVerificationChart(C, D, L, K, title);
        C.SetIdAbscissa(title);
    } else {
        // Has to be on the chart before the drawing starts, because kinds 1 and 6 read it back and
        // add to it.
        C.SetIdAbscissa(title);
        if (kind == 1) DrawIterationChart(C, D, L, K);
        else if (kind == 6) DrawTensionChart(C, D, L, K, ec7);
    }
    // Results of a stand-in kernel say so in the chart's heading, on screen and on paper; in the
    // axis title the notice would push the force's unit past the title's length.
    if (D.CalculatedWithStandin) C.SetCaption(C.Caption() + " (" + OutputText(SStandinResultsNotice) + ")");
}
