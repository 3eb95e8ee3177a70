// The main window's seven mouse cursors of the graph windows, under their fixed identifiers:
// PIPUT -91, PIPOINTER -92, PIPAN -93, PIZOOMIN -94, PIZOOMOUT -95, PINOPUT -96, PIDISTANCE -97.
// The main window loads them when it is created and frees them when it goes; the cursors are
// drawn by the program (no picture files).
#pragma once

#include <QCursor>

enum TKCursorId : int {
    crPiPut = -91,
    crPiPointer = -92,
    crPiPan = -93,
    crPiZoomIn = -94,
    crPiZoomOut = -95,
    crPiNoPut = -96,
    crPiDistance = -97,
};

class TKCursors {
public:
    TKCursors() = delete;
    static void Load();
    static void Free();
    static bool IsLoaded();
    // The cursor of Id; the arrow for an identifier that is not loaded.
    static QCursor Cursor(int Id);
};
