/*
 * Records what a QPainter draws as the records of a 16-bit Windows metafile (WMF). Qt calls
 * updateState with changed pens, brushes, fonts, transforms and clips, and the engine keeps them;
 * a drawing call then maps its shape to device pixels, cuts lines and fills to the clip, selects
 * the objects it needs and appends a record. TKVectorMetafile is the paint device that owns the
 * engine and gives its size and resolution. The records pile up over successive painters, and
 * Bytes puts the header and the end record around a copy of them.
 */
#include "MKVectorMetafile.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <functional>
#include <map>
#include <numbers>
#include <tuple>
#include <vector>

#include <QImage>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QTextItem>

#include "MKSegmentClip.h"
#include "MKTextFile.h"
#include "MKWmfHeader.h"

namespace {

// Record functions of the 16-bit metafile.
enum : std::uint16_t {
    kEof = 0x0000,
    kSaveDC = 0x001E,
    kSetBkMode = 0x0102,
    kSetMapMode = 0x0103,
    kSetPolyFillMode = 0x0106,
    kRestoreDC = 0x0127,
    kSelectObject = 0x012D,
    kSetTextAlign = 0x012E,
    kSetTextColor = 0x0209,
    kSetWindowOrg = 0x020B,
    kSetWindowExt = 0x020C,
    kCreatePen = 0x02FA,
    kCreateFont = 0x02FB,
    kCreateBrush = 0x02FC,
    kIntersectClipRect = 0x0416,
    kExtTextOut = 0x0A32,
    kPolyPolygon = 0x0538,
    kPolygon = 0x0324,
    kPolyline = 0x0325,
    kStretchDIB = 0x0F43,
};

// The format stores coordinates as signed 16-bit numbers, which also limits the device's width and
// height.
constexpr int kMaxCoordinate = 32767;
// A point count has to fit a signed 16-bit word too. Stroke splits longer lines at this number.
constexpr int kMaxPointsPerRecord = 16000;
// A picture is never stored finer than the device shows it, nor above this many pixels a side.
constexpr int kMaxBitmapSide = 4096;

// Rounds to the nearest pixel and limits the result: 40000 is stored as 32767. Infinity and NaN
// become 0, as they have no rounded value.
std::int16_t Coordinate(double v)
{
    if (!std::isfinite(v)) return 0;
    return static_cast<std::int16_t>(std::clamp(std::lround(v), long(-kMaxCoordinate), long(kMaxCoordinate)));
}

// A colour as the file holds it (red in the low byte); a translucent one as it shows on white paper.
std::uint32_t ColorRef(const QColor& c)
{
    const QColor rgb = c.toRgb();
    const double a = rgb.alphaF();
    // Mixes the channel with white by its alpha: 100 at alpha 0.4 gives 40 + 153 = 193.
    const auto on = [a](int v) { return std::uint32_t(std::lround(v * a + 255 * (1 - a))); };
    return on(rgb.red()) | (on(rgb.green()) << 8) | (on(rgb.blue()) << 16);
}

// The colour a brush shows in a metafile: its own, or the first colour of a gradient.
QColor BrushColor(const QBrush& b)
{
    if (const QGradient* g = b.gradient(); g && !g->stops().isEmpty()) return g->stops().front().second;
    return b.color();
}

} // namespace

// The paint engine behind the metafile. Its cached selections must match what a player of the
// records would have selected at that point; anything that restores a drawing state therefore has
// to reset them.
class TKVectorMetafileEngine : public QPaintEngine {
public:
    // The device is held by reference and owns this engine, so it outlives it. Its size must
    // already be set, because the page rectangle is computed here.
    explicit TKVectorMetafileEngine(const TKVectorMetafile& device)
        : QPaintEngine(QPaintEngine::AllFeatures), device_(device), clipRect_(Page())
    {
    }

    // The opening records are written for the first painter alone; a later painter adds to the
    // same picture.
    bool begin(QPaintDevice*) override
    {
        if (records_.empty()) {
            Record(kSetMapMode, {8}); // MM_ANISOTROPIC: the window below is the whole device
            Record(kSetWindowOrg, {0, 0});
            // Height before width: these records hold their parameters in reverse order, y ahead
            // of x. The points of polygons and polylines are x first.
            Record(kSetWindowExt, {std::int16_t(device_.Height()), std::int16_t(device_.Width())});
            Record(kSetBkMode, {1}); // transparent text background
        }
        ResetSelections();
        return true;
    }

