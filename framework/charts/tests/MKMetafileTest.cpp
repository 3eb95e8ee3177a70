// The metafile reader on files written byte by byte after the two formats, on the program's own
// WMF, and on cut, absurd and foreign files.
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "MKDrawingExport.h"
#include "MKGraphSurface.h"
#include "MKMetafile.h"

namespace {

// Tolerance for coordinates, in pixels: scaled values such as 100 * 96 / 1000 have no exact binary
// form, so they are compared as near rather than equal.
constexpr double kPixel = 1e-6;

// Little-endian bytes.
class Bytes {
public:
    // Keeps the low eight bits of the value and returns the object itself, so the wider writers
    // and the tests can chain fields in file order.
    Bytes& U8(unsigned v)
    {
        b_.push_back(std::uint8_t(v));
        return *this;
    }
    Bytes& U16(unsigned v) { return U8(v & 0xFF).U8((v >> 8) & 0xFF); }
    // The double cast wraps a value into 16 bits, so a colour word such as 0x8000, passed as a
    // positive int, still comes out as the bytes 00 80.
    Bytes& I16(int v) { return U16(unsigned(std::uint16_t(std::int16_t(v)))); }
    Bytes& U32(std::uint32_t v) { return U16(v & 0xFFFF).U16(v >> 16); }
    Bytes& I32(std::int32_t v) { return U32(std::uint32_t(v)); }
    Bytes& Text(const std::string& s)
    {
        for (char c : s) U8(std::uint8_t(c));
        return *this;
    }
    Bytes& Append(const Bytes& o)
    {
        b_.insert(b_.end(), o.b_.begin(), o.b_.end());
        return *this;
    }
    std::size_t Size() const { return b_.size(); }
    // Overwrites four bytes that must already have been written; nothing is appended. It fills in
    // totals known only once the whole file is built.
    void Put32(std::size_t at, std::uint32_t v)
    {
        for (int i = 0; i < 4; ++i) b_[at + i] = std::uint8_t(v >> (8 * i));
    }
    std::vector<std::uint8_t>& Data() { return b_; }

private:
    std::vector<std::uint8_t> b_;
};

// ---- The 16-bit metafile ----

// A record: its size in words, its function, its parameters (words).
Bytes WmfRecord(unsigned Function, const std::vector<int>& Words, const std::string& Extra = {})
{
    // The count of three covers the size field (two words) and the function (one word). A polyline
    // with the parameters {2, 0, 0, 200, 100} therefore has 3 + 5 = 8 words, or 16 bytes.
    Bytes r;
    r.U32(std::uint32_t(3 + Words.size() + (Extra.size() + 1) / 2)).U16(Function);
    for (int w : Words) r.I16(w);
    r.Text(Extra);
    // Records are counted in whole words, so odd text gets a zero byte to match the rounding up in
    // the size: five characters take six bytes, counted as three words.
    if (Extra.size() % 2) r.U8(0);
    return r;
}

// A placeable file over the box (0, 0)-(1000, 500) at 1000 units per inch: 96 x 48 pixels.
std::vector<std::uint8_t> Wmf(const std::vector<Bytes>& Records, bool Placeable = true, int Objects = 4)
{
    // The records are joined first because the file header below states their total size.
    Bytes body;
    for (const Bytes& r : Records) body.Append(r);
    Bytes f;
    if (Placeable) {
        // Key, handle, box (left, top, right, bottom), units per inch and a reserved field make 20
        // bytes. 1000 units at 1000 per inch is one inch, hence 96 pixels, and 500 units give 48.
        f.U32(0x9AC6CDD7).U16(0).I16(0).I16(0).I16(1000).I16(500).U16(1000).U32(0);
        std::uint16_t sum = 0;
        // The checksum is the exclusive-or of the ten little-endian words written so far, so it
        // must be taken before it is itself appended.
        for (int i = 0; i < 20; i += 2) sum ^= std::uint16_t(f.Data()[i] | (f.Data()[i + 1] << 8));
        f.U16(sum);
    }
    // The standard 18-byte header. Its size field counts words from this header onwards, leaving
    // out the 22 bytes of the placeable one; with a 22-byte body it is (18 + 22) / 2 = 20.
    f.U16(1).U16(9).U16(0x0300).U32(std::uint32_t((18 + body.Size()) / 2)).U16(Objects).U32(16).U16(0);
    f.Append(body);
    return f.Data();
}

// Three words, six bytes: a record with function 0 and no parameters. The test of cut files
// removes exactly these six bytes to get a file without an end.
Bytes WmfEof()
{
    return WmfRecord(0x0000, {});
}

// One unit is 96 / 1000 = 0.096 pixel here, which gives the expected numbers: 100 becomes 9.6, 500
// becomes 48, 400 becomes 38.4 and the pen of 20 becomes 1.92.
TEST(MetafileReader, AHandWrittenWmfGivesItsShapesColoursAndTextInPixels)
{
    // Parameters stand in reverse order of the drawing call, so y comes before x and bottom before
    // left; polyline points are the exception and stay x, y. Objects are selected by slot number,
    // and a new object takes the lowest free slot, so the order of creating and deleting decides
    // what a later selection means.
    const std::vector<std::uint8_t> file = Wmf({
        WmfRecord(0x020B, {0, 0}),                                  // window origin
        WmfRecord(0x020C, {500, 1000}),                             // window extent (y, x)
        WmfRecord(0x02FA, {0, 20, 0, 0x00FF, 0x0000}),              // pen: solid, 20 units, red -> slot 0
        WmfRecord(0x012D, {0}),
        WmfRecord(0x02FC, {0, 0x0000, 0x00FF, 0}),                  // brush: solid blue -> slot 1
        WmfRecord(0x012D, {1}),
        WmfRecord(0x041B, {400, 500, 100, 100}),                    // rectangle (bottom, right, top, left)
        WmfRecord(0x0325, {3, 0, 0, 1000, 0, 1000, 500}),           // polyline of three points
        WmfRecord(0x0418, {500, 1000, 0, 0}),                       // ellipse over the whole box
        WmfRecord(0x0626, {1, 2, 3}),                               // an escape: skipped
        WmfRecord(0x01F0, {0}),                                     // the red pen deleted: slot 0 free
        WmfRecord(0x02FA, {5, 0, 0, 0, 0}),                         // a null pen takes slot 0 again
        WmfRecord(0x012D, {0}),
        WmfRecord(0x0214, {250, 0}),                                // move to (0, 250)
        WmfRecord(0x0213, {250, 1000}),                             // line to (1000, 250)
        WmfEof(),
    });
    TKMetafilePicture pic = ReadMetafile(file.data(), file.size());
    EXPECT_FALSE(pic.Enhanced);
    EXPECT_EQ(pic.Width, 96);
    EXPECT_EQ(pic.Height, 48);
    // Only the escape counts as skipped; records that set state or handle objects draw nothing but
    // are not counted.
    EXPECT_EQ(pic.SkippedRecords, 1);
    ASSERT_EQ(pic.Commands.size(), 4u) << "rectangle, polyline, ellipse, line";
    const TKMetafileCommand& rect = pic.Commands[0];
    EXPECT_EQ(rect.Kind, TKMetafileCommandKind::Shape);
    ASSERT_EQ(rect.Paths.size(), 1u);
    ASSERT_EQ(rect.Paths[0].size(), 4u);
    // Point 0 is the top left corner and point 2 the opposite one, so these two pairs check all
    // four sides of the rectangle.
    EXPECT_NEAR(rect.Paths[0][0].X, 9.6, kPixel);
    EXPECT_NEAR(rect.Paths[0][0].Y, 9.6, kPixel);
    EXPECT_NEAR(rect.Paths[0][2].X, 48.0, kPixel);
    EXPECT_NEAR(rect.Paths[0][2].Y, 38.4, kPixel);
    // Command colours hold red in the lowest byte, as the file does: the words 0x00FF, 0x0000 give
    // red 0x0000FF, and the brush words 0x0000, 0x00FF give blue 0xFF0000.
    EXPECT_EQ(rect.PenColor, 0x0000FFu);
    EXPECT_NEAR(rect.PenWidth, 1.92, kPixel);
    EXPECT_EQ(rect.BrushColor, 0xFF0000u);
    EXPECT_TRUE(rect.BrushVisible);
    EXPECT_EQ(pic.Commands[1].Kind, TKMetafileCommandKind::Lines);
    EXPECT_NEAR(pic.Commands[1].Paths[0][2].X, 96.0, kPixel);
    EXPECT_NEAR(pic.Commands[1].Paths[0][2].Y, 48.0, kPixel);
    EXPECT_EQ(pic.Commands[2].Kind, TKMetafileCommandKind::Shape);
    // The ellipse arrives as a polygon; the test asks for a minimum number of points, not an exact
    // one, so the flattening may become finer.
    EXPECT_GE(pic.Commands[2].Paths[0].size(), 36u);
    const TKMetafileCommand& line = pic.Commands[3];
    EXPECT_FALSE(line.PenVisible) << "the null pen in the slot the red pen left";
    EXPECT_NEAR(line.Paths[0][0].Y, 24.0, kPixel);
    EXPECT_NEAR(line.Paths[0][1].X, 96.0, kPixel);
}

// This file has no window records, so the box of the placeable header alone sets the scale: the
// text position (500, 250) lands at (48, 24) pixels.
TEST(MetafileReader, WmfTextWithItsFontAlignmentAndWindowsCharacters)
{
    Bytes font;
    // Nine words of font data follow the three of the record head: five numbers and eight single
    // bytes. The height -100 gives 9.6 pixels whatever its sign, the angle 900 is in tenths of a
    // degree, and the first byte switches italic on.
    font.U32(3 + 9 + 16).U16(0x02FB).I16(-100).I16(0).I16(900).I16(900).I16(700).U8(1).U8(0).U8(0).U8(0);
    // The explicit length keeps the zero bytes at which a plain C string would end, so the face
    // name fills the 16 words counted in the record size.
    font.U8(0).U8(0).U8(0).U8(0).Text(std::string("Arial\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0", 32));
    Bytes text;  // TEXTOUT: length 6, "Kaart\xe9", y 250, x 500
    // Nine words: three for the head, one for the length, three for the six characters and two for
    // the position.
    text.U32(3 + 1 + 3 + 2).U16(0x0521).U16(6).Text("Kaart\xe9").I16(250).I16(500);
    // Font, colour, alignment and background mode come before the text because a text command
    // carries the state in force when its record is read.
    const std::vector<std::uint8_t> file = Wmf({
        font, WmfRecord(0x012D, {0}), WmfRecord(0x0209, {0x8000, 0x0000}), WmfRecord(0x012E, {6 | 24}),
        WmfRecord(0x0102, {1}), text, WmfEof(),
    });
    TKMetafilePicture pic = ReadMetafile(file.data(), file.size());
    ASSERT_EQ(pic.Commands.size(), 1u);
    const TKMetafileCommand& t = pic.Commands[0];
    EXPECT_EQ(t.Kind, TKMetafileCommandKind::Text);
    // The single byte E9 is é in Windows-1252 and must come out as the two UTF-8 bytes C3 A9.
    EXPECT_EQ(t.Text, "Kaart\xc3\xa9");
    EXPECT_EQ(t.FontName, "Arial");
    EXPECT_NEAR(t.FontHeight, 9.6, kPixel);
    EXPECT_EQ(t.FontWeight, 700);
    EXPECT_TRUE(t.Italic);
    EXPECT_NEAR(t.Angle, 90.0, kPixel);
    EXPECT_EQ(t.Align, 6 | 24);
    EXPECT_EQ(t.TextColor, 0x008000u);
    EXPECT_FALSE(t.Opaque);
    EXPECT_NEAR(t.At.X, 48.0, kPixel);
    EXPECT_NEAR(t.At.Y, 24.0, kPixel);
}

// A 2 x 2 bottom-up DIB of 24 bits: bottom row blue, red; top row green, white.
Bytes Dib24()
{
    Bytes d;
    // A positive height means the rows are stored from the bottom up. Each row holds 2 * 3 = 6
    // bytes, padded to a multiple of four, so two rows take the 16 bytes stated and the whole
    // bitmap 40 + 16 = 56.
    d.U32(40).I32(2).I32(2).U16(1).U16(24).U32(0).U32(16).I32(0).I32(0).U32(0).U32(0);
    d.U8(0xFF).U8(0).U8(0).U8(0).U8(0).U8(0xFF).U16(0);        // bottom row (B G R), padded to 8 bytes
    d.U8(0).U8(0xFF).U8(0).U8(0xFF).U8(0xFF).U8(0xFF).U16(0);  // top row
    return d;
}

TEST(MetafileReader, WmfStretchDibGivesItsBitmapTopRowFirst)
{
    Bytes r;
    const Bytes dib = Dib24();
    // The 11 words after the head are the raster operation (two), the colour usage (one) and eight
    // coordinates. With the 56-byte bitmap the record has 3 + 11 + 28 = 42 words.
    r.U32(std::uint32_t(3 + 11 + dib.Size() / 2)).U16(0x0F43).U32(0x00CC0020).U16(0);
    // Source height and width come first, then the source corner, then the target height 250 and
    // width 500, then the target corner. The target size sets the 24 x 48 pixels expected below,
    // independent of the 2 x 2 source.
    r.I16(2).I16(2).I16(0).I16(0).I16(250).I16(500).I16(0).I16(0).Append(dib);
    const std::vector<std::uint8_t> file = Wmf({r, WmfEof()});
    TKMetafilePicture pic = ReadMetafile(file.data(), file.size());
    ASSERT_EQ(pic.Commands.size(), 1u);
    const TKMetafileCommand& b = pic.Commands[0];
    EXPECT_EQ(b.Kind, TKMetafileCommandKind::Bitmap);
    EXPECT_EQ(b.BitmapWidth, 2);
    EXPECT_EQ(b.BitmapHeight, 2);
    // Pixels are 0xAARRGGBB, with red in the high colour byte, the other way round from pen and
    // brush colours. The 24-bit source has no alpha, so FF is filled in. Green and white come
    // first because the stored row order is turned over.
    EXPECT_EQ(b.Pixels, (std::vector<std::uint32_t>{0xFF00FF00u, 0xFFFFFFFFu, 0xFF0000FFu, 0xFFFF0000u}));
    EXPECT_NEAR(b.Width, 48.0, kPixel);
    EXPECT_NEAR(b.Height, 24.0, kPixel);
    EXPECT_EQ(b.SourceWidth, 2);
}

// Without a box or units per inch, each window unit becomes one pixel: the extent, written y first
// as {100, 200}, gives a picture 200 wide and 100 high.
TEST(MetafileReader, APlainWmfWithoutThePlaceableHeaderTakesItsWindowAsTheFrame)
{
    const std::vector<std::uint8_t> file =
        Wmf({WmfRecord(0x020B, {0, 0}), WmfRecord(0x020C, {100, 200}), WmfRecord(0x0325, {2, 0, 0, 200, 100}), WmfEof()},
            false);
    TKMetafilePicture pic = ReadMetafile(file.data(), file.size());
    EXPECT_EQ(pic.Width, 200);
    EXPECT_EQ(pic.Height, 100);
    ASSERT_EQ(pic.Commands.size(), 1u);
    EXPECT_NEAR(pic.Commands[0].Paths[0][1].X, 200.0, kPixel);
}

// ---- The enhanced metafile ----

Bytes EmfRecord(std::uint32_t Type, const Bytes& Body)
{
    Bytes r;
    r.U32(Type).U32(std::uint32_t(8 + Body.Size())).Append(Body);
    return r;
}

// Frame 0..2540 x 0..1270 hundredths of a millimetre on a 96-per-inch device: 96 x 48 pixels.
std::vector<std::uint8_t> Emf(const std::vector<Bytes>& Records, std::uint16_t Handles = 4)
{
    // The frame of 25.40 by 12.70 mm is turned into pixels through the device size at the end of
    // the header: 960 pixels over 254 mm gives 25.4 * 960 / 254 = 96, and likewise 48 for the
    // height.
    Bytes h;
    h.U32(1).U32(88).I32(0).I32(0).I32(95).I32(47).I32(0).I32(0).I32(2540).I32(1270);
    h.U32(0x464D4520).U32(0x10000).U32(0).U32(0).U16(Handles).U16(0).U32(0).U32(0).U32(0);
    h.I32(960).I32(480).I32(254).I32(127);
    for (const Bytes& r : Records) h.Append(r);
    // Offset 48 holds the length of the whole file and offset 52 the number of records, written as
    // zeros above. The header is a record too, hence the plus one.
    h.Put32(48, std::uint32_t(h.Size()));
    h.Put32(52, std::uint32_t(Records.size() + 1));
    return h.Data();
}

// The body is 12 bytes, so the record is 20 bytes long, and its last field repeats that size as
// the format requires.
Bytes EmfEof()
{
    Bytes b;
    b.U32(0).U32(0).U32(20);
    return EmfRecord(14, b);
}

// Taking 64-bit values lets a list mix negative numbers with handles such as 0x80000005 without a
// narrowing error; each is then cut to its low 32 bits.
Bytes U32s(std::initializer_list<std::int64_t> Values)
{
    Bytes b;
    for (std::int64_t v : Values) b.U32(std::uint32_t(v));
    return b;
}

Bytes WideFont(std::uint32_t Index, int Height, const std::u16string& Face)
{
    Bytes b;
    // The second of the eight single bytes is the underline flag, set here so that the text test
    // can see it come through; the weight is 400.
    b.U32(Index).I32(Height).I32(0).I32(0).I32(0).I32(400).U8(0).U8(1).U8(0).U8(0).U8(0).U8(0).U8(0).U8(0);
    // The face name field is always 32 UTF-16 units: a shorter name is filled up with zeros and a
    // longer one is cut.
    for (std::size_t i = 0; i < 32; ++i) b.U16(i < Face.size() ? Face[i] : 0);
    return EmfRecord(82, b);
}

// A window of 1000 x 500 mapped to a viewport of 96 x 48 gives 0.096 pixel per unit, so the
// rectangle corner (300, 200) lands at (28.8, 19.2) and the font height 50 at 4.8.
TEST(MetafileReader, AHandWrittenEmfMapsItsWindowToTheViewportAndReadsTextAndBitmaps)
{
    Bytes text;  // EXTTEXTOUTW at (500, 250): "Zuid" + a character outside Windows-1252
    text.I32(0).I32(0).I32(0).I32(0).U32(1).U32(0).U32(0);
    // The text offset counts from the start of the record: 8 bytes of head, 28 up to the scales
    // and 40 for this block make 76, where the characters begin.
    text.I32(500).I32(250).U32(5).U32(76).U32(0).I32(0).I32(0).I32(0).I32(0).U32(0);
    // Five characters take ten bytes; the closing zero is not part of the count of 5 and only pads
    // the record to a multiple of four.
    text.U16('Z').U16('u').U16('i').U16('d').U16(0x2192).U16(0);
    Bytes poly;  // POLYLINE16 (0, 0) - (1000, 500)
    poly.I32(0).I32(0).I32(0).I32(0).U32(2).I16(0).I16(0).I16(1000).I16(500);
    Bytes dib = Dib24();
    Bytes bits;  // STRETCHDIBITS of the 2 x 2 bitmap to (0, 0)-(100, 100)
    bits.I32(0).I32(0).I32(0).I32(0).I32(0).I32(0).I32(0).I32(0).I32(2).I32(2);
    // Offsets count from the start of the record: 8 + 72 bytes of fields put the bitmap header at
    // 80, and its 40 bytes put the pixels at 120. The target size stands last, just before the
    // bitmap.
    bits.U32(80).U32(40).U32(120).U32(16).U32(0).U32(0x00CC0020).I32(100).I32(100).Append(dib);
    // The high bit in 0x80000005 marks a stock object, which needs no creating record; 1 and 2 are
    // handles that the pen and font records choose for themselves, unlike the slots of the 16-bit
    // format.
    const std::vector<std::uint8_t> file = Emf({
        EmfRecord(17, U32s({8})),                          // anisotropic
        EmfRecord(9, U32s({1000, 500})),                   // window extent
        EmfRecord(11, U32s({96, 48})),                     // viewport extent
        EmfRecord(38, U32s({1, 0, 10, 0, 0x00FF00})),      // pen 1: 10 units, green
        EmfRecord(37, U32s({1})),
        EmfRecord(37, U32s({0x80000005})),                 // the stock null brush
        EmfRecord(87, poly),
        EmfRecord(43, U32s({100, 100, 300, 200})),         // rectangle
        EmfRecord(70, U32s({4, 0})),                       // a comment: skipped
        WideFont(2, -50, u"Liberation Sans"),
        EmfRecord(37, U32s({2})),
        EmfRecord(84, text),
        EmfRecord(81, bits),
        EmfEof(),
    });
    TKMetafilePicture pic = ReadMetafile(file.data(), file.size());
    EXPECT_TRUE(pic.Enhanced);
    EXPECT_EQ(pic.Width, 96);
    EXPECT_EQ(pic.Height, 48);
    EXPECT_EQ(pic.SkippedRecords, 1);
    ASSERT_EQ(pic.Commands.size(), 4u);
    const TKMetafileCommand& line = pic.Commands[0];
    EXPECT_EQ(line.Kind, TKMetafileCommandKind::Lines);
    EXPECT_NEAR(line.Paths[0][1].X, 96.0, kPixel);
    EXPECT_NEAR(line.Paths[0][1].Y, 48.0, kPixel);
    EXPECT_EQ(line.PenColor, 0x00FF00u);
    // A width of 10 units would be 0.96 pixel; below one pixel it is reported as 0.
    EXPECT_NEAR(line.PenWidth, 0.0, kPixel) << "0.96 pixels is the thinnest line";
    const TKMetafileCommand& rect = pic.Commands[1];
    EXPECT_FALSE(rect.BrushVisible);
    EXPECT_NEAR(rect.Paths[0][2].X, 28.8, kPixel);
    EXPECT_NEAR(rect.Paths[0][2].Y, 19.2, kPixel);
    const TKMetafileCommand& t = pic.Commands[2];
    // The arrow U+2192 becomes the three UTF-8 bytes E2 86 92.
    EXPECT_EQ(t.Text, "Zuid\xe2\x86\x92");
    EXPECT_EQ(t.FontName, "Liberation Sans");
    EXPECT_TRUE(t.Underline);
    EXPECT_NEAR(t.FontHeight, 4.8, kPixel);
    EXPECT_NEAR(t.At.X, 48.0, kPixel);
    const TKMetafileCommand& b = pic.Commands[3];
    EXPECT_EQ(b.Kind, TKMetafileCommandKind::Bitmap);
    EXPECT_EQ(b.Pixels[0], 0xFF00FF00u);
    EXPECT_NEAR(b.Width, 9.6, kPixel);
}

// With the scale 2 and the shift 10, a point (x, y) goes to (2x + 10, 2y): (0, 0) becomes (10, 0)
// and (20, 20) becomes (50, 40). The file sets no window, so a unit is otherwise one pixel.
TEST(MetafileReader, EmfPathsAndTheWorldTransform)
{
    Bytes xform;  // scale 2, move (10, 0)
    for (float f : {2.0f, 0.0f, 0.0f, 2.0f, 10.0f, 0.0f}) {
        std::uint32_t u;
        // Copies the bits of the float instead of converting its value, since the file stores the
        // matrix as IEEE 32-bit numbers.
        std::memcpy(&u, &f, 4);
        xform.U32(u);
    }
    // Between the begin record (59) and the end record (60), moves and lines only collect points;
    // the stroke and fill record (63) then turns them into one command.
    const std::vector<std::uint8_t> file = Emf({
        EmfRecord(35, xform),
        EmfRecord(59, Bytes()),
        EmfRecord(27, U32s({0, 0})),
        EmfRecord(54, U32s({20, 0})),
        EmfRecord(54, U32s({20, 20})),
        EmfRecord(61, Bytes()),
        EmfRecord(60, Bytes()),
        EmfRecord(63, U32s({0, 0, 0, 0})),
        EmfEof(),
    });
    TKMetafilePicture pic = ReadMetafile(file.data(), file.size());
    ASSERT_EQ(pic.Commands.size(), 1u);
    const TKMetafileCommand& shape = pic.Commands[0];
    EXPECT_EQ(shape.Kind, TKMetafileCommandKind::Shape);
    ASSERT_EQ(shape.Paths.size(), 1u);
    // Closing the figure does not repeat the first point, so the triangle keeps three.
    ASSERT_EQ(shape.Paths[0].size(), 3u);
    EXPECT_NEAR(shape.Paths[0][0].X, 10.0, kPixel);
    EXPECT_NEAR(shape.Paths[0][2].X, 50.0, kPixel);
    EXPECT_NEAR(shape.Paths[0][2].Y, 40.0, kPixel);
}

// ---- The program's own metafile ----

TEST(MetafileReader, TheProgramsOwnWmfReadsBackWithEveryPrimitive)
{
    TKGraphSurface g;
    g.SetCanvasSize(400, 300);
    g.SetView(-2, -12, 6, 1);
    g.MoveTo(0, 0);
    // Both line calls continue from the same start and are expected back as a single polyline.
    g.LineTo(0, -10);
    g.LineTo(1, -10);
    g.Rectangle(0, 0, 1, -2.5);
    g.Polygon({{2, 0}, {3, 0}, {2.5, -1}});
    g.Ellipse(2, -3, 3, -4);
    g.Arc(2, -7, 3, -8, 3, -7.5, 2, -7.5);
    g.Text("CPT 1 \xc3\xa9", 0.5, 0.3);
    const std::string wmf = WmfBytes(g);
    TKMetafilePicture pic = ReadMetafile(wmf.data(), wmf.size());
    EXPECT_EQ(pic.SkippedRecords, 0);
    EXPECT_GT(pic.Width, 10);
    EXPECT_GT(pic.Height, 10);
    int lines = 0, shapes = 0;
    std::vector<std::string> texts;
    for (const TKMetafileCommand& c : pic.Commands) {
        lines += c.Kind == TKMetafileCommandKind::Lines;
        shapes += c.Kind == TKMetafileCommandKind::Shape;
        if (c.Kind == TKMetafileCommandKind::Text) texts.push_back(c.Text);
        for (const auto& path : c.Paths)
            for (const TKMetafilePoint& p : path) {
                // One pixel of slack on each side leaves room for rounding to the whole units of
                // the file.
                EXPECT_GE(p.X, -1.0);
                EXPECT_LE(p.X, pic.Width + 1.0);
                EXPECT_GE(p.Y, -1.0);
                EXPECT_LE(p.Y, pic.Height + 1.0);
            }
    }
    EXPECT_EQ(lines, 2);   // the column and the arc
    EXPECT_EQ(shapes, 3);  // rectangle, triangle, ellipse
    EXPECT_EQ(texts, std::vector<std::string>{"CPT 1 \xc3\xa9"});
}

// ---- Files that are no metafile, are cut, or ask for too much ----

TEST(MetafileReader, CutAbsurdAndForeignFilesRaiseAnErrorNamingWhatAndWhere)
{
    auto wmfWith = [](Bytes Record) { return Wmf({Record, WmfEof()}); };
    auto emfWith = [](Bytes Record) { return Emf({Record, EmfEof()}); };
    std::vector<std::uint8_t> good = Wmf({WmfRecord(0x0325, {2, 0, 0, 10, 10}), WmfEof()});
    // The good file has 62 bytes: headers up to 40, the polyline up to 56, then the end record.
    // Cutting nine leaves 53, inside the polyline; cutting six ends the file cleanly after it.
    std::vector<std::uint8_t> cutInRecord(good.begin(), good.end() - 9);
    std::vector<std::uint8_t> noEof(good.begin(), good.end() - 6);
    std::vector<std::uint8_t> zeroRecord = good;
    // Bytes 40 to 43 are the size of the first record. A size of zero must be refused, since
    // stepping on by it would never get past the record.
    zeroRecord[40] = 0, zeroRecord[41] = 0, zeroRecord[42] = 0, zeroRecord[43] = 0;
    std::vector<std::uint8_t> emfGood = Emf({EmfRecord(43, U32s({0, 0, 10, 10})), EmfEof()});
    std::vector<std::uint8_t> emfCut(emfGood.begin(), emfGood.end() - 4);
    std::vector<std::uint8_t> emfOddSize = emfGood;
    // The first record after the 88-byte header has its size at 92; 27 replaces 24 and is no
    // multiple of four.
    emfOddSize[92] = 27;
    Bytes hugeDib;  // 100000 x 100000 pixels claimed by a 40-byte header
    hugeDib.U32(0x00CC0020).U16(0).I16(1).I16(1).I16(0).I16(0).I16(10).I16(10).I16(0).I16(0);
    hugeDib.U32(40).I32(100000).I32(100000).U16(1).U16(24).U32(0).U32(0).I32(0).I32(0).U32(0).U32(0);
    Bytes hugeDibRecord;
    hugeDibRecord.U32(std::uint32_t(3 + hugeDib.Size() / 2)).U16(0x0F43).Append(hugeDib);
    Bytes shortBits = Dib24();
    Bytes shortBitsRecord;  // the 2 x 2 bitmap without its last row
    // Of the bitmap, only the 40-byte header (20 words) and one row of 8 bytes (4 words) are
    // copied. The record size is consistent with that, so the shortage shows only from the
    // bitmap's own dimensions.
    shortBitsRecord.U32(std::uint32_t(3 + 11 + 20 + 4)).U16(0x0F43).U32(0x00CC0020).U16(0);
    shortBitsRecord.I16(2).I16(2).I16(0).I16(0).I16(10).I16(10).I16(0).I16(0);
    for (std::size_t i = 0; i < 48; ++i) shortBitsRecord.U8(shortBits.Data()[i]);
    Bytes emfHugePoly;  // a polyline of a billion points in 36 bytes
    emfHugePoly.I32(0).I32(0).I32(0).I32(0).U32(1000000000).I32(0).I32(0);
    Bytes emfBadText;  // the text's offset past the record
    // The record is 76 bytes long and claims four characters at offset 4000, so offset and length
    // must be checked against the record before reading.
    emfBadText.I32(0).I32(0).I32(0).I32(0).U32(1).U32(0).U32(0).I32(0).I32(0).U32(4).U32(4000).U32(0);
    emfBadText.I32(0).I32(0).I32(0).I32(0).U32(0);
    std::vector<std::uint8_t> emfHeader = Emf({});
    emfHeader.resize(88);

    // Says is a part of the message that must appear, so a case fails also when the file is
    // refused for another reason than the one meant.
    struct Case {
        const char* Name;
        std::vector<std::uint8_t> File;
        const char* Says;
    } cases[] = {
        {"empty", {}, "No metafile"},
        {"a PNG", {0x89, 'P', 'N', 'G', 13, 10, 26, 10, 0, 0, 0, 13, 'I', 'H', 'D', 'R', 0, 0, 0, 1, 0, 0}, "No metafile"},
        {"the placeable header alone", std::vector<std::uint8_t>(good.begin(), good.begin() + 22), "cut"},
        {"a record cut in the middle", cutInRecord, "cut"},
        {"no end record", noEof, "cut"},
        {"a record of no size", zeroRecord, "size of 0 words"},
        {"a polyline counting more points than it holds", wmfWith(WmfRecord(0x0325, {30000, 0, 0})), "too short"},
        {"a polypolygon counting more points than it holds", wmfWith(WmfRecord(0x0538, {2, 30000, 30000, 0})), "too short"},
        {"a text longer than its record", wmfWith(WmfRecord(0x0521, {4000, 0})), "too short"},
        {"a bitmap of 100000 x 100000 pixels", wmfWith(hugeDibRecord), "100000 x 100000"},
        {"a bitmap cut short", wmfWith(shortBitsRecord), "cut"},
        {"an enhanced file cut", emfCut, "cut"},
        {"an enhanced record of an odd size", emfOddSize, "size of 27 bytes"},
        {"an enhanced header without records", emfHeader, "cut"},
        {"an enhanced polyline of a billion points", emfWith(EmfRecord(4, emfHugePoly)), "1000000000 points"},
        {"an enhanced text outside its record", emfWith(EmfRecord(84, emfBadText)), "4 characters at 4000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        try {
            // Returning without an exception is a failure of the case; an exception of another
            // type is not caught here and fails the test.
            ReadMetafile(c.File.data(), c.File.size());
            ADD_FAILURE() << "read";
        } catch (const EMetafileError& e) {
            EXPECT_NE(std::string(e.what()).find(c.Says), std::string::npos) << e.what();
        }
    }
    // The files the broken ones were made from do read, so the errors above come from the changes
    // made to them.
    EXPECT_NO_THROW(ReadMetafile(good.data(), good.size()));
    EXPECT_NO_THROW(ReadMetafile(emfGood.data(), emfGood.size()));
}

// At the device's 960 pixels per 254 mm, the frame would be about 37795 x 18898 pixels. With 1000
// given as the limit, the longest side becomes 1000 and the other keeps the proportion, 500.
TEST(MetafileReader, AHugeFrameIsScaledDownToTheLongestSideAllowed)
{
    Bytes h;  // a frame of 10 x 5 metres
    h.U32(1).U32(88).I32(0).I32(0).I32(1).I32(1).I32(0).I32(0).I32(1000000).I32(500000);
    h.U32(0x464D4520).U32(0x10000).U32(0).U32(0).U16(1).U16(0).U32(0).U32(0).U32(0);
    h.I32(960).I32(480).I32(254).I32(127).Append(EmfEof());
    h.Put32(48, std::uint32_t(h.Size()));
    TKMetafilePicture pic = ReadMetafile(h.Data().data(), h.Size(), 1000);
    EXPECT_EQ(pic.Width, 1000);
    EXPECT_EQ(pic.Height, 500);
}

}  // namespace
