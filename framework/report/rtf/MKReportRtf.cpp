#include "MKReportRtf.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "MKFontMetrics.h"
#include "MKPictureCodec.h"
#include "MKReportErrors.h"
#include "MKRtfWriter.h"

namespace {

// Runs whose baselines differ by less than this form one line.
constexpr double kSameLine = 0.5;   // points
constexpr double kTouching = 0.5;   // points between the end of a run and the next run's start
constexpr int kMaxPictureDpi = 300; // raw pictures are stored at most this fine

struct Block {
    double Top = 0;      // where the block starts on the page
    double Baseline = 0; // text lines: the common baseline
    std::vector<const TReportTextItem*> Runs;
    const TReportPictureItem* Picture = nullptr;
};

std::vector<Block> PageBlocks(const TReportPage& page)
{
    std::vector<const TReportTextItem*> texts;
    std::vector<Block> blocks;
    for (const TReportItem& item : page.Items) {
        if (const auto* t = std::get_if<TReportTextItem>(&item); t && !t->Text.empty()) texts.push_back(t);
        if (const auto* p = std::get_if<TReportPictureItem>(&item)) {
            Block b;
            b.Top = p->Box.Y;
            b.Picture = p;
            blocks.push_back(b);
        }
    }
    std::stable_sort(texts.begin(), texts.end(),
                     [](const TReportTextItem* a, const TReportTextItem* b) { return a->Y < b->Y; });
    for (const TReportTextItem* t : texts) {
        Block* line = nullptr;
        for (auto it = blocks.rbegin(); it != blocks.rend(); ++it)
            if (!it->Picture && std::abs(it->Baseline - t->Y) < kSameLine) {
                line = &*it;
                break;
            }
        if (!line) {
            Block b;
            b.Baseline = t->Y;
            blocks.push_back(b);
            line = &blocks.back();
        }
        line->Runs.push_back(t);
    }
    for (Block& b : blocks) {
        if (b.Picture) continue;
        std::stable_sort(b.Runs.begin(), b.Runs.end(),
                         [](const TReportTextItem* x, const TReportTextItem* y) { return x->X < y->X; });
        double size = 0;
        for (const TReportTextItem* r : b.Runs)
            size = std::max(size, r->Font.Size);
        b.Top = b.Baseline - kFontAscent * size;
    }
    std::stable_sort(blocks.begin(), blocks.end(),
                     [](const Block& a, const Block& b) { return a.Top < b.Top; });
    return blocks;
}

struct RtfPicture {
    TKRtfPictureKind Kind = TKRtfPictureKind::Png;
    std::string Bytes;
    int Width = 0, Height = 0;
};

RtfPicture PictureFor(const TReportPicture& pic, double boxWidth, double boxHeight)
{
    RtfPicture out;
    const auto* data = reinterpret_cast<const char*>(pic.Data.data());
    if (pic.Format == TReportPictureFormat::Png || pic.Format == TReportPictureFormat::Jpeg) {
        // Decoding checks the file and gives its true size.
        const TKRgbImage rgb = DecodeReportPicture(pic);
        out.Kind = pic.Format == TReportPictureFormat::Png ? TKRtfPictureKind::Png : TKRtfPictureKind::Jpeg;
        out.Bytes.assign(data, pic.Data.size());
        out.Width = rgb.Width;
        out.Height = rgb.Height;
        return out;
    }
    const TKRgbImage rgb = DecodeReportPicture(pic);
    const int w = PixelsAtResolution(boxWidth / kPointsPerInch, kMaxPictureDpi, rgb.Width);
    const int h = PixelsAtResolution(boxHeight / kPointsPerInch, kMaxPictureDpi, rgb.Height);
    const TKRgbImage scaled = ResampleImage(rgb, w, h);
    out.Bytes = EncodePng(scaled);
    out.Width = scaled.Width;
    out.Height = scaled.Height;
    return out;
}

} // namespace

