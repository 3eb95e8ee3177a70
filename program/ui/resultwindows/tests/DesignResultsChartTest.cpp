// The design results chart on the chart model: the series' colour, pen and marker, the legend
// (with its 200 entries at most), kind 6's CPT list and decimals, and the series of kinds 0 and 1
// from results put into the dump by hand.
#include <memory>

#include <gtest/gtest.h>

#include "MKLanguage.h"
#include "MPLDumpFile.h"
#include "PLDesignResultsChart.h"
#include "UIChart.h"

namespace {

// A kind 0 dump: Levels levels (level 1 at -10, 1 m apart), Cpts CPTs with forces rising with
// the CPT and the depth.
std::unique_ptr<TPLDumpFile> VerificationDump(int Levels, int Cpts)
{
    // Index 0 of both arrays stays unused: levels and CPTs are numbered from 1, as the loops are.
    // The force grows by 100 per CPT and 10 per level, so CPT 9 on level 4 has 100 * 9 + 10 * 4 =
    // 940.
    auto d = std::make_unique<TPLDumpFile>();
    d->ResultKind = 0;
    d->LevelCount = Levels;
    d->PileTypeName = "Rect 250";
    for (int l = 1; l <= Levels; ++l) {
        ResultRecBP& r = d->LevelResults[static_cast<std::size_t>(l)];
        r.Level = -9.0 - l;
        r.CPTCount = Cpts;
        for (int c = 1; c <= Cpts; ++c) {
            ResForceRec& f = r.Forces[static_cast<std::size_t>(c)];
            f.NameLS1B = f.NameLS2 = "CPT " + std::to_string(c);
            f.RcdLS1B = 100.0 * c + 10.0 * l;
            // SLS lies a fifth above STR/GEO. The largest, 1.2 * 940 = 1128 with nine CPTs and
            // four levels, sets the X range of the chart even when the STR/GEO forces are drawn.
            f.RcdLS2 = 1.2 * f.RcdLS1B;
        }
    }
    return d;
}

// A kind 1 dump with one record for each combination of pile type, level and CPT, all numbered
// from 1.
std::unique_ptr<TPLDumpFile> IterationDump(int Types, int Cpts, int Levels)
{
    auto d = std::make_unique<TPLDumpFile>();
    d->ResultKind = 1;
    d->LevelCount = Levels;
    d->PileTypeCount = Types;
    // The lengths are one more than the counts, because index 0 of each dimension is left unused.
    d->PrelIndiResults.SetLengths({static_cast<std::size_t>(Types + 1), static_cast<std::size_t>(Levels + 1),
                                   static_cast<std::size_t>(Cpts + 1)});
    for (int t = 1; t <= Types; ++t)
        for (int l = 1; l <= Levels; ++l)
            for (int c = 1; c <= Cpts; ++c) {
                PrelResultRec& r = d->PrelIndiResults.At(t, l, c);
                r.RowCount = Cpts;
                r.PileTypeName = "Type " + std::to_string(t);
                r.CPTName = "CPT " + std::to_string(c);
                r.LevelText = std::to_string(-10 - l);
                // The two forces differ for every record: type 2 with CPT 1 gets 201 and 101.
                // Neither depends on the level.
                r.RcCalMax = 100 * t + c;
                r.RcNetD = 50 * t + c;
            }
    return d;
}

// A kind 6 dump with two result arrays: one per CPT and an overall one without the CPT dimension.
// Their index orders differ only in the leading CPT.
std::unique_ptr<TPLDumpFile> TensionDump(int Types, int Cpts, int Groups, int Levels)
{
    auto d = std::make_unique<TPLDumpFile>();
    d->ResultKind = 6;
    d->PileTypeCount = Types;
    d->TensionCPTCount = Cpts;
    d->PileGroupCount = Groups;
    // Turns a count into a length with room for the unused index 0.
    const auto n = [](int v) { return static_cast<std::size_t>(v + 1); };
    d->TensionResultsKsi3.SetLengths({n(Cpts), n(Types), n(Groups), n(Levels)});
    d->TensionOverallResults.SetLengths({n(Types), n(Groups), n(Levels)});
    for (int t = 1; t <= Types; ++t)
        for (int g = 1; g <= Groups; ++g) {
            for (int l = 1; l <= Levels; ++l) {
                TensionCURResultsOverallRec& o = d->TensionOverallResults.At(t, g, l);
                o.LevelCount = Levels;
                o.Level = -5.0 - l;
                o.RtD = 100.0 * l;
                // Overall values start at 0.51 and those per CPT at 0.41, and Rt;d rises by 100
                // against 90 per level, so the two sources can be told apart.
                o.OverallValue6 = 0.5 + 0.01 * l;
            }
            for (int c = 1; c <= Cpts; ++c)
                for (int l = 1; l <= Levels; ++l) {
                    TensionCURResultsRec& r = d->TensionResultsKsi3.At(c, t, g, l);
                    r.InfoText1 = "CPT " + std::to_string(c);
                    r.InfoText2 = "Tension " + std::to_string(t);
                    r.LevelCount = Levels;
                    r.Level = -5.0 - l;
                    r.RtD = 90.0 * l;
                    r.ResultValue6 = 0.4 + 0.01 * l;
                }
        }
    return d;
}

// One drawn line as the tests see it: colour and pen as they were at its start, the marker of each
// point drawn, and the number of line pieces.
struct TSeries {
    TColor Colour;
    TPenStyle Pen;
    std::vector<std::uint8_t> Markers;
    int Lines = 0;
};

// The series of the display list, one per MoveTo.
std::vector<TSeries> SeriesOf(const TUIChart& C)
{
    std::vector<TSeries> s;
    for (const TPlotCommand& p : C.PlotCommands()) {
        // Each move begins a new series, so a curve drawn with a second move in it would count as
        // two.
        if (p.Kind == pkMoveTo) s.push_back({p.Color, p.PenStyle, {}, 0});
        // Commands before the first move belong to no series. Without this check back() would be
        // called on an empty vector.
        if (s.empty()) continue;
        if (p.Kind == pkLineTo) ++s.back().Lines;
        if (p.Kind == pkPoint) s.back().Markers.push_back(p.Marker);
    }
    return s;
}

// The expected titles and list texts are English, so the fixture switches the output language and
// gives the previous one back afterwards. Each test draws on a fresh chart.
class DesignResultsChart : public ::testing::Test {
protected:
    void SetUp() override
    {
        language_ = GetOutputLanguage();
        SetOutputLanguageCell(lnEnglish);
    }
    void TearDown() override { SetOutputLanguageCell(language_); }
    int language_ = 0;
    TUIChart chart_;
};

} // namespace

