/*
 * Computes where the parts of a framed drawing sheet go and paints them, in device pixels obtained
 * from millimetres through the device's resolution. Draw asks Layout for the rectangles and paints
 * from back to front: paper, drawing, border, legends, title block, watermark, then the
 * after-print callback. DrawingRect goes through the same Layout, so a caller can learn the
 * drawing area before painting. The text helpers cut or shrink a line to its cell and return its
 * height, which the title block uses to stack lines. FramePicture runs the same Draw on an image.
 */
#include "MKPageFrame.h"

#include <algorithm>
#include <cmath>

#include <QFont>
#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPainter>
#include <QPen>

#include "MKReportDecoration.h"

namespace {

// The title block's size [mm] on a sheet that holds it, and the share of its columns and rows.
constexpr double kTitleBlockWidth = 180;
constexpr double kTitleBlockHeight = 36;
// On a full-size block of 180 x 36 mm the columns are 64.8, 75.6 and 39.6 mm wide and the rows 18,
// 9 and 9 mm high. Each set of shares must add up to 1.
constexpr double kColumnShare[3] = {0.36, 0.42, 0.22};
constexpr double kRowShare[3] = {0.5, 0.25, 0.25};
constexpr double kLegend1Height = 10;   // [mm]
constexpr double kLegend2Height = 8;
constexpr double kDrawingGap = 2;       // between the border and the drawing [mm]
constexpr double kBorderPen = 0.5;      // [mm]
constexpr double kCellPen = 0.25;
constexpr double kCellPadding = 1.0;    // [mm]
const char* const kFrameFont = "Liberation Sans";

QString Q(const std::string& s)
{
    return QString::fromStdString(s);
}

bool IsBlank(const std::string& s)
{
    // An empty string counts as blank too, since the search then finds nothing.
    return s.find_first_not_of(" \t\r\n") == std::string::npos;
}

QFont FrameFont(double points, bool bold = false)
{
    QFont f(kFrameFont);
    f.setStyleHint(QFont::SansSerif);
    // Qt accepts only point sizes above zero, hence the lower bound.
    f.setPointSizeF(std::max(points, 0.5));
    f.setBold(bold);
    return f;
}

// One line of text in a box, cut with an ellipsis to the box's width; returns the line height.
double DrawLine(QPainter& painter, const QRectF& box, double top, const std::string& text, const QFont& font,
                Qt::Alignment align = Qt::AlignLeft)
{
    const QFontMetricsF fm(font, painter.device());
    // A line is left out when it would pass the bottom of the box by more than the font's descent.
    // The height is returned even then, and for blank text, so lines further down keep their
    // places.
    if (!IsBlank(text) && top + fm.height() <= box.bottom() + fm.descent()) {
        painter.setFont(font);
        const QString shown = fm.elidedText(Q(text), Qt::ElideRight, box.width());
        painter.drawText(QRectF(box.left(), top, box.width(), fm.height()), int(align | Qt::AlignVCenter), shown);
    }
    return fm.height();
}

// The same for a title line: a line too long for the cell is drawn in a smaller size (down to 60 %
// of the font's), and cut only when it does not fit even then. The line's height stays that of
// the font.
double DrawFittedLine(QPainter& painter, const QRectF& box, double top, const std::string& text, const QFont& font)
{
    const QFontMetricsF fm(font, painter.device());
    const double width = fm.horizontalAdvance(Q(text));
    if (width <= box.width() || IsBlank(text)) return DrawLine(painter, box, top, text, font);
    QFont smaller = font;
    smaller.setPointSizeF(font.pointSizeF() * std::max(0.6, box.width() / width * 0.98));
    const QFontMetricsF small(smaller, painter.device());
    // Half the height difference is added so the smaller text sits in the middle of the full-size
    // line.
    DrawLine(painter, box, top + (fm.height() - small.height()) / 2, text, smaller);
    return fm.height();
}

} // namespace

TKPageFrame::TKPageFrame()
{
    SetRims(RimsFromMargins(1, 10, 10, 30, 10));
}

void TKPageFrame::SetRims(const TKFrameRims& r)
{
    Orientation = r.Orientation;
    RimLeft = r.Left;
    RimRight = r.Right;
    RimTop = r.Top;
    RimBottom = r.Bottom;
}

TKFrameRims TKPageFrame::Rims() const
{
    return TKFrameRims{Orientation, RimLeft, RimRight, RimTop, RimBottom};
}

