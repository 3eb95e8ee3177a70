/*
 * Shrinks RGB pictures to the size a page needs and converts them to and from JPEG bytes. Owned
 * images and borrowed views meet in the view overloads, which do the resampling and encoding. Both
 * codec functions share one error path: libjpeg calls a hook that formats the message and jumps
 * back into the function, which releases the library's state and raises EPdfError. The index
 * arithmetic relies on three bytes per pixel and rows without padding.
 */
#include "MKPdfImage.h"

#include <algorithm>
#include <cmath>
#include <csetjmp>
#include <cstdio>

#include <jpeglib.h>

#include "MKPdfWriter.h"

namespace {

// libjpeg reports errors through error_exit, which must not return: jump back to the caller.
struct JpegError {
    jpeg_error_mgr mgr;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
};

// The cast works because mgr is the first member of JpegError, so the pointer libjpeg holds is
// also the address of the whole struct. The message is formatted before the jump, into storage in
// the frame being returned to.
void OnJpegError(j_common_ptr info)
{
    auto* err = reinterpret_cast<JpegError*>(info->err);
    (*info->err->format_message)(info, err->message);
    std::longjmp(err->jump, 1);
}

// Data that libjpeg only warns about is still decoded, without output to stderr.
void SilentMessage(j_common_ptr, int) {}

} // namespace

TKRgbImage ResampleImage(const TKRgbImage& src, int width, int height)
{
    if (!src.Empty() && width == src.Width && height == src.Height) return src;
    return ResampleImage(TKRgbView(src), width, height);
}

TKRgbImage ResampleImage(TKRgbView src, int width, int height)
{
    TKRgbImage out;
    if (src.Empty() || width <= 0 || height <= 0) return out;
    out.Width = width;
    out.Height = height;
    if (width == src.Width && height == src.Height) {
        out.Pixels.assign(src.Pixels, src.Pixels + static_cast<size_t>(width) * height * 3);
        return out;
    }
    out.Pixels.assign(static_cast<size_t>(width) * height * 3, 0);
    const double sx = static_cast<double>(src.Width) / width;
    const double sy = static_cast<double>(src.Height) / height;
    // The source columns of each target column are the same on every row.
    std::vector<int> firstColumn(static_cast<size_t>(width)), endColumn(static_cast<size_t>(width));
    // Five source columns shrunk to two give sx = 2.5: target 0 averages columns 0 to 2 and target
    // 1 columns 2 to 4, so column 2 counts fully in both. The bound x0 + 1 keeps each span at
    // least one pixel wide.
    for (int x = 0; x < width; ++x) {
        const int x0 = static_cast<int>(std::floor(x * sx));
        firstColumn[static_cast<size_t>(x)] = x0;
        endColumn[static_cast<size_t>(x)] =
            std::max(x0 + 1, std::min(src.Width, static_cast<int>(std::ceil((x + 1) * sx))));
    }
    for (int y = 0; y < height; ++y) {
        const int y0 = static_cast<int>(std::floor(y * sy));
        const int y1 = std::max(y0 + 1, std::min(src.Height, static_cast<int>(std::ceil((y + 1) * sy))));
        for (int x = 0; x < width; ++x) {
            const int x0 = firstColumn[static_cast<size_t>(x)];
            const int x1 = endColumn[static_cast<size_t>(x)];
            unsigned long sum[3] = {0, 0, 0};
            for (int yy = y0; yy < y1; ++yy) {
                const uint8_t* row = &src.Pixels[(static_cast<size_t>(yy) * src.Width + x0) * 3];
                for (int xx = x0; xx < x1; ++xx, row += 3) {
                    sum[0] += row[0];
                    sum[1] += row[1];
                    sum[2] += row[2];
                }
            }
            const unsigned long count =
                static_cast<unsigned long>(y1 - y0) * static_cast<unsigned long>(x1 - x0);
            uint8_t* dst = &out.Pixels[(static_cast<size_t>(y) * width + x) * 3];
            // Adding half the count rounds to nearest: a sum of 5 over 2 pixels gives 3.
            for (int c = 0; c < 3; ++c)
                dst[c] = static_cast<uint8_t>((sum[c] + count / 2) / count);
        }
    }
    return out;
}