// The style follows from the number: the marker changes with each number, the colour after 8, the
// pen after 80, and the whole cycle repeats after 400. For 400, 399 / 80 = 4 gives the fifth pen,
// 399 / 8 = 49 ends in the tenth colour, and the remainder 7 gives the last marker. Colours hold
// blue in the high byte, so 0xFF0000 is blue.
TEST(DesignResultsSeries, ColourPenAndMarkerByNumber)
{
    struct Case {
        int N;
        TColor Colour;
        TPenStyle Pen;
        int Marker;
    } cases[] = {
        {1, 0xFF0000, psSolid, 0},    {2, 0xFF0000, psSolid, 3},   {7, 0xFF0000, psSolid, 4},
        {8, 0xFF0000, psSolid, 7},    {9, 0x0000FF, psSolid, 0},   {17, 0xFF00FF, psSolid, 0},
        {33, 0x808000, psSolid, 0},   {65, 0xC0C0C0, psSolid, 0},  {73, 0x000000, psSolid, 0},
        {81, 0xFF0000, psDot, 0},     {161, 0xFF0000, psDash, 0},  {241, 0xFF0000, psDashDot, 0},
        {321, 0xFF0000, psDashDotDot, 0}, {401, 0xFF0000, psSolid, 0}, {400, 0x000000, psDashDotDot, 7},
    };
    TUIChart chart;
    for (const Case& c : cases) {
        EXPECT_EQ(SeriesColour(c.N), c.Colour) << c.N;
        EXPECT_EQ(SeriesPen(c.N), c.Pen) << c.N;
        EXPECT_EQ(SeriesMarker(c.N), c.Marker) << c.N;
        // SeriesPenStyle has a side effect besides its result: it sets the chart's data colour,
        // which the next line reads back.
        EXPECT_EQ(SeriesPenStyle(chart, c.N), c.Pen);
        EXPECT_EQ(chart.ColorData(), c.Colour);
    }
}

