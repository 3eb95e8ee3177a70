#include "MKReportPdf.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>

#include "MKFontMetrics.h"
#include "MKPdfWriter.h"
#include "MKPictureCodec.h"
#include "MKTextFile.h"
#include "MKTrueTypeFont.h"
#include "MKReportDecoration.h"
#include "MKReportErrors.h"
#include "MKReportSettings.h"

void ApplyPdfPreset(TKPdfExportSettings& s)
{
    int resolution = 0;
    int quality = 0;
    if (!PdfPicturePreset(s.PictureQuality, resolution, quality)) return;
    s.ImageResolution = resolution;
    s.ImageQuality = quality;
}

namespace {

void CheckSettings(const TKPdfExportSettings& s)
{
    if (s.ImageQuality < 1 || s.ImageQuality > 100)
        throw EReportError("The PDF image quality " + std::to_string(s.ImageQuality) +
                           " lies outside 1 to 100");
    if (s.ImageResolution < 1)
        throw EReportError("The PDF image resolution " + std::to_string(s.ImageResolution) +
                           " dpi is not valid");
}

// The embedded faces of a document: each Liberation Sans face is added to the document the
// first time a text needs it.
class EmbeddedFaces {
public:
    explicit EmbeddedFaces(TKPdfDocument& doc) : doc_(doc) {}
    // The document's font index of a face (-1 when its font file cannot be had), and the font.
    int Index(TFontFace face, const TKTrueTypeFont*& font)
    {
        const auto k = static_cast<size_t>(face) & 3u;
        font = ReportTrueTypeFont(face);
        if (!font) return -1;
        if (index_[k] < 0) index_[k] = doc_.AddEmbeddedFont(*font);
        return index_[k];
    }
    // The document's font index of the fallback font (-1 when there is none).
    int FallbackIndex()
    {
        const TKTrueTypeFont* font = ReportFallbackFont();
        if (!font) return -1;
        if (fallback_ < 0) fallback_ = doc_.AddEmbeddedFont(*font);
        return fallback_;
    }
    TKPdfDocument& Document() { return doc_; }

private:
    TKPdfDocument& doc_;
    int index_[4] = {-1, -1, -1, -1};
    int fallback_ = -1;
};

// Whether a text holds a character that Windows-1252 lacks (stray bytes count as Windows-1252).
bool NeedsEmbeddedFont(std::string_view text)
{
    for (size_t i = 0; i < text.size();) {
        if (static_cast<unsigned char>(text[i]) < 0x80) {
            ++i;
            continue;
        }
        char32_t cp = 0;
        const size_t n = TKTextEncoding::DecodeUtf8At(text, i, cp);
        if (n && TKTextEncoding::Windows1252Byte(cp) < 0) return true;
        i += n ? n : 1;
    }
    return false;
}

// Draws report items into a page's content stream, converting from the report's top-left,
// y-down coordinates; keeps the graphics state to avoid repeating operators.
class PageDrawer {
public:
    PageDrawer(TKPdfContent& out, double pageHeight, EmbeddedFaces& faces)
        : out_(out), h_(pageHeight), faces_(faces)
    {
    }

    void Fill(TReportColor c)
    {
        if (fill_ != static_cast<int64_t>(c)) out_.SetFillColor(c);
        fill_ = c;
    }
    void Stroke(TReportColor c, double width)
    {
        if (stroke_ != static_cast<int64_t>(c)) out_.SetStrokeColor(c);
        stroke_ = c;
        if (width != width_) out_.SetLineWidth(width);
        width_ = width;
    }

