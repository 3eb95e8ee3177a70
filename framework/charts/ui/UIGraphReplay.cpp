/*
 * Replays the primitives recorded on a graph surface through a QPainter. Each primitive first has
 * its pen and brush selected, then its world points are turned into canvas pixels and scaled onto
 * the target rectangle. The same replay serves a caller's painter and a fresh image, which can
 * also be packed as PNG; only the image path thins out dense polylines. Text measuring and text
 * drawing share the font helpers here, so both start from the same whole pixel size and labels
 * keep the extent they were laid out with.
 */
#include "UIGraphReplay.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>

#include <QBuffer>
#include <QFont>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QString>

#include "UIMetafileImage.h"

// The lowest byte is red, then green, then blue: 0x0000FF gives QColor(255, 0, 0). The top byte is
// dropped, so the colour is opaque.
QColor ToQColor(TColor c)
{
    return QColor(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF));
}

QFont ToQFont(const TUIChartFont& font, double pixelSize)
{
    QFont f(QString::fromStdString(font.Name));
    // Qt accepts only pixel sizes above zero, so a font scaled down to almost nothing stays at 1.
    f.setPixelSize(std::max(1, int(std::lround(pixelSize))));
    f.setBold(font.Bold);
    f.setItalic(font.Italic);
    f.setUnderline(font.Underline);
    return f;
}

// Points are 1/72 inch: size 10 at 96 dpi is 13.33 and becomes 13. A dpi of zero or less counts as
// 96.
double FontPixelSize(const TUIChartFont& font, double dpi)
{
    return std::max(1.0, double(std::lround(font.Size * (dpi > 0 ? dpi : 96) / 72.0)));
}

// The metrics_ initialiser reads dpi_ after its fallback to 96, so dpi_ must stay declared before
// metrics_ in the class.
TKQtFontMetrics::TKQtFontMetrics(const TUIChartFont& font, int dpi)
    : font_(font), dpi_(dpi > 0 ? dpi : 96), measured_(font), metrics_(ToQFont(font, FontPixelSize(font, dpi_)))
{
}

// Because font_ refers to the caller's live font, a change is found by comparing it with the copy
// the metrics were built from. The metrics are rebuilt only on a difference, which is why both
// cached members are mutable.
const QFontMetricsF& TKQtFontMetrics::Current() const
{
    if (!(font_ == measured_)) {
        measured_ = font_;
        metrics_ = QFontMetricsF(ToQFont(font_, FontPixelSize(font_, dpi_)));
    }
    return metrics_;
}

int TKQtFontMetrics::TextWidth(const std::string& text) const
{
    return int(std::lround(Current().horizontalAdvance(QString::fromStdString(text))));
}

int TKQtFontMetrics::TextHeight(const std::string&) const
{
    return int(std::lround(Current().height()));
}

namespace {

Qt::PenStyle PenStyle(int style)
{
    switch (style) {
    case lsDash:
        return Qt::DashLine;
    case lsDot:
        return Qt::DotLine;
    case 3:
        return Qt::DashDotLine;
    case 4:
        return Qt::DashDotDotLine;
    case lsNone:
        return Qt::NoPen;
    default:
        return Qt::SolidLine;
    }
}

Qt::BrushStyle HatchStyle(int hatch)
{
    switch (hatch) {
    case 0:
        return Qt::HorPattern;
    case 1:
        return Qt::VerPattern;
    case 2:
        return Qt::FDiagPattern;
    case 3:
        return Qt::BDiagPattern;
    case 4:
        return Qt::CrossPattern;
    default:
        return Qt::DiagCrossPattern;
    }
}

class TReplay {
public:
    // OnPixels: the painter draws into an image in its own pixels (no transform), so a point
    // that falls on the pixel of the points around it may be left out of a solid polyline.
    TReplay(const TKGraphSurface& g, QPainter& p, const QRectF& target, std::vector<std::string>* messages,
            bool OnPixels = false)
        : g_(g), p_(p), messages_(messages), onPixels_(OnPixels)
    {
        // Scale from canvas pixels to target units: an 800 wide canvas on a target 1600 wide
        // starting at 50 gives sx_ = 2, so canvas pixel 100 lands on 250.
        sx_ = target.width() / g.CanvasWidth();
        sy_ = target.height() / g.CanvasHeight();
        ox_ = target.left();
        oy_ = target.top();
    }