TEST_F(DesignResultsChart, VerificationWithAllCPTsDrawsOneStyledSeriesPerCPTAndItsLegend)
{
    auto d = VerificationDump(4, 9);
    const TPLChartLists lists = FillChartLists(*d, false);
    // Nine CPTs and the entry for all of them in front, so that a CPT's index in the list equals
    // its number.
    ASSERT_EQ(lists.CPTs.size(), 10u);
    EXPECT_EQ(lists.CPTs[0], "All CPT's");
    EXPECT_EQ(lists.Forces, (std::vector<std::string>{"Rs;d", "Rb;d", "Rc;d"}));
    EXPECT_EQ(lists.ForceSelected, 2);
    // The choice starts with the CPT (0 is all) and the force (2 is Rc;d); the -1s leave pile type
    // and pile group without a choice, and the first flag false asks for STR/GEO.
    TPLChartChoice c{0, 2, -1, -1, false, false};
    DrawResultChart(chart_, *d, lists, c, 20);

    const std::vector<TSeries> s = SeriesOf(chart_);
    ASSERT_EQ(s.size(), 9u);
    EXPECT_EQ(s[0].Colour, 0xFF0000u);
    EXPECT_TRUE(s[0].Markers.empty()); // marker 0: none
    // Four levels are joined by three lines.
    EXPECT_EQ(s[0].Lines, 3);
    // There are as many markers as lines, one fewer than levels.
    EXPECT_EQ(s[1].Markers, (std::vector<std::uint8_t>{3, 3, 3}));
    EXPECT_EQ(s[8].Colour, 0x0000FFu); // CPT 9 is red
    EXPECT_EQ(chart_.Legend(), lpRight);
    EXPECT_EQ(chart_.LegendTitle(), "Legend for@NCPT's");
    // Legend entries are numbered from 1, so entry N belongs to series N.
    ASSERT_EQ(chart_.LegendCount(), 9);
    EXPECT_EQ(chart_.LegendEntry(2).Text, "CPT 2");
    EXPECT_EQ(chart_.LegendEntry(2).Marker, 3);
    EXPECT_EQ(chart_.LegendEntry(9).Color, 0x0000FFu);
    EXPECT_EQ(chart_.Caption(), "Results of the option@NVerification, Design (Pile Type: Rect 250)");
    EXPECT_EQ(chart_.IdAbscissa(), "All CPT's, Limit state STR/GEO, Rc;d [kN]");
    EXPECT_EQ(chart_.IdOrdinate(), "Level [m R.L.]");
    // X up to 1.05 x the largest SLS Rc;d; Y from the last level to the first.
    EXPECT_NEAR(chart_.RangeHiX(), 1.05 * 1.2 * (900 + 40), 1e-9);
    // Level 4 lies at -9 - 4 = -13, so the deepest level is at the bottom of the axis and level 1,
    // at -10, at the top.
    EXPECT_DOUBLE_EQ(chart_.RangeLoY(), -13.0);
    EXPECT_DOUBLE_EQ(chart_.RangeHiY(), -10.0);
}

// A single CPT does not take the style of its number in the list: its line is blue with marker 6.
// The dump sets no Rs;d values, so only the style and the texts are checked here, not positions.
TEST_F(DesignResultsChart, VerificationWithOneCPTDrawsOneBlueSeriesWithoutLegend)
{
    auto d = VerificationDump(3, 4);
    const TPLChartLists lists = FillChartLists(*d, false);
    TPLChartChoice c{3, 0, -1, -1, true, false};
    DrawResultChart(chart_, *d, lists, c, 20);
    const std::vector<TSeries> s = SeriesOf(chart_);
    ASSERT_EQ(s.size(), 1u);
    EXPECT_EQ(s[0].Colour, 0xFF0000u);
    EXPECT_EQ(s[0].Markers, (std::vector<std::uint8_t>{6, 6}));
    EXPECT_EQ(chart_.Legend(), lpNone);
    EXPECT_EQ(chart_.IdAbscissa(), "CPT 3, Serviceability Limit State, Rs;d [kN]");
}

TEST_F(DesignResultsChart, MoreThan200LegendEntriesGiveTextsToTheFirst200)
{
    auto d = IterationDump(15, 15, 2); // 225 series of pile type and CPT
    const TPLChartLists lists = FillChartLists(*d, false);
    ASSERT_EQ(lists.PileTypes.size(), 16u);
    EXPECT_EQ(lists.ForceSelected, 6);
    TPLChartChoice c{0, 6, 0, -1, false, false};
    DrawResultChart(chart_, *d, lists, c, 30);
    EXPECT_EQ(chart_.LegendTitle(), "Legend for CPT's@Nand pile types");
    ASSERT_EQ(chart_.LegendCount(), 200);
    EXPECT_EQ(chart_.LegendEntry(1).Text, "Type 1, CPT 1");
    // Types run in the outer loop and CPTs in the inner one: 199 / 15 = 13 with remainder 4, hence
    // type 14 and CPT 5.
    EXPECT_EQ(chart_.LegendEntry(200).Text, "Type 14, CPT 5");
    EXPECT_EQ(chart_.LegendEntry(200).Color, SeriesColour(200));
    // The limit holds for the legend alone; all 225 series are still drawn.
    EXPECT_EQ(SeriesOf(chart_).size(), 225u);
}