    void Draw(const TReportTextItem& t)
    {
        if (t.Text.empty()) return;
        Fill(t.Font.Color);
        if (NeedsEmbeddedFont(t.Text))
            DrawMixedText(t);
        else
            out_.Text(t.X, h_ - t.Y, PdfFontFor(t.Font.Bold, t.Font.Italic), t.Font.Size, t.Text);
        const double thick = kDecorationThickness * t.Font.Size;
        if (t.Font.Underline) {
            const double y = t.Y + kUnderlineOffset * t.Font.Size;
            out_.Rectangle(t.X, h_ - y - thick / 2, t.Width, thick, true, false);
        }
        if (t.Font.StrikeOut) {
            const double y = t.Y - kStrikeOutOffset * t.Font.Size;
            out_.Rectangle(t.X, h_ - y - thick / 2, t.Width, thick, true, false);
        }
    }
    void Draw(const TReportLineItem& l)
    {
        Stroke(l.Color, l.PenWidth);
        out_.Line(l.X1, h_ - l.Y1, l.X2, h_ - l.Y2);
    }
    void Draw(const TReportBoxItem& b)
    {
        const TReportRect& r = b.Box;
        if (b.Filled) {
            Fill(b.FillColor);
            out_.Rectangle(r.X, h_ - r.Y - r.Height, r.Width, r.Height, true, false);
        }
        if (b.Stroked) {
            Stroke(b.PenColor, b.PenWidth);
            out_.Rectangle(r.X, h_ - r.Y - r.Height, r.Width, r.Height, false, true);
        }
    }
    void DrawPicture(const TReportPictureItem& p, int image)
    {
        if (image < 0) return;
        const TReportRect& r = p.Box;
        out_.Image(image, r.X, h_ - r.Y - r.Height, r.Width, r.Height);
    }
    void Draw(const TKWatermark& w)
    {
        Fill(w.Font.Color);
        const double a = w.Angle * std::numbers::pi / 180.0;
        const double c = std::cos(a), s = std::sin(a);
        // The text's start point: half its width back along the baseline and half the capital
        // height down, from the centre (PDF coordinates, y up).
        const double cx = w.CentreX, cy = h_ - w.CentreY;
        const double x = cx - c * w.TextWidth / 2 + s * w.CapHeight / 2;
        const double y = cy - s * w.TextWidth / 2 - c * w.CapHeight / 2;
        out_.RotatedText(x, y, c, s, PdfFontFor(w.Font.Bold, w.Font.Italic), w.Font.Size, w.Text);
    }

private:
    // A text with characters outside Windows-1252: the pieces Helvetica can show are drawn in
    // it, the others in the embedded face or, for letters the face lacks, in the fallback font,
    // each piece where the layout's widths put it. A character neither has is drawn as "?", as
    // the layout measured it.
    void DrawMixedText(const TReportTextItem& t)
    {
        const TFontFace face = FontFaceOf(t.Font.Bold, t.Font.Italic);
        const TKTrueTypeFont* own = nullptr;
        const int ownIndex = faces_.Index(face, own);
        double x = t.X;
        std::string plain;
        std::vector<std::uint16_t> glyphs;
        double glyphsWidth = 0;
        int index = -1; // the font of the glyphs run
        auto flushPlain = [&] {
            if (plain.empty()) return;
            out_.Text(x, h_ - t.Y, PdfFontFor(t.Font.Bold, t.Font.Italic), t.Font.Size, plain);
            x += TextWidth(plain, face, t.Font.Size);
            plain.clear();
        };
        auto flushGlyphs = [&] {
            if (glyphs.empty()) return;
            out_.GlyphText(x, h_ - t.Y, index, t.Font.Size, glyphs);
            x += glyphsWidth * t.Font.Size / 1000.0;
            glyphs.clear();
            glyphsWidth = 0;
        };
        const std::string_view text(t.Text);
        for (size_t i = 0; i < text.size();) {
            char32_t cp = 0;
            const size_t n = TKTextEncoding::DecodeUtf8At(text, i, cp);
            const std::string_view piece = text.substr(i, n ? n : 1);
            i += n ? n : 1;
            if (!n || TKTextEncoding::Windows1252Byte(cp) >= 0) {
                flushGlyphs();
                plain += piece;
                continue;
            }
            std::uint16_t glyph = 0;
            const TKTrueTypeFont* font = ReportGlyphFont(face, cp, glyph);
            const int fontIndex = !font ? -1 : font == own ? ownIndex : faces_.FallbackIndex();
            if (glyph == 0 || fontIndex < 0) {
                flushGlyphs();
                plain += '?';
                continue;
            }
            flushPlain();
            if (fontIndex != index) flushGlyphs();
            index = fontIndex;
            const int width = font->Advance1000(glyph);
            faces_.Document().UseGlyph(index, glyph, width, cp);
            glyphs.push_back(glyph);
            glyphsWidth += width;
        }
        flushPlain();
        flushGlyphs();
    }

