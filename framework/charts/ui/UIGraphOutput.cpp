// The graph window's distance ruler, background picture and outputs: print (the program's print
// dialog, the page frame), the frame preview, clipboard, the WMF file and the Export dialog (WMF or
// DXF).
#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <optional>

#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QFileDialog>
#include <QFont>
#include <QFontMetricsF>
#include <QHelpEvent>
#include <QImage>
#include <QLabel>
#include <QMimeData>
#include <QPainter>
#include <QPaintDevice>

#include "MKDrawingExport.h"
#include "MKFrameForm.h"
#include "MKGlobals.h"
#include "MKLocationMap.h"
#include "MKMessageDialog.h"
#include "MKNiceScales.h"
#include "MKNumbers.h"
#include "MKPageFrame.h"
#include "MKPrintPreviewDlg.h"
#include "MKPrinterHelper.h"
#include "MKPrinterMaths.h"
#include "MKProjectSettings.h"
#include "MKVersionInfo.h"
#include "MKUtils.h"
#include "MKWindowUtils.h"
#include "UIGraphCanvas.h"
#include "UIGraphForm.h"
#include "UIGraphReplay.h"
#include "UIGraphStrings.h"
#include "UIMetafileImage.h"
#include "UIPrintDialog.h"

namespace {

// The hook is a function-local static, so one hook serves all graph windows of the program and is
// built on first use.
TKGraphForm::TDialogHook& DialogHook()
{
    static TKGraphForm::TDialogHook hook;
    return hook;
}

std::string Formatted(const TSL& text, const std::string& name)
{
    return FormatSep(GetDecimalSeparator(), UIText(text), {name});
}

// The ruler sides of a print-axes value.
int AxesSides(int axes)
{
    // The values are the print dialog's ruler choices 0 to 5. Choice 2, for instance, gives a
    // ruler below and one at the left; 0 and anything outside the range give no rulers.
    switch (axes) {
    case 1:
        return rsTop | rsLeft;
    case 2:
        return rsBottom | rsLeft;
    case 3:
        return rsLeft;
    case 4:
        return rsTop;
    case 5:
        return rsBottom;
    default:
        return rsNone;
    }
}

// The rectangle of a drawing with the rulers' strips of `sides` around it.
QRectF WithRulerStrips(QRectF drawing, int sides, double scale)
{
    // Moving one edge of a QRectF leaves the opposite edge where it is, so the rectangle grows
    // outwards and the drawing inside keeps its place. The strip sizes are in 96-dpi pixels and
    // scale brings them to the device: at 600 dpi it is 6.25.
    if (sides & rsTop)
        drawing.setTop(drawing.top() - TKGraphCanvas::kRulerHeight * scale);
    if (sides & rsBottom)
        drawing.setBottom(drawing.bottom() + TKGraphCanvas::kRulerHeight * scale);
    if (sides & rsLeft)
        drawing.setLeft(drawing.left() - TKGraphCanvas::kRulerWidth * scale);
    return drawing;
}

}  // namespace

// Around every output: the world limits saved and set to the view (or to the view cut to the
// drawing), window updates locked; both put back when it goes, also after a failure.
class TKGraphOutputGuard {
public:
    // The update lock is taken in the initializer list, before the limits change, so the window
    // does not repaint with the output's limits.
    TKGraphOutputGuard(TKGraphForm& form, bool withinDrawing) : form_(form), lock_(form.canvas_)
    {
        TKGraphSurface& g = form_.Surface();
        saved_ = g.Limits;
        // With withinDrawing the output stops at the edge of the drawing even if the window shows
        // empty world around it; otherwise the whole view counts. ApplyLimits must follow a change
        // of Limits, here and in the destructor.
        g.Limits = withinDrawing ? ViewWithinLimits(g.View(), form_.Limits) : g.View();
        g.ApplyLimits();
    }
    // The body runs before lock_ is destroyed, so the old limits are back in force before the
    // window may update again.
    ~TKGraphOutputGuard()
    {
        TKGraphSurface& g = form_.Surface();
        g.Limits = saved_;
        g.ApplyLimits();
    }
    TKGraphOutputGuard(const TKGraphOutputGuard&) = delete;
    TKGraphOutputGuard& operator=(const TKGraphOutputGuard&) = delete;

private:
    TKGraphForm& form_;
    TKUpdateLock lock_;
    TKWorldRect saved_;
};

// Returns the hook that was set before, so that a caller can put it back later. The old one must
// be moved out before the new one is stored over it.
TKGraphForm::TDialogHook TKGraphForm::SetDialogHook(TDialogHook hook)
{
    TDialogHook previous = std::move(DialogHook());
    DialogHook() = std::move(hook);
    return previous;
}

// A hook, when set, takes the place of the modal loop: it gets the dialog and its return value is
// passed on as the dialog's result.
int TKGraphForm::ExecDialog(QDialog& dialog)
{
    if (DialogHook())
        return DialogHook()(dialog);
    return dialog.exec();
}

// ---- Ruler ----------------------------------------------------------------------------------------

