#include <QImage>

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

}  // namespace
