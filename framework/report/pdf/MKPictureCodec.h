// Decoding of the report's pictures (raw RGB, PNG, JPEG, BMP) into RGB pixels for the PDF and
// RTF writers, and PNG encoding of pixels, without any window system.
#pragma once

#include <string>
#include <string_view>

#include "MKPdfImage.h"
#include "MKReportPages.h"

// The picture's pixels; transparent pixels are laid on white. Raises EPdfError naming the
// problem for a damaged or unsupported file (interlaced or 16-bit PNG included) and for data
// that does not match the picture's stated size.
TKRgbImage DecodeReportPicture(const TReportPicture& picture);
// The same pixels looked at where they are: a picture of pixels (Rgb8) in place, a file's pixels
// decoded into `decoded` (which the view then points into). Raises as DecodeReportPicture.
TKRgbView ReportPicturePixels(const TReportPicture& picture, TKRgbImage& decoded);

// A PNG file (8-bit RGB, not interlaced) of the pixels.
std::string EncodePng(const TKRgbImage& image);

TKRgbImage DecodePng(std::string_view bytes);
TKRgbImage DecodeBmp(std::string_view bytes);
