/*
 * Turns the primitives recorded on a graph surface into the text of a DXF drawing or the bytes of
 * a Windows metafile, and writes either to a file. Both exporters walk the recorded primitives
 * once and append to a string. The DXF side works in world units, clips to the canvas when asked,
 * and builds its entities before the header, which needs their extents and handles. The metafile
 * side works in tenths of a pixel and tracks which pen, brush and font are selected, so that it
 * writes an object only on a change. File errors leave here as EDrawingExportError.
 */
#include "MKDrawingExport.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cctype>
#include <cstdint>
#include <limits>
#include <numbers>
#include <tuple>
#include <vector>

#include "MKGraphSurface.h"
#include "MKSegmentClip.h"
#include "MKTextFile.h"
#include "MKWmfHeader.h"

namespace {

constexpr double kPi = std::numbers::pi;

// Writes a number with up to 12 significant digits and always a decimal point, whatever the
// locale, as to_chars ignores it: 1.0 / 3 gives 0.333333333333.
std::string Num(double v)
{
    // Infinity and NaN would come out as words, which a reader of numbers cannot parse, so they
    // are written as 0.
    if (!std::isfinite(v))
        v = 0;
    char buf[64];
    const auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::general, 12);
    return std::string(buf, r.ptr);
}

// The text as Windows-1252 without control characters.
std::string PlainText(const std::string& utf8)
{
    // The result has one byte per character, which the metafile code relies on when it cuts and
    // counts text. Blanking control characters also keeps a line break from splitting a DXF value
    // over two lines.
    std::string s = TKTextEncoding::Utf8ToWindows1252(utf8, true);
    for (char& c : s)
        if (static_cast<unsigned char>(c) < 32)
            c = ' ';
    return s;
}

// Centre and half axes of an ellipse whose axes lie along X and Y, in world units; Box makes the
// half axes zero or more.
struct TEllipseGeometry {
    double Cx, Cy, Rx, Ry;
};

// The two points are opposite corners in either order: (10, 5) and (2, 1) give centre (6, 3), Rx =
// 4 and Ry = 2.
TEllipseGeometry Box(TKWorldPoint a, TKWorldPoint b)
{
    return {(a.X + b.X) / 2, (a.Y + b.Y) / 2, std::fabs(b.X - a.X) / 2, std::fabs(b.Y - a.Y) / 2};
}

// The start and the sweep (radians, positive counter-clockwise in world units) of an arc recorded
// counter-clockwise on screen.
void ArcAngles(const TKGraphSurface& g, const TEllipseGeometry& e, TKWorldPoint s, TKWorldPoint t, double& start,
               double& sweep)
{
    // Dividing by the half axes turns the ellipse into a unit circle, so the angle is the
    // parameter that EllipsePoints expects and the points need not lie on the curve. The tiny
    // minimum avoids 0 / 0 for a flat box.
    start = std::atan2((s.Y - e.Cy) / std::max(e.Ry, 1e-300), (s.X - e.Cx) / std::max(e.Rx, 1e-300));
    double end = std::atan2((t.Y - e.Cy) / std::max(e.Ry, 1e-300), (t.X - e.Cx) / std::max(e.Rx, 1e-300));
    sweep = end - start;
    // Brings the sweep into the range above 0 up to a full turn. From 90 to 0 degrees the
    // difference is -90, which becomes 270; equal start and end give the whole ellipse.
    while (sweep <= 0)
        sweep += 2 * kPi;
    if (g.IsYReversed()) {
        // Counter-clockwise on screen is clockwise in the world.
        std::swap(start, end);
        // With the ends swapped the same arc is again described by a positive sweep. Recorded from
        // 0 to 90 degrees, it now starts at 90 and sweeps 270, so callers need not know about the
        // reversed axis.
        sweep = end - start;
        while (sweep <= 0)
            sweep += 2 * kPi;
    }
}

// Gives segments + 1 points, both ends included, so segments must be above zero. After a full turn
// the last point meets the first, apart from rounding.
std::vector<TKWorldPoint> EllipsePoints(const TEllipseGeometry& e, double start, double sweep, int segments)
{
    std::vector<TKWorldPoint> v;
    for (int i = 0; i <= segments; ++i) {
        const double a = start + sweep * i / segments;
        v.push_back({e.Cx + e.Rx * std::cos(a), e.Cy + e.Ry * std::sin(a)});
    }
    return v;
}

// The DXF colour numbers 1..255 as red, green and blue: the seven named colours, 8 and 9 grey,
// 10..249 24 hues at five brightnesses in full and half saturation, 250..255 greys.
const std::array<TColor, 256>& AciPalette()
{
    // Built on the first call and kept for the life of the process, so AciColor can search it for
    // each entity without computing it again.
    static const std::array<TColor, 256> palette = [] {
        std::array<TColor, 256> p{};
        // Packs red into the lowest byte and blue into the third, the same layout that AciColor
        // takes apart.
        auto rgb = [](int r, int g, int b) { return TColor(r) | (TColor(g) << 8) | (TColor(b) << 16); };
        const int named[10][3] = {{0, 0, 0},     {255, 0, 0},   {255, 255, 0},   {0, 255, 0},   {0, 255, 255},
                                  {0, 0, 255},   {255, 0, 255}, {255, 255, 255}, {128, 128, 128}, {192, 192, 192}};
        for (int i = 0; i < 10; ++i)
            p[std::size_t(i)] = rgb(named[i][0], named[i][1], named[i][2]);
        const double value[5] = {1.0, 0.8, 0.6, 0.5, 0.3};
        for (int i = 10; i < 250; ++i) {
            // The integer divisions pick hue and brightness, odd numbers the half saturation.
            // Number 53: 43 / 10 = 4 gives hue 60, 3 / 2 = 1 gives brightness 0.8, and saturation
            // is 0.5, which comes out as (204, 204, 102).
            const double hue = (i - 10) / 10 * 15.0, v = value[((i - 10) % 10) / 2];
            const double sat = ((i - 10) % 2) ? 0.5 : 1.0;
            // Hue, saturation and value to RGB: c is the strongest component, x the second one and
            // m the amount added to all three. The largest hue is 345, so h stays below 6 and the
            // last branch takes 5 to 6.
            const double h = hue / 60.0, c = v * sat, x = c * (1 - std::fabs(std::fmod(h, 2.0) - 1)), m = v - c;
            double r = 0, g = 0, bl = 0;
            if (h < 1) { r = c; g = x; }
            else if (h < 2) { r = x; g = c; }
            else if (h < 3) { g = c; bl = x; }
            else if (h < 4) { g = x; bl = c; }
            else if (h < 5) { r = x; bl = c; }
            else { r = c; bl = x; }
            p[std::size_t(i)] = rgb(int(std::lround((r + m) * 255)), int(std::lround((g + m) * 255)), int(std::lround((bl + m) * 255)));
        }
        const int grey[6] = {51, 91, 132, 173, 214, 255};
        for (int i = 0; i < 6; ++i)
            p[std::size_t(250 + i)] = rgb(grey[i], grey[i], grey[i]);
        return p;
    }();
    return palette;
}

// The nearest DXF colour number. White and black both become 7, which a drawing program shows in
// its foreground colour on its background (black lines on white paper).
int AciColor(TColor c)
{
    if (c == 0xFFFFFF || c == 0x000000)
        return 7;
    const std::array<TColor, 256>& palette = AciPalette();
    int best = 7;
    long bestD = -1;
    // Starts at 1 because entry 0 is only a filler. Number 7 is left out because it stands for the
    // foreground colour: a near white such as 0xFEFEFE must go to 255, which is a real white.
    for (int aci = 1; aci < 256; ++aci) {
        if (aci == 7)
            continue;
        const TColor rgb = palette[std::size_t(aci)];
        const long dr = long(c & 0xFF) - long(rgb & 0xFF), dg = long((c >> 8) & 0xFF) - long((rgb >> 8) & 0xFF),
                   db = long((c >> 16) & 0xFF) - long((rgb >> 16) & 0xFF);
        const long d = dr * dr + dg * dg + db * db;
        // Only a smaller distance replaces the best, so of equal entries the lowest number wins:
        // pure red matches both 1 and 10 and becomes 1.
        if (bestD < 0 || d < bestD) {
            bestD = d;
            best = aci;
        }
    }
    return best;
}