    bool end() override
    {
        // Every saved state needs its restore, or the next painter would draw inside this one's
        // clip.
        if (clipSaved_) {
            Record(kRestoreDC, {-1});
            clipSaved_ = false;
        }
        return true;
    }

    Type type() const override { return QPaintEngine::User; }

    // Only stores the state. Pens, brushes and fonts are written when something is drawn with
    // them, so changes that are never used add no records. The clip is the exception and is
    // written at once.
    void updateState(const QPaintEngineState& state) override
    {
        const DirtyFlags flags = state.state();
        if (flags & DirtyPen) pen_ = state.pen();
        if (flags & DirtyBrush) brush_ = state.brush();
        if (flags & DirtyFont) font_ = state.font();
        if (flags & DirtyTransform) transform_ = state.transform();
        if (flags & (DirtyClipPath | DirtyClipRegion | DirtyClipEnabled | DirtyTransform)) UpdateClip();
    }

    void drawPath(const QPainterPath& path) override
    {
        if (path.isEmpty()) return;
        // The fill goes first so that the outline lies on top of it. Curves are turned into
        // polygons after the transform, in device pixels.
        if (HasFill()) {
            const QList<QPolygonF> fills = path.toFillPolygons(transform_);
            std::vector<std::vector<QPointF>> polygons;
            for (const QPolygonF& p : fills) polygons.emplace_back(p.begin(), p.end());
            Fill(polygons, path.fillRule());
        }
        if (HasStroke())
            for (const QPolygonF& p : path.toSubpathPolygons(transform_)) Stroke(std::vector<QPointF>(p.begin(), p.end()));
    }

    void drawPolygon(const QPointF* points, int count, PolygonDrawMode mode) override
    {
        std::vector<QPointF> device(std::size_t(std::max(0, count)));
        for (int i = 0; i < count; ++i) device[std::size_t(i)] = transform_.map(points[i]);
        if (mode == PolylineMode) {
            if (HasStroke()) Stroke(device);
            return;
        }
        if (HasFill()) Fill({device}, mode == WindingMode ? Qt::WindingFill : Qt::OddEvenFill);
        // The outline is closed by repeating the first point, since it is written as an open
        // polyline.
        if (HasStroke() && !device.empty()) {
            device.push_back(device.front());
            Stroke(device);
        }
    }

    void drawPolygon(const QPoint* points, int count, PolygonDrawMode mode) override
    {
        std::vector<QPointF> p(points, points + std::max(0, count));
        drawPolygon(p.data(), count, mode);
    }

    void drawLines(const QLineF* lines, int count) override
    {
        if (!HasStroke()) return;
        for (int i = 0; i < count; ++i) Stroke({transform_.map(lines[i].p1()), transform_.map(lines[i].p2())});
    }

    void drawLines(const QLine* lines, int count) override
    {
        for (int i = 0; i < count; ++i) {
            const QLineF line(lines[i]);
            drawLines(&line, 1);
        }
    }

    void drawRects(const QRectF* rects, int count) override
    {
        for (int i = 0; i < count; ++i) {
            const QRectF& r = rects[i];
            // Four corners instead of a rectangle record, so that a rotated or sheared rectangle
            // keeps its shape.
            const QPointF corners[4] = {r.topLeft(), r.topRight(), r.bottomRight(), r.bottomLeft()};
            drawPolygon(corners, 4, OddEvenMode);
        }
    }

    void drawRects(const QRect* rects, int count) override
    {
        for (int i = 0; i < count; ++i) {
            const QRectF r(rects[i]);
            drawRects(&r, 1);
        }
    }

