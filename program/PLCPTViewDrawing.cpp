/*
 * Draws one CPT and its soil profile on a surface with world coordinates: the qc graph in the left
 * half, the layer column in the right half, and, by view kind, a material table, stress curves or
 * the values after an excavation. Paint sets the limits, gathers the shared values in a TPaint and
 * runs graph, extra line, column and legend in that order, because the legend reads flags and text
 * ends that the earlier steps left there. Depth is only read while painting, so ComputeDepthAxis
 * or RefreshExcavationView has to run first. Texts for the user are queued until the owner calls
 * TakeMessages. MouseHint works from the same depth axis and from the reduced CPT that the last
 * computation left.
 */
#include "PLCPTViewDrawing.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <numbers>

#include <fmt/format.h>

#include "MKNumbers.h"
#include "MKSoil.h"
#include "MKUtils.h"
#include "PLCPTData.h"
#include "PLCalcLayers.h"
#include "PLCalculationOptions.h"
#include "PLFoundationModel.h"
#include "PLGeometry1DWithCPT.h"
#include "PLGeometry1DWithCPTList.h"
#include "PLGlobals.h"
#include "PLKernelOptions.h"
#include "PLQcReduction.h"
#include "PLCPTViewStrings.h"

const char* const kCPTVoidDataMessage = "CPTData only contains lines with void data or is empty.\rA CPT can not be drawn.";
const char* const kReducedValuesNotShown = "The reduced values can not be displayed!";

namespace {

const std::string& Out(const TSL& Text)
{
    return OutputText(Text);
}

// Each value is a horizontal part (0 left, 2 right, 6 centre) plus a vertical part (0 top, 8
// bottom, 24 baseline): 14 is 6 + 8, 26 is 2 + 24.
constexpr int kAlignLeftTop = 0, kAlignRightTop = 2, kAlignCentreTop = 6, kAlignLeftBottom = 8,
              kAlignRightBottom = 10, kAlignCentreBottom = 14, kAlignLeftBaseline = 24,
              kAlignRightBaseline = 26;
constexpr int kDashDot = 3;

// With the program's decimal separator, as the report's tables print their numbers.
std::string Fixed(double Value, int Decimals)
{
    // Without decimals there is no point in the text, so the separator needs no replacing.
    if (Decimals <= 0)
        return fmt::format("{:.0f}", Value);
    std::string text = fmt::format("{:.{}f}", Value, Decimals);
    // Fixed notation writes no thousands separators, so the decimal point is the one character
    // this can change.
    std::replace(text.begin(), text.end(), '.', GetDecimalSeparator());
    return text;
}

std::string LevelText(double Value)
{
    return Fixed(Value, 2) + " [m]";
}

// Sets the unit weight of water of an item for a computation and puts the old value back when it
// goes, also when the computation fails.
class TUnitWeightWaterScope {
public:
    // The old value is read before any change, also when Apply is false; the destructor then
    // writes back what was already there. The item is held by reference and has to outlive the
    // scope.
    TUnitWeightWaterScope(TPLGeometry1DWithCPT& Item, bool Apply, double Value) : item_(Item), saved_(Item.UnitWeightWater)
    {
        if (Apply)
            item_.UnitWeightWater = Value;
    }
    ~TUnitWeightWaterScope() { item_.UnitWeightWater = saved_; }
    // A copy would restore the value a second time, at the end of its own life.
    TUnitWeightWaterScope(const TUnitWeightWaterScope&) = delete;
    TUnitWeightWaterScope& operator=(const TUnitWeightWaterScope&) = delete;
    double Saved() const { return saved_; }

private:
    TPLGeometry1DWithCPT& item_;
    double saved_;
};

// Whole steps from Start to End (both included, a little slack for rounding).
template <class F> void ForEachStep(double Start, double End, double Step, F&& Action)
{
    // Written as a negation so that a step that is not a number is refused as well as zero and
    // negative ones.
    if (!(Step > 0.0) || !std::isfinite(Start) || !std::isfinite(End))
        return;
    // The slack keeps the last step when the division comes out just too low: 0.3 / 0.1 gives
    // 2.9999999999999996, which floor alone would make 2 and here becomes 3, so four calls. An End
    // well below Start gives a negative count and no call.
    const double n = std::floor((End - Start) / Step + 1e-6);
    // Each position is computed from k instead of by repeated addition, so rounding errors do not
    // build up. The cap bounds the work when the step is tiny against the range.
    for (int k = 0; k <= n && k < 10000; ++k)
        Action(Start + k * Step);
}

// Every how many ticks Step apart (world X) a number as wide as Widest fits with a gap of half
// its width.
int LabelEvery(const TKGraphSurface& G, const std::string& Widest, double Step)
{
    // For a text 8 wide and ticks 5 apart this is 12, and 12 / 5 = 2.4 is rounded up: every third
    // tick gets a number.
    const double width = 1.5 * G.TextWidth(Widest);
    if (!(Step > 0.0) || !(width > 0.0) || !std::isfinite(width / Step)) return 1;
    // The small subtraction keeps an exact fit from being rounded up to the next tick. The result
    // is at least 1, which the callers need because they use it as a divisor.
    return std::clamp(int(std::ceil(width / Step - 1e-9)), 1, 1000);
}

} // namespace

// What one paint works with.
struct TPLCPTViewDrawing::TPaint {
    // Paint fills these four references by position, so their order must stay as it is. The struct
    // lives for one paint and owns nothing.
    TKGraphSurface& g;
    TPLGeometry1DWithCPT& item;
    TPLCPTData& cpt;
    TPLGeometry1D& profile;
    TPLModel model = TPLModel::BearingPiles;
    double W = 0, H = 0, V = 0;
    TPLValueAxis qc{}, pp{};
    // The maximum of this CPT alone, which decides whether pore pressures are shown; the axis pp
    // is scaled on the whole list when there is one.
    double maxPP = 0;
    // There is at least one layer and the layer tops descend. Without it the column is not drawn
    // and the qc axis goes to the top of the depth axis instead of the ground level.
    bool layersOk = false;
    double ground = 0;
    double el = 0;
    // The pile tip lies below the ground level and above the last CPT row. Set by
    // DrawProfileColumn and read by DrawLegend.
    bool tipInside = false;
    bool zoneDrawn = false;  // positive skin friction (bearing piles) or tension zone
    bool negativeDrawn = false;
    // The legend of the lines beside the qc graph: the rows it took and where its texts end, so
    // that the legend of the levels keeps clear of it.
    unsigned lineRows = 0;
    // World X; it has a meaning only once lineRows is not zero.
    double linesRight = 0;

    void Line(double x1, double y1, double x2, double y2)
    {
        g.MoveTo(x1, y1);
        g.LineTo(x2, y2);
    }
    void Text(const std::string& s, double x, double y, int align)
    {
        g.TextAlign = align;
        g.Text(s, x, y);
    }
    // A text centred vertically on Y.
    void CentredText(const std::string& s, double x, double y, int align)
    {
        g.TextAlign = align;
        g.DrawCenteredText(s, x, y);
    }
    // A text of the legend of the lines in legend row Row (at Y).
    void LineLegendText(const std::string& s, double x, int Row, double y)
    {
        // The first text sets the value outright, since the initial 0 is no true lower bound in a
        // drawing whose left edge is negative; later texts can only move it to the right.
        linesRight = lineRows ? std::max(linesRight, x + g.TextWidth(s)) : x + g.TextWidth(s);
        // Bit Row marks the row as taken; DrawLegend tests the same bits with its own row numbers.
        lineRows |= 1u << Row;
        CentredText(s, x, y, kAlignLeftTop);
    }
};

TPLCPTViewDrawing::TPLCPTViewDrawing() = default;
TPLCPTViewDrawing::~TPLCPTViewDrawing() = default;

