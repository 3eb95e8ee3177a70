#include <QImage>
#include <QPainter>

#include <cmath>
#include <cstdlib>

#include <string>
#include <vector>

#include "MKGraphSurface.h"
#include "PyloraQtTest.h"
#include "PyloraTest.h"
#include "UIGraphReplay.h"

PYLORA_QT_TEST_APPLICATION("pylora_charts_ui_tests");

namespace {

TEST(GraphReplay, PixelsLandWhereTheTransformSays)
{
    TKGraphSurface g;
    g.SetCanvasSize(200, 100);
    g.SetView(0, 0, 20, 10);
    g.ColorCanvasForeground = 0x0000FF;
    g.LineWidth = 3;
    g.MoveTo(2, 5);
    g.LineTo(18, 5);
    g.ColorCanvasBackground = 0xFF0000;
    g.ColorCanvasForeground = 0xFF0000;
    g.Rectangle(15, 9, 19, 7);
    // Replayed at twice the canvas size.
    const QImage image = RenderRecording(g, QSize(400, 200));
    EXPECT_EQ(QColor(image.pixel(200, 100)), QColor(255, 0, 0));  // the red line at y = 5
    EXPECT_EQ(QColor(image.pixel(200, 60)), QColor(255, 255, 255));
    EXPECT_EQ(QColor(image.pixel(340, 30)), QColor(0, 0, 255));  // inside the blue rectangle
}

TEST(GraphReplay, UnreadablePictureIsDroppedWithOneMessage)
{
    TKGraphSurface g;
    g.Picture("/nonexistent/site.png", -5, -5, 5, 5);
    g.Picture("/nonexistent/site.png", -2, -2, 2, 2);
    std::vector<std::string> messages;
    RenderRecording(g, QSize(100, 100), Qt::white, &messages);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].find("site.png"), std::string::npos);
}

// The recording replayed point by point into an image, as RenderRecording did before it left
// out the points of a curve that fall on the pixel of their neighbours.
QImage EveryPoint(const TKGraphSurface& g, const QSize& size)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    ReplayRecording(g, painter, QRectF(QPointF(0, 0), QSizeF(size)));
    painter.end();
    return image;
}

// A CPT-like curve of Points rows from the top to the bottom of a 200 x 400 canvas.
TKGraphSurface Curve(int Points, int Style)
{
    TKGraphSurface g;
    g.SetCanvasSize(200, 400);
    g.SetView(0, 0, 100, 100);
    g.ColorCanvasForeground = 0x0000FF;
    g.LineStyle = Style;
    for (int i = 0; i < Points; ++i) {
        const double y = 100.0 * i / (Points - 1);
        const double x = 50 + 20 * std::sin(y * 0.4) + 0.3 * ((i * 7919) % 13) / 13.0;
        if (i == 0)
            g.MoveTo(x, y);
        else
            g.LineTo(x, y);
    }
    return g;
}

TEST(GraphReplay, DenseCurveLooksAsDrawnPointByPoint)
{
    struct TCase {
        int Points;
        int Style;
        bool Identical; // no point falls on the pixel of the one before it, or none is left out
    };
    for (const TCase& c :
         {TCase{25000, lsSolid, false}, TCase{25000, lsDash, true}, TCase{150, lsSolid, true}}) {
        SCOPED_TRACE(std::to_string(c.Points) + " points, style " + std::to_string(c.Style));
        const TKGraphSurface g = Curve(c.Points, c.Style);
        const QSize size(400, 800);
        const QImage fast = RenderRecording(g, size), slow = EveryPoint(g, size);
        if (c.Identical) {
            EXPECT_EQ(fast, slow);
            continue;
        }
        int inked = 0, differing = 0;
        for (int y = 0; y < size.height(); ++y)
            for (int x = 0; x < size.width(); ++x) {
                const QRgb a = slow.pixel(x, y), b = fast.pixel(x, y);
                inked += qGreen(a) < 250; // the curve is red
                differing += std::abs(qRed(a) - qRed(b)) > 64 || std::abs(qGreen(a) - qGreen(b)) > 64 ||
                             std::abs(qBlue(a) - qBlue(b)) > 64;
            }
        EXPECT_GT(inked, 2 * size.height()); // the curve is drawn
        EXPECT_LT(differing, inked / 100) << inked << " pixels inked";
    }
}

}  // namespace