void TKGraphForm::DistanceRulerButtonClick(bool down)
{
    if (!down) {
        SetInputMode(1);
        return;
    }
    // Kept before the mode changes, because ShowDistance makes the canvas the hint control on
    // every move; EndMeasuring gives this one back.
    savedHintControl_ = HintControl();
    SetInputMode(6);
}

void TKGraphForm::RulerClick(double x, double y)
{
    // Both ends start at the clicked point, so the line has no length until the mouse moves. From
    // here on measuring_ lets PlaceDistanceTip and DoShowHint show the distance.
    rulerStart_ = rulerEnd_ = {x, y};
    measuring_ = true;
    canvas_->SetRuler(true, rulerStart_, rulerEnd_);
}

void TKGraphForm::RulerMove()
{
    const TKWorldPoint w{canvas_->MouseWorldX(), canvas_->MouseWorldY()};
    // The line is redrawn when the mouse has reached another world point, or when an earlier
    // change is still pending. PlaceDistanceTip clears the flag at the end of the same call.
    if (!(w == rulerEnd_))
        hintPending_ = true;
    if (hintPending_) {
        rulerEnd_ = w;
        canvas_->SetRuler(true, rulerStart_, rulerEnd_);
    }
    ShowDistance();
    PlaceDistanceTip();
}

void TKGraphForm::ShowDistance()
{
    // The straight distance in world units, written with two decimals: from (0, 0) to (3, 4) it
    // reads 5 with two zeros after the decimal separator. The status panel, the tip and the
    // control's hint share the one text.
    const double d = std::hypot(rulerStart_.Y - rulerEnd_.Y, rulerStart_.X - rulerEnd_.X);
    const std::string text = UIText(SKGraphDistance) + FloatToStrF(d, ffFixed, 12, 2, GetDecimalSeparator()) + " m";
    panels_[2]->setText(QString::fromStdString(text));
    distanceTip_->setText(QString::fromStdString(text));
    SetHintControl(canvas_);
    SetHintText(text);
}

// Mirrors the tip about the cursor and keeps its gap. With the cursor at (100, 100), the default
// corner (104, 120) and a tip of 50 by 20, mirroring in x gives 200 - 104 - 50 = 46, so the right
// edge is at 96, again 4 pixels away. In y it gives 200 - 120 - 20 = 60, so the bottom edge is at
// 80, again 20 away.
QPoint TKGraphForm::RulerHintPosition(QPoint cursor, QPoint defaultTopLeft, QSize size, bool mirrorX, bool mirrorY)
{
    QPoint p = defaultTopLeft;
    if (mirrorX)
        p.setX(2 * cursor.x() - defaultTopLeft.x() - size.width());
    if (mirrorY)
        p.setY(2 * cursor.y() - defaultTopLeft.y() - size.height());
    return p;
}

void TKGraphForm::PlaceDistanceTip()
{
    hintPending_ = false;
    if (!measuring_ || !canvas_->isVisible())
        return;
    const QPoint cursor = canvas_->mapToGlobal(canvas_->MousePixel());
    // The tip must take the size of its new text first, because the mirrored position is worked
    // out from its width and height.
    distanceTip_->adjustSize();
    const QSize size = distanceTip_->size();
    // Like a tool tip: below and to the right of the cursor, unless the line runs that way.
    const QPoint pos = RulerHintPosition(cursor, cursor + QPoint(4, 20), size, rulerEnd_.X < rulerStart_.X,
                                         rulerEnd_.Y > rulerStart_.Y);
    distanceTip_->move(pos);
    distanceTip_->show();
    distanceTip_->raise();
}

bool TKGraphForm::DoShowHint(QHelpEvent* event)
{
    // While measuring, the tool tip event is used up here, so the usual hint cannot appear beside
    // the distance tip.
    if (measuring_) {
        PlaceDistanceTip();
        return true;
    }
    return TKForm::DoShowHint(event);
}

// Ends what RulerClick began: the line is hidden, the hint control saved in
// DistanceRulerButtonClick comes back and the tip returns to its caption, so the next measurement
// does not start with the old distance.
void TKGraphForm::EndMeasuring()
{
    canvas_->SetRuler(false, rulerStart_, rulerEnd_);
    measuring_ = false;
    hintPending_ = false;
    SetHintText("");
    SetHintControl(savedHintControl_.data());
    distanceTip_->hide();
    distanceTip_->setText(QString::fromStdString(UIText(SKGraphDistanceCaption)));
}

// ---- Background picture ---------------------------------------------------------------------------

