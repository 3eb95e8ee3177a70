// The graph window's distance ruler, background picture and outputs: print, print preview,
// clipboard, the WMF file and the Export dialog (WMF or DXF).
#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <optional>

#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QComboBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QHelpEvent>
#include <QImage>
#include <QLabel>
#include <QMimeData>
#include <QPainter>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>

#include "MKDrawingExport.h"
#include "MKMessageDialog.h"
#include "MKFrameUIStrings.h"
#include "MKNiceScales.h"
#include "MKNumbers.h"
#include "MKProjectSettings.h"
#include "MKUtils.h"
#include "MKWindowUtils.h"
#include "PLInputFileLocationMap.h"
#include "UIGraphCanvas.h"
#include "UIGraphForm.h"
#include "UIGraphReplay.h"
#include "UIGraphStrings.h"
#include "UIMetafileImage.h"

namespace {

TKGraphPrintFrame& PrintFrame()
{
    static TKGraphPrintFrame frame;
    return frame;
}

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
    TKGraphOutputGuard(TKGraphForm& form, bool withinDrawing) : form_(form), lock_(form.canvas_)
    {
        TKGraphSurface& g = form_.Surface();
        saved_ = g.Limits;
        g.Limits = withinDrawing ? ViewWithinLimits(g.View(), form_.Limits) : g.View();
        g.ApplyLimits();
    }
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

void TKGraphForm::SetPrintFrame(TKGraphPrintFrame frame)
{
    PrintFrame() = std::move(frame);
}

TKGraphForm::TDialogHook TKGraphForm::SetDialogHook(TDialogHook hook)
{
    TDialogHook previous = std::move(DialogHook());
    DialogHook() = std::move(hook);
    return previous;
}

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
    savedHintControl_ = HintControl();
    SetInputMode(6);
}

void TKGraphForm::RulerClick(double x, double y)
{
    rulerStart_ = rulerEnd_ = {x, y};
    measuring_ = true;
    canvas_->SetRuler(true, rulerStart_, rulerEnd_);
}

void TKGraphForm::RulerMove()
{
    const TKWorldPoint w{canvas_->MouseWorldX(), canvas_->MouseWorldY()};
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
    const double d = std::hypot(rulerStart_.Y - rulerEnd_.Y, rulerStart_.X - rulerEnd_.X);
    const std::string text = UIText(SKGraphDistance) + FloatToStrF(d, ffFixed, 12, 2, GetDecimalSeparator()) + " m";
    panels_[2]->setText(QString::fromStdString(text));
    distanceTip_->setText(QString::fromStdString(text));
    SetHintControl(canvas_);
    SetHintText(text);
}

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
    if (measuring_) {
        PlaceDistanceTip();
        return true;
    }
    return TKForm::DoShowHint(event);
}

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