    TKPdfContent& out_;
    double h_;
    EmbeddedFaces& faces_;
    int64_t fill_ = 0; // PDF starts with black for both
    int64_t stroke_ = 0;
    double width_ = 1.0;
};

struct Builder {
    const TKPdfExportSettings& settings;
    TKPdfDocument doc;
    std::map<int, int> images; // report picture -> PDF image
    EmbeddedFaces faces{doc};

    // The largest box each picture is drawn in on `page` and its decoration.
    static void NoteBoxes(const TReportPages& report, const TReportPage& page,
                          std::map<int, std::pair<double, double>>& boxes)
    {
        auto note = [&](const TReportPictureItem& p) {
            if (p.Picture < 0 || p.Picture >= static_cast<int>(report.Pictures.size())) return;
            auto& b = boxes[p.Picture];
            b.first = std::max(b.first, std::abs(p.Box.Width));
            b.second = std::max(b.second, std::abs(p.Box.Height));
        };
        for (const TReportItem& item : page.Items)
            if (auto* p = std::get_if<TReportPictureItem>(&item)) note(*p);
        for (const TReportItem& item : BuildPageDecoration(report, page).Items)
            if (auto* p = std::get_if<TReportPictureItem>(&item)) note(*p);
    }
    void AddPicture(const TReportPages& report, int index, const std::pair<double, double>& box)
    {
        if (images.count(index)) return;
        const TReportPicture& pic = report.Pictures[static_cast<size_t>(index)];
        if (pic.Empty()) return;
        TKRgbImage decoded;
        const TKRgbView rgb = ReportPicturePixels(pic, decoded);
        const int w = PixelsAtResolution(box.first / kPointsPerInch, settings.ImageResolution, rgb.Width);
        const int h = PixelsAtResolution(box.second / kPointsPerInch, settings.ImageResolution, rgb.Height);
        // At its own size a picture is encoded from its pixels where they are, or was encoded
        // so where it was drawn.
        const bool ownSize = w == rgb.Width && h == rgb.Height;
        if (ownSize && pic.Format == TReportPictureFormat::Rgb8 && !pic.Jpeg.empty() &&
            pic.JpegQuality == settings.ImageQuality)
            images[index] = doc.AddJpeg(pic.Jpeg);
        else
            images[index] =
                doc.AddJpeg(ownSize ? EncodeJpeg(rgb, settings.ImageQuality)
                                    : EncodeJpeg(ResampleImage(rgb, w, h), settings.ImageQuality));
    }
    // Every picture of all pages, each at the largest box it is drawn in.
    void AddPictures(const TReportPages& report)
    {
        std::map<int, std::pair<double, double>> boxes;
        for (const TReportPage& page : report.Pages)
            NoteBoxes(report, page, boxes);
        for (const auto& [index, box] : boxes)
            AddPicture(report, index, box);
    }
    int ImageOf(int picture) const
    {
        auto it = images.find(picture);
        return it == images.end() ? -1 : it->second;
    }
    void DrawItems(PageDrawer& d, const std::vector<TReportItem>& items)
    {
        for (const TReportItem& item : items) {
            if (auto* p = std::get_if<TReportPictureItem>(&item))
                d.DrawPicture(*p, ImageOf(p->Picture));
            else
                std::visit(
                    [&](const auto& v) {
                        if constexpr (!std::is_same_v<std::decay_t<decltype(v)>, TReportPictureItem>)
                            d.Draw(v);
                    },
                    item);
        }
    }
    TKPdfContent PageContent(const TReportPages& report, const TReportPage& page)
    {
        TKPdfContent content;
        PageDrawer drawer(content, report.PageHeight, faces);
        const TKPageDecoration deco = BuildPageDecoration(report, page);
        if (deco.Watermark.On) drawer.Draw(deco.Watermark); // under the content
        DrawItems(drawer, page.Items);
        DrawItems(drawer, deco.Items);
        return content;
    }
    void Start()
    {
        CheckSettings(settings);
        doc.SetCompression(settings.Compression);
        if (!settings.CreationDate.empty()) doc.SetCreationDate(settings.CreationDate);
    }
};

} // namespace

