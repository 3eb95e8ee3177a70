/*
 * Draws laid-out pages through QPainter. Paint maps page units onto the target rectangle, then
 * sends the page's items, the decoration's items and last the watermark to the painter; Render
 * does the same into a fresh image. Text goes through two caches, one of fonts by size, style,
 * resolution and device type, and in each font one of measured widths, so that a run can be scaled
 * to the width the layout gave it. Decoded pictures are kept by index until ReleasePictures. The
 * remembered font fontSet_ holds within one Paint call alone, so Paint clears it on entry and on
 * exit.
 */
#include "MKReportPainter.h"

#include <cmath>
#include <iterator>
#include <optional>
#include <string>
#include <utility>

#include <QByteArray>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QPaintDevice>

#include "MKFileLimits.h"
#include "MKReportDecoration.h"

namespace {

// Widths the screen font gives that differ from the layout's by more than this are corrected
// by a horizontal scale, so a run never runs into the next cell.
constexpr double kWidthTolerance = 0.002; // relative
// The watermark lies over the content, drawn translucent so the content stays readable.
constexpr int kWatermarkAlpha = 110;

// A size of 12 on a 96 dpi device becomes 9 points, which Qt turns back into 12 painter units. The
// dpi must therefore be that of the device painted on; the page scale set in Paint comes on top of
// it.
QFont ScreenFont(const TReportFont& f, double dpi)
{
    QFont font(kReportScreenFontFamily);
    font.setStyleHint(QFont::SansSerif);
    // The painter works in points: a point size of size x 72 / dpi makes the font's em
    // exactly `size` painter units high on a device of that resolution.
    font.setPointSizeF(f.Size * 72.0 / dpi);
    font.setBold(f.Bold);
    font.setItalic(f.Italic);
    // Kerning would shift the advances pair by pair and hinting could round them to device pixels;
    // either would take a run away from the width the layout gave it.
    font.setKerning(false);
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setStyleStrategy(QFont::PreferOutline);
    return font;
}

// The colour is packed with red in bits 16 to 23, green in 8 to 15 and blue in 0 to 7: 0xFF8000
// gives 255, 128, 0. Higher bits are ignored.
QColor ToColor(TReportColor c, int alpha = 255)
{
    return QColor(static_cast<int>((c >> 16) & 0xFF), static_cast<int>((c >> 8) & 0xFF),
                  static_cast<int>(c & 0xFF), alpha);
}

QRectF ToRect(const TReportRect& r)
{
    return QRectF(r.X, r.Y, r.Width, r.Height);
}

} // namespace

// One loaded face is enough for true, so a partly installed family counts as found. Once the
// family is listed, later calls end at the first test.
bool EnsureReportScreenFont()
{
    if (QFontDatabase::families().contains(kReportScreenFontFamily)) return true;
    bool loaded = false;
    for (const char* folder :
         {"/usr/share/fonts/truetype/liberation2/", "/usr/share/fonts/truetype/liberation/"})
        for (const char* file : {"LiberationSans-Regular.ttf", "LiberationSans-Bold.ttf",
                                 "LiberationSans-Italic.ttf", "LiberationSans-BoldItalic.ttf"})
        {
            // Read through the opener (a regular file of a font's size), then handed over.
            std::optional<std::string> bytes;
            // A file the opener refuses leaves `bytes` empty, and the loop goes on with the next
            // face.
            try {
                if (std::optional<TKBoundedFile> f = TKBoundedFile::OpenIfExists(std::string(folder) + file, file_kinds::Font))
                    bytes = f->ReadAll();
            } catch (const ETextFileError&) {
            }
            // Qt answers -1 for data it cannot use as a font, hence the test for 0 or more.
            if (bytes && QFontDatabase::addApplicationFontFromData(QByteArray(bytes->data(), qsizetype(bytes->size()))) >= 0)
                loaded = true;
        }
    return loaded;
}