int PixelsAtResolution(double inches, int dpi, int sourcePixels)
{
    if (!(inches > 0) || dpi <= 0) return std::max(1, sourcePixels);
    // The 1e-9 absorbs floating-point noise: a product of 300.0000000001 gives 300 pixels, not
    // 301.
    const double wanted = std::ceil(inches * dpi - 1e-9);
    if (wanted >= sourcePixels) return sourcePixels;
    return std::max(1, static_cast<int>(wanted));
}

std::string EncodeJpeg(const TKRgbImage& image, int quality)
{
    // A pixel buffer shorter than its stated size becomes an empty view, so the overload below
    // rejects it instead of reading past the end.
    const bool whole = !image.Empty() && image.Pixels.size() >= static_cast<size_t>(image.Width) * image.Height * 3;
    return EncodeJpeg(whole ? TKRgbView(image) : TKRgbView(), quality);
}

std::string EncodeJpeg(TKRgbView image, int quality)
{
    if (quality < 1 || quality > 100)
        throw EPdfError("The image quality " + std::to_string(quality) + " lies outside 1 to 100");
    if (image.Empty()) throw EPdfError("An empty picture cannot be written as JPEG");

    jpeg_compress_struct cinfo{};
    JpegError err{};
    cinfo.err = jpeg_std_error(&err.mgr);
    err.mgr.error_exit = OnJpegError;
    err.mgr.emit_message = SilentMessage;
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    // Set before jpeg_create_compress, since that call can already fail. The zeroed cinfo lets the
    // destroy call run even then.
    if (setjmp(err.jump)) {
        jpeg_destroy_compress(&cinfo);
        std::free(buffer);
        throw EPdfError(std::string("JPEG encoding failed: ") + err.message);
    }
    jpeg_create_compress(&cinfo);
    jpeg_mem_dest(&cinfo, &buffer, &size);
    cinfo.image_width = static_cast<JDIMENSION>(image.Width);
    cinfo.image_height = static_cast<JDIMENSION>(image.Height);
    cinfo.input_components = 3;
    cinfo.in_color_space = JCS_RGB;
    jpeg_set_defaults(&cinfo);
    // Must follow jpeg_set_defaults, which sets a quality of its own.
    jpeg_set_quality(&cinfo, quality, TRUE);
    jpeg_start_compress(&cinfo, TRUE);
    while (cinfo.next_scanline < cinfo.image_height) {
        JSAMPROW row =
            const_cast<JSAMPROW>(&image.Pixels[static_cast<size_t>(cinfo.next_scanline) * image.Width * 3]);
        jpeg_write_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_compress(&cinfo);
    std::string out(reinterpret_cast<const char*>(buffer), size);
    jpeg_destroy_compress(&cinfo);
    // jpeg_mem_dest had the library allocate this buffer, and destroying cinfo does not release
    // it.
    std::free(buffer);
    return out;
}

TKRgbImage DecodeJpeg(std::string_view bytes)
{
    jpeg_decompress_struct cinfo{};
    JpegError err{};
    cinfo.err = jpeg_std_error(&err.mgr);
    err.mgr.error_exit = OnJpegError;
    err.mgr.emit_message = SilentMessage;
    TKRgbImage out;
    if (setjmp(err.jump)) {
        jpeg_destroy_decompress(&cinfo);
        throw EPdfError(std::string("The JPEG picture cannot be read: ") + err.message);
    }
    jpeg_create_decompress(&cinfo);
    jpeg_mem_src(&cinfo, reinterpret_cast<const unsigned char*>(bytes.data()),
                 static_cast<unsigned long>(bytes.size()));
    jpeg_read_header(&cinfo, TRUE);
    // Reading the header picks a default output colour space, so the override belongs after it and
    // before decompression starts.
    cinfo.out_color_space = JCS_RGB;
    jpeg_start_decompress(&cinfo);
    out.Width = static_cast<int>(cinfo.output_width);
    out.Height = static_cast<int>(cinfo.output_height);
    out.Pixels.resize(static_cast<size_t>(out.Width) * out.Height * 3);
    while (cinfo.output_scanline < cinfo.output_height) {
        JSAMPROW row = &out.Pixels[static_cast<size_t>(cinfo.output_scanline) * out.Width * 3];
        jpeg_read_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_decompress(&cinfo);
    jpeg_destroy_decompress(&cinfo);
    return out;
}
