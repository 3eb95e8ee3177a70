/*
 * Turns report pictures into 8-bit RGB pixels and writes such pixels back out as PNG.
 * ReportPicturePixels is the usual way in: raw pixels are checked and viewed in place, while file
 * formats go through a small cache and, on a miss, to the decoder for their format. The PNG and
 * BMP decoders work on the file bytes directly and test sizes and offsets before they allocate or
 * read pixel data. Problems found while reading end in Fail, which throws EPdfError. The cache is
 * the one piece of shared mutable state, and a mutex guards it.
 */
#include "MKPictureCodec.h"

#include <array>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <memory>
#include <mutex>
#include <vector>

#include <zlib.h>

#include "MKPdfWriter.h"

namespace {

// Largest picture accepted, in pixels (a 10000 x 10000 image): protects against sizes in a
// damaged header that would exhaust memory.
constexpr uint64_t kMaxPixels = 100'000'000;

// Be32 serves PNG, whose numbers are big-endian; Le32 and Le16 serve BMP, which is little-endian.
// The callers must make sure that the bytes exist.
uint32_t Be32(const unsigned char* p)
{
    // The bytes are widened to uint32_t before the shift, because a byte of 128 or more moved up
    // by 24 would not fit a signed int.
    return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | p[3];
}
uint32_t Le32(const unsigned char* p)
{
    return uint32_t{p[0]} | (uint32_t{p[1]} << 8) | (uint32_t{p[2]} << 16) | (uint32_t{p[3]} << 24);
}
uint16_t Le16(const unsigned char* p)
{
    return static_cast<uint16_t>(p[0] | (p[1] << 8));
}

// Being noreturn, it may end a function that has to return a value, as in DecodeFile, and the code
// after a failed check can rely on the condition.
[[noreturn]] void Fail(const std::string& what)
{
    throw EPdfError("The picture cannot be read: " + what);
}

// Callers pass values that fit in 32 bits, so the 64-bit product cannot wrap. It has to run before
// a buffer is sized from the width and height.
void CheckSize(uint64_t w, uint64_t h)
{
    if (w == 0 || h == 0) Fail("its size is zero");
    if (w * h > kMaxPixels) Fail("it is larger than " + std::to_string(kMaxPixels) + " pixels");
}

// Unpacks a zlib stream whose unpacked size is known beforehand. The output buffer gets exactly
// that size, so inflate can never write more than the header of the picture promised.
std::string Inflate(std::string_view data, size_t expected)
{
    std::string out(expected, '\0');
    z_stream zs{};
    if (inflateInit(&zs) != Z_OK) Fail("zlib cannot start");
    zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
    zs.avail_in = static_cast<uInt>(data.size());
    zs.next_out = reinterpret_cast<Bytef*>(out.data());
    zs.avail_out = static_cast<uInt>(out.size());
    const int rc = inflate(&zs, Z_FINISH);
    const size_t produced = out.size() - zs.avail_out;
    inflateEnd(&zs);
    // Z_BUF_ERROR with a full buffer means the stream had not ended when all expected bytes were
    // there; the pixels are complete, so this is accepted. The same code with a partly filled
    // buffer is an error.
    if (rc != Z_STREAM_END && !(rc == Z_BUF_ERROR && produced == expected)) Fail("its image data is damaged");
    if (produced != expected) Fail("its image data is too short");
    return out;
}

// PNG's Paeth predictor: picks whichever of left (a), above (b) and upper left (c) lies closest to
// a + b - c. Ties go to a, then b, and this order must stay or rows decode wrongly. For 10, 20, 15
// the estimate is 15, so c is returned.
unsigned char Paeth(int a, int b, int c)
{
    const int p = a + b - c;
    const int pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
    if (pa <= pb && pa <= pc) return static_cast<unsigned char>(a);
    if (pb <= pc) return static_cast<unsigned char>(b);
    return static_cast<unsigned char>(c);
}

} // namespace

