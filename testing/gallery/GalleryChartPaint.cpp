// The chart window with three load-settlement-like curves, a legend and the data table, and a
// chart printed on a page (rendered into a picture as the page frame does).
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QVBoxLayout>

#include <cmath>

#include "PyloraGallery.h"
#include "UIChartDataTable.h"
#include "UIChartForm.h"

namespace {

constexpr TColor kSeriesColors[] = {0xB04010, 0x208020, 0x1030C0};
const char* const kSeriesNames[] = {"Pile type A (Ø 400)", "Pile type B (Ø 450)", "Pile type C (Ø 500)"};
constexpr double kUltimate[] = {1450, 1800, 2250};  // kN

// Settlement of the pile head [mm] at a load F [kN]: elastic plus a plunging part near failure.
double Settlement(int series, double f)
{
    const double u = f / kUltimate[series];
    return f / (180.0 + 40 * series) + 18.0 * std::pow(u, 4) / (1.05 - u);
}

void FillLoadSettlementChart(TUIChart& c)
{
    c.SetCaption("Load-settlement curves@NCPT 03, pile tip at NAP -17.50 m");
    c.SetIdAbscissa("Load on pile head [kN]");
    c.SetIdOrdinate("Settlement [mm]");
    c.SetAxisPosX(apxTop);
    c.SetRangeLoX(0);
    c.SetRangeHiX(2500);
    c.SetRangeLoY(60);  // settlement grows downwards
    c.SetRangeHiY(0);
    c.SetDecPlaceX(0);
    c.SetDecPlaceY(0);
    c.SetGridStyle(gsDotLines);
    c.SetGridColor(0xB0B0B0);
    c.SetGridXOnTickMarks(true);
    c.SetGridYOnTickMarks(true);
    c.ClearPlot();
    const std::uint8_t markers[] = {16, 11, 19};
    c.SetLegendCount(3);
    for (int s = 0; s < 3; ++s) {
        c.SetColorData(kSeriesColors[s]);
        c.SetLineWidth(2);
        const double top = kUltimate[s] * 0.98;
        c.MoveTo(0, 0);
        for (int i = 1; i <= 60; ++i) {
            const double f = top * i / 60.0;
            c.LineTo(f, Settlement(s, f));
        }
        c.SetLineWidth(1);
        for (double f = 250; f < top; f += 250)
            c.AddPoint(f, Settlement(s, f), markers[s]);
        c.SetLegendText(s + 1, kSeriesNames[s]);
        c.SetLegendColor(s + 1, kSeriesColors[s]);
        c.SetLegendMarker(s + 1, markers[s]);
    }
    // The settlement criterion: 10 % of the base diameter of pile A.
    c.SetColorData(0x404040);
    c.SetLineStyle(psDash);
    c.AddSegment(0, 40, 2500, 40);
    c.SetLineStyle(psSolid);
    c.AddText(8, "s = 0.1 Deq", 60, 40, 0, 2);
    c.SetLegendTitle("Pile types");
    c.SetLegendAutoFit(true);
    c.SetLegendFrame(true);
    c.SetLegend(lpRight);
}

class TLoadSettlementChartForm : public TKChartForm {
public:
    TLoadSettlementChartForm()
    {
        FillLoadSettlementChart(Chart1->Chart());
        ViewDataEnabled = true;
        setWindowTitle("Load-settlement curves");
        resize(860, 540);
    }
    void ZoomChartToLimits(int n) override
    {
        TUIChart& c = Chart(n)->Chart();
        c.SetRangeLoX(0);
        c.SetRangeHiX(2500);
        c.SetRangeLoY(60);
        c.SetRangeHiY(0);
    }
    void BuildChartLines() override
    {
        ChartLines.ClearAll();
        for (int s = 0; s < 3; ++s)
            ChartLines.AddLine(&Chart1->Chart(), kSeriesNames[s], s);
    }
};

// The data table owns the window it reads from (hidden) for the gallery's sake.
class TChartTableSample : public TKChartTableDlg {
public:
    TChartTableSample() : TKChartTableDlg(&lines_), form_(new TLoadSettlementChartForm)
    {
        form_->setParent(this, Qt::Window);
        form_->BuildChartLines();
        for (int i = 0; i < form_->ChartLines.Count(); ++i)
            lines_.AddNew(-1), lines_.Line(i).Assign(form_->ChartLines.Line(i));
        resize(360, 460);
    }

private:
    TKChartLineDataDescriptionList lines_;
    TLoadSettlementChartForm* form_;
};

}  // namespace

PYLORA_GALLERY_WINDOW(TKChartForm)
{
    return new TLoadSettlementChartForm;
}

PYLORA_GALLERY_WINDOW(TKChartTableDlg)
{
    return new TChartTableSample;
}

// A chart printed into the middle of an A5 page (landscape, 150 dots per inch).
PYLORA_GALLERY_WINDOW(ChartPrintedPage)
{
    auto* page = new QLabel;
    page->setWindowTitle("Printed chart page");
    TUIChartControl chart;
    FillLoadSettlementChart(chart.Chart());
    chart.Chart().SetAutoFit(true);
    chart.Chart().SetLegend(lpBottom);
    QImage image(1240, 874, QImage::Format_RGB32);
    image.setDotsPerMeterX(5906);  // 150 dots per inch
    image.setDotsPerMeterY(5906);
    image.fill(Qt::white);
    {
        QPainter p(&image);
        p.setPen(QColor(160, 160, 160));
        p.drawRect(image.rect().adjusted(0, 0, -1, -1));
        TUIChartRenderRect r{60, 60, 1180, 814};
        chart.RenderInto(p, r);
    }
    // Shown at half size.
    const QPixmap shown = QPixmap::fromImage(image.scaled(image.size() / 2, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    page->setPixmap(shown);
    page->setFixedSize(shown.size());
    return page;
}

// The chart control alone with its usual axes: a settlement-time curve on a logarithmic time
// axis, the position hint after a click in "show values".
PYLORA_GALLERY_WINDOW(TUIChartControl)
{
    auto* control = new TUIChartControl;
    control->setWindowTitle("Settlement in time");
    TUIChart& c = control->Chart();
    SetDefaultChartLook(c);
    c.SetCaption("Settlement of the pile group in time");
    c.SetIdAbscissa("Time [days]");
    c.SetIdOrdinate("Settlement [mm]");
    c.SetAxisYIdOrientation(ioVertical);
    c.SetAutoFit(true);
    c.SetAxisScaleX(asLog10);
    c.SetRangeLoX(1);
    c.SetRangeHiX(10000);
    c.SetMinTickX(5);
    c.SetRangeLoY(30);
    c.SetRangeHiY(0);
    c.SetDecPlaceX(0);
    c.SetDecPlaceY(0);
    c.SetGridStyle(gsDotLines);
    c.SetGridXOnTickMarks(true);
    c.SetGridYOnTickMarks(true);
    c.SetGridColor(0xB0B0B0);
    c.SetColorData(0x903010);
    c.SetLineWidth(2);
    c.MoveTo(1, 4);
    for (int i = 1; i <= 80; ++i) {
        const double t = std::pow(10.0, i / 20.0);
        c.LineTo(t, 4 + 20 * (1 - std::exp(-t / 300)) + 1.5 * std::log10(t));
    }
    c.SetLineWidth(1);
    for (double t : {1.0, 10.0, 100.0, 1000.0, 10000.0})
        c.AddPoint(t, 4 + 20 * (1 - std::exp(-t / 300)) + 1.5 * std::log10(t), 15);
    control->resize(620, 380);
    return control;
}