TKPageFrame::TLayout TKPageFrame::Layout(const QRectF& sheet, double dpiX, double dpiY) const
{
    const double mmX = dpiX / 25.4, mmY = dpiY / 25.4;
    TLayout l;
    l.Sheet = sheet;
    const TKRimSides sides = RimsToPageSides(Rims());
    // Rims are in tenths of a millimetre, so 300 becomes 30 mm; a negative rim counts as zero.
    auto clampRim = [](int rim) { return std::max(0, rim) / 10.0; };
    QRectF border(sheet.left() + clampRim(sides.Left) * mmX, sheet.top() + clampRim(sides.Top) * mmY,
                  sheet.width() - (clampRim(sides.Left) + clampRim(sides.Right)) * mmX,
                  sheet.height() - (clampRim(sides.Top) + clampRim(sides.Bottom)) * mmY);
    // Rims that together exceed the sheet give a border of size zero, not a negative one.
    if (border.width() < 0) border.setWidth(0);
    if (border.height() < 0) border.setHeight(0);
    l.Border = border;

    // A border narrower than 180 mm gets a title block of its full width. The height is limited to
    // 40 % of the border, so the full 36 mm need a border at least 90 mm high.
    const double tw = std::min(kTitleBlockWidth * mmX, border.width());
    const double th = std::min(kTitleBlockHeight * mmY, border.height() * 0.4);
    l.TitleBlock = QRectF(border.right() - tw, border.bottom() - th, tw, th);
    l.Company = QRectF(l.TitleBlock.left(), l.TitleBlock.top(), tw * kColumnShare[0], th * kRowShare[0]);

    // The top edge moves down past each legend present, so a subtitle without a title takes the
    // topmost place.
    double top = border.top();
    if (!IsBlank(Legend1Text)) {
        l.Legend1 = QRectF(border.left(), top, border.width(), std::min(kLegend1Height * mmY, border.height() * 0.1));
        top = l.Legend1.bottom();
    }
    if (!IsBlank(Legend2Text)) {
        l.Legend2 = QRectF(border.left(), top, border.width(), std::min(kLegend2Height * mmY, border.height() * 0.08));
        top = l.Legend2.bottom();
    }
    const double gapX = kDrawingGap * mmX, gapY = kDrawingGap * mmY;
    // The drawing fills the space between the last legend and the title block. With a border 190
    // mm high and both legends, 190 - 10 - 8 - 36 - 2 * 2 leaves 132 mm.
    QRectF drawing(border.left() + gapX, top + gapY, border.width() - 2 * gapX, l.TitleBlock.top() - top - 2 * gapY);
    if (drawing.width() < 0) drawing.setWidth(0);
    if (drawing.height() < 0) drawing.setHeight(0);
    l.Drawing = drawing;
    return l;
}

QRectF TKPageFrame::DrawingRect(const QPaintDevice& device, const QRectF& sheet) const
{
    return Layout(sheet, device.logicalDpiX(), device.logicalDpiY()).Drawing;
}

void TKPageFrame::Draw(QPainter& painter, const QRectF& sheet) const
{
    QPaintDevice* device = painter.device();
    // A painter without a device is treated as a 96 dpi one.
    const double dpiX = device ? device->logicalDpiX() : 96, dpiY = device ? device->logicalDpiY() : 96;
    // Pen widths and cell padding follow the horizontal resolution alone, while the layout scales
    // both directions separately.
    const double pxPerMM = dpiX / 25.4;
    const TLayout l = Layout(sheet, dpiX, dpiY);

    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    painter.fillRect(sheet, Qt::white);

    // The drawing first, so the frame's lines lie over anything that reaches the area's edge.
    if (OnDrawContent && l.Drawing.width() > 0 && l.Drawing.height() > 0) {
        // Saving and restoring keeps the callback's clip, pen and transformation away from the
        // frame painted next.
        painter.save();
        painter.setClipRect(l.Drawing);
        OnDrawContent(painter, l.Drawing);
        painter.restore();
    }

    QPen border(Qt::black, kBorderPen * pxPerMM);
    border.setJoinStyle(Qt::MiterJoin);
    painter.setPen(border);
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(l.Border);

    painter.setPen(QPen(Qt::black, kCellPen * pxPerMM));
    // Layout leaves a legend's rectangle empty when its text is blank, and this test relies on
    // that.
    if (!l.Legend1.isEmpty()) DrawLegend(painter, l.Legend1, Legend1Text, 14);
    if (!l.Legend2.isEmpty()) DrawLegend(painter, l.Legend2, Legend2Text, 12);
    DrawTitleBlock(painter, l, pxPerMM);
    if (WatermarkKind != 0) DrawWatermark(painter, l.Drawing);
    painter.restore();

    // The callback runs after the restore, so it meets the painter as the caller of Draw handed it
    // over, with no frame pen or render hint left.
    if (OnAfterPrint) {
        painter.save();
        OnAfterPrint(painter, sheet);
        painter.restore();
    }
}

