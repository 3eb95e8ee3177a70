#include "MKReportRtf.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <optional>
#include <stdexcept>
#include <system_error>

#include <fcntl.h>
#include <unistd.h>

#include "MKFontMetrics.h"
#include "MKPictureCodec.h"
#include "MKReportDecoration.h"
#include "MKReportErrors.h"
#include "MKRtfWriter.h"
#include "MKTempFiles.h"
#include "MKTextFile.h"
#include "MKProjectFiles.h"

namespace {

// Runs whose baselines differ by less than this form one line.
constexpr double kSameLine = 0.5;   // points
constexpr double kTouching = 0.5;   // points between the end of a run and the next run's start
constexpr int kMaxPictureDpi = 300; // raw pictures are stored at most this fine

constexpr double kEdge = 0.6;       // points: a box line or shade belongs to a row edge this close

// The box lines and shading of a page: straight lines split into vertical and horizontal
// ones, filled boxes as shades.
struct Rule {
    double At = 0;       // x of a vertical line, y of a horizontal one
    double From = 0;     // its extent along the line
    double To = 0;
    double Pen = 0.5;
};
struct Shade {
    TReportRect Box;
    int Percent = 0;
};
struct Graphics {
    std::vector<Rule> Vertical, Horizontal;
    std::vector<Shade> Shades;
};

int ShadePercentOf(const TReportBoxItem& b)
{
    if (b.Shade > 0) return std::min(b.Shade, 100);
    // A fill without a shade percentage: the percentage of its grey.
    const double r = (b.FillColor >> 16) & 0xFF, g = (b.FillColor >> 8) & 0xFF, bl = b.FillColor & 0xFF;
    return std::clamp(static_cast<int>(std::lround(100.0 * (1.0 - (r + g + bl) / (3.0 * 255.0)))), 0, 100);
}

Graphics GraphicsOf(const TReportPage& page)
{
    Graphics g;
    auto addLine = [&](double x1, double y1, double x2, double y2, double pen) {
        if (std::abs(x1 - x2) < 0.01)
            g.Vertical.push_back({x1, std::min(y1, y2), std::max(y1, y2), pen});
        else if (std::abs(y1 - y2) < 0.01)
            g.Horizontal.push_back({y1, std::min(x1, x2), std::max(x1, x2), pen});
    };
    for (const TReportItem& item : page.Items) {
        if (const auto* l = std::get_if<TReportLineItem>(&item)) {
            addLine(l->X1, l->Y1, l->X2, l->Y2, l->PenWidth);
        } else if (const auto* b = std::get_if<TReportBoxItem>(&item)) {
            const TReportRect& r = b->Box;
            if (b->Filled && r.Width > 0 && r.Height > 0) {
                const int percent = ShadePercentOf(*b);
                if (percent > 0) g.Shades.push_back({r, percent});
            }
            if (b->Stroked) {
                addLine(r.X, r.Y, r.X + r.Width, r.Y, b->PenWidth);
                addLine(r.X, r.Y + r.Height, r.X + r.Width, r.Y + r.Height, b->PenWidth);
                addLine(r.X, r.Y, r.X, r.Y + r.Height, b->PenWidth);
                addLine(r.X + r.Width, r.Y, r.X + r.Width, r.Y + r.Height, b->PenWidth);
            }
        }
    }
    return g;
}

// A table row: the cells between the box lines and shades of one text line.
struct RowCell {
    double Left = 0, Right = 0;
    int Borders = 0;
    double Pen = 0.5;
    int Shade = 0;
    std::vector<const TReportTextItem*> Runs;
};

struct Block {
    double Top = 0;      // where the block starts on the page
    double Baseline = 0; // text lines: the common baseline
    double Size = 0;     // text lines: the largest font size
    std::vector<const TReportTextItem*> Runs;
    const TReportPictureItem* Picture = nullptr;
    // A text line with box lines or shading becomes a table row of these cells.
    std::vector<RowCell> Cells;
    double RowTop = 0, RowBottom = 0;
};

// The top and bottom of the row a text line of this size fills, as the layout boxes it.
double RowTopOf(double baseline, double size)
{
    return baseline - (size * kFontLineSpacing - size * kFontDescent);
}
double RowBottomOf(double baseline, double size)
{
    return baseline + size * kFontDescent;
}

// Turns a block into a table row when box lines or shades border its line: vertical lines and
// shades that cover the text's height, and horizontal lines along the row's top and bottom.
void MakeRow(Block& b, const Graphics& g, double bodyLeft)
{
    const double rowHeight = b.Size * kFontLineSpacing;
    const double above = b.Baseline - 0.6 * b.Size, below = b.Baseline + 0.1 * b.Size;
    std::vector<const Rule*> vertical, tops, bottoms;
    std::vector<const Shade*> shades;
    for (const Rule& r : g.Vertical)
        if (r.From <= above && r.To >= below) vertical.push_back(&r);
    for (const Shade& s : g.Shades)
        if (s.Box.Y <= above && s.Box.Y + s.Box.Height >= below && s.Box.Height <= 1.5 * rowHeight)
            shades.push_back(&s);
    // The row's top and bottom: those of a box line or shade of about one row's height, else
    // the row a line of this size fills.
    for (const Rule* r : vertical)
        if (r->To - r->From <= 1.5 * rowHeight) {
            b.RowTop = r->From;
            b.RowBottom = r->To;
        }
    for (const Shade* s : shades) {
        b.RowTop = s->Box.Y;
        b.RowBottom = s->Box.Y + s->Box.Height;
    }
    const double top = b.RowTop, bottom = b.RowBottom;
    for (const Rule& r : g.Horizontal) {
        if (std::abs(r.At - top) < kEdge) tops.push_back(&r);
        if (std::abs(r.At - bottom) < kEdge) bottoms.push_back(&r);
    }
    if (vertical.empty() && tops.empty() && bottoms.empty() && shades.empty()) return;

    // Cell edges: every box line and shade edge of the row.
    std::vector<double> xs;
    for (const Rule* r : vertical)
        xs.push_back(r->At);
    for (const auto* list : {&tops, &bottoms})
        for (const Rule* r : *list) {
            xs.push_back(r->From);
            xs.push_back(r->To);
        }
    for (const Shade* s : shades) {
        xs.push_back(s->Box.X);
        xs.push_back(s->Box.X + s->Box.Width);
    }
    // Text before the first edge or after the last one gets a cell of its own.
    for (const TReportTextItem* r : b.Runs) {
        xs.push_back(std::max(bodyLeft, std::min(r->X, *std::min_element(xs.begin(), xs.end()))));
        xs.push_back(std::max(r->X + r->Width, *std::max_element(xs.begin(), xs.end())));
    }
    std::sort(xs.begin(), xs.end());
    std::vector<double> edges;
    for (double x : xs)
        if (edges.empty() || x - edges.back() > kEdge) edges.push_back(x);
    if (edges.size() < 2) return;

    for (std::size_t i = 0; i + 1 < edges.size(); ++i) {
        RowCell c;
        c.Left = edges[i];
        c.Right = edges[i + 1];
        const double mid = (c.Left + c.Right) / 2;
        auto border = [&](bool on, int bit, const Rule* r) {
            if (!on) return;
            c.Borders |= bit;
            c.Pen = r->Pen;
        };
        for (const Rule* r : vertical) {
            border(std::abs(r->At - c.Left) < kEdge, kRtfBorderLeft, r);
            border(std::abs(r->At - c.Right) < kEdge, kRtfBorderRight, r);
        }
        for (const Rule* r : tops)
            border(r->From <= mid && r->To >= mid, kRtfBorderTop, r);
        for (const Rule* r : bottoms)
            border(r->From <= mid && r->To >= mid, kRtfBorderBottom, r);
        for (const Shade* s : shades)
            if (s->Box.X <= mid && s->Box.X + s->Box.Width >= mid) c.Shade = s->Percent;
        b.Cells.push_back(c);
    }
    for (const TReportTextItem* r : b.Runs) {
        std::size_t k = 0;
        while (k + 1 < b.Cells.size() && r->X >= b.Cells[k].Right - kEdge)
            ++k;
        b.Cells[k].Runs.push_back(r);
    }
}

std::vector<Block> PageBlocks(const TReportPage& page, double bodyLeft)
{
    const Graphics graphics = GraphicsOf(page);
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
        b.Size = size;
        b.Top = b.Baseline - kFontAscent * size;
        b.RowTop = RowTopOf(b.Baseline, size);
        b.RowBottom = RowBottomOf(b.Baseline, size);
        MakeRow(b, graphics, bodyLeft);
        if (!b.Cells.empty()) b.Top = b.RowTop;
    }
    // Boxed rows without any text (an empty table row) are rows as well.
    std::vector<std::pair<double, double>> spans;
    for (const Rule& r : graphics.Vertical)
        spans.emplace_back(r.From, r.To);
    for (const Shade& s : graphics.Shades)
        spans.emplace_back(s.Box.Y, s.Box.Y + s.Box.Height);
    for (const auto& span : spans) {
        const double from = span.first, to = span.second;
        const double size = (to - from) / kFontLineSpacing;
        if (size < 4 || size > 30) continue; // no text row: a frame or a rule
        const bool taken = std::any_of(blocks.begin(), blocks.end(), [&](const Block& b) {
            return !b.Picture && b.RowTop < to - kEdge && b.RowBottom > from + kEdge;
        });
        if (taken) continue;
        Block b;
        b.Size = size;
        b.Baseline = to - size * kFontDescent;
        b.RowTop = from;
        b.RowBottom = to;
        b.Top = from;
        MakeRow(b, graphics, bodyLeft);
        if (!b.Cells.empty()) blocks.push_back(b);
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

TKRtfStyle StyleOf(const TReportTextItem& r)
{
    TKRtfStyle s;
    s.Bold = r.Font.Bold;
    s.Italic = r.Font.Italic;
    s.Underline = r.Font.Underline;
    s.StrikeOut = r.Font.StrikeOut;
    s.Color = r.Font.Color;
    s.Size = r.Font.Size;
    return s;
}

// A boxed or shaded text line as a table row: each cell with its box lines, shade, alignment
// and inner margins as the runs in it show them.
void WriteRow(TKRtfDocument& doc, const Block& b, double left)
{
    std::vector<TKRtfCell> cells;
    for (const RowCell& c : b.Cells) {
        TKRtfCell cell;
        cell.Right = c.Right - left;
        cell.Borders = c.Borders;
        cell.Pen = c.Pen;
        cell.Shade = c.Shade;
        if (!c.Runs.empty()) {
            const double start = c.Runs.front()->X;
            const double end = c.Runs.back()->X + c.Runs.back()->Width;
            const double before = std::max(0.0, start - c.Left), after = std::max(0.0, c.Right - end);
            const double room = (c.Right - c.Left) / 2;
            if (std::abs(before - after) <= 1.0 && before > 0.0) {
                cell.Align = TKRtfTabKind::Centre;
            } else if (after < before) {
                cell.Align = TKRtfTabKind::Right;
                cell.PadLeft = cell.PadRight = std::min(after, room);
            } else {
                cell.PadLeft = cell.PadRight = std::min(before, room);
            }
        }
        cells.push_back(cell);
    }
    doc.BeginRow(cells, b.Cells.front().Left - left, b.RowBottom - b.RowTop);
    for (const RowCell& c : b.Cells) {
        doc.BeginCell();
        for (std::size_t i = 0; i < c.Runs.size(); ++i) {
            const TReportTextItem* r = c.Runs[i];
            if (i > 0 && std::abs(c.Runs[i - 1]->X + c.Runs[i - 1]->Width - r->X) > kTouching)
                doc.Text(" ", TKRtfStyle{}); // two texts in one cell: keep them apart
            doc.Text(r->Text, StyleOf(*r));
        }
    }
    doc.EndRow();
}

// The body of a file written in the stream, kept in a temporary file beside the target until
// the head is known. The file is removed from its folder as soon as it is open: its space goes
// with its descriptor, whatever ends the export.
class BodyFile {
public:
    explicit BodyFile(const std::filesystem::path& target) : name_(target.string())
    {
        fd_ = OpenScratchFile(target, temp_);
        if (fd_ < 0) Fail("Cannot create file ", errno);
        linked_ = !RemoveFile(temp_);
    }
    ~BodyFile()
    {
        if (fd_ >= 0) ::close(fd_);
        if (linked_) RemoveFile(temp_);
    }
    BodyFile(const BodyFile&) = delete;
    BodyFile& operator=(const BodyFile&) = delete;

    void Write(std::string_view bytes)
    {
        std::size_t done = 0;
        while (done < bytes.size()) {
            const int fault = FileStepFault(TKFileStep::Write, temp_);
            const ssize_t n = fault != 0 ? -1 : ::write(fd_, bytes.data() + done, bytes.size() - done);
            if (n < 0) {
                const int err = fault != 0 ? fault : errno;
                if (err == EINTR) continue;
                Fail("Cannot write file ", err);
            }
            done += static_cast<std::size_t>(n);
        }
    }
    // Everything written, from the start, into `out`.
    void CopyTo(TKTextWriter& out)
    {
        if (::lseek(fd_, 0, SEEK_SET) < 0) Fail("Cannot write file ", errno);
        std::string chunk(kChunk, '\0');
        for (;;) {
            const ssize_t n = ::read(fd_, chunk.data(), chunk.size());
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) Fail("Cannot write file ", errno);
            if (n == 0) break;
            out.WriteBytes(std::string_view(chunk.data(), static_cast<std::size_t>(n)));
        }
    }

    static constexpr std::size_t kChunk = 1 << 20;

private:
    [[noreturn]] void Fail(const char* what, int err) const
    {
        // The texts of the writer of the target: the temporary files are the user's file.
        throw ETextFileWriteError(what + ("\"" + name_ + "\": ") + std::system_category().message(err));
    }
    std::string name_;
    std::filesystem::path temp_;
    int fd_ = -1;
    bool linked_ = false; // still in its folder
};

} // namespace

