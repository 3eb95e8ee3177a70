#include "MKDrawingExport.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <vector>

#include "MKGraphSurface.h"
#include "MKTextFile.h"

namespace {

constexpr double kPi = std::numbers::pi;

std::string Num(double v)
{
    if (!std::isfinite(v))
        v = 0;
    char buf[64];
    const auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::general, 12);
    return std::string(buf, r.ptr);
}

// The text as Windows-1252 without control characters.
std::string PlainText(const std::string& utf8)
{
    std::string s = TKTextEncoding::Utf8ToWindows1252(utf8, true);
    for (char& c : s)
        if (static_cast<unsigned char>(c) < 32)
            c = ' ';
    return s;
}

struct TEllipseGeometry {
    double Cx, Cy, Rx, Ry;
};

TEllipseGeometry Box(TKWorldPoint a, TKWorldPoint b)
{
    return {(a.X + b.X) / 2, (a.Y + b.Y) / 2, std::fabs(b.X - a.X) / 2, std::fabs(b.Y - a.Y) / 2};
}

// The start and the sweep (radians, positive counter-clockwise in world units) of an arc recorded
// counter-clockwise on screen.
void ArcAngles(const TKGraphSurface& g, const TEllipseGeometry& e, TKWorldPoint s, TKWorldPoint t, double& start,
               double& sweep)
{
    start = std::atan2((s.Y - e.Cy) / std::max(e.Ry, 1e-300), (s.X - e.Cx) / std::max(e.Rx, 1e-300));
    double end = std::atan2((t.Y - e.Cy) / std::max(e.Ry, 1e-300), (t.X - e.Cx) / std::max(e.Rx, 1e-300));
    sweep = end - start;
    while (sweep <= 0)
        sweep += 2 * kPi;
    if (g.IsYReversed()) {
        // Counter-clockwise on screen is clockwise in the world.
        std::swap(start, end);
        sweep = end - start;
        while (sweep <= 0)
            sweep += 2 * kPi;
    }
}

std::vector<TKWorldPoint> EllipsePoints(const TEllipseGeometry& e, double start, double sweep, int segments)
{
    std::vector<TKWorldPoint> v;
    for (int i = 0; i <= segments; ++i) {
        const double a = start + sweep * i / segments;
        v.push_back({e.Cx + e.Rx * std::cos(a), e.Cy + e.Ry * std::sin(a)});
    }
    return v;
}

// The nearest of the basic DXF colour numbers.
int AciColor(TColor c)
{
    static const std::array<std::pair<int, TColor>, 9> table = {{{1, 0x0000FF},
                                                                 {2, 0x00FFFF},
                                                                 {3, 0x00FF00},
                                                                 {4, 0xFFFF00},
                                                                 {5, 0xFF0000},
                                                                 {6, 0xFF00FF},
                                                                 {7, 0x000000},
                                                                 {8, 0x808080},
                                                                 {9, 0xC0C0C0}}};
    int best = 7;
    long bestD = -1;
    for (const auto& [aci, rgb] : table) {
        const long dr = long(c & 0xFF) - long(rgb & 0xFF), dg = long((c >> 8) & 0xFF) - long((rgb >> 8) & 0xFF),
                   db = long((c >> 16) & 0xFF) - long((rgb >> 16) & 0xFF);
        const long d = dr * dr + dg * dg + db * db;
        if (bestD < 0 || d < bestD) {
            bestD = d;
            best = aci;
        }
    }
    // White lines on the white paper of a drawing program show as its foreground colour.
    return c == 0xFFFFFF ? 7 : best;
}

class TDxf {
public:
    explicit TDxf(const TKGraphSurface& g) : g_(g) {}

