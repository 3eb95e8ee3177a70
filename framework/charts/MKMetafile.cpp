/*
 * Reads 16-bit and enhanced Windows metafiles into a picture: a size in pixels and a list of
 * drawing commands in picture pixels. ReadMetafile chooses ReadWmf or ReadEmf by the header. Each
 * first settles the picture size, which fixes the scale from device to picture, and then walks the
 * records, which change the state held by TPlayer or make it append commands. Points are mapped
 * when a command is made, so the order of the records matters. Reads go through TBytes, whose
 * ranges must be checked beforehand; damaged structure throws EMetafileError, while record kinds
 * that are not handled are counted in SkippedRecords.
 */
#include "MKMetafile.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <optional>
#include <string_view>

#include <fmt/format.h>

#include "MKTextFile.h"

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr std::uint32_t kPlaceableKey = 0x9AC6CDD7u;
constexpr std::uint32_t kEnhancedSignature = 0x464D4520u;  // " EMF"

// ---- Bytes ----------------------------------------------------------------------------------------

class TBytes {
public:
    // Refers to the caller's bytes without copying them, so they must outlive this object. The U8
    // to F32 readers and At check nothing: a call of Need or Has for the whole range has to come
    // first.
    TBytes(const std::uint8_t* Data, std::size_t Size) : data_(Data), size_(Size) {}
    std::size_t Size() const { return size_; }
    // Written with a subtraction because At + Count could wrap round for large values from the
    // file. With 100 bytes, At 96 and Count 8 the test is 8 <= 4, which fails.
    bool Has(std::size_t At, std::size_t Count) const { return At <= size_ && Count <= size_ - At; }
    void Need(std::size_t At, std::size_t Count, const char* What) const
    {
        if (!Has(At, Count))
            throw EMetafileError(fmt::format("The metafile is cut: {} needs {} bytes at offset {}, the file has {}",
                                             What, Count, At, size_));
    }
    std::uint8_t U8(std::size_t At) const { return data_[At]; }
    // Puts the value together from single bytes, low byte first, so it works at odd offsets and on
    // a machine of any byte order. The wider readers are built on this one.
    std::uint16_t U16(std::size_t At) const { return std::uint16_t(data_[At] | (data_[At + 1] << 8)); }
    std::int16_t I16(std::size_t At) const { return std::int16_t(U16(At)); }
    std::uint32_t U32(std::size_t At) const { return std::uint32_t(U16(At)) | (std::uint32_t(U16(At + 2)) << 16); }
    std::int32_t I32(std::size_t At) const { return std::int32_t(U32(At)); }
    float F32(std::size_t At) const
    {
        const std::uint32_t bits = U32(At);
        float f;
        std::memcpy(&f, &bits, sizeof f);
        // A NaN or an infinity from the file becomes 0, so the world transforms built from these
        // values start from finite numbers.
        return std::isfinite(f) ? f : 0.0f;
    }
    const std::uint8_t* At(std::size_t Offset) const { return data_ + Offset; }

private:
    const std::uint8_t* data_;
    std::size_t size_;
};

// ---- Objects and the drawing state ----------------------------------------------------------------

struct TPen {
    int Style = 0;  // the low four bits of the file's style; 5 invisible
    double Width = 0;  // logical units; 0 one pixel
    bool Cosmetic = false;
    std::uint32_t Color = 0;
};

struct TBrush {
    int Style = 0;  // 0 solid, 1 none, 2 hatched, others shown solid
    std::uint32_t Color = 0xFFFFFF;
    int Hatch = 0;
};

struct TFont {
    double Height = 0;  // logical units; < 0 character height, > 0 cell height, 0 default
    int Weight = 400;
    bool Italic = false, Underline = false, StrikeOut = false;
    double Escapement = 0;  // tenths of a degree
    std::string Face;
};

struct TObject {
    // Type tells which of P, B and F counts. An object of type Other only occupies its slot in the
    // table: selecting it changes nothing.
    enum Kind { Pen, Brush, Font, Other } Type = Other;
    TPen P;
    TBrush B;
    TFont F;
};

// The affine transform x' = M11 x + M21 y + Dx, y' = M12 x + M22 y + Dy.
struct TXform {
    double M11 = 1, M12 = 0, M21 = 0, M22 = 1, Dx = 0, Dy = 0;
    TKMetafilePoint Map(double X, double Y) const { return {M11 * X + M21 * Y + Dx, M12 * X + M22 * Y + Dy}; }
    // This transform, then B.
    TXform Then(const TXform& B) const
    {
        // The order matters. Scaling by 2 and then shifting by 10 takes 3 to 16, whereas shifting
        // first and then scaling takes it to 26. The translation of the first transform therefore
        // has to pass through the matrix of B as well.
        return {M11 * B.M11 + M12 * B.M21, M11 * B.M12 + M12 * B.M22, M21 * B.M11 + M22 * B.M21,
                M21 * B.M12 + M22 * B.M22, Dx * B.M11 + Dy * B.M21 + B.Dx, Dx * B.M12 + Dy * B.M22 + B.Dy};
    }
};

struct TState {
    // The whole of what SaveDC copies and RestoreDC brings back, the current point included. The
    // pen, brush and font are copies, not references into the object table, so deleting an object
    // leaves the selected one in use. CurX and CurY are in logical units.
    int MapMode = 1;
    double WinOrgX = 0, WinOrgY = 0, WinExtX = 1, WinExtY = 1;
    double VpOrgX = 0, VpOrgY = 0, VpExtX = 1, VpExtY = 1;
    TXform World;
    TPen Pen;
    TBrush Brush;
    TFont Font;
    std::uint32_t TextColor = 0, BackColor = 0xFFFFFF;
    bool Opaque = true;
    int TextAlign = 0;
    bool Winding = false;
    double CurX = 0, CurY = 0;
};

struct TFigure {
    std::vector<TKMetafilePoint> Points;  // logical units
    bool Closed = false;
};

std::uint32_t Colour(std::uint32_t Ref)
{
    // Drops the top byte, which is not part of the colour. Red is in the low byte here, as Windows
    // stores colour references; the pixels made by Bitmap are the other way round, with red in
    // bits 16 to 23.
    return Ref & 0xFFFFFF;
}

// ---- The player both formats share ------------------------------------------------------------------

class TPlayer {
public:
    explicit TPlayer(TKMetafilePicture& Picture) : pic_(Picture) {}

    TState S;
    // Reference device pixels to picture pixels.
    double DevOrgX = 0, DevOrgY = 0, DevScaleX = 1, DevScaleY = 1;
    // Pixels of the reference device per millimetre (the metric map modes).
    double PixelsPerMmX = 96 / 25.4, PixelsPerMmY = 96 / 25.4;
    bool Enhanced = false;
    // An empty entry is a free slot. Records of the 16-bit format name an object by the slot it
    // happened to get, while enhanced records state the index when they create it.
    std::vector<std::optional<TObject>> Objects;
    std::vector<TState> Saved;
    // While this is set, figures gather in Path in logical units instead of becoming commands.
    // They are mapped and styled only in EndPath, with the state in force at that moment.
    bool InPath = false;
    std::vector<TFigure> Path;

    // Goes from logical units to device pixels by the map mode, then on to picture pixels. The
    // metric modes 2 to 6 have Y upwards, hence the negative sy. In mode 6, 1440 units are 25.4
    // mm, which is 96 device pixels at the default resolution. Modes 7 and 8 divide by the window
    // extents, which stay non-zero because both readers ignore records that would set one to 0.
    TXform PageTransform() const
    {
        double sx = 1, sy = 1;
        switch (S.MapMode) {
        case 2: sx = PixelsPerMmX * 0.1; sy = -PixelsPerMmY * 0.1; break;
        case 3: sx = PixelsPerMmX * 0.01; sy = -PixelsPerMmY * 0.01; break;
        case 4: sx = PixelsPerMmX * 0.254; sy = -PixelsPerMmY * 0.254; break;
        case 5: sx = PixelsPerMmX * 0.0254; sy = -PixelsPerMmY * 0.0254; break;
        case 6: sx = PixelsPerMmX * 25.4 / 1440; sy = -PixelsPerMmY * 25.4 / 1440; break;
        case 7:
        case 8:
            sx = S.VpExtX / S.WinExtX;
            sy = S.VpExtY / S.WinExtY;
            // Mode 7 keeps the proportions: both axes take the smaller magnitude and each keeps
            // its own sign. Factors of 2 and -0.5 become 0.5 and -0.5.
            if (S.MapMode == 7) {
                const double m = std::min(std::fabs(sx), std::fabs(sy));
                sx = std::copysign(m, sx);
                sy = std::copysign(m, sy);
            }
            break;
        default: break;
        }
        TXform page;
        page.M11 = sx * DevScaleX;
        page.M22 = sy * DevScaleY;
        // The offset of ((x - WinOrgX) * sx + VpOrgX - DevOrgX) * DevScaleX, multiplied out. With
        // WinOrgX 100, sx 2, VpOrgX 10, DevOrgX 0 and DevScaleX 0.5 it is -95 and M11 is 1, so x =
        // 150 lands on 55.
        page.Dx = ((S.VpOrgX - S.WinOrgX * sx) - DevOrgX) * DevScaleX;
        page.Dy = ((S.VpOrgY - S.WinOrgY * sy) - DevOrgY) * DevScaleY;
        return page;
    }
    // Built afresh on each call from the present state, so a record that changes the window, map
    // mode or world transform takes effect on the next figure without any cached value to update.
    TXform Transform() const { return S.World.Then(PageTransform()); }
    TKMetafilePoint Map(double X, double Y) const { return Transform().Map(X, Y); }
    // The length in pixels of a logical length (the mean of the two axes).
    double Length(double L) const
    {
        // The lengths of the two mapped unit vectors are the axis scales, and they stay right
        // under a rotation. With scales of 2 and 4 a logical length of 3 gives 9 pixels. The sign
        // of L is dropped, which Text relies on for negative font heights.
        const TXform t = Transform();
        const double ax = std::hypot(t.M11, t.M12), ay = std::hypot(t.M21, t.M22);
        return std::fabs(L) * (ax + ay) / 2;
    }

