// The graph drawing surface: a world-coordinate canvas with world limits and a view, the
// world-pixel transform (free aspect ratio or one scale for both axes, Y upwards or reversed), a
// zoom history, the drawing state (pen, fill, line style, text alignment, font, rotation) and a
// recording of every primitive in world units. The screen and the printer replay the recording on
// a painter, report pictures replay it into an image, and the DXF and WMF writers turn it into
// files; tests inspect it.
//
//   TKGraphSurface g;
//   g.SetCanvasSize(800, 600);
//   g.SetWorldLimits(-10, 10, -5, 5);           // left, right, top, bottom
//   g.ZoomLimits();                             // the view shows the limits
//   g.ColorCanvasForeground = 0x0000FF;          // red pen
//   g.MoveTo(0, 0);  g.LineTo(3, 4);            // one polyline primitive
//   g.Text("CPT 1", 0, 0);
//   for (const TKPrimitive& p : g.Primitives()) ...
//
// Y is upwards on screen unless IsYReversed: then it runs downwards. "Top" and "Bottom" are the
// two Y bounds as the callers pass them; the transform takes whichever is larger as the upper edge
// (or the lower edge when reversed).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "UIChartTypes.h"

// Windows-style text alignment flags of TextAlign.
inline constexpr int taLeft = 0, taRight = 2, taCenter = 6;
inline constexpr int taTop = 0, taBottom = 8, taBaseline = 24;
inline constexpr int taHorizontalMask = 6, taVerticalMask = 24;

// Line styles of LineStyle.
inline constexpr int lsSolid = 0, lsDash = 1, lsDot = 2, lsNone = 5;
// Fill styles: 0 filled with the fill colour, 1 not filled, 2 hatched.
inline constexpr int fsSolid = 0, fsHollow = 1, fsHatch = 2;

struct TKWorldPoint {
    double X = 0, Y = 0;
    bool operator==(const TKWorldPoint&) const = default;
};

enum class TKPrimitiveKind : std::uint8_t {
    Polyline,   // Points: the vertices
    Polygon,    // Points: the corners, filled by the fill state, outlined by the pen
    Rectangle,  // Points: two corners
    Ellipse,    // Points: two corners of the box
    Arc,        // Points: two box corners, start point, end point (counter-clockwise)
    Marker,     // Points: the centre; Size: the world size; Style: the marker style
    Text,       // Points: the anchor; Text; Size: its world height; placed by Align, turned by Rotation
    Arrow,      // Points: tail, head; Size: head length in world units
    Picture,    // Points: two corners, then (when clipped) two corners of its clip; Text: the picture file
};

// The drawing state a primitive was recorded with.
struct TKDrawState {
    TColor Pen = clBlack;
    TColor Fill = clWhite;
    int LineWidth = 1;  // pixels
    int LineStyle = lsSolid;
    int FillStyle = fsSolid;
    int HatchStyle = 0;
    TColor HatchColor = clBlack;
    int Align = 0;
    int Rotation = 0;  // tenths of a degree, counter-clockwise
    TUIChartFont Font;
    bool operator==(const TKDrawState&) const = default;
};

struct TKPrimitive {
    TKPrimitiveKind Kind = TKPrimitiveKind::Polyline;
    TKDrawState State;
    std::uint32_t First = 0;  // first point in Points()
    std::uint32_t Count = 0;
    double Size = 0;
    int Style = 0;
    std::string Text;
};

// The world view rectangle.
struct TKWorldRect {
    double Left = 0, Top = 0, Right = 0, Bottom = 0;
    bool operator==(const TKWorldRect&) const = default;
};

class TKGraphSurface {
public:
    TKGraphSurface();

    // ---- Canvas ------------------------------------------------------------------------------------
    int CanvasWidth() const { return width_; }
    int CanvasHeight() const { return height_; }
    void SetCanvasSize(int width, int height);
    // Dots per inch of the output (96 on screen); 0 means no device, so millimetre conversions give 0.
    int DpiX = 96, DpiY = 96;
    // The pixel offset of the drawing origin inside the window.
    int OffsetLeft = 0, OffsetTop = 0;