// Twice the signed area of a ring.
double Area2(const std::vector<TKWorldPoint>& v)
{
    double a = 0;
    // Starts j at the last corner so that the closing edge counts too. The sum is positive for a
    // counter-clockwise ring with Y upwards; an empty ring never enters the loop and gives 0.
    for (std::size_t i = 0, j = v.size() - 1; i < v.size(); j = i++)
        a += v[j].X * v[i].Y - v[i].X * v[j].Y;
    return a;
}

// A simple polygon cut into triangles (ear clipping); a polygon that is not simple still gives
// triangles that cover it roughly.
std::vector<std::array<TKWorldPoint, 3>> Triangles(std::vector<TKWorldPoint> v)
{
    std::vector<std::array<TKWorldPoint, 3>> out;
    // Repeated corners (a closed ring's last point) would give empty ears.
    std::vector<TKWorldPoint> ring;
    for (const TKWorldPoint& p : v)
        if (ring.empty() || !(p == ring.back()))
            ring.push_back(p);
    while (ring.size() > 1 && ring.front() == ring.back())
        ring.pop_back();
    if (ring.size() < 3)
        return out;
    // Multiplying each cross product by this sign lets the tests below treat clockwise and
    // counter-clockwise rings alike.
    const double orient = Area2(ring) >= 0 ? 1.0 : -1.0;
    auto cross = [](TKWorldPoint a, TKWorldPoint b, TKWorldPoint c) {
        return (b.X - a.X) * (c.Y - a.Y) - (b.Y - a.Y) * (c.X - a.X);
    };
    // Strictly inside: a corner that lies on an edge of the candidate triangle does not stop it
    // from being an ear.
    auto inside = [&](TKWorldPoint p, TKWorldPoint a, TKWorldPoint b, TKWorldPoint c) {
        return orient * cross(a, b, p) > 0 && orient * cross(b, c, p) > 0 && orient * cross(c, a, p) > 0;
    };
    // Each pass removes one corner or returns, so the loop ends by itself; the guard is a second
    // bound on it.
    std::size_t guard = ring.size() * ring.size() + 8;
    while (ring.size() > 3 && guard-- > 0) {
        bool clipped = false;
        for (std::size_t i = 0; i < ring.size(); ++i) {
            const std::size_t a = (i + ring.size() - 1) % ring.size(), c = (i + 1) % ring.size();
            // A corner that bends inwards or lies on a straight line cannot be an ear, so it is
            // passed over until its neighbours have changed.
            if (orient * cross(ring[a], ring[i], ring[c]) <= 0)
                continue;
            bool ear = true;
            for (std::size_t k = 0; k < ring.size() && ear; ++k)
                if (k != a && k != i && k != c && inside(ring[k], ring[a], ring[i], ring[c]))
                    ear = false;
            if (!ear)
                continue;
            // Each ear gives one triangle and leaves a ring with one corner fewer, so a simple
            // ring of n corners ends as n - 2 triangles: an L shape with 6 corners gives 4.
            out.push_back({ring[a], ring[i], ring[c]});
            ring.erase(ring.begin() + std::ptrdiff_t(i));
            clipped = true;
            // Erasing shifts the indices, so the search starts again from the first corner of the
            // smaller ring.
            break;
        }
        if (!clipped) {
            // No ear (a self-touching ring): a fan over what is left.
            for (std::size_t i = 1; i + 1 < ring.size(); ++i)
                out.push_back({ring[0], ring[i], ring[i + 1]});
            return out;
        }
    }
    if (ring.size() == 3)
        out.push_back({ring[0], ring[1], ring[2]});
    return out;
}

// The world rectangle that the canvas shows (half a pixel more, so that what lies on its edges
// stays): what lies outside it is not drawn, so a file of what the canvas shows leaves it out.
// Unbounded for the whole drawing.
struct TClip {
    double X0 = 0, Y0 = 0, X1 = 0, Y1 = 0;

    TClip(const TKGraphSurface& g, TKDxfContent content)
    {
        if (content == TKDxfContent::WholeDrawing) {
            X0 = Y0 = -std::numeric_limits<double>::infinity();
            X1 = Y1 = std::numeric_limits<double>::infinity();
            return;
        }
        // Either axis may run against the pixels, so the two ends are sorted below before they
        // become limits.
        const double ax = g.PixelToWorldX(-0.5), bx = g.PixelToWorldX(g.CanvasWidth() + 0.5);
        const double ay = g.PixelToWorldY(-0.5), by = g.PixelToWorldY(g.CanvasHeight() + 0.5);
        X0 = std::min(ax, bx);
        X1 = std::max(ax, bx);
        Y0 = std::min(ay, by);
        Y1 = std::max(ay, by);
        // A surface without a canvas or a scale clips nothing.
        if (!(X1 > X0) || !(Y1 > Y0) || !std::isfinite(X1 - X0) || !std::isfinite(Y1 - Y0)) {
            X0 = Y0 = -std::numeric_limits<double>::infinity();
            X1 = Y1 = std::numeric_limits<double>::infinity();
        }
    }
    // Points on the border count as inside. With infinite limits each finite point passes, while a
    // NaN coordinate fails the comparisons.
    bool Inside(TKWorldPoint p) const { return p.X >= X0 && p.X <= X1 && p.Y >= Y0 && p.Y <= Y1; }
    // Overlap of two boxes, touching included; it needs left <= right and bottom <= top.
    bool Meets(double left, double bottom, double right, double top) const
    {
        return right >= X0 && left <= X1 && top >= Y0 && bottom <= Y1;
    }
    // Looking at X is enough, because the constructor makes all four limits finite or all four
    // infinite.
    bool Bounded() const { return std::isfinite(X0) && std::isfinite(X1); }
};

// The part of the segment a-b inside the rectangle (Liang-Barsky); false when none.
bool ClipSegment(TKWorldPoint& a, TKWorldPoint& b, const TClip& c)
{
    // t0 and t1 are the shares of the segment where the visible part begins and ends. For (0, 0)
    // to (10, 0) with the right limit at 4, t1 = 0.4 moves b to (4, 0).
    double t0 = 0, t1 = 1;
    if (!ClipSegmentToRectangle(a.X, a.Y, b.X, b.Y, c.X0, c.Y0, c.X1, c.Y1, t0, t1)) return false;
    const double dx = b.X - a.X, dy = b.Y - a.Y;
    const TKWorldPoint from = a;
    // An end that is not cut keeps its exact value. ClipPolyline depends on that, as it compares
    // the ends with the original points to see whether a run goes on.
    if (t1 < 1) b = {from.X + t1 * dx, from.Y + t1 * dy};
    if (t0 > 0) a = {from.X + t0 * dx, from.Y + t0 * dy};
    return true;
}

// The runs of a polyline inside the rectangle, each a polyline of its own.
std::vector<std::vector<TKWorldPoint>> ClipPolyline(const std::vector<TKWorldPoint>& pts, const TClip& c)
{
    std::vector<std::vector<TKWorldPoint>> runs;
    // A single point has no segment for the loop to clip, so it is tested by itself; an empty list
    // gives no runs.
    if (pts.size() == 1) {
        if (c.Inside(pts[0])) runs.push_back(pts);
        return runs;
    }
    bool open = false;
    for (std::size_t i = 1; i < pts.size(); ++i) {
        TKWorldPoint a = pts[i - 1], b = pts[i];
        if (!ClipSegment(a, b, c)) {
            open = false;
            continue;
        }
        // A new run starts after a gap. For limits 0 to 10, the line (2, 5), (12, 5), (12, 8), (3,
        // 8) gives the run (2, 5), (10, 5) and the run (10, 8), (3, 8). Testing open first also
        // keeps back() off an empty list.
        if (!open || !(runs.back().back() == a)) runs.push_back({a});
        runs.back().push_back(b);
        // The run goes on only while the segment ends inside.
        open = b == pts[i];
    }
    return runs;
}

