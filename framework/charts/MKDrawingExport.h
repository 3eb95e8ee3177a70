// The recording of a graph surface written as a drawing file by our own writers:
// - DXF, ASCII, of AutoCAD release 14 (AC1014: handles, owners and the classes of each entity's
//   data), in the entity set every DXF reader takes (LINE, POLYLINE, CIRCLE, ARC, TEXT, SOLID;
//   ellipses and non-circular arcs as polylines), world units as drawing units, declared as
//   metres ($INSUNITS 6) for a drawing at one scale on both axes;
// - placeable WMF: the canvas as the surface shows it now, in logical units of 1/10 pixel.
// Files are written to a temporary file renamed into place; a target that cannot be written gives
// EDrawingExportError "Could not create "<file>"; File not written" and leaves no file behind.
// Pictures are left out of both (their frame is not drawn either).
#pragma once

#include <filesystem>
#include <string>

#include "MKException.h"

class TKGraphSurface;

PYLORA_EXCEPTION(EDrawingExportError, Exception);

// What of the recording a DXF file holds: all of it, or what the canvas shows (a window's view,
// as the screen and the metafile show it: lines and filled areas cut at the canvas's edges,
// texts, symbols and arrow heads off it left out; the file's limits are the canvas).
enum class TKDxfContent { WholeDrawing, CanvasOnly };

// A drawing file holds a plan at true size, its symbols and texts at this scale (1:100, at 96
// pixels an inch): a text of 8 points is 0.28 m high, a symbol 4 mm wide 0.4 m across, whatever
// the window's zoom (TKGraphSurface::SetTrueSize).
inline constexpr double kDrawingFileScale = 100;
inline constexpr double kDrawingFilePixelsPerMetre = 96.0 / 0.0254 / kDrawingFileScale;

// The DXF text of the recording (CR LF line ends, Windows-1252 characters).
std::string DxfText(const TKGraphSurface& surface, TKDxfContent content = TKDxfContent::WholeDrawing);
void WriteDxfFile(const TKGraphSurface& surface, const std::filesystem::path& fileName,
                  TKDxfContent content = TKDxfContent::WholeDrawing);

// The bytes of the placeable WMF of the recording.
std::string WmfBytes(const TKGraphSurface& surface);
void WriteWmfFile(const TKGraphSurface& surface, const std::filesystem::path& fileName);