TPLModel TPLCPTViewDrawing::Model() const
{
    // Without a project or a foundation model the drawing is that of bearing piles.
    return Project && Project->FoundationModel ? Project->FoundationModel->GetModel() : TPLModel::BearingPiles;
}

void TPLCPTViewDrawing::ComputeDepthAxis()
{
    // The scope operator is needed: the method has the same name as the free function and hides
    // it.
    Depth = ::ComputeDepthAxis(Profiles);
}

void TPLCPTViewDrawing::CalculateLimits()
{
    // The largest qc of the whole list sets the axis, so all its CPTs are drawn to one scale and
    // can be compared when the user moves from one to the next.
    const TPLValueAxis qc = ComputeValueAxis(Profiles ? Profiles->GetMaxQc() : 0.0);
    QcAxisStart = 0.0;
    QcAxisEnd = qc.End;
    // A margin of 15% of the depth range above and below, so the drawing is 1.3 times as high as
    // the depth axis. The title and the legends stand in these margins.
    const double g = 0.15 * (Depth.Top - Depth.Bottom);
    // With an axis end of 30 and view kind 0, d is 3, the left limit -9 and the right limit 2 * 33
    // + 9 = 75. The middle is then 33, one d to the right of the qc axis, and this is where the
    // column scale of ColumnX has its zero.
    const double d = (ViewKind == 2 ? 0.3 : 0.1) * QcAxisEnd;
    LimitBottom = Depth.Bottom - g;
    LimitTop = Depth.Top + g;
    LimitLeft = -3.0 * d;
    LimitRight = Profiles ? 2.0 * (QcAxisEnd + d) - LimitLeft : QcAxisEnd + d;
    const bool usable = std::isfinite(LimitBottom) && std::isfinite(LimitTop) && std::isfinite(LimitLeft) &&
                        std::isfinite(LimitRight) && LimitTop > LimitBottom && LimitRight > LimitLeft;
    // An empty depth or qc axis, or a value that is not finite, would give a surface without width
    // or height; a plain 10 by 10 area still lets the messages be placed.
    if (!usable) {
        LimitBottom = LimitLeft = 0.0;
        LimitTop = LimitRight = 10.0;
    }
}

TKWorldRect TPLCPTViewDrawing::SurfaceLimits() const
{
    return {LimitLeft, LimitBottom, LimitRight, LimitTop};
}

double TPLCPTViewDrawing::ColumnX(double Position) const
{
    // Position 0 is the middle of the drawing and 100 its right edge; negative positions reach
    // into the graph half, down to -100 at the left edge.
    return LimitLeft + (LimitRight - LimitLeft) / 2.0 * (1.0 + Position / 100.0);
}

void TPLCPTViewDrawing::AddMessage(const std::string& Message)
{
    messages_.push_back(Message);
}

std::vector<std::string> TPLCPTViewDrawing::TakeMessages()
{
    // Swapping with an empty list hands the messages out and clears the queue in one step, so a
    // message is given once.
    std::vector<std::string> out;
    out.swap(messages_);
    return out;
}

void TPLCPTViewDrawing::ComputeExcavationValues()
{
    if (!Item)
        return;
    try {
        // Only an excavation level error is caught here; any other exception goes on to the
        // caller.
        BuildReducedCPT(*Item, Model(), ReducedCPT);
    } catch (const EExcavationLevelError& e) {
        // DrawExcavationQcLine comes here on each paint of view kind 2. The flag is cleared with
        // the first message, so that repaints do not queue the same text again.
        if (ReportReducedError) {
            ReportReducedError = false;
            AddMessage(std::string(e.what()) + "\r" + kReducedValuesNotShown);
        }
    }
}

void TPLCPTViewDrawing::RefreshExcavationView()
{
    // Painting does not compute the depth axis itself, so it is refreshed here together with the
    // reduced CPT.
    ComputeDepthAxis();
    ComputeExcavationValues();
}

void TPLCPTViewDrawing::Paint(TKGraphSurface& g)
{
    g.FontDraw.Name = "Arial";
    g.FontDraw.Size = 7;
    g.FontDraw.Bold = false;
    g.ColorCanvasForeground = clBlack;
    g.LineStyle = lsSolid;
    g.LineWidth = 1;
    // Has to come before anything is placed: the centre below, ColumnX and QcAxisEnd all depend on
    // these limits.
    CalculateLimits();
    const double cx = (LimitLeft + LimitRight) / 2.0, cy = (LimitBottom + LimitTop) / 2.0;
    if (!Item || !Item->CPT || !Item->Profile) {
        g.TextAlign = kAlignCentreBottom;
        g.Text(Out(SPLViewCPTMissing), cx, cy);
        g.TextAlign = kAlignCentreTop;
        g.Text(Out(SPLViewProfileCannotBeShown), cx, cy);
        return;
    }
    // A change of item makes the message on void data possible again; repaints of the same item
    // stay silent once it was given.
    if (voidMessageItem_ != Item) {
        voidMessageItem_ = Item;
        voidMessageGiven_ = false;
    }
    TPaint p{g, *Item, *Item->CPT, *Item->Profile};
    p.model = Model();
    // Both axes are scaled on the whole list when there is one and otherwise on this CPT alone.
    p.qc = ComputeValueAxis(Profiles ? Profiles->GetMaxQc() : p.cpt.GetMaxQc());
    p.pp = ComputeValueAxis(Profiles ? Profiles->GetMaxWaterPressure() : p.cpt.GetMaxWaterPressure());
    p.W = QcAxisEnd - QcAxisStart;
    p.H = Depth.Top - Depth.Bottom;
    p.V = LimitTop - LimitBottom;
    p.maxPP = p.cpt.GetMaxWaterPressure();
    const int n = p.profile.GetLayerCount();
    p.layersOk = n > 0 && p.profile.AreLayersDescending();
    // The top of the first layer counts as the ground level, not the first row of the CPT.
    p.ground = n > 0 ? p.profile.GetTopLevel(0) : 0.0;
    p.el = p.profile.ExcavationLevel;

    DrawCPTGraph(p);
    // This also computes ReducedCPT, which DrawExcavationStresses reads later in the same paint,
    // so it must stay before the column.
    if (ViewKind == 2)
        DrawExcavationQcLine(p);
    // Draws over the qc graph and records the legend rows it takes, which DrawLegend needs to keep
    // clear of them.
    if (ViewKind == 0)
        DrawAlphaSLine(p);
    // The lines drawn before may leave another colour, style or width; the column starts from a
    // plain black pen.
    g.ColorCanvasForeground = clBlack;
    g.LineStyle = lsSolid;
    g.LineWidth = 1;
    // Layers whose tops do not descend have no meaningful thickness, so two lines of text take the
    // place of the column. The CPT graph is already drawn and stays visible.
    if (n == 0 || !p.layersOk) {
        const double x = ColumnX(50);
        p.Text(n == 0 ? Out(SPLViewNoMaterials)
                      : Out(SPLViewNotDecreasing),
               x, cy, kAlignCentreBottom);
        p.Text(Out(SPLViewProfileCannotBeShown), x, cy, kAlignCentreTop);
    } else {
        DrawProfileColumn(p);
    }
    g.ColorCanvasForeground = clBlack;
    g.LineStyle = lsSolid;
    g.LineWidth = 1;
}