// A ring cut to the rectangle (Sutherland-Hodgman): the part of a filled area that shows.
std::vector<TKWorldPoint> ClipRing(std::vector<TKWorldPoint> ring, const TClip& c)
{
    // Cuts the ring at one side of the rectangle and replaces it with the result, so the four
    // calls below each work on what the one before left. An empty ring stays empty.
    auto edge = [&ring](auto inside, auto cross) {
        std::vector<TKWorldPoint> out;
        for (std::size_t i = 0; i < ring.size(); ++i) {
            const TKWorldPoint a = ring[(i + ring.size() - 1) % ring.size()], b = ring[i];
            // Each edge runs from a to b and adds what belongs to b: on the way in the crossing
            // and then b, on the way out the crossing alone. This order keeps the corners in
            // sequence round the ring.
            if (inside(b)) {
                if (!inside(a)) out.push_back(cross(a, b));
                out.push_back(b);
            } else if (inside(a)) {
                out.push_back(cross(a, b));
            }
        }
        ring = std::move(out);
    };
    auto atX = [](double x) {
        return [x](TKWorldPoint a, TKWorldPoint b) {
            // Called only for two points on different sides of the limit, so b.X - a.X is not
            // zero. The X is set to the limit itself instead of being computed, so rounding cannot
            // leave it beyond the border.
            return TKWorldPoint{x, a.Y + (b.Y - a.Y) * (x - a.X) / (b.X - a.X)};
        };
    };
    auto atY = [](double y) {
        return [y](TKWorldPoint a, TKWorldPoint b) {
            return TKWorldPoint{a.X + (b.X - a.X) * (y - a.Y) / (b.Y - a.Y), y};
        };
    };
    if (!c.Bounded()) return ring;
    // A square from (0, 0) to (10, 10) with the right limit at 4 becomes the four corners with X
    // of 0 and 4. The new edges follow the border, which suits a filled area; outlines go through
    // ClipPolyline instead, so that no line appears there.
    edge([&c](TKWorldPoint p) { return p.X >= c.X0; }, atX(c.X0));
    edge([&c](TKWorldPoint p) { return p.X <= c.X1; }, atX(c.X1));
    edge([&c](TKWorldPoint p) { return p.Y >= c.Y0; }, atY(c.Y0));
    edge([&c](TKWorldPoint p) { return p.Y <= c.Y1; }, atY(c.Y1));
    return ring;
}

// The line types of the drawing's line styles, their elements in screen pixels (positive a dash,
// negative a gap, 0 a dot) as the screen draws them with a thin pen.
struct TLineType {
    int Style;
    const char* Name;
    const char* Description;
    std::vector<double> Pixels;
};

// Build writes one LTYPE record for each entry and entities refer to them by name, so a style
// added here reaches both places.
const std::vector<TLineType>& LineTypes()
{
    static const std::vector<TLineType> types = {
        {lsSolid, "CONTINUOUS", "Solid line", {}},
        {lsDash, "DASHED", "__ __ __ __", {6, -3}},
        {lsDot, "DOT", ". . . . . .", {0, -3}},
        {3, "DASHDOT", "__ . __ . __", {6, -3, 0, -3}},
        {4, "DASHDOTDOT", "__ . . __ . .", {6, -3, 0, -3, 0, -3}},
    };
    return types;
}

const char* LineTypeName(int style)
{
    for (const TLineType& t : LineTypes())
        if (t.Style == style)
            return t.Name;
    // A style that is not in the list falls back to the solid line, so an entity never names a
    // line type that the table lacks.
    return "CONTINUOUS";
}

// The layers entities go on, by what they are.
constexpr const char* kLayerFills = "FILLS";
// The same names fill the LAYER table in Build, so a new layer constant must also be added to the
// list there.
constexpr const char* kLayerLines = "LINES";
constexpr const char* kLayerText = "TEXT";
constexpr const char* kLayerSymbols = "SYMBOLS";

// The drawing as the window shows it: world X as it is, world Y stretched by the ratio of the two
// scales of the window (1 when the window draws both axes at one scale), so that a drawing that
// the window shows deformed (a chart of load against settlement) keeps the window's proportions.
class TDxf {
public:
    TDxf(const TKGraphSurface& g, TKDxfContent content) : g_(g), clip_(g, content)
    {
        const double sx = std::fabs(g.ScaleX()), sy = std::fabs(g.ScaleY());
        // With 16 pixels per unit along X and 10 along Y the ratio is 0.625, so a world height of
        // 8 is written as 5. A zero or non-finite scale falls back to 1.
        ky_ = sx > 0 && sy > 0 && std::isfinite(sx / sy) ? sy / sx : 1.0;
        // A ratio that differs from 1 only by rounding is made exactly 1, so Y values pass through
        // W unchanged.
        if (std::fabs(ky_ - 1.0) < 1e-9)
            ky_ = 1.0;
        // Line type patterns as long as on screen, or at true size as long as at its scale.
        const double pixel = g.PixelsToWorldX(1);
        pixel_ = pixel > 0 && std::isfinite(pixel) ? pixel : 1.0;
        metres_ = g.IsTrueSize() || !g.IsDeformOn();
    }

