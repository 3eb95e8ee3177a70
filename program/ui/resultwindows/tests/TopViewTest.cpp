// The top view of the foundation plan: what the drawing stresses in the report's two pictures,
// the limits of an opened plan, the pile type chosen in the window, and the pictures of the
// report's picture requests.
#include <algorithm>
#include <cstdint>
#include <filesystem>

#include <QBuffer>
#include <QComboBox>
#include <QLabel>
#include <QTest>

#include "MKGraphSurface.h"
#include "MKLocationMap.h"
#include "MKPictureCodec.h"
#include "MKScriptedUserInterface.h"
#include "MKSettingsStore.h"
#include "PLBearingPileTypeList.h"
#include "PLCPTData.h"
#include "PLCPTViewPicture.h"
#include "PLFoundationModel.h"
#include "PLGeometry1D.h"
#include "PLGeometry1DWithCPT.h"
#include "PLGeometry1DWithCPTList.h"
#include "PLGlobals.h"
#include "PLMainFormCore.h"
#include "PLMainGraph.h"
#include "PLPosition.h"
#include "PLPositionList.h"
#include "PLProgramStartup.h"
#include "PLReportPictures.h"
#include "PLTopViewDrawing.h"
#include "PLTypeSFList.h"
#include "PLTypeTPList.h"
#include "PyloraQtTest.h"
#include "PyloraTest.h"
#include "UIGraphCanvas.h"
#include "UIGraphReplay.h"

// The tests below show widgets and measure fonts, which Qt allows only while an application object
// is alive.
PYLORA_QT_TEST_APPLICATION("pylora_resultwindows_ui_tests");

namespace fs = std::filesystem;

namespace {

// Gives each test its own temporary folder with fresh copies of the example projects, so a test
// may change positions, types and profiles freely. GoogleTest builds a new fixture object for each
// test, so no project state passes from one to the next.
class TopView : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The settings folders are static state of the store. Pointing them into the temporary
        // folder before a project is opened keeps the result independent of the settings on the
        // machine that runs the test.
        TKSettingsStore::SetFolders(dir_.path() / "user", dir_.path() / "machine");
        for (const char* e : {"BearingPiles.pli", "ShallowFoundations.pli", "TensionPiles.pli"})
            fs::copy_file(pylora::testing::SourceDir() / "examples" / e, dir_.path() / e);
    }
    // Undoes SetUp's redirection. As the folders are static, they would otherwise still name this
    // test's temporary folder when the next test starts.
    void TearDown() override { TKSettingsStore::SetFolders(std::nullopt, std::nullopt); }
    // Opens the copy in the temporary folder, not the source file. The returned reference points
    // at the project held by core_, so a test that opens several examples in turn fetches the
    // reference anew after each call.
    TPLGlobals& Open(const char* Example)
    {
        // EXPECT and not ASSERT, because GoogleTest's fatal assertions compile only in functions
        // that return void.
        EXPECT_TRUE(core_.OpenProject((dir_.path() / Example).string()));
        return *core_.Project();
    }

    // The order of these members matters: core_ keeps to the ui_ it is built with, so ui_ is
    // declared before it. Members are destroyed in reverse order, so core_ also goes first.
    TPLProgramStartup modules_;
    pylora::testing::TempDir dir_;
    TKScriptedUserInterface ui_;
    TPLMainFormCore core_{ui_};
};

// Returns one pen colour per primitive in drawing order, repeats included. Texts picks either the
// texts or everything else, so a test can judge names and symbols separately.
std::vector<TColor> ColoursOf(const TKGraphSurface& G, bool Texts)
{
    std::vector<TColor> c;
    for (const TKPrimitive& p : G.Primitives())
        if ((p.Kind == TKPrimitiveKind::Text) == Texts) c.push_back(p.State.Pen);
    return c;
}

// Repeats are kept, so the size of the result is the number of texts drawn. The tests compare it
// with the number of CPTs or piles.
std::vector<std::string> TextsOf(const TKGraphSurface& G)
{
    std::vector<std::string> t;
    for (const TKPrimitive& p : G.Primitives())
        if (p.Kind == TKPrimitiveKind::Text) t.push_back(p.Text);
    return t;
}

// A square world of -50 to 50 on an 800 x 600 canvas. The strip test relies on these numbers: it
// expects the inner rectangle at -45 to 45.
TKGraphSurface Surface()
{
    TKGraphSurface g;
    g.SetCanvasSize(800, 600);
    g.SetDeformOn(false);
    g.SetWorldLimits(-50, 50, 50, -50);
    g.ZoomLimits();
    return g;
}

} // namespace

