// Where the batch windows open: the centre of the screen's work area.
#pragma once

class QWidget;

// Moves Window to the centre of the work area of its screen (the primary screen when it has none
// yet); a window larger than the work area starts at its left or top edge.
void CenterWindowOnScreen(QWidget* Window);
