/*
 * Draws a pile's load-settlement curve for one limit state at a time: shaft force to the left of
 * the zero line, tip force to the right, settlement downwards. The first show loads the results,
 * unless they were handed over beforehand, and sets the drawing limits from the largest forces.
 * The two tool buttons switch LimitState, which the limits, the paint and the printed labels all
 * use to pick their values from Results. Painting and printing test silently whether the state can
 * be drawn and put a text in its place, while opening the window or pressing a button reports it
 * in a message.
 */
#include "PLLoadSettlementCurveGraph.h"
#include "MKCommandTable.h"

#include <algorithm>
#include <cmath>

#include <QAction>
#include <QBoxLayout>
#include <QLabel>
#include <QFontMetricsF>
#include <QPainter>
#include <QRadioButton>
#include <QTimer>

#include "MKGlobals.h"
#include "MKGraphSurface.h"
#include "MKMessageDialog.h"
#include "MKNumbers.h"
#include "MKPageFrame.h"
#include "MPLReportTexts.h"
#include "PLGraphSettings.h"
#include "PLProjectSettingsPagedDlg.h"
#include "PLResultWindowStrings.h"
#include "UIPrintDialog.h"

namespace {

QString Q(const std::string& Text)
{
    return QString::fromStdString(Text);
}

} // namespace

// Divides the largest force into about five steps and rounds the step to 1, 2, 5 or 10 times a
// power of ten. For 1110 the raw step is 222, the power 100 and m 2.22, which gives 200.
double LoadSettlementForceStep(double Largest)
{
    // The negated comparison also catches NaN. Zero or infinity would otherwise reach log10 and
    // give no usable step.
    if (!(Largest > 0) || !std::isfinite(Largest)) return 1.0;
    const double raw = Largest / 5;
    const double power = std::pow(10.0, std::floor(std::log10(raw)));
    const double m = raw / power;
    const double nice = m < 1.5 ? 1.0 : m < 3.0 ? 2.0 : m < 7.0 ? 5.0 : 10.0;
    // A step below 1 would repeat labels, as these are rounded to whole numbers. For a largest
    // force of 3 the rounded step is 0.5 and 1 is returned.
    return std::max(1.0, nice * power);
}

namespace {

// Whole numbers of the axis labels, rounded half to even.
std::string Whole(double Value)
{
    return std::to_string(static_cast<long long>(std::nearbyint(Value)));
}

} // namespace

TPLLoadSettlementCurveGraph::TPLLoadSettlementCurveGraph(QWidget* parent) : TKGraphForm(parent)
{
    setObjectName("LoadSettlementCurveGraph");
    setMinimumSize(500, 370);
    resize(535, 404);
    if (HasProductGraphSettings()) Settings = &LoadSettlementGraphSettings();
    MarginX = 0;
    MarginY = 80;
    DistanceRulerButton->setVisible(false);

    auto* title = new QWidget(this);
    title->setObjectName("TitlePanel");
    auto* rows = new QVBoxLayout(title);
    rows->setContentsMargins(6, 3, 6, 3);
    rows->setSpacing(1);
    ProjectLabel1 = new QLabel(title);
    ProjectLabel1->setObjectName("ProjectLabel1");
    ProjectLabel2 = new QLabel(title);
    ProjectLabel2->setObjectName("ProjectLabel2");
    StandinNoticeLabel = new QLabel(Q(OutputText(SStandinResultsNotice)), title);
    StandinNoticeLabel->setObjectName("StandinNoticeLabel");
    StandinNoticeLabel->setStyleSheet("QLabel { color: #c00000; font-weight: bold; }");
    // Stays hidden until DrawCurve knows whether the results carry the Standin mark.
    StandinNoticeLabel->setVisible(false);
    rows->addWidget(StandinNoticeLabel);
    rows->addWidget(ProjectLabel1);
    rows->addWidget(ProjectLabel2);
    // Index 0 puts the labels above everything the base form has already laid out.
    if (auto* outer = qobject_cast<QVBoxLayout*>(layout())) outer->insertWidget(0, title);

    GT1Button = new QAction("GEO", this);
    GT1Button->setObjectName("GT1Button");
    GT1Button->setCheckable(true);
    GT1Button->setChecked(true);
    GT2Button = new QAction("SLS", this);
    GT2Button->setObjectName("GT2Button");
    GT2Button->setCheckable(true);
    AddToolsButton(GT1Button);
    AddToolsButton(GT2Button);
    // "View Preferences...": the project settings on the load-settlement page.
    OnViewPreferences = [this](TKGraphForm&) {
        TPLProjectSettingsPagedDlg dlg(this);
        dlg.SetInitialPage(TPLProjectSettingsPagedDlg::LoadSettlementCurve);
        // Cancelling leaves the project unmodified and the drawing as it was.
        if (dlg.exec() != QDialog::Accepted) return;
        if (HasGlobals()) Globals().SetModified(true);
        ApplySettings();
        const TPLCurveValues& v = Results.Values(LimitState);
        // The silent test avoids a warning straight after the dialog closes. The limits are set
        // again from the forces of the state on view.
        if (CanDrawLimitState(true)) SetLimitsForLimitState(v.RbMax, v.RsMax);
    };
    TKCommandTable::Own(this).Add(GT1Button, "LoadSettlementCurveGT1Button", TKPageEffect::None, [this] { GT1ButtonClick(); });
    TKCommandTable::Own(this).Add(GT2Button, "LoadSettlementCurveGT2Button", TKPageEffect::None, [this] { GT2ButtonClick(); });
    SetLanguageTexts();
}