void TPLCPTViewDrawing::DrawCPTGraph(TPaint& p)
{
    TKGraphSurface& g = p.g;
    const double W = p.W, H = p.H;
    // Without usable steps and ranges the ticks and scales below have no meaning. The negated
    // comparisons also catch values that are not a number.
    if (!(Depth.Step > 0.0) || !(QcAxisEnd > 0.0) || !(p.qc.Step > 0.0) || !std::isfinite(W) || !std::isfinite(H)) {
        const double cx = (LimitLeft + LimitRight) / 2.0, cy = (LimitBottom + LimitTop) / 2.0;
        const double th = g.TextHeight("H");
        p.Text(Out(SPLViewCPTNotDrawn), cx, cy - 0.2 * th, kAlignCentreTop);
        p.Text(Out(SPLViewCPTNotDrawn2), cx, cy - 1.2 * th, kAlignCentreTop);
        return;
    }
    // The level axis.
    g.ColorCanvasForeground = clBlack;
    p.Line(QcAxisStart, Depth.Top, QcAxisStart, Depth.Bottom);
    p.Text(Out(SPLViewDepthAxis), QcAxisStart - 0.05 * W, Depth.Bottom - 0.01 * H, kAlignRightTop);
    std::vector<double> levels;
    // Computed from the top with k, like ForEachStep, and collected because the grid points need
    // the same levels. The tolerance of a millionth of a step keeps the tick at the bottom of the
    // axis despite rounding.
    for (int k = 0; k < 10000; ++k) {
        const double z = Depth.Top - k * Depth.Step;
        if (z < Depth.Bottom - 1e-6 * Depth.Step)
            break;
        levels.push_back(z);
        p.Line(QcAxisStart, z, QcAxisStart - 0.01 * W, z);
        p.Text(Fixed(z, 2), QcAxisStart - 0.01 * W, z, kAlignRightBaseline);
    }
    // The qc axis line, at the ground level when the layers allow.
    double axisY = Depth.Top;
    // Where the layers cannot be trusted to give a ground level, the axis line lies at the top of
    // the depth axis.
    const bool atGround = p.layersOk;
    if (atGround) {
        axisY = p.ground;
        p.Line(QcAxisStart, axisY, QcAxisEnd, axisY);
        p.Text(Out(SPLViewGroundLevel) + Fixed(p.ground, 2) + ")", QcAxisEnd, p.ground - 0.01 * H, kAlignRightTop);
        g.ColorCanvasForeground = kCPTViewRed;
        p.Text(Out(SPLViewQcAxis), QcAxisEnd, p.ground + 0.045 * H, kAlignRightBottom);
    } else {
        p.Line(QcAxisStart, axisY, QcAxisEnd, axisY);
        g.ColorCanvasForeground = kCPTViewRed;
        p.Text(Out(SPLViewQcAxis), QcAxisEnd, Depth.Top + 0.045 * H, kAlignRightBottom);
    }
    // The pore-pressure axis along the bottom.
    const bool showPP = ViewKind != 2 && p.maxPP > 0.001 && p.pp.End > 0.0;
    if (showPP) {
        g.ColorCanvasForeground = kCPTViewBlue;
        p.Line(0.0, Depth.Bottom, QcAxisEnd, Depth.Bottom);
        p.Text(Out(SPLViewPorePressureAxis), QcAxisEnd, Depth.Bottom - 0.05 * H, kAlignRightTop);
        // The distance is passed in world X, not in pressure units, because the width of the text
        // it is compared with is in world units too.
        const int ppEvery = LabelEvery(g, Fixed(p.pp.End, 2), p.pp.Step * QcAxisEnd / p.pp.End);
        ForEachStep(0.0, p.pp.End, p.pp.Step, [&](double v) {
            // Pore pressures share the X range of the qc axis: with a pressure axis to 0.5 and a
            // qc axis to 30, a pressure of 0.25 stands at X = 15.
            const double x = v * QcAxisEnd / p.pp.End;
            p.Line(x, Depth.Bottom, x, Depth.Bottom - 0.01 * H);
            // The callback gets the value, not its index; dividing by the step and rounding gives
            // the index back.
            if (std::lround(v / p.pp.Step) % ppEvery == 0)
                p.Text(Fixed(v, 2), x, Depth.Bottom - 0.02 * H, kAlignCentreTop);
        });
    }
    // The qc ticks; on a narrow drawing only every so many carries its number, so that the
    // numbers do not run together.
    g.ColorCanvasForeground = kCPTViewRed;
    std::vector<double> qcTicks;
    const int qcDecimals = ViewKind == 2 ? 0 : 2;
    const int qcEvery = LabelEvery(g, Fixed(QcAxisEnd, qcDecimals), p.qc.Step);
    ForEachStep(0.0, QcAxisEnd, p.qc.Step, [&](double v) {
        // Each tick is recorded before the test on its number, since the grid points need the
        // ticks without a number as well.
        qcTicks.push_back(v);
        p.Line(v, axisY, v, axisY + 0.01 * H);
        // Leaves the callback for this tick only; its stroke is already drawn.
        if (std::lround(v / p.qc.Step) % qcEvery != 0)
            return;
        const std::string label = Fixed(v, qcDecimals);
        if (atGround) {
            // Zero gets no number here, because the level axis runs through that point.
            if (std::fabs(v) > 1e-12)
                p.Text(label, v, axisY + 0.01 * H, kAlignCentreBottom);
        } else {
            p.Text(label, v, Depth.Top + 0.015 * H, kAlignCentreBottom);
        }
    });
    // Grid points, below the qc axis only: above it stand the qc numbers (a ground level below
    // a level of the depth axis, as on an excavation).
    g.ColorCanvasForeground = clBlack;
    // The marker size is taken in pixels and converted, so the points look the same at any scale.
    const double dot = g.PixelsToWorldX(1.5);
    for (double z : levels)
        for (double v : qcTicks)
            if (z < axisY - 1e-9 && std::fabs(v) > 1e-12)
                g.Marker(0, v, z, dot);
    // The qc line.
    const TPLCPTData& cpt = p.cpt;
    const int rows = cpt.GetRowCount();
    // A row counts only when both its qc and its level are real values; a void in either would
    // pull the line to a place without meaning.
    const auto validQc = [&](int r) {
        return TKCPTData::IsValidValue(cpt.GetQc(r), cpt.QcVoid) &&
               TKCPTData::IsValidValue(cpt.GetLevel(r), cpt.LevelVoid);
    };
    // Shared by the qc and the pore-pressure line, so an item that fails for both still gives one
    // message.
    const auto voidMessage = [&] {
        if (!voidMessageGiven_) {
            voidMessageGiven_ = true;
            AddMessage(kCPTVoidDataMessage);
        }
    };
    // CPT rows are numbered from 1.
    int first = 1;
    while (first <= rows && !validQc(first))
        ++first;
    g.ColorCanvasForeground = kCPTViewRed;
    g.LineStyle = lsSolid;
    // A line needs a second row after the first valid one. A CPT whose only valid value stands in
    // its last row is therefore treated like one without values.
    if (first < rows) {
        g.MoveTo(cpt.GetQc(first), cpt.GetLevel(first));
        // Invalid rows are passed over, so the line runs straight from the last valid row to the
        // next one across the gap.
        for (int r = first + 1; r <= rows; ++r)
            if (validQc(r))
                g.LineTo(cpt.GetQc(r), cpt.GetLevel(r));
    } else {
        voidMessage();
    }
    // The pore-pressure line.
    if (showPP) {
        const auto validPP = [&](int r) {
            // Checked apart from qc: a row without a qc value can still carry a pore pressure.
            return TKCPTData::IsValidValue(cpt.GetWaterPressure(r), cpt.WaterPressureVoid) &&
                   TKCPTData::IsValidValue(cpt.GetLevel(r), cpt.LevelVoid);
        };
        int f = 1;
        while (f <= rows && !validPP(f))
            ++f;
        g.ColorCanvasForeground = kCPTViewBlue;
        g.LineStyle = Printing ? lsDot : lsSolid;
        // The same factor as for the ticks of the pressure axis, so the line can be read against
        // it.
        const double scale = QcAxisEnd / p.pp.End;
        if (f < rows) {
            g.MoveTo(cpt.GetWaterPressure(f) * scale, cpt.GetLevel(f));
            for (int r = f + 1; r <= rows; ++r)
                if (validPP(r))
                    g.LineTo(cpt.GetWaterPressure(r) * scale, cpt.GetLevel(r));
        } else {
            voidMessage();
        }
        g.LineStyle = lsSolid;
    }
    // The legend of the lines (kind 0 draws its own with the alpha_s line).
    const auto row = [&](int k) { return LimitTop - (0.88 + 0.022 * k) * p.V; };
    // Row 3 lies at 0.88 + 0.066 = 0.946 of the height from the top and row 5 at 0.99. DrawLegend
    // uses the same row formula, which is why LineLegendText can report a row by its number alone.
    if (ViewKind == 2) {
        g.ColorCanvasForeground = kCPTViewRed;
        p.Line(QcAxisStart, row(3), QcAxisStart + 0.1 * W, row(3));
        p.LineLegendText(Out(SPLViewQcAxis), QcAxisStart + 0.15 * W, 3, row(3));
        g.ColorCanvasForeground = kCPTViewBlue;
        g.LineStyle = lsDot;
        p.Line(QcAxisStart, row(4), QcAxisStart + 0.1 * W, row(4));
        g.LineStyle = lsSolid;
        p.LineLegendText(Out(SPLViewReducedQc), QcAxisStart + 0.15 * W, 4, row(4));
    } else if (ViewKind == 1 && p.maxPP > 0.001 && Printing && p.pp.End > 0.0) {
        const double scale = QcAxisEnd / p.pp.End;
        double y = Depth.Bottom - 0.1 * H;
        g.ColorCanvasForeground = kCPTViewRed;
        // The pressure axis end cancels against the scale: the sample is a fifth of the qc axis
        // long and its text starts at a quarter.
        p.Line(0.0, y, 0.2 * p.pp.End * scale, y);
        p.CentredText(Out(SPLViewQcAxis), 0.25 * p.pp.End * scale, y, kAlignLeftTop);
        y = Depth.Bottom - 0.13 * H;
        g.ColorCanvasForeground = kCPTViewBlue;
        g.LineStyle = lsDot;
        p.Line(0.0, y, 0.2 * p.pp.End * scale, y);
        g.LineStyle = lsSolid;
        p.CentredText(Out(SPLViewPorePressureAxis), 0.25 * p.pp.End * scale, y, kAlignLeftTop);
    }
    g.ColorCanvasForeground = clBlack;
}

