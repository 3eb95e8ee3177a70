// Pictures for the PDF writer: an RGB pixel image, resampling to the export resolution and
// JPEG encoding (and decoding) with libjpeg.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// 8-bit RGB pixels, rows top to bottom, no padding.
struct TKRgbImage {
    int Width = 0;
    int Height = 0;
    std::vector<uint8_t> Pixels; // Width * Height * 3 bytes

    bool Empty() const { return Width <= 0 || Height <= 0; }
};

// Pixels laid out as a TKRgbImage's, held elsewhere (looked at, not owned).
struct TKRgbView {
    int Width = 0;
    int Height = 0;
    const uint8_t* Pixels = nullptr; // Width * Height * 3 bytes

    TKRgbView() = default;
    TKRgbView(int W, int H, const uint8_t* P) : Width(W), Height(H), Pixels(P) {}
    TKRgbView(const TKRgbImage& Image) : Width(Image.Width), Height(Image.Height), Pixels(Image.Pixels.data()) {}
    bool Empty() const { return Width <= 0 || Height <= 0 || !Pixels; }
};

// The image scaled to width x height by averaging the source pixels each target pixel covers
// (a box filter; used for shrinking, enlarging repeats pixels).
TKRgbImage ResampleImage(const TKRgbImage& image, int width, int height);
TKRgbImage ResampleImage(TKRgbView image, int width, int height);

// The pixel size a picture drawn `inches` wide gets at `dpi`, never more than the source has.
int PixelsAtResolution(double inches, int dpi, int sourcePixels);

// Baseline JPEG of the image at quality 1..100. Raises EPdfError for a quality outside 1..100
// or an empty image.
std::string EncodeJpeg(const TKRgbImage& image, int quality);
std::string EncodeJpeg(TKRgbView image, int quality);

// Decodes a JPEG file into RGB pixels; raises EPdfError for bytes libjpeg cannot read.
TKRgbImage DecodeJpeg(std::string_view bytes);