TPLLoadSettlementCurveGraph::~TPLLoadSettlementCurveGraph() = default;

void TPLLoadSettlementCurveGraph::SetLanguageTexts()
{
    TKGraphForm::SetLanguageTexts();
    setWindowTitle(Q(UIText(SPLCurveCaption)));
    // The null tests allow a call before the buttons exist.
    if (GT1Button) GT1Button->setToolTip(Q(UIText(SPLGEOButtonHint)));
    if (GT2Button) GT2Button->setToolTip(Q(UIText(SPLSLSButtonHint)));
}

TPLGraphSettings* TPLLoadSettlementCurveGraph::CurveSettings() const
{
    // Gives null when Settings is unset or is of another settings type, so callers must test the
    // result.
    return dynamic_cast<TPLGraphSettings*>(Settings);
}

// An explicit DumpFileName goes before the current project's file. Reading goes into a local
// object, so a failed load leaves the earlier Results intact.
bool TPLLoadSettlementCurveGraph::LoadResults()
{
    std::string file = DumpFileName;
    if (file.empty() && HasGlobals()) file = Globals().GetDumpFileName();
    TPLCurveResults r;
    if (!LoadCurveResults(file, r)) return false;
    Results = std::move(r);
    return true;
}

// Takes over ready results. Called before the first show, it makes FormShow skip the file; it does
// not set limits or redraw by itself.
void TPLLoadSettlementCurveGraph::SetResults(const TPLCurveResults& R)
{
    Results = R;
    preset_ = true;
}

void TPLLoadSettlementCurveGraph::FormShow()
{
    TKGraphForm::FormShow();
    // No scale choice: the curve is printed fitted to the page.
    PrintDialog().ScalingEnabled = false;
    // Later shows keep the loaded results and the current zoom.
    if (shownOnce_) return;
    shownOnce_ = true;
    ResultsLoaded = preset_ || LoadResults();
    if (!ResultsLoaded) {
        ShowMessageDialog(OutputText(SPLNoResultsToDraw), TMsgDlgType::mtWarning, mbOK);
        // Closing waits for the event loop, so the window is not closed while its own show
        // handling is still running.
        QTimer::singleShot(0, this, [this] { CloseWindow(); });
        return;
    }
    ShowResults();
}

void TPLLoadSettlementCurveGraph::ShowResults()
{
    TKGraphSettings& s = ActiveSettings();
    s.Grid = s.Snap = s.InfoBar = s.Cursor = s.Origin = false;
    s.SetRulers(false);
    s.Deform = true;
    ApplySettings();
    if (CanDrawLimitState(false)) {
        // Takes the GEO forces directly, so this must run while LimitState is still the GEO state.
        SetLimitsForLimitState(Results.GEO.RbMax, Results.GEO.RsMax);
    } else {
        GT1Button->setChecked(false);
        ZoomLimits();
    }
}