TEST_F(TopView, PlanPictureDrawsCPTsGreyWithoutNamesAndLeavesThemBlack)
{
    TPLGlobals& p = Open("BearingPiles.pli");
    ASSERT_GT(p.Profiles->Count(), 0);
    TKGraphSurface g = Surface();
    // The last field is the CPT titles switch. It is on here, so the missing names must come from
    // the plan emphasis alone.
    DrawCPTLocations(g, p, TPLTopViewStyle{kEmphasisPlan, true, true});
    ASSERT_FALSE(g.Primitives().empty());
    for (TColor c : ColoursOf(g, false)) EXPECT_EQ(c, kTopViewGrey);
    EXPECT_TRUE(TextsOf(g).empty());
    // Grey belongs to the one picture. If drawing left it in the CPT's own colour, the black
    // expected of the pictures below would be lost.
    for (int i = 0; i < p.Profiles->Count(); ++i) EXPECT_EQ(p.Profiles->GetCPT(i)->TopView->Color, clBlack);

    // The CPT picture and the window name them, in black.
    for (int emphasis : {kEmphasisCPTs, kEmphasisBoth}) {
        // A new surface for each emphasis, so the number of texts compared below comes from a
        // single drawing.
        TKGraphSurface h = Surface();
        DrawCPTLocations(h, p, TPLTopViewStyle{emphasis, true, true});
        for (TColor c : ColoursOf(h, false)) EXPECT_EQ(c, clBlack);
        EXPECT_EQ(TextsOf(h).size(), static_cast<std::size_t>(p.Profiles->Count()));
    }
    // The CPT titles switch.
    TKGraphSurface h = Surface();
    DrawCPTLocations(h, p, TPLTopViewStyle{kEmphasisBoth, true, false});
    EXPECT_TRUE(TextsOf(h).empty());
}

TEST_F(TopView, CPTPictureDrawsPositionsGreyUnnumberedAndMiddlePilesBlue)
{
    TPLGlobals& p = Open("BearingPiles.pli");
    p.Profiles->DrawCPTLocations = false; // the positions and the excavation alone
    TPLGeometry1D* first = p.Profiles->GetProfile(0);
    // A reduction type of 1 together with a distance makes the excavation part of the drawing. The
    // last part of this test sets the type back to 0 and expects it to vanish.
    first->QcReductionType = 1;
    first->DistanceEdgePileToExcavation = 2.0;
    ASSERT_GT(p.BearingPilePositions->Count(), 0);
    p.BearingPileTypes->MainGraphType = 0;

    TKGraphSurface g = Surface();
    DrawTopView(g, p, TPLTopViewStyle{kEmphasisCPTs, true, true});
    EXPECT_TRUE(TextsOf(g).empty());
    bool grey = false;
    for (TColor c : ColoursOf(g, false)) {
        // Blue is accepted for middle piles but not demanded, since that depends on the pile plan.
        // Grey must occur at least once, so a drawing without shapes fails after the loop.
        EXPECT_TRUE(c == kTopViewGrey || c == kEnclosedPileColor) << std::hex << c;
        grey = grey || c == kTopViewGrey;
    }
    EXPECT_TRUE(grey);
    // The excavation: two thick lines and the dash-dot centre line, grey.
    int thick = 0, centre = 0;
    // The excavation's lines are recognised by their state, not by their place: width 3 marks the
    // thick lines, style 3 the centre line. The two conditions are tested separately, so a line
    // that met both would count in both.
    for (const TKPrimitive& q : g.Primitives()) {
        if (q.Kind != TKPrimitiveKind::Polyline) continue;
        if (q.State.LineWidth == 3) {
            ++thick;
            EXPECT_EQ(q.State.Pen, kTopViewGrey);
        }
        if (q.State.LineStyle == 3) {
            ++centre;
            EXPECT_EQ(q.State.Pen, kTopViewGrey);
        }
    }
    EXPECT_EQ(thick, 2);
    EXPECT_EQ(centre, 1);

    // The plan picture: black, numbered, excavation black.
    TKGraphSurface h = Surface();
    DrawTopView(h, p, TPLTopViewStyle{kEmphasisPlan, true, true});
    // One text per pile. This holds because the CPT locations were switched off at the start of
    // the test, so no CPT name adds to the count.
    EXPECT_EQ(TextsOf(h).size(), static_cast<std::size_t>(p.BearingPilePositions->Count()));
    for (const TKPrimitive& q : h.Primitives()) {
        if (q.State.LineWidth == 3) {
            EXPECT_EQ(q.State.Pen, clBlack);
        }
    }

    // Without Begemann's qc reduction no excavation is drawn.
    first->QcReductionType = 0;
    TKGraphSurface k = Surface();
    DrawTopView(k, p, TPLTopViewStyle{kEmphasisPlan, true, true});
    // The centre line is the sign looked for here, as the part above found exactly one line of
    // style 3 when the excavation was drawn.
    for (const TKPrimitive& q : k.Primitives()) EXPECT_NE(q.State.LineStyle, 3);
}

TEST_F(TopView, TensionPilesStayInvisibleUntilATypeIsChosen)
{
    TPLGlobals& p = Open("TensionPiles.pli");
    // With the CPT locations off, an empty surface means that the piles themselves were not drawn.
    p.Profiles->DrawCPTLocations = false;
    ASSERT_GT(p.TensionPilePositions->Count(), 0);
    // -1 stands for no chosen type; from 0 on, MainGraphType is an index into the type list.
    p.TensionPileTypes->MainGraphType = -1;
    TKGraphSurface g = Surface();
    DrawTopView(g, p, TPLTopViewStyle{});
    EXPECT_TRUE(g.Primitives().empty());
    p.TensionPileTypes->MainGraphType = 0;
    // The same surface can be used again, because it was just shown to be empty: whatever it holds
    // now comes from this call.
    DrawTopView(g, p, TPLTopViewStyle{});
    EXPECT_FALSE(g.Primitives().empty());
}