    // The total runs over the whole metafile, not one record. Callers add to it before they store
    // the points, so a file that repeats large figures is stopped before the picture grows without
    // bound.
    void CountPoints(std::size_t N)
    {
        points_ += N;
        if (points_ > kMetafileMaxPoints)
            throw EMetafileError(fmt::format("The metafile draws more than {} points", kMetafileMaxPoints));
    }

    // Turns the selected pen and brush into the form a command carries. Since it maps the pen
    // width, it has to be called with the transform the figure is drawn with.
    TKMetafileCommand Styled(TKMetafileCommandKind Kind) const
    {
        TKMetafileCommand c;
        c.Kind = Kind;
        c.PenVisible = S.Pen.Style != 5;
        c.PenColor = S.Pen.Color;
        // Style 5 is the invisible pen, reported through PenVisible. Any other style above 4 is
        // drawn as a solid line.
        c.PenStyle = S.Pen.Style <= 4 ? S.Pen.Style : 0;
        c.PenWidth = S.Pen.Cosmetic ? 0 : Length(S.Pen.Width);
        // A width below one pixel becomes 0, the same value a cosmetic pen has. The upper bound
        // keeps an extreme scale from producing a huge pen.
        if (c.PenWidth < 1.0) c.PenWidth = 0;
        c.PenWidth = std::min(c.PenWidth, 4096.0);
        c.BrushVisible = S.Brush.Style != 1;
        c.BrushColor = S.Brush.Color;
        // A hatch number outside 0 to 5 is brought into the range; -1 says that the brush has no
        // hatch.
        c.BrushHatch = S.Brush.Style == 2 ? std::clamp(S.Brush.Hatch, 0, 5) : -1;
        c.Winding = S.Winding;
        return c;
    }

    // A figure in logical units: into the path while one is being recorded, else drawn.
    void Figure(std::vector<TKMetafilePoint> Logical, bool Closed)
    {
        if (Logical.empty()) return;
        CountPoints(Logical.size());
        if (InPath) {
            Path.push_back({std::move(Logical), Closed});
            return;
        }
        TKMetafileCommand c = Styled(Closed ? TKMetafileCommandKind::Shape : TKMetafileCommandKind::Lines);
        c.Paths.push_back(MapAll(Logical));
        pic_.Commands.push_back(std::move(c));
    }
    void Figures(std::vector<std::vector<TKMetafilePoint>> Logical, bool Closed)
    {
        std::size_t n = 0;
        for (const auto& f : Logical) n += f.size();
        CountPoints(n);
        if (InPath) {
            for (auto& f : Logical) Path.push_back({std::move(f), Closed});
            return;
        }
        // The figures share one command, so Winding decides how their overlaps are filled. As
        // separate commands, an inner polygon would be painted over the outer one instead of
        // cutting a hole in it.
        TKMetafileCommand c = Styled(Closed ? TKMetafileCommandKind::Shape : TKMetafileCommandKind::Lines);
        for (const auto& f : Logical) c.Paths.push_back(MapAll(f));
        pic_.Commands.push_back(std::move(c));
    }
    std::vector<TKMetafilePoint> MapAll(const std::vector<TKMetafilePoint>& Logical) const
    {
        const TXform t = Transform();
        std::vector<TKMetafilePoint> out;
        out.reserve(Logical.size());
        for (const TKMetafilePoint& p : Logical) out.push_back(t.Map(p.X, p.Y));
        return out;
    }

    void MoveTo(double X, double Y)
    {
        S.CurX = X;
        S.CurY = Y;
        // In a path a move starts a new open figure, which the next LinesTo continues. If no line
        // follows, EndPath drops the lone point.
        if (InPath) Path.push_back({{{X, Y}}, false});
    }
    // Points from the current point on (line-to and poly-line-to), which ends at the last.
    void LinesTo(const std::vector<TKMetafilePoint>& Points)
    {
        if (Points.empty()) return;
        // One more than the points given, because the line also holds the current point it starts
        // from.
        CountPoints(Points.size() + 1);
        if (InPath) {
            // A closed figure cannot be continued, so the line begins a new one at the current
            // point. The same holds when the path has no figure yet.
            if (Path.empty() || Path.back().Closed) Path.push_back({{{S.CurX, S.CurY}}, false});
            Path.back().Points.insert(Path.back().Points.end(), Points.begin(), Points.end());
        } else {
            std::vector<TKMetafilePoint> line{{S.CurX, S.CurY}};
            line.insert(line.end(), Points.begin(), Points.end());
            TKMetafileCommand c = Styled(TKMetafileCommandKind::Lines);
            c.Paths.push_back(MapAll(line));
            pic_.Commands.push_back(std::move(c));
        }
        S.CurX = Points.back().X;
        S.CurY = Points.back().Y;
    }

    // Gives 72 points, 5 degrees apart. The first is not repeated at the end, since callers pass
    // the outline on as a closed figure. Swapped corners only make a radius negative, which traces
    // the same ellipse.
    static std::vector<TKMetafilePoint> EllipsePoints(double L, double T, double R, double B)
    {
        std::vector<TKMetafilePoint> p;
        const double cx = (L + R) / 2, cy = (T + B) / 2, rx = (R - L) / 2, ry = (B - T) / 2;
        for (int i = 0; i < 72; ++i) {
            const double a = 2 * kPi * i / 72;
            p.push_back({cx + rx * std::cos(a), cy + ry * std::sin(a)});
        }
        return p;
    }
    static std::vector<TKMetafilePoint> RoundRectPoints(double L, double T, double R, double B, double W, double H)
    {
        // The corners are put in order first because the radii below are limited by half the side
        // lengths, which must not be negative.
        if (L > R) std::swap(L, R);
        if (T > B) std::swap(T, B);
        // A rounding wider than the box is cut to half of its side. A box of 100 x 20 with a
        // rounding of 40 x 40 gets radii of 20 and 10, so its short sides become half ellipses.
        const double rx = std::min(std::fabs(W) / 2, (R - L) / 2), ry = std::min(std::fabs(H) / 2, (B - T) / 2);
        std::vector<TKMetafilePoint> p;
        // Each entry holds the centre of a corner's arc and its start angle. The order runs round
        // the box, so the last point of one arc joins the first of the next by a straight side.
        // Each arc takes nine points over 90 degrees, 36 in all.
        const std::array<std::array<double, 3>, 4> corners{{{R - rx, T + ry, -90}, {R - rx, B - ry, 0}, {L + rx, B - ry, 90}, {L + rx, T + ry, 180}}};
        for (const auto& c : corners)
            for (int i = 0; i <= 8; ++i) {
                const double a = (c[2] + 90.0 * i / 8) * kPi / 180;
                p.push_back({c[0] + rx * std::cos(a), c[1] + ry * std::sin(a)});
            }
        return p;
    }
    // The arc of the ellipse in the box from the radial through Start to the one through End,
    // anticlockwise on the screen (as the default arc direction has it); Kind 0 arc, 1 chord, 2 pie.
    void Arc(double L, double T, double R, double B, double XS, double YS, double XE, double YE, int Kind)
    {
        const double cx = (L + R) / 2, cy = (T + B) / 2, rx = std::fabs(R - L) / 2, ry = std::fabs(B - T) / 2;
        // The offsets are weighted with the other axis's radius to give the ellipse's own
        // parameter rather than the plain angle. In a box of 200 x 100, the radial through the
        // lower right corner has offsets of 100 and 50 and gives -45 degrees, a point on the
        // diagonal. The minus makes the angle grow anticlockwise although Y runs down. A zero
        // radius counts as 1.
        double a0 = std::atan2(-(YS - cy) * (rx > 0 ? rx : 1), (XS - cx) * (ry > 0 ? ry : 1));
        double a1 = std::atan2(-(YE - cy) * (rx > 0 ? rx : 1), (XE - cx) * (ry > 0 ? ry : 1));
        // The end must lie after the start. Two radials in the same direction therefore give the
        // full ellipse, not an empty arc.
        if (a1 <= a0) a1 += 2 * kPi;
        std::vector<TKMetafilePoint> p;
        // The same density as a full ellipse of 72 steps: a quarter takes about 18. At least two
        // steps keep a very short arc a proper line.
        const int n = std::max(2, int(std::ceil((a1 - a0) / (2 * kPi) * 72)));
        for (int i = 0; i <= n; ++i) {
            const double a = a0 + (a1 - a0) * i / n;
            p.push_back({cx + rx * std::cos(a), cy - ry * std::sin(a)});
        }
        // A pie passes through the centre before it closes; a chord closes straight from the end
        // of the arc to its start.
        if (Kind == 2) p.push_back({cx, cy});
        Figure(std::move(p), Kind != 0);
    }
    static void Bezier(std::vector<TKMetafilePoint>& Out, TKMetafilePoint P0, TKMetafilePoint P1, TKMetafilePoint P2,
                       TKMetafilePoint P3)
    {
        // Starts at 1, so P0 is not added: it is already there as the start of the curve or the
        // end of the previous segment. Step 16 lands on P3.
        for (int i = 1; i <= 16; ++i) {
            const double t = i / 16.0, u = 1 - t;
            Out.push_back({u * u * u * P0.X + 3 * u * u * t * P1.X + 3 * u * t * t * P2.X + t * t * t * P3.X,
                           u * u * u * P0.Y + 3 * u * u * t * P1.Y + 3 * u * t * t * P2.Y + t * t * t * P3.Y});
        }
    }