    // Good for one call on an object: out_, the extents and the handle counter keep their values
    // afterwards.
    std::string Build()
    {
        // The entities first: the header gives their extents, the handle seed follows them.
        handle_ = kFirstEntityHandle;
        for (const TKPrimitive& p : g_.Primitives())
            Entity(p);
        // Sets the finished entities aside so that the header can be written in front of them. A
        // moved-from string has no defined content, hence the clear before out_ is used again.
        const std::string entities = std::move(out_);
        out_.clear();
        TKWorldPoint lo{lo_.X, lo_.Y}, hi{hi_.X, hi_.Y};
        // No finite point was written, so lo_ and hi_ mean nothing and the recorded bounds stand
        // in. Top may be above or below Bottom in value, so the two are sorted.
        if (!any_) {
            const TKWorldRect b = g_.RecordedBounds();
            lo = W({b.Left, std::min(b.Top, b.Bottom)});
            hi = W({b.Right, std::max(b.Top, b.Bottom)});
        }
        // The sheet is what the window showed.
        const TKWorldPoint sheetLo = clip_.Bounded() ? W({clip_.X0, clip_.Y0}) : lo;
        const TKWorldPoint sheetHi = clip_.Bounded() ? W({clip_.X1, clip_.Y1}) : hi;
        // The counter now stands one past the last entity handle. It must be read before the reset
        // on the next line, as the header gives it as the next free handle.
        const unsigned seed = handle_;
        // Starts again at 1 for tables, blocks and objects. As written they take 31 handles, 1 to
        // 1F in hex, which stays below the fixed 3E and 3F; each further layer or line type uses
        // one more of that room.
        handle_ = 1;

        Pair(0, "SECTION");
        Pair(2, "HEADER");
        Pair(9, "$ACADVER");
        Pair(1, "AC1014");
        Pair(9, "$DWGCODEPAGE");
        // Matches the encoding that PlainText gives the texts.
        Pair(3, "ANSI_1252");
        Pair(9, "$INSBASE");
        Point3(10, {0, 0});
        Pair(9, "$EXTMIN");
        Point3(10, lo);
        Pair(9, "$EXTMAX");
        Point3(10, hi);
        Pair(9, "$LIMMIN");
        Pair(10, Num(sheetLo.X));
        Pair(20, Num(sheetLo.Y));
        Pair(9, "$LIMMAX");
        Pair(10, Num(sheetHi.X));
        Pair(20, Num(sheetHi.Y));
        // The drawing's units: metres for a drawing at one scale on both axes (a plan or a section),
        // none for a chart of two quantities. Readers of the version that lack these variables
        // pass over them.
        Pair(9, "$INSUNITS");
        // 6 stands for metres and 0 for no unit; the 1 under $MEASUREMENT selects metric.
        Pair(70, metres_ ? "6" : "0");
        Pair(9, "$MEASUREMENT");
        Pair(70, "1");
        Pair(9, "$HANDSEED");
        Pair(5, Hex(seed));
        Pair(0, "ENDSEC");
        Pair(0, "SECTION");
        Pair(2, "CLASSES");
        Pair(0, "ENDSEC");

        Pair(0, "SECTION");
        Pair(2, "TABLES");
        const unsigned vports = Table("VPORT", 1);
        Record("VPORT", vports, "AcDbViewportTableRecord", "*ACTIVE");
        Pair(70, "0");
        Pair(10, "0");
        Pair(20, "0");
        Pair(11, "1");
        Pair(21, "1");
        // The active view is centred on the sheet, with its height under 40 and width divided by
        // height under 41: a sheet of 200 by 100 gives 100 and 2. An empty sheet falls back to 1
        // for both, so the view never has zero height.
        const TKWorldPoint centre{(sheetLo.X + sheetHi.X) / 2, (sheetLo.Y + sheetHi.Y) / 2};
        Pair(12, Num(centre.X));
        Pair(22, Num(centre.Y));
        Pair(13, "0");
        Pair(23, "0");
        Pair(14, "1");
        Pair(24, "1");
        Pair(15, "0");
        Pair(25, "0");
        Pair(16, "0");
        Pair(26, "0");
        Pair(36, "1");
        Pair(17, "0");
        Pair(27, "0");
        Pair(37, "0");
        const double viewHeight = std::fabs(sheetHi.Y - sheetLo.Y), viewWidth = std::fabs(sheetHi.X - sheetLo.X);
        Pair(40, Num(viewHeight > 0 ? viewHeight : 1.0));
        Pair(41, Num(viewHeight > 0 && viewWidth > 0 ? viewWidth / viewHeight : 1.0));
        Pair(42, "50");
        Pair(43, "0");
        Pair(44, "0");
        Pair(50, "0");
        Pair(51, "0");
        Pair(71, "0");
        Pair(72, "100");
        Pair(73, "1");
        Pair(74, "3");
        Pair(75, "0");
        Pair(76, "0");
        Pair(77, "0");
        Pair(78, "0");
        Pair(0, "ENDTAB");

        // The two extra entries are BYBLOCK and BYLAYER, written by the next loop without a
        // pattern.
        const unsigned ltypes = Table("LTYPE", int(LineTypes().size()) + 2);
        for (const char* name : {"BYBLOCK", "BYLAYER"}) {
            Record("LTYPE", ltypes, "AcDbLinetypeTableRecord", name);
            Pair(70, "0");
            Pair(3, "");
            Pair(72, "65");
            Pair(73, "0");
            Pair(40, "0");
        }
        for (const TLineType& t : LineTypes()) {
            Record("LTYPE", ltypes, "AcDbLinetypeTableRecord", t.Name);
            Pair(70, "0");
            Pair(3, t.Description);
            Pair(72, "65");
            Pair(73, std::to_string(t.Pixels.size()));
            double total = 0;
            // The pattern length counts gaps as well as dashes, hence the absolute values, while
            // the elements below keep their sign. DASHED at 0.5 world units per pixel gives 3 and
            // -1.5 with a length of 4.5.
            for (double e : t.Pixels)
                total += std::fabs(e) * pixel_;
            Pair(40, Num(total));
            for (double e : t.Pixels) {
                Pair(49, Num(e * pixel_));
                Pair(74, "0");
            }
        }
        Pair(0, "ENDTAB");

        const char* const layers[] = {"0", kLayerFills, kLayerLines, kLayerText, kLayerSymbols};
        const unsigned layerTable = Table("LAYER", int(std::size(layers)));
        for (const char* layer : layers) {
            Record("LAYER", layerTable, "AcDbLayerTableRecord", layer);
            Pair(70, "0");
            // Only a default, since Head gives each entity its own colour. The line type below
            // does matter: solid entities name none and take it from their layer.
            Pair(62, "7");
            Pair(6, "CONTINUOUS");
        }
        Pair(0, "ENDTAB");

        const unsigned styles = Table("STYLE", 1);
        Record("STYLE", styles, "AcDbTextStyleTableRecord", "STANDARD");
        Pair(70, "0");
        // Height 0 means that the style fixes none, so each TEXT entity brings its own under code
        // 40.
        Pair(40, "0");
        Pair(41, "1");
        Pair(50, "0");
        Pair(71, "0");
        Pair(42, "2.5");
        Pair(3, "txt");
        Pair(4, "");
        Pair(0, "ENDTAB");

        Table("VIEW", 0);
        Pair(0, "ENDTAB");
        Table("UCS", 0);
        Pair(0, "ENDTAB");

        const unsigned apps = Table("APPID", 1);
        Record("APPID", apps, "AcDbRegAppTableRecord", "ACAD");
        Pair(70, "0");
        Pair(0, "ENDTAB");

        const unsigned dimstyles = Table("DIMSTYLE", 1);
        // A dimension style carries its handle under code 105.
        Pair(0, "DIMSTYLE");
        Pair(105, Hex(handle_++));
        Pair(330, Hex(dimstyles));
        Pair(100, "AcDbSymbolTableRecord");
        Pair(100, "AcDbDimStyleTableRecord");
        Pair(2, "STANDARD");
        Pair(70, "0");
        Pair(0, "ENDTAB");

        const unsigned blockRecords = Table("BLOCK_RECORD", 2);
        // These handles are fixed because the entities, written before any table, already name the
        // model space record as their owner.
        Record("BLOCK_RECORD", blockRecords, "AcDbBlockTableRecord", "*MODEL_SPACE", kModelSpace);
        Record("BLOCK_RECORD", blockRecords, "AcDbBlockTableRecord", "*PAPER_SPACE", kPaperSpace);
        Pair(0, "ENDTAB");
        Pair(0, "ENDSEC");

        Pair(0, "SECTION");
        Pair(2, "BLOCKS");
        // Each block has a begin and an end, both owned by the block record of the same name; code
        // 67 marks those of the paper space.
        for (const auto& [name, owner, paper] :
             {std::tuple{"*MODEL_SPACE", kModelSpace, false}, std::tuple{"*PAPER_SPACE", kPaperSpace, true}}) {
            Pair(0, "BLOCK");
            Pair(5, Hex(handle_++));
            Pair(330, Hex(owner));
            Pair(100, "AcDbEntity");
            if (paper) Pair(67, "1");
            Pair(8, "0");
            Pair(100, "AcDbBlockBegin");
            Pair(2, name);
            Pair(70, "0");
            Point3(10, {0, 0});
            Pair(3, name);
            Pair(1, "");
            Pair(0, "ENDBLK");
            Pair(5, Hex(handle_++));
            Pair(330, Hex(owner));
            Pair(100, "AcDbEntity");
            if (paper) Pair(67, "1");
            Pair(8, "0");
            Pair(100, "AcDbBlockEnd");
        }
        Pair(0, "ENDSEC");

        Pair(0, "SECTION");
        Pair(2, "ENTITIES");
        // The entities go in as they were built, with handles from 40 hex upwards that cannot meet
        // the low ones used around them.
        out_ += entities;
        Pair(0, "ENDSEC");

        // The named-object dictionary with its group dictionary.
        Pair(0, "SECTION");
        Pair(2, "OBJECTS");
        // Both handles are taken first because the root dictionary refers to the group dictionary
        // before that one is written.
        const unsigned root = handle_++, groups = handle_++;
        Pair(0, "DICTIONARY");
        Pair(5, Hex(root));
        Pair(330, "0");
        Pair(100, "AcDbDictionary");
        Pair(3, "ACAD_GROUP");
        Pair(350, Hex(groups));
        Pair(0, "DICTIONARY");
        Pair(5, Hex(groups));
        Pair(330, Hex(root));
        Pair(100, "AcDbDictionary");
        Pair(0, "ENDSEC");
        Pair(0, "EOF");
        return out_;
    }

private:
    // Handles: the tables, blocks and objects take the first ones (fewer than kFirstEntityHandle),
    // the two block records fixed ones among them, the entities those after.
    static constexpr unsigned kModelSpace = 0x3F, kPaperSpace = 0x3E, kFirstEntityHandle = 0x40;