void TKGraphForm::SetLocationMap(const TPLLocationMap* map)
{
    try {
        canvas_->ClearBackgroundPicture();
        if (!map)
            return;
        const std::string name = Trim(map->FileName);
        if (name.empty())
            return;  // no picture, no message; the map shown before stays the window's map
        std::error_code ec;
        if (!std::filesystem::is_regular_file(std::filesystem::path(name), ec)) {
            ShowMessageDialog(Formatted(SKGraphMapNotFound, "'" + name + "'"), TMsgDlgType::mtWarning, mbOK);
            return;
        }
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
    if (printAxesChoice_ >= 0)
        return printAxesChoice_;
    const int axes = PageSettings ? PageSettings->GetPagePrintAxes(1) : 0;
    return axes >= 0 && axes <= 5 ? axes : 0;
}

TKGraphSurface TKGraphForm::RecordOutput(const QSize& canvas)
{
    TKGraphSurface out = Surface();
    out.Clear();
    out.SetCanvasSize(std::max(1, canvas.width()), std::max(1, canvas.height()));
    out.OffsetLeft = out.OffsetTop = 0;
    out.DpiX = out.DpiY = 96;
    TKQtFontMetrics metrics(out.FontDraw, 96);
    out.SetFontMetrics(&metrics);
    DrawingAreaPaint(out);
    out.SetFontMetrics(nullptr);
    return out;
}

double TKGraphForm::PageFitScale(const QRectF& inner, double dpiX, double dpiY)
{
    const TKWorldRect v = Surface().View();
    const double paperW = inner.width() / std::max(1.0, dpiX) * 0.0254, paperH = inner.height() / std::max(1.0, dpiY) * 0.0254;
    if (!(paperW > 0) || !(paperH > 0)) return 0;
    return std::max(std::fabs(v.Right - v.Left) / paperW, std::fabs(v.Bottom - v.Top) / paperH);
}

TKWorldRect TKGraphForm::OutputView(const QRectF& inner, double dpiX, double dpiY)
{
    const TKWorldRect& v = Surface().View();
    if (PrintScaleMode == 0) return v;
    double sx = PrintScaleX, sy = PrintScaleY;
    if (PrintScaleMode == 1) {
        const std::vector<double> nice = MakeNiceScales({1, 2, 5}, 1, PageFitScale(inner, dpiX, dpiY));
        if (nice.empty()) return v;
        sx = sy = nice.front();
    }
    if (!(sx > 0) || !(sy > 0) || !std::isfinite(sx) || !std::isfinite(sy)) return v;
    const double paperW = inner.width() / std::max(1.0, dpiX) * 0.0254, paperH = inner.height() / std::max(1.0, dpiY) * 0.0254;
    const double cx = (v.Left + v.Right) / 2, cy = (v.Top + v.Bottom) / 2;
    const double hw = paperW * sx / 2, hh = paperH * sy / 2;
    if (!(hw > 0) || !(hh > 0)) return v;
    return TKWorldRect{cx - hw, cy - hh, cx + hw, cy + hh};
}

void TKGraphForm::PaintOutputPage(QPainter& painter, const QRectF& page)
{
    QRectF area = page;
    if (PrintFrame())
        area = PrintFrame()(painter, page, *this);
    const double scale = painter.device() ? std::max(0.01, painter.device()->logicalDpiX() / 96.0) : 1.0;
    const int sides = AxesSides(PrintAxes());
    const QRectF inner = TKGraphCanvas::InnerRect(area, sides, scale);
    if (PrintScaleMode != 0 && painter.device() && inner.width() > 0 && inner.height() > 0) {
        // At a scale: the drawing area shows the world rectangle of that scale around the view's
        // centre, whatever the proportions of the window.
        const double dpiX = painter.device()->logicalDpiX(), dpiY = painter.device()->logicalDpiY();
        const TKWorldRect view = OutputView(inner, dpiX, dpiY);
        TKGraphSurface out = Surface();
        out.Clear();
        out.SetCanvasSize(std::max(1, int(std::lround(inner.width() / scale))), std::max(1, int(std::lround(inner.height() / scale))));
        out.OffsetLeft = out.OffsetTop = 0;
        out.DpiX = out.DpiY = 96;
        out.SetDeformOn(true);
        out.Limits = view;
        out.SetViewOnly(view);
        TKQtFontMetrics metrics(out.FontDraw, 96);
        out.SetFontMetrics(&metrics);
        DrawingAreaPaint(out);
        out.SetFontMetrics(nullptr);
        canvas_->PaintDrawing(painter, WithRulerStrips(inner, sides, scale), out, false, sides, scale);
        return;
    }
    // The drawing keeps the proportions of the drawing area on screen.
    const TKGraphSurface& screen = Surface();
    const double cw = screen.CanvasWidth(), ch = screen.CanvasHeight();
    const double fit = std::min(inner.width() / cw, inner.height() / ch);
    if (!(fit > 0))
        return;
    const QSizeF size(cw * fit, ch * fit);
    QRectF fitted(QPointF(inner.left() + (inner.width() - size.width()) / 2, inner.top() + (inner.height() - size.height()) / 2),
                  size);
    const TKGraphSurface recording = RecordOutput(QSize(int(std::lround(size.width() / scale)), int(std::lround(size.height() / scale))));
    // The rulers' strips go around the fitted drawing.
    canvas_->PaintDrawing(painter, WithRulerStrips(fitted, sides, scale), recording, false, sides, scale);
}

void TKGraphForm::PrintTo(QPrinter& printer)
{
    QPainter painter;
    if (!painter.begin(&printer))
        return;
    const QRectF page(QPointF(0, 0), printer.pageLayout().paintRectPixels(printer.resolution()).size());
    PaintOutputPage(painter, page);
    painter.end();
}

namespace {

void SetUpPrinter(QPrinter& printer, const TKProjectSettings* settings)
{
    TKProjectSettings defaults;
    const TKProjectSettings& s = settings ? *settings : defaults;
    printer.setPageOrientation(s.GetPageOrientation(1) == TKProjectSettings::kPortrait ? QPageLayout::Portrait
                                                                                        : QPageLayout::Landscape);
    printer.setPageMargins(QMarginsF(s.GetPageMarginLeft(1), s.GetPageMarginTop(1), s.GetPageMarginRight(1),
                                     s.GetPageMarginBottom(1)),
                           QPageLayout::Millimeter);
}

}  // namespace

void TKGraphForm::PrintActionExecute()
{
    try {
        std::optional<TKGraphOutputGuard> guard;
        if (!previewing_)
            guard.emplace(*this, false);
        QPrinter printer(QPrinter::HighResolution);
        SetUpPrinter(printer, PageSettings);
        QPrintDialog dialog(&printer, this);
        // The printable items: which rulers go around the printed drawing.
        auto* axesPage = new QWidget;
        axesPage->setWindowTitle(QString::fromStdString(UIText(SKGraphPrintAxesTab)));
        auto* form = new QFormLayout(axesPage);
        auto* axes = new QComboBox;
        axes->setObjectName("PrintAxes");
        for (const TSL& item : SKGraphPrintAxes)
            axes->addItem(QString::fromStdString(UIText(item)));
        axes->setCurrentIndex(PrintAxes());
        form->addRow(QString::fromStdString(UIText(SKGraphPrintAxesTab)), axes);
        // The scale: the view fitted to the page, the first round scale that holds it, or a
        // round scale from 1 : the page-fit scale upwards.
        auto* scaling = new QComboBox;
        scaling->setObjectName("PrintScale");
        auto plain = [](const TSL& text) {
            QString t = QString::fromStdString(UIText(text));
            return t.remove('&');
        };
        scaling->addItem(plain(SKPdPageFit));
        scaling->addItem(plain(SKPdNiceScales));
        const QRectF area = EstimatedPrintArea(printer);
        const std::vector<double> scales =
            MakeNiceScales({1, 2, 5}, 10, PageFitScale(area, printer.resolution(), printer.resolution()));
        for (double v : scales)
            scaling->addItem(QString::fromStdString(ScaleText(v)));
        scaling->setCurrentIndex(0);
        form->addRow(plain(SKPdScaling), scaling);
        dialog.setOptionTabs({axesPage});
        if (ExecDialog(dialog) != QDialog::Accepted)
            return;
        printAxesChoice_ = axes->currentIndex();
        const int choice = scaling->currentIndex();
        PrintScaleMode = choice <= 0 ? 0 : choice == 1 ? 1 : 3;
        if (choice >= 2 && std::size_t(choice - 2) < scales.size())
            PrintScaleX = PrintScaleY = scales[std::size_t(choice - 2)];
        PrintTo(printer);
        printAxesChoice_ = -1;
        PrintScaleMode = 0;
    } catch (const std::exception& e) {
        printAxesChoice_ = -1;
        PrintScaleMode = 0;
        TKWindowUtils::ShowException(e);
    }
}

QRectF TKGraphForm::EstimatedPrintArea(QPrinter& printer)
{
    const QRectF page(QPointF(0, 0), printer.pageLayout().paintRectPixels(printer.resolution()).size());
    if (!PrintFrame() || page.isEmpty())
        return page;
    // The frame drawn once on a small picture of the page at an eighth of the resolution.
    constexpr double k = 8;
    QImage probe(std::max(1, int(page.width() / k)), std::max(1, int(page.height() / k)), QImage::Format_RGB32);
    const int dpm = std::max(1, int(std::lround(printer.resolution() / k / 0.0254)));
    probe.setDotsPerMeterX(dpm);
    probe.setDotsPerMeterY(dpm);
    QPainter p(&probe);
    const QRectF a = PrintFrame()(p, QRectF(0, 0, probe.width(), probe.height()), *this);
    p.end();
    return QRectF(a.left() * k, a.top() * k, a.width() * k, a.height() * k);
}

void TKGraphForm::PreviewActionExecute()
{
    try {
        TKGraphOutputGuard guard(*this, false);
        struct TPreviewing {
            bool& Flag;
            explicit TPreviewing(bool& f) : Flag(f) { Flag = true; }
            ~TPreviewing() { Flag = false; }
        } previewing(previewing_);
        QPrinter printer(QPrinter::HighResolution);
        SetUpPrinter(printer, PageSettings);
        QPrintPreviewDialog dialog(&printer, this);
        connect(&dialog, &QPrintPreviewDialog::paintRequested, this, [this](QPrinter* p) {
            try {
                PrintTo(*p);
            } catch (const std::exception& e) {
                TKWindowUtils::ShowException(e);
            }
        });
        ExecDialog(dialog);
    } catch (const std::exception& e) {
        TKWindowUtils::ShowException(e);
    }
}

void TKGraphForm::ExportClipboardActionExecute()
{
    try {
        TKGraphOutputGuard guard(*this, false);
        const TKGraphSurface recording = RecordOutput(QSize(Surface().CanvasWidth(), Surface().CanvasHeight()));
        const int sides = AxesSides(PrintAxes());
        QRectF target(0, 0, recording.CanvasWidth(), recording.CanvasHeight());
        if (sides & rsTop)
            target.setHeight(target.height() + TKGraphCanvas::kRulerHeight);
        if (sides & rsBottom)
            target.setHeight(target.height() + TKGraphCanvas::kRulerHeight);
        if (sides & rsLeft)
            target.setWidth(target.width() + TKGraphCanvas::kRulerWidth);
        QImage image(target.size().toSize(), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::white);
        QPainter painter(&image);
        canvas_->PaintDrawing(painter, target, recording, false, sides, 1.0);
        painter.end();
        auto* data = new QMimeData;
        data->setImageData(image);
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG");
        data->setData("image/png", png);
        // The drawing as a metafile picture too, for programs that paste vector drawings.
        const std::string wmf = WmfBytes(recording);
        data->setData(QStringLiteral("image/x-wmf"), QByteArray(wmf.data(), qsizetype(wmf.size())));
        QApplication::clipboard()->setMimeData(data);
    } catch (const std::exception& e) {
        TKWindowUtils::ShowException(e);
    }
}

bool TKGraphForm::ExportToFile(const std::string& fileName)
{
    std::string ext = std::filesystem::path(fileName).extension().string();
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    if (ext != ".dxf" && ext != ".wmf")
        return false;
    bool written = false;
    try {
        TKGraphOutputGuard guard(*this, ext == ".dxf");
        const TKGraphSurface recording = RecordOutput(QSize(Surface().CanvasWidth(), Surface().CanvasHeight()));
        if (ext == ".dxf")
            WriteDxfFile(recording, fileName);
        else
            WriteWmfFile(recording, fileName);
        written = true;
    } catch (const std::exception&) {
        written = false;
    }
    if (written)
        ShowMessageDialog(Formatted(SKGraphWritten, fileName), TMsgDlgType::mtInformation, mbOK);
    else
        ShowMessageDialog(Formatted(SKGraphNotWritten, fileName), TMsgDlgType::mtInformation, mbOK);
    return written;
}

namespace {

QString BaseName(const std::string& document)
{
    if (document.empty())
        return {};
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
            if (f == filters[0])
                dialog.setDefaultSuffix("wmf");
            else if (f == filters[1])
                dialog.setDefaultSuffix("dxf");
        });
        if (!DocumentFileName.empty())
            dialog.selectFile(BaseName(DocumentFileName));
        if (ExecDialog(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty())
            return;
        ExportToFile(dialog.selectedFiles().first().toStdString());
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
        if (ExecDialog(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty())
            return;
        SetLanguageTexts();
        std::string name = dialog.selectedFiles().first().toStdString();
        std::string ext = std::filesystem::path(name).extension().string();
        std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return char(std::tolower(c)); });
        if (ext != ".wmf")
            name += ".wmf";
        ExportToFile(name);
    } catch (const std::exception& e) {
        TKWindowUtils::ShowException(e);
    }
}
