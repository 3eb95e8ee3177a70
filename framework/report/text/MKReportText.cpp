#include "MKReportText.h"

#include "MKReportDecoration.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <stdexcept>

#include "MKReportErrors.h"
#include "MKTextFile.h"

namespace {

struct Placed {
    double X = 0;
    double Width = 0;
    std::string Bytes;  // in the file's encoding
    int Length = 0;     // in characters (grid columns)
};

// Whether a text holds a character that Windows-1252 lacks (stray bytes count as Windows-1252).
bool OutsideWindows1252(std::string_view text)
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

// A run's text in the file's encoding, and its length in characters.
Placed Encode(const TReportTextItem& t, bool utf8)
{
    Placed p{t.X, t.Width, {}, 0};
    if (!utf8) {
        p.Bytes = TKTextEncoding::MixedToWindows1252(t.Text);
        p.Length = static_cast<int>(p.Bytes.size());
        return p;
    }
    for (char32_t cp : TKTextEncoding::DecodeMixed(t.Text)) {
        char buf[4];
        int n = 0;
        if (cp < 0x80) {
            buf[n++] = static_cast<char>(cp);
        } else if (cp < 0x800) {
            buf[n++] = static_cast<char>(0xC0 | (cp >> 6));
            buf[n++] = static_cast<char>(0x80 | (cp & 0x3F));
        } else if (cp < 0x10000) {
            buf[n++] = static_cast<char>(0xE0 | (cp >> 12));
            buf[n++] = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            buf[n++] = static_cast<char>(0x80 | (cp & 0x3F));
        } else {
            buf[n++] = static_cast<char>(0xF0 | (cp >> 18));
            buf[n++] = static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
            buf[n++] = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            buf[n++] = static_cast<char>(0x80 | (cp & 0x3F));
        }
        p.Bytes.append(buf, static_cast<size_t>(n));
        ++p.Length;
    }
    return p;
}

// Two runs that touch (a change of style inside one text) are written without a gap.
// Only runs laid out end to end (one cell in changing styles): cells apart by any margin stay
// apart, however near the grid rounds them.
constexpr double kTouching = 0.05; // points
// Runs whose baselines differ by less than this form one line.
constexpr double kSameLine = 0.5; // points

std::string PageText(const TReportPages& report, const TReportPage& page, bool utf8)
{
    const double originX = report.MarginLeft;
    const double originY = report.MarginTop;
    // Runs per text line (one baseline), in the order of the lines down the page.
    std::map<double, std::vector<Placed>> lines;
    for (const TReportItem& item : page.Items) {
        const auto* t = std::get_if<TReportTextItem>(&item);
        if (!t || t->Text.empty()) continue;
        auto it = lines.lower_bound(t->Y - kSameLine);
        if (it == lines.end() || it->first > t->Y + kSameLine)
            it = lines.emplace(t->Y, std::vector<Placed>{}).first;
        it->second.push_back(Encode(*t, utf8));
    }
    // Grid rows: the first line by its distance from the top margin, every further line by its
    // distance from the line before, rounded to whole rows but at least one. Rounding each line
    // on its own would put a blank row into a run of body lines wherever their spacing (1.15 x
    // the font size) crosses a row of the grid.
    constexpr double kRow = kPointsPerInch / kTextLinesPerInch;
    std::map<int, std::vector<Placed>> rows;
    int row = -1;
    double lastY = 0;
    for (auto& [y, runs] : lines) {
        if (row < 0)
            row = std::max(0, static_cast<int>(std::lround((y - originY) / kRow)) - 1);
        else
            row += std::max(1, static_cast<int>(std::lround((y - lastY) / kRow)));
        lastY = y;
        rows[row] = std::move(runs);
    }
    std::string out;
    int nextRow = 0;
    for (auto& [rowIndex, runs] : rows) {
        std::stable_sort(runs.begin(), runs.end(),
                         [](const Placed& a, const Placed& b) { return a.X < b.X; });
        for (; nextRow < rowIndex; ++nextRow)
            out += "\r\n";
        std::string line;
        int length = 0; // of the line in characters
        const Placed* prev = nullptr;
        for (const Placed& r : runs) {
            int col = std::max(
                0, static_cast<int>(std::lround((r.X - originX) / kPointsPerInch * kTextCharsPerInch)));
            const int end = length;
            if (prev && std::abs(prev->X + prev->Width - r.X) <= kTouching)
                col = end; // the same text continues in another style
            else if (prev && col <= end)
                col = end + 1; // keep the runs apart where the grid is coarser than the layout
            if (length < col) {
                line.append(static_cast<size_t>(col - length), ' ');
                length = col;
            }
            line += r.Bytes;
            length += r.Length;
            prev = &r;
        }
        while (!line.empty() && line.back() == ' ')
            line.pop_back();
        out += line;
        out += "\r\n";
        nextRow = rowIndex + 1;
    }
    return out;
}

// Whether a page holds a character that Windows-1252 lacks.
bool PageNeedsUtf8(const TReportPage& page)
{
    for (const TReportItem& item : page.Items)
        if (const auto* t = std::get_if<TReportTextItem>(&item); t && OutsideWindows1252(t->Text)) return true;
    return false;
}

} // namespace