    void Text(double X, double Y, std::string Utf8)
    {
        if (Utf8.empty()) return;
        if (S.TextAlign & 1) {  // update the current point
            X = S.CurX;
            Y = S.CurY;
        }
        TKMetafileCommand c;
        c.Kind = TKMetafileCommandKind::Text;
        c.At = Map(X, Y);
        c.Text = std::move(Utf8);
        c.FontName = S.Font.Face;
        // A height of 0 stands for 12 pixels, turned back into logical units here so that Length
        // below restores it. The 1e-9 avoids a division by zero when the transform squashes
        // everything.
        double h = S.Font.Height == 0 ? 12 / std::max(1e-9, Length(1)) : S.Font.Height;
        // With a scale of 1, a height of -20 gives a font of 20 pixels and a height of 20 gives
        // 17. The 12-pixel default is positive as well and comes out at 10.2.
        if (h > 0) h *= 0.85;  // a cell height: the character height is about this part of it
        c.FontHeight = std::clamp(Length(h), 1.0, 4096.0);
        c.FontWeight = S.Font.Weight <= 0 ? 400 : std::clamp(S.Font.Weight, 100, 900);
        c.Italic = S.Font.Italic;
        c.Underline = S.Font.Underline;
        c.StrikeOut = S.Font.StrikeOut;
        // The escapement turns the text anticlockwise as it is seen, whatever the mapping.
        c.Angle = S.Font.Escapement / 10.0;
        // The lowest bit only chose the position above, so it is taken out of the alignment handed
        // on.
        c.Align = S.TextAlign & ~1;
        c.TextColor = S.TextColor;
        c.Opaque = S.Opaque;
        c.BackColor = S.BackColor;
        pic_.Commands.push_back(std::move(c));
    }

    // A DIB (header, colours, bits) into a bitmap command at a logical destination rectangle.
    // False when its kind is not one this reader decodes (the record is then skipped).
    bool Bitmap(const TBytes& B, std::size_t Info, std::size_t InfoSize, std::size_t Bits, std::size_t BitsSize,
                double XD, double YD, double WD, double HD, int XS, int YS, int WS, int HS, bool WholeSource);

    void SelectObject(std::size_t Index)
    {
        // An index outside the table or an empty slot leaves the present selection as it is, so a
        // stray reference does not stop the reading.
        if (Index >= Objects.size() || !Objects[Index]) return;
        const TObject& o = *Objects[Index];
        if (o.Type == TObject::Pen) S.Pen = o.P;
        else if (o.Type == TObject::Brush) S.Brush = o.B;
        else if (o.Type == TObject::Font) S.Font = o.F;
    }
    // The objects Windows provides without a create record. Number 5 is the brush that fills
    // nothing and 8 the pen that draws nothing. The pens are cosmetic and so stay one pixel wide
    // under any mapping. The font numbers are not told apart: they give the default font.
    void SelectStock(std::uint32_t Stock)
    {
        switch (Stock) {
        case 0: S.Brush = {0, 0xFFFFFF, 0}; break;
        case 1: S.Brush = {0, 0xC0C0C0, 0}; break;
        case 2: S.Brush = {0, 0x808080, 0}; break;
        case 3: S.Brush = {0, 0x404040, 0}; break;
        case 4: S.Brush = {0, 0x000000, 0}; break;
        case 5: S.Brush = {1, 0, 0}; break;
        case 6: S.Pen = {0, 0, true, 0xFFFFFF}; break;
        case 7: S.Pen = {0, 0, true, 0x000000}; break;
        case 8: S.Pen = {5, 0, true, 0}; break;
        default:
            if (Stock >= 10 && Stock <= 17) S.Font = TFont{};
            break;
        }
    }
    void SaveDC()
    {
        // Saves beyond the depth limit are ignored without an error, which bounds the memory the
        // stack can take.
        if (Saved.size() < std::size_t(kMetafileMaxSaveDepth)) Saved.push_back(S);
    }
    // Counts back from the latest save: with three states saved, -2 brings back the second and
    // leaves only the first on the stack. Zero, positive numbers and counts beyond the stack
    // change nothing. The negation is done in 64 bits because the lowest 32-bit value has no
    // positive counterpart.
    void RestoreDC(std::int32_t Relative)
    {
        if (Relative >= 0) return;
        const std::size_t back = std::size_t(-std::int64_t(Relative));
        if (back > Saved.size()) return;
        S = Saved[Saved.size() - back];
        Saved.resize(Saved.size() - back);
    }
    void EndPath(bool Fill, bool Stroke)
    {
        InPath = false;
        std::vector<std::vector<TKMetafilePoint>> shapes;
        for (TFigure& f : Path) {
            // A single point draws nothing; it is usually left by a move with no line after it.
            if (f.Points.size() < 2) continue;
            // Lines are not closed by their kind, so a closed figure that is only stroked needs
            // its first point again at the end: a triangle goes out with four points. A filled
            // path is sent as a Shape and needs no repeat.
            if (Stroke && !Fill && f.Closed) f.Points.push_back(f.Points.front());
            shapes.push_back(std::move(f.Points));
        }
        Path.clear();
        if (shapes.empty()) return;
        TKMetafileCommand c = Styled(Fill ? TKMetafileCommandKind::Shape : TKMetafileCommandKind::Lines);
        if (!Stroke) c.PenVisible = false;
        for (const auto& f : shapes) c.Paths.push_back(MapAll(f));
        pic_.Commands.push_back(std::move(c));
    }

    TKMetafilePicture& pic_;

private:
    std::size_t points_ = 0;
    std::size_t pixels_ = 0;
};