void TPLCPTViewDrawing::DrawExcavationQcLine(TPaint& p)
{
    // Computed again on each paint, so the line follows changes of the profile or its excavation
    // level.
    ComputeExcavationValues();
    if (!ReducedCPT)
        return;
    TKGraphSurface& g = p.g;
    const TPLCPTData& r = *ReducedCPT;
    const auto valid = [&](int i) {
        return TKCPTData::IsValidValue(r.GetQc(i), r.QcVoid) && TKCPTData::IsValidValue(r.GetLevel(i), r.LevelVoid);
    };
    const int rows = r.GetRowCount();
    int first = 1;
    while (first <= rows && !valid(first))
        ++first;
    // One valid row makes no line. No message is queued here, unlike for the measured qc.
    if (first >= rows)
        return;
    // Colour and style are put back at the end, so the caller finds the pen as it left it.
    const TColor colour = g.ColorCanvasForeground;
    const int style = g.LineStyle;
    g.ColorCanvasForeground = kCPTViewBlue;
    g.LineStyle = lsDot;
    g.MoveTo(r.GetQc(first), r.GetLevel(first));
    for (int i = first + 1; i <= rows; ++i)
        if (valid(i))
            g.LineTo(r.GetQc(i), r.GetLevel(i));
    g.ColorCanvasForeground = colour;
    g.LineStyle = style;
}

void TPLCPTViewDrawing::DrawAlphaSLine(TPaint& p)
{
    if (p.model != TPLModel::BearingPiles)
        return;
    const TPLGeometry1D& profile = p.profile;
    // The line runs from the top of the positive skin friction zone down to the pile tip, so it
    // needs a zone of more than 1 cm. The negation also refuses levels that are not a number.
    if (!(profile.TopPositiveSkinFriction > profile.PileTipLevel + 0.01))
        return;
    TKGraphSurface& g = p.g;
    const double W = p.W;
    const auto row = [&](int k) { return LimitTop - (0.88 + 0.022 * k) * p.V; };
    // A set of calculation data for this line only; the options set below do not touch the
    // project.
    TPKGlobalsBP globals;
    // The limits used when the project does not overrule them. They serve the calculation and the
    // two dotted vertical lines alike.
    double low = 12.0, high = 15.0;
    bool overrule = false;
    if (Project && Project->CalculationOptions) {
        const TPLCalculationOptions& o = *Project->CalculationOptions;
        if (o.IsQczaLowOverruled)
            low = o.QczaLow;
        if (o.IsQczaHighOverruled)
            high = o.QczaHigh;
        overrule = o.OverruleExcavation;
    }
    // Both limits are always passed as overruled, so the calculation works with exactly the values
    // that are drawn below.
    globals.OptionsBP->IsQczaLowOverruled = true;
    globals.OptionsBP->OverrulingQczaLow = low;
    globals.OptionsBP->IsQczaHighOverruled = true;
    globals.OptionsBP->OverrulingQczaHigh = high;
    std::vector<double> steps, qcs;
    int count = 0;
    try {
        // Record 1 has to be filled first: the call of GetReducedqcValues below asks for CPT
        // number 1 from the same globals.
        TPKCalculationContainerSupport::FillCPTRecord(TPLModel::BearingPiles, p.profile, globals.NewCPTRecord(1), p.cpt.TimeOrderType,
                                                      overrule);
        // Gaps in the sampling are filled in a copy, so the CPT of the item and the qc line drawn
        // from it stay as measured.
        TPLCPTData dense;
        dense.Assign(p.cpt);
        if (!TPLCPTData::HasDenseSampling(dense))
            TPLCPTData::FillSamplingGaps(dense);
        TPKCalcSupportBP support;
        support.SetGlobals(&globals);
        support.GetReducedqcValues(1, dense, profile.TopPositiveSkinFriction, profile.PileTipLevel, true, 0, steps,
                                   qcs, count);
    } catch (const std::exception& e) {
        // A profile the calculation layer cannot take has no line, and the user is told why.
        count = 0;
        // Reported once, like the excavation error, since the same failure would come back with
        // each repaint.
        if (ReportReducedLineError) {
            ReportReducedLineError = false;
            AddMessage(std::string(e.what()) + "\r" + kReducedValuesNotShown);
        }
    }
    if (count >= 2) {
        g.ColorCanvasForeground = kCPTViewRed;
        g.LineStyle = lsDot;
        g.LineWidth = 1;
        // When the higher limit falls off the axis the lower one is left out too: with an axis to
        // 14 and limits 12 and 15 neither line appears. Equal limits give one line.
        if (high <= QcAxisEnd) {
            p.Line(high, Depth.Top, high, Depth.Bottom);
            if (low < high)
                p.Line(low, Depth.Top, low, Depth.Bottom);
        }
        g.ColorCanvasForeground = kCPTViewGreen;
        g.LineStyle = lsSolid;
        g.LineWidth = 2;
        // The values go down from the top of the zone. steps[k] is the distance from point k - 1
        // to point k, so steps[0] is not used: from -5.00 with steps[1] = 0.50 the second point
        // lies at -5.50.
        double level = profile.TopPositiveSkinFriction;
        g.MoveTo(qcs[0], level);
        for (int k = 1; k < count; ++k) {
            level -= steps[static_cast<std::size_t>(k)];
            g.LineTo(qcs[static_cast<std::size_t>(k)], level);
        }
        // The sample is drawn while the width is still 2, so it looks like the line it explains.
        p.Line(QcAxisStart, row(4), QcAxisStart + 0.1 * W, row(4));
        g.LineWidth = 1;
        p.LineLegendText(Out(SPLViewAlphaSQc), QcAxisStart + 0.15 * W, 4, row(4));
    }
    // The qc line is named only when there is a second line to tell it from.
    if (count >= 2 || p.maxPP > 0.001) {
        g.ColorCanvasForeground = kCPTViewRed;
        g.LineStyle = lsSolid;
        p.Line(QcAxisStart, row(3), QcAxisStart + 0.1 * W, row(3));
        p.LineLegendText(Out(SPLViewQcAxis), QcAxisStart + 0.15 * W, 3, row(3));
    }
    // Row 5 stays the row of the pore pressure also when row 4 is empty for lack of an alpha_s
    // line.
    if (p.maxPP > 0.001) {
        g.ColorCanvasForeground = kCPTViewBlue;
        g.LineStyle = Printing ? lsDot : lsSolid;
        p.Line(QcAxisStart, row(5), QcAxisStart + 0.1 * W, row(5));
        g.LineStyle = lsSolid;
        p.LineLegendText(Out(SPLViewPorePressureAxis), QcAxisStart + 0.15 * W, 5, row(5));
    }
    g.ColorCanvasForeground = clBlack;
    g.LineStyle = lsSolid;
    g.LineWidth = 1;
}