    // Writes the text as characters with a font, not as outlines. It is placed by the left end of
    // its baseline, and colour comes from the pen, so no pen or a fully transparent one draws no
    // text.
    void drawTextItem(const QPointF& p, const QTextItem& textItem) override
    {
        const std::string text = TKTextEncoding::Utf8ToWindows1252(textItem.text().toStdString(), true);
        if (text.empty() || pen_.style() == Qt::NoPen || pen_.color().alpha() == 0) return;
        const QFont font = textItem.font();
        // The font's height in device pixels and its direction, through the transform.
        const double scaleY = std::hypot(transform_.m21(), transform_.m22());
        // A size in points is converted by the resolution: 12 points at 600 dpi are 100 pixels.
        const double pixels =
            font.pixelSize() > 0 ? font.pixelSize() : font.pointSizeF() * device_.Dpi() / 72.0;
        // The angle of the transformed x axis. Qt's y axis points down, so its positive angles
        // turn clockwise, while the font record counts tenths of a degree counterclockwise: a
        // rotation by 90 gives -900.
        const double angle = std::atan2(transform_.m12(), transform_.m11()) * 180.0 / std::numbers::pi;
        SelectFont(font, std::max(1L, std::lround(pixels * scaleY)), int(std::lround(-angle * 10)));
        SelectTextColor(pen_.color());
        SelectTextAlign(24); // TA_BASELINE | TA_LEFT
        const QPointF at = transform_.map(p);
        // Position (y first), length and options; 0 means no rectangle follows. The length is that
        // of the text without padding.
        std::vector<std::int16_t> words = {Coordinate(at.y()), Coordinate(at.x()), std::int16_t(text.size()), 0};
        std::string padded = text;
        // Characters are packed two to a word, low byte first: "abc" has length 3 and takes two
        // words, the second with a zero byte.
        if (padded.size() % 2) padded.push_back('\0');
        for (std::size_t i = 0; i < padded.size(); i += 2)
            words.push_back(std::int16_t(std::uint8_t(padded[i]) | (std::uint16_t(std::uint8_t(padded[i + 1])) << 8)));
        Record(kExtTextOut, words);
    }

    void drawPixmap(const QRectF& r, const QPixmap& pm, const QRectF& sr) override
    {
        drawImage(r, pm.toImage(), sr, Qt::AutoColor);
    }