void TKGraphForm::SetLocationMap(const TKLocationMap* map)
{
    try {
        // Cleared before any check, so every early return below leaves the canvas without a
        // picture rather than with that of the former map.
        canvas_->ClearBackgroundPicture();
        if (!map)
            return;
        const std::string name = Trim(map->FileName);
        if (name.empty())
            return;  // no picture, no message; the map shown before stays the window's map
        // With an error code the check does not throw on a file system error; such a path, like a
        // folder, is reported as not found.
        std::error_code ec;
        if (!std::filesystem::is_regular_file(std::filesystem::path(name), ec)) {
            ShowMessageDialog(Formatted(SKGraphMapNotFound, "'" + name + "'"), TMsgDlgType::mtWarning, mbOK);
            return;
        }
        // The pointer is stored, not a copy, so the map must live as long as the window uses it.
        // It is set once the file is found: a map whose picture then cannot be read still becomes
        // the window's map.
        locationMap_ = map;
        QImage picture = ReadPictureFile(name);
        if (picture.isNull()) {
            ShowMessageDialog(Formatted(SKGraphMapUnreadable, "'" + name + "'"), TMsgDlgType::mtWarning, mbOK);
            return;
        }
        TKWindowUtils::FadePictureToColor(picture, FadePercent, ToQColor(Surface().ColorCanvasBackground), true);
        canvas_->SetBackgroundPicture(picture, {map->Left, map->Top, map->Right, map->Bottom});
    } catch (const std::exception& e) {
        TKWindowUtils::ShowException(e);
    }
}

// ---- Outputs --------------------------------------------------------------------------------------

int TKGraphForm::PrintAxes() const
{
    // A choice of 0 or more comes from the print dialog and goes before the settings; -1 means
    // that no choice is in force, which is the state PrintActionExecute leaves behind.
    if (printAxesChoice_ >= 0)
        return printAxesChoice_;
    // The settings value is that of page 1. One outside 0 to 5 counts as 0, no rulers.
    const int axes = OutputSettings().GetPagePrintAxes(1);
    return axes >= 0 && axes <= 5 ? axes : 0;
}

const TKProjectSettings& TKGraphForm::OutputSettings() const
{
    // The settings handed to the window come first, then those of the project, then the defaults.
    // The defaults are static because the method returns a reference, which must stay valid after
    // the call.
    static const TKProjectSettings kDefaults;
    if (PageSettings)
        return *PageSettings;
    return HasProjectSettings() ? ProjectSettings() : kDefaults;
}

const std::vector<double>& TKGraphForm::PrintScaleSteps()
{
    // Round steps within one decade, in rising order. OutputView and the print dialog's control
    // both take them from here, so the dialog and the printed page work from the same list.
    static const std::vector<double> kSteps{1, 1.1, 1.25, 1.5, 1.75, 2, 2.5, 3, 3.5, 4, 5, 6, 7.5, 9};
    return kSteps;
}

// Draws on a copy of the window's surface, so its size, offsets and recorded items can be changed
// without touching the screen. The result is a recording at 96 dpi that the painter, the metafile
// or the DXF writer plays back at its own size.
TKGraphSurface TKGraphForm::RecordOutput(const QSize& canvas, double trueSizePixelsPerUnit)
{
    TKGraphSurface out = Surface();
    out.Clear();
    out.SetTrueSize(trueSizePixelsPerUnit);
    // At least one pixel each way, so a tiny or empty target does not give a canvas without size.
    out.SetCanvasSize(std::max(1, canvas.width()), std::max(1, canvas.height()));
    out.OffsetLeft = out.OffsetTop = 0;
    out.DpiX = out.DpiY = 96;
    TKQtFontMetrics metrics(out.FontDraw, 96);
    out.SetFontMetrics(&metrics);
    DrawingAreaPaint(out);
    // metrics is a local object, so the pointer to it must be taken out before the surface is
    // returned; otherwise the returned surface would point to a destroyed object.
    out.SetFontMetrics(nullptr);
    return out;
}

TKGraphSurface TKGraphForm::RecordDrawingFile()
{
    const TKGraphSurface& g = Surface();
    // A deformed drawing has different scales in x and y, so no single number of pixels per metre
    // fits it and 0 is passed instead.
    return RecordOutput(QSize(g.CanvasWidth(), g.CanvasHeight()), g.IsDeformOn() ? 0.0 : kDrawingFilePixelsPerMetre);
}

namespace {

// Metres of paper across a number of device pixels.
double PaperMetres(double pixels, double dpi)
{
    // 600 pixels at 300 dpi are 2 inches, or 0.0508 m. A resolution below 1 counts as 1, which
    // keeps the division from failing on a device that reports 0.
    return pixels / std::max(1.0, dpi) * 0.0254;
}

// The world a surface's canvas shows across and down (more than its view where the view's
// proportions differ from the canvas's and the drawing is not deformed).
double ShownWorldWidth(const TKGraphSurface& g)
{
    return std::fabs(g.PixelToWorldX(g.CanvasWidth()) - g.PixelToWorldX(0));
}

double ShownWorldHeight(const TKGraphSurface& g)
{
    // The absolute value makes the result a size whichever way world Y runs against the canvas
    // pixels.
    return std::fabs(g.PixelToWorldY(g.CanvasHeight()) - g.PixelToWorldY(0));
}

}  // namespace

double TKGraphForm::PageFitScaleX(const QRectF& inner, double dpiX) const
{
    const TKWorldRect& v = canvas_->Surface().View();
    const double paper = PaperMetres(inner.width(), dpiX);
    // The result is the denominator of a scale: a view 100 m wide on 0.2 m of paper gives 500,
    // that is 1:500. It is 0 when there is no paper to draw on.
    return paper > 0 ? std::fabs(v.Right - v.Left) / paper : 0;
}

