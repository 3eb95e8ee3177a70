// Recording 100,000 primitives on the graph surface and replaying them into an image, beside the
// floor: the same primitives drawn straight with QPainter.
#include <benchmark/benchmark.h>

#include "BenchCold.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <cmath>

#include "MKGraphSurface.h"
#include "UIGraphReplay.h"

namespace {

// Both benchmarks draw this many segments into an image of the same size, so their times can be
// set side by side.
constexpr int kPrimitives = 100000;
const QSize kSize(1600, 1000);

// Segment i: a short line at a place of the view, in one of four colours.
void Segment(int i, double& x1, double& y1, double& x2, double& y2, TColor& color)
{
    // Start points repeat after 1000 segments, since 37 and 91 share no factor with 1000, while
    // the angle below goes on growing. For i = 30, 1110 % 1000 = 110 gives x1 = 11.0 and 2730 %
    // 1000 = 730 gives y1 = 73.0.
    x1 = (i * 37 % 1000) / 10.0;
    y1 = (i * 91 % 1000) / 10.0;
    x2 = x1 + 1.5 * std::cos(i * 0.01);
    y2 = y1 + 1.5 * std::sin(i * 0.01);
    static const TColor colors[] = {0x0000FF, 0xFF0000, 0x008000, 0x000000};
    color = colors[i % 4];
}

void BM_SurfaceRecordAndReplay(benchmark::State& state)
{
    QImage image(kSize, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        TColdIteration cold(state, __func__);
        // A new surface in each iteration holds nothing from the one before; the image outside the
        // loop is reused and painted white before the replay.
        TKGraphSurface g;
        g.SetCanvasSize(kSize.width(), kSize.height());
        g.SetViewOnly({0, 0, 100, 100});
        g.Reserve(kPrimitives, 2 * kPrimitives);
        for (int i = 0; i < kPrimitives; ++i) {
            double x1, y1, x2, y2;
            TColor c;
            Segment(i, x1, y1, x2, y2, c);
            g.ColorCanvasForeground = c;
            g.MoveTo(x1, y1);
            g.LineTo(x2, y2);
        }
        image.fill(Qt::white);
        QPainter painter(&image);
        ReplayRecording(g, painter, QRectF(QPointF(0, 0), QSizeF(kSize)));
        painter.end();
        // Keeps the compiler from dropping the painting as unused work.
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(BM_SurfaceRecordAndReplay)->Unit(benchmark::kMillisecond);

// The floor: the same lines with QPainter, transformed by hand.
void BM_QPainterStraight(benchmark::State& state)
{
    QImage image(kSize, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        TColdIteration cold(state, __func__);
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing, true);
        const double sx = kSize.width() / 100.0, sy = kSize.height() / 100.0;
        for (int i = 0; i < kPrimitives; ++i) {
            double x1, y1, x2, y2;
            TColor c;
            Segment(i, x1, y1, x2, y2, c);
            QPen pen(ToQColor(c));
            pen.setCapStyle(Qt::FlatCap);
            painter.setPen(pen);
            // World Y grows upwards and image rows downwards, so Y is taken from the height: with
            // sy = 10, y1 = 25 lands on row 1000 - 250 = 750.
            painter.drawPolyline(QPolygonF({QPointF(x1 * sx, kSize.height() - y1 * sy),
                                            QPointF(x2 * sx, kSize.height() - y2 * sy)}));
        }
        painter.end();
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(BM_QPainterStraight)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    // Must come before the application object, which picks its platform plugin while it is
    // constructed; offscreen needs no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