// The file in one encoding: in memory, or in a temporary file of the target.
struct TKReportTextStream::TOutput {
    std::string Memory;
    std::optional<TKTextWriter> File;
    void Put(std::string_view bytes)
    {
        if (File)
            File->WriteBytes(bytes);
        else
            Memory += bytes;
    }
};

TKReportTextStream::TKReportTextStream()
    : utf8Out_(std::make_unique<TOutput>()), windows1252Out_(std::make_unique<TOutput>())
{
    utf8Out_->Put("\xEF\xBB\xBF");
}

TKReportTextStream::TKReportTextStream(const std::filesystem::path& path)
    : utf8Out_(std::make_unique<TOutput>()), windows1252Out_(std::make_unique<TOutput>())
{
    windows1252Out_->File.emplace(TKTextWriter::CreateFile(path));
    utf8Out_->File.emplace(TKTextWriter::CreateFile(path));
    utf8Out_->Put("\xEF\xBB\xBF");
}

TKReportTextStream::~TKReportTextStream() = default;

void TKReportTextStream::UseUtf8()
{
    // Drops the Windows-1252 text (a temporary file is removed).
    windows1252Out_.reset();
}

void TKReportTextStream::Start(const TReportPages& report)
{
    started_ = true;
    // The release-stage mark and the notice on the results' origin head every page (the text
    // has no other decoration).
    const std::vector<std::string> marks = ReportTextMarks(report.Decoration);
    if (marks.empty()) return;
    for (const std::string& mark : marks)
        if (OutsideWindows1252(mark)) UseUtf8();
    for (const std::string& mark : marks) {
        TReportTextItem t;
        t.Text = mark;
        headUtf8_ += Encode(t, true).Bytes + "\r\n";
        if (windows1252Out_) head1252_ += Encode(t, false).Bytes + "\r\n";
    }
    headUtf8_ += "\r\n";
    if (windows1252Out_) head1252_ += "\r\n";
}

// Every page is written as its text: in UTF-8, and in Windows-1252 as long as no page needed more.
void TKReportTextStream::AddPage(const TReportPages& report, const TReportPage& page)
{
    if (!started_) Start(report);
    if (windows1252Out_ && PageNeedsUtf8(page)) UseUtf8();
    const std::string_view separator = pages_ ? "\f" : "";
    utf8Out_->Put(separator);
    utf8Out_->Put(headUtf8_);
    utf8Out_->Put(PageText(report, page, true));
    if (windows1252Out_) {
        windows1252Out_->Put(separator);
        windows1252Out_->Put(head1252_);
        windows1252Out_->Put(PageText(report, page, false));
    }
    ++pages_;
}

std::string TKReportTextStream::Finish(const TReportPages& report)
{
    if (!started_) Start(report);
    if (utf8Out_->File) throw std::logic_error("TKReportTextStream::Finish of a stream to a file");
    std::string out = std::move(windows1252Out_ ? windows1252Out_->Memory : utf8Out_->Memory);
    windows1252Out_.reset();
    utf8Out_->Memory.clear();
    return out;
}

void TKReportTextStream::Commit(const TReportPages& report)
{
    if (!started_) Start(report);
    if (!utf8Out_->File) throw std::logic_error("TKReportTextStream::Commit of a stream in memory");
    if (windows1252Out_) {
        windows1252Out_->File->Commit();
        windows1252Out_.reset();
        utf8Out_.reset();
    } else {
        utf8Out_->File->Commit();
    }
}

std::string RenderReportText(const TReportPages& report)
{
    TKReportTextStream stream;
    for (const TReportPage& page : report.Pages)
        stream.AddPage(report, page);
    return stream.Finish(report);
}

void WriteReportText(const TReportPages& report, const std::filesystem::path& path)
{
    WriteReportFile(path, RenderReportText(report));
}