// Works in three passes: collect the chunks, inflate and unfilter the rows, then convert each
// pixel to RGB on white. Header fields are judged only after the chunk loop, when the palette and
// all image data have been gathered.
TKRgbImage DecodePng(std::string_view bytes)
{
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    const size_t n = bytes.size();
    static const unsigned char kSig[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (n < 8 || std::memcmp(p, kSig, 8) != 0) Fail("it is not a PNG file");
    uint32_t width = 0, height = 0;
    int depth = 0, colorType = -1, interlace = 0;
    std::vector<std::array<unsigned char, 4>> palette;
    std::string idat;
    bool sawEnd = false;
    size_t i = 8;
    while (i + 12 <= n && !sawEnd) {
        const uint32_t len = Be32(p + i);
        // The loop condition guarantees i + 12 <= n, so the subtraction cannot wrap. Comparing
        // this way also avoids adding a huge len to the position.
        if (len > n - i - 12) Fail("a chunk runs past the end of the file");
        const unsigned char* type = p + i + 4;
        const unsigned char* data = p + i + 8;
        const uint32_t crc = Be32(data + len);
        // The checksum covers the four type bytes and the data, but not the length field.
        if (crc32(crc32(0L, Z_NULL, 0), type, len + 4) != crc) Fail("a chunk checksum is wrong");
        if (std::memcmp(type, "IHDR", 4) == 0) {
            if (len < 13) Fail("its header is too short");
            width = Be32(data);
            height = Be32(data + 4);
            depth = data[8];
            colorType = data[9];
            interlace = data[12];
        } else if (std::memcmp(type, "PLTE", 4) == 0) {
            palette.clear();
            for (uint32_t k = 0; k + 3 <= len; k += 3)
                palette.push_back({data[k], data[k + 1], data[k + 2], 255});
        } else if (std::memcmp(type, "tRNS", 4) == 0 && colorType == 3) {
            // The list of alpha values may be shorter than the palette; the remaining entries keep
            // the 255 (opaque) they got from PLTE. The palette must therefore be read before this
            // chunk.
            for (uint32_t k = 0; k < len && k < palette.size(); ++k)
                palette[k][3] = data[k];
        } else if (std::memcmp(type, "IDAT", 4) == 0) {
            // The image data may be split over several IDAT chunks that form one zlib stream, so
            // they are joined before anything is inflated.
            idat.append(reinterpret_cast<const char*>(data), len);
        } else if (std::memcmp(type, "IEND", 4) == 0) {
            sawEnd = true;
        }
        // 12 is the length, type and checksum fields of four bytes each.
        i += 12 + len;
    }
    if (colorType < 0) Fail("it has no header");
    CheckSize(width, height);
    if (interlace != 0) Fail("interlaced PNG files are not supported");
    int channels = 0;
    switch (colorType) {
    case 0:
        channels = 1;
        break;
    case 2:
        channels = 3;
        break;
    case 3:
        channels = 1;
        break;
    case 4:
        channels = 2;
        break;
    case 6:
        channels = 4;
        break;
    default:
        Fail("its colour type " + std::to_string(colorType) + " is unknown");
    }
    const bool depthOk = depth == 8 || depth == 16 ||
                         ((colorType == 0 || colorType == 3) && (depth == 1 || depth == 2 || depth == 4));
    // depthOk lets 16 bits through for every colour type, so palette pictures, which allow at most
    // 8, are ruled out here.
    if (!depthOk || (colorType == 3 && depth == 16))
        Fail("its bit depth " + std::to_string(depth) + " is not valid");
    if (colorType == 3 && palette.empty()) Fail("it has no palette");

    const size_t bitsPerPixel = static_cast<size_t>(channels) * depth;
    // Rows are padded to whole bytes: 10 pixels of 1 bit take (10 + 7) / 8 = 2 bytes.
    const size_t stride = (static_cast<size_t>(width) * bitsPerPixel + 7) / 8;
    // The distance in bytes to the matching byte of the pixel on the left. Pixels smaller than a
    // byte use 1, as the filters work on bytes and not on samples.
    const size_t bpp = std::max<size_t>(1, bitsPerPixel / 8);
    std::string raw = Inflate(idat, (stride + 1) * height);

    // Undo the row filters in place.
    std::vector<unsigned char> prev(stride, 0);
    for (uint32_t y = 0; y < height; ++y) {
        // Each inflated row has one filter byte in front, hence stride + 1 bytes per row.
        auto* row = reinterpret_cast<unsigned char*>(&raw[y * (stride + 1)]);
        const unsigned char filter = row[0];
        unsigned char* cur = row + 1;
        for (size_t x = 0; x < stride; ++x) {
            // The left neighbour is read from the current row after it was restored, so the bytes
            // must be handled from left to right. Neighbours outside the picture count as 0.
            const int a = x >= bpp ? cur[x - bpp] : 0;
            const int b = prev[x];
            const int c = x >= bpp ? prev[x - bpp] : 0;
            switch (filter) {
            case 0:
                break;
            case 1:
                cur[x] = static_cast<unsigned char>(cur[x] + a);
                break;
            case 2:
                cur[x] = static_cast<unsigned char>(cur[x] + b);
                break;
            case 3:
                cur[x] = static_cast<unsigned char>(cur[x] + ((a + b) >> 1));
                break;
            case 4:
                cur[x] = static_cast<unsigned char>(cur[x] + Paeth(a, b, c));
                break;
            default:
                Fail("a row filter is unknown");
            }
        }
        // The filters of the next row refer to restored bytes, so the copy is made after the whole
        // row is done.
        std::memcpy(prev.data(), cur, stride);
    }

    TKRgbImage img;
    img.Width = static_cast<int>(width);
    img.Height = static_cast<int>(height);
    img.Pixels.resize(static_cast<size_t>(width) * height * 3);
    const int maxSample = (1 << depth) - 1;
    for (uint32_t y = 0; y < height; ++y) {
        const auto* cur = reinterpret_cast<const unsigned char*>(&raw[y * (stride + 1) + 1]);
        auto sample = [&](size_t index) -> int { // index-th sample of the row, scaled to 0..255
            if (depth == 8) return cur[index];
            // Samples of 16 bits have the high byte first; taking just that byte reduces them to 8
            // bits.
            if (depth == 16) return cur[2 * index];
            const size_t bit = index * depth;
            // The first sample sits in the highest bits. With depth 2, index 5 starts at bit 10:
            // byte 1, shifted right by 8 - 2 - 2 = 4. The value stays unscaled, as palette
            // pictures need it as an index.
            const int v = (cur[bit / 8] >> (8 - depth - bit % 8)) & maxSample;
            return v;
        };
        for (uint32_t x = 0; x < width; ++x) {
            int r = 0, g = 0, b = 0, a = 255;
            const size_t s = static_cast<size_t>(x) * channels;
            switch (colorType) {
            case 0:
                // Stretches small grey values to the full range: at depth 2, the value 1 becomes 1
                // * 255 / 3 = 85 and 3 becomes 255.
                r = g = b = depth < 8 ? sample(s) * 255 / maxSample : sample(s);
                break;
            case 2:
                r = sample(s);
                g = sample(s + 1);
                b = sample(s + 2);
                break;
            case 3: {
                const int idx = sample(s);
                // A palette may have fewer entries than the bit depth can address.
                if (idx >= static_cast<int>(palette.size())) Fail("a palette index is out of range");
                r = palette[idx][0];
                g = palette[idx][1];
                b = palette[idx][2];
                a = palette[idx][3];
                break;
            }
            case 4:
                r = g = b = sample(s);
                a = sample(s + 1);
                break;
            case 6:
                r = sample(s);
                g = sample(s + 1);
                b = sample(s + 2);
                a = sample(s + 3);
                break;
            }
            unsigned char* dst = &img.Pixels[(static_cast<size_t>(y) * width + x) * 3];
            // Blends with white by alpha; the 127 rounds to the nearest value. Black at alpha 128
            // gives (0 + 255 * 127 + 127) / 255 = 127.
            dst[0] = static_cast<unsigned char>((r * a + 255 * (255 - a) + 127) / 255);
            dst[1] = static_cast<unsigned char>((g * a + 255 * (255 - a) + 127) / 255);
            dst[2] = static_cast<unsigned char>((b * a + 255 * (255 - a) + 127) / 255);
        }
    }
    return img;
}

TKRgbImage DecodeBmp(std::string_view bytes)
{
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    const size_t n = bytes.size();
    // 54 bytes are the 14-byte file header and the smallest accepted info header of 40, which
    // covers all the fixed fields read below.
    if (n < 54 || p[0] != 'B' || p[1] != 'M') Fail("it is not a BMP file");
    const uint32_t offset = Le32(p + 10);
    const uint32_t headerSize = Le32(p + 14);
    if (headerSize < 40 || 14 + static_cast<size_t>(headerSize) > n) Fail("its header is damaged");
    const int32_t w = static_cast<int32_t>(Le32(p + 18));
    const int32_t hRaw = static_cast<int32_t>(Le32(p + 22));
    const int bits = Le16(p + 28);
    const uint32_t compression = Le32(p + 30);
    uint32_t colours = Le32(p + 46);
    if (w <= 0 || hRaw == 0 || hRaw == INT32_MIN) Fail("its size is not valid");
    // A negative height marks rows stored from top to bottom; otherwise the bottom row comes
    // first.
    const bool topDown = hRaw < 0;
    const uint32_t h = static_cast<uint32_t>(topDown ? -static_cast<int64_t>(hRaw) : hRaw);
    CheckSize(static_cast<uint64_t>(w), h);
    if (!(compression == 0 || (compression == 3 && bits == 32)))
        Fail("compressed BMP files are not supported");
    if (bits != 1 && bits != 4 && bits != 8 && bits != 24 && bits != 32)
        Fail("its bit depth is not supported");
    std::vector<std::array<unsigned char, 3>> palette;
    if (bits <= 8) {
        // Zero means a full palette, so 4 bits give 16 entries; larger counts are cut to what the
        // bits can address.
        if (colours == 0 || colours > (1u << bits)) colours = 1u << bits;
        const size_t at = 14 + headerSize;
        if (at + 4 * static_cast<size_t>(colours) > n) Fail("its palette is cut off");
        // Entries take four bytes in the order blue, green, red, unused, and are turned into RGB
        // here.
        for (uint32_t k = 0; k < colours; ++k)
            palette.push_back({p[at + 4 * k + 2], p[at + 4 * k + 1], p[at + 4 * k]});
    }
    // BMP rows are padded to multiples of four bytes: 10 pixels of 24 bits need 30 bytes and take
    // 32.
    const size_t stride = ((static_cast<size_t>(w) * bits + 31) / 32) * 4;
    // The offset is tested first so that n - offset cannot wrap.
    if (offset > n || stride * h > n - offset) Fail("its pixel data is cut off");
    TKRgbImage img;
    img.Width = w;
    img.Height = static_cast<int>(h);
    img.Pixels.resize(static_cast<size_t>(w) * h * 3);
    for (uint32_t y = 0; y < h; ++y) {
        const unsigned char* row = p + offset + stride * (topDown ? y : h - 1 - y);
        unsigned char* dst = &img.Pixels[static_cast<size_t>(y) * w * 3];
        for (int32_t x = 0; x < w; ++x, dst += 3) {
            if (bits >= 24) {
                const unsigned char* px = row + static_cast<size_t>(x) * (bits / 8);
                dst[0] = px[2];
                dst[1] = px[1];
                dst[2] = px[0];
            } else {
                const size_t bit = static_cast<size_t>(x) * bits;
                // The leftmost pixel is in the highest bits: with 4 bits, x = 1 gives a shift of 0
                // and so the low half of the first byte.
                const unsigned idx = (row[bit / 8] >> (8 - bits - bit % 8)) & ((1u << bits) - 1);
                if (idx >= palette.size()) Fail("a palette index is out of range");
                dst[0] = palette[idx][0];
                dst[1] = palette[idx][1];
                dst[2] = palette[idx][2];
            }
        }
    }
    return img;
}

namespace {

TKRgbImage DecodeFile(const TReportPicture& picture)
{
    const std::string_view data(reinterpret_cast<const char*>(picture.Data.data()), picture.Data.size());
    switch (picture.Format) {
    case TReportPictureFormat::Png:
        return DecodePng(data);
    case TReportPictureFormat::Jpeg:
        return DecodeJpeg(data);
    case TReportPictureFormat::Bmp:
        return DecodeBmp(data);
    case TReportPictureFormat::Rgb8: // pixels, no file
    case TReportPictureFormat::None:
        break;
    }
    Fail("it holds no image");
}

// The pictures decoded last from a file format, so that a picture every report of a run carries
// (the company logo, on every page of every report) is decoded once. Kept by their bytes; large
// pictures are not kept.
struct TDecoded {
    TReportPictureFormat Format;
    std::vector<uint8_t> Data;
    TKRgbImage Image;
};
constexpr size_t kDecodedKept = 4;
// At three bytes a pixel this is 12 MB per picture, so the four kept hold at most about 48 MB of
// pixels besides their file bytes.
constexpr uint64_t kDecodedMaxPixels = 4'000'000;
// Guards the list only. The entries are const and shared, so a caller may go on reading one
// without the lock, even after it has dropped out of the list.
std::mutex gDecodedMutex;
std::deque<std::shared_ptr<const TDecoded>> gDecoded; // the last used first

// Compares the format and the full bytes, so a hit is an exact match; returns null on a miss. A
// hit moves to the front, which leaves the longest unused entry at the back for KeepDecoded to
// drop.
std::shared_ptr<const TDecoded> FindDecoded(const TReportPicture& picture)
{
    const std::lock_guard lock(gDecodedMutex);
    for (auto it = gDecoded.begin(); it != gDecoded.end(); ++it)
        if ((*it)->Format == picture.Format && (*it)->Data == picture.Data) {
            // Takes its own reference before the erase, which destroys the one in the list.
            std::shared_ptr<const TDecoded> found = *it;
            gDecoded.erase(it);
            gDecoded.push_front(found);
            return found;
        }
    return nullptr;
}

void KeepDecoded(const TReportPicture& picture, const TKRgbImage& image)
{
    if (static_cast<uint64_t>(image.Width) * static_cast<uint64_t>(image.Height) > kDecodedMaxPixels) return;
    // The copies are made before the lock is taken, so other threads do not wait for them.
    auto kept = std::make_shared<const TDecoded>(TDecoded{picture.Format, picture.Data, image});
    const std::lock_guard lock(gDecodedMutex);
    gDecoded.push_front(std::move(kept));
    if (gDecoded.size() > kDecodedKept) gDecoded.pop_back();
}

} // namespace

// The view points into picture.Data or into `decoded`, so the owner must outlive it and stay
// unchanged. For raw pixels `decoded` is left untouched, which DecodeReportPicture relies on.
TKRgbView ReportPicturePixels(const TReportPicture& picture, TKRgbImage& decoded)
{
    if (picture.Format == TReportPictureFormat::Rgb8) {
        // Negative sizes must be caught before the cast: -1 by -1 would wrap to a product of 1 and
        // pass CheckSize.
        if (picture.Width <= 0 || picture.Height <= 0) Fail("its size is zero");
        CheckSize(static_cast<uint64_t>(picture.Width), static_cast<uint64_t>(picture.Height));
        const size_t need = static_cast<size_t>(picture.Width) * picture.Height * 3;
        if (picture.Data.size() != need) Fail("its pixel data does not match its size");
        return TKRgbView(picture.Width, picture.Height, picture.Data.data());
    }
    if (auto found = FindDecoded(picture))
        decoded = found->Image;
    else {
        decoded = DecodeFile(picture);
        KeepDecoded(picture, decoded);
    }
    return TKRgbView(decoded);
}

TKRgbImage DecodeReportPicture(const TReportPicture& picture)
{
    TKRgbImage decoded;
    const TKRgbView pixels = ReportPicturePixels(picture, decoded);
    // Still empty means the view looks into the picture's own data, so the pixels are copied below
    // to give the caller an image of its own.
    if (!decoded.Empty()) return decoded;
    TKRgbImage img;
    img.Width = pixels.Width;
    img.Height = pixels.Height;
    img.Pixels.assign(pixels.Pixels, pixels.Pixels + static_cast<size_t>(pixels.Width) * pixels.Height * 3);
    return img;
}

std::string EncodePng(const TKRgbImage& image)
{
    if (image.Empty()) throw EPdfError("An empty picture cannot be written as PNG");
    const size_t stride = static_cast<size_t>(image.Width) * 3;
    std::string raw;
    raw.reserve((stride + 1) * image.Height);
    // Filter "Sub" on every row: cheap and good on the flat colours of charts.
    for (int y = 0; y < image.Height; ++y) {
        raw.push_back(1);
        const unsigned char* row = &image.Pixels[stride * y];
        // Differences wrap modulo 256: 5 after 250 is stored as 11, and a decoder gets back 250 +
        // 11 = 261, which is 5. The first pixel has no left neighbour and is stored as it is.
        for (size_t x = 0; x < stride; ++x)
            raw.push_back(static_cast<char>(x >= 3 ? row[x] - row[x - 3] : row[x]));
    }
    // Appends one chunk: big-endian data length, type, data and checksum. The length leaves out
    // the type, while the checksum includes it.
    auto chunk = [](std::string& out, const char* type, std::string_view data) {
        const uint32_t len = static_cast<uint32_t>(data.size());
        for (int s : {24, 16, 8, 0})
            out.push_back(static_cast<char>((len >> s) & 0xFF));
        std::string body(type, 4);
        body += data;
        out += body;
        const uint32_t crc = crc32(crc32(0L, Z_NULL, 0), reinterpret_cast<const Bytef*>(body.data()),
                                   static_cast<uInt>(body.size()));
        for (int s : {24, 16, 8, 0})
            out.push_back(static_cast<char>((crc >> s) & 0xFF));
    };
    std::string out("\x89PNG\r\n\x1A\n", 8);
    std::string ihdr;
    for (uint32_t v : {static_cast<uint32_t>(image.Width), static_cast<uint32_t>(image.Height)})
        for (int s : {24, 16, 8, 0})
            ihdr.push_back(static_cast<char>((v >> s) & 0xFF));
    // Bit depth 8, colour type 2 (RGB), then zero for compression, filter method and interlace.
    // The explicit length is needed because the zeros would otherwise end the string.
    ihdr += std::string("\x08\x02\x00\x00\x00", 5);
    chunk(out, "IHDR", ihdr);
    chunk(out, "IDAT", ZlibCompress(raw));
    chunk(out, "IEND", {});
    return out;
}