struct TKReportRtfStream::TState {
    TKRtfDocument Doc;
    bool Started = false;
    size_t PageIndex = 0;
    double Left = 0, Right = 0, Top = 0, Bottom = 0;
    // The page's pictures as the text holds them, by picture and box size (a picture belongs to
    // its page alone: they go with the page).
    std::map<std::pair<int, std::pair<long, long>>, RtfPicture> Pictures;
    std::string Watermark;
    TKRtfStyle Mark;
    // A stream to a file: the target's writer, and the body so far.
    std::optional<TKTextWriter> Out;
    std::unique_ptr<BodyFile> Body;
};

TKReportRtfStream::TKReportRtfStream() : s_(std::make_unique<TState>()) {}

TKReportRtfStream::TKReportRtfStream(const std::filesystem::path& path) : s_(std::make_unique<TState>())
{
    s_->Out.emplace(TKTextWriter::CreateFile(path));
    s_->Body = std::make_unique<BodyFile>(path);
}

TKReportRtfStream::~TKReportRtfStream() = default;

std::size_t TKReportRtfStream::Size() const
{
    return s_->Doc.Size();
}

void TKReportRtfStream::Start(const TReportPages& report)
{
    TState& st = *s_;
    st.Started = true;
    TKRtfDocument& doc = st.Doc;
    const TReportRect& body = report.Body;
    st.Left = body.Width > 0 ? body.X : report.MarginLeft;
    st.Right = body.Width > 0 ? report.PageWidth - body.X - body.Width : report.MarginRight;
    st.Top = body.Height > 0 ? body.Y : report.MarginTop;
    st.Bottom = body.Height > 0 ? report.PageHeight - body.Y - body.Height : report.MarginBottom;
    doc.SetPaper(report.PageWidth, report.PageHeight, st.Left, st.Right, st.Top, st.Bottom, report.Landscape);

    // The watermark of a build that is no release: its text in the page header of every page,
    // halfway between the paper's edge and the body, and once at the top of the front page
    // (a header does not come along when the text is pasted).
    // With a notice on the results' origin both stand there, in the notice's colour.
    const std::vector<std::string> marks = ReportTextMarks(report.Decoration);
    const bool notice = !report.Decoration.Notice.empty();
    st.Watermark.clear();
    for (const std::string& m : marks)
        st.Watermark += (st.Watermark.empty() ? "" : " - ") + m;
    st.Mark.Bold = true;
    st.Mark.Color = notice ? kNoticeColor : kWatermarkColor;
    st.Mark.Size = notice ? 11 : 14;
    if (!st.Watermark.empty())
        doc.SetHeaderText(st.Watermark, st.Mark, std::max(0.0, (st.Top - 1.2 * st.Mark.Size) / 2));
}

