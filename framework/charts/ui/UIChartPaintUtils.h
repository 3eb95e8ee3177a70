// Small drawing helpers of the chart painting: rectangles given as the chart's drawing routines
// state them (right and bottom edges exclusive) and pens of the chart's pen styles.
#pragma once

#include <algorithm>

#include <QPen>
#include <QRect>

#include "UIChartTypes.h"

// The rectangle whose outline runs along x1..x2 - 1 and y1..y2 - 1, as QPainter::drawRect
// strokes and fills it with a one-pixel pen.
inline QRect GdiRect(int x1, int y1, int x2, int y2)
{
    return QRect(x1, y1, std::max(0, x2 - x1 - 1), std::max(0, y2 - y1 - 1));
}

QPen ChartPen(TColor color, int width, TPenStyle style);