double TKGraphForm::PageFitScaleY(const QRectF& inner, double dpiY) const
{
    const TKWorldRect& v = canvas_->Surface().View();
    const double paper = PaperMetres(inner.height(), dpiY);
    return paper > 0 ? std::fabs(v.Bottom - v.Top) / paper : 0;
}

double TKGraphForm::PageFitScale(const QRectF& inner, double dpiX, double dpiY)
{
    if (!(inner.width() > 0) || !(inner.height() > 0)) return 0;
    // The larger denominator is the one at which both directions fit: with 500 across and 800
    // down, 1:800 shows the whole view and leaves paper free across. The negated comparisons above
    // also turn away NaN.
    return std::max(PageFitScaleX(inner, dpiX), PageFitScaleY(inner, dpiY));
}

TKWorldRect TKGraphForm::OutputView(const QRectF& inner, double dpiX, double dpiY)
{
    const TKWorldRect& v = Surface().View();
    // Mode 0 keeps the window's view. Mode 1 takes the first round scale made from the page-fit
    // scale, the same in x and y. Any other mode uses PrintScaleX and PrintScaleY as they are.
    if (PrintScaleMode == 0) return v;
    double sx = PrintScaleX, sy = PrintScaleY;
    if (PrintScaleMode == 1) {
        const std::vector<double> nice = MakeNiceScales(PrintScaleSteps(), 1, PageFitScale(inner, dpiX, dpiY));
        if (nice.empty()) return v;
        sx = sy = nice.front();
    }
    // A scale that is zero, negative, infinite or NaN cannot give a rectangle, so the view itself
    // is printed instead.
    if (!(sx > 0) || !(sy > 0) || !std::isfinite(sx) || !std::isfinite(sy)) return v;
    const double paperW = PaperMetres(inner.width(), dpiX), paperH = PaperMetres(inner.height(), dpiY);
    const double cx = (v.Left + v.Right) / 2, cy = (v.Top + v.Bottom) / 2;
    // Half the world size the paper covers at the scale. At 1:500, 0.2 m of paper shows 100 m, so
    // the rectangle reaches 50 m to either side of the view's centre.
    const double hw = paperW * sx / 2, hh = paperH * sy / 2;
    if (!(hw > 0) || !(hh > 0)) return v;
    return TKWorldRect{cx - hw, cy - hh, cx + hw, cy + hh};
}

void TKGraphForm::PrepareOutputFrame(TKPageFrame& frame)
{
    PrepareFrameForPrinting(frame, OutputSettings());
    // The frame calls this back with its drawing area when it draws, so print, preview, clipboard
    // and metafile share one way of drawing. The callback holds this, so the frame must not
    // outlive the window.
    frame.OnDrawContent = [this](QPainter& painter, const QRectF& area) { PaintOutputDrawing(painter, area); };
}

void TKGraphForm::PaintOutputPage(QPainter& painter, const QRectF& page)
{
    TKPageFrame frame;
    PrepareOutputFrame(frame);
    // The paper size is taken from the device that is painted on. An empty text stays empty, so a
    // title block without that entry does not gain one.
    if (QPaintDevice* device = painter.device(); device && !frame.Texts.Text33b.empty())
        frame.Texts.Text33b = PaperSizeName(device->widthMM(), device->heightMM());
    frame.Draw(painter, page);
}

