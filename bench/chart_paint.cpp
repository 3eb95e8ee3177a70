// The chart painting: three series of 2,000 points with axes, grid and legend rendered into a
// 1600 x 1000 picture, beside its floor, QPainter drawing the same polylines, tick lines and texts
// straight into the same picture.
#include <benchmark/benchmark.h>

#include "BenchCold.h"

#include <cmath>
#include <string>
#include <vector>

#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPen>

#include "UIChart.h"
#include "UIChartPaint.h"

namespace {

// Times RenderChart painting a filled chart against QPainter calls that draw a similar picture by
// hand. Settlement supplies the curves of both. Chart, point lists, images and font are made
// before the timed loops, so an iteration covers clearing the picture and drawing on it. main
// starts Qt first, because drawing text needs a QGuiApplication.
constexpr int kSeries = 3;
constexpr int kPoints = 2000;
constexpr TColor kColors[kSeries] = {0x0000C0, 0x008000, 0xC00000};

// f is 0 at the first point and exactly 1 at the last, hence kPoints - 1. Series 2 runs from 2 to
// 2 + 30 + 16 = 48, give or take the 0.5 ripple, and so stays below the ordinate's 60.
double Settlement(int series, int i)
{
    const double f = double(i) / (kPoints - 1);
    return 2 + 30 * f + (8 + 4 * series) * std::pow(f, 3) + 0.5 * std::sin(i * 0.05);
}

void FillChart(TUIChart& c)
{
    c.SetCaption("Load-settlement curves");
    c.SetIdAbscissa("Load [kN]");
    c.SetIdOrdinate("Settlement [mm]");
    c.SetRangeHiX(2000);
    c.SetRangeHiY(60);
    c.SetGridStyle(gsDotLines);
    c.SetGridXOnTickMarks(true);
    c.SetGridYOnTickMarks(true);
    c.SetRimPrintUnits(rpuPixels);
    c.SetLegend(lpRight);
    c.SetLegendAutoFit(true);
    c.SetLegendCount(kSeries);
    for (int s = 0; s < kSeries; ++s) {
        c.SetColorData(kColors[s]);
        c.MoveTo(0, Settlement(s, 0));
        for (int i = 1; i < kPoints; ++i)
            c.LineTo(i, Settlement(s, i));
        // Legend numbers start at 1 while s starts at 0: s = 2 fills entry 3 with "Pile type C".
        c.SetLegendText(s + 1, "Pile type " + std::string(1, char('A' + s)));
        c.SetLegendColor(s + 1, kColors[s]);
    }
}

void BM_ChartPaint(benchmark::State& state)
{
    TUIChart chart;
    FillChart(chart);
    QImage image(1600, 1000, QImage::Format_RGB32);
    for (auto _ : state) {
        // Declared before the painter and so destroyed after it: the cold time includes the
        // painter's end.
        TColdIteration cold(state, __func__);
        image.fill(Qt::white);
        QPainter p(&image);
        TUIChartRenderRect r{0, 0, 1600, 1000};
        RenderChart(chart, p, r);
        benchmark::DoNotOptimize(r);
    }
}
BENCHMARK(BM_ChartPaint)->Unit(benchmark::kMillisecond);

// The floor: the same polylines, about as many tick lines and texts, drawn straight.
void BM_QPainterStraight(benchmark::State& state)
{
    // 14 pixels per mm: a settlement of 2 lands at y = 900 - 28 = 872. The last point, i = 1999,
    // lands at x = 60 + 1199 = 1259, just inside the frame.
    std::vector<std::vector<QPoint>> lines(kSeries);
    for (int s = 0; s < kSeries; ++s)
        for (int i = 0; i < kPoints; ++i)
            lines[s].emplace_back(60 + i * 1200 / kPoints, 900 - int(Settlement(s, i) * 14));
    QImage image(1600, 1000, QImage::Format_RGB32);
    QFont font("Liberation Sans");
    font.setPixelSize(11);
    for (auto _ : state) {
        TColdIteration cold(state, __func__);
        image.fill(Qt::white);
        QPainter p(&image);
        p.setFont(font);
        // Dotted grid lines on the major and minor ticks (20 vertical, 12 horizontal).
        p.setPen(QPen(QColor(200, 200, 200), 1, Qt::DotLine));
        for (int k = 0; k <= 20; ++k)
            p.drawLine(60 + k * 60, 60, 60 + k * 60, 900);
        for (int k = 0; k <= 12; ++k)
            p.drawLine(60, 60 + k * 70, 1260, 60 + k * 70);
        p.setPen(Qt::black);
        // Labels follow the chart's ranges: k = 10 gives 2000 at x = 1260 and 0 at y = 900.
        for (int k = 0; k <= 10; ++k) {
            p.drawLine(60 + k * 120, 900, 60 + k * 120, 907);
            p.drawLine(54, 60 + k * 84, 60, 60 + k * 84);
            p.drawText(QPoint(50 + k * 120, 920), QString::number(k * 200));
            p.drawText(QPoint(20, 64 + k * 84), QString::number(60 - k * 6));
        }
        p.drawText(QPoint(600, 30), "Load-settlement curves");
        p.drawText(QPoint(600, 980), "Load [kN]");
        p.drawText(QPoint(10, 40), "Settlement [mm]");
        // The colour formula stays within 0 to 255 for at most four series.
        for (int s = 0; s < kSeries; ++s) {
            p.setPen(QColor(s * 80, 0, 200 - s * 60));
            p.drawPolyline(lines[s].data(), int(lines[s].size()));
            p.drawLine(1320, 100 + s * 20, 1400, 100 + s * 20);
            p.drawText(QPoint(1410, 104 + s * 20), "Pile type");
        }
        // Drawn with the pen the last series left set.
        p.drawRect(60, 60, 1200, 840);
        benchmark::DoNotOptimize(image.bits());
    }
}
BENCHMARK(BM_QPainterStraight)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    // Must precede the QGuiApplication, whose constructor picks the platform plugin; offscreen
    // needs no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