// Info and Bits are offsets into B, which the callers end at the record's end, so a bitmap cannot
// read into the next record. Bits 0 means that the pixels follow the header and colour table;
// InfoSize or BitsSize 0 means that the record states no size. True does not promise a command: an
// empty source or destination also returns true, and is then not counted as skipped.
bool TPlayer::Bitmap(const TBytes& B, std::size_t Info, std::size_t InfoSize, std::size_t Bits, std::size_t BitsSize,
                     double XD, double YD, double WD, double HD, int XS, int YS, int WS, int HS, bool WholeSource)
{
    B.Need(Info, 4, "a bitmap header");
    const std::uint32_t headerSize = B.U32(Info);
    std::int64_t width = 0, height = 0;
    int bpp = 0;
    std::uint32_t compression = 0, colours = 0;
    std::size_t colourSize = 4;
    // The old 12-byte header has 16-bit sizes, no compression field and palette entries of three
    // bytes instead of four.
    if (headerSize == 12) {
        B.Need(Info, 12, "a bitmap header");
        width = B.U16(Info + 4);
        height = B.I16(Info + 6);
        bpp = B.U16(Info + 10);
        colourSize = 3;
    } else if (headerSize >= 40 && headerSize <= 124) {
        B.Need(Info, headerSize, "a bitmap header");
        width = B.I32(Info + 4);
        height = B.I32(Info + 8);
        bpp = B.U16(Info + 14);
        compression = B.U32(Info + 16);
        colours = B.U32(Info + 32);
    } else {
        throw EMetafileError(fmt::format("The metafile's bitmap at offset {} has a header of {} bytes", Info, headerSize));
    }
    if (InfoSize != 0 && headerSize > InfoSize)
        throw EMetafileError(fmt::format("The metafile's bitmap at offset {} has a header larger than its {} bytes", Info, InfoSize));
    // A negative height marks rows stored from the top down. It is held in 64 bits, so even the
    // lowest 32-bit value can be negated.
    const bool topDown = height < 0;
    height = height < 0 ? -height : height;
    // The sides are tested before they are multiplied, which keeps the product small, and all of
    // it comes before any memory is taken for the pixels.
    if (width <= 0 || height <= 0 || width > kMetafileMaxBitmapSide || height > kMetafileMaxBitmapSide ||
        std::size_t(width * height) > kMetafileMaxBitmapPixels)
        throw EMetafileError(fmt::format("The metafile's bitmap at offset {} is {} x {} pixels", Info, width, height));
    if (bpp != 1 && bpp != 4 && bpp != 8 && bpp != 16 && bpp != 24 && bpp != 32) return false;
    if (compression != 0 && !(compression == 3 && (bpp == 16 || bpp == 32))) return false;  // run-length, JPEG, PNG
    // The colour table and the masks.
    std::uint32_t masks[3] = {0, 0, 0};
    std::size_t table = Info + headerSize;
    if (compression == 3) {
        // Headers of 52 bytes or more contain the masks. After a shorter one they stand between
        // the header and whatever follows, so the table start moves on by their 12 bytes.
        if (headerSize >= 52) {
            masks[0] = B.U32(Info + 40), masks[1] = B.U32(Info + 44), masks[2] = B.U32(Info + 48);
        } else {
            B.Need(table, 12, "the bitmap's colour masks");
            masks[0] = B.U32(table), masks[1] = B.U32(table + 4), masks[2] = B.U32(table + 8);
            table += 12;
        }
    }
    std::vector<std::uint32_t> palette;
    if (bpp <= 8) {
        // A count of 0, or one larger than the pixel depth can address, means the full table: 16
        // entries for 4 bits, 64 bytes with the long header. A shorter table is allowed, and the
        // pixel loop limits each index to its last entry.
        const std::uint32_t count = colours == 0 || colours > (1u << bpp) ? (1u << bpp) : colours;
        B.Need(table, count * colourSize, "the bitmap's colour table");
        for (std::uint32_t i = 0; i < count; ++i) {
            const std::size_t at = table + i * colourSize;
            // The file stores blue, green, red; the result is an opaque colour with red in bits 16
            // to 23.
            palette.push_back(0xFF000000u | (std::uint32_t(B.U8(at + 2)) << 16) | (std::uint32_t(B.U8(at + 1)) << 8) | B.U8(at));
        }
        if (Bits == 0) Bits = table + count * colourSize;
    } else if (colours > 0 && colours <= 256 && Bits == 0) {
        Bits = table + colours * colourSize;  // an optional table of a true-colour bitmap
    }
    // Reached with 0 only when there is no colour table, so the pixels begin right after the
    // header and any masks.
    if (Bits == 0) Bits = table;
    // Rows are padded to whole groups of four bytes. A row of 5 pixels at 24 bits needs 15 bytes
    // and takes 16.
    const std::size_t stride = ((std::size_t(width) * std::size_t(bpp) + 31) / 32) * 4;
    const std::size_t need = stride * std::size_t(height);
    if (BitsSize != 0 && BitsSize < need)
        throw EMetafileError(fmt::format("The metafile's bitmap at offset {} holds {} bytes of its {}", Info, BitsSize, need));
    B.Need(Bits, need, "the bitmap's pixels");
    // The sum over all bitmaps of the file, tested before this one is allocated, so many small
    // bitmaps are limited as well as one large one.
    pixels_ += std::size_t(width * height);
    if (pixels_ > kMetafileMaxTotalPixels)
        throw EMetafileError(fmt::format("The metafile's bitmaps hold more than {} pixels", kMetafileMaxTotalPixels));

    auto channel = [](std::uint32_t v, std::uint32_t mask) -> std::uint32_t {
        // Stretches the bits under the mask to 0..255. With mask 0x03E0 the value 0x0200 becomes
        // 16 of 31, which gives 131. A mask of 0 has to leave early, since the search for its
        // lowest bit would not end.
        if (mask == 0) return 0;
        int shift = 0;
        while (!((mask >> shift) & 1)) ++shift;
        const std::uint32_t m = mask >> shift;
        return m ? ((v & mask) >> shift) * 255 / m : 0;
    };
    // 16-bit pixels without masks of their own have five bits for each colour, red uppermost.
    if (compression == 0 && bpp == 16) masks[0] = 0x7C00, masks[1] = 0x03E0, masks[2] = 0x001F;

    TKMetafileCommand c;
    c.Kind = TKMetafileCommandKind::Bitmap;
    c.BitmapWidth = int(width);
    c.BitmapHeight = int(height);
    c.Pixels.resize(std::size_t(width * height));
    for (std::int64_t row = 0; row < height; ++row) {
        const std::uint8_t* line = B.At(Bits + stride * std::size_t(row));
        // The output runs from the top down in either case. For a bottom-up bitmap of three rows,
        // the first row of the file goes to output row 2.
        std::uint32_t* out = c.Pixels.data() + std::size_t(topDown ? row : height - 1 - row) * std::size_t(width);
        for (std::int64_t x = 0; x < width; ++x) {
            std::uint32_t px = 0;
            switch (bpp) {
            // The leftmost pixel is in the highest bit, and for 4-bit pixels in the upper half of
            // the byte: at x = 3 a 1-bit row is shifted right by 4.
            case 1: px = palette[std::min<std::size_t>((line[x / 8] >> (7 - x % 8)) & 1, palette.size() - 1)]; break;
            case 4: px = palette[std::min<std::size_t>((line[x / 2] >> (x % 2 ? 0 : 4)) & 15, palette.size() - 1)]; break;
            case 8: px = palette[std::min<std::size_t>(line[x], palette.size() - 1)]; break;
            case 16: {
                const std::uint32_t v = std::uint32_t(line[2 * x] | (line[2 * x + 1] << 8));
                px = 0xFF000000u | (channel(v, masks[0]) << 16) | (channel(v, masks[1]) << 8) | channel(v, masks[2]);
                break;
            }
            case 24: px = 0xFF000000u | (std::uint32_t(line[3 * x + 2]) << 16) | (std::uint32_t(line[3 * x + 1]) << 8) | line[3 * x]; break;
            default: {
                // The fourth byte is not taken as transparency: without masks it is dropped and
                // the pixel is made opaque.
                const std::uint8_t* p = line + 4 * x;
                const std::uint32_t v = std::uint32_t(p[0]) | (std::uint32_t(p[1]) << 8) | (std::uint32_t(p[2]) << 16) | (std::uint32_t(p[3]) << 24);
                if (compression == 3)
                    px = 0xFF000000u | (channel(v, masks[0]) << 16) | (channel(v, masks[1]) << 8) | channel(v, masks[2]);
                else
                    px = 0xFF000000u | (v & 0xFFFFFF);
                break;
            }
            }
            out[x] = px;
        }
    }
    // The source rectangle: y counts from the bottom of a bottom-up bitmap.
    if (WholeSource || WS == 0 || HS == 0) {
        XS = 0, YS = 0, WS = int(width), HS = int(height);
    } else {
        // In 64 bits: the file's values may be anything an int holds, and their sums overflow one.
        std::int64_t xs = XS, ys = YS, ws = WS, hs = HS;
        // A negative extent reaches back from the start: xs 50 with ws -20 becomes 30 with 20. The
        // clamping below needs extents that are not negative.
        if (ws < 0) xs += ws, ws = -ws;
        if (hs < 0) ys += hs, hs = -hs;
        // Turns a Y counted from the bottom into one counted from the top, as the output rows are.
        // In a bitmap 100 high, a part 30 high starting at 10 from the bottom starts at row 60.
        if (!topDown) ys = std::int64_t(height) - ys - hs;
        xs = std::clamp<std::int64_t>(xs, 0, width);
        ys = std::clamp<std::int64_t>(ys, 0, height);
        ws = std::clamp<std::int64_t>(ws, 0, std::int64_t(width) - xs);
        hs = std::clamp<std::int64_t>(hs, 0, std::int64_t(height) - ys);
        // Nothing of the source lies inside the bitmap. That is a valid record which draws
        // nothing, so it does not count as skipped.
        if (ws == 0 || hs == 0) return true;
        XS = int(xs), YS = int(ys), WS = int(ws), HS = int(hs);
    }
    c.SourceX = XS, c.SourceY = YS, c.SourceWidth = WS, c.SourceHeight = HS;
    // Both corners are mapped and then put in order, since the mapping may turn an axis round or
    // the file may give a negative size.
    const TKMetafilePoint a = Map(XD, YD), b = Map(XD + WD, YD + HD);
    c.X = std::min(a.X, b.X);
    c.Y = std::min(a.Y, b.Y);
    c.Width = std::fabs(b.X - a.X);
    c.Height = std::fabs(b.Y - a.Y);
    if (c.Width > 0 && c.Height > 0) pic_.Commands.push_back(std::move(c));
    return true;
}