void TKReportRtfStream::AddPage(const TReportPages& report, const TReportPage& page)
{
    if (!s_->Started) Start(report);
    TState& st = *s_;
    TKRtfDocument& doc = st.Doc;
    const double left = st.Left, right = st.Right, top = st.Top;
    const std::string& watermark = st.Watermark;
    const TKRtfStyle& mark = st.Mark;
    auto& pictures = st.Pictures;
    const size_t k = st.PageIndex++;
    {
        if (k) doc.PageBreak();
        // The front page has no header area: it starts at the top margin.
        double y = page.IsFrontPage ? std::min(top, report.MarginTop) : top;
        if (k == 0 && page.IsFrontPage && !watermark.empty()) {
            doc.BeginParagraph({{(report.PageWidth - left - right) / 2, TKRtfTabKind::Centre}}, 0, 0);
            doc.Tab();
            doc.Text(watermark, mark);
            doc.EndParagraph();
            y += mark.Size * kFontLineSpacing;
        }
        for (const Block& b : PageBlocks(page, left)) {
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
            if (!b.Cells.empty()) {
                if (b.RowTop - y > kTouching) doc.Spacer(b.RowTop - y);
                WriteRow(doc, b, left);
                y = b.RowBottom;
                continue;
            }
            const double size = b.Size;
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
                doc.Text(r->Text, StyleOf(*r));
            }
            doc.EndParagraph();
            y = lineTop + lineHeight;
        }
    }
    pictures.clear();
    if (st.Body && doc.BodySize() >= BodyFile::kChunk) st.Body->Write(doc.TakeBody());
}