TEST_F(TopView, LimitsOfOnePileAndOfAnEmptyPlan)
{
    TPLGlobals& p = Open("BearingPiles.pli");
    // Removing index 1 again and again keeps the pile at index 0. The condition guarantees that
    // index 1 exists, and the loop does nothing if the plan has one pile already.
    while (p.BearingPilePositions->Count() > 1)
        p.BearingPilePositions->RemoveAndFreeItem(&p.BearingPilePositions->GetPosition(1));
    // The CPTs go too, so that their locations cannot widen the limits around the single pile.
    p.Profiles->ClearAll();
    TPLPosition& pile = p.BearingPilePositions->GetPosition(0);
    pile.X = pile.Y = 0.0;
    // The pile gets a type before its diameter is read, so that it has a known footprint. The
    // assertion below makes sure that this footprint has a size.
    pile.SetFoundationType(&p.BearingPileTypes->GetType(0));
    const double deq = pile.GetEquivalentBaseDiameter();
    ASSERT_GT(deq, 0.0);
    TKGraphSettings s;
    const TPLPlanRect r = GetTopViewLimits(p, s, false);
    // With the pile at the origin, the limits are expected to be a square reaching 5 to each side.
    EXPECT_NEAR(r.Left, -5.0, 1e-9);
    EXPECT_NEAR(r.Right, 5.0, 1e-9);
    EXPECT_NEAR(r.Bottom, -5.0, 1e-9);
    EXPECT_NEAR(r.Top, 5.0, 1e-9);

    // Nothing in the plan: the settings' limits.
    p.BearingPilePositions->ClearAll();
    const TPLPlanRect e = GetTopViewLimits(p, s, false);
    // Compared exactly, without a tolerance: for an empty plan the settings' values are expected
    // to come back unchanged.
    EXPECT_EQ(e.Left, s.LimitLeft);
    EXPECT_EQ(e.Right, s.LimitRight);
    EXPECT_EQ(e.Bottom, s.LimitBottom);
    EXPECT_EQ(e.Top, s.LimitTop);
}

TEST_F(TopView, WindowGivesTheChosenTypeToEveryPileAtTheNextPaint)
{
    TPLGlobals& p = Open("BearingPiles.pli");
    // Index 1 is chosen further down, so the list needs at least two types.
    ASSERT_GE(p.BearingPileTypes->Count(), 2);
    TPLMainGraph view;
    view.BindToProject(&p, nullptr, TPLModel::BearingPiles);
    view.resize(800, 500);
    // Needed for the check of the panel below: Qt reports a child widget as visible only when its
    // window is shown as well.
    view.show();
    view.DataToForm();
    EXPECT_TRUE(view.PileTypePanel->isVisible());
    EXPECT_EQ(view.PileTypeComboBox->count(), p.BearingPileTypes->Count());
    EXPECT_EQ(view.Label1->text().toStdString(),
              "Number of Piles : " + std::to_string(p.BearingPilePositions->Count()));
    EXPECT_EQ(view.Label2->text().toStdString(), "Number of CPT's : " + std::to_string(p.Profiles->Count()));

    view.PileTypeComboBox->setCurrentIndex(1);
    // The choice reaches the project at once. The piles are checked only after RecordOutput, which
    // stands in for the paint that hands them the type.
    EXPECT_EQ(p.BearingPileTypes->MainGraphType, 1);
    view.RecordOutput(QSize(800, 500));
    // The comparison is by address: each pile must refer to the very type in the project's list,
    // not to another type with equal values.
    const TPLBearingPileType* chosen = &p.BearingPileTypes->GetType(1);
    for (int i = 0; i < p.BearingPilePositions->Count(); ++i)
        EXPECT_EQ(p.BearingPilePositions->GetPosition(i).GetFoundationType(), chosen);

    // The name of the pile under the mouse.
    const TPLPosition& first = p.BearingPilePositions->GetPosition(0);
    EXPECT_EQ(view.PositionNameAt(first.X, first.Y), first.GetName());
    // 1000 to the right of the first pile no pile is expected, and the answer is then an empty
    // string.
    EXPECT_EQ(view.PositionNameAt(first.X + 1000, first.Y), "");
}

TEST_F(TopView, ShallowFoundationsShowNoPileTypeList)
{
    TPLGlobals& p = Open("ShallowFoundations.pli");
    TPLMainGraph view;
    view.BindToProject(&p, nullptr, TPLModel::ShallowFoundations);
    view.show();
    view.DataToForm();
    EXPECT_FALSE(view.PileTypePanel->isVisible());
    // Searching backwards from position 0 can match only at the very start, so this tests the
    // beginning of the label and leaves the number after it open.
    EXPECT_EQ(view.Label1->text().toStdString().rfind("Number of Elements : ", 0), 0u);
    EXPECT_TRUE(view.Label2->text().isEmpty());
}