    // Handles are written in upper-case hex without a prefix: 75 becomes 4B.
    static std::string Hex(unsigned h)
    {
        char buf[16];
        const auto r = std::to_chars(buf, buf + sizeof buf, h, 16);
        std::string s(buf, r.ptr);
        for (char& c : s)
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        return s;
    }
    // A table's head; its handle.
    unsigned Table(const char* name, int count)
    {
        // The handle goes back to the caller, which passes it to Record as the owner of the
        // entries. The caller also writes the closing ENDTAB.
        const unsigned h = handle_++;
        Pair(0, "TABLE");
        Pair(2, name);
        Pair(5, Hex(h));
        Pair(330, "0");
        Pair(100, "AcDbSymbolTable");
        Pair(70, std::to_string(count));
        return h;
    }
    // A table entry's head up to its name.
    void Record(const char* kind, unsigned table, const char* subclass, const char* name, unsigned h = 0)
    {
        Pair(0, kind);
        // A handle of 0 means to take the next one; only the two block records bring their own.
        Pair(5, Hex(h ? h : handle_++));
        Pair(330, Hex(table));
        Pair(100, "AcDbSymbolTableRecord");
        Pair(100, subclass);
        Pair(2, name);
    }
    // Writes X, Y and a zero Z under code, code + 10 and code + 20. Unlike Point it leaves the
    // extents alone, so it serves for the header and for placeholder points.
    void Point3(int code, TKWorldPoint p)
    {
        Pair(code, Num(p.X));
        Pair(code + 10, Num(p.Y));
        Pair(code + 20, "0");
    }
    // World to drawing units, to be applied exactly once. Poly and Circle do it themselves,
    // whereas Point and Triangles take coordinates that are already converted.
    TKWorldPoint W(TKWorldPoint p) const { return {p.X, p.Y * ky_}; }
    // Each DXF item is a line with the group code and a line with the value, so the value must not
    // contain a line break.
    void Pair(int code, const std::string& value)
    {
        out_ += std::to_string(code);
        out_ += "\r\n";
        out_ += value;
        out_ += "\r\n";
    }
    // An entity's head: its kind, handle, owner (the model space), layer, line type and colour,
    // then the class of its data.
    void Head(const char* kind, const char* layer, TColor colour, int lineStyle, const char* subclass)
    {
        Pair(0, kind);
        Pair(5, Hex(handle_++));
        Pair(330, Hex(kModelSpace));
        Pair(100, "AcDbEntity");
        Pair(8, layer);
        // Without code 6 an entity takes the line type of its layer, and the layers are all
        // continuous.
        if (lineStyle != lsSolid)
            Pair(6, LineTypeName(lineStyle));
        Pair(62, std::to_string(AciColor(colour)));
        Pair(100, subclass);
    }
    // A point in drawing units; it counts towards the extents.
    void Point(int code, TKWorldPoint p)
    {
        Pair(code, Num(p.X));
        Pair(code + 10, Num(p.Y));
        Extend(p);
    }
    void Extend(TKWorldPoint p)
    {
        // Num writes such a coordinate as 0, but it must not stretch or spoil the extents.
        if (!std::isfinite(p.X) || !std::isfinite(p.Y)) return;
        // The first point sets both corners and later ones widen them. any_ is set last because
        // both lines read it.
        lo_ = any_ ? TKWorldPoint{std::min(lo_.X, p.X), std::min(lo_.Y, p.Y)} : p;
        hi_ = any_ ? TKWorldPoint{std::max(hi_.X, p.X), std::max(hi_.Y, p.Y)} : p;
        any_ = true;
    }
    // The radius is in drawing units, which along X equal world units; callers come here only when
    // both axes agree after the stretch.
    void Circle(const char* layer, const TKDrawState& s, TKWorldPoint centre, double r)
    {
        Head("CIRCLE", layer, s.Pen, s.LineStyle, "AcDbCircle");
        Point(10, W(centre));
        Pair(40, Num(r));
        // Point counted only the centre, so two opposite corners of the surrounding square bring
        // the rest into the extents.
        Extend({W(centre).X - r, W(centre).Y - r});
        Extend({W(centre).X + r, W(centre).Y + r});
    }
    // The outline of a closed figure; where it leaves the sheet, the parts that show.
    void Outline(const char* layer, const TKDrawState& s, const std::vector<TKWorldPoint>& ring)
    {
        // The rectangle is convex, so with all corners inside the edges are inside too and the
        // figure can stay one closed polyline.
        if (std::all_of(ring.begin(), ring.end(), [this](TKWorldPoint p) { return clip_.Inside(p); })) {
            Poly(layer, s, ring, true);
            return;
        }
        std::vector<TKWorldPoint> closed = ring;
        // Repeating the first corner makes the closing edge a normal segment, which is then
        // clipped with the others.
        if (!closed.empty()) closed.push_back(closed.front());
        for (const auto& run : ClipPolyline(closed, clip_))
            Poly(layer, s, run, false);
    }
    bool BoxInside(const TEllipseGeometry& e) const
    {
        // Two opposite corners are enough, since both boxes have their sides along the axes.
        return clip_.Inside({e.Cx - e.Rx, e.Cy - e.Ry}) && clip_.Inside({e.Cx + e.Rx, e.Cy + e.Ry});
    }
    // Points in world units, written in drawing units.
    void Poly(const char* layer, const TKDrawState& s, const std::vector<TKWorldPoint>& pts, bool closed)
    {
        if (s.LineStyle == lsNone || pts.empty())
            return;
        // An open pair of points becomes a plain LINE; anything else becomes a POLYLINE with
        // separate vertex entities.
        if (pts.size() == 2 && !closed) {
            Head("LINE", layer, s.Pen, s.LineStyle, "AcDbLine");
            Point(10, W(pts[0]));
            Point(11, W(pts[1]));
            return;
        }
        // Must be read before Head, which uses up this handle for the polyline; vertices and
        // SEQEND name it as their owner.
        const unsigned polyline = handle_;
        Head("POLYLINE", layer, s.Pen, s.LineStyle, "AcDb2dPolyline");
        Pair(66, "1");
        // A placeholder, as the position is in the vertices. Point would wrongly pull the origin
        // into the extents here.
        Point3(10, {0, 0});
        Pair(70, closed ? "1" : "0");
        // Its vertices and its end belong to the polyline.
        auto part = [&](const char* kind) {
            Pair(0, kind);
            Pair(5, Hex(handle_++));
            Pair(330, Hex(polyline));
            Pair(100, "AcDbEntity");
            Pair(8, layer);
        };
        for (const TKWorldPoint& p : pts) {
            part("VERTEX");
            Pair(100, "AcDbVertex");
            Pair(100, "AcDb2dVertex");
            Point(10, W(p));
            Pair(70, "0");
        }
        part("SEQEND");
    }
    // The filled area of a closed figure as SOLID triangles in the fill colour (hatched areas in
    // the hatch colour's outline only).
    void Fill(const TKDrawState& s, const std::vector<TKWorldPoint>& pts)
    {
        if (s.FillStyle != fsSolid)
            return;
        std::vector<TKWorldPoint> ring;
        // Converted before the cutting, so the triangles are already in drawing units and go to
        // Point without another W.
        for (const TKWorldPoint& p : pts)
            ring.push_back(W(p));
        for (const auto& t : Triangles(ring)) {
            Head("SOLID", kLayerFills, s.Fill, lsSolid, "AcDbTrace");
            Point(10, t[0]);
            Point(11, t[1]);
            Point(12, t[2]);
            // A SOLID has four corners; repeating the third makes it a triangle.
            Point(13, t[2]);
        }
    }
    std::vector<TKWorldPoint> Pts(const TKPrimitive& p) const
    {
        std::vector<TKWorldPoint> v;
        for (std::uint32_t i = 0; i < p.Count; ++i)
            v.push_back(g_.Point(p, i));
        return v;
    }
    void Ellipse(const char* layer, const TKDrawState& s, const TEllipseGeometry& e)
    {
        // An ellipse whose box misses the sheet is dropped here, before its points are computed.
        if (!clip_.Meets(e.Cx - e.Rx, e.Cy - e.Ry, e.Cx + e.Rx, e.Cy + e.Ry)) return;
        // 72 chords of 5 degrees each. This ring serves for the fill in each case, and for the
        // outline wherever a true circle cannot be written.
        const std::vector<TKWorldPoint> ring = EllipsePoints(e, 0, 2 * kPi, 72);
        if (!BoxInside(e)) {
            // Partly on the sheet: the part that shows.
            Fill(s, ClipRing(ring, clip_));
            Outline(layer, s, ring);
            return;
        }
        Fill(s, ring);
        // A circle on the sheet is one whose half axes agree after the stretch: with a ratio of
        // 0.625, Rx = 5 and Ry = 8 qualify. Without a line style the other branch is taken, where
        // Poly writes nothing.
        if (std::fabs(e.Rx - e.Ry * ky_) <= 1e-9 * std::max(e.Rx, 1.0) && s.LineStyle != lsNone)
            Circle(layer, s, {e.Cx, e.Cy}, e.Rx);
        else
            Poly(layer, s, ring, true);
    }
    void Entity(const TKPrimitive& p)
    {
        const TKDrawState& s = p.State;
        const std::vector<TKWorldPoint> pts = Pts(p);
        switch (p.Kind) {
        case TKPrimitiveKind::Polyline:
            for (const auto& run : ClipPolyline(pts, clip_))
                Poly(kLayerLines, s, run, false);
            break;
        case TKPrimitiveKind::Polygon:
            // The fill is written before the outline, so that the outline comes later in the file
            // and lies over it.
            Fill(s, ClipRing(pts, clip_));
            Outline(kLayerLines, s, pts);
            break;
        case TKPrimitiveKind::Rectangle: {
            // Two recorded corners become four, in order round the box so that no edge crosses
            // another.
            const std::vector<TKWorldPoint> box{pts[0], {pts[1].X, pts[0].Y}, pts[1], {pts[0].X, pts[1].Y}};
            Fill(s, ClipRing(box, clip_));
            Outline(kLayerLines, s, box);
            break;
        }
        case TKPrimitiveKind::Ellipse:
            Ellipse(kLayerLines, s, Box(pts[0], pts[1]));
            break;
        case TKPrimitiveKind::Arc: {
            const TEllipseGeometry e = Box(pts[0], pts[1]);
            double start, sweep;
            // The first two points span the box of the whole ellipse, the last two give the
            // directions in which the arc starts and ends.
            ArcAngles(g_, e, pts[2], pts[3], start, sweep);
            if (!BoxInside(e)) {
                for (const auto& run : ClipPolyline(EllipsePoints(e, start, sweep, 36), clip_))
                    Poly(kLayerLines, s, run, false);
            } else if (std::fabs(e.Rx - e.Ry * ky_) <= 1e-9 * std::max(e.Rx, 1.0) && s.LineStyle != lsNone) {
                // Start and end angle of a full turn would coincide, so it is written as a CIRCLE.
                if (sweep >= 2 * kPi - 1e-12) {
                    Circle(kLayerLines, s, {e.Cx, e.Cy}, e.Rx);
                } else {
                    Head("ARC", kLayerLines, s.Pen, s.LineStyle, "AcDbCircle");
                    Point(10, W({e.Cx, e.Cy}));
                    Pair(40, Num(e.Rx));
                    Pair(100, "AcDbArc");
                    // The extents take in the whole circle even when the arc covers only a part of
                    // it.
                    Extend({W({e.Cx, e.Cy}).X - e.Rx, W({e.Cx, e.Cy}).Y - e.Rx});
                    Extend({W({e.Cx, e.Cy}).X + e.Rx, W({e.Cx, e.Cy}).Y + e.Rx});
                    // Degrees, counter-clockwise from start to end. The end is not reduced to one
                    // turn: a start of 170 with a sweep of 200 is written as 370.
                    Pair(50, Num(start * 180 / kPi));
                    Pair(51, Num((start + sweep) * 180 / kPi));
                }
            } else {
                Poly(kLayerLines, s, EllipsePoints(e, start, sweep, 36), false);
            }
            break;
        }
        case TKPrimitiveKind::Marker: {
            // A marker is as large on paper as on screen: its world size across.
            const double r = std::max(p.Size / 2, 1e-9);
            // Dividing by the ratio cancels the later stretch: r = 5 at 0.625 gives a world half
            // axis of 8, which W brings back to 5, so Ellipse sees a circle.
            if (clip_.Inside(pts[0])) Ellipse(kLayerSymbols, s, {pts[0].X, pts[0].Y, r, r / ky_});
            break;
        }
        case TKPrimitiveKind::Text: {
            // A text whose anchor is off the sheet is not shown.
            if (!clip_.Inside(pts[0])) break;
            Head("TEXT", kLayerText, s.Pen, lsSolid, "AcDbText");
            Point(10, W(pts[0]));
            // A text height is measured along Y and therefore stretched like Y; a size of zero or
            // less becomes 1.
            Pair(40, Num(p.Size > 0 ? p.Size * ky_ : 1.0));
            Pair(1, PlainText(p.Text));
            if (s.Rotation != 0)
                Pair(50, Num(s.Rotation / 10.0));
            const int h = s.Align & taHorizontalMask, v = s.Align & taVerticalMask;
            const int justify = h == taCenter ? 1 : (h == taRight ? 2 : 0);
            const int vertical = v == taBaseline ? 0 : (v == taBottom ? 1 : 3);
            // Text aligned in any way but left on the baseline is placed by its second point, so
            // the anchor is repeated under code 11.
            if (justify != 0 || vertical != 0) {
                if (justify != 0)
                    Pair(72, std::to_string(justify));
                Point(11, W(pts[0]));
            }
            // The vertical alignment belongs to the text's second data class.
            Pair(100, "AcDbText");
            if (vertical != 0)
                Pair(73, std::to_string(vertical));
            break;
        }
        case TKPrimitiveKind::Arrow: {
            for (const auto& run : ClipPolyline(pts, clip_))
                Poly(kLayerLines, s, run, false);
            // The second point is the tip. With the tip off the sheet the shaft may still show in
            // part, but the head is left out.
            if (!clip_.Inside(pts[1])) break;
            // The head as the screen draws it: its length in X units on both axes of the drawing,
            // filled with the pen's colour.
            const TKWorldPoint a = W(pts[0]), b = W(pts[1]);
            const double dx = b.X - a.X, dy = b.Y - a.Y, len = std::hypot(dx, dy), h = std::fabs(p.Size);
            // Two equal points give no direction, and dividing by their distance would fail.
            if (len > 0 && h > 0) {
                const double ux = dx / len, uy = dy / len, w = h / 2;
                // The base lies h behind the tip, and its corners h / 2 to each side. For an arrow
                // from (0, 0) to (10, 0) with h = 2, the base is (8, 0) and the corners are (8, 1)
                // and (8, -1).
                const TKWorldPoint base{b.X - ux * h, b.Y - uy * h};
                const TKWorldPoint l{base.X - uy * w, base.Y + ux * w}, r{base.X + uy * w, base.Y - ux * w};
                Head("SOLID", kLayerSymbols, s.Pen, lsSolid, "AcDbTrace");
                Point(10, b);
                Point(11, l);
                Point(12, r);
                Point(13, r);
            }
            break;
        }
        case TKPrimitiveKind::Picture:
            break;
        }
    }