// Callers that paint or build labels pass Silent, because a message box on every repaint would
// block the window. Without results the answer is false and no message appears, even when Silent
// is false.
bool TPLLoadSettlementCurveGraph::CanDrawLimitState(bool Silent) const
{
    if (!ResultsLoaded && !preset_) return false;
    if (IsCurveDrawable(Results.Values(LimitState))) return true;
    if (!Silent) ShowMessageDialog(OutputText(GetNotDrawableMessage(LimitState)), TMsgDlgType::mtWarning, mbOK);
    return false;
}

// Leaves a quarter of the summed forces free on both sides. With RbMax 1000 and RsMax 600, f is
// 400 and the drawing runs from -1000 to 1400. The limits must be stored before ZoomLimits, since
// CalculateLimits reads them from the settings.
void TPLLoadSettlementCurveGraph::SetLimitsForLimitState(double RbMax, double RsMax)
{
    const double f = 0.25 * (RbMax + RsMax);
    TKGraphSettings& s = ActiveSettings();
    s.LimitLeft = -(RsMax + f);
    s.LimitRight = RbMax + f;
    s.LimitBottom = -GetSettlementLimit(Results.Deq);
    s.LimitTop = 0;
    ZoomLimits();
    RefreshDrawing();
}

void TPLLoadSettlementCurveGraph::CalculateLimits()
{
    const TKGraphSettings& s = ActiveSettings();
    // Bottom and top are put in order here, so the rectangle is valid whichever way round the
    // settings hold them.
    Limits = TKWorldRect{s.LimitLeft, std::min(s.LimitBottom, s.LimitTop), s.LimitRight,
                         std::max(s.LimitBottom, s.LimitTop)};
    // A limit state without forces still has a drawable width.
    if (Limits.Right - Limits.Left < 1e-6) {
        Limits.Left -= 1;
        Limits.Right += 1;
    }
}

// Handles a click on either button. The action is checkable, so Qt has already toggled it when
// this runs, and the code corrects the checked states afterwards.
void TPLLoadSettlementCurveGraph::ChooseLimitState(std::uint8_t State, QAction* Button, QAction* Other)
{
    if (LimitState == State && !Button->isChecked()) {
        // Raising the button that is down changes nothing.
        Button->setChecked(true);
        return;
    }
    const std::uint8_t previous = LimitState;
    // Must be set before the test, because CanDrawLimitState looks at LimitState and not at an
    // argument.
    LimitState = State;
    if (CanDrawLimitState(false)) {
        Button->setChecked(true);
        Other->setChecked(false);
        const TPLCurveValues& v = Results.Values(State);
        SetLimitsForLimitState(v.RbMax, v.RsMax);
    } else {
        // Goes back to the state that was on view, so that later paints and prints keep using it.
        LimitState = previous;
        Button->setChecked(false);
        Other->setChecked(false);
    }
}

void TPLLoadSettlementCurveGraph::GT1ButtonClick()
{
    ChooseLimitState(1, GT1Button, GT2Button);
}

void TPLLoadSettlementCurveGraph::GT2ButtonClick()
{
    ChooseLimitState(2, GT2Button, GT1Button);
}

void TPLLoadSettlementCurveGraph::DrawingAreaPaint(TKGraphSurface& g)
{
    TKGraphForm::DrawingAreaPaint(g);
    if (!ResultsLoaded && !preset_) return;
    g.LineWidth = 1;
    g.ColorCanvasForeground = clBlack;
    // The title labels carry the explanation here instead of a message.
    if (!CanDrawLimitState(true)) {
        ProjectLabel1->setText(Q(OutputText(SPLNotDrawableLabel1)));
        ProjectLabel2->setText(Q(OutputText(SPLNotDrawableLabel2)));
        return;
    }
    DrawCurve(g, LimitState, Results.Values(LimitState));
}