// Every CPT and every footprint of the three examples inside the world limits, on screen and in
// both report pictures; the texts inside the view.
void ExpectAllInside(const TKGraphSurface& G, const TPLGlobals& P, const std::string& What)
{
    // Limits and view may run either way along an axis, so both are put in ascending order before
    // anything is compared.
    const TKWorldRect& l = G.Limits;
    const double left = std::min(l.Left, l.Right), right = std::max(l.Left, l.Right);
    const double bottom = std::min(l.Top, l.Bottom), top = std::max(l.Top, l.Bottom);
    const double vl = std::min(G.WViewLeft(), G.WViewRight()), vr = std::max(G.WViewLeft(), G.WViewRight());
    const double vb = std::min(G.WViewTop(), G.WViewBottom()), vt = std::max(G.WViewTop(), G.WViewBottom());
    // The view has to enclose the limits on all four sides. The texts are tested against the view
    // below, so they may stand in the margin between the two.
    EXPECT_LE(vl, left) << What;
    EXPECT_GE(vr, right) << What;
    EXPECT_LE(vb, bottom) << What;
    EXPECT_GE(vt, top) << What;
    // Allows for rounding where a shape's point lies on the limit itself.
    const double eps = 1e-9;
    for (int i = 0; i < P.Profiles->Count(); ++i) {
        const TPLCPTData* cpt = P.Profiles->GetCPT(i);
        EXPECT_TRUE(cpt->XLocal >= left && cpt->XLocal <= right && cpt->YLocal >= bottom && cpt->YLocal <= top)
            << What << ": " << cpt->GetName() << " at " << cpt->XLocal << ", " << cpt->YLocal;
    }
    int drawn = 0;
    for (const TKPrimitive& q : G.Primitives()) {
        const bool text = q.Kind == TKPrimitiveKind::Text;
        // A primitive has no points of its own: First and Count name its stretch in the point list
        // shared by the surface. With First 10 and Count 4, the points 10 to 13 are tested.
        for (std::uint32_t k = q.First; k < q.First + q.Count; ++k) {
            const TKWorldPoint& pt = G.Points()[k];
            if (text)
                EXPECT_TRUE(pt.X >= vl && pt.X <= vr && pt.Y >= vb && pt.Y <= vt) << What << ": text " << q.Text;
            else
                EXPECT_TRUE(pt.X >= left - eps && pt.X <= right + eps && pt.Y >= bottom - eps && pt.Y <= top + eps)
                    << What << ": point " << pt.X << ", " << pt.Y << " of a primitive of kind " << int(q.Kind);
        }
        drawn += text ? 0 : 1;
    }
    // Keeps the loops above from passing on a nearly empty recording: there must be more shapes
    // than CPTs, so one shape for each CPT is not enough.
    EXPECT_GT(drawn, P.Profiles->Count()) << What;
}

TEST_F(TopView, EveryCPTAndElementOfTheExamplesLiesInsideTheLimits)
{
    for (const char* example : {"BearingPiles.pli", "ShallowFoundations.pli", "TensionPiles.pli"}) {
        TPLGlobals& p = Open(example);
        ASSERT_GT(p.Profiles->Count(), 0) << example;
        // Tension piles are not drawn while no type is chosen, and would then escape the check.
        // The list may be absent or empty, so both are ruled out before index 0 is set.
        if (p.TensionPileTypes && p.TensionPileTypes->Count() > 0 && p.TensionPileTypes->MainGraphType < 0)
            p.TensionPileTypes->MainGraphType = 0;
        TPLMainGraph view;
        view.BindToProject(&p, nullptr, TPLModel::BearingPiles);
        view.resize(900, 600);
        view.show();
        view.DataToForm();
        const TKGraphSurface screen = view.RecordOutput(view.Canvas()->size());
        ExpectAllInside(screen, p, std::string(example) + " on screen");
        // The report pictures are recorded straight from the project, without the window, so they
        // get the same check on their own.
        for (int emphasis : {kEmphasisPlan, kEmphasisCPTs})
            ExpectAllInside(RecordTopViewPicture(p, emphasis), p,
                            std::string(example) + " in report picture " + std::to_string(emphasis));
    }
}

// Each entry of the legend names something the plan draws: every symbol of the legend is drawn
// in the plan with the same kind, outline and fill, and "Middle pile" stands in the legend
// exactly when the plan has middle piles (drawn in blue).
void ExpectLegendOfWhatIsDrawn(TPLMainGraph& View, TPLGlobals& P, const std::string& What)
{
    const TKGraphSurface plan = View.RecordOutput(View.Canvas()->size());
    TKGraphSurface legend;
    legend.SetCanvasSize(201, 400);
    legend.SetYReversed(true);
    legend.SetWorldLimits(0, 201, 0, 400);
    legend.ZoomLimits();
    DrawTopViewLegend(legend, P);
    int symbols = 0;
    for (const TKPrimitive& q : legend.Primitives()) {
        // Texts are the descriptions beside the symbols. They have no counterpart in the plan and
        // are left out of the match.
        if (q.Kind == TKPrimitiveKind::Text) continue;
        ++symbols;
        // A match needs the same kind and pen, and the same fill unless the symbol is a line or an
        // arrow. Place, size and line width are not compared, so a small legend symbol matches a
        // larger shape in the plan; the width appears only in the message.
        const bool drawn = std::any_of(plan.Primitives().begin(), plan.Primitives().end(), [&](const TKPrimitive& r) {
            const bool filled = q.Kind != TKPrimitiveKind::Polyline && q.Kind != TKPrimitiveKind::Arrow;
            return r.Kind == q.Kind && r.State.Pen == q.State.Pen && (!filled || r.State.Fill == q.State.Fill);
        });
        EXPECT_TRUE(drawn) << What << ": a legend symbol of kind " << int(q.Kind) << " in " << std::hex << q.State.Pen
                           << " filled " << q.State.Fill << std::dec << " (" << q.Count << " points, width "
                           << q.State.LineWidth << ") that the plan does not draw";
    }
    EXPECT_GT(symbols, 0) << What;
    // Only closed footprint shapes count here, so a blue line or text is not taken for a middle
    // pile.
    const bool blue = std::any_of(plan.Primitives().begin(), plan.Primitives().end(), [](const TKPrimitive& r) {
        const bool footprint = r.Kind == TKPrimitiveKind::Ellipse || r.Kind == TKPrimitiveKind::Rectangle ||
                               r.Kind == TKPrimitiveKind::Polygon;
        return footprint && r.State.Pen == kEnclosedPileColor;
    });
    bool middle = false;
    for (const std::string& t : TextsOf(legend)) middle = middle || t.find("Middle pile") != std::string::npos;
    // A middle pile is one that is not an edge pile. For a model other than bearing piles this
    // stays false, and the legend must then not have the entry.
    bool middlePiles = false;
    if (P.FoundationModel && P.FoundationModel->GetModel() == TPLModel::BearingPiles)
        for (int i = 0; i < P.BearingPilePositions->Count(); ++i)
            middlePiles = middlePiles || !P.BearingPilePositions->GetPosition(i).IsEdgePile;
    EXPECT_EQ(middle, middlePiles) << What;
    if (middlePiles) {
        EXPECT_TRUE(blue) << What;
    }
}