    std::string Build()
    {
        const TKWorldRect b = g_.RecordedBounds();
        Pair(0, "SECTION");
        Pair(2, "HEADER");
        Pair(9, "$ACADVER");
        Pair(1, "AC1009");
        Pair(9, "$EXTMIN");
        Pair(10, Num(b.Left));
        Pair(20, Num(b.Top));
        Pair(9, "$EXTMAX");
        Pair(10, Num(b.Right));
        Pair(20, Num(b.Bottom));
        Pair(0, "ENDSEC");
        Pair(0, "SECTION");
        Pair(2, "TABLES");
        Pair(0, "TABLE");
        Pair(2, "LAYER");
        Pair(70, "1");
        Pair(0, "LAYER");
        Pair(2, "0");
        Pair(70, "0");
        Pair(62, "7");
        Pair(6, "CONTINUOUS");
        Pair(0, "ENDTAB");
        Pair(0, "ENDSEC");
        Pair(0, "SECTION");
        Pair(2, "ENTITIES");
        for (const TKPrimitive& p : g_.Primitives())
            Entity(p);
        Pair(0, "ENDSEC");
        Pair(0, "EOF");
        return out_;
    }

private:
    void Pair(int code, const std::string& value)
    {
        out_ += std::to_string(code);
        out_ += "\r\n";
        out_ += value;
        out_ += "\r\n";
    }
    void Head(const char* kind, const TKDrawState& s)
    {
        Pair(0, kind);
        Pair(8, "0");
        Pair(62, std::to_string(AciColor(s.Pen)));
    }
    void Point(int code, TKWorldPoint p)
    {
        Pair(code, Num(p.X));
        Pair(code + 10, Num(p.Y));
    }
    void Poly(const TKDrawState& s, const std::vector<TKWorldPoint>& pts, bool closed)
    {
        if (pts.size() == 2 && !closed) {
            Head("LINE", s);
            Point(10, pts[0]);
            Point(11, pts[1]);
            return;
        }
        Head("POLYLINE", s);
        Pair(66, "1");
        Point(10, {0, 0});
        Pair(70, closed ? "1" : "0");
        for (const TKWorldPoint& p : pts) {
            Pair(0, "VERTEX");
            Pair(8, "0");
            Point(10, p);
        }
        Pair(0, "SEQEND");
        Pair(8, "0");
    }
    std::vector<TKWorldPoint> Pts(const TKPrimitive& p) const
    {
        std::vector<TKWorldPoint> v;
        for (std::uint32_t i = 0; i < p.Count; ++i)
            v.push_back(g_.Point(p, i));
        return v;
    }
    void Entity(const TKPrimitive& p)
    {
        const TKDrawState& s = p.State;
        const std::vector<TKWorldPoint> pts = Pts(p);
        switch (p.Kind) {
        case TKPrimitiveKind::Polyline:
            Poly(s, pts, false);
            break;
        case TKPrimitiveKind::Polygon:
            Poly(s, pts, true);
            break;
        case TKPrimitiveKind::Rectangle:
            Poly(s, {pts[0], {pts[1].X, pts[0].Y}, pts[1], {pts[0].X, pts[1].Y}}, true);
            break;
        case TKPrimitiveKind::Ellipse: {
            const TEllipseGeometry e = Box(pts[0], pts[1]);
            if (std::fabs(e.Rx - e.Ry) <= 1e-9 * std::max(e.Rx, 1.0)) {
                Head("CIRCLE", s);
                Point(10, {e.Cx, e.Cy});
                Pair(40, Num(e.Rx));
            } else {
                Poly(s, EllipsePoints(e, 0, 2 * kPi, 72), true);
            }
            break;
        }
        case TKPrimitiveKind::Arc: {
            const TEllipseGeometry e = Box(pts[0], pts[1]);
            double start, sweep;
            ArcAngles(g_, e, pts[2], pts[3], start, sweep);
            if (std::fabs(e.Rx - e.Ry) <= 1e-9 * std::max(e.Rx, 1.0)) {
                if (sweep >= 2 * kPi - 1e-12) {
                    Head("CIRCLE", s);
                    Point(10, {e.Cx, e.Cy});
                    Pair(40, Num(e.Rx));
                } else {
                    Head("ARC", s);
                    Point(10, {e.Cx, e.Cy});
                    Pair(40, Num(e.Rx));
                    Pair(50, Num(start * 180 / kPi));
                    Pair(51, Num((start + sweep) * 180 / kPi));
                }
            } else {
                Poly(s, EllipsePoints(e, start, sweep, 36), false);
            }
            break;
        }
        case TKPrimitiveKind::Marker:
            Head("CIRCLE", s);
            Point(10, pts[0]);
            Pair(40, Num(std::max(p.Size / 2, 1e-9)));
            break;
        case TKPrimitiveKind::Text: {
            Head("TEXT", s);
            Point(10, pts[0]);
            Pair(40, Num(p.Size > 0 ? p.Size : 1.0));
            Pair(1, PlainText(p.Text));
            if (s.Rotation != 0)
                Pair(50, Num(s.Rotation / 10.0));
            const int h = s.Align & taHorizontalMask, v = s.Align & taVerticalMask;
            const int justify = h == taCenter ? 1 : (h == taRight ? 2 : 0);
            const int vertical = v == taBaseline ? 0 : (v == taBottom ? 1 : 3);
            if (justify != 0 || vertical != 0) {
                if (justify != 0)
                    Pair(72, std::to_string(justify));
                Point(11, pts[0]);
                if (vertical != 0)
                    Pair(73, std::to_string(vertical));
            }
            break;
        }
        case TKPrimitiveKind::Arrow: {
            Poly(s, pts, false);
            const double dx = pts[1].X - pts[0].X, dy = pts[1].Y - pts[0].Y, len = std::hypot(dx, dy);
            if (len > 0) {
                const double ux = dx / len, uy = dy / len, h = p.Size, w = p.Size / 2;
                const TKWorldPoint base{pts[1].X - ux * h, pts[1].Y - uy * h};
                Poly(s, {pts[1], {base.X - uy * w, base.Y + ux * w}, {base.X + uy * w, base.Y - ux * w}}, true);
            }
            break;
        }
        case TKPrimitiveKind::Picture:
            break;
        }
    }