    // Only a reference, so the surface must outlive this object; DxfText uses the object as a
    // temporary within one call.
    const TKGraphSurface& g_;
    TClip clip_;
    TKWorldPoint lo_{}, hi_{}; // the extents of what was written, in drawing units
    bool any_ = false;
    double ky_ = 1.0;     // drawing units of Y per world unit
    double pixel_ = 1.0;  // world units of a screen pixel along X
    bool metres_ = false; // world units are metres (one scale on both axes)
    unsigned handle_ = 1; // the next handle
    std::string out_;
};

// ---- WMF --------------------------------------------------------------------------------------------

class TWmf {
public:
    explicit TWmf(const TKGraphSurface& g) : g_(g) {}

    std::string Build()
    {
        const int w = g_.CanvasWidth() * kUnits, h = g_.CanvasHeight() * kUnits;
        // Sets up the mapping before anything is drawn: the window starts at (0, 0) and spans the
        // canvas in tenths of a pixel. Parameters of metafile records stand in reverse order of
        // the drawing call, so the height comes before the width.
        Record(0x0103, {8});  // MM_ANISOTROPIC
        Record(0x020B, {0, 0});
        Record(0x020C, {Clamp(h), Clamp(w)});
        Record(0x0102, {1});  // transparent text background
        for (const TKPrimitive& p : g_.Primitives())
            Draw(p);
        // The closing record has function 0 and no parameters.
        Record(0x0000, {});
        const int dpi = g_.DpiX > 0 ? g_.DpiX : 96;
        // Comes last because the header needs figures known only now: the most object slots in use
        // at one time and the longest record. At 96 dpi the units per inch are 96 * 10 = 960.
        return WmfFileBytes(static_cast<std::uint16_t>(Clamp(w)), static_cast<std::uint16_t>(Clamp(h)),
                            static_cast<std::uint16_t>(std::min(65535, dpi * kUnits)),
                            static_cast<std::uint16_t>(slots_.size()), maxRecord_, records_);
    }

private:
    // Logical units per pixel, so that positions keep a tenth of a pixel although the records hold
    // whole numbers.
    static constexpr int kUnits = 10;