    void Run()
    {
        // The caller's painter gets its own pen, brush and render hints back at the end.
        p_.save();
        p_.setRenderHint(QPainter::Antialiasing, true);
        for (const TKPrimitive& prim : g_.Primitives())
            Draw(prim);
        p_.restore();
    }

private:
    QPointF Map(TKWorldPoint w) const
    {
        return {ox_ + g_.WorldToPixelX(w.X) * sx_, oy_ + g_.WorldToPixelY(w.Y) * sy_};
    }
    QPointF At(const TKPrimitive& prim, std::uint32_t i) const { return Map(g_.Point(prim, i)); }
    // Points 0 and 1 are opposite corners in any order; normalized() keeps width and height from
    // going negative.
    QRectF Box(const TKPrimitive& prim) const { return QRectF(At(prim, 0), At(prim, 1)).normalized(); }

    // Pen and brush are set only when the state differs from the last one applied. This relies on
    // each drawing branch leaving the painter's pen and brush as it found them, hence the save and
    // restore pairs below.
    void Select(const TKDrawState& s)
    {
        if (!stateSet_ || !(s == state_)) {
            stateSet_ = true;
            state_ = s;
            QPen pen(ToQColor(s.Pen));
            // A recorded width of 0 counts as 1, and the width grows with the horizontal scale:
            // width 2 on a doubled canvas is drawn 4 wide.
            pen.setWidthF(std::max(1, s.LineWidth) * sx_);
            pen.setStyle(PenStyle(s.LineStyle));
            pen.setCapStyle(Qt::FlatCap);
            p_.setPen(pen);
            if (s.FillStyle == fsHollow)
                p_.setBrush(Qt::NoBrush);
            else if (s.FillStyle == fsHatch)
                p_.setBrush(QBrush(ToQColor(s.HatchColor), HatchStyle(s.HatchStyle)));
            else
                p_.setBrush(ToQColor(s.Fill));
        }
    }