void TKPageFrame::DrawLegend(QPainter& painter, const QRectF& box, const std::string& text, double points) const
{
    const QFont font = FrameFont(points, true);
    const QFontMetricsF fm(font, painter.device());
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(box, Qt::AlignHCenter | Qt::AlignVCenter, fm.elidedText(Q(text), Qt::ElideRight, box.width()));
}

void TKPageFrame::DrawTitleBlock(QPainter& painter, const TLayout& l, double pxPerMM) const
{
    const QRectF& tb = l.TitleBlock;
    if (tb.width() <= 0 || tb.height() <= 0) return;
    // The outer edges come straight from the rectangle and only the inner ones from the shares, so
    // the grid lines end exactly on the outline.
    double x[4] = {tb.left(), 0, 0, tb.right()};
    x[1] = x[0] + tb.width() * kColumnShare[0];
    x[2] = x[1] + tb.width() * kColumnShare[1];
    double y[4] = {tb.top(), 0, 0, tb.bottom()};
    y[1] = y[0] + tb.height() * kRowShare[0];
    y[2] = y[1] + tb.height() * kRowShare[1];

    painter.setBrush(Qt::white);
    painter.setPen(QPen(Qt::black, kBorderPen * pxPerMM));
    painter.drawRect(tb);
    painter.setPen(QPen(Qt::black, kCellPen * pxPerMM));
    painter.drawLine(QPointF(x[1], y[0]), QPointF(x[1], y[3]));
    painter.drawLine(QPointF(x[2], y[0]), QPointF(x[2], y[3]));
    painter.drawLine(QPointF(x[0], y[1]), QPointF(x[3], y[1]));
    painter.drawLine(QPointF(x[0], y[2]), QPointF(x[3], y[2]));
    painter.setPen(Qt::black);

    const double pad = kCellPadding * pxPerMM;
    // Columns and rows count from 0 to 2. The padding is 1 mm at the sides and half of that above
    // and below.
    auto cell = [&](int col, int row) { return QRectF(QPointF(x[col], y[row]), QPointF(x[col + 1], y[row + 1])).adjusted(pad, pad * 0.5, -pad, -pad * 0.5); };
    const QFont label = FrameFont(5.5), value = FrameFont(8), valueBold = FrameFont(8, true), small = FrameFont(6.5);

    // A label at the top left of a cell and its value under it.
    auto field = [&](int col, int row, const std::string& caption, const std::string& text, const QFont& font) {
        const QRectF c = cell(col, row);
        const double h = DrawLine(painter, c, c.top(), caption, label);
        // The value starts at 85 % of the caption's line height, which draws the two closer
        // together.
        DrawLine(painter, c, c.top() + h * 0.85, text, font);
    };

    // Company block: the logo or the first name, then the other names and the address.
    const QRectF company = cell(0, 0);
    double top = company.top();
    // With both parts empty the joined string is a single space, which DrawLine treats as blank;
    // the e-mail line works the same way.
    const std::string phone = Texts.Text11e1 + " " + Texts.Text11e2;
    const std::string email = Texts.Text11f1 + " " + Texts.Text11f2;
    const int textLines = 5;  // Name2, address, postal code and city, phone, e-mail
    const double lineHeight = QFontMetricsF(small, painter.device()).height();
    if (HasLogo()) {
        // The logo gets only the height left after five small text lines are reserved. With no
        // height left its scaled size is zero, and the lines start at the top of the cell.
        const double room = std::max(0.0, company.height() - textLines * lineHeight);
        // Scaling keeps the proportions and enlarges a small logo as well as shrinking a large
        // one.
        QSizeF size = QSizeF(Logo.size()).scaled(QSizeF(company.width(), room), Qt::KeepAspectRatio);
        if (size.width() > 0 && size.height() > 0) {
            painter.drawImage(QRectF(company.topLeft(), size), Logo);
            top += size.height();
        }
    } else {
        top += DrawLine(painter, company, top, Texts.Text11a, valueBold);
    }
    top += DrawLine(painter, company, top, Texts.Text11b, small);
    top += DrawLine(painter, company, top, Texts.Text11c, small);
    top += DrawLine(painter, company, top, Texts.Text11d, small);
    top += DrawLine(painter, company, top, phone, small);
    DrawLine(painter, company, top, email, small);

    field(0, 1, Texts.Text12a, Texts.Text12b, value);
    field(0, 2, Texts.Text13a, Texts.Text13b, value);

    // The three title lines.
    const QRectF titles = cell(1, 0);
    double t = titles.top();
    // The returned height is that of the unshrunk font, so a long first title does not shift the
    // ones below it.
    t += DrawFittedLine(painter, titles, t, Texts.Text21a, FrameFont(10, true));
    t += DrawFittedLine(painter, titles, t, Texts.Text21b, FrameFont(9));
    DrawFittedLine(painter, titles, t, Texts.Text21c, FrameFont(9));
    {
        const QRectF c = cell(1, 1);
        // The single line is centred vertically by hand, because DrawLine places text from a top
        // coordinate.
        DrawLine(painter, c, c.top() + (c.height() - QFontMetricsF(valueBold, painter.device()).height()) / 2,
                 Texts.Text22a, valueBold);
    }
    field(1, 2, Texts.Text23a, "", value);

    // The program line, the annex and the paper size.
    {
        const QRectF c = cell(2, 0);
        DrawLine(painter, c, c.top(), Texts.ProgramLine, FrameFont(5.5));
    }
    field(2, 1, Texts.Text32a, Texts.Text32b, valueBold);
    field(2, 2, Texts.Text33a, Texts.Text33b, value);
}