std::string RenderReportRtf(const TReportPages& report)
{
    TKRtfDocument doc;
    const TReportRect& body = report.Body;
    const double left = body.Width > 0 ? body.X : report.MarginLeft;
    const double right = body.Width > 0 ? report.PageWidth - body.X - body.Width : report.MarginRight;
    const double top = body.Height > 0 ? body.Y : report.MarginTop;
    const double bottom = body.Height > 0 ? report.PageHeight - body.Y - body.Height : report.MarginBottom;
    doc.SetPaper(report.PageWidth, report.PageHeight, left, right, top, bottom, report.Landscape);
    std::map<std::pair<int, std::pair<long, long>>, RtfPicture> pictures; // by picture and box size

    for (size_t k = 0; k < report.Pages.size(); ++k) {
        const TReportPage& page = report.Pages[k];
        if (k) doc.PageBreak();
        // The front page has no header area: it starts at the top margin.
        double y = page.IsFrontPage ? std::min(top, report.MarginTop) : top;
        for (const Block& b : PageBlocks(page)) {
            if (b.Picture) {
                const TReportPictureItem& p = *b.Picture;
                if (p.Picture < 0 || p.Picture >= static_cast<int>(report.Pictures.size())) continue;
                const TReportPicture& pic = report.Pictures[static_cast<size_t>(p.Picture)];
                if (pic.Empty()) continue;
                const auto key = std::make_pair(
                    p.Picture, std::make_pair(std::lround(p.Box.Width), std::lround(p.Box.Height)));
                auto it = pictures.find(key);
                if (it == pictures.end())
                    it = pictures.emplace(key, PictureFor(pic, p.Box.Width, p.Box.Height)).first;
                doc.BeginParagraph({}, std::max(0.0, p.Box.Y - y), 0, std::max(0.0, p.Box.X - left));
                doc.Picture(it->second.Kind, it->second.Bytes, it->second.Width, it->second.Height,
                            p.Box.Width, p.Box.Height);
                doc.EndParagraph();
                y = p.Box.Y + p.Box.Height;
                continue;
            }
            double size = 0;
            for (const TReportTextItem* r : b.Runs)
                size = std::max(size, r->Font.Size);
            const double lineHeight = size * kFontLineSpacing;
            // Tab stops where the cells start; touching runs continue the text before them.
            std::vector<TKRtfTab> tabs;
            std::vector<bool> tabBefore(b.Runs.size(), false);
            double lastStop = 0;
            for (size_t i = 0; i < b.Runs.size(); ++i) {
                const TReportTextItem* r = b.Runs[i];
                const double at = r->X - left;
                if (i > 0) {
                    const TReportTextItem* prev = b.Runs[i - 1];
                    if (std::abs(prev->X + prev->Width - r->X) <= kTouching) continue;
                }
                if (at > kTouching && at > lastStop + kTouching) {
                    tabs.push_back({at, TKRtfTabKind::Left});
                    lastStop = at;
                    tabBefore[i] = true;
                }
            }
            const double lineTop = b.Baseline - kFontAscent * size;
            const double space = std::max(0.0, lineTop - y);
            doc.BeginParagraph(tabs, space, lineHeight);
            for (size_t i = 0; i < b.Runs.size(); ++i) {
                const TReportTextItem* r = b.Runs[i];
                if (tabBefore[i])
                    doc.Tab();
                else if (i > 0 && std::abs(b.Runs[i - 1]->X + b.Runs[i - 1]->Width - r->X) > kTouching)
                    doc.Text(" ", TKRtfStyle{}); // cells that overlap: keep them apart
                TKRtfStyle s;
                s.Bold = r->Font.Bold;
                s.Italic = r->Font.Italic;
                s.Underline = r->Font.Underline;
                s.StrikeOut = r->Font.StrikeOut;
                s.Color = r->Font.Color;
                s.Size = r->Font.Size;
                doc.Text(r->Text, s);
            }
            doc.EndParagraph();
            y = lineTop + lineHeight;
        }
    }
    return doc.Finish();
}

void WriteReportRtf(const TReportPages& report, const std::filesystem::path& path)
{
    WriteReportFile(path, RenderReportRtf(report));
}