    void Draw(const TKPrimitive& prim)
    {
        Select(prim.State);
        switch (prim.Kind) {
        case TKPrimitiveKind::Polyline:
        case TKPrimitiveKind::Polygon: {
            poly_.clear();
            poly_.reserve(int(prim.Count));
            // Thinning is limited to solid lines at least a pixel wide. A dash pattern runs along
            // the length of the line, so leaving out points would shift its dashes.
            if (prim.Kind == TKPrimitiveKind::Polyline && onPixels_ && prim.State.LineStyle == lsSolid &&
                std::max(1, prim.State.LineWidth) * sx_ >= 1)
                AddOnPixels(prim);
            else
                for (std::uint32_t i = 0; i < prim.Count; ++i)
                    poly_ << At(prim, i);
            if (prim.Kind == TKPrimitiveKind::Polyline)
                p_.drawPolyline(poly_);
            else
                p_.drawPolygon(poly_);
            break;
        }
        case TKPrimitiveKind::Rectangle:
            p_.drawRect(Box(prim));
            break;
        case TKPrimitiveKind::Ellipse:
            p_.drawEllipse(Box(prim));
            break;
        case TKPrimitiveKind::Arc: {
            const QRectF box = Box(prim);
            const QPointF c = box.center(), s = At(prim, 2), e = At(prim, 3);
            // Dividing by the box's height and width turns the ellipse into a circle before the
            // angle is taken. The y difference is negated because pixels count downwards while
            // Qt's arc angles run counterclockwise.
            auto angle = [&](QPointF q) {
                return std::atan2(-(q.y() - c.y()) / std::max(box.height(), 1e-9),
                                  (q.x() - c.x()) / std::max(box.width(), 1e-9)) *
                       180 / std::numbers::pi;
            };
            const double a0 = angle(s);
            double span = angle(e) - a0;
            // The arc runs counterclockwise from start to end. From the top (90) to the right (0)
            // the difference is -90, which becomes 270; equal angles give the whole ellipse.
            while (span <= 0)
                span += 360;
            // drawArc takes sixteenths of a degree, so 90 degrees is passed as 1440.
            p_.drawArc(box, int(std::lround(a0 * 16)), int(std::lround(span * 16)));
            break;
        }
        case TKPrimitiveKind::Marker: {
            const QPointF c = At(prim, 0);
            // Size is the diameter in world units along x. The radius never drops below one, so a
            // marker stays visible at any zoom.
            const double r = std::max(1.0, std::fabs(prim.Size * g_.ScaleX() * sx_) / 2);
            p_.drawEllipse(c, r, r);
            break;
        }
        case TKPrimitiveKind::Text:
            DrawText(prim);
            break;
        case TKPrimitiveKind::Arrow: {
            const QPointF a = At(prim, 0), b = At(prim, 1);
            p_.drawLine(a, b);
            const double len = std::hypot(b.x() - a.x(), b.y() - a.y());
            const double h = std::fabs(prim.Size * g_.ScaleX() * sx_);
            // A line of no length has no direction, and dividing by len would fail, so it gets no
            // head.
            if (len > 0 && h > 0) {
                const double ux = (b.x() - a.x()) / len, uy = (b.y() - a.y()) / len;
                // The head is a triangle with its tip on b, as wide as it is long. From (0,0) to
                // (100,0) with h = 10 the base is (90,0) and the corners are (90,5) and (90,-5).
                const QPointF base(b.x() - ux * h, b.y() - uy * h);
                QPolygonF head;
                head << b << QPointF(base.x() - uy * h / 2, base.y() + ux * h / 2)
                     << QPointF(base.x() + uy * h / 2, base.y() - ux * h / 2);
                p_.save();
                p_.setBrush(ToQColor(prim.State.Pen));
                p_.drawPolygon(head);
                p_.restore();
            }
            break;
        }
        case TKPrimitiveKind::Picture: {
            // Pictures are kept by file name for this replay. A failed read is stored as a null
            // image too, so a file used many times is tried and reported once.
            auto it = pictures_.find(prim.Text);
            if (it == pictures_.end()) {
                // Only a regular file of a picture's size is read; a pipe or device never blocks.
                std::string why;
                QImage image = ReadPictureFile(prim.Text, &why);
                if (image.isNull() && messages_)
                    messages_->push_back("The picture \"" + prim.Text + "\" could not be read: " + why);
                it = pictures_.emplace(prim.Text, image).first;
            }
            if (!it->second.isNull()) {
                p_.save();
                // Points 2 and 3, when recorded, are the corners of a clip rectangle. It is
                // intersected with the clip already set, so the caller's own clip still holds.
                if (prim.Count >= 4)
                    p_.setClipRect(QRectF(At(prim, 2), At(prim, 3)).normalized(), Qt::IntersectClip);
                p_.drawImage(Box(prim), it->second);
                p_.restore();
            }
            break;
        }
        }
    }

    // A curve of many more points than pixels (a CPT's 25,000 rows over a few hundred pixels)
    // keeps of each run of points on one pixel its first and its last, and those that reach
    // furthest left, right, up and down: what lies between stays within the pixel and within
    // the run's extent, under a pen at least a pixel wide, and a solid line's looks do not
    // depend on its length. The points left out are most of the curve's, and the stroke costs
    // by its points.
    void AddOnPixels(const TKPrimitive& prim)
    {
        std::uint32_t first = 0;   // the run's first point, added
        double runX = 0, runY = 0; // its pixel
        bool inRun = false;
        // Of the run's points: those of least x, greatest x, least y, greatest y, and its latest.
        std::uint32_t kept[5] = {};
        QPointF extreme[4];
        // Adds the run's kept points once the run ends before index next. Sorting restores curve
        // order and brings equal indices together: first = 10 with kept 10, 30, 30, 22, 50 adds
        // 22, 30 and 50. A run thus yields at most six vertices, and a run of one point adds
        // nothing more.
        auto closeRun = [&](std::uint32_t next) {
            if (!inRun || next == first + 1) return;
            std::sort(std::begin(kept), std::end(kept));
            std::uint32_t added = first;
            for (std::uint32_t k : kept)
                if (k != added) {
                    poly_ << At(prim, k);
                    added = k;
                }
        };
        for (std::uint32_t i = 0; i < prim.Count; ++i) {
            const QPointF q = At(prim, i);
            const double px = std::floor(q.x()), py = std::floor(q.y());
            if (inRun && px == runX && py == runY) {
                const bool further[4] = {q.x() < extreme[0].x(), q.x() > extreme[1].x(),
                                         q.y() < extreme[2].y(), q.y() > extreme[3].y()};
                for (int k = 0; k < 4; ++k)
                    if (further[k]) {
                        kept[k] = i;
                        extreme[k] = q;
                    }
                kept[4] = i;
                continue;
            }
            closeRun(i);
            poly_ << q;
            first = i;
            std::fill(std::begin(kept), std::end(kept), i);
            std::fill(std::begin(extreme), std::end(extreme), q);
            runX = px;
            runY = py;
            // A point that is not finite lies on no pixel, so it starts no run and the next point
            // is added by itself.
            inRun = std::isfinite(px) && std::isfinite(py);
        }
        // No later point closes the last run; without this call the curve could stop short of its
        // end.
        closeRun(prim.Count);
    }