TEST_F(DesignResultsChart, IterationTitleEndsWithTheForceOfTheLastSeries)
{
    auto d = IterationDump(3, 2, 3);
    const TPLChartLists lists = FillChartLists(*d, false);
    // Index 2 in the type list is type 2, because index 0 stands for all types.
    TPLChartChoice c{1, 3, 2, -1, false, false};
    DrawResultChart(chart_, *d, lists, c, 30);
    EXPECT_EQ(chart_.IdAbscissa(), "CPT 1, Type 2, Rc;d [kN]");
    EXPECT_EQ(chart_.Caption(), "Results Preliminary Design,@NIndication Bearing Capacity");
    EXPECT_EQ(chart_.Legend(), lpNone); // a CPT and a type chosen, no pile group list

    // A stand-in's results: the notice in the heading, the axis title whole with its unit.
    d->CalculatedWithStandin = true;
    TPLChartChoice all{0, 3, 0, -1, false, false};
    // The same chart is drawn again, so titles left from the first drawing must be replaced.
    DrawResultChart(chart_, *d, lists, all, 30);
    EXPECT_EQ(chart_.IdAbscissa(), "All CPT's, All types, Rc;d [kN]");
    EXPECT_EQ(chart_.Caption(), "Results Preliminary Design,@NIndication Bearing Capacity (Calculated with the stand-in "
                                "kernel: not a design calculation)");
}

TEST_F(DesignResultsChart, TensionNoneSelectsTheFirstCPTAndF1ShowsThreeDecimals)
{
    auto d = TensionDump(2, 3, 2, 4);
    TPLChartLists lists = FillChartLists(*d, true);
    EXPECT_EQ(lists.CPTs[0], "None");
    EXPECT_EQ(lists.PileGroups, (std::vector<std::string>{"All pile groups", "1", "2"}));
    EXPECT_EQ(lists.Forces, (std::vector<std::string>{"Rt;d", "Max. Mob. Soil Weight", "f1", "f1 aver."}));
    TPLChartChoice c{0, 2, 0, 0, false, true};
    DrawResultChart(chart_, *d, lists, c, 30);
    // DrawResultChart writes to the choice it is given: with "None" at index 0 it moves the CPT to
    // 1, and the caller sees that.
    EXPECT_EQ(c.CPT, 1);
    // The factors lie between 0.41 and 0.54 and differ by 0.01 per level, too little for the one
    // decimal that forces get.
    EXPECT_EQ(chart_.DecPlaceX(), 3);
    // A result of 0 from rfind with start 0 means that the title begins with this text; what
    // follows is left open.
    EXPECT_EQ(chart_.IdAbscissa().rfind("CPT 1, All groups, All types", 0), 0u) << chart_.IdAbscissa();

    // Eurocode 7: the title starts with all CPTs though a CPT is chosen; Rt;d keeps one decimal.
    lists = FillChartLists(*d, false);
    TPLChartChoice e{1, 0, 1, 0, false, false};
    DrawResultChart(chart_, *d, lists, e, 30);
    EXPECT_EQ(chart_.IdAbscissa().rfind("All CPT's, All groups, Tension 1", 0), 0u) << chart_.IdAbscissa();
    EXPECT_EQ(chart_.DecPlaceX(), 1);
    EXPECT_EQ(SeriesOf(chart_).size(), 2u); // one per pile group
}

TEST(DesignResultsLegend, RowsPerColumn)
{
    // Integer division comes first: 356 / 12 = 29, less 4 is 25 rows.
    EXPECT_EQ(LegendRowsPerColumn(400, 20, 12), (400 - 44) / 12 - 4);
    // Here 6 / 12 = 0, less 4 would be negative; the result never drops below one row for such a
    // low chart.
    EXPECT_EQ(LegendRowsPerColumn(50, 20, 12), 1);
}
