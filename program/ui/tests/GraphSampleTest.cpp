// The sample drawing of the gallery (CPT columns and foundation types) replayed through the painter:
// its picture against the reference, its PNG, DXF and WMF files in the build folder (drawings/), and
// the graph view that records it on every paint.
#include <QImage>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "MKDrawingExport.h"
#include "MKGraphStartup.h"
#include "MKGraphSurface.h"
#include "PyloraQtTest.h"
#include "PyloraTest.h"
#include "UIGraphReplay.h"
#include "UIGraphSamples.h"
#include "UIGraphView.h"

namespace {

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
    EXPECT_LE(pylora::testing::PictureMismatch(image, expected), pylora::testing::kAllowedPictureMismatch);

    // The written drawings of the sample go to the build folder as PNG, DXF and WMF.
    std::filesystem::create_directories("drawings");
    EXPECT_TRUE(image.save("drawings/GraphSample.png"));
    WriteDxfFile(g, "drawings/GraphSample.dxf");
    WriteWmfFile(g, "drawings/GraphSample.wmf");
    EXPECT_GT(std::filesystem::file_size("drawings/GraphSample.wmf"), 1000u);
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

} // namespace
