#include <QImage>
#include <QPainter>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "MKDrawingExport.h"
#include "MKGraphStartup.h"
#include "MKGraphSurface.h"
#include "PyloraQtTest.h"
#include "PyloraTest.h"
#include "UIGraphReplay.h"
#include "UIGraphSamples.h"
#include "UIGraphView.h"

PYLORA_QT_TEST_APPLICATION("pylora_charts_ui_tests");

namespace {

// A pixel counts as different when a channel differs by more than this; at most this share of the
// pixels may differ (anti-aliasing and font rasterising vary a little between library versions).
constexpr int kPixelChannelTol = 48;
constexpr double kAllowedMismatch = 0.02;

double Mismatch(const QImage& a, const QImage& b)
{
    if (a.size() != b.size())
        return 1.0;
    const QImage x = a.convertToFormat(QImage::Format_RGB32), y = b.convertToFormat(QImage::Format_RGB32);
    long differ = 0;
    for (int row = 0; row < x.height(); ++row)
        for (int col = 0; col < x.width(); ++col) {
            const QRgb p = x.pixel(col, row), q = y.pixel(col, row);
            if (std::abs(qRed(p) - qRed(q)) > kPixelChannelTol || std::abs(qGreen(p) - qGreen(q)) > kPixelChannelTol ||
                std::abs(qBlue(p) - qBlue(q)) > kPixelChannelTol)
                ++differ;
        }
    return double(differ) / double(std::max(1, x.width() * x.height()));
}

TKGraphSurface Sample()
{
    TKGraphSurface g;
    g.SetCanvasSize(720, 400);
    DrawGraphSample(g);
    return g;
}

TEST(GraphReplay, SampleMatchesItsReferencePicture)
{
    TKGraphStartup graphs;
    const TKGraphSurface g = Sample();
    const QImage image = RenderRecording(g, QSize(720, 400));
    const auto reference = pylora::testing::DataDir() / "GraphSample.png";
    if (std::getenv("PYLORA_UPDATE_GOLDEN")) {
        ASSERT_TRUE(image.save(QString::fromStdString(reference.string())));
    }
    const QImage expected(QString::fromStdString(reference.string()));
    ASSERT_FALSE(expected.isNull()) << "no reference picture " << reference;
    EXPECT_LE(Mismatch(image, expected), kAllowedMismatch);

    // The written drawings of the sample go to the build folder as PNG, DXF and WMF.
    std::filesystem::create_directories("drawings");
    EXPECT_TRUE(image.save("drawings/GraphSample.png"));
    WriteDxfFile(g, "drawings/GraphSample.dxf");
    WriteWmfFile(g, "drawings/GraphSample.wmf");
    EXPECT_GT(std::filesystem::file_size("drawings/GraphSample.wmf"), 1000u);
}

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

TEST(GraphReplay, ViewRecordsOnEveryPaint)
{
    TKGraphStartup graphs;
    TKGraphView view;
    int draws = 0;
    view.OnDraw = [&draws](TKGraphSurface& g) {
        ++draws;
        DrawGraphSample(g);
    };
    view.resize(600, 400);
    const QImage shot = view.grab().toImage();
    EXPECT_GE(draws, 1);
    EXPECT_EQ(view.Surface().CanvasWidth(), 600);
    EXPECT_FALSE(view.Surface().Primitives().empty());
    EXPECT_FALSE(shot.isNull());
    // A report picture: the same recording as PNG bytes.
    const std::string png = RecordingToPng(view.Surface(), QSize(300, 200));
    EXPECT_EQ(png.substr(1, 3), "PNG");
}

}  // namespace