// Sets the picture size and the scale from the reference device to it, so it must run before any
// record is played. The Dev values describe the frame in device pixels, the Pixels values its
// natural size. The conditions are phrased so that a NaN fails them too.
void SetPictureSize(TKMetafilePicture& Pic, TPlayer& P, double DevLeft, double DevTop, double DevWidth, double DevHeight,
                    double PixelsWide, double PixelsHigh, int MaxSide)
{
    if (!(DevWidth > 0) || !(DevHeight > 0) || !(PixelsWide >= 0.5) || !(PixelsHigh >= 0.5) ||
        !std::isfinite(PixelsWide) || !std::isfinite(PixelsHigh))
        throw EMetafileError("The metafile gives its picture no size");
    // Only ever reduces. A natural size of 2000 x 1000 with MaxSide 500 gives a factor of 0.25 and
    // a picture of 500 x 250.
    const double shrink = std::min(1.0, double(std::max(1, MaxSide)) / std::max(PixelsWide, PixelsHigh));
    Pic.Width = std::max(1, int(std::lround(PixelsWide * shrink)));
    Pic.Height = std::max(1, int(std::lround(PixelsHigh * shrink)));
    P.DevOrgX = DevLeft;
    P.DevOrgY = DevTop;
    // Taken from the rounded size, so the frame fills the picture exactly on both axes.
    P.DevScaleX = Pic.Width / DevWidth;
    P.DevScaleY = Pic.Height / DevHeight;
}

// ---- The 16-bit metafile --------------------------------------------------------------------------

std::string AnsiText(const TBytes& B, std::size_t At, std::size_t Length)
{
    // Stops at the first zero byte, because face names sit in fixed fields with filling behind
    // them. The caller must have checked the range.
    std::string_view bytes(reinterpret_cast<const char*>(B.At(At)), Length);
    const std::size_t nul = bytes.find('\0');
    if (nul != std::string_view::npos) bytes = bytes.substr(0, nul);
    return TKTextEncoding::Windows1252ToUtf8(bytes);
}

std::vector<TKMetafilePoint> Points16(const TBytes& B, std::size_t At, std::size_t Count)
{
    std::vector<TKMetafilePoint> p;
    p.reserve(Count);
    for (std::size_t i = 0; i < Count; ++i) p.push_back({double(B.I16(At + 4 * i)), double(B.I16(At + 4 * i + 2))});
    return p;
}

void ReadWmf(const TBytes& B, TKMetafilePicture& Pic, int MaxSide)
{
    TPlayer P(Pic);
    std::size_t at = 0;
    double left = 0, top = 0, width = 0, height = 0, inch = 1440;
    bool placeable = false;
    // The optional 22-byte header in front gives the frame and the units per inch. A frame of 2880
    // x 1440 units at 1440 per inch becomes 192 x 96 pixels. Its corners may come in any order,
    // and an inch of 0 is taken as 1440.
    if (B.Has(0, 4) && B.U32(0) == kPlaceableKey) {
        B.Need(0, 22, "the placeable header");
        placeable = true;
        const double l = B.I16(6), t = B.I16(8), r = B.I16(10), b = B.I16(12);
        inch = B.U16(14) ? B.U16(14) : 1440;
        left = std::min(l, r), top = std::min(t, b), width = std::fabs(r - l), height = std::fabs(b - t);
        at = 22;
    }
    B.Need(at, 18, "the metafile header");
    const std::uint16_t type = B.U16(at), headerWords = B.U16(at + 2);
    if ((type != 1 && type != 2) || headerWords != 9)
        throw EMetafileError(fmt::format("No metafile: the header at offset {} is of type {} with {} words", at, type, headerWords));
    // The header counts 16-bit words. The sum is done in 64 bits, so doubling a large count cannot
    // wrap round and pass the test.
    const std::uint64_t fileWords = B.U32(at + 6);
    if (at + fileWords * 2 > B.Size())
        throw EMetafileError(fmt::format("The metafile is cut: its header gives {} bytes, the file has {}",
                                         at + fileWords * 2, B.Size()));
    P.Objects.resize(B.U16(at + 10));
    const std::size_t first = at + 18;

    if (!placeable) {
        // The frame is the window the records set (first found).
        bool org = false, ext = false;
        // Looks ahead without playing anything. It stops quietly at a broken record, since the
        // main loop below meets the same record and reports it. Each of the two records holds Y
        // before X.
        for (std::size_t r = first; B.Has(r, 6);) {
            const std::uint64_t words = B.U32(r);
            if (words < 3 || !B.Has(r, words * 2)) break;
            const std::uint16_t f = B.U16(r + 4);
            if (f == 0x020B && words >= 5 && !org) org = true, top = B.I16(r + 6), left = B.I16(r + 8);
            if (f == 0x020C && words >= 5 && !ext) ext = true, height = B.I16(r + 6), width = B.I16(r + 8);
            if (f == 0) break;
            r += std::size_t(words * 2);
        }
        if (!ext) throw EMetafileError("The metafile sets no window: its picture has no size");
        // A negative extent is turned into a frame that starts at its smaller edge: left 100 with
        // width -100 becomes left 0 with width 100.
        if (width < 0) left += width, width = -width;
        if (height < 0) top += height, height = -height;
        // With no stated resolution, one window unit counts as one pixel at 96 to the inch.
        inch = 96;
    }
    SetPictureSize(Pic, P, 0, 0, width, height, width / inch * 96, height / inch * 96, MaxSide);
    // The window starts as the frame, the viewport is the picture.
    P.S.MapMode = 8;
    // Window and viewport start with equal extents, so the scale is 1. If a record later sets a
    // window twice as wide, sx becomes 0.5 and the new window still fills the picture. This is why
    // the viewport records further down can be ignored.
    P.S.WinOrgX = left, P.S.WinOrgY = top, P.S.WinExtX = width, P.S.WinExtY = height;
    P.S.VpExtX = width, P.S.VpExtY = height;

    auto newObject = [&](TObject o) {
        // The file refers to objects by the slots that were free when they were created, so the
        // first free one must be taken. Every create record has to take a slot, even for a kind
        // that is not drawn, or later numbers would select the wrong object. A full table grows,
        // within the range of a 16-bit index.
        for (auto& slot : P.Objects)
            if (!slot) {
                slot = std::move(o);
                return;
            }
        if (P.Objects.size() < 65535) P.Objects.push_back(std::move(o));
    };

    bool ended = false;
    for (std::size_t r = first; !ended;) {
        B.Need(r, 6, "a record");
        const std::uint64_t words = B.U32(r);
        const std::uint16_t f = B.U16(r + 4);
        // A record has at least its size and function number, three words. A smaller size would
        // also keep the loop from moving on.
        if (words < 3)
            throw EMetafileError(fmt::format("The metafile's record at offset {} has a size of {} words", r, words));
        B.Need(r, std::size_t(words * 2), "a record");
        const std::size_t size = std::size_t(words * 2), p = r + 6, n = size - 6;
        // Offsets still count from the start of the file; only the end is brought forward.
        const TBytes R(B.At(0), r + size);  // the bytes up to the record's end
        auto need = [&](std::size_t bytes) {
            if (n < bytes)
                throw EMetafileError(fmt::format("The metafile's record 0x{:04X} at offset {} is too short", f, r));
        };
        // Parameter i as a signed 16-bit number. The format stores parameters in reverse order of
        // the drawing call, which is why Y comes before X and the last corner before the first in
        // the cases below.
        auto w = [&](std::size_t i) { return double(B.I16(p + 2 * i)); };
        switch (f) {
        case 0x0000: ended = true; break;
        case 0x020B: need(4); P.S.WinOrgY = w(0), P.S.WinOrgX = w(1); break;
        case 0x020C:
            need(4);
            // A zero extent is ignored, since PageTransform divides by it.
            if (w(0) != 0 && w(1) != 0) P.S.WinExtY = w(0), P.S.WinExtX = w(1);
            break;
        case 0x020D: case 0x020E: case 0x0103: break;  // the viewport is the picture
        case 0x0102: need(2); P.S.Opaque = B.U16(p) == 2; break;
        case 0x0201: need(4); P.S.BackColor = Colour(B.U32(p)); break;
        case 0x0209: need(4); P.S.TextColor = Colour(B.U32(p)); break;
        case 0x012E: need(2); P.S.TextAlign = B.U16(p); break;
        case 0x0106: need(2); P.S.Winding = B.U16(p) == 2; break;
        case 0x0214: need(4); P.MoveTo(w(1), w(0)); break;
        case 0x0213: need(4); P.LinesTo({{w(1), w(0)}}); break;
        case 0x041B:
            need(8);
            P.Figure({{w(3), w(2)}, {w(1), w(2)}, {w(1), w(0)}, {w(3), w(0)}}, true);
            break;
        case 0x061C: need(12); P.Figure(TPlayer::RoundRectPoints(w(5), w(4), w(3), w(2), w(1), w(0)), true); break;
        case 0x0418: need(8); P.Figure(TPlayer::EllipsePoints(w(3), w(2), w(1), w(0)), true); break;
        case 0x0817: case 0x0830: case 0x081A:
            need(16);
            P.Arc(w(7), w(6), w(5), w(4), w(3), w(2), w(1), w(0), f == 0x0817 ? 0 : f == 0x0830 ? 1 : 2);
            break;
        case 0x0325: case 0x0324: {
            need(2);
            const std::size_t count = B.U16(p);
            // The count has to be readable before it can be used to check the points, hence the
            // two calls of need.
            need(2 + 4 * count);
            P.Figure(Points16(B, p + 2, count), f == 0x0324);
            break;
        }
        case 0x0538: {
            need(2);
            const std::size_t polys = B.U16(p);
            need(2 + 2 * polys);
            std::size_t total = 0;
            // The counts are added up and the whole point block is checked before any of it is
            // read. The points of all polygons follow the counts without gaps.
            for (std::size_t i = 0; i < polys; ++i) total += B.U16(p + 2 + 2 * i);
            need(2 + 2 * polys + 4 * total);
            std::vector<std::vector<TKMetafilePoint>> shapes;
            std::size_t pt = p + 2 + 2 * polys;
            for (std::size_t i = 0; i < polys; ++i) {
                const std::size_t c = B.U16(p + 2 + 2 * i);
                shapes.push_back(Points16(B, pt, c));
                pt += 4 * c;
            }
            P.Figures(std::move(shapes), true);
            break;
        }
        case 0x0521: {
            need(2);
            // Text is padded to an even number of bytes, so a length of 5 takes 6. The position
            // follows the padded text, Y before X.
            const std::size_t length = B.U16(p), padded = (length + 1) / 2 * 2;
            need(2 + padded + 4);
            P.Text(double(B.I16(p + 2 + padded + 2)), double(B.I16(p + 2 + padded)), AnsiText(B, p + 2, length));
            break;
        }
        case 0x0A32: {
            need(8);
            const std::size_t length = B.U16(p + 4);
            const std::uint16_t options = B.U16(p + 6);
            // Either of these two option bits means that a rectangle of 8 bytes stands between the
            // options and the text.
            const std::size_t text = p + 8 + ((options & 0x0006) ? 8 : 0);
            need(text - p + length);
            P.Text(w(1), w(0), AnsiText(B, text, length));
            break;
        }
        case 0x02FA: {
            need(10);
            TObject o;
            o.Type = TObject::Pen;
            o.P.Style = B.U16(p) & 0x0F;
            // The width is stored as a point of which only the X part counts, so the colour begins
            // at byte 6.
            o.P.Width = std::fabs(w(1));
            o.P.Color = Colour(B.U32(p + 6));
            newObject(o);
            break;
        }
        case 0x02FC: {
            need(6);
            TObject o;
            o.Type = TObject::Brush;
            o.B.Style = B.U16(p);
            o.B.Color = Colour(B.U32(p + 2));
            o.B.Hatch = n >= 8 ? B.U16(p + 6) : 0;
            newObject(o);
            break;
        }
        case 0x02FB: {
            need(18);
            TObject o;
            o.Type = TObject::Font;
            o.F.Height = w(0);
            o.F.Escapement = w(2);
            o.F.Weight = B.I16(p + 8);
            o.F.Italic = B.U8(p + 10) != 0;
            o.F.Underline = B.U8(p + 11) != 0;
            o.F.StrikeOut = B.U8(p + 12) != 0;
            o.F.Face = AnsiText(B, p + 18, std::min<std::size_t>(32, n - 18));
            newObject(o);
            break;
        }
        case 0x00F7: case 0x01F9: case 0x0142: case 0x06FF: {
            // Palettes, pattern brushes, regions: they take a slot of the table.
            TObject o;
            // A pattern brush is replaced by plain grey so that shapes filled with it remain
            // visible. Palettes and regions stay of type Other, and selecting them has no effect.
            if (f != 0x00F7 && f != 0x06FF) {
                o.Type = TObject::Brush;
                o.B.Color = 0x808080;
            }
            newObject(o);
            ++Pic.SkippedRecords;
            break;
        }
        case 0x012D: need(2); P.SelectObject(B.U16(p)); break;
        case 0x01F0:
            need(2);
            // Frees the slot for the next create record. A pen, brush or font already selected
            // from it remains in use as a copy.
            if (B.U16(p) < P.Objects.size()) P.Objects[B.U16(p)].reset();
            break;
        case 0x001E: P.SaveDC(); break;
        case 0x0127: need(2); P.RestoreDC(B.I16(p)); break;
        case 0x0F43: {
            need(22);
            // The parameters are 11 words, so the bitmap header starts at byte 22. Its pixels
            // follow it directly, hence the zeros for their place and sizes.
            if (!P.Bitmap(R, p + 22, 0, 0, 0, w(10), w(9), w(8), w(7), int(w(6)), int(w(5)), int(w(4)), int(w(3)), false))
                ++Pic.SkippedRecords;
            break;
        }
        case 0x0B41: case 0x0940: {
            const bool stretch = f == 0x0B41;
            const std::size_t params = stretch ? 20 : 16;
            // The upper byte of the function number gives its parameter count in words. 0x0B41
            // without a bitmap is thus 11 + 3 = 14 words long, and no header is there to read.
            if (words == std::uint64_t((f >> 8) + 3)) {  // no bitmap: a raster operation on the brush
                ++Pic.SkippedRecords;
                break;
            }
            need(params);
            bool drawn;
            if (stretch)
                drawn = P.Bitmap(R, p + 20, 0, 0, 0, w(9), w(8), w(7), w(6), int(w(5)), int(w(4)), int(w(3)), int(w(2)), false);
            else
                drawn = P.Bitmap(R, p + 16, 0, 0, 0, w(7), w(6), w(5), w(4), int(w(3)), int(w(2)), int(w(5)), int(w(4)), false);
            if (!drawn) ++Pic.SkippedRecords;
            break;
        }
        default: ++Pic.SkippedRecords; break;
        }
        r += size;
        // The end record has to come before the bytes run out; a file that stops on a record
        // boundary is reported as cut too.
        if (!ended && r >= B.Size())
            throw EMetafileError("The metafile is cut: it ends before its last record");
    }
}