    const TKGraphSurface& g_;
    std::string out_;
};

// ---- WMF --------------------------------------------------------------------------------------------

class TWmf {
public:
    explicit TWmf(const TKGraphSurface& g) : g_(g) {}

    std::string Build()
    {
        const int w = g_.CanvasWidth() * kUnits, h = g_.CanvasHeight() * kUnits;
        Record(0x0103, {8});  // MM_ANISOTROPIC
        Record(0x020B, {0, 0});
        Record(0x020C, {Clamp(h), Clamp(w)});
        Record(0x0102, {1});  // transparent text background
        for (const TKPrimitive& p : g_.Primitives())
            Draw(p);
        Record(0x0000, {});
        // Placeable header and the standard header in front of the records.
        std::string file;
        Put32(file, 0x9AC6CDD7u);
        Put16(file, 0);
        Put16(file, 0);
        Put16(file, 0);
        Put16(file, static_cast<std::uint16_t>(Clamp(w)));
        Put16(file, static_cast<std::uint16_t>(Clamp(h)));
        const int dpi = g_.DpiX > 0 ? g_.DpiX : 96;
        Put16(file, static_cast<std::uint16_t>(std::min(65535, dpi * kUnits)));
        Put32(file, 0);
        std::uint16_t sum = 0;
        for (std::size_t i = 0; i < 20; i += 2)
            sum ^= static_cast<std::uint16_t>(static_cast<unsigned char>(file[i]) |
                                              (static_cast<unsigned char>(file[i + 1]) << 8));
        Put16(file, sum);
        Put16(file, 1);
        Put16(file, 9);
        Put16(file, 0x0300);
        Put32(file, static_cast<std::uint32_t>(9 + records_.size() / 2));
        Put16(file, static_cast<std::uint16_t>(slots_.size()));
        Put32(file, maxRecord_);
        Put16(file, 0);
        return file + records_;
    }

private:
    static constexpr int kUnits = 10;