    // ---- Settings ----------------------------------------------------------------------------------
    bool IsGridOn = true;
    bool HasHRuler = true, HasVRuler = true;
    bool IsSnapOn = false;
    int CursorType = 0;
    double ZoomFactor = 0.5;
    double GridX = 1.0, GridY = 1.0;
    bool IsDeformOn() const { return deform_; }
    void SetDeformOn(bool value);
    bool IsYReversed() const { return yReversed_; }
    void SetYReversed(bool value);

    // ---- Limits, view and zoom ---------------------------------------------------------------------
    TKWorldRect Limits;
    const TKWorldRect& View() const { return view_; }
    double WViewLeft() const { return view_.Left; }
    double WViewTop() const { return view_.Top; }
    double WViewRight() const { return view_.Right; }
    double WViewBottom() const { return view_.Bottom; }
    // Sets the view; the previous one goes onto the zoom history.
    void SetView(double left, double top, double right, double bottom);
    // Sets the view without touching the history.
    void SetViewOnly(const TKWorldRect& view);
    // Back to the previous view; False when the history is empty.
    bool ZoomBack();
    std::size_t ZoomHistoryDepth() const { return history_.size(); }
    // The view scaled by ZoomFactor about a world point.
    void ZoomAt(double x, double y);
    // The view scaled by `factor` about a world point.
    void ZoomBy(double factor, double x, double y);
    // The view becomes the limits.
    void ZoomLimits();
    // Applies changed limits (the view keeps what the callers set).
    void ApplyLimits() { Recalculate(); }
    // Narrows a wider view to the new limits, then sets them (SetWorldLimitsY for the Y part).
    void SetWorldLimits(double left, double right, double top, double bottom);
    void SetWorldLimitsY(double top, double bottom);
    // The view scaled about a level, left and right unchanged.
    void ZoomVerticalAt(double y);

    // ---- Transform ---------------------------------------------------------------------------------
    double WorldToPixelX(double x) const;
    double WorldToPixelY(double y) const;
    double PixelToWorldX(double px) const;
    double PixelToWorldY(double py) const;
    // The world length of a number of pixels, horizontally and vertically (at true size: at the
    // fixed scale of the drawing export, see SetTrueSize).
    double PixelsToWorldX(double pixels) const;
    double PixelsToWorldY(double pixels) const;
    // The pixels of a world length (horizontal scale), rounded.
    int WorldToPixels(double length) const;
    // The world point that lies dx pixels right of and dy pixels below (x, y), at the lengths of
    // PixelsToWorldX and PixelsToWorldY.
    TKWorldPoint OffsetByPixels(double x, double y, double dx, double dy) const;
    double ScaleX() const { return scaleX_; }
    double ScaleY() const { return scaleY_; }
    // Millimetres to pixels of the output: round(mm / 25.4 x dpi); 0 without a device.
    int MmToPixelsX(double mm) const;
    int MmToPixelsY(double mm) const;

    // ---- True size (drawing exports) ---------------------------------------------------------------
    // A drawing file holds the model at true size whatever the zoom: while PixelsPerUnit is set,
    // every length the drawing code gives in pixels (the sizes of symbols, markers and texts, the
    // offsets of labels) is taken at that fixed scale instead of the view's, and footprints of
    // model objects are drawn at their own size, without the minimum sizes that keep them visible
    // on screen. Meant for drawings with one scale on both axes (a plan in metres). 0: off.
    void SetTrueSize(double pixelsPerUnit);
    bool IsTrueSize() const { return trueSize_ > 0; }
    double TrueSizePixelsPerUnit() const { return trueSize_; }

