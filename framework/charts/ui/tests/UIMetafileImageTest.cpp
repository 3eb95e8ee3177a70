// Metafile pictures drawn into images, as background pictures of a graph window, and the
// drawing's metafile on the clipboard beside its bitmap.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <QApplication>
#include <QClipboard>
#include <QMimeData>

#include <gtest/gtest.h>

#include "MKDrawingExport.h"
#include "MKGraphSettings.h"
#include "MKGraphSurface.h"
#include "MKLocationMap.h"
#include "MKMessageDialog.h"
#include "MKMetafile.h"
#include "PyloraTest.h"
#include "UIGraphCanvas.h"
#include "UIGraphForm.h"
#include "UIMetafileImage.h"

namespace {

namespace fs = std::filesystem;
using pylora::testing::TempDir;

// Collects the bytes of a metafile in B, low byte first as the format stores its numbers; each
// call returns the object, so a whole record can be written as one chain.
struct Le {
    std::vector<std::uint8_t> B;
    Le& U16(unsigned v)
    {
        // The cast keeps the low 8 bits, so 0x1234 is stored as 34 12 and bits above the sixteenth
        // are dropped.
        B.push_back(std::uint8_t(v));
        B.push_back(std::uint8_t(v >> 8));
        return *this;
    }
    // Low half first: 0x464D4520 becomes the bytes 20 45 4D 46.
    Le& U32(std::uint32_t v) { return U16(v & 0xFFFF).U16(v >> 16); }
};

// An enhanced metafile of 96 x 48 pixels: a solid red brush, a rectangle over the left half.
std::vector<std::uint8_t> RedLeftHalf()
{
    Le f;
    // The bounds are inclusive pixels (0..95 by 0..47), the frame is in hundredths of a
    // millimetre. With the device given below as 960 pixels on 254 mm, a frame of 25.40 mm is 96
    // pixels wide; 12.70 mm likewise gives 48 pixels of height.
    f.U32(1).U32(88).U32(0).U32(0).U32(95).U32(47).U32(0).U32(0).U32(2540).U32(1270);
    f.U32(0x464D4520).U32(0x10000).U32(0).U32(0).U16(2).U16(0).U32(0).U32(0).U32(0);
    f.U32(960).U32(480).U32(254).U32(127);
    // Each record starts with its type and its length in bytes, these two numbers included, so a
    // changed record needs a new length. The colour holds red in its lowest byte.
    f.U32(39).U32(24).U32(1).U32(0).U32(0x0000FF).U32(0);  // brush 1: solid red
    f.U32(37).U32(12).U32(1);                              // selected
    // Without the null pen the rectangle would also get an outline in the default pen.
    f.U32(37).U32(12).U32(0x80000008);                     // the stock null pen
    f.U32(43).U32(24).U32(0).U32(0).U32(48).U32(48);       // rectangle
    f.U32(14).U32(20).U32(0).U32(0).U32(20);               // end
    // The file length is known only now, so it is written over the zero left at byte 48 of the
    // header: 180 bytes, stored as B4 00 00 00.
    const std::uint32_t size = std::uint32_t(f.B.size());
    for (int i = 0; i < 4; ++i) f.B[48 + i] = std::uint8_t(size >> (8 * i));
    return f.B;
}

void Write(const fs::path& File, const std::vector<std::uint8_t>& Bytes)
{
    // Built from the iterator range, the string keeps the zero bytes that a plain character
    // pointer would end at.
    pylora::testing::WriteAll(File, std::string(Bytes.begin(), Bytes.end()));
}

// A form with fixed limits of 40 by 20, so that the tests need no model; its label is the text the
// clipboard test looks for in the metafile.
class TDrawing : public TKGraphForm {
public:
    void CalculateLimits() override { Limits = {0, -20, 40, 0}; }
    void DrawingAreaPaint(TKGraphSurface& g) override
    {
        TKGraphForm::DrawingAreaPaint(g);
        g.MoveTo(0, 0);
        g.LineTo(40, -20);
        g.Text("CPT 1", 10, -2);
    }
};

TEST(MetafileImage, AnEnhancedMetafileIsDrawnAtItsSize)
{
    TempDir dir;
    Write(dir / "map.emf", RedLeftHalf());
    std::string why;
    const QImage image = ReadPictureFile((dir / "map.emf").string(), &why);
    ASSERT_FALSE(image.isNull()) << why;
    EXPECT_EQ(image.size(), QSize(96, 48));
    // Column 10 lies inside the rectangle, which ends at 48, and column 80 outside it, where the
    // white ground has to show.
    EXPECT_EQ(image.pixelColor(10, 24), QColor(255, 0, 0));
    EXPECT_EQ(image.pixelColor(80, 24), QColor(255, 255, 255));
}

TEST(MetafileImage, TheProgramsOwnWmfIsDrawnAndOtherFormatsStillRead)
{
    TempDir dir;
    TKGraphSurface g;
    g.SetCanvasSize(200, 100);
    g.SetView(0, -10, 20, 0);
    g.MoveTo(0, -5);
    g.LineTo(20, -5);
    WriteWmfFile(g, dir / "line.wmf");
    const QImage image = ReadPictureFile((dir / "line.wmf").string());
    ASSERT_FALSE(image.isNull());
    // Dark pixels are counted over the whole image, so the test depends on neither its size nor
    // the exact row of the line; half the width leaves room for blurred edges.
    int dark = 0;
    for (int x = 0; x < image.width(); ++x)
        for (int y = 0; y < image.height(); ++y) dark += qGray(image.pixel(x, y)) < 128;
    EXPECT_GT(dark, image.width() / 2) << "the line across the picture";

    QImage png(4, 3, QImage::Format_RGB32);
    png.fill(Qt::green);
    ASSERT_TRUE(png.save(QString::fromStdString((dir / "map.png").string())));
    EXPECT_EQ(ReadPictureFile((dir / "map.png").string()).pixelColor(1, 1), QColor(Qt::green));
}

TEST(MetafileImage, AMetafileBecomesTheBackgroundAndACutOneIsUnreadable)
{
    TempDir dir;
    TKGraphSettings settings;
    TDrawing form;
    form.Settings = &settings;
    form.resize(600, 400);
    form.show();
    QCoreApplication::processEvents();
    TKMessageDialogRecorder recorder;
    TKLocationMap map;
    // The same rectangle as the limits of TDrawing.
    map.Left = 0, map.Top = 0, map.Right = 40, map.Bottom = -20;

    Write(dir / "map.emf", RedLeftHalf());
    map.FileName = (dir / "map.emf").string();
    form.SetLocationMap(&map);
    EXPECT_TRUE(recorder.Requests.empty());
    ASSERT_TRUE(form.Canvas()->HasBackgroundPicture());
    EXPECT_EQ(form.Canvas()->BackgroundPicture().size(), QSize(96, 48));

    std::vector<std::uint8_t> cut = RedLeftHalf();
    // Leaves 150 of 180 bytes: the end record is gone and the rectangle record is cut short, while
    // the header still states the full length.
    cut.resize(cut.size() - 30);
    Write(dir / "cut.emf", cut);
    Write(dir / "text.wmf", {'n', 'o', ' ', 'p', 'i', 'c', 't', 'u', 'r', 'e'});
    for (const char* name : {"cut.emf", "text.wmf"}) {
        // Emptied for each file, so the count of one below belongs to this file alone.
        recorder.Requests.clear();
        map.FileName = (dir / name).string();
        form.SetLocationMap(&map);
        // The picture set from map.emf must not stay behind when the next file fails.
        EXPECT_FALSE(form.Canvas()->HasBackgroundPicture()) << name;
        ASSERT_EQ(recorder.Requests.size(), 1u) << name;
        EXPECT_EQ(recorder.Requests[0].Msg, "Location map file '" + map.FileName + "' could not be read.");
    }
}

TEST(MetafileImage, TheClipboardHoldsTheDrawingAsBitmapAndAsMetafile)
{
    TKGraphSettings settings;
    TDrawing form;
    form.Settings = &settings;
    form.resize(600, 400);
    form.show();
    QCoreApplication::processEvents();
    // Emptied first, so that what is found afterwards can only come from the export.
    QApplication::clipboard()->clear();
    form.ExportClipboardActionExecute();
    const QMimeData* data = QApplication::clipboard()->mimeData();
    ASSERT_NE(data, nullptr);
    EXPECT_TRUE(data->hasImage());
    ASSERT_TRUE(data->hasFormat("image/x-wmf"));
    const QByteArray wmf = data->data("image/x-wmf");
    // The placeable header (22 bytes) and the standard header (18) make 40, so anything longer
    // also holds records.
    ASSERT_GT(wmf.size(), 40);
    EXPECT_EQ(wmf.left(4), QByteArray("\xd7\xcd\xc6\x9a", 4));
    const TKMetafilePicture picture = ReadMetafile(wmf.constData(), std::size_t(wmf.size()));
    bool text = false;
    // Finding the label as a text command shows that it was exported as text and not merely as
    // lines or pixels.
    for (const TKMetafileCommand& c : picture.Commands) text = text || c.Text == "CPT 1";
    EXPECT_TRUE(text);
}

}  // namespace