void TKGraphForm::PaintOutputDrawing(QPainter& painter, const QRectF& area)
{
    // 1 stands for 96 dpi, the resolution of the recordings. The lower bound keeps the divisions
    // by scale below away from zero.
    const double scale = painter.device() ? std::max(0.01, painter.device()->logicalDpiX() / 96.0) : 1.0;
    const int sides = AxesSides(PrintAxes());
    // The frame's area without the rulers' strips. Scale and fit refer to this part alone, so
    // turning rulers on makes the drawing area smaller.
    const QRectF inner = TKGraphCanvas::InnerRect(area, sides, scale);
    if (!(inner.width() > 0) || !(inner.height() > 0))
        return;
    if (PrintScaleMode != 0 && painter.device()) {
        // At a scale: the drawing area shows the world rectangle of that scale around the view's
        // centre, whatever the proportions of the window.
        const double dpiX = painter.device()->logicalDpiX(), dpiY = painter.device()->logicalDpiY();
        const TKWorldRect view = OutputView(inner, dpiX, dpiY);
        TKGraphSurface out = Surface();
        out.Clear();
        // The canvas is sized in 96-dpi pixels: 1250 device pixels at 600 dpi become 200. Texts
        // and line widths are laid out at this size and enlarged together when the recording is
        // painted.
        out.SetCanvasSize(std::max(1, int(std::lround(inner.width() / scale))), std::max(1, int(std::lround(inner.height() / scale))));
        out.OffsetLeft = out.OffsetTop = 0;
        out.DpiX = out.DpiY = 96;
        // Deforming lets x and y have their own scales. Without it the surface would keep equal
        // scales and could show more world than the rectangle chosen for the paper.
        out.SetDeformOn(true);
        out.Limits = view;
        out.SetViewOnly(view);
        TKQtFontMetrics metrics(out.FontDraw, 96);
        out.SetFontMetrics(&metrics);
        DrawingAreaPaint(out);
        out.SetFontMetrics(nullptr);
        canvas_->PaintDrawing(painter, WithRulerStrips(inner, sides, scale), out, PrintRasterGrid && out.IsGridOn, sides,
                              scale);
        // The scale is measured from what the recording shows and not copied from the settings, so
        // the text also holds after rounding to whole pixels or when OutputView fell back to the
        // view.
        PaintOutputScale(painter, inner, ShownWorldWidth(out) / PaperMetres(inner.width(), dpiX),
                         ShownWorldHeight(out) / PaperMetres(inner.height(), dpiY));
        return;
    }
    // The drawing keeps the proportions of the drawing area on screen.
    const TKGraphSurface& screen = Surface();
    const double cw = screen.CanvasWidth(), ch = screen.CanvasHeight();
    // The smaller ratio lets the whole canvas fit. A canvas of 800 by 600 in an area of 1600 by
    // 900 gives min(2, 1.5) = 1.5, so the drawing is 1200 by 900 and is centred with 200 pixels
    // free on either side.
    const double fit = std::min(inner.width() / cw, inner.height() / ch);
    if (!(fit > 0))
        return;
    const QSizeF size(cw * fit, ch * fit);
    QRectF fitted(QPointF(inner.left() + (inner.width() - size.width()) / 2, inner.top() + (inner.height() - size.height()) / 2),
                  size);
    const TKGraphSurface recording = RecordOutput(QSize(int(std::lround(size.width() / scale)), int(std::lround(size.height() / scale))));
    // The rulers' strips go around the fitted drawing.
    canvas_->PaintDrawing(painter, WithRulerStrips(fitted, sides, scale), recording, PrintRasterGrid && recording.IsGridOn,
                          sides, scale);
    if (painter.device())
        PaintOutputScale(painter, fitted, ShownWorldWidth(recording) / PaperMetres(fitted.width(), painter.device()->logicalDpiX()),
                         ShownWorldHeight(recording) / PaperMetres(fitted.height(), painter.device()->logicalDpiY()));
}

void TKGraphForm::PaintOutputScale(QPainter& painter, const QRectF& drawing, double scaleX, double scaleY)
{
    // A scale has a meaning on paper when both axes are in the same unit and both numbers are
    // positive and finite; otherwise no text is written.
    if (!AxesShareUnit || !painter.device() || !std::isfinite(scaleX) || !std::isfinite(scaleY) || !(scaleX > 0) ||
        !(scaleY > 0))
        return;
    const std::string text = OutputScaleText(scaleX, scaleY);
    // In the drawing's lower left corner, on white, in 8 points.
    QFont font("Arial");
    font.setPointSizeF(8);
    painter.save();
    painter.setFont(font);
    // Measured for the painter's device, because 8 points take many more pixels on a printer than
    // on screen and the box must fit the text there.
    const QFontMetricsF fm(font, painter.device());
    const QString shown = QString::fromStdString(text);
    const double pad = painter.device()->logicalDpiX() / 25.4; // 1 mm
    // The box stands 1 mm from the left and bottom edges of the drawing. It is 1 mm wider than the
    // text on either side and half a millimetre taller above and below.
    const QRectF box(drawing.left() + pad, drawing.bottom() - pad - fm.height() - pad,
                     fm.horizontalAdvance(shown) + 2 * pad, fm.height() + pad);
    painter.fillRect(box, Qt::white);
    painter.setPen(Qt::black);
    painter.drawText(box, Qt::AlignCenter, shown);
    painter.restore();
}

// For 1000 and 1004 the difference of 4 is within 5.02, so one scale is written, the larger. For
// 1000 and 1010 the difference of 10 exceeds 5.05 and both are written.
std::string TKGraphForm::OutputScaleText(double scaleX, double scaleY)
{
    // One scale when the two agree within half a percent, else both.
    if (std::fabs(scaleX - scaleY) <= 0.005 * std::max(scaleX, scaleY))
        return OutputText(SKGraphPrintScale) + " " + ScaleText(std::max(scaleX, scaleY));
    return OutputText(SKGraphPrintScale) + " X " + ScaleText(scaleX) + ", Y " + ScaleText(scaleY);
}

// Called from the print dialog's OnShow after the dialog is centred; it adds nothing here.
void TKGraphForm::PrintDialogShow(QDialog&) {}