// Works in world coordinates: x is force in kN with the shaft side negative, y is settlement in mm
// with down negative. Text sizes and pixel distances are converted to the same units, so offsets
// such as 2 * h keep their look at any scale. It also refreshes the labels above the drawing.
void TPLLoadSettlementCurveGraph::DrawCurve(TKGraphSurface& g, std::uint8_t State, const TPLCurveValues& V)
{
    const TPLCurveResults& R = Results;
    const double L = GetSettlementLimit(R.Deq);
    double rsd = 0.0, rbd = 0.0;
    SplitDesignLoad(V, rsd, rbd);
    const double rs = V.RsMax, rb = V.RbMax;
    const TPLCurveTexts t = GetCurveTexts(State, R.TensionPile, R.SuperstructurePileCount);

    std::string label1, label2;
    GetCurveLabels(V, label1, label2);
    ProjectLabel1->setText(Q(label1));
    ProjectLabel2->setText(Q(label2));
    StandinNoticeLabel->setVisible(R.Standin);

    // 3. The title above the drawing, and above it the notice of a stand-in's results (in the
    // drawing, so that every print and export carries it).
    g.FontDraw.Name = "Arial";
    g.FontDraw.Size = 10;
    g.FontDraw.Bold = true;
    g.TextAlign = taCenter | taBottom;
    double h = g.TextHeight("X");
    // The graph's top is at 0, so positive heights lie above it.
    g.Text(t.Title, (g.Limits.Left + g.Limits.Right) / 2, 2.8 * h);
    if (R.Standin) {
        const TColor colour = g.FontDraw.Color;
        g.FontDraw.Color = 0x0000C0; // dark red ($00BBGGRR)
        g.Text(OutputText(SStandinResultsNotice), (g.Limits.Left + g.Limits.Right) / 2, 4.2 * h);
        g.FontDraw.Color = colour;
    }

    // 4. The pile and its type below the drawing.
    g.FontDraw.Size = 8;
    g.FontDraw.Bold = false;
    // Measured again because the font has just become smaller; all later offsets rely on these
    // values.
    h = g.TextHeight("X");
    const double w = g.TextWidth("X");
    const double w4 = g.TextWidth("XXXX");
    g.TextAlign = taLeft | taTop;
    const double tipLevel = State == 2 ? R.PileTipLevelSLS : R.PileTipLevelGEO;
    const bool sls = State == 2;
    // Without a pile type the three lines below the drawing are left out.
    if (R.PileType) {
        const TPLPileTypeTexts p = GetPileTypeTexts(*R.PileType, tipLevel);
        g.Text(t.PileWord + " " + (sls ? R.PileNameSLS : R.PileNameGEO) + " " + t.CPTWord + " " +
                   (sls ? R.CPTNameSLS : R.CPTNameGEO) + ", " + t.CaseText + p.TypeText,
               -rs, -L - 1.2 * h);
        g.Text(p.ShapeText + p.DimensionText, -rs, -L - 2.4 * h);
        g.Text(p.ExtraText, -rs, -L - 3.6 * h);
    }

    const double head = g.PixelsToWorldX(9);
    // 5. The force arrows above the graph.
    double a = 0.5 * std::min(rs, rb);
    if (a == 0) a = 0.1 * rb;
    if (0.1 * rs > 0) {
        g.TextAlign = taRight | taBottom;
        g.Text(t.ShaftName + " [kN]", -0.1 * rs, 2 * h);
        g.Arrow(-0.1 * rs, 1.5 * h, -0.1 * rs - a, 1.5 * h, head);
    }
    g.TextAlign = taLeft | taBottom;
    g.Text(t.TipName + " [kN]", 0.1 * rb, 2 * h);
    g.Arrow(0.1 * rb, 1.5 * h, 0.1 * rb + a, 1.5 * h, head);

    // 6. The settlement arrow.
    g.TextAlign = taRight | taBottom;
    // Keeps the settlement arrow away from the design load arrows. With L 100, an Sb of 0.06 lies
    // at 60 mm, past the middle, so the arrow starts near -25; an Sb of 0.02 puts it near -55.
    const double ys = V.Sb * 1000 > 0.5 * L ? -0.25 * L : -0.55 * L;
    g.Text(t.SettlementName, -w, ys - 0.2 * h);
    g.Arrow(-w, ys - 0.2 * h, -w, ys - 3.2 * h, head);

    // 7. The settlement axis and the frame.
    g.TextAlign = taCenter | taTop;
    g.Text("[mm]", 0, -L);
    g.MoveTo(0, 0);
    g.LineTo(0, -L);
    g.MoveTo(-rs, 0);
    g.LineTo(rb, 0);
    g.MoveTo(-rs, -L);
    g.LineTo(rb, -L);
    g.MoveTo(-rs, 0);
    g.LineTo(-rs, -L);
    g.MoveTo(rb, 0);
    g.LineTo(rb, -L);

    // 8. Dotted lines every 10 mm with their settlement.
    g.LineStyle = lsDot;
    g.TextAlign = taLeft | taBottom;
    // An L of 35 gives lines at 10, 20 and 30. A multiple of ten equal to L gets its line and
    // label too.
    if (L > 10)
        for (double k = 10; k <= L; k += 10) {
            g.MoveTo(-rs, -k);
            g.LineTo(rb, -k);
            g.Text(Whole(k), g.PixelsToWorldX(2), -k - g.PixelsToWorldY(2));
        }

    // 9. The force labels along the top.
    g.TextAlign = taCenter | taBottom;
    g.Text("0", 0, 0);
    if (rs > 0) {
        // A maximum narrower than four characters is written leftwards from its line, away from
        // the "0" in the middle.
        g.TextAlign = std::abs(rs) < w4 ? (taRight | taBottom) : (taCenter | taBottom);
        g.Text(Whole(rs), -rs, 0);
    }
    // The force grid at round values (1, 2 or 5 times a power of ten, about five steps across
    // the tip side), so that its labels read as a scale; fifths of the maximum would give
    // numbers such as 111, 222, 332.
    g.TextAlign = taCenter | taBottom;
    const double step = LoadSettlementForceStep(std::max(rb, rs));
    // A round value's label keeps two characters of room from its maximum's label (both centred
    // on their values).
    const double room = g.TextWidth("XX");
    // The parameter V is a force and hides the function's V. Both the fixed gap and the real
    // widths of the two labels must fit.
    const auto clearOf = [&](double V, double Max) {
        return Max - V > w4 && Max - V > (g.TextWidth(Whole(V)) + g.TextWidth(Whole(Max))) / 2 + room;
    };
    double last = 0.0;
    // The small margin keeps summed rounding errors from adding a grid line on top of the frame.
    // For rs 1000 and step 200 the lines stop at 800.
    for (double v = step; v < rs - 1e-9 * step; v += step) {
        g.MoveTo(-v, 0);
        g.LineTo(-v, -L);
        // The line is drawn even where its label is dropped. Since last starts at 0, the first
        // label also keeps clear of the "0".
        if (std::abs(v - last) > w4 && clearOf(v, rs)) {
            g.Text(Whole(v), -v, 0);
            last = v;
        }
    }
    last = 0.0;
    // A round value too close to a maximum gives way to the maximum's own label.
    for (double v = step; v < rb - 1e-9 * step; v += step) {
        g.MoveTo(v, 0);
        g.LineTo(v, -L);
        if (std::abs(v - last) > w4 && clearOf(v, rb)) {
            g.Text(Whole(v), v, 0);
            last = v;
        }
    }
    // Round labels already keep more than w4 from the maximum, so this applies when none was
    // written and rb itself is close to the "0".
    if (std::abs(rb - last) < w4) g.TextAlign = taLeft | taBottom;
    // Without a tip part (a tension pile) the axis's "0" already stands there.
    if (rb > 0 || rs <= 0) g.Text(Whole(rb), rb, 0);
    g.LineStyle = lsSolid;

    // 10. The design load split into its shaft and tip parts at the settlement sb.
    const double y = -V.Sb * 1000;
    g.Arrow(0, y, -rsd, y, head);
    g.Arrow(0, y, rbd, y, head);

    // 11. The curve.
    LoadSettlementCurvePointsArrs points;
    BuildCurve(R.CurveClass, R.Deq, rb, rs, points);
    g.LineWidth = 2;
    // The shaft branch is mirrored to the left and the tip branch follows in its own pass.
    // Starting at 1 means that fewer than two points draw nothing.
    for (std::size_t i = 1; i < points.size(); ++i) {
        const TPLCurvePoint& p = points[i - 1];
        const TPLCurvePoint& q = points[i];
        g.MoveTo(-p.Shaft, -p.S);
        g.LineTo(-q.Shaft, -q.S);
    }
    for (std::size_t i = 1; i < points.size(); ++i) {
        const TPLCurvePoint& p = points[i - 1];
        const TPLCurvePoint& q = points[i];
        g.MoveTo(p.Tip, -p.S);
        g.LineTo(q.Tip, -q.S);
    }
    g.LineWidth = 1;
}