    static std::int16_t Clamp(double v)
    {
        if (!std::isfinite(v))
            return 0;
        return static_cast<std::int16_t>(std::clamp(std::lround(v), -32767L, 32767L));
    }
    static void Put16(std::string& s, std::uint16_t v)
    {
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
        const int penStyle = s.LineStyle == lsNone ? 5 : std::clamp(s.LineStyle, 0, 4);
        const int penWidth = std::max(1, s.LineWidth) * kUnits;
        if (pen_ < 0 || penStyle != penStyleNow_ || penWidth != penWidthNow_ || s.Pen != penColorNow_) {
            penStyleNow_ = penStyle;
            penWidthNow_ = penWidth;
            penColorNow_ = s.Pen;
            Replace(pen_, [&] {
                Record(0x02FA, {penStyle, penWidth, 0, int(s.Pen & 0xFFFF), int(s.Pen >> 16)});
            });
        }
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
        const int height = -std::max<int>(1, Clamp(std::fabs(g_.WorldToPixelY(0) - g_.WorldToPixelY(p.Size)) * kUnits / 1.2));
        if (font_ >= 0 && height == fontHeightNow_ && s.Rotation == rotationNow_ && s.Font == fontNow_)
            return;
        fontHeightNow_ = height;
        rotationNow_ = s.Rotation;
        fontNow_ = s.Font;
        Replace(font_, [&] {
            std::string face = PlainText(s.Font.Name).substr(0, 31);
            face.resize(32, '\0');
            std::string extra;
            Put16(extra, static_cast<std::uint16_t>(height));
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
            Record(0x02FB, {}, extra + face);
        });
    }
    void Draw(const TKPrimitive& p)
    {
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
            Record(0x0817, {Y(pt(3).Y), X(pt(3).X), Y(pt(2).Y), X(pt(2).X), std::max(Y(pt(0).Y), Y(pt(1).Y)),
                            std::max(X(pt(0).X), X(pt(1).X)), std::min(Y(pt(0).Y), Y(pt(1).Y)),
                            std::min(X(pt(0).X), X(pt(1).X))});
            break;
        case TKPrimitiveKind::Text: {
            Font(p);
            if (p.State.Pen != textColorNow_ || !textColorSet_) {
                textColorNow_ = p.State.Pen;
                textColorSet_ = true;
                Record(0x0209, {int(p.State.Pen & 0xFFFF), int(p.State.Pen >> 16)});
            }
            if (p.State.Align != alignNow_) {
                alignNow_ = p.State.Align;
                Record(0x012E, {alignNow_ & 0xFFFF});
            }
            std::string text = PlainText(p.Text).substr(0, 4000);
            const int length = static_cast<int>(text.size());
            if (text.size() % 2)
                text += '\0';
            std::string extra = text;
            Put16(extra, static_cast<std::uint16_t>(Y(pt(0).Y)));
            Put16(extra, static_cast<std::uint16_t>(X(pt(0).X)));
            Record(0x0521, {length}, extra);
            break;
        }
        case TKPrimitiveKind::Arrow: {
            Points(0x0325, p);
            const double dx = pt(1).X - pt(0).X, dy = pt(1).Y - pt(0).Y, len = std::hypot(dx, dy);
            if (len > 0) {
                const double ux = dx / len, uy = dy / len, h = p.Size, w = p.Size / 2;
                const TKWorldPoint base{pt(1).X - ux * h, pt(1).Y - uy * h};
                Points(0x0324, p, {pt(1), {base.X - uy * w, base.Y + ux * w}, {base.X + uy * w, base.Y - ux * w}});
            }
            break;
        }
        case TKPrimitiveKind::Picture:
            break;
        }
    }

    const TKGraphSurface& g_;
    std::string records_;
    std::uint32_t maxRecord_ = 3;
    std::vector<bool> slots_;
    int pen_ = -1, brush_ = -1, font_ = -1;
    int penStyleNow_ = 0, penWidthNow_ = 0, brushStyleNow_ = 0, hatchNow_ = 0, alignNow_ = 0;
    TColor penColorNow_ = 0, brushColorNow_ = 0, textColorNow_ = 0;
    bool textColorSet_ = false;
    int fontHeightNow_ = 0, rotationNow_ = 0;
    TUIChartFont fontNow_;
};

void WriteBytesTo(const std::filesystem::path& fileName, const std::string& bytes)
{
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

std::string DxfText(const TKGraphSurface& surface)
{
    return TDxf(surface).Build();
}

void WriteDxfFile(const TKGraphSurface& surface, const std::filesystem::path& fileName)
{
    WriteBytesTo(fileName, DxfText(surface));
}

std::string WmfBytes(const TKGraphSurface& surface)
{
    return TWmf(surface).Build();
}

void WriteWmfFile(const TKGraphSurface& surface, const std::filesystem::path& fileName)
{
    WriteBytesTo(fileName, WmfBytes(surface));
}