    // ---- Drawing state -----------------------------------------------------------------------------
    TColor ColorCanvasForeground = clBlack;  // pen and text colour
    TColor ColorCanvasBackground = clWhite;  // fill colour
    TColor ColorRulerBackground = clSilver;
    TColor ColorRulerForeground = clBlack;
    TColor ColorGrid = 0x808080;
    TColor ColorCanvasBorder = clBlack;
    int LineWidth = 1;
    int LineStyle = lsSolid;
    int TextAlign = 0;
    int FontDrawRotation = 0;
    TUIChartFont FontDraw;
    void SetFillStyle(int style) { fillStyle_ = style; }
    int FillStyle() const { return fillStyle_; }
    void SetHatch(int style, TColor color);
    // Measures text; without metrics an estimate from the font size is used.
    void SetFontMetrics(const TUIFontMetrics* metrics) { metrics_ = metrics; }

    // ---- Drawing in world units --------------------------------------------------------------------
    void MoveTo(double x, double y);
    // A line from the pen; consecutive lines with one state form one polyline.
    void LineTo(double x, double y);
    void Polyline(const std::vector<TKWorldPoint>& points);
    void Polygon(const std::vector<TKWorldPoint>& points);
    void Rectangle(double x1, double y1, double x2, double y2);
    void Ellipse(double x1, double y1, double x2, double y2);
    // An arc of the ellipse in the box from the start to the end point, counter-clockwise on screen.
    void Arc(double x1, double y1, double x2, double y2, double x3, double y3, double x4, double y4);
    // Marker style 0 (a filled dot) of a world size at a point.
    void Marker(int style, double x, double y, double size);
    void Text(const std::string& text, double x, double y);
    // Text vertically centred on y (bottom aligned, half its height lower).
    void DrawCenteredText(const std::string& text, double x, double y);
    void Arrow(double x1, double y1, double x2, double y2, double headLength);
    void Picture(const std::string& fileName, double x1, double y1, double x2, double y2);
    // The same, showing only what lies inside `clip` (a picture larger than the drawing's frame).
    void Picture(const std::string& fileName, double x1, double y1, double x2, double y2, const TKWorldRect& clip);
    // The world width and height of a text in FontDraw.
    double TextWidth(const std::string& text) const;
    double TextHeight(const std::string& text) const;

    // ---- Drawing in pixels (symbols) ---------------------------------------------------------------
    void MoveToPixel(int px, int py);
    void LineToPixel(int px, int py);
    void RectanglePixel(int x1, int y1, int x2, int y2);
    void ArcPixel(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4);

    // ---- Recording ---------------------------------------------------------------------------------
    const std::vector<TKPrimitive>& Primitives() const { return primitives_; }
    const std::vector<TKWorldPoint>& Points() const { return points_; }
    TKWorldPoint Point(const TKPrimitive& p, std::uint32_t i) const { return points_[p.First + i]; }
    // The world box of everything recorded (texts and markers by their anchor).
    TKWorldRect RecordedBounds() const;
    void Clear();
    void Reserve(std::size_t primitives, std::size_t points);

private:
    void Recalculate();
    TKDrawState CurrentState() const;
    TKPrimitive& Add(TKPrimitiveKind kind, std::initializer_list<TKWorldPoint> points);

    int width_ = 400, height_ = 300;
    bool deform_ = true, yReversed_ = false;
    TKWorldRect view_{-10, -10, 10, 10};
    std::vector<TKWorldRect> history_;
    double scaleX_ = 1, scaleY_ = 1, originX_ = 0, originY_ = 0;
    double trueSize_ = 0;
    int fillStyle_ = fsSolid, hatchStyle_ = 0;
    TColor hatchColor_ = clBlack;
    const TUIFontMetrics* metrics_ = nullptr;
    TKWorldPoint pen_;
    bool polylineOpen_ = false;
    std::vector<TKPrimitive> primitives_;
    std::vector<TKWorldPoint> points_;
};

// Pen width in hundredths of a millimetre to pixels: round(width x 0.01 x 0.039370079 x dpi), an even
// result (0 included) raised by one, so lines stay centred on their pixel.
int PenWidthToPixels(int dpi, int width);
