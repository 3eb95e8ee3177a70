/*
 * Turns a picture file into a QImage by one of two routes, chosen from the content and not the
 * file extension. Bytes recognised as a metafile are parsed into commands and painted in order;
 * other bytes go to Qt's decoders. Each command carries its own pen, brush, font and position, so
 * none relies on what an earlier one set. Read, parse and decode failures give a null image, with
 * the reason in the caller's string if there is one.
 */
#include "UIMetafileImage.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <vector>

#include <QFile>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

#include "MKFileLimits.h"
#include "MKMetafile.h"

namespace {

// Red is the lowest byte: 0x0000FF gives pure red and 0xFF0000 pure blue. The top byte is ignored.
QColor ToColor(std::uint32_t Ref)
{
    return QColor(int(Ref & 0xFF), int((Ref >> 8) & 0xFF), int((Ref >> 16) & 0xFF));
}

QPen PenOf(const TKMetafileCommand& C)
{
    if (!C.PenVisible) return Qt::NoPen;
    QPen pen(ToColor(C.PenColor));
    pen.setWidthF(C.PenWidth);
    // A cosmetic pen keeps its width under any painter transform.
    pen.setCosmetic(C.PenWidth <= 0);
    static const Qt::PenStyle styles[] = {Qt::SolidLine, Qt::DashLine, Qt::DotLine, Qt::DashDotLine, Qt::DashDotDotLine};
    // The clamp keeps the index inside the table: 7 gives DashDotDotLine, -1 a solid line.
    pen.setStyle(styles[std::clamp(C.PenStyle, 0, 4)]);
    pen.setJoinStyle(Qt::RoundJoin);
    pen.setCapStyle(Qt::RoundCap);
    return pen;
}

QBrush BrushOf(const TKMetafileCommand& C)
{
    if (!C.BrushVisible) return Qt::NoBrush;
    static const Qt::BrushStyle hatches[] = {Qt::HorPattern, Qt::VerPattern, Qt::FDiagPattern,
                                             Qt::BDiagPattern, Qt::CrossPattern, Qt::DiagCrossPattern};
    // A negative hatch means a solid fill; numbers above 5 use the last pattern.
    if (C.BrushHatch >= 0) return QBrush(ToColor(C.BrushColor), hatches[std::clamp(C.BrushHatch, 0, 5)]);
    return QBrush(ToColor(C.BrushColor));
}

QPolygonF PolygonOf(const std::vector<TKMetafilePoint>& Points)
{
    QPolygonF polygon;
    polygon.reserve(qsizetype(Points.size()));
    for (const TKMetafilePoint& p : Points) polygon << QPointF(p.X, p.Y);
    return polygon;
}

void PaintText(QPainter& Painter, const TKMetafileCommand& C)
{
    QFont font(C.FontName.empty() ? QStringLiteral("Liberation Sans") : QString::fromStdString(C.FontName));
    // Qt rejects pixel sizes of zero or less, so a height of 0.3, which rounds to 0, becomes 1.
    font.setPixelSize(std::max(1, int(std::lround(C.FontHeight))));
    font.setWeight(QFont::Weight(std::clamp(C.FontWeight, 100, 900)));
    font.setItalic(C.Italic);
    font.setUnderline(C.Underline);
    font.setStrikeOut(C.StrikeOut);
    const QString text = QString::fromStdString(C.Text);
    const QFontMetricsF metrics(font);
    const double width = metrics.horizontalAdvance(text);
    double dx = 0, dy = 0;
    // dx shifts the text against its anchor: for a width of 80, value 6 centres it (-40), 2 ends
    // it there (-80) and the others start it there (0).
    switch (C.Align & 6) {
    case 6: dx = -width / 2; break;
    case 2: dx = -width; break;
    default: break;
    }
    // drawText wants the baseline, so dy leads from the anchor to it. With ascent 12 and descent
    // 3: 24 gives 0 (anchor on the baseline), 8 gives -3 (at the bottom), the others 12 (at the
    // top).
    switch (C.Align & 24) {
    case 24: dy = 0; break;
    case 8: dy = -metrics.descent(); break;
    default: dy = metrics.ascent(); break;
    }
    Painter.save();
    Painter.translate(C.At.X, C.At.Y);
    // Moving the origin to the anchor first makes the text turn about it. Qt turns clockwise for
    // positive angles, so the minus makes a positive Angle counterclockwise.
    Painter.rotate(-C.Angle);
    if (C.Opaque)
        Painter.fillRect(QRectF(dx, dy - metrics.ascent(), width, metrics.height()), ToColor(C.BackColor));
    Painter.setFont(font);
    Painter.setPen(ToColor(C.TextColor));
    Painter.drawText(QPointF(dx, dy), text);
    Painter.restore();
}

}  // namespace

QImage PaintMetafilePicture(const TKMetafilePicture& Picture)
{
    // A zero-sized QImage would be null, so an empty picture still gets one pixel.
    QImage image(std::max(1, Picture.Width), std::max(1, Picture.Height), QImage::Format_ARGB32_Premultiplied);
    if (image.isNull()) return image;
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    for (const TKMetafileCommand& c : Picture.Commands) {
        switch (c.Kind) {
        case TKMetafileCommandKind::Lines:
            painter.setPen(PenOf(c));
            painter.setBrush(Qt::NoBrush);
            for (const auto& path : c.Paths) painter.drawPolyline(PolygonOf(path));
            break;
        case TKMetafileCommandKind::Shape: {
            // The figures share one path so that the fill rule works across them: under odd-even,
            // a square inside another becomes a hole.
            QPainterPath path;
            path.setFillRule(c.Winding ? Qt::WindingFill : Qt::OddEvenFill);
            for (const auto& figure : c.Paths) {
                path.addPolygon(PolygonOf(figure));
                path.closeSubpath();
            }
            painter.setPen(PenOf(c));
            painter.setBrush(BrushOf(c));
            painter.drawPath(path);
            break;
        }
        case TKMetafileCommandKind::Text:
            PaintText(painter, c);
            break;
        case TKMetafileCommandKind::Bitmap: {
            // This QImage borrows the command's pixels without copying them, with rows packed at
            // four bytes a pixel.
            const QImage bitmap(reinterpret_cast<const uchar*>(c.Pixels.data()), c.BitmapWidth, c.BitmapHeight,
                                c.BitmapWidth * 4, QImage::Format_ARGB32);
            painter.drawImage(QRectF(c.X, c.Y, c.Width, c.Height), bitmap,
                              QRectF(c.SourceX, c.SourceY, c.SourceWidth, c.SourceHeight));
            break;
        }
        }
    }
    painter.end();
    return image;
}

QImage ReadPictureFile(const std::string& FileName, std::string* Error)
{
    auto fail = [&](const std::string& Why) {
        if (Error) *Error = Why;
        return QImage();
    };
    std::string why;
    const std::optional<std::string> bytes = ReadPictureFileBytes(FileName, &why);
    if (!bytes) return fail(why);
    if (IsMetafile(bytes->data(), bytes->size())) {
        try {
            return PaintMetafilePicture(ReadMetafile(bytes->data(), bytes->size()));
        } catch (const EMetafileError& e) {
            return fail(e.what());
        }
    }
    QImage image;
    if (!image.loadFromData(reinterpret_cast<const uchar*>(bytes->data()), qsizetype(bytes->size())))
        return fail("The picture format is not known or the picture is damaged");
    return image;
}
