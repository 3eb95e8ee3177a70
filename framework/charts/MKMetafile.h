// Pictures in the two metafile formats of drawing programs, read into drawing commands in the
// pixels of the picture (96 per inch): the 16-bit metafile (".wmf", with or without the placeable
// header) and the enhanced metafile (".emf"). Lines, polygons, rectangles, ellipses, arcs, texts,
// pens, brushes, fonts, bitmaps (DIB records), the window and viewport mapping, the world
// transform and paths are read; every other record is skipped and counted.
//
//   TKMetafilePicture picture = ReadMetafile(bytes.data(), bytes.size());   // EMetafileError
//   for (const TKMetafileCommand& c : picture.Commands) ...
//
// Every count and size of the file is checked against the bytes that hold it before anything is
// made from it; a file that is no metafile, is cut, or asks for a picture, bitmap or number of
// points past the limits below raises EMetafileError naming what and where.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "MKException.h"

PYLORA_EXCEPTION(EMetafileError, Exception);

struct TKMetafilePoint {
    double X = 0, Y = 0;
};

enum class TKMetafileCommandKind { Lines, Shape, Text, Bitmap };

// Colours as the files hold them: red in the low byte, then green, then blue.
struct TKMetafileCommand {
    TKMetafileCommandKind Kind = TKMetafileCommandKind::Lines;
    // Lines: open polylines; Shape: closed polygons, filled with the brush and outlined.
    std::vector<std::vector<TKMetafilePoint>> Paths;
    bool PenVisible = true;
    std::uint32_t PenColor = 0;
    int PenStyle = 0;         // 0 solid, 1 dash, 2 dot, 3 dash-dot, 4 dash-dot-dot
    double PenWidth = 0;      // pixels; 0 the thinnest line
    bool BrushVisible = true;
    std::uint32_t BrushColor = 0xFFFFFF;
    int BrushHatch = -1;      // -1 solid, else the hatch style 0 to 5
    bool Winding = false;     // the fill rule: winding, else alternate (even-odd)

    // Text: its reference point, the text (UTF-8), the font and the alignment flags of the file
    // (horizontal: 0 left, 2 right, 6 centre; vertical: 0 top, 8 bottom, 24 baseline).
    TKMetafilePoint At;
    std::string Text;
    std::string FontName;
    double FontHeight = 12;   // the character height in pixels
    int FontWeight = 400;
    bool Italic = false, Underline = false, StrikeOut = false;
    double Angle = 0;         // degrees, anticlockwise
    int Align = 0;
    std::uint32_t TextColor = 0;
    bool Opaque = false;
    std::uint32_t BackColor = 0xFFFFFF;

    // Bitmap: the destination rectangle in pixels, the bitmap (0xAARRGGBB, rows from the top)
    // and the part of it that is drawn.
    double X = 0, Y = 0, Width = 0, Height = 0;
    int BitmapWidth = 0, BitmapHeight = 0;
    std::vector<std::uint32_t> Pixels;
    int SourceX = 0, SourceY = 0, SourceWidth = 0, SourceHeight = 0;
};

struct TKMetafilePicture {
    int Width = 0, Height = 0;
    bool Enhanced = false;
    std::vector<TKMetafileCommand> Commands;
    int SkippedRecords = 0;
};

// The limits of what a file may ask for.
inline constexpr int kMetafileMaxBitmapSide = 16384;
inline constexpr std::size_t kMetafileMaxBitmapPixels = std::size_t(1) << 24;
inline constexpr std::size_t kMetafileMaxTotalPixels = std::size_t(1) << 26;
inline constexpr std::size_t kMetafileMaxPoints = std::size_t(1) << 22;
inline constexpr int kMetafileMaxSaveDepth = 1024;

// True when the bytes start as one of the two formats (placeable or plain 16-bit header, or the
// enhanced header with its signature).
bool IsMetafile(const void* Data, std::size_t Size);
// The picture, its longer side at most MaxSide pixels (the drawing scaled down to it).
TKMetafilePicture ReadMetafile(const void* Data, std::size_t Size, int MaxSide = 4096);