std::string TKReportRtfStream::Finish(const TReportPages& report)
{
    if (!s_->Started) Start(report);
    if (s_->Out) throw std::logic_error("TKReportRtfStream::Finish of a stream to a file");
    return s_->Doc.Finish();
}

void TKReportRtfStream::FinishInto(const TReportPages& report, const std::function<char*(std::size_t)>& Allocate)
{
    if (!s_->Started) Start(report);
    if (s_->Out) throw std::logic_error("TKReportRtfStream::FinishInto of a stream to a file");
    const std::string head = s_->Doc.Head();
    const std::string body = s_->Doc.TakeBody();
    const std::string_view tail = TKRtfDocument::Tail();
    char* out = Allocate(head.size() + body.size() + tail.size());
    std::memcpy(out, head.data(), head.size());
    std::memcpy(out + head.size(), body.data(), body.size());
    std::memcpy(out + head.size() + body.size(), tail.data(), tail.size());
}

void TKReportRtfStream::Commit(const TReportPages& report)
{
    if (!s_->Started) Start(report);
    TState& st = *s_;
    if (!st.Out) throw std::logic_error("TKReportRtfStream::Commit of a stream in memory");
    TKTextWriter& out = *st.Out;
    out.WriteBytes(st.Doc.Head());
    st.Body->CopyTo(out);
    st.Body.reset();
    out.WriteBytes(st.Doc.TakeBody());
    out.WriteBytes(TKRtfDocument::Tail());
    out.Commit();
}

std::string RenderReportRtf(const TReportPages& report)
{
    TKReportRtfStream stream;
    for (const TReportPage& page : report.Pages)
        stream.AddPage(report, page);
    return stream.Finish(report);
}

void WriteReportRtf(const TReportPages& report, const std::filesystem::path& path)
{
    WriteReportFile(path, RenderReportRtf(report));
}