TEST_F(TopView, TheLegendListsOnlyWhatThePlanDraws)
{
    for (const char* example : {"BearingPiles.pli", "ShallowFoundations.pli", "TensionPiles.pli"}) {
        TPLGlobals& p = Open(example);
        // The first type is chosen where none is, for bearing and tension piles alike, so that the
        // plan has footprints to compare with the legend's symbols.
        if (p.BearingPileTypes && p.BearingPileTypes->Count() > 0 && p.BearingPileTypes->MainGraphType < 0)
            p.BearingPileTypes->MainGraphType = 0;
        if (p.TensionPileTypes && p.TensionPileTypes->Count() > 0 && p.TensionPileTypes->MainGraphType < 0)
            p.TensionPileTypes->MainGraphType = 0;
        TPLMainGraph view;
        view.BindToProject(&p, nullptr, TPLModel::BearingPiles);
        view.resize(900, 600);
        view.show();
        view.DataToForm();
        ExpectLegendOfWhatIsDrawn(view, p, example);
    }
    // A bearing-pile plan of a 3 x 3 group has one middle pile, a plan of one row none.
    TPLGlobals& p = Open("BearingPiles.pli");
    p.BearingPileTypes->MainGraphType = 0;
    TPLPositionPilesList& piles = *p.BearingPilePositions;
    // The loops below bring the list to exactly nine piles, and the one that adds starts from
    // position 0, which must therefore exist.
    ASSERT_GT(piles.Count(), 0);
    while (piles.Count() < 9) piles.AddNew(0);
    while (piles.Count() > 9) piles.RemoveAndFreeItem(&piles.GetPosition(9));
    for (int i = 0; i < 9; ++i) {
        // The index is split into column and row at a spacing of 2. Pile 4 gets x = 2 * 1 and y =
        // 2 * 1 and is the centre of the group; pile 7 gets x = 2 and y = 4.
        piles.GetPosition(i).X = 2.0 * (i % 3);
        piles.GetPosition(i).Y = 2.0 * (i / 3);
    }
    TPLMainGraph view;
    view.BindToProject(&p, nullptr, TPLModel::BearingPiles);
    view.resize(900, 600);
    view.show();
    view.DataToForm();
    ExpectLegendOfWhatIsDrawn(view, p, "3 x 3 group");
    // The x values stay as they were, so piles three indexes apart now share a place: 0, 3 and 6
    // all stand at (0, 0).
    for (int i = 0; i < 9; ++i) piles.GetPosition(i).Y = 0.0;
    // The piles were moved in the project behind the window's back, so the window is loaded again
    // before its plan is recorded.
    view.DataToForm();
    ExpectLegendOfWhatIsDrawn(view, p, "one row");
}

// A strip reaches across the whole drawing whatever its place in it: both long edges end on the
// drawing's inner edges, where the dashed end marks stand.
TEST_F(TopView, StripEndsAtTheDrawingsEdgesWhereverItStands)
{
    TPLGlobals& p = Open("ShallowFoundations.pli");
    TPLPositionSFList& footings = *p.ShallowFoundationPositions;
    const TPLBearingPileType* strip = nullptr;
    // Looks through all types without stopping, so the last strip in the list is the one used. The
    // pointer stays null if there is none, which the assertion catches.
    for (int i = 0; i < p.ShallowFoundationTypes->Count(); ++i)
        if (p.ShallowFoundationTypes->GetType(i).FoundationShape == fsStrip) strip = &p.ShallowFoundationTypes->GetType(i);
    ASSERT_NE(strip, nullptr);
    ASSERT_GT(footings.Count(), 0);
    TPLPosition& f = footings.GetPosition(0);
    f.SetFoundationType(strip);
    // At angle 0 the long edges run along Y, which is why the checks below look at Y alone.
    f.Angle = 0;
    // Three places lie within the inner rectangle of -45 to 45, with 44 close to its edge. -48 and
    // 47 lie beyond it but still within the limits of 50, where nothing of the strip is to be
    // drawn.
    for (double x : {-48.0, -30.0, 0.0, 44.0, 47.0}) {
        TKGraphSurface g = Surface(); // limits -50 .. 50, the inner rectangle -45 .. 45
        f.FoundationX = x;
        // Well off the middle, so edges that reach both -45 and 45 show that their length does not
        // depend on the footing's own Y.
        f.FoundationY = 40;
        f.Draw(g, false, "", clBlack, false);
        int edges = 0, marks = 0;
        for (const TKPrimitive& q : g.Primitives()) {
            if (q.Kind != TKPrimitiveKind::Polyline) continue;
            const TKWorldPoint& a = g.Points()[q.First];
            const TKWorldPoint& b = g.Points()[q.First + q.Count - 1];
            if (q.State.LineStyle == lsDash) {
                ++marks;
                EXPECT_NEAR(std::abs(a.Y), 45.0, 1e-6) << x; // a mark on the drawing's inner edge
                continue;
            }
            ++edges;
            // An edge may be drawn from either end, so its lower and its upper end are sorted out
            // before they are compared.
            EXPECT_NEAR(std::min(a.Y, b.Y), -45.0, 1e-6) << x;
            EXPECT_NEAR(std::max(a.Y, b.Y), 45.0, 1e-6) << x;
        }
        // The footing's own x decides: at 44 both edges and both marks are expected, at 47
        // neither.
        EXPECT_EQ(edges, std::abs(x) > 45 ? 0 : 2) << x;
        EXPECT_EQ(marks, std::abs(x) > 45 ? 0 : 2) << x;
    }
}