// ---- The enhanced metafile ------------------------------------------------------------------------

std::vector<TKMetafilePoint> PointsEmf(const TBytes& B, std::size_t At, std::size_t Count, bool Short)
{
    std::vector<TKMetafilePoint> p;
    p.reserve(Count);
    // A point takes 4 bytes in the short form and 8 in the long one. The callers have checked that
    // Count points fit.
    for (std::size_t i = 0; i < Count; ++i) {
        if (Short)
            p.push_back({double(B.I16(At + 4 * i)), double(B.I16(At + 4 * i + 2))});
        else
            p.push_back({double(B.I32(At + 8 * i)), double(B.I32(At + 8 * i + 4))});
    }
    return p;
}

std::string WideText(const TBytes& B, std::size_t At, std::size_t Count)
{
    std::u16string units;
    for (std::size_t i = 0; i < Count; ++i) {
        const char16_t u = char16_t(B.U16(At + 2 * i));
        if (u == 0) break;
        units.push_back(u);
    }
    std::string out;
    for (std::size_t i = 0; i < units.size(); ++i) {
        std::uint32_t c = units[i];
        // Joins a surrogate pair into one character: D83D and DE00 give 0x10000 + 0xF400 + 0x200 =
        // 0x1F600. The increment skips the second half. A half without its partner becomes the
        // replacement character U+FFFD, so the result stays valid UTF-8.
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < units.size() && units[i + 1] >= 0xDC00 && units[i + 1] <= 0xDFFF)
            c = 0x10000 + ((c - 0xD800) << 10) + (units[++i] - 0xDC00);
        else if (c >= 0xD800 && c <= 0xDFFF)
            c = 0xFFFD;
        // Writes UTF-8 in one to four bytes by the size of the code. For example, 0xE9 becomes C3
        // A9.
        if (c < 0x80) {
            out += char(c);
        } else if (c < 0x800) {
            out += char(0xC0 | (c >> 6));
            out += char(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            out += char(0xE0 | (c >> 12));
            out += char(0x80 | ((c >> 6) & 0x3F));
            out += char(0x80 | (c & 0x3F));
        } else {
            out += char(0xF0 | (c >> 18));
            out += char(0x80 | ((c >> 12) & 0x3F));
            out += char(0x80 | ((c >> 6) & 0x3F));
            out += char(0x80 | (c & 0x3F));
        }
    }
    return out;
}

