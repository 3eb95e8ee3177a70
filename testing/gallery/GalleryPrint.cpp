// Framed drawings: the frame form with a small foundation plan, its print preview, the print
// dialog with its scale lists, the page setup dialog and the export-complete dialog.
#include <QPainter>

#include "MKCompanyData.h"
#include "MKFrameForm.h"
#include "MKFrameUIStrings.h"
#include "MKPageSetupDlg.h"
#include "MKPrintPreviewDlg.h"
#include "MKPrinterHelper.h"
#include "MKProjectSettings.h"
#include "PyloraGallery.h"
#include "UIPrintDialog.h"

namespace {

// Forms and dialogs below keep the address of this object. Being static, it is filled once, at the
// first call, and outlives the windows that point to it.
const TKProjectSettings& GallerySettings()
{
    static const TKProjectSettings s = [] {
        TKProjectSettings p;
        p.Title1 = "Bearing piles Block A";
        p.Title2 = "Foundation plan, pile positions";
        p.Title3 = "Design phase";
        p.ProjectId = "P-2031";
        p.AnnexNum = "7";
        p.DrawnBy = "J. Builder";
        p.UseCurrentDate = false;
        p.DateStamp = "01-12-2026";
        return p;
    }();
    return s;
}

// Static for the same reason as the project settings: the frame form is given its address.
const TKCompanyData& GalleryCompany()
{
    static const TKCompanyData c = [] {
        TKCompanyData d;
        d.Clear();
        d.Name1 = "Ground Works";
        d.Name2 = "Geotechnical Engineering";
        d.Address = "Harbour Road 1";
        d.PostalCode = "1234 AB";
        d.City = "Sampletown";
        d.Telephone = "+31 00 000 0000";
        d.Email = "info@example.com";
        return d;
    }();
    return c;
}

// A plan of 4 x 6 piles under a strip, drawn into the frame's drawing area.
void DrawPilePlan(QPainter& p, const QRectF& area)
{
    // The painter belongs to the caller, so its pens, font and hints are put back by the restore
    // at the end.
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    // The smaller of the two scales, so the plan fits both ways: an area of 340 by 330 gives
    // min(10, 15) = 10 pixels per metre. The 34 by 22 leaves half a metre on either side of the
    // strip of 33 by 21.
    const double unit = std::min(area.width() / 34.0, area.height() / 22.0);  // one metre
    // The first pile. The piles span 5 x 6 = 30 m across and 3 x 6 = 18 m down, so half of each,
    // 15 and 9, puts the plan in the middle.
    const QPointF origin(area.center().x() - 15 * unit, area.center().y() - 9 * unit);
    // At least one pixel wide: at 10 pixels per metre the factor alone would give 0.6.
    const double pen = std::max(1.0, unit * 0.06);
    p.setPen(QPen(QColor(120, 120, 120), pen, Qt::DashLine));
    p.drawRect(QRectF(origin + QPointF(-1.5 * unit, -1.5 * unit), QSizeF(33 * unit, 21 * unit)));
    QFont f("Liberation Sans");
    // A pixel size must be above zero, and the conversion to int cuts off: at 1 pixel per metre
    // 0.55 becomes 0, which is raised to 1.
    f.setPixelSize(std::max(1, int(unit * 0.55)));
    p.setFont(f);
    int n = 1;
    for (int row = 0; row < 4; ++row) {
        for (int col = 0; col < 6; ++col) {
            const QPointF c = origin + QPointF(col * 6 * unit, row * 6 * unit);
            p.setPen(QPen(Qt::black, pen * 1.5));
            p.setBrush(QColor(230, 230, 230));
            p.drawEllipse(c, 0.6 * unit, 0.6 * unit);
            p.setPen(Qt::black);
            // The number runs on across the rows: P1 to P6 in the top row, P24 at the end of the
            // bottom one.
            p.drawText(QRectF(c.x() + 0.8 * unit, c.y() - 1.6 * unit, 3 * unit, unit), Qt::AlignLeft, QString("P%1").arg(n++));
        }
    }
    // A dimension line along the first row.
    p.setPen(QPen(Qt::darkBlue, pen));
    // The vertical axis points down, so 20 m lies below the bottom row at 18 m and half a metre
    // below the strip's edge at 19.5 m. The line is 30 m long, the distance between the first and
    // the last column.
    const double y = origin.y() + 20 * unit;
    p.drawLine(QPointF(origin.x(), y), QPointF(origin.x() + 30 * unit, y));
    p.drawText(QRectF(origin.x(), y - 1.2 * unit, 30 * unit, unit), Qt::AlignHCenter, "30.00 m");
    p.restore();
}

// The caller gets a new form to own. Its settings and company data are pointers to the static
// objects above, so they must not be deleted with it.
TKFrameForm* MakeFrameForm()
{
    auto* form = new TKFrameForm;
    form->setWindowTitle("Foundation plan");
    form->Settings = &GallerySettings();
    form->Company = &GalleryCompany();
    form->OnDrawContent = DrawPilePlan;
    form->SetTitle("Top view of the foundation plan");
    form->SetSubTitle("Pile positions, ground level NAP -0.50 m");
    return form;
}

// The drawing the print dialog scales: 33 m x 21 m.
class PlanScales : public TUIPrintGraphControl {
public:
    // The scale at which the 33 m just fill the width: w / dpi gives inches, and 0.0254 turns them
    // into metres. For 3300 dots at 300 dpi that is 11 inches or 0.2794 m, so about 1:118. The
    // height below works the same way with 21 m.
    double PageFitScaleX(double w, double, double dpi) const override { return 33.0 / (w / dpi * 0.0254); }
    double PageFitScaleY(double, double h, double dpi) const override { return 21.0 / (h / dpi * 0.0254); }
    // The setters ignore what the dialog passes on: the plan has no state to change, and the fit
    // scales above stay the same.
    void SetPrintableItemIndex(int) override {}
    void SetPrintRasterGrid(bool) override {}
    void SetScaleMode(int) override {}
    void SetManualScaleX(double) override {}
    void SetManualScaleY(double) override {}
};

} // namespace