QImage ReportPictureToImage(const TReportPicture& picture)
{
    if (picture.Empty()) return {};
    if (picture.Format == TReportPictureFormat::Rgb8) {
        // Widened before multiplying so the product is not formed in int. The size must match
        // exactly, as QImage reads the buffer without knowing its length: 100 x 50 pixels need
        // 15000 bytes.
        const qsizetype need = static_cast<qsizetype>(picture.Width) * picture.Height * 3;
        if (static_cast<qsizetype>(picture.Data.size()) != need) return {};
        // The rows are packed, so the row length is given. QImage would otherwise expect rows
        // padded to 4 bytes: 16 instead of 15 for a width of 5.
        QImage view(picture.Data.data(), picture.Width, picture.Height, picture.Width * 3,
                    QImage::Format_RGB888);
        // `view` only borrows the picture's bytes, and the picture may be a temporary from
        // source_; the copy owns its pixels.
        return view.copy();
    }
    QImage image;
    image.loadFromData(picture.Data.data(), static_cast<int>(picture.Data.size()));
    return image;
}

TKReportPagePainter::TKReportPagePainter(const TReportPages& report,
                                         std::function<TReportPicture(std::size_t)> pictures)
    : report_(report), source_(std::move(pictures))
{
    // Has to come before the first font is made, or Qt would resolve the unknown family to a
    // substitute with other widths.
    EnsureReportScreenFont();
}

// A bad index or an unreadable picture is stored as a null image, so it is not tried again on each
// draw. The reference stays valid while other pictures are added, as map nodes do not move;
// ReleasePictures ends it.
const QImage& TKReportPagePainter::Picture(int index)
{
    auto it = pictures_.find(index);
    if (it != pictures_.end()) return it->second;
    QImage image;
    if (index >= 0 && index < static_cast<int>(report_.Pictures.size()))
        image = source_ ? ReportPictureToImage(source_(static_cast<size_t>(index)))
                        : ReportPictureToImage(report_.Pictures[static_cast<size_t>(index)]);
    return pictures_.emplace(index, std::move(image)).first->second;
}

double TKReportPagePainter::ScreenTextWidth(const TReportTextItem& text)
{
    EnsureReportScreenFont();
    // At 72 dpi one painter unit is one point.
    QImage probe(1, 1, QImage::Format_RGB32);
    // QImage keeps its resolution in dots per metre: 72 / 0.0254 rounds to 2835, which reads back
    // as 72 dpi.
    probe.setDotsPerMeterX(static_cast<int>(std::lround(72 / 0.0254)));
    probe.setDotsPerMeterY(static_cast<int>(std::lround(72 / 0.0254)));
    const QFont font = ScreenFont(text.Font, probe.logicalDpiY());
    return QFontMetricsF(font, &probe).horizontalAdvance(QString::fromStdString(text.Text));
}

// The colour is not part of the key, since DrawText sets it through the pen. The fonts are held by
// pointer so that their addresses, kept in fontSet_ and in callers' references, survive the growth
// of the vector.
TKReportPagePainter::TScreenFont& TKReportPagePainter::ScreenFontAt(const TReportFont& f, double dpi,
                                                                   const QPaintDevice* device)
{
    const int type = device ? device->devType() : 0;
    for (const std::unique_ptr<TScreenFont>& known : fonts_)
        if (known->Size == f.Size && known->Bold == f.Bold && known->Italic == f.Italic && known->Dpi == dpi &&
            known->DeviceType == type)
            return *known;
    auto made = std::make_unique<TScreenFont>();
    made->Size = f.Size;
    made->Bold = f.Bold;
    made->Italic = f.Italic;
    made->Dpi = dpi;
    made->DeviceType = type;
    made->Font = ScreenFont(f, dpi);
    made->Metrics = std::make_unique<QFontMetricsF>(made->Font, device);
    fonts_.push_back(std::move(made));
    return *fonts_.back();
}