void ReadEmf(const TBytes& B, TKMetafilePicture& Pic, int MaxSide)
{
    TPlayer P(Pic);
    P.Enhanced = true;
    Pic.Enhanced = true;
    B.Need(0, 88, "the enhanced header");
    const std::uint32_t headerSize = B.U32(4);
    // The first record must be the header, with its signature at byte 40. Its own size tells where
    // the records start, so it must cover the fields read here and be a multiple of four.
    if (B.U32(0) != 1 || B.U32(40) != kEnhancedSignature || headerSize < 88 || headerSize % 4 != 0)
        throw EMetafileError("No enhanced metafile: the first record is no header");
    B.Need(0, headerSize, "the enhanced header");
    const std::uint64_t bytes = B.U32(48);
    if (bytes > B.Size())
        throw EMetafileError(fmt::format("The metafile is cut: its header gives {} bytes, the file has {}", bytes, B.Size()));
    P.Objects.resize(B.U16(56));
    const double bl = B.I32(8), bt = B.I32(12), br = B.I32(16), bb = B.I32(20);
    const double fl = B.I32(24), ft = B.I32(28), fr = B.I32(32), fb = B.I32(36);
    const double devX = B.I32(72), devY = B.I32(76), mmX = B.I32(80), mmY = B.I32(84);
    // The resolution of the device the file was made for, used by the metric map modes and the
    // frame below. If any of the sizes is missing, the default of 96 per inch stays.
    if (devX > 0 && devY > 0 && mmX > 0 && mmY > 0) P.PixelsPerMmX = devX / mmX, P.PixelsPerMmY = devY / mmY;
    if (fr > fl && fb > ft) {
        // The frame (hundredths of a millimetre) in the reference device's pixels.
        const double l = fl / 100 * P.PixelsPerMmX, t = ft / 100 * P.PixelsPerMmY;
        const double wd = (fr - fl) / 100 * P.PixelsPerMmX, hd = (fb - ft) / 100 * P.PixelsPerMmY;
        // The natural size comes from the physical frame, not the device's pixels: a frame 10160
        // wide is 101.6 mm or four inches, which gives 384 pixels.
        SetPictureSize(Pic, P, l, t, wd, hd, (fr - fl) / 2540 * 96, (fb - ft) / 2540 * 96, MaxSide);
    } else {
        // Without a usable frame the bounding box in device pixels serves. Its edges are
        // inclusive, so 0 to 99 is 100 pixels wide.
        SetPictureSize(Pic, P, bl, bt, br - bl + 1, bb - bt + 1, br - bl + 1, bb - bt + 1, MaxSide);
    }

    // Gives null for an index beyond the table. The create and delete records then do nothing, and
    // the table keeps the size the header gave it.
    auto object = [&](std::uint32_t Index) -> std::optional<TObject>* {
        return Index < P.Objects.size() ? &P.Objects[Index] : nullptr;
    };
    bool ended = false;
    for (std::size_t r = headerSize; !ended;) {
        B.Need(r, 8, "a record");
        const std::uint32_t type = B.U32(r), size = B.U32(r + 4);
        // Type and size alone take 8 bytes. The test also makes sure that the loop moves forward
        // with every record.
        if (size < 8 || size % 4 != 0)
            throw EMetafileError(fmt::format("The metafile's record at offset {} has a size of {} bytes", r, size));
        B.Need(r, size, "a record");
        const TBytes R(B.At(0), r + size);  // the bytes up to the record's end
        auto need = [&](std::size_t Bytes) {
            if (size < Bytes)
                throw EMetafileError(fmt::format("The metafile's record {} at offset {} is too short", type, r));
        };
        // Offsets count from the start of the record, so the first parameter is at 8, unlike the
        // parameter index used for the 16-bit format.
        auto i32 = [&](std::size_t Off) { return double(B.I32(r + Off)); };
        switch (type) {
        case 14: ended = true; break;
        case 2: case 3: case 4: case 5: case 6: case 85: case 86: case 87: case 88: case 89: {
            const bool shortPoints = type >= 85;
            need(28);
            const std::size_t count = B.U32(r + 24);
            // Compared by division, so a huge count cannot overflow a product and pass.
            if (count > (size - 28) / (shortPoints ? 4 : 8))
                throw EMetafileError(fmt::format("The metafile's record {} at offset {} gives {} points", type, r, count));
            std::vector<TKMetafilePoint> pts = PointsEmf(B, r + 28, count, shortPoints);
            // Types 85 to 89 are the same drawings as 2 to 6 with 16-bit points, so taking off 83
            // maps 85 to 2.
            const int kind = shortPoints ? type - 83 : type;  // 2 bezier, 3 polygon, 4 polyline, 5 bezier-to, 6 polyline-to
            if (kind == 2 || kind == 5) {
                std::vector<TKMetafilePoint> flat;
                TKMetafilePoint from{P.S.CurX, P.S.CurY};
                std::size_t i = 0;
                // Kind 2 carries its own starting point; kind 5 starts at the current point, which
                // LinesTo adds itself. Each further three points make one curve: seven points give
                // two curves and 1 + 2 * 16 = 33 flat points. A remainder of fewer than three is
                // ignored.
                if (kind == 2 && !pts.empty()) from = pts[0], i = 1, flat.push_back(from);
                for (; i + 3 <= pts.size(); i += 3) {
                    TPlayer::Bezier(flat, from, pts[i], pts[i + 1], pts[i + 2]);
                    from = pts[i + 2];
                }
                P.CountPoints(flat.size());
                if (kind == 2) P.Figure(std::move(flat), false);
                else P.LinesTo(flat);
            } else if (kind == 6) {
                P.LinesTo(pts);
            } else {
                P.Figure(std::move(pts), kind == 3);
            }
            break;
        }
        case 7: case 8: case 90: case 91: {
            const bool shortPoints = type >= 90;
            need(32);
            const std::size_t polys = B.U32(r + 24), total = B.U32(r + 28);
            // The first test has to hold before the second is evaluated; otherwise the subtraction
            // would wrap round below zero.
            if (polys > (size - 32) / 4 || total > (size - 32 - 4 * polys) / (shortPoints ? 4 : 8))
                throw EMetafileError(fmt::format("The metafile's record {} at offset {} gives {} polygons of {} points", type, r, polys, total));
            std::vector<std::vector<TKMetafilePoint>> shapes;
            std::size_t at = r + 32 + 4 * polys, used = 0;
            for (std::size_t i = 0; i < polys; ++i) {
                const std::size_t c = B.U32(r + 32 + 4 * i);
                // Only the stated total was checked against the record, so the single counts may
                // not add up to more than that.
                if (c > total - used)
                    throw EMetafileError(fmt::format("The metafile's record {} at offset {} counts more points than it holds", type, r));
                shapes.push_back(PointsEmf(B, at, c, shortPoints));
                at += c * (shortPoints ? 4 : 8);
                used += c;
            }
            P.Figures(std::move(shapes), type == 8 || type == 91);
            break;
        }
        case 9: need(16); if (i32(8) != 0 && i32(12) != 0) P.S.WinExtX = i32(8), P.S.WinExtY = i32(12); break;
        case 10: need(16); P.S.WinOrgX = i32(8), P.S.WinOrgY = i32(12); break;
        case 11: need(16); if (i32(8) != 0 && i32(12) != 0) P.S.VpExtX = i32(8), P.S.VpExtY = i32(12); break;
        case 12: need(16); P.S.VpOrgX = i32(8), P.S.VpOrgY = i32(12); break;
        case 17: need(12); if (B.U32(r + 8) >= 1 && B.U32(r + 8) <= 8) P.S.MapMode = int(B.U32(r + 8)); break;
        case 18: need(12); P.S.Opaque = B.U32(r + 8) == 2; break;
        case 19: need(12); P.S.Winding = B.U32(r + 8) == 2; break;
        case 22: need(12); P.S.TextAlign = int(B.U32(r + 8) & 0xFFFF); break;
        case 24: need(12); P.S.TextColor = Colour(B.U32(r + 8)); break;
        case 25: need(12); P.S.BackColor = Colour(B.U32(r + 8)); break;
        case 27: need(16); P.MoveTo(i32(8), i32(12)); break;
        case 54: need(16); P.LinesTo({{i32(8), i32(12)}}); break;
        case 33: P.SaveDC(); break;
        case 34: need(12); P.RestoreDC(B.I32(r + 8)); break;
        // Type 35 replaces the world transform; type 36 combines by its mode. Mode 1 resets it,
        // mode 2 applies the new transform before the present one and mode 3 after it. An unknown
        // mode leaves it unchanged.
        case 35: case 36: {
            need(32);
            TXform x{B.F32(r + 8), B.F32(r + 12), B.F32(r + 16), B.F32(r + 20), B.F32(r + 24), B.F32(r + 28)};
            const std::uint32_t mode = type == 35 ? 4 : (size >= 36 ? B.U32(r + 32) : 0);
            TXform world = P.S.World;
            if (mode == 1) world = TXform{};
            else if (mode == 2) world = x.Then(P.S.World);
            else if (mode == 3) world = P.S.World.Then(x);
            else if (mode == 4) world = x;
            // A transform that would carry points out of any picture is not taken.
            const double parts[] = {world.M11, world.M12, world.M21, world.M22, world.Dx, world.Dy};
            if (std::all_of(std::begin(parts), std::end(parts), [](double v) { return std::isfinite(v) && std::fabs(v) < 1e9; }))
                P.S.World = world;
            break;
        }
        case 37: {
            need(12);
            const std::uint32_t ih = B.U32(r + 8);
            // The highest bit marks a stock object, whose number is in the remaining bits;
            // otherwise the value is an index into the table.
            if (ih & 0x80000000u) P.SelectStock(ih & 0x7FFFFFFFu);
            else P.SelectObject(ih);
            break;
        }
        case 38: {
            need(28);
            if (auto* slot = object(B.U32(r + 8))) {
                TObject o;
                o.Type = TObject::Pen;
                o.P.Style = int(B.U32(r + 12) & 0x0F);
                o.P.Width = std::fabs(i32(16));
                o.P.Color = Colour(B.U32(r + 24));
                *slot = o;
            }
            break;
        }
        case 95: {
            need(48);
            if (auto* slot = object(B.U32(r + 8))) {
                TObject o;
                o.Type = TObject::Pen;
                const std::uint32_t style = B.U32(r + 28);
                o.P.Style = int(style & 0x0F);
                if (B.U32(r + 36) == 1) o.P.Style = 5;  // a hollow brush: no line
                // Without this bit the pen is cosmetic and stays one pixel wide whatever its
                // stated width. With it the width is in logical units and scales with the drawing.
                o.P.Cosmetic = !(style & 0x00010000u);
                o.P.Width = B.U32(r + 32);
                o.P.Color = Colour(B.U32(r + 40));
                *slot = o;
            }
            break;
        }
        case 39: {
            need(24);
            if (auto* slot = object(B.U32(r + 8))) {
                TObject o;
                o.Type = TObject::Brush;
                o.B.Style = int(B.U32(r + 12));
                o.B.Color = Colour(B.U32(r + 16));
                o.B.Hatch = int(B.U32(r + 20) & 0xFF);
                *slot = o;
            }
            break;
        }
        case 82: {
            need(104);
            if (auto* slot = object(B.U32(r + 8))) {
                TObject o;
                o.Type = TObject::Font;
                o.F.Height = i32(12);
                o.F.Escapement = i32(20);
                o.F.Weight = B.I32(r + 28);
                o.F.Italic = B.U8(r + 32) != 0;
                o.F.Underline = B.U8(r + 33) != 0;
                o.F.StrikeOut = B.U8(r + 34) != 0;
                o.F.Face = WideText(B, r + 40, 32);
                *slot = o;
            }
            break;
        }
        case 93: case 94: case 49: case 48: {
            // Pattern brushes and palettes: a slot of the table.
            need(12);
            if (auto* slot = object(B.U32(r + 8))) {
                TObject o;
                if (type == 93 || type == 94) o.Type = TObject::Brush, o.B.Color = 0x808080;
                *slot = o;
            }
            ++Pic.SkippedRecords;
            break;
        }
        case 40: {
            need(12);
            if (auto* slot = object(B.U32(r + 8))) slot->reset();
            break;
        }
        case 42: need(24); P.Figure(TPlayer::EllipsePoints(i32(8), i32(12), i32(16), i32(20)), true); break;
        case 43:
            need(24);
            P.Figure({{i32(8), i32(12)}, {i32(16), i32(12)}, {i32(16), i32(20)}, {i32(8), i32(20)}}, true);
            break;
        case 44: need(32); P.Figure(TPlayer::RoundRectPoints(i32(8), i32(12), i32(16), i32(20), i32(24), i32(28)), true); break;
        case 45: case 46: case 47:
            need(40);
            P.Arc(i32(8), i32(12), i32(16), i32(20), i32(24), i32(28), i32(32), i32(36), type == 45 ? 0 : type == 46 ? 1 : 2);
            break;
        case 83: case 84: {
            need(76);
            const std::size_t chars = B.U32(r + 44), off = B.U32(r + 48);
            const std::size_t unit = type == 84 ? 2 : 1;
            // The offset is relative to the record, and the character count is compared by
            // division because wide text takes two bytes each. Both tests come before any text is
            // read.
            if (off > size || chars > (size - off) / unit)
                throw EMetafileError(fmt::format("The metafile's text record at offset {} gives {} characters at {}", r, chars, off));
            std::string text = type == 84 ? WideText(B, r + off, chars) : AnsiText(B, r + off, chars);
            P.Text(i32(36), i32(40), std::move(text));
            break;
        }
        case 81: {
            need(80);
            const std::uint32_t offBmi = B.U32(r + 48), cbBmi = B.U32(r + 52), offBits = B.U32(r + 56), cbBits = B.U32(r + 60);
            if (cbBmi == 0) {
                ++Pic.SkippedRecords;
                break;
            }
            // The header and the pixels have separate offsets within the record, and each block
            // must end inside it.
            if (offBmi > size || cbBmi > size - offBmi || offBits > size || cbBits > size - offBits)
                throw EMetafileError(fmt::format("The metafile's bitmap record at offset {} points outside itself", r));
            if (!P.Bitmap(R, r + offBmi, cbBmi, r + offBits, cbBits, i32(24), i32(28), i32(72), i32(76), int(i32(32)),
                          int(i32(36)), int(i32(40)), int(i32(44)), false))
                ++Pic.SkippedRecords;
            break;
        }
        case 76: case 77: {
            need(type == 77 ? 108 : 100);
            const std::uint32_t offBmi = B.U32(r + 84), cbBmi = B.U32(r + 88), offBits = B.U32(r + 92), cbBits = B.U32(r + 96);
            const double x = i32(24), y = i32(28), w = i32(32), h = i32(36);
            if (cbBmi == 0) {
                // No source: the destination filled with the brush.
                TPen pen = P.S.Pen;
                // The pen is hidden only for this one figure, so the filled area gets no outline,
                // and is put back afterwards.
                P.S.Pen.Style = 5;
                P.Figure({{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}}, true);
                P.S.Pen = pen;
                break;
            }
            if (offBmi > size || cbBmi > size - offBmi || offBits > size || cbBits > size - offBits)
                throw EMetafileError(fmt::format("The metafile's bitmap record at offset {} points outside itself", r));
            // Type 77 can stretch and states its own source size. Type 76 copies at the same size,
            // so the destination's measures apply to the source.
            const int ws = type == 77 ? int(i32(100)) : int(w), hs = type == 77 ? int(i32(104)) : int(h);
            if (!P.Bitmap(R, r + offBmi, cbBmi, r + offBits, cbBits, x, y, w, h, int(i32(44)), int(i32(48)), ws, hs, false))
                ++Pic.SkippedRecords;
            break;
        }
        case 59: P.InPath = true; P.Path.clear(); break;
        // Nothing to do at the end of a path: the figures wait in Path until record 62, 63 or 64
        // fills or strokes them. Record 68 throws them away.
        case 60: break;
        case 61:
            // Closes the latest figure only, so a following line starts a new one in LinesTo.
            if (!P.Path.empty()) P.Path.back().Closed = true;
            break;
        case 62: P.EndPath(true, false); break;
        case 63: P.EndPath(true, true); break;
        case 64: P.EndPath(false, true); break;
        case 68: P.InPath = false; P.Path.clear(); break;
        default: ++Pic.SkippedRecords; break;
        }
        r += size;
        if (!ended && r >= B.Size())
            throw EMetafileError("The metafile is cut: it ends before its last record");
    }
}

}  // namespace

