/*
 * Builds a placeable Windows metafile in memory and writes it to disk. The pixels become a
 * bottom-up bitmap, which is wrapped in a stretch record that follows the two window records. The
 * headers come last, because they need the finished record sizes. Sizes in the metafile are
 * counted in 16-bit words, so each part must have an even number of bytes. The file writer gets
 * the complete bytes, so a picture that is refused does not touch the disk.
 */
#include "MKFrameMetafile.h"

#include <cmath>

#include "MKTextFile.h"

namespace {

// Writes the low byte first, as the format demands, whatever the byte order of the machine. Higher
// bits of the value are dropped.
void U16(std::string& out, unsigned v)
{
    out += char(v & 0xFF);
    out += char((v >> 8) & 0xFF);
}

void U32(std::string& out, std::uint32_t v)
{
    U16(out, v & 0xFFFF);
    U16(out, v >> 16);
}

// Metafile coordinates are signed 16-bit numbers, which sets this upper limit.
constexpr int kMaxCoordinate = 32767;
constexpr unsigned kTwipsPerInch = 1440;

} // namespace

std::string FrameMetafileBytes(int width, int height, const std::vector<std::uint8_t>& rgb, double dpi)
{
    // Writing the test as !(dpi > 0) also refuses a NaN, which dpi <= 0 would let through.
    if (width <= 0 || height <= 0 || width > kMaxCoordinate || height > kMaxCoordinate || !(dpi > 0))
        throw EFrameMetafileError("A metafile cannot hold a picture of " + std::to_string(width) + " x " +
                                  std::to_string(height) + " pixels");
    // The row loop below reads the pixels through a bare pointer, so the length must match
    // exactly.
    if (rgb.size() != std::size_t(width) * std::size_t(height) * 3)
        throw EFrameMetafileError("The picture's pixels do not match its size");
    // A width of 1500 pixels at 150 dpi gives 1500 x 1440 / 150 = 14400 units, which is 10 inches.
    const double boundsX = std::round(width * kTwipsPerInch / dpi), boundsY = std::round(height * kTwipsPerInch / dpi);
    // The bounds can be too large even when the pixel counts fit: at 150 dpi, 3413 pixels round to
    // 32765 and pass, but 3414 give 32774 and fail.
    if (boundsX > kMaxCoordinate || boundsY > kMaxCoordinate)
        throw EFrameMetafileError("The picture is too large for a metafile at this resolution");
    const unsigned bx = unsigned(boundsX), by = unsigned(boundsY);

    // The picture as a bottom-up 24-bit device-independent bitmap, rows padded to 4 bytes.
    const std::size_t row = (std::size_t(width) * 3 + 3) / 4 * 4;
    std::string dib;
    U32(dib, 40);
    U32(dib, std::uint32_t(width));
    U32(dib, std::uint32_t(height));
    U16(dib, 1);   // planes
    U16(dib, 24);  // bits per pixel
    U32(dib, 0);   // no compression
    U32(dib, std::uint32_t(row * std::size_t(height)));
    // The bitmap header wants pixels per metre: 150 dpi / 0.0254 rounds to 5906.
    const std::uint32_t ppm = std::uint32_t(std::lround(dpi / 0.0254));
    U32(dib, ppm);
    U32(dib, ppm);
    U32(dib, 0);
    U32(dib, 0);
    // A positive height in the bitmap header means that the bottom row comes first, so the rows
    // are taken in reverse.
    for (int y = height - 1; y >= 0; --y) {
        const std::uint8_t* p = rgb.data() + std::size_t(y) * std::size_t(width) * 3;
        // Starting from zeros fills the padding: 5 pixels need 15 bytes and the row has 16.
        std::string line(row, '\0');
        for (int x = 0; x < width; ++x) {  // blue, green, red
            line[std::size_t(x) * 3] = char(p[x * 3 + 2]);
            line[std::size_t(x) * 3 + 1] = char(p[x * 3 + 1]);
            line[std::size_t(x) * 3 + 2] = char(p[x * 3]);
        }
        dib += line;
    }

    std::string records;
    // A record's size counts its own three words (two for the size, one for the function) plus the
    // parameters. Four parameter bytes give 3 + 2 = 5. Parameters of odd length would make the
    // count wrong.
    auto record = [&](unsigned function, const std::string& params) {
        U32(records, std::uint32_t(3 + params.size() / 2));
        U16(records, function);
        records += params;
    };
    std::string p;
    U16(p, 0);
    U16(p, 0);
    record(0x020B, p);  // SETWINDOWORG (y, x)
    p.clear();
    // The window extent equals the bounds in the placeable header, and the picture is stretched to
    // the same extent, so it fills the page.
    U16(p, by);
    U16(p, bx);
    record(0x020C, p);  // SETWINDOWEXT (y, x)
    p.clear();
    U32(p, 0x00CC0020);  // SRCCOPY
    U16(p, 0);           // DIB_RGB_COLORS
    // Parameters run in reverse order: source height, width, y and x, then the same four for the
    // destination.
    U16(p, unsigned(height));
    U16(p, unsigned(width));
    U16(p, 0);
    U16(p, 0);
    U16(p, by);
    U16(p, bx);
    U16(p, 0);
    U16(p, 0);
    p += dib;
    // Kept for the metafile header, which must state the size of the largest record. The other
    // records have 5 words at most.
    const std::uint32_t stretchWords = std::uint32_t(3 + p.size() / 2);
    record(0x0F43, p);  // STRETCHDIB
    U32(records, 3);
    U16(records, 0);    // EOF

    std::string out;
    // Placeable header with its checksum over the first ten words.
    std::string header;
    U32(header, 0x9AC6CDD7);
    U16(header, 0);
    U16(header, 0);
    U16(header, 0);
    U16(header, bx);
    U16(header, by);
    U16(header, kTwipsPerInch);
    U32(header, 0);
    unsigned sum = 0;
    // XORs the ten words written so far. The casts to uint8_t stop bytes above 127 from being
    // sign-extended and spoiling the sum.
    for (std::size_t i = 0; i < header.size(); i += 2)
        sum ^= unsigned(std::uint8_t(header[i])) | (unsigned(std::uint8_t(header[i + 1])) << 8);
    U16(header, sum);
    out += header;
    // The metafile header.
    U16(out, 1);
    U16(out, 9);
    U16(out, 0x0300);
    // The total counts the 9 words of this header and the records, including the end record, but
    // not the placeable header before it.
    U32(out, std::uint32_t(9 + records.size() / 2));
    U16(out, 0);
    U32(out, stretchWords);
    U16(out, 0);
    out += records;
    return out;
}

void WriteFrameMetafile(const std::filesystem::path& fileName, int width, int height,
                        const std::vector<std::uint8_t>& rgb, double dpi)
{
    // Runs outside the try block, so an unsuitable picture is reported with its own message
    // instead of "File not written".
    const std::string bytes = FrameMetafileBytes(width, height, rgb, dpi);
    const std::string failed = "Could not create \"" + fileName.string() + "\"; File not written";
    try {
        TKTextWriter w = TKTextWriter::CreateFile(fileName, TKEncodingPolicy::Replace);
        w.WriteBytes(bytes);
        w.Commit();
    } catch (const ETextFileError&) {
        throw EFrameMetafileError(failed);
    } catch (const std::filesystem::filesystem_error&) {
        throw EFrameMetafileError(failed);
    }
}