PYLORA_GALLERY_WINDOW(TKFrameForm)
{
    return MakeFrameForm();
}

PYLORA_GALLERY_WINDOW(TKPrintPreviewFrameDlg)
{
    // One form, kept for the rest of the process, because the dialog merely points at its drawing
    // frame. The frame is refreshed before the first preview uses it.
    static TKFrameForm* owner = [] {
        TKFrameForm* f = MakeFrameForm();
        f->RefreshFrame();
        return f;
    }();
    auto* dlg = new TKPrintPreviewFrameDlg;
    dlg->Settings = &GallerySettings();
    dlg->FrameControl = &owner->DrawingFrame;
    dlg->OnPrint = [](TKPrintPreviewDlg&) {};
    dlg->OnPageSetup = [](TKPrintPreviewDlg&) {};
    return dlg;
}

PYLORA_GALLERY_WINDOW(TUIPrintDialog)
{
    // The window goes to the gallery, which deletes it, while the dialog object, the frame and the
    // scales it refers to are static and stay valid after it.
    static PlanScales plan;
    static TKPageFrame frame;
    static TUIPrintDialog dlg;
    const TSL* items[] = {&SKPsAxesNone, &SKPsAxesTopLeft, &SKPsAxesBottomLeft, &SKPsAxesLeft, &SKPsAxesTop, &SKPsAxesBottom};
    // Items are numbered from 1 and the array from 0, so the order of the array decides which
    // number a choice gets.
    for (int i = 0; i < 6; ++i) dlg.SetPrintableItem(i + 1, UIText(*items[i]));
    dlg.GraphControl = &plan;
    dlg.FrameControl = &frame;
    dlg.ScaleOptions = soScaleManual;
    dlg.OnPreview = [](TUIPrintDialog&) {};
    return dlg.CreateWindow();
}

PYLORA_GALLERY_WINDOW(TKPageSetupDialog)
{
    // Static, so that the object behind the window is still there after this function has
    // returned.
    static TKPageSetupDialog dlg;
    dlg.SetMeasurements(pmMillimeters);
    const TSL* items[] = {&SKPsAxesNone, &SKPsAxesTopLeft, &SKPsAxesBottomLeft, &SKPsAxesLeft, &SKPsAxesTop, &SKPsAxesBottom};
    for (int i = 0; i < 6; ++i) dlg.Pages.SetPrintAxesItem(i + 1, UIText(*items[i]));
    dlg.Pages.SetPageCaption(1, UIText(SKPsPlots));
    dlg.Pages.SetPageCaption(2, UIText(SKPsReports));
    dlg.Pages.SetPrintAxesVisible(1, true);
    const TKProjectSettings& s = GallerySettings();
    // Page 1 holds the plots and page 2 the reports, as captioned above. The values are copied
    // from the project settings before the window is created.
    for (int page = 1; page <= 2; ++page) {
        dlg.Pages.SetOrientation(page, s.GetPageOrientation(page));
        dlg.Pages.SetMarginLeft(page, s.GetPageMarginLeft(page));
        dlg.Pages.SetMarginRight(page, s.GetPageMarginRight(page));
        dlg.Pages.SetMarginTop(page, s.GetPageMarginTop(page));
        dlg.Pages.SetMarginBottom(page, s.GetPageMarginBottom(page));
    }
    dlg.Pages.SetPrintAxes(1, 2);
    return dlg.CreateWindow();
}

PYLORA_GALLERY_WINDOW(TKExportCompleteForm)
{
    auto* form = new TKExportCompleteForm;
    form->ExportedFileName = "/home/engineer/projects/Block A/Foundation plan.wmf";
    return form;
}