    // Stores the picture as an uncompressed 24-bit bitmap of the part of the image that sr covers.
    // Parts of sr outside the image are dropped, and targets under half a pixel draw nothing.
    void drawImage(const QRectF& r, const QImage& image, const QRectF& sr, Qt::ImageConversionFlags) override
    {
        const QRectF target = transform_.mapRect(r);
        const QRect source = sr.toAlignedRect().intersected(image.rect());
        if (source.isEmpty() || target.width() < 0.5 || target.height() < 0.5) return;
        // On white paper, as the print shows a picture with transparent parts.
        QImage picture(source.size(), QImage::Format_RGB888);
        picture.fill(Qt::white);
        {
            QPainter p(&picture);
            p.drawImage(QPoint(0, 0), image, source);
        }
        // Pictures are reduced but never enlarged: 1000 pixels across a target of 300 are stored
        // as 300, while 100 across the same target stay 100.
        const int w = std::min({picture.width(), kMaxBitmapSide, std::max(1, int(std::ceil(target.width())))});
        const int h = std::min({picture.height(), kMaxBitmapSide, std::max(1, int(std::ceil(target.height())))});
        if (w != picture.width() || h != picture.height())
            picture = picture.scaled(w, h, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        // Bitmap rows are padded to a multiple of 4 bytes: 5 pixels take 15 bytes and a stride of
        // 16.
        const int stride = (w * 3 + 3) / 4 * 4;
        std::string dib;
        auto u16 = [&dib](unsigned v) {
            dib += char(v & 0xFF);
            dib += char((v >> 8) & 0xFF);
        };
        auto u32 = [&u16](std::uint32_t v) {
            u16(v & 0xFFFF);
            u16(v >> 16);
        };
        // The 40-byte BITMAPINFOHEADER: size, width, height, one plane, 24 bits per pixel, no
        // compression, image size, then resolution and palette fields left at 0. A positive height
        // means that the rows run from bottom to top.
        u32(40);
        u32(std::uint32_t(w));
        u32(std::uint32_t(h));
        u16(1);
        u16(24);
        u32(0);
        u32(std::uint32_t(stride * h));
        u32(0);
        u32(0);
        u32(0);
        u32(0);
        for (int y = h - 1; y >= 0; --y) { // rows from the bottom, blue green red
            const uchar* line = picture.constScanLine(y);
            // Starts as zeros, so the padding after the last pixel needs no further step.
            std::string row(std::size_t(stride), '\0');
            for (int x = 0; x < w; ++x) {
                row[std::size_t(3 * x)] = char(line[3 * x + 2]);
                row[std::size_t(3 * x + 1)] = char(line[3 * x + 1]);
                row[std::size_t(3 * x + 2)] = char(line[3 * x]);
            }
            dib += row;
        }
        // The raster operation, low word first, then the colour usage. After it come the source's
        // height, width, y and x, and the target's height, width, y and x.
        std::vector<std::int16_t> words = {std::int16_t(0x0020), std::int16_t(0x00CC), // SRCCOPY
                                           0, // DIB_RGB_COLORS
                                           std::int16_t(h), std::int16_t(w), 0, 0,
                                           Coordinate(target.height()), Coordinate(target.width()),
                                           Coordinate(target.top()), Coordinate(target.left())};
        Record(kStretchDIB, words, dib);
        ++bitmaps_;
    }

    // Completes a copy, so it can be called between drawings, or during one with a clip still
    // open, without disturbing what is recorded later. The records added here have 4 and 3 words,
    // less than the 5 of the window records from begin, so they cannot raise maxRecord_.
    std::string Bytes() const
    {
        std::string records = records_;
        if (clipSaved_) AppendRecord(records, kRestoreDC, {-1}, {});
        AppendRecord(records, kEof, {}, {});
        return WmfFileBytes(static_cast<std::uint16_t>(unsigned(device_.Width())),
                            static_cast<std::uint16_t>(unsigned(device_.Height())),
                            static_cast<std::uint16_t>(std::clamp(std::lround(device_.Dpi()), 1L, 65535L)),
                            static_cast<std::uint16_t>(std::min<std::size_t>(objects_, 65535)), maxRecord_, records);
    }

    int BitmapCount() const { return bitmaps_; }

private:
    // A pen with no style, an empty brush or full transparency draws nothing, and no record or
    // object is made for it.
    bool HasStroke() const { return pen_.style() != Qt::NoPen && pen_.brush().style() != Qt::NoBrush && pen_.color().alpha() > 0; }
    bool HasFill() const { return brush_.style() != Qt::NoBrush && BrushColor(brush_).alpha() > 0; }

    static void AppendRecord(std::string& out, std::uint16_t function, const std::vector<std::int16_t>& words,
                             const std::string& bytes)
    {
        // The size counts 16-bit words and includes the three that hold the size and function. The
        // font record has 9 words and 32 bytes: 3 + 9 + 16 = 28.
        const std::uint32_t size = std::uint32_t(3 + words.size() + (bytes.size() + 1) / 2);
        for (int i = 0; i < 4; ++i) out += char((size >> (8 * i)) & 0xFF);
        out += char(function & 0xFF);
        out += char(function >> 8);
        for (std::int16_t w : words) {
            out += char(std::uint16_t(w) & 0xFF);
            out += char(std::uint16_t(w) >> 8);
        }
        out += bytes;
        // Pads odd data to a whole word, which the rounding in size has already counted.
        if (bytes.size() % 2) out += '\0';
    }

    // Appends a record and keeps the length of the longest one in words, which the file header
    // needs.
    void Record(std::uint16_t function, const std::vector<std::int16_t>& words, const std::string& bytes = {})
    {
        const std::size_t before = records_.size();
        AppendRecord(records_, function, words, bytes);
        maxRecord_ = std::max<std::uint32_t>(maxRecord_, std::uint32_t((records_.size() - before) / 2));
    }

    // ---- Objects: each distinct pen, brush and font is made once and selected where needed; none
    // is deleted, so that a restored drawing state never selects a deleted object.

    using TKey = std::tuple<int, std::uint32_t, int, int, std::string>;

    // Returns the slot of the object with this key, making it first if it is new. A player numbers
    // objects by the first free place in its table; as none is deleted, that is the order of
    // creation. So create must write exactly one creating record, or later slots would point to
    // the wrong objects. The key's first number tells pens (0), brushes (1) and fonts (2) apart.
    int ObjectFor(const TKey& key, const std::function<void()>& create)
    {
        if (const auto it = objectSlots_.find(key); it != objectSlots_.end()) return it->second;
        create();
        const int slot = int(objects_++);
        objectSlots_.emplace(key, slot);
        return slot;
    }

    // Writes a selection only when it changes; selected is the cached slot for that kind of
    // object, -1 when unknown.
    void Select(int slot, int& selected)
    {
        if (selected == slot) return;
        Record(kSelectObject, {std::int16_t(slot)});
        selected = slot;
    }

    // Selects the current pen, or for false a null pen that keeps fills from getting an outline. A
    // dash pattern without a counterpart in the format is drawn solid.
    void SelectPen(bool stroke)
    {
        int style = 5, width = 1; // PS_NULL
        std::uint32_t color = 0;
        if (stroke) {
            switch (pen_.style()) {
            case Qt::DashLine: style = 1; break;
            case Qt::DotLine: style = 2; break;
            case Qt::DashDotLine: style = 3; break;
            case Qt::DashDotDotLine: style = 4; break;
            default: style = 0; break;
            }
            // A cosmetic pen keeps its width under any transform. Others grow by the mean scale:
            // scaling by 2 and 8 has determinant 16, so a width of 3 becomes 12.
            const double scale = pen_.isCosmetic() ? 1.0 : std::sqrt(std::abs(transform_.determinant()));
            width = std::max(1, int(std::lround(pen_.widthF() * scale)));
            color = ColorRef(pen_.color());
        }
        const int slot = ObjectFor(TKey{0, color, style, width, std::string()}, [&] {
            Record(kCreatePen, {std::int16_t(style), std::int16_t(std::min(width, kMaxCoordinate)), 0,
                                std::int16_t(color & 0xFFFF), std::int16_t(color >> 16)});
        });
        Select(slot, selectedPen_);
    }

    void SelectBrush(bool fill)
    {
        const int style = fill ? 0 : 1; // BS_SOLID, BS_NULL
        // Patterns are not kept: a hatched brush fills with its plain colour.
        const std::uint32_t color = fill ? ColorRef(BrushColor(brush_)) : 0;
        const int slot = ObjectFor(TKey{1, color, style, 0, std::string()}, [&] {
            Record(kCreateBrush, {std::int16_t(style), std::int16_t(color & 0xFFFF), std::int16_t(color >> 16), 0});
        });
        Select(slot, selectedBrush_);
    }

    void SelectFont(const QFont& font, long height, int escapement)
    {
        // The name field has 32 bytes, so 31 leave room for the closing zero.
        std::string face = TKTextEncoding::Utf8ToWindows1252(font.family().toStdString(), true).substr(0, 31);
        const int weight = std::clamp(int(font.weight()), 100, 900);
        const int flags = (font.italic() ? 1 : 0) | (font.underline() ? 2 : 0) | (font.strikeOut() ? 4 : 0);
        // A negative height asks for the height of the characters themselves; a positive one would
        // mean the cell with its internal leading, and the text would come out smaller.
        const std::int16_t h = std::int16_t(-std::min(height, long(kMaxCoordinate)));
        // The three flags take the low bits below the weight: 700 with italic is 700 * 8 + 1 =
        // 5601, so no two combinations share a key.
        const int slot = ObjectFor(TKey{2, std::uint32_t(h), escapement, weight * 8 + flags, face}, [&] {
            std::string name = face;
            name.resize(32, '\0');
            // Packs two one-byte fields into a word, the first in the low byte: italic and
            // underline, then strikeout and character set.
            const auto byte = [](int lo, int hi) { return std::int16_t(std::uint16_t(lo & 0xFF) | std::uint16_t((hi & 0xFF) << 8)); };
            std::vector<std::int16_t> words = {h, 0, std::int16_t(escapement), std::int16_t(escapement), std::int16_t(weight),
                                               byte(flags & 1, (flags >> 1) & 1), byte((flags >> 2) & 1, 0), // ANSI_CHARSET
                                               byte(0, 0), byte(0, 0)};
            Record(kCreateFont, words, name);
        });
        Select(slot, selectedFont_);
    }

    void SelectTextColor(const QColor& c)
    {
        const std::uint32_t color = ColorRef(c);
        // textColor_ is wider than a colour so that -1 can stand for unknown without matching a
        // real one.
        if (textColor_ == std::int64_t(color)) return;
        Record(kSetTextColor, {std::int16_t(color & 0xFFFF), std::int16_t(color >> 16)});
        textColor_ = color;
    }

    void SelectTextAlign(int align)
    {
        if (textAlign_ == align) return;
        Record(kSetTextAlign, {std::int16_t(align)});
        textAlign_ = align;
    }

    void SelectFillMode(Qt::FillRule rule)
    {
        const int mode = rule == Qt::WindingFill ? 2 : 1;
        if (fillMode_ == mode) return;
        Record(kSetPolyFillMode, {std::int16_t(mode)});
        fillMode_ = mode;
    }

    // After the drawing state was restored nothing is known to be selected.
    void ResetSelections()
    {
        // A restore brings back the objects selected when the state was saved. Keeping the cached
        // values would make later selections be skipped wrongly.
        selectedPen_ = selectedBrush_ = selectedFont_ = -1;
        textColor_ = -1;
        textAlign_ = fillMode_ = -1;
    }

    // ---- Drawing in device pixels

    // The part of the segment a-b inside the clip; false when none (Liang-Barsky).
    bool CutSegment(QPointF& a, QPointF& b) const
    {
        const QRectF& c = clipRect_;
        double t0 = 0, t1 = 1;
        if (!ClipSegmentToRectangle(a.x(), a.y(), b.x(), b.y(), c.left(), c.top(), c.right(), c.bottom(), t0, t1))
            return false;
        // Both ends are computed from the original segment, so its start is kept before a is
        // overwritten.
        const QPointF from = a, delta = b - a;
        a = from + delta * t0;
        b = from + delta * t1;
        return true;
    }

    // Cuts the line to the clip and writes the visible runs in device pixels. The clip lies within
    // the page, so the coordinates fit the format's range.
    void Stroke(const std::vector<QPointF>& points)
    {
        if (points.size() < 2) return;
        // The runs of the line inside the clip, each one polyline.
        std::vector<std::vector<QPointF>> runs;
        for (std::size_t i = 0; i + 1 < points.size(); ++i) {
            QPointF a = points[i], b = points[i + 1];
            if (!CutSegment(a, b)) continue;
            // A segment continues the run when it starts where the last one ended and was not cut
            // at its start. Otherwise the line left the clip in between, and joining would draw
            // along a path it never took.
            if (runs.empty() || runs.back().back() != a || a != points[i]) runs.push_back({a});
            runs.back().push_back(b);
        }
        if (runs.empty()) return;
        SelectPen(true);
        for (const std::vector<QPointF>& run : runs)
            for (std::size_t first = 0; first + 1 < run.size(); first += kMaxPointsPerRecord - 1) {
                // Consecutive records share one point so that the line has no gap: a run of 20000
                // points is written as 0 to 15999 and 15999 to 19999.
                const std::size_t last = std::min(run.size(), first + kMaxPointsPerRecord);
                std::vector<std::int16_t> words = {std::int16_t(last - first)};
                for (std::size_t i = first; i < last; ++i) {
                    words.push_back(Coordinate(run[i].x()));
                    words.push_back(Coordinate(run[i].y()));
                }
                Record(kPolyline, words);
            }
    }

    // Fills the polygons together in one record, so that the fill rule works between them and an
    // inner polygon can be a hole. Those with fewer than three points have no area and are
    // skipped.
    void Fill(const std::vector<std::vector<QPointF>>& polygons, Qt::FillRule rule)
    {
        // Each polygon cut to the clip (a polygon wholly inside stays as it is).
        std::vector<std::vector<QPointF>> cut;
        const QPolygonF clip(clipRect_);
        for (const auto& p : polygons) {
            if (p.size() < 3) continue;
            const QPolygonF polygon(QList<QPointF>(p.begin(), p.end()));
            // Spares the costly intersection and keeps the exact points of shapes wholly inside
            // the clip.
            if (clipRect_.contains(polygon.boundingRect())) {
                cut.push_back(p);
                continue;
            }
            const QPolygonF inside = polygon.intersected(clip);
            if (inside.size() >= 3) cut.emplace_back(inside.begin(), inside.end());
        }
        std::vector<const std::vector<QPointF>*> kept;
        for (const auto& p : cut)
            if (p.size() >= 3 && p.size() <= std::size_t(kMaxPointsPerRecord)) kept.push_back(&p);
        if (kept.empty()) return;
        SelectPen(false);
        SelectBrush(true);
        SelectFillMode(rule);
        std::vector<std::int16_t> words;
        const bool single = kept.size() == 1;
        // Several polygons are written as their number, then the point count of each, then all
        // points in the same order: two polygons of 5 points start with 2, 5, 5. A single one
        // needs just its point count.
        if (!single) {
            words.push_back(std::int16_t(std::min<std::size_t>(kept.size(), kMaxCoordinate)));
            for (const auto* p : kept) words.push_back(std::int16_t(p->size()));
        } else {
            words.push_back(std::int16_t(kept.front()->size()));
        }
        for (const auto* p : kept)
            for (const QPointF& q : *p) {
                words.push_back(Coordinate(q.x()));
                words.push_back(Coordinate(q.y()));
            }
        Record(single ? kPolygon : kPolyPolygon, words);
    }

    // Replaces the clip in force. The format can only narrow a clip, so the state saved before the
    // old one is restored first; at most one state is saved at a time.
    void UpdateClip()
    {
        QPainter* p = painter();
        if (!p) return;
        if (clipSaved_) {
            Record(kRestoreDC, {-1});
            clipSaved_ = false;
            ResetSelections();
        }
        clipRect_ = Page();
        if (!p->hasClipping()) return;
        // The clip's bounding rectangle in device pixels stands for the whole clip, whatever its
        // shape.
        const QRectF clip = p->combinedTransform().mapRect(p->clipBoundingRect());
        clipRect_ = clip.intersected(Page());
        Record(kSaveDC, {});
        clipSaved_ = true;
        // Bottom, right, top, left, rounded outwards so that no partly covered pixel is lost: 10.2
        // to 20.7 becomes 10 to 21. It cuts text and pictures, which are not cut by this class.
        Record(kIntersectClipRect, {Coordinate(std::ceil(clip.bottom())), Coordinate(std::ceil(clip.right())),
                                    Coordinate(std::floor(clip.top())), Coordinate(std::floor(clip.left()))});
    }

    QRectF Page() const { return QRectF(0, 0, device_.Width(), device_.Height()); }

    // Declared ahead of clipRect_, whose initial value is computed from it by Page().
    const TKVectorMetafile& device_;
    QRectF clipRect_;
    std::string records_;
    std::uint32_t maxRecord_ = 0;
    // The number of objects made so far, which is also the next slot and goes into the header.
    std::size_t objects_ = 0;
    std::map<TKey, int> objectSlots_;
    int bitmaps_ = 0;
    QPen pen_;
    QBrush brush_;
    QFont font_;
    QTransform transform_;
    // True between a save record and its restore; end, UpdateClip and Bytes use it to keep the two
    // paired.
    bool clipSaved_ = false;
    int selectedPen_ = -1, selectedBrush_ = -1, selectedFont_ = -1;
    std::int64_t textColor_ = -1;
    int textAlign_ = -1, fillMode_ = -1;
};

TKVectorMetafile::TKVectorMetafile(int Width, int Height, double Dpi) : width_(Width), height_(Height), dpi_(Dpi)
{
    // The size has to fit 16-bit coordinates and the resolution the header's 16-bit field. Writing
    // the test as !(Dpi > 0) refuses NaN as well.
    if (Width <= 0 || Height <= 0 || Width > kMaxCoordinate || Height > kMaxCoordinate || !(Dpi > 0) || Dpi > 65535)
        throw EVectorMetafileError("A metafile cannot hold a picture of " + std::to_string(Width) + " x " +
                                   std::to_string(Height) + " pixels");
    // Comes last, since the engine reads the width and height while it is constructed.
    engine_ = std::make_unique<TKVectorMetafileEngine>(*this);
}

TKVectorMetafile::~TKVectorMetafile() = default;

// The same engine for every painter, so that their drawings collect in one picture.
QPaintEngine* TKVectorMetafile::paintEngine() const
{
    return engine_.get();
}

std::string TKVectorMetafile::Bytes() const
{
    return engine_->Bytes();
}

int TKVectorMetafile::BitmapCount() const
{
    return engine_->BitmapCount();
}

int TKVectorMetafile::metric(PaintDeviceMetric Metric) const
{
    switch (Metric) {
    case PdmWidth: return width_;
    case PdmHeight: return height_;
    // Millimetres from pixels: 600 at 300 dpi are 50.8, reported as 51.
    case PdmWidthMM: return int(std::lround(width_ * 25.4 / dpi_));
    case PdmHeightMM: return int(std::lround(height_ * 25.4 / dpi_));
    case PdmNumColors: return INT_MAX;
    case PdmDepth: return 24;
    case PdmDpiX:
    case PdmDpiY:
    case PdmPhysicalDpiX:
    case PdmPhysicalDpiY: return int(std::lround(dpi_));
    case PdmDevicePixelRatio: return 1;
    case PdmDevicePixelRatioScaled: return int(QPaintDevice::devicePixelRatioFScale());
    default: return QPaintDevice::metric(Metric);
    }
}