namespace {

// An open arrow: the head at (X, Y), its line running Length from it in the direction Up (+1) or
// down (-1); the head's two strokes of Size (vertical world units) at Angle to the line.
void OpenArrow(TKGraphSurface& g, double X, double Y, int Direction, double Length, double Size, double Angle)
{
    // The shaft goes from the head along Direction, so an arrow with its head at the top of a zone
    // has Direction -1.
    g.MoveTo(X, Y);
    g.LineTo(X, Y + Direction * Length);
    const double dy = Size * std::cos(Angle);
    // The horizontal part goes through pixels because X and Y have different scales; taken
    // directly in world units, the angle would look distorted. The absolute value makes it
    // independent of the direction of the vertical axis.
    const double dx = g.PixelsToWorldX(Size * std::sin(Angle) * std::fabs(g.ScaleY()));
    g.MoveTo(X - dx, Y + Direction * dy);
    g.LineTo(X, Y);
    g.LineTo(X + dx, Y + Direction * dy);
}

} // namespace

void TPLCPTViewDrawing::DrawProfileColumn(TPaint& p)
{
    TKGraphSurface& g = p.g;
    const TPLGeometry1D& profile = p.profile;
    const int n = profile.GetLayerCount();
    const double V = p.V;
    const auto X = [this](double pos) { return ColumnX(pos); };
    // 1. The layers.
    for (int i = 0; i < n; ++i) {
        const double top = profile.GetTopLevel(i);
        // An inner layer is drawn when its top lies strictly between those of its neighbours, the
        // last one when its top is below that of the layer above. DrawMaterialTable uses the same
        // test, so a layer has its row there only if it has its band here.
        const bool drawn = i == 0 || n == 1 ||
                           (top < profile.GetTopLevel(i - 1) && (i == n - 1 || top > profile.GetTopLevel(i + 1)));
        if (!drawn)
            continue;
        const bool last = i == n - 1;
        // The last layer has no lower boundary of its own and is drawn down to the bottom of the
        // depth axis.
        const double bottom = last ? Depth.Bottom : profile.GetTopLevel(i + 1);
        const TColor pen = g.ColorCanvasForeground, fill = g.ColorCanvasBackground;
        // A layer without a material keeps the current pen and fill.
        if (const TKSoil* soil = profile.GetLayerMaterial(i)) {
            g.ColorCanvasForeground = static_cast<TColor>(soil->SoilColor);
            g.ColorCanvasBackground = static_cast<TColor>(soil->SoilColor);
        }
        g.Rectangle(X(20), top, X(95), bottom);
        g.ColorCanvasForeground = pen;
        g.ColorCanvasBackground = fill;
        // The rectangle has its outline in the soil colour, so the boundaries are drawn again with
        // the pen that was saved.
        p.Line(X(20), top, X(95), top);
        if (!last)
            p.Line(X(20), bottom, X(95), bottom);
    }
    // 2. The phreatic level.
    const double pl = profile.PhreaticLevel;
    g.ColorCanvasForeground = kCPTViewBlue;
    g.LineStyle = lsDash;
    p.Line(X(15), pl, X(95), pl);
    g.LineStyle = lsSolid;
    // The centre of the water symbol: three strokes below each other, 3, 2 and 1 positions wide.
    const double b = ViewKind == 2 ? 8.0 : 15.0;
    p.Text(Out(SPLViewPL), X(b), pl, kAlignLeftBottom);
    p.Line(X(b - 1.5), pl, X(b + 1.5), pl);
    p.Line(X(b - 1.0), pl - 0.005 * V, X(b + 1.0), pl - 0.005 * V);
    p.Line(X(b - 0.5), pl - 0.010 * V, X(b + 0.5), pl - 0.010 * V);
    g.ColorCanvasForeground = clBlack;
    // 3. Pile tip, zones and excavation (pile models).
    const double G = p.ground, EL = p.el;
    const int rows = p.cpt.GetRowCount();
    // Without rows the value lies below any real level, so the test on the tip then depends on the
    // ground level alone.
    const double lastRow = rows > 0 ? p.cpt.GetLevel(rows) : -1.7e308;
    const double tip = profile.PileTipLevel;
    p.tipInside = tip < G && tip > lastRow;
    if (p.model == TPLModel::BearingPiles || p.model == TPLModel::TensionPiles) {
        if (ViewKind == 0) {
            if (p.tipInside) {
                p.Line(X(7), tip, X(12), tip);
                p.Text(Out(SPLViewPTL), X(9.5), tip - 0.005 * V, kAlignCentreTop);
                const double T = p.model == TPLModel::BearingPiles ? profile.TopPositiveSkinFriction : profile.TopTensionZone;
                // The top of the zone may not lie above the ground or the excavation level, with
                // 0.1 mm of slack for rounding, and must be above the tip. DrawLegend lists the
                // zone only when zoneDrawn is set here.
                if (T - 0.0001 <= G && T - 0.0001 <= EL && T > tip) {
                    p.zoneDrawn = true;
                    p.Line(X(9), T, X(12), T);
                    // Each arrow is half the zone long, so the two shafts meet: with T = -5 and
                    // the tip at -15 both end at -10, the level at which the text stands.
                    OpenArrow(g, X(10.5), T, -1, (T - tip) / 2.0, V / 100.0, std::numbers::pi / 6.0);
                    OpenArrow(g, X(10.5), tip, +1, (T - tip) / 2.0, V / 100.0, std::numbers::pi / 6.0);
                    p.Text(p.model == TPLModel::BearingPiles ? Out(SPLViewPSFZ) : Out(SPLViewTZ), X(10), (T + tip) / 2.0, kAlignRightBaseline);
                }
                if (p.model == TPLModel::BearingPiles) {
                    const double N = profile.BottomNegativeSkinFriction;
                    // The negative zone starts at the lower of the ground and the excavation
                    // level, since there is no soil above an excavation to load the pile.
                    const double U = std::min(G, EL);
                    // The bottom of the negative zone must lie below its top and may touch the top
                    // of the positive zone but not go below it, apart from 0.1 mm of slack.
                    if (N < U && N >= profile.TopPositiveSkinFriction - 0.0001) {
                        p.negativeDrawn = true;
                        p.Line(X(9), N, X(12), N);
                        p.Line(X(9), U, X(12), U);
                        OpenArrow(g, X(10.5), U, -1, (U - N) / 2.0, V / 100.0, std::numbers::pi / 6.0);
                        OpenArrow(g, X(10.5), N, +1, (U - N) / 2.0, V / 100.0, std::numbers::pi / 6.0);
                        p.Text(Out(SPLViewNSFZ), X(10), (U + N) / 2.0, kAlignRightBaseline);
                    }
                }
            } else if (tip <= lastRow) {
                // Only a tip at or below the last CPT row gets this text; a tip at or above the
                // ground level leaves the place empty.
                p.Text(Out(SPLViewTipTooDeep), X(7), lastRow, kAlignLeftTop);
            }
        }
        // An excavation is marked when it lies more than 1 cm below the ground level; at the
        // ground level there is nothing to mark.
        if (G - 0.01 > EL) {
            g.ColorCanvasForeground = kCPTViewOlive;
            g.ColorCanvasBackground = kCPTViewOlive;
            g.LineStyle = kDashDot;
            p.Line(X(20), EL, X(99), EL);
            g.LineStyle = lsSolid;
            p.Text(Out(SPLViewEL), X(96), EL - 0.005 * V, kAlignLeftTop);
            // A filled triangle standing with its point on the level line.
            g.Polygon({{X(97.5), EL}, {X(96), EL + 0.015 * V}, {X(99), EL + 0.015 * V}});
            g.ColorCanvasForeground = clBlack;
            g.ColorCanvasBackground = clWhite;
        }
    } else if (p.model == TPLModel::ShallowFoundations) {
        // 4. A second level axis and the foundation level.
        g.ColorCanvasForeground = clBlack;
        p.Line(X(14), Depth.Top, X(14), Depth.Bottom);
        p.Text(Out(SPLViewDepthAxis), X(14), Depth.Bottom - 0.01 * p.H, kAlignRightTop);
        for (int k = 0; k < 10000; ++k) {
            const double z = Depth.Top - k * Depth.Step;
            // The step is tested inside the loop: with a step of zero z would stay at the top and
            // the loop would draw the same tick up to its cap.
            if (!(Depth.Step > 0.0) || z < Depth.Bottom - 1e-6 * Depth.Step)
                break;
            p.Line(X(14), z, X(13), z);
            p.Text(Fixed(z, 2), X(13), z, kAlignRightBaseline);
        }
        const double FL = profile.PlacementDepth;
        // Unlike an excavation, a foundation level equal to the ground level is shown as well.
        if (G + 0.01 > FL) {
            g.ColorCanvasForeground = kCPTViewGrey;
            g.ColorCanvasBackground = kCPTViewGrey;
            g.LineStyle = lsDot;
            p.Line(X(20), FL, X(99), FL);
            g.LineStyle = lsSolid;
            p.Text(Out(SPLViewFL), X(96), FL - 0.005 * V, kAlignLeftTop);
            g.Polygon({{X(97.5), FL}, {X(96), FL + 0.015 * V}, {X(99), FL + 0.015 * V}});
            g.ColorCanvasForeground = clBlack;
            g.ColorCanvasBackground = clWhite;
        }
    }
    // 5. By kind.
    if (ViewKind == 0)
        DrawMaterialTable(p);
    else if (ViewKind == 1)
        DrawPressures(p);
    else if (ViewKind == 2)
        DrawExcavationStresses(p);
    // 6. The title.
    g.ColorCanvasForeground = clBlack;
    p.Text(Out(SPLViewProfileTitle) + Trim(FitToWidth(p.item.GetName(), 30)), X(57), LimitTop - 0.03 * V, kAlignCentreTop);
    // 7. The legend of the levels.
    DrawLegend(p);
}