// The world box of a recorded text (not turned), measured in its own font as the picture draws it.
struct TTextBox {
    // World coordinates with Y upwards, so Bottom is the smaller value; Overlap relies on this.
    double Left, Right, Bottom, Top;
    std::string Text;
};

// Turns a text's anchor point, alignment and font into a box. The width is measured in pixels and
// converted to world units, while the recorded size serves as the height directly. Rotation is not
// considered, so callers pass upright texts.
TTextBox BoxOf(const TKGraphSurface& G, const TKPrimitive& Q)
{
    // The text width depends on the resolution; 96 is used when the surface gives none.
    const TKQtFontMetrics metrics(Q.State.Font, G.DpiY > 0 ? G.DpiY : 96);
    const double w = G.PixelsToWorldX(metrics.TextWidth(Q.Text));
    const double h = Q.Size;
    const TKWorldPoint& at = G.Points()[Q.First];
    const int horizontal = Q.State.Align & taHorizontalMask, vertical = Q.State.Align & taVerticalMask;
    // With the anchor at x = 10 and a width of 4, the left side is 8 when centred, 6 when
    // right-aligned and 10 otherwise.
    const double left = horizontal == taCenter ? at.X - w / 2 : horizontal == taRight ? at.X - w : at.X;
    // A fifth of the height is taken to lie below the baseline. With the anchor at y = 50 and a
    // height of 10, the bottom is 40 for top, 48 for baseline and 50 otherwise; the baseline box
    // then runs from 49.5 to 56.5.
    const double bottom = vertical == taTop ? at.Y - h : vertical == taBaseline ? at.Y - 0.2 * h : at.Y;
    // The glyphs, without the leading above and below them.
    return {left, left + w, bottom + 0.15 * h, bottom + 0.85 * h, Q.Text};
}

bool Overlap(const TTextBox& A, const TTextBox& B)
{
    // Two boxes overlap when their ranges do so in both directions. The comparisons are strict, so
    // boxes that merely touch, such as 0 to 4 and 4 to 6, are apart.
    return A.Left < B.Right && B.Left < A.Right && A.Bottom < B.Top && B.Bottom < A.Top;
}

// The CPT pictures of the report (profile and excavation) of every profile of the examples: every
// text ends inside the picture, no text of the legends below the graph runs into another, and no
// grid point stands in a number.
TEST_F(TopView, CPTPicturesShowTheirTextsWholeAndApart)
{
    for (const char* example : {"BearingPiles.pli", "ShallowFoundations.pli", "TensionPiles.pli"}) {
        TPLGlobals& p = Open(example);
        for (int i = 0; i < p.Profiles->Count(); ++i)
            for (int kind : {0, 2}) {
                TKGraphSurface g;
                g.SetCanvasSize(kCPTViewPictureWidth, kCPTViewPictureHeight);
                DrawCPTViewPicture(g, p, *p.Profiles->GetItem(i), kind);
                const std::string what = std::string(example) + " " + p.Profiles->GetItem(i)->GetName() + " kind " +
                                         std::to_string(kind);
                // Read after the drawing, because this surface is given nothing but a canvas size
                // beforehand.
                const double vl = std::min(g.WViewLeft(), g.WViewRight()), vr = std::max(g.WViewLeft(), g.WViewRight());
                const double vb = std::min(g.WViewTop(), g.WViewBottom()), vt = std::max(g.WViewTop(), g.WViewBottom());
                // The legends are looked for in the lowest 13 percent of the view: for a view from
                // 0 to 100 the line is at 13.
                const double legendTop = vt - 0.87 * (vt - vb);
                std::vector<TTextBox> texts, legend;
                for (const TKPrimitive& q : g.Primitives()) {
                    if (q.Kind != TKPrimitiveKind::Text || q.State.Rotation != 0 || q.Text.empty()) continue;
                    const TTextBox b = BoxOf(g, q);
                    texts.push_back(b);
                    EXPECT_TRUE(b.Left >= vl - 1e-9 && b.Right <= vr + 1e-9) << what << ": \"" << b.Text << "\" runs out";
                    // A text counts as legend only if its whole box is below the line; one that
                    // crosses it belongs to the graph.
                    if (b.Top <= legendTop) legend.push_back(b);
                }
                // Without any legend text the pairwise check below would pass without testing
                // anything.
                ASSERT_FALSE(legend.empty()) << what;
                // Starting the inner loop at a + 1 takes each pair once and never holds a text
                // against itself.
                for (std::size_t a = 0; a < legend.size(); ++a)
                    for (std::size_t b = a + 1; b < legend.size(); ++b)
                        EXPECT_FALSE(Overlap(legend[a], legend[b]))
                            << what << ": \"" << legend[a].Text << "\" on \"" << legend[b].Text << "\"";
                for (const TKPrimitive& q : g.Primitives()) {
                    // Grid points are recorded as markers. They are held against every upright
                    // text of the picture, not just the legends, and a point on the edge of a box
                    // is allowed.
                    if (q.Kind != TKPrimitiveKind::Marker) continue;
                    const TKWorldPoint& at = g.Points()[q.First];
                    for (const TTextBox& t : texts)
                        EXPECT_FALSE(at.X > t.Left && at.X < t.Right && at.Y > t.Bottom && at.Y < t.Top)
                            << what << ": a grid point in \"" << t.Text << "\"";
                }
            }
    }
}

