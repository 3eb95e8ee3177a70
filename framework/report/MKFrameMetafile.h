// A framed sheet as a Windows metafile file: a placeable metafile that holds the sheet as one
// device-independent picture stretched over the page (the frame form's metafile export).
//
//   std::string bytes = FrameMetafileBytes(width, height, rgb, 150);   // rgb: rows top to bottom
//   WriteFrameMetafile("Plot.wmf", width, height, rgb, 150);           // temporary file, renamed
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "MKException.h"

// The metafile could not be written (the message names the file).
PYLORA_EXCEPTION(EFrameMetafileError, Exception);

// The bytes of the metafile of a picture of Width x Height pixels (Rgb: 3 bytes a pixel, rows top
// to bottom, no padding) shown at Dpi; the placeable header's bounds are in 1/1440 inch.
// EFrameMetafileError for a size that a metafile cannot hold (0, or above 32767 in either
// direction or in its bounds) or pixel data of the wrong length.
std::string FrameMetafileBytes(int width, int height, const std::vector<std::uint8_t>& rgb, double dpi);

// Writes them through a temporary file in the same folder, renamed into place; on failure
// EFrameMetafileError "Could not create "<file>"; File not written" and the old file (if any)
// stays as it was.
void WriteFrameMetafile(const std::filesystem::path& fileName, int width, int height,
                        const std::vector<std::uint8_t>& rgb, double dpi);