    void DrawText(const TKPrimitive& prim)
    {
        const TKDrawState& s = prim.State;
        const double dpi = g_.DpiY > 0 ? g_.DpiY : 96;
        // The whole pixels the text was measured in, scaled: a text ends where its measure said.
        const QFont font = ToQFont(s.Font, FontPixelSize(s.Font, dpi) * sy_);
        const QFontMetricsF m(font);
        const QString text = QString::fromStdString(prim.Text);
        const double w = m.horizontalAdvance(text);
        const int h = s.Align & taHorizontalMask, v = s.Align & taVerticalMask;
        // drawText places the left end of the baseline, so the alignment becomes an offset from
        // the anchor: centred text moves left by half its width, top aligned text moves down by
        // the ascent. As the offset is applied after translate and rotate, the text turns about
        // its anchor.
        const double dx = h == taCenter ? -w / 2 : (h == taRight ? -w : 0);
        const double dy = v == taBaseline ? 0 : (v == taBottom ? -m.descent() : m.ascent());
        p_.save();
        p_.setFont(font);
        p_.setPen(ToQColor(s.Pen));
        p_.translate(At(prim, 0));
        if (s.Rotation != 0)
            p_.rotate(-s.Rotation / 10.0);
        p_.drawText(QPointF(dx, dy), text);
        p_.restore();
        stateSet_ = false;
    }

    const TKGraphSurface& g_;
    QPainter& p_;
    std::vector<std::string>* messages_;
    double sx_ = 1, sy_ = 1, ox_ = 0, oy_ = 0;
    bool onPixels_ = false;
    QPolygonF poly_; // the vertices of the polyline or polygon being drawn, kept for the next
    TKDrawState state_;
    bool stateSet_ = false;
    std::map<std::string, QImage> pictures_;
};

}  // namespace

// Points are not thinned here, since this painter may carry a transform or print at a finer
// resolution than its units.
void ReplayRecording(const TKGraphSurface& surface, QPainter& painter, const QRectF& target,
                     std::vector<std::string>* messages)
{
    TReplay(surface, painter, target, messages).Run();
}

QImage RenderRecording(const TKGraphSurface& surface, const QSize& size, const QColor& background,
                       std::vector<std::string>* messages)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    // A new QImage has undefined pixels until it is filled.
    image.fill(background);
    QPainter painter(&image);
    TReplay(surface, painter, QRectF(QPointF(0, 0), QSizeF(size)), messages, true).Run();
    // Ends painting before the image is handed back, as the painter would otherwise still be
    // active on it at the return.
    painter.end();
    return image;
}

// Uses the default background and passes no message list, so a picture that cannot be read is left
// out silently. The string holds binary data with zero bytes in it; its length must come from
// size(), not from a terminator.
std::string RecordingToPng(const TKGraphSurface& surface, const QSize& size)
{
    const QImage image = RenderRecording(surface, size);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return std::string(bytes.constData(), std::size_t(bytes.size()));
}