TEST(ReportPictureIds, ProfileNameAfterItsPrefix)
{
    // The name is whatever follows the prefix, blanks and brackets included. A bare prefix is
    // still a profile picture, with an empty name. Kinds 0 and 2 are the two that the test of the
    // CPT pictures draws.
    struct Case {
        const char* Id;
        bool Profile;
        const char* Name;
        int Kind;
    } cases[] = {
        {"SoilDataPictureSectionCPT 1", true, "CPT 1", 0},
        {"SoilDataPictureSection", true, "", 0},
        {"ExcavationDataPictureSectionIdDKM-2 (b)", true, "DKM-2 (b)", 2},
        {"TopViewFoundationPlanSectionId", false, "", -1},
        {"SoilData", false, "", -1},
    };
    for (const Case& c : cases) {
        std::string name;
        // -1 is also what a rejected id is expected to leave, so the same comparisons serve
        // accepted and rejected ids.
        int kind = -1;
        EXPECT_EQ(ParseProfilePictureId(c.Id, name, kind), c.Profile) << c.Id;
        EXPECT_EQ(name, c.Name) << c.Id;
        EXPECT_EQ(kind, c.Kind) << c.Id;
    }
}

// The pixels of a drawn image are those its PNG reads back as, also where it is partly
// transparent (laid on white), whatever the image's format: rows wholly opaque, rows with a
// pixel that is not, an image one pixel wide and one of six.
TEST(ReportPictures, ImagePixelsAreThoseOfItsPng)
{
    QImage image(3, 3, QImage::Format_ARGB32);
    const QRgb colours[] = {qRgba(255, 0, 0, 255),   qRgba(0, 128, 255, 128), qRgba(10, 20, 30, 0),
                            qRgba(200, 100, 50, 1),  qRgba(0, 0, 0, 254),     qRgba(90, 90, 90, 77),
                            qRgba(1, 2, 3, 255),     qRgba(254, 253, 252, 255), qRgba(7, 130, 250, 255)};
    // Index 5 goes to column 2 of row 1. The first two rows thus mix alpha values from 0 to 255,
    // while the third, indexes 6 to 8, is wholly opaque.
    for (int i = 0; i < 9; ++i) image.setPixel(i % 3, i / 3, colours[i]);
    QImage narrow(1, 2, QImage::Format_ARGB32);
    narrow.setPixel(0, 0, qRgba(4, 5, 6, 255));
    narrow.setPixel(0, 1, qRgba(40, 50, 60, 100));
    // Rows of more than four pixels: opaque, and with one pixel that is not among four.
    QImage wide(6, 2, QImage::Format_ARGB32);
    // The factors keep each channel within a byte: at x = 5 the first row is 50, 155, 207. In the
    // second row only the pixel at x = 2 is not opaque.
    for (int x = 0; x < 6; ++x) {
        wide.setPixel(x, 0, qRgba(10 * x, 255 - 20 * x, 7 + 40 * x, 255));
        wide.setPixel(x, 1, qRgba(200 - 30 * x, 3 * x, 90, x == 2 ? 60 : 255));
    }
    for (const QImage& source : {image, narrow, wide})
        for (const QImage& drawn : {source, source.convertToFormat(QImage::Format_ARGB32_Premultiplied)}) {
            // The expected pixels come from the PNG of the image in its present format, not from
            // the source, because premultiplying rounds the colours of transparent pixels.
            QByteArray png;
            QBuffer buffer(&png);
            buffer.open(QIODevice::WriteOnly);
            ASSERT_TRUE(drawn.save(&buffer, "PNG"));
            // The size is passed along because PNG data contains zero bytes, at which a plain C
            // string would end.
            const TKRgbImage expected = DecodePng(std::string_view(png.constData(), std::size_t(png.size())));
            const TReportPicture picture = ImagePicture(drawn);
            EXPECT_EQ(picture.Format, TReportPictureFormat::Rgb8);
            EXPECT_EQ(picture.Width, source.width());
            EXPECT_EQ(picture.Height, source.height());
            EXPECT_EQ(picture.Data, expected.Pixels);
        }
    // A null image gives an empty picture.
    EXPECT_TRUE(ImagePicture(QImage()).Empty());
}