double TKReportPagePainter::MeasuredWidth(TScreenFont& font, const TReportTextItem& t)
{
    // Bounded: a very long report of unique numbers would otherwise gather them all.
    constexpr std::size_t kMostWidths = 1 << 16;
    if (const auto it = font.Widths.find(t.Text); it != font.Widths.end()) return it->second;
    const double width = font.Metrics->horizontalAdvance(QString::fromStdString(t.Text));
    // A full table is emptied as a whole; the cost is measuring the texts again.
    if (font.Widths.size() >= kMostWidths) font.Widths.clear();
    font.Widths.emplace(t.Text, width);
    return width;
}

void TKReportPagePainter::DrawText(QPainter& painter, const TReportTextItem& t)
{
    if (t.Text.empty()) return;
    const double dpi = painter.device() ? painter.device()->logicalDpiY() : 72.0;
    TScreenFont& screen = ScreenFontAt(t.Font, dpi, painter.device());
    const QString text = QString::fromStdString(t.Text);
    // A state change costs a printer's engine more than the text: the font and the pen are set
    // only when they change. Text is drawn with the pen's colour alone.
    if (fontSet_ != &screen || fontDevice_ != painter.device()) {
        painter.setFont(screen.Font);
        // This holds only while nobody else sets a font on the painter. Code that does so must
        // restore it or clear fontSet_.
        fontSet_ = &screen;
        fontDevice_ = painter.device();
    }
    const QColor colour = ToColor(t.Font.Color);
    // The pen is read back from the painter and not remembered, because lines and boxes drawn in
    // between change it.
    const QPen& pen = painter.pen();
    if (pen.style() != Qt::SolidLine || pen.brush().style() != Qt::SolidPattern || pen.color() != colour)
        painter.setPen(colour);
    const double measured = MeasuredWidth(screen, t);
    // A run measured at 50 for a width of 49.5 is 1% off, beyond the 0.2% allowed, and is drawn
    // with a horizontal scale of 0.99.
    if (measured > 0 && t.Width > 0 && std::abs(measured / t.Width - 1) > kWidthTolerance) {
        // The font was set before this save, so the restore keeps it and fontSet_ stays true.
        painter.save();
        // The origin moves to the start of the run first, so that the scale changes its width and
        // not its place.
        painter.translate(t.X, t.Y);
        painter.scale(t.Width / measured, 1.0);
        painter.drawText(QPointF(0, 0), text);
        painter.restore();
    } else {
        painter.drawText(QPointF(t.X, t.Y), text);
    }
    // The bars take the laid-out width, not the measured one, and are centred on their offset by
    // half the thickness. Y grows downward: the underline adds its offset to the baseline, the
    // strike-out subtracts it.
    const double thick = kDecorationThickness * t.Font.Size;
    if (t.Font.Underline)
        painter.fillRect(QRectF(t.X, t.Y + kUnderlineOffset * t.Font.Size - thick / 2, t.Width, thick),
                         ToColor(t.Font.Color));
    if (t.Font.StrikeOut)
        painter.fillRect(QRectF(t.X, t.Y - kStrikeOutOffset * t.Font.Size - thick / 2, t.Width, thick),
                         ToColor(t.Font.Color));
}