void TPLCPTViewDrawing::DrawMaterialTable(TPaint& p)
{
    TKGraphSurface& g = p.g;
    const TPLGeometry1D& profile = p.profile;
    const int n = profile.GetLayerCount();
    // Half a text height, the unit for the rows and headings of this table.
    const double h = g.TextHeight("A") / 2.0;
    // The other models get no column for phi, neither its values nor its line and headings.
    const bool phi = p.model == TPLModel::BearingPiles || p.model == TPLModel::ShallowFoundations;
    const auto X = [this](double pos) { return ColumnX(pos); };
    g.ColorCanvasForeground = clBlack;
    // The material column's room (between its lines at 20 and 53) for a name.
    const double room = std::fabs(X(53) - X(20)) * 0.95;
    // The bottom of the row drawn last: a row that would stand on it is left out (thin layers of
    // a register CPT); the layer table beside the picture names every layer.
    double lastBottom = std::numeric_limits<double>::infinity();
    for (int i = 0; i < n; ++i) {
        const double top = profile.GetTopLevel(i);
        const bool drawn = i == 0 || n == 1 ||
                           (top < profile.GetTopLevel(i - 1) && (i == n - 1 || top > profile.GetTopLevel(i + 1)));
        if (!drawn)
            continue;
        const bool last = i == n - 1;
        const double bottom = last ? Depth.Bottom : profile.GetTopLevel(i + 1);
        const TKSoil* soil = profile.GetLayerMaterial(i);
        // The lower edge of a text that is centred on the layer.
        const double y = (top + bottom) / 2.0 - h;
        // The upper edge of this row must not reach above the lower edge of the last row drawn.
        // With h = 0.2 and a last edge at -3.0, a layer centred on -3.1 would have its upper edge
        // at -2.9 and is left out; one centred on -3.3 has it at -3.1 and is written. A row left
        // out does not move the edge.
        if (soil && y + 2.0 * h <= lastBottom) {
            lastBottom = y;
            // The name whole where it fits, else cut by its width, never by a count of letters.
            const std::string full =
                Trim(UserDefinedMaterialNames ? profile.GetMaterialName(i) : soil->GetSoilTypeName());
            std::string name = full;
            // Tries ever shorter cuts of the full name until one fits the room. At a length of 3
            // it stops, and the last name tried is used even if it is still too wide.
            for (int keep = static_cast<int>(full.size()); keep > 3 && g.TextWidth(name) > room; --keep) {
                // A byte of the form 10xxxxxx continues a UTF-8 character; such a length is passed
                // over so that a character is not cut in half. The name keeps its previous value
                // and the width test runs again at the next length.
                if ((static_cast<unsigned char>(full[static_cast<std::size_t>(keep - 2)]) & 0xC0) == 0x80) continue;
                name = Trim(FitToWidth(full, keep));
            }
            p.Text(name, X(37), y, kAlignCentreBottom);
            p.Text(Fixed(soil->SoilGamDry, 1), X(60), y, kAlignCentreBottom);
            p.Text(Fixed(soil->SoilGamWet, 1), X(74), y, kAlignCentreBottom);
            if (phi)
                p.Text(Fixed(soil->SoilPhi, 1), X(88), y, kAlignCentreBottom);
        }
        // Lines and headings are drawn once, with the last layer, and so on top of the layers
        // already painted. They start above the ground level, in multiples of half a text height.
        if (last) {
            const double G = p.ground;
            for (double pos : {20.0, 53.0})
                p.Line(X(pos), G + 6 * h, X(pos), Depth.Bottom);
            // "Unit weight" heads both of its columns once: two heads of their own would stand on
            // each other in a narrow view, so the line between dry and wet starts below it.
            p.Line(X(67), G + 3 * h, X(67), Depth.Bottom);
            if (phi)
                p.Line(X(81), G + 6 * h, X(81), Depth.Bottom);
            p.Line(X(95), G + 6 * h, X(95), Depth.Bottom);
            p.Text(Out(SPLViewMaterial), X(37), G + 4 * h, kAlignCentreBottom);
            p.Text(Out(SPLViewUnitWeight), X(67), G + 4 * h, kAlignCentreBottom);
            p.Text(Out(SPLViewDry), X(60), G + 2 * h, kAlignCentreBottom);
            p.Text(Out(SPLViewUnitKNm3), X(60), G, kAlignCentreBottom);
            p.Text(Out(SPLViewWet), X(74), G + 2 * h, kAlignCentreBottom);
            p.Text(Out(SPLViewUnitKNm3), X(74), G, kAlignCentreBottom);
            if (phi) {
                p.Text(Out(SPLViewPhi), X(88), G + 4 * h, kAlignCentreBottom);
                p.Text(Out(SPLViewDeg), X(88), G, kAlignCentreBottom);
            }
        }
    }
}