TEST_F(TopView, PictureRequestsGiveTheTwoTopViewsAsPictures)
{
    TPLGlobals& p = Open("BearingPiles.pli");
    for (const char* id : {kTopViewPlanId, kTopViewCPTsId}) {
        TReportPicture picture;
        AnswerPictureRequest(p, picture, id);
        ASSERT_EQ(picture.Format, TReportPictureFormat::Rgb8) << id;
        EXPECT_EQ(picture.Width, kReportPictureWidth);
        EXPECT_EQ(picture.Height, kReportPictureHeight);
        // Three bytes per pixel with no padding at the end of a row. ASSERT stops the test here if
        // the size is wrong.
        ASSERT_EQ(picture.Data.size(), std::size_t{kReportPictureWidth} * kReportPictureHeight * 3);
        // Something is drawn: not every pixel is white.
        const bool drawn = std::any_of(picture.Data.begin(), picture.Data.end(), [](std::uint8_t c) { return c != 255; });
        EXPECT_TRUE(drawn) << id;
    }
    // Answering the plan request draws the CPTs grey, so their own colour is checked again after
    // the whole path through the report.
    for (int i = 0; i < p.Profiles->Count(); ++i) EXPECT_EQ(p.Profiles->GetCPT(i)->TopView->Color, clBlack);
    TReportPicture none;
    // An id that belongs to a text section leaves the picture empty.
    AnswerPictureRequest(p, none, "GeneralCptDataTextSection");
    EXPECT_TRUE(none.Empty());

    // The CPT view's pictures of a profile named after the prefix; an unknown name gives none.
    const std::string profile = p.Profiles->GetItem(0)->GetName();
    for (const std::string& id : {std::string(kSoilDataPictureId) + profile, std::string(kExcavationPictureId) + profile}) {
        TReportPicture picture;
        AnswerPictureRequest(p, picture, id);
        EXPECT_EQ(picture.Format, TReportPictureFormat::Rgb8) << id;
        EXPECT_FALSE(picture.Empty()) << id;
        EXPECT_EQ(picture.Data.size(), std::size_t(picture.Width) * std::size_t(picture.Height) * 3) << id;
    }
    TReportPicture unknown;
    // Here the prefix is valid and only the profile is missing, so it is the lookup by name that
    // must give nothing.
    AnswerPictureRequest(p, unknown, std::string(kSoilDataPictureId) + "no such profile");
    EXPECT_TRUE(unknown.Empty());
}

TEST_F(TopView, AMapWiderThanThePlanStaysInsideTheReportPicturesFrame)
{
    TPLGlobals& p = Open("BearingPiles.pli");
    const fs::path picture = dir_.path() / "Map.png";
    {
        // Pure red, so that the map can be told from the rest of the picture by colour when the
        // pixels are counted.
        QImage red(40, 20, QImage::Format_RGB32);
        red.fill(QColor(255, 0, 0));
        ASSERT_TRUE(red.save(QString::fromStdString(picture.string())));
    }
    // Recorded without the new map, just to learn the view's bounds, from which the map's size is
    // worked out.
    const TKGraphSurface plain = RecordTopViewPicture(p, kEmphasisPlan);
    const double w = plain.WViewRight() - plain.WViewLeft(), h = plain.WViewTop() - plain.WViewBottom();
    p.LocationMap = std::make_unique<TKLocationMap>();
    p.LocationMap->FileName = picture.string();
    // The map reaches one full view width or height beyond each side. For a view from 0 to 100 it
    // runs from -100 to 200, so without clipping it would cover the area outside the frame.
    p.LocationMap->Left = plain.WViewLeft() - w;
    p.LocationMap->Right = plain.WViewRight() + w;
    p.LocationMap->Top = plain.WViewTop() + std::abs(h);
    p.LocationMap->Bottom = plain.WViewBottom() - std::abs(h);
    const TKGraphSurface g = RecordTopViewPicture(p, kEmphasisPlan);
    const QImage image = RenderRecording(g, QSize(kReportPictureWidth, kReportPictureHeight));
    // The recording's canvas and the rendered image may differ in size, so canvas pixels are
    // scaled to image pixels before the frame is compared with them.
    const double sx = double(kReportPictureWidth) / g.CanvasWidth(), sy = double(kReportPictureHeight) / g.CanvasHeight();
    const QRectF frame = QRectF(QPointF(g.WorldToPixelX(g.WViewLeft()) * sx, g.WorldToPixelY(g.WViewTop()) * sy),
                                QPointF(g.WorldToPixelX(g.WViewRight()) * sx, g.WorldToPixelY(g.WViewBottom()) * sy))
                             .normalized();
    int inside = 0, outside = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            // Leaves some room for smoothed colours: a pixel counts as map from a red of 200 with
            // green and blue up to 60.
            if (c.red() < 200 || c.green() > 60 || c.blue() > 60) continue;
            // A pixel of the frame's own line may be blended with the map.
            (frame.adjusted(-2, -2, 2, 2).contains(QPointF(x + 0.5, y + 0.5)) ? inside : outside) += 1;
        }
    // More than a quarter of the image must be red inside the frame. Without this, a map that was
    // not drawn at all would also give the zero expected outside.
    EXPECT_GT(inside, image.width() * image.height() / 4) << "the map is drawn";
    EXPECT_EQ(outside, 0) << "frame " << frame.left() << ", " << frame.top() << ", " << frame.right() << ", "
                          << frame.bottom();
}