// Looks only at the first bytes, so a true result does not mean the rest can be read. The enhanced
// test needs 44 bytes because its signature ends there. A plain 16-bit file has no signature and
// is recognised by its type, a header of nine words and one of two version numbers.
bool IsMetafile(const void* Data, std::size_t Size)
{
    const TBytes B(static_cast<const std::uint8_t*>(Data), Size);
    if (B.Has(0, 4) && B.U32(0) == kPlaceableKey) return true;
    if (B.Has(0, 44) && B.U32(0) == 1 && B.U32(40) == kEnhancedSignature) return true;
    return B.Has(0, 18) && (B.U16(0) == 1 || B.U16(0) == 2) && B.U16(2) == 9 && (B.U16(4) == 0x0300 || B.U16(4) == 0x0100);
}

// Throws EMetafileError for data of another kind and for damaged files, so a caller gets no partly
// read picture. MaxSide limits the longer side in pixels; a smaller picture keeps its size.
TKMetafilePicture ReadMetafile(const void* Data, std::size_t Size, int MaxSide)
{
    const TBytes B(static_cast<const std::uint8_t*>(Data), Size);
    if (!IsMetafile(Data, Size)) throw EMetafileError("No metafile: the file starts with no metafile header");
    TKMetafilePicture pic;
    // The enhanced signature is tested again to choose the reader. What remains is a 16-bit file,
    // and ReadWmf itself tells whether the placeable header is there.
    if (B.Has(0, 44) && B.U32(0) == 1 && B.U32(40) == kEnhancedSignature)
        ReadEmf(B, pic, MaxSide);
    else
        ReadWmf(B, pic, MaxSide);
    return pic;
}