struct TKReportPdfStream::TState {
    TKPdfExportSettings Settings;
    Builder B{Settings, {}, {}};
    // The boxes the decoration of a decorated page draws its pictures in (the logo).
    std::map<int, std::pair<double, double>> DecorationBoxes;
    bool Started = false;
};

TKReportPdfStream::TKReportPdfStream(const TKPdfExportSettings& settings,
                                     std::function<void(std::string_view)> write)
    : s_(std::make_unique<TState>())
{
    s_->Settings = settings;
    s_->B.Start();
    s_->B.doc.BeginStream(std::move(write));
}

TKReportPdfStream::~TKReportPdfStream() = default;

void TKReportPdfStream::AddPage(const TReportPages& report, const TReportPage& page)
{
    Builder& b = s_->B;
    if (!s_->Started) {
        s_->Started = true;
        TReportPage decorated;
        NoteBoxesOfDecoration(report, decorated);
    }
    // A picture goes into the file with the first page that shows it, at the largest box of
    // that page and of the page decoration (the logo is drawn larger on the front page).
    std::map<int, std::pair<double, double>> boxes;
    Builder::NoteBoxes(report, page, boxes);
    for (auto& [index, box] : boxes) {
        if (auto it = s_->DecorationBoxes.find(index); it != s_->DecorationBoxes.end()) {
            box.first = std::max(box.first, it->second.first);
            box.second = std::max(box.second, it->second.second);
        }
        b.AddPicture(report, index, box);
    }
    b.doc.AddPage(report.PageWidth, report.PageHeight, b.PageContent(report, page));
}

void TKReportPdfStream::NoteBoxesOfDecoration(const TReportPages& report, const TReportPage& page)
{
    for (const TReportItem& item : BuildPageDecoration(report, page).Items)
        if (auto* p = std::get_if<TReportPictureItem>(&item)) {
            auto& box = s_->DecorationBoxes[p->Picture];
            box.first = std::max(box.first, std::abs(p->Box.Width));
            box.second = std::max(box.second, std::abs(p->Box.Height));
        }
}

void TKReportPdfStream::Finish(const TReportPages& report)
{
    s_->B.doc.SetTitle(report.Title);
    s_->B.doc.FinishStream();
}

size_t TKReportPdfStream::PageCount() const
{
    return s_->B.doc.PageCount();
}

std::string RenderReportPdf(const TReportPages& report, const TKPdfExportSettings& settings)
{
    Builder b{settings, {}, {}};
    b.Start();
    b.doc.SetTitle(report.Title);
    b.AddPictures(report);
    for (const TReportPage& page : report.Pages)
        b.doc.AddPage(report.PageWidth, report.PageHeight, b.PageContent(report, page));
    return b.doc.Save();
}

void WriteReportPdf(const TReportPages& report, const TKPdfExportSettings& settings,
                    const std::filesystem::path& path)
{
    const std::string bytes = RenderReportPdf(report, settings);
    WriteReportFile(path, bytes);
}

std::vector<std::string> ReportPdfContentStreams(const TReportPages& report,
                                                 const TKPdfExportSettings& settings)
{
    Builder b{settings, {}, {}};
    b.Start();
    b.AddPictures(report);
    std::vector<std::string> streams;
    for (const TReportPage& page : report.Pages)
        streams.push_back(b.PageContent(report, page).Operators());
    return streams;
}