// What the print dialog needs of the window: its round scales, the page-fit scales of the
// frame's drawing area (without the rulers' strips) and where the choices go.
class TKGraphPrintControl final : public TUIPrintGraphControl {
public:
    explicit TKGraphPrintControl(TKGraphForm& form) : form_(form) {}
    std::vector<double> ScaleBaseValues() const override { return TKGraphForm::PrintScaleSteps(); }
    double PageFitScaleX(double width, double height, double dpi) const override
    {
        return form_.PageFitScaleX(Inner(width, height, dpi), dpi);
    }
    double PageFitScaleY(double width, double height, double dpi) const override
    {
        return form_.PageFitScaleY(Inner(width, height, dpi), dpi);
    }
    // Stored where PrintAxes looks first, so the page-fit scales asked for next already allow for
    // the newly chosen rulers.
    void SetPrintableItemIndex(int index) override { form_.printAxesChoice_ = std::clamp(index, 0, 5); }
    void SetPrintRasterGrid(bool on) override { form_.PrintRasterGrid = on; }
    // Modes 1 and 3 are kept; any other value becomes 0, which prints the window's view.
    void SetScaleMode(int mode) override { form_.PrintScaleMode = mode == 1 || mode == 3 ? mode : 0; }
    void SetManualScaleX(double scale) override { form_.PrintScaleX = scale; }
    void SetManualScaleY(double scale) override { form_.PrintScaleY = scale; }
    bool AxesShareUnit() const override { return form_.AxesShareUnit; }

private:
    QRectF Inner(double width, double height, double dpi) const
    {
        // The same inner rectangle and the same lower bound of the scale as in PaintOutputDrawing.
        // The two must stay alike, or the page-fit scales in the dialog would not match the
        // printed drawing area.
        return TKGraphCanvas::InnerRect(QRectF(0, 0, width, height), AxesSides(form_.PrintAxes()), std::max(0.01, dpi / 96.0));
    }
    TKGraphForm& form_;
};

TUIPrintDialog& TKGraphForm::PrintDialog()
{
    // Made on first use and kept, so later prints reuse the same dialog. The control is made
    // before it because the dialog is given a plain pointer to it, while printControl_ owns it.
    if (!printDialog_) {
        printControl_ = std::make_unique<TKGraphPrintControl>(*this);
        printDialog_ = std::make_unique<TUIPrintDialog>();
        printDialog_->ScaleOptions = soScaleNone;
        printDialog_->GraphControl = printControl_.get();
    }
    return *printDialog_;
}

namespace {

std::string PrintJobTitle()
{
    std::string title = HasVersionInfo() ? VersionInfo().GetProductName() : std::string("Pylora");
    // The folder is left out: with the input file /work/a.dat the title ends in " - a.dat".
    // Without an input file it is the product name alone.
    if (HasGlobals() && !Globals().GetInputFileName().empty())
        title += " - " + std::filesystem::path(Globals().GetInputFileName()).filename().string();
    return title;
}

}  // namespace

void TKGraphForm::PreparePrintDialog()
{
    TUIPrintDialog& dialog = PrintDialog();
    dialog.GraphControl = printControl_.get();
    // The dialog counts its items from 1 and the texts from 0, so item i + 1 stands for axes value
    // i. The item index set below counts from 0 again and equals the axes value.
    for (int i = 0; i < 6; ++i)
        dialog.SetPrintableItem(i + 1, UIText(SKGraphPrintAxes[i]));
    dialog.SetPrintableItem(7, std::string());
    dialog.SetPrintableItemIndex(PrintAxes());
    // While a preview is open the dialog gets no preview callback, so a print started from a
    // preview cannot open a second one.
    if (UsePrintDialogPreview && !previewing_)
        dialog.OnPreview = [this](TUIPrintDialog&) { PreviewActionExecute(); };
    else
        dialog.OnPreview = nullptr;
    dialog.OnShow = [this](QDialog& d) {
        TKWindowUtils::CenterWindowOnWindow(window(), &d);
        PrintDialogShow(d);
    };
}

void TKGraphForm::PrintActionExecute()
{
    // The print dialog's rulers and scale hold for this print only.
    struct TChoices {
        TKGraphForm& Form;
        ~TChoices()
        {
            Form.printAxesChoice_ = -1;
            Form.PrintScaleMode = 0;
        }
    };
    try {
        // A print started from the preview runs inside the preview's own guard, which already
        // holds the limits and the lock, so a second one is not taken.
        std::optional<TKGraphOutputGuard> guard;
        if (!previewing_)
            guard.emplace(*this, false);
        TKPrinterHelper::CheckPrinter();
        const TKProjectSettings& settings = OutputSettings();
        TKPrinterHelper::SetOrientation(settings.GetPageOrientation(1));
        TKPageFrame frame;
        PrepareOutputFrame(frame);
        TUIPrintDialog& dialog = PrintDialog();
        // A print started from a preview started from this dialog gives the component back as
        // it found it (its frame lives only as long as that print).
        struct TDialogState {
            // Dialog must stay the first member, because the initial values of the others are read
            // through it.
            TUIPrintDialog& Dialog;
            TKPageFrame* Frame = Dialog.FrameControl;
            std::function<void(TUIPrintDialog&)> Preview = Dialog.OnPreview;
            std::function<void(QDialog&)> Show = Dialog.OnShow;
            ~TDialogState()
            {
                Dialog.FrameControl = Frame;
                Dialog.OnPreview = std::move(Preview);
                Dialog.OnShow = std::move(Show);
            }
        } state{dialog};
        // Declared before the dialog is prepared, so the choices are reset on leaving the block,
        // also when printing throws.
        TChoices choices{*this};
        PreparePrintDialog();
        // Read after PreparePrintDialog has set the item, so the choice starts from the value of
        // the settings and PrintAxes agrees with what the dialog shows.
        printAxesChoice_ = dialog.PrintableItemIndex();
        TKPrinterHelper::PrintFrame(this, frame, PrintJobTitle(), &dialog, settings);
    } catch (const std::exception& e) {
        TKWindowUtils::ShowException(e);
    }
}

