// The recording of a graph surface written as a drawing file by our own writers:
// - DXF, ASCII, in the entity set every DXF reader takes (the R12 entities LINE, POLYLINE, CIRCLE,
//   ARC, TEXT; ellipses and non-circular arcs as polylines), world units as drawing units;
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

// The DXF text of the recording (CR LF line ends, Windows-1252 characters).
std::string DxfText(const TKGraphSurface& surface, TKDxfContent content = TKDxfContent::WholeDrawing);
void WriteDxfFile(const TKGraphSurface& surface, const std::filesystem::path& fileName,
                  TKDxfContent content = TKDxfContent::WholeDrawing);

// The bytes of the placeable WMF of the recording.
std::string WmfBytes(const TKGraphSurface& surface);
void WriteWmfFile(const TKGraphSurface& surface, const std::filesystem::path& fileName);