namespace {

// The stress axis along the ground level from position 20 to 95 and its end value.
double DrawStressAxis(TKGraphSurface& g, const std::function<double(double)>& X, double S, double G, double H,
                      int Decimals)
{
    const double step = ChooseAxisStep(1, S, 0.0);
    // A return value of 0 tells the callers that there is no scale, and they then draw no curves.
    if (!(step > 0.0))
        return 0.0;
    // The first multiple of the step above S: with S = 93 and a step of 20 this is (4 + 1) * 20 =
    // 100. A maximum that falls on a tick gets one step more, so S = 100 gives 120.
    const double end = (std::trunc(S / step) + 1.0) * step;
    // The ticks include both ends: an end of 100 with a step of 20 has six.
    const int n = static_cast<int>(std::lround(end / step)) + 1;
    g.ColorCanvasForeground = clBlack;
    g.MoveTo(X(20), G);
    g.LineTo(X(95), G);
    for (int k = 0; k < n && n > 1; ++k) {
        // The 75 positions between 20 and 95 are divided over n - 1 intervals; the loop condition
        // keeps n = 1 from dividing by zero.
        const double x = X(20 + k * 75.0 / (n - 1));
        g.MoveTo(x, G);
        g.LineTo(x, G + 0.01 * H);
        g.TextAlign = kAlignCentreBottom;
        const double v = k * step;
        g.Text(Decimals == 0 ? fmt::format("{:.0f}", std::round(v)) : Fixed(v, Decimals), x, G + 0.015 * H);
    }
    g.TextAlign = kAlignCentreBottom;
    g.Text(Out(SPLViewStressUnit), X(90), G + 0.05 * H);
    return end;
}

} // namespace

void TPLCPTViewDrawing::DrawPressures(TPaint& p)
{
    TKGraphSurface& g = p.g;
    const double G = p.ground;
    // The 1001 points make 1000 equal intervals from the ground level to the bottom of the depth
    // axis, both included.
    constexpr int kCount = 1001;
    std::vector<double> pore(kCount), total(kCount), effective(kCount), levels(kCount);
    double S = 0.0;
    {
        // For these two models the stresses are computed with 10.0 as the unit weight of water;
        // the others use the value of the item. The block ends before the drawing, so the item has
        // its own value back by then.
        TUnitWeightWaterScope water(p.item, p.model == TPLModel::BearingPiles || p.model == TPLModel::ShallowFoundations, 10.0);
        for (int i = 0; i < kCount; ++i) {
            const double z = G - i * (G - Depth.Bottom) / 1000.0;
            levels[i] = z;
            pore[i] = p.item.GetPoreWaterPressure(false, z);
            total[i] = p.item.GetTotalStress(z);
            effective[i] = p.item.GetEffectiveStress(false, z);
            // Starts from 0, so stresses that are all negative do not give a negative axis. All
            // three curves share the one scale.
            S = std::max({S, pore[i], total[i], effective[i]});
        }
    }
    const std::function<double(double)> X = [this](double pos) { return ColumnX(pos); };
    const double end = DrawStressAxis(g, X, S, G, p.H, 1);
    if (!(end > 0.0))
        return;
    const auto curve = [&](const std::vector<double>& values, int style) {
        std::vector<TKWorldPoint> points(kCount);
        // Zero stands at position 20 and the axis end at 95: with an end of 100 a stress of 40
        // comes at position 50.
        for (int i = 0; i < kCount; ++i)
            points[i] = {X(20 + values[i] * 75.0 / end), levels[i]};
        const int saved = g.LineStyle;
        g.LineStyle = style;
        g.Polyline(points);
        g.LineStyle = saved;
    };
    // The styles have to match the samples that DrawLegend shows for view kind 1.
    curve(pore, kDashDot);
    curve(total, lsSolid);
    curve(effective, lsDot);
}

void TPLCPTViewDrawing::DrawExcavationStresses(TPaint& p)
{
    TKGraphSurface& g = p.g;
    const double G = p.ground;
    double S = 0.0;
    {
        TUnitWeightWaterScope water(p.item, p.model == TPLModel::BearingPiles || p.model == TPLModel::ShallowFoundations, 10.0);
        const bool excess = p.model == TPLModel::TensionPiles;
        // For the axis the stresses are taken at the bottom of the depth axis only, not at every
        // level as in DrawPressures.
        S = std::max({0.0, p.item.GetEffectiveStress(excess, Depth.Bottom), p.item.GetTotalStress(Depth.Bottom)});
        // The height of the reduced CPT times the item's own unit weight of water. Saved is needed
        // because the scope may have replaced that value in the item by now.
        if (ReducedCPT && ReducedCPT->GetRowCount() > 0)
            S = std::max(S, (ReducedCPT->GetTopLevel() - ReducedCPT->GetBottomLevel()) * water.Saved());
    }
    const std::function<double(double)> X = [this](double pos) { return ColumnX(pos); };
    const double end = DrawStressAxis(g, X, S, G, p.H, 0);
    if (end > 0.0 && ReducedCPT) {
        const TPLCPTData& r = *ReducedCPT;
        const int rows = r.GetRowCount();
        const auto base = [&](int i) {
            return TKCPTData::IsValidValue(r.GetQc(i), r.QcVoid) && TKCPTData::IsValidValue(r.GetLevel(i), r.LevelVoid);
        };
        int first = 1;
        // The first line needs a row with a valid qc, level and water pressure. Its level is also
        // where the second line starts.
        while (first <= rows && !(base(first) && TKCPTData::IsValidValue(r.GetWaterPressure(first), r.WaterPressureVoid)))
            ++first;
        if (first < rows) {
            // In the reduced CPT the water-pressure column is drawn as the initial effective
            // stress and the friction column, below, as the effective stress; the colours and
            // styles match their samples in DrawLegend.
            g.ColorCanvasForeground = kCPTViewRed;
            g.LineStyle = lsSolid;
            g.MoveTo(X(20 + r.GetWaterPressure(first) * 75.0 / end), r.GetLevel(first));
            for (int i = first + 1; i <= rows; ++i)
                if (base(i) && TKCPTData::IsValidValue(r.GetWaterPressure(i), r.WaterPressureVoid))
                    g.LineTo(X(20 + r.GetWaterPressure(i) * 75.0 / end), r.GetLevel(i));
            g.ColorCanvasForeground = kCPTViewBlue;
            g.LineStyle = lsDot;
            // Starts at position 20, the zero of the stress axis, whatever the friction value in
            // that row is.
            g.MoveTo(X(20), r.GetLevel(first));
            for (int i = first + 1; i <= rows; ++i)
                if (base(i) && TKCPTData::IsValidValue(r.GetFriction(i), r.FrictionVoid))
                    g.LineTo(X(20 + r.GetFriction(i) * 75.0 / end), r.GetLevel(i));
            g.LineStyle = lsSolid;
            g.ColorCanvasForeground = clBlack;
        }
    }
    // The note on the reduction method.
    const std::string* method = nullptr;
    // For a type outside these three only the general note is written, without a method below it.
    switch (p.profile.QcReductionType) {
    case 0: method = &Out(SPLViewSafeMethod); break;
    case 1: method = &Out(SPLViewBegemannMethod); break;
    case 2: method = &Out(SPLViewManualMethod); break;
    default: break;
    }
    g.ColorCanvasForeground = clBlack;
    const double y = LimitTop - 0.03 * p.V;
    p.Text(Out(SPLViewQcReductionNote), ColumnX(-25), y, kAlignCentreTop);
    if (method)
        p.Text(*method, ColumnX(-25), y - g.TextHeight("H"), kAlignCentreTop);
}

