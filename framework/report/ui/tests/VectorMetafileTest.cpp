// The metafile paint device: what a painter draws becomes the file's own records (lines,
// polygons, texts, clip rectangles, one bitmap for a picture), read back record by record and by
// wmf2svg where it is installed.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include <QImage>
#include <QPainter>

#include "MKVectorMetafile.h"
#include "PyloraReaders.h"
#include "PyloraTest.h"

namespace {

unsigned U16(const std::string& b, std::size_t at)
{
    return unsigned(std::uint8_t(b[at])) | (unsigned(std::uint8_t(b[at + 1])) << 8);
}

std::uint32_t U32(const std::string& b, std::size_t at)
{
    return U16(b, at) | (std::uint32_t(U16(b, at + 2)) << 16);
}

// How often each record function occurs, walking the records after the two headers; the last
// function read comes back in Last.
std::map<unsigned, int> Functions(const std::string& b, unsigned& last)
{
    std::map<unsigned, int> count;
    std::size_t at = 22 + 18;
    while (at + 6 <= b.size()) {
        const std::uint32_t words = U32(b, at);
        last = U16(b, at + 4);
        ++count[last];
        if (words < 3) break;
        at += std::size_t(words) * 2;
    }
    EXPECT_EQ(at, b.size()) << "the records do not end with the file";
    return count;
}

} // namespace

TEST(VectorMetafile, DrawsShapesTextsClipsAndPicturesAsTheirOwnRecords)
{
    TKVectorMetafile sheet(2000, 1000, 300);
    {
        QPainter p(&sheet);
        p.setPen(QPen(Qt::black, 0));
        p.drawLine(QPointF(10, 10), QPointF(1990, 10));
        p.setBrush(QColor(200, 220, 255));
        p.drawRect(QRectF(100, 100, 400, 200));
        p.drawEllipse(QRectF(600, 100, 200, 200));
        p.setFont(QFont("Arial", 10));
        p.drawText(QPointF(100, 500), QString::fromUtf8("Plain caf\u00e9"));
        p.save();
        p.translate(900, 500);
        p.rotate(-90);
        p.drawText(QPointF(0, 0), "Upwards");
        p.restore();
        p.setClipRect(QRectF(1000, 100, 500, 500));
        p.drawLine(QPointF(0, 0), QPointF(2000, 1000)); // cut to the clip rectangle
        p.setClipping(false);
        QImage red(10, 10, QImage::Format_RGB32);
        red.fill(Qt::red);
        p.drawImage(QRectF(1600, 600, 100, 100), red);
    }
    EXPECT_EQ(sheet.BitmapCount(), 1);
    const std::string bytes = sheet.Bytes();
    ASSERT_GT(bytes.size(), 40u);
    EXPECT_EQ(U32(bytes, 0), 0x9AC6CDD7u);
    EXPECT_EQ(U16(bytes, 10), 2000u); // the bounds in logical units
    EXPECT_EQ(U16(bytes, 12), 1000u);
    EXPECT_EQ(U16(bytes, 14), 300u);  // units per inch
    EXPECT_EQ(U32(bytes, 22 + 6), (bytes.size() - 22) / 2); // the file's size in words
    unsigned last = 1;
    const std::map<unsigned, int> f = Functions(bytes, last);
    EXPECT_EQ(last, 0u); // the end record
    EXPECT_GE(f.count(0x0325) ? f.at(0x0325) : 0, 2);   // polylines: the line, outlines, the cut line
    EXPECT_GE(f.count(0x0324) ? f.at(0x0324) : 0, 2);   // polygons: the rectangle, the ellipse
    EXPECT_EQ(f.count(0x0A32) ? f.at(0x0A32) : 0, 2);   // two texts, with their advances
    EXPECT_EQ(f.count(0x0F43) ? f.at(0x0F43) : 0, 1);   // one picture
    EXPECT_EQ(f.count(0x0416) ? f.at(0x0416) : 0, 1);   // one clip rectangle
    EXPECT_EQ(f.count(0x001E), f.count(0x0127));        // every saved state restored
    // The texts as the file holds them: Windows-1252.
    EXPECT_NE(bytes.find("Plain caf\xe9"), std::string::npos);

    if (std::filesystem::exists("/usr/bin/wmf2svg")) {
        pylora::testing::TempDir dir;
        const auto wmf = dir.path() / "sheet.wmf", svg = dir.path() / "sheet.svg";
        std::ofstream(wmf, std::ios::binary) << bytes;
        int status = 0;
        const std::string out =
            pylora::testing::RunCommand("/usr/bin/wmf2svg -o '" + svg.string() + "' '" + wmf.string() + "' 2>&1", status);
        EXPECT_EQ(status, 0) << out;
        const std::string text = pylora::testing::ReadAll(svg);
        EXPECT_NE(text.find("Upwards"), std::string::npos);
        EXPECT_NE(text.find("<image"), std::string::npos);
    }
}

TEST(VectorMetafile, ASizeTheFileCannotHoldIsRefused)
{
    for (const auto& [w, h] : {std::pair{0, 100}, std::pair{100, -1}, std::pair{32768, 100}, std::pair{100, 40000}})
        EXPECT_THROW(TKVectorMetafile(w, h, 300), EVectorMetafileError) << w << " x " << h;
    EXPECT_THROW(TKVectorMetafile(100, 100, 0), EVectorMetafileError);
}