void TKPageFrame::DrawWatermark(QPainter& painter, const QRectF& area) const
{
    const std::string text = WatermarkText(WatermarkKind);
    if (text.empty() || area.width() <= 0 || area.height() <= 0) return;
    painter.save();
    // The text runs along the rising diagonal. In an area of 400 x 300 the angle is about 36.9
    // degrees and the diagonal 500, so the text is scaled to 80 % of it, 400 wide.
    const double angle = std::atan2(area.height(), area.width());
    const double diagonal = std::hypot(area.width(), area.height());
    QFont font = FrameFont(72, true);
    const QFontMetricsF fm(font, painter.device());
    const double scale = 0.8 * diagonal / std::max(1.0, fm.horizontalAdvance(Q(text)));
    painter.translate(area.center());
    // The angle is negated because y grows downwards and a positive Qt rotation turns clockwise.
    painter.rotate(-angle * 180.0 / M_PI);
    painter.scale(scale, scale);
    painter.setFont(font);
    painter.setPen(QColor(200, 200, 200, 110));
    // The box is centred on the origin, which the translation put at the middle of the area.
    painter.drawText(QRectF(-fm.horizontalAdvance(Q(text)) / 2, -fm.height() / 2, fm.horizontalAdvance(Q(text)), fm.height()),
                     Qt::AlignCenter, Q(text));
    painter.restore();
}

QImage FramePicture(const TKPageFrame& frame, double paperWidthMM, double paperHeightMM, int pixelWidth)
{
    // The negated comparisons also reject NaN; bad sizes give a null image.
    if (!(paperWidthMM > 0) || !(paperHeightMM > 0) || pixelWidth <= 0) return {};
    // Height follows the paper's proportions: 1000 pixels across a 297 x 210 mm sheet give 707
    // rows.
    const int pixelHeight = std::max(1, int(std::lround(pixelWidth * paperHeightMM / paperWidthMM)));
    QImage image(pixelWidth, pixelHeight, QImage::Format_ARGB32_Premultiplied);
    // The resolution must be set before drawing, as Draw takes its millimetre scale from it. Here
    // 1000 pixels over 297 mm are 3367 dots per metre, about 86 dpi.
    image.setDotsPerMeterX(int(std::lround(pixelWidth / (paperWidthMM / 1000.0))));
    image.setDotsPerMeterY(int(std::lround(pixelHeight / (paperHeightMM / 1000.0))));
    image.fill(Qt::white);
    QPainter painter(&image);
    frame.Draw(painter, QRectF(0, 0, pixelWidth, pixelHeight));
    // Painting is ended before the image is handed back, so no painter is still active on it.
    painter.end();
    return image;
}