void TPLCPTViewDrawing::DrawLegend(TPaint& p)
{
    TKGraphSurface& g = p.g;
    const TPLGeometry1D& profile = p.profile;
    // The left start of the legend on the column scale. The ends of the samples and the starts of
    // their texts are multiples of it, so they move along with the model.
    const double x0 = p.model == TPLModel::BearingPiles ? 16.8 : p.model == TPLModel::TensionPiles ? 21.0 : 25.2;
    const double G = p.ground, EL = p.el;
    // The level lines, then the line samples (style, colour, where the sample ends and its text
    // starts, as positions of the column scale).
    std::vector<std::string> levels;
    levels.push_back(Out(SPLViewLegendPL) + LevelText(profile.PhreaticLevel));
    if (p.model == TPLModel::BearingPiles) {
        if (G - 0.01 > EL)
            levels.push_back(Out(SPLViewLegendEL) + LevelText(EL));
        if (ViewKind == 0 && p.tipInside) {
            levels.push_back(Out(SPLViewLegendPTL) + LevelText(profile.PileTipLevel));
            // The flags come from DrawProfileColumn, so a zone is listed only when it was also
            // drawn beside the column.
            if (p.zoneDrawn)
                levels.push_back(Out(SPLViewLegendPSFZ) + LevelText(profile.TopPositiveSkinFriction));
            if (p.negativeDrawn)
                levels.push_back(Out(SPLViewLegendNSFZ) + LevelText(profile.BottomNegativeSkinFriction));
        }
    } else if (p.model == TPLModel::TensionPiles) {
        if (G + 0.01 > EL)
            levels.push_back(Out(SPLViewLegendEL) + LevelText(EL));
        if (ViewKind == 0 && p.tipInside) {
            levels.push_back(Out(SPLViewLegendPTL) + LevelText(profile.PileTipLevel));
            if (p.zoneDrawn)
                levels.push_back(Out(SPLViewLegendTZ) + LevelText(profile.TopTensionZone));
        }
    } else {
        if (G + 0.01 > profile.PlacementDepth)
            levels.push_back(Out(SPLViewLegendFL) + LevelText(profile.PlacementDepth));
    }
    struct TSample {
        double To, TextAt;
        int Style;
        TColor Colour;
        std::string Text;
    };
    std::vector<TSample> samples;
    if (ViewKind == 1) {
        samples.push_back({2 * x0, 2.1 * x0, kDashDot, clBlack, Out(SPLViewPorePressure)});
        samples.push_back({2 * x0, 2.1 * x0, lsSolid, clBlack, Out(SPLViewTotalStress)});
        samples.push_back({2 * x0, 2.1 * x0, lsDot, clBlack, Out(SPLViewEffectiveStress)});
    } else if (ViewKind == 2) {
        samples.push_back({1.5 * x0, 1.6 * x0, lsSolid, kCPTViewRed, Out(SPLViewInitialEffectiveStress)});
        samples.push_back({1.5 * x0, 1.6 * x0, lsDot, kCPTViewBlue, Out(SPLViewEffectiveStress)});
    }
    // The legend moves left as far as its longest line needs to end inside the drawing, never
    // beyond the drawing's left edge nor, on the rows they share, over the legend of the lines
    // beside the qc graph. Where it then still runs out of the drawing, or its rows are lower
    // than its lines, its font gets smaller.
    const int rowCount = static_cast<int>(levels.size() + samples.size());
    // Rows are numbered from 1 here, as in lineRows. With rows 3 and 4 taken, a legend of two rows
    // is free to use the left side and one of three rows is not.
    bool sharesRows = false;
    for (int r = 1; r <= rowCount && r < 32; ++r)
        sharesRows = sharesRows || (p.lineRows & (1u << r)) != 0;
    const double room = LimitRight - 0.01 * (LimitRight - LimitLeft);
    // The font may be made smaller in the loop below; it is put back at the end for whatever is
    // drawn next.
    const TUIChartFont font = g.FontDraw;
    double shift = 0.0;
    for (;;) {
        // Measured again in each round, because the widths of the texts change with the font size.
        double right = ColumnX(x0);
        for (const std::string& text : levels)
            right = std::max(right, ColumnX(x0) + g.TextWidth(text));
        for (const TSample& s : samples)
            right = std::max(right, ColumnX(s.TextAt) + g.TextWidth(s.Text));
        const double leftmost = sharesRows ? std::max(LimitLeft, p.linesRight + g.TextWidth("W")) : LimitLeft;
        // Moves left by what sticks out, but no further than leftmost. With room = 74, right = 80
        // and a start at 40, a leftmost of 30 gives -6 and the legend fits; a leftmost of 38 gives
        // -2, the end stays at 78 and the font has to shrink. A leftmost to the right of the start
        // pushes the legend to the right.
        shift = std::max(std::min(0.0, room - right), leftmost - ColumnX(x0));
        // Each row also holds its text: on a low drawing the rows stand closer than a line.
        const bool fits = right + shift <= room && 0.8 * g.TextHeight("Wq") <= 0.022 * p.V;
        // Size 5 is the smallest; the legend is then drawn even if it still does not fit.
        if (fits || g.FontDraw.Size <= 5)
            break;
        --g.FontDraw.Size;
    }
    // The level rows and the samples are numbered on in one sequence, the same that the test on
    // shared rows assumed.
    int k = 1;
    const auto rowY = [&](int r) { return LimitTop - (0.88 + 0.022 * r) * p.V; };
    for (const std::string& text : levels) {
        g.ColorCanvasForeground = clBlack;
        p.CentredText(text, ColumnX(x0) + shift, rowY(k), kAlignLeftBaseline);
        ++k;
    }
    for (const TSample& s : samples) {
        g.ColorCanvasForeground = s.Colour;
        g.LineStyle = s.Style;
        p.Line(ColumnX(x0) + shift, rowY(k), ColumnX(s.To) + shift, rowY(k));
        g.LineStyle = lsSolid;
        g.ColorCanvasForeground = clBlack;
        p.CentredText(s.Text, ColumnX(s.TextAt) + shift, rowY(k), kAlignLeftBaseline);
        ++k;
    }
    g.FontDraw = font;
}

std::string TPLCPTViewDrawing::MouseHint(double X, double Level) const
{
    std::string hint = Out(SPLViewHintDepth) + Fixed(Level, 2) + " m";
    if (!Item || !Item->CPT)
        return hint;
    // The axis is worked out again as in Paint, so the hint covers the same range of X as the
    // graph.
    const TPLValueAxis qc = ComputeValueAxis(Profiles ? Profiles->GetMaxQc() : Item->CPT->GetMaxQc());
    // Outside the graph, as over the layer column, the hint holds the depth alone.
    if (!(Level >= Depth.Bottom && Level <= Depth.Top && X >= 0.0 && X <= qc.End))
        return hint;
    const TPLCPTData& cpt = *Item->CPT;
    const int r = cpt.RowIndexAtLevel(Level);
    if (r <= 0)
        return hint;
    // A value equal to its column's void is no measurement and is not shown.
    if (TKCPTData::IsValidValue(cpt.GetQc(r), cpt.QcVoid)) hint += Out(SPLViewHintQc) + Fixed(cpt.GetQc(r), 2) + " MPa";
    // Reduced values are shown at and below the excavation level only. They come from the last
    // computation of ReducedCPT, not from a new one.
    const bool reduced = ViewKind == 2 && ReducedCPT && Item->Profile && !(Level > Item->Profile->ExcavationLevel);
    if (reduced) {
        // The reduced CPT gets a row lookup of its own; the row number of the measured CPT is not
        // used for it.
        const int rr = ReducedCPT->RowIndexAtLevel(Level);
        if (rr > 0 && TKCPTData::IsValidValue(ReducedCPT->GetQc(rr), ReducedCPT->QcVoid))
            hint += Out(SPLViewHintQcRed) + Fixed(ReducedCPT->GetQc(rr), 2) + " MPa";
    } else if (cpt.GetMaxWaterPressure() > 0.001 && TKCPTData::IsValidValue(cpt.GetWaterPressure(r), cpt.WaterPressureVoid)) {
        // Comes in place of the reduced qc, not beside it: where a reduced value applies but is
        // void, the pore pressure is not shown either.
        hint += Out(SPLViewHintPorePressure) + Fixed(cpt.GetWaterPressure(r), 3) + " MPa";
    }
    return hint;
}