    static std::int16_t Clamp(double v)
    {
        if (!std::isfinite(v))
            return 0;
        // Coordinates are signed 16-bit numbers. A value beyond the range stops at its end, about
        // 3276 pixels, where a plain cast would wrap it round to the other side.
        return static_cast<std::int16_t>(std::clamp(std::lround(v), -32767L, 32767L));
    }
    static void Put16(std::string& s, std::uint16_t v)
    {
        // Low byte first, as the format wants it on any machine.
        s += static_cast<char>(v & 0xFF);
        s += static_cast<char>(v >> 8);
    }
    static void Put32(std::string& s, std::uint32_t v)
    {
        Put16(s, static_cast<std::uint16_t>(v & 0xFFFF));
        Put16(s, static_cast<std::uint16_t>(v >> 16));
    }
    void Record(std::uint16_t function, std::initializer_list<int> params)
    {
        Record(function, std::vector<int>(params));
    }
    void Record(std::uint16_t function, const std::vector<int>& params, const std::string& extra = {})
    {
        // The length counts 16-bit words: two for the length itself, one for the function, one per
        // parameter and then the extra bytes. Extra must therefore have an even number of bytes.
        const std::uint32_t words = static_cast<std::uint32_t>(3 + params.size() + extra.size() / 2);
        Put32(records_, words);
        Put16(records_, function);
        for (int p : params)
            Put16(records_, static_cast<std::uint16_t>(p));
        records_ += extra;
        maxRecord_ = std::max(maxRecord_, words);
    }
    int X(double wx) const { return Clamp(g_.WorldToPixelX(wx) * kUnits); }
    int Y(double wy) const { return Clamp(g_.WorldToPixelY(wy) * kUnits); }