void TKGraphForm::PreviewActionExecute()
{
    try {
        TKGraphOutputGuard guard(*this, false);
        // Marks the preview as open for as long as the block runs, also if it throws.
        // PrintActionExecute and PreparePrintDialog read the flag.
        struct TPreviewing {
            bool& Flag;
            explicit TPreviewing(bool& f) : Flag(f) { Flag = true; }
            ~TPreviewing() { Flag = false; }
        } previewing(previewing_);
        TKPrinterHelper::CheckPrinter();
        // Declared before the dialog, which holds a pointer to it, so the frame is destroyed after
        // the dialog.
        TKPageFrame frame;
        PrepareOutputFrame(frame);
        TKPrintPreviewFrameDlg dialog(this);
        dialog.Settings = &OutputSettings();
        dialog.FrameControl = &frame;
        if (AllowPrintFromPreview)
            dialog.OnPrint = [this](TKPrintPreviewDlg&) { PrintActionExecute(); };
        dialog.OnPageSetup = OnPreviewPageSetup;
        ExecDialog(dialog);
    } catch (const std::exception& e) {
        TKWindowUtils::ShowException(e);
    }
}

void TKGraphForm::OutputPaperMM(double& width, double& height) const
{
    const TKPrinterMetrics m = TKPrinterHelper::GetMetrics();
    const double w = m.PhysicalWidth * 25.4 / std::max(1.0, m.DpiX), h = m.PhysicalHeight * 25.4 / std::max(1.0, m.DpiY);
    const bool landscape = OutputSettings().GetPageOrientation(1) == 1;
    // The orientation of the settings decides which side is the width, whatever way round the
    // printer reports the sheet: 210 by 297 mm becomes 297 by 210 in landscape.
    width = landscape ? std::max(w, h) : std::min(w, h);
    height = landscape ? std::min(w, h) : std::max(w, h);
}

void TKGraphForm::ExportClipboardActionExecute()
{
    try {
        TKGraphOutputGuard guard(*this, false);
        // The framed sheet as on paper (150 dpi), as the print shows it.
        const TKProjectSettings& settings = OutputSettings();
        TKPrinterHelper::SetOrientation(settings.GetPageOrientation(1));
        double paperW = 0, paperH = 0;
        OutputPaperMM(paperW, paperH);
        constexpr double kDpi = 150;
        // A sheet of 210 by 297 mm becomes 1240 by 1754 pixels at 150 dpi.
        QImage image(std::max(1, int(std::lround(paperW / 25.4 * kDpi))), std::max(1, int(std::lround(paperH / 25.4 * kDpi))),
                     QImage::Format_ARGB32_Premultiplied);
        // Set before painting, because PaintOutputPage and PaintOutputDrawing read the resolution
        // and paper size from the image; with the default values the rulers and texts would come
        // out at the wrong size.
        image.setDotsPerMeterX(int(std::lround(kDpi / 0.0254)));
        image.setDotsPerMeterY(int(std::lround(kDpi / 0.0254)));
        image.fill(Qt::white);
        QPainter painter(&image);
        PaintOutputPage(painter, QRectF(0, 0, image.width(), image.height()));
        // Painting must be finished before the image is handed on and saved.
        painter.end();
        auto* data = new QMimeData;
        data->setImageData(image);
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG");
        data->setData("image/png", png);
        // The drawing as a metafile picture too, for programs that paste vector drawings.
        const TKGraphSurface recording = RecordOutput(QSize(Surface().CanvasWidth(), Surface().CanvasHeight()));
        const std::string wmf = WmfBytes(recording);
        data->setData(QStringLiteral("image/x-wmf"), QByteArray(wmf.data(), qsizetype(wmf.size())));
        // The clipboard takes ownership of the data object here, so it is not deleted in this
        // method.
        QApplication::clipboard()->setMimeData(data);
    } catch (const std::exception& e) {
        TKWindowUtils::ShowException(e);
    }
}

