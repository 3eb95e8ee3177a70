// The mouse cursors and tool-button pictures of the graph windows, drawn by the program itself.
// The cursors keep the identifiers the windows know them by (the program's cursor table):
//
//   canvas->setCursor(GraphCursor(crGraphPan));
//   QIcon icon = GraphToolIcon(TKGraphTool::ZoomIn);
#pragma once

#include <QCursor>
#include <QIcon>

// Cursor identifiers of the program's cursor table.
inline constexpr int crGraphPut = -91;
inline constexpr int crGraphPointer = -92;
inline constexpr int crGraphPan = -93;
inline constexpr int crGraphZoomIn = -94;
inline constexpr int crGraphZoomOut = -95;
inline constexpr int crGraphNoPut = -96;
inline constexpr int crGraphDistance = -97;

// The cursor of an identifier; an unknown identifier gives the arrow.
QCursor GraphCursor(int id);

enum class TKGraphTool { Edit, Pan, ZoomIn, ZoomOut, ZoomArea, Distance, ZoomUndo, ZoomLimits, SameScale };

// The picture of a tool button (24 x 24, drawn in two sizes).
QIcon GraphToolIcon(TKGraphTool tool);