void TKReportPagePainter::DrawItem(QPainter& painter, const TReportItem& item)
{
    if (const auto* t = std::get_if<TReportTextItem>(&item)) {
        DrawText(painter, *t);
    } else if (const auto* l = std::get_if<TReportLineItem>(&item)) {
        // Flat caps end the line exactly at its end points, without half a pen width more.
        QPen pen(ToColor(l->Color), l->PenWidth, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
        painter.setPen(pen);
        painter.drawLine(QPointF(l->X1, l->Y1), QPointF(l->X2, l->Y2));
    } else if (const auto* b = std::get_if<TReportBoxItem>(&item)) {
        // The fill comes first, as the outline's inner half would otherwise be covered.
        if (b->Filled) painter.fillRect(ToRect(b->Box), ToColor(b->FillColor));
        if (b->Stroked) {
            painter.setPen(
                QPen(ToColor(b->PenColor), b->PenWidth, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
            painter.setBrush(Qt::NoBrush);
            painter.drawRect(ToRect(b->Box));
        }
    } else if (const auto* p = std::get_if<TReportPictureItem>(&item)) {
        const QImage& image = Picture(p->Picture);
        if (!image.isNull()) painter.drawImage(ToRect(p->Box), image);
    }
}

void TKReportPagePainter::ReleasePictures()
{
    // No step in the loop header: erase already returns the next element.
    for (auto it = pictures_.begin(); it != pictures_.end();)
        it = it->first == report_.Decoration.LogoPicture ? std::next(it) : pictures_.erase(it);
}

void TKReportPagePainter::Paint(QPainter& painter, size_t index, const QRectF& target)
{
    if (index >= report_.Pages.size()) return;
    Paint(painter, report_.Pages[index], target);
}

void TKReportPagePainter::Paint(QPainter& painter, const TReportPage& page, const QRectF& target)
{
    // Written as a negated comparison so that NaN is refused along with zero and negative sizes,
    // which the scale below divides by.
    if (!(report_.PageWidth > 0) || !(report_.PageHeight > 0)) return;
    painter.save();
    fontSet_ = nullptr;
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    painter.translate(target.topLeft());
    // A page of 595 x 842 on a target of 1190 x 1684 is scaled by 2 both ways; from here on all
    // coordinates are page units.
    painter.scale(target.width() / report_.PageWidth, target.height() / report_.PageHeight);
    painter.fillRect(QRectF(0, 0, report_.PageWidth, report_.PageHeight), Qt::white);
    painter.setClipRect(QRectF(0, 0, report_.PageWidth, report_.PageHeight));

    const TKPageDecoration deco = BuildPageDecoration(report_, page);
    for (const TReportItem& item : page.Items)
        DrawItem(painter, item);
    for (const TReportItem& item : deco.Items)
        DrawItem(painter, item);

    if (deco.Watermark.On) {
        const TKWatermark& w = deco.Watermark;
        const double dpi = painter.device() ? painter.device()->logicalDpiY() : 72.0;
        painter.save();
        // Intersecting keeps the page's own clip in force, so the watermark cannot leave the page.
        painter.setClipRect(ToRect(w.Area), Qt::IntersectClip);
        painter.translate(w.CentreX, w.CentreY);
        painter.rotate(-w.Angle); // counter-clockwise on the page; y grows downward here
        painter.setFont(ScreenFont(w.Font, dpi));
        painter.setPen(ToColor(w.Font.Color, kWatermarkAlpha));
        // Centres the text on the rotated origin: with a width of 200 and a cap height of 40 the
        // baseline starts at (-100, 20).
        painter.drawText(QPointF(-w.TextWidth / 2, w.CapHeight / 2), QString::fromStdString(w.Text));
        painter.restore();
    }
    painter.restore();
    // The restore gave the painter its caller's font back, so the remembered one no longer
    // applies.
    fontSet_ = nullptr;
}

// Page units are 1/72 inch: 595 x 842 at 96 dpi gives 793 x 1123 pixels. An index beyond the
// report gives a white image.
QImage TKReportPagePainter::Render(size_t index, double dpi)
{
    const int w = static_cast<int>(std::lround(report_.PageWidth / 72.0 * dpi));
    const int h = static_cast<int>(std::lround(report_.PageHeight / 72.0 * dpi));
    QImage image(std::max(1, w), std::max(1, h), QImage::Format_RGB32);
    // Set before the painter opens the image, because the point sizes of the fonts are worked out
    // from this resolution.
    image.setDotsPerMeterX(static_cast<int>(std::lround(dpi / 0.0254)));
    image.setDotsPerMeterY(static_cast<int>(std::lround(dpi / 0.0254)));
    image.fill(Qt::white);
    QPainter painter(&image);
    Paint(painter, index, QRectF(0, 0, image.width(), image.height()));
    painter.end();
    return image;
}