bool TKGraphForm::ExportToFile(const std::string& fileName)
{
    std::string ext = std::filesystem::path(fileName).extension().string();
    // Compared in lower case, so Plan.DXF is accepted. The unsigned parameter matters because
    // tolower is undefined for negative character values.
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    if (ext != ".dxf" && ext != ".wmf")
        return false;
    bool written = false;
    try {
        if (ext == ".dxf") {
            // The drawing file holds the view cut to the drawing, as the window shows it.
            TKGraphOutputGuard guard(*this, true);
            WriteDxfFile(RecordDrawingFile(), fileName, TKDxfContent::CanvasOnly);
        } else {
            // The metafile is the framed sheet of the print: the page frame, the title block and
            // the view in its drawing area, on the paper of page 1's orientation.
            const TKProjectSettings& settings = OutputSettings();
            // Without a printer its orientation is left alone; OutputPaperMM still applies the
            // orientation of the settings to the size it gets.
            if (TKPrinterHelper::IsPrinterAvailable()) TKPrinterHelper::SetOrientation(settings.GetPageOrientation(1));
            TKGraphOutputGuard guard(*this, false);
            double paperW = 0, paperH = 0;
            OutputPaperMM(paperW, paperH);
            TKPageFrame frame;
            PrepareOutputFrame(frame);
            // The metafile is not drawn through PaintOutputPage, so the paper size text is set
            // here, from the size in millimetres, again only when the entry is not empty.
            if (!frame.Texts.Text33b.empty())
                frame.Texts.Text33b = PaperSizeName(paperW, paperH);
            WriteSheetMetafile(frame, paperW, paperH, fileName);
        }
        written = true;
    } catch (const std::exception&) {
        written = false;
    }
    // The guard has already gone at this point, after success or failure, so the window has its
    // own limits and may repaint while a message is open.
    if (!written) {
        ShowMessageDialog(Formatted(SKGraphNotWritten, fileName), TMsgDlgType::mtInformation, mbOK);
    } else {
        // The file is followed by the dialog that opens it or its folder, as every export is.
        ShowExportComplete(this, fileName, [this](QDialog& dialog) { return ExecDialog(dialog); });
    }
    return written;
}

void TKGraphForm::SetPreviewPageSetup(std::function<void()> pageSetup)
{
    // An empty function is stored as no callback at all, because a wrapper around it would look
    // usable to the preview and throw when called.
    if (pageSetup)
        OnPreviewPageSetup = [setup = std::move(pageSetup)](TKPrintPreviewDlg&) { setup(); };
    else
        OnPreviewPageSetup = nullptr;
}

namespace {

QString BaseName(const std::string& document)
{
    if (document.empty())
        return {};
    // Removes the last extension and keeps the folder: /work/plan.v2.dat becomes /work/plan.v2.
    // The dialog then starts with the document's name but not its file type.
    std::filesystem::path p(document);
    p.replace_extension();
    return QString::fromStdString(p.string());
}

}  // namespace

void TKGraphForm::ExportActionExecute()
{
    try {
        RefreshDrawing();
        SetLanguageTexts();
        QFileDialog dialog(this, QString::fromStdString(UIText(SKGraphExportTitle)));
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        const QStringList filters{QString::fromStdString(UIText(SKGraphFilterWmf)),
                                  QString::fromStdString(UIText(SKGraphFilterDxf)),
                                  QString::fromStdString(UIText(SKGraphFilterAll))};
        dialog.setNameFilters(filters);
        dialog.setDefaultSuffix("wmf");
        // The default extension follows the chosen file type; "All files" keeps it.
        connect(&dialog, &QFileDialog::filterSelected, &dialog, [&dialog, filters](const QString& f) {
            // The filter texts are captured by value and compared with the one chosen. The dialog
            // is also the connection's context, so the connection ends with it.
            if (f == filters[0])
                dialog.setDefaultSuffix("wmf");
            else if (f == filters[1])
                dialog.setDefaultSuffix("dxf");
        });
        if (!DocumentFileName.empty())
            dialog.selectFile(BaseName(DocumentFileName));
        const std::string name = ExecSaveFileDialog(dialog, [this](QDialog& d) { return ExecDialog(d); });
        // An empty name means that no file was chosen, and nothing is written.
        if (name.empty()) return;
        ExportToFile(name);
    } catch (const std::exception& e) {
        TKWindowUtils::ShowException(e);
    }
}

void TKGraphForm::ExportWMFActionExecute()
{
    try {
        QFileDialog dialog(this, QString::fromStdString(UIText(SKGraphExportWmfTitle)));
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setNameFilters(
            {QString::fromStdString(UIText(SKGraphFilterEmf)), QString::fromStdString(UIText(SKGraphFilterAll))});
        dialog.setDefaultSuffix("wmf");
        if (!DocumentFileName.empty())
            dialog.selectFile(BaseName(DocumentFileName));
        std::string name = ExecSaveFileDialog(dialog, [this](QDialog& d) { return ExecDialog(d); });
        if (name.empty()) return;
        SetLanguageTexts();
        std::string ext = std::filesystem::path(name).extension().string();
        std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return char(std::tolower(c)); });
        // The ending is added and not exchanged, so plan.v2 becomes plan.v2.wmf and no part of the
        // typed name is lost. ExportToFile picks the format by extension, so the name must end in
        // .wmf here.
        if (ext != ".wmf") {
            name += ".wmf";
            // The file dialog dealt with the name as typed; the lengthened name may belong to
            // another existing file, so replacing it has to be confirmed separately.
            if (!ConfirmReplaceFile(name)) return;
        }
        ExportToFile(name);
    } catch (const std::exception& e) {
        TKWindowUtils::ShowException(e);
    }
}