// Works the labels out from Results, so output does not depend on an earlier paint having filled
// the label widgets. Their texts are used only while there are no results.
void TPLLoadSettlementCurveGraph::CurrentLabels(std::string& Label1, std::string& Label2) const
{
    Label1 = ProjectLabel1->text().toStdString();
    Label2 = ProjectLabel2->text().toStdString();
    if (!ResultsLoaded && !preset_) return;
    if (!CanDrawLimitState(true)) {
        Label1 = OutputText(SPLNotDrawableLabel1);
        Label2 = OutputText(SPLNotDrawableLabel2);
        return;
    }
    GetCurveLabels(Results.Values(LimitState), Label1, Label2);
}

std::string TPLLoadSettlementCurveGraph::PrintedTitleLine() const
{
    std::string label1, label2;
    CurrentLabels(label1, label2);
    return label1 + "  " + label2;
}

void TPLLoadSettlementCurveGraph::PrepareOutputFrame(TKPageFrame& frame)
{
    TKGraphForm::PrepareOutputFrame(frame);
    // Set after the base class has filled the frame, so that this title is the one that stays.
    frame.Texts.Text21b = PrintedTitleLine();
}

void TPLLoadSettlementCurveGraph::PaintOutputDrawing(QPainter& painter, const QRectF& area)
{
    // Sets Printing for the length of this function and clears it on leaving, also when drawing
    // throws.
    struct TPrinting {
        bool& Flag;
        explicit TPrinting(bool& f) : Flag(f) { Flag = true; }
        ~TPrinting() { Flag = false; }
    } printing(Printing);
    // The legend band: the two label lines in Arial 10 bold, centred, five text heights high.
    QFont font("Arial");
    font.setBold(true);
    font.setPointSizeF(10);
    // Measured for the output device, so the band's height follows the printer's resolution and
    // not the screen's.
    const QFontMetricsF metrics(font, painter.device());
    // At most a third of the area goes to the labels. With a text height of 30 and an area 300
    // high, the band is 100 instead of 150.
    const double band = std::min(area.height() / 3, 5 * metrics.height());
    const QRectF legend(area.left(), area.top(), area.width(), band);
    TKGraphForm::PaintOutputDrawing(painter, area.adjusted(0, band, 0, 0));
    std::string label1, label2;
    CurrentLabels(label1, label2);
    painter.save();
    painter.setFont(font);
    painter.setPen(Qt::black);
    // With a text height of 20 and a band of 100, the first line starts 10 below the top and the
    // second 34 below it.
    const double x = legend.left(), y = legend.top() + 0.1 * legend.height();
    painter.drawText(QRectF(x, y, legend.width(), metrics.height()), Qt::AlignHCenter | Qt::AlignTop, Q(label1));
    painter.drawText(QRectF(x, y + 1.2 * metrics.height(), legend.width(), metrics.height()), Qt::AlignHCenter | Qt::AlignTop,
                     Q(label2));
    painter.restore();
}

// Preselects fitting to the page before the base class handles the dialog. A dialog of another
// type fails the cast and goes straight to the base class.
void TPLLoadSettlementCurveGraph::PrintDialogShow(QDialog& dialog)
{
    if (auto* window = dynamic_cast<TUIPrintDialogWindow*>(&dialog)) {
        window->PageFitRadio->setChecked(true);
        window->SetScaleMode(soScaleNone);
    }
    TKGraphForm::PrintDialogShow(dialog);
}
