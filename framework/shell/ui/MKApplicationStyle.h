// The program's style: Fusion, with the main window's tool bars painted in rows and the bars'
// extension buttons' icons read when first drawn.
//
// Fusion draws a main-window tool bar's border lines (white and black, partly transparent) with
// the cosmetic line stroker, which blends them pixel by pixel; across a tool bar as wide as the
// window the raster engine then hands the blending to its thread pool, and the first paint of
// the main window starts a dozen threads to draw two lines. This style paints the same pixels
// as Fusion (the window colour's gradient, then the lines) with the lines as one-pixel rows.
// Every menu bar and tool bar asks for its extension button's icon when it is made, and Fusion's
// icon reads all its pictures at once; the icon given here draws the same pictures and reads one
// only when it is drawn (StandardToolIcon), which the button seldom is.
// Fusion fills a scroll bar's groove and handle with gradients and draws their edges with the line
// stroker; on a bar longer than about a hundred pixels the raster engine hands each of those to
// its global thread pool in segments, and at the program's first paint each segment starts a
// thread of its own (a text view's two scroll bars start nine, which costs several times the
// drawing). While this style draws a scroll bar the pool keeps to one thread.
#pragma once

#include <QProxyStyle>

class TKApplicationStyle : public QProxyStyle {
public:
    // Over the Fusion style (which the style owns).
    TKApplicationStyle();

    void drawControl(ControlElement Element, const QStyleOption* Option, QPainter* Painter,
                     const QWidget* Widget = nullptr) const override;
    void drawComplexControl(ComplexControl Control, const QStyleOptionComplex* Option, QPainter* Painter,
                            const QWidget* Widget = nullptr) const override;
    QIcon standardIcon(StandardPixmap Icon, const QStyleOption* Option = nullptr,
                       const QWidget* Widget = nullptr) const override;
};