    // Object slots: a new object takes the lowest free one.
    int NewSlot()
    {
        // A reader of the metafile also puts each new object into the lowest free slot, so this
        // list must follow the same rule for the numbers written to match.
        for (std::size_t i = 0; i < slots_.size(); ++i)
            if (!slots_[i]) {
                slots_[i] = true;
                return static_cast<int>(i);
            }
        slots_.push_back(true);
        return static_cast<int>(slots_.size() - 1);
    }
    void Replace(int& slot, auto create)
    {
        const int old = slot;
        // The new object is created and selected before the old one is deleted, since a selected
        // object must not be deleted. The old slot is still taken meanwhile: pen 0 and brush 1
        // make the next pen 2, and only then is 0 free again.
        create();
        slot = NewSlot();
        Record(0x012D, {slot});
        if (old >= 0) {
            Record(0x01F0, {old});
            slots_[static_cast<std::size_t>(old)] = false;
        }
    }
    void Select(const TKDrawState& s)
    {
        // 5 is the pen that draws nothing; the styles 0 to 4 pass through as they are.
        const int penStyle = s.LineStyle == lsNone ? 5 : std::clamp(s.LineStyle, 0, 4);
        const int penWidth = std::max(1, s.LineWidth) * kUnits;
        // Writes a pen only for the first primitive or when something about it changes. The
        // remembered values must be updated together with the slot, or later primitives would be
        // drawn with a stale pen.
        if (pen_ < 0 || penStyle != penStyleNow_ || penWidth != penWidthNow_ || s.Pen != penColorNow_) {
            penStyleNow_ = penStyle;
            penWidthNow_ = penWidth;
            penColorNow_ = s.Pen;
            Replace(pen_, [&] {
                // Style, width, an unused second width, then the colour as low and high word.
                Record(0x02FA, {penStyle, penWidth, 0, int(s.Pen & 0xFFFF), int(s.Pen >> 16)});
            });
        }
        // 1 is a hollow brush, 2 a hatched and 0 a solid one. Only the hatched brush takes its
        // colour from HatchColor.
        const int brushStyle = s.FillStyle == fsHollow ? 1 : (s.FillStyle == fsHatch ? 2 : 0);
        const TColor brushColor = s.FillStyle == fsHatch ? s.HatchColor : s.Fill;
        const int hatch = std::clamp(s.HatchStyle, 0, 5);
        if (brush_ < 0 || brushStyle != brushStyleNow_ || brushColor != brushColorNow_ || hatch != hatchNow_) {
            brushStyleNow_ = brushStyle;
            brushColorNow_ = brushColor;
            hatchNow_ = hatch;
            Replace(brush_, [&] {
                Record(0x02FC, {brushStyle, int(brushColor & 0xFFFF), int(brushColor >> 16), hatch});
            });
        }
    }
    void Points(std::uint16_t function, const TKPrimitive& p, std::vector<TKWorldPoint> pts = {})
    {
        // Without points from the caller, those of the primitive are used.
        if (pts.empty())
            for (std::uint32_t i = 0; i < p.Count; ++i)
                pts.push_back(g_.Point(p, i));
        // One record holds at most 8000 points.
        for (std::size_t from = 0; from + 1 < pts.size() || (from == 0 && pts.size() == 1); from += 7999) {
            const std::size_t n = std::min<std::size_t>(8000, pts.size() - from);
            std::vector<int> params{static_cast<int>(n)};
            for (std::size_t i = 0; i < n; ++i) {
                params.push_back(X(pts[from + i].X));
                params.push_back(Y(pts[from + i].Y));
            }
            Record(function, params);
            if (n < 8000)
                break;
        }
    }
    void Font(const TKPrimitive& p)
    {
        const TKDrawState& s = p.State;
        // Negative means the height of the characters without the spacing above them. A text 12
        // pixels high gives 12 * 10 / 1.2 = 100 and is written as -100; the absolute difference
        // works for either direction of Y.
        const int height = -std::max<int>(1, Clamp(std::fabs(g_.WorldToPixelY(0) - g_.WorldToPixelY(p.Size)) * kUnits / 1.2));
        if (font_ >= 0 && height == fontHeightNow_ && s.Rotation == rotationNow_ && s.Font == fontNow_)
            return;
        fontHeightNow_ = height;
        rotationNow_ = s.Rotation;
        fontNow_ = s.Font;
        Replace(font_, [&] {
            // At most 31 characters, so that the 32-byte field always ends with a zero byte.
            std::string face = PlainText(s.Font.Name).substr(0, 31);
            face.resize(32, '\0');
            std::string extra;
            Put16(extra, static_cast<std::uint16_t>(height));
            // Width 0 lets the reader choose the width that fits the height. The rotation follows
            // twice, for the line of text and for its characters, in tenths of a degree as
            // recorded.
            Put16(extra, 0);
            Put16(extra, static_cast<std::uint16_t>(s.Rotation));
            Put16(extra, static_cast<std::uint16_t>(s.Rotation));
            Put16(extra, static_cast<std::uint16_t>(s.Font.Bold ? 700 : 400));
            extra += static_cast<char>(s.Font.Italic);
            extra += static_cast<char>(s.Font.Underline);
            extra += '\0';  // strike out
            extra += '\0';  // ANSI character set
            extra += '\0';
            extra += '\0';
            extra += '\0';
            extra += '\0';
            // 18 bytes of attributes and 32 of name make 50 bytes, an even number as Record
            // requires.
            Record(0x02FB, {}, extra + face);
        });
    }
    void Draw(const TKPrimitive& p)
    {
        // Comes before the shape because pen and brush are state in a metafile: each drawing
        // record uses whatever is selected at that moment.
        Select(p.State);
        const auto pt = [&](std::uint32_t i) { return g_.Point(p, i); };
        switch (p.Kind) {
        case TKPrimitiveKind::Polyline:
            Points(0x0325, p);
            break;
        case TKPrimitiveKind::Polygon:
            Points(0x0324, p);
            break;
        case TKPrimitiveKind::Rectangle:
            // The order is bottom, right, top, left. Device Y grows downwards, so the larger value
            // is the bottom.
            Record(0x041B, {std::max(Y(pt(0).Y), Y(pt(1).Y)), std::max(X(pt(0).X), X(pt(1).X)),
                            std::min(Y(pt(0).Y), Y(pt(1).Y)), std::min(X(pt(0).X), X(pt(1).X))});
            break;
        case TKPrimitiveKind::Ellipse:
        case TKPrimitiveKind::Marker: {
            int l, t, r, b;
            if (p.Kind == TKPrimitiveKind::Ellipse) {
                l = std::min(X(pt(0).X), X(pt(1).X));
                r = std::max(X(pt(0).X), X(pt(1).X));
                t = std::min(Y(pt(0).Y), Y(pt(1).Y));
                b = std::max(Y(pt(0).Y), Y(pt(1).Y));
            } else {
                // One radius in device units serves both axes, so a marker stays round when the
                // scales differ; it is at least one pixel.
                const int rx = std::max<int>(kUnits, Clamp(g_.WorldToPixels(p.Size) * kUnits / 2.0));
                l = X(pt(0).X) - rx;
                r = X(pt(0).X) + rx;
                t = Y(pt(0).Y) - rx;
                b = Y(pt(0).Y) + rx;
            }
            Record(0x0418, {b, r, t, l});
            break;
        }
        case TKPrimitiveKind::Arc:
            // End point, start point and then the box. The reader draws counter-clockwise on
            // screen, as the arc was recorded, so no angles are needed here.
            Record(0x0817, {Y(pt(3).Y), X(pt(3).X), Y(pt(2).Y), X(pt(2).X), std::max(Y(pt(0).Y), Y(pt(1).Y)),
                            std::max(X(pt(0).X), X(pt(1).X)), std::min(Y(pt(0).Y), Y(pt(1).Y)),
                            std::min(X(pt(0).X), X(pt(1).X))});
            break;
        case TKPrimitiveKind::Text: {
            Font(p);
            // Text has a colour of its own, apart from the pen. The flag forces the first record,
            // since black equals the initial value of the remembered colour.
            if (p.State.Pen != textColorNow_ || !textColorSet_) {
                textColorNow_ = p.State.Pen;
                textColorSet_ = true;
                Record(0x0209, {int(p.State.Pen & 0xFFFF), int(p.State.Pen >> 16)});
            }
            // Alignment 0 is what a metafile starts with, so the initial value needs no record.
            if (p.State.Align != alignNow_) {
                alignNow_ = p.State.Align;
                Record(0x012E, {alignNow_ & 0xFFFF});
            }
            std::string text = PlainText(p.Text).substr(0, 4000);
            // Taken before the padding: "abc" has length 3 but fills 4 bytes, because a record
            // consists of whole words.
            const int length = static_cast<int>(text.size());
            if (text.size() % 2)
                text += '\0';
            std::string extra = text;
            // The position follows the string, Y before X.
            Put16(extra, static_cast<std::uint16_t>(Y(pt(0).Y)));
            Put16(extra, static_cast<std::uint16_t>(X(pt(0).X)));
            Record(0x0521, {length}, extra);
            break;
        }
        case TKPrimitiveKind::Arrow: {
            Points(0x0325, p);
            // The head as the screen draws it: built in device units, its length the world length
            // along X, filled with the pen's colour.
            const double ax = g_.WorldToPixelX(pt(0).X) * kUnits, ay = g_.WorldToPixelY(pt(0).Y) * kUnits;
            const double bx = g_.WorldToPixelX(pt(1).X) * kUnits, by = g_.WorldToPixelY(pt(1).Y) * kUnits;
            const double len = std::hypot(bx - ax, by - ay), h = std::fabs(p.Size * g_.ScaleX()) * kUnits;
            if (len > 0 && h > 0 && std::isfinite(h)) {
                const double ux = (bx - ax) / len, uy = (by - ay) / len, w = h / 2;
                const double cx = bx - ux * h, cy = by - uy * h;
                TKDrawState head = p.State;
                head.FillStyle = fsSolid;
                head.Fill = p.State.Pen;
                // Only the brush differs from the state of the shaft. It stays selected
                // afterwards, and the Select at the start of the next Draw puts the right one
                // back.
                Select(head);
                // A polygon of three points: the tip and the two corners of the base.
                Record(0x0324, {3, Clamp(bx), Clamp(by), Clamp(cx - uy * w), Clamp(cy + ux * w), Clamp(cx + uy * w),
                                Clamp(cy - ux * w)});
            }
            break;
        }
        case TKPrimitiveKind::Picture:
            break;
        }
    }

    const TKGraphSurface& g_;
    std::string records_;
    // 3 words is the shortest possible record, a header without parameters.
    std::uint32_t maxRecord_ = 3;
    std::vector<bool> slots_;
    // Slots of the selected objects; -1 means that none exists yet, and then the remembered values
    // below are not consulted.
    int pen_ = -1, brush_ = -1, font_ = -1;
    int penStyleNow_ = 0, penWidthNow_ = 0, brushStyleNow_ = 0, hatchNow_ = 0, alignNow_ = 0;
    TColor penColorNow_ = 0, brushColorNow_ = 0, textColorNow_ = 0;
    bool textColorSet_ = false;
    int fontHeightNow_ = 0, rotationNow_ = 0;
    TUIChartFont fontNow_;
};

void WriteBytesTo(const std::filesystem::path& fileName, const std::string& bytes)
{
    // Both kinds of failure, from the text writer and from the file system, become one exception
    // type, so callers have a single error to handle. Commit runs only after all bytes have been
    // written.
    try {
        TKTextWriter w = TKTextWriter::CreateFile(fileName, TKEncodingPolicy::Replace);
        w.WriteBytes(bytes);
        w.Commit();
    } catch (const ETextFileError&) {
        throw EDrawingExportError("Could not create \"" + fileName.string() + "\"; File not written");
    } catch (const std::filesystem::filesystem_error&) {
        throw EDrawingExportError("Could not create \"" + fileName.string() + "\"; File not written");
    }
}

}  // namespace

std::string DxfText(const TKGraphSurface& surface, TKDxfContent content)
{
    return TDxf(surface, content).Build();
}

void WriteDxfFile(const TKGraphSurface& surface, const std::filesystem::path& fileName, TKDxfContent content)
{
    // The whole text is built before the file is opened, so an exception while building leaves the
    // file system untouched.
    WriteBytesTo(fileName, DxfText(surface, content));
}

std::string WmfBytes(const TKGraphSurface& surface)
{
    return TWmf(surface).Build();
}

void WriteWmfFile(const TKGraphSurface& surface, const std::filesystem::path& fileName)
{
    WriteBytesTo(fileName, WmfBytes(surface));
}
