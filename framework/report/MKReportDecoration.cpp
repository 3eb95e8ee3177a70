/*
 * Turns a report's header and footer lines, rules, frame, notice and watermark settings into
 * positioned drawing items for one page. Each line is split at its markers first and its codes are
 * expanded afterwards, part by part, so an inserted value can never act as a marker. Y grows down
 * the page, and a text is measured before it is placed, since centring and right alignment need
 * its width. No state is kept between calls.
 */
#include "MKReportDecoration.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "MKFontMetrics.h"

std::vector<std::string> ReportTextMarks(const TReportDecoration& decoration)
{
    std::vector<std::string> marks;
    std::string mark = WatermarkText(decoration.WatermarkKind);
    if (!mark.empty()) marks.push_back(std::move(mark));
    if (!decoration.Notice.empty()) marks.push_back(decoration.Notice);
    return marks;
}

namespace {

// Position of the next marker ("@C" or "@R") from `from`, skipping "@@" escapes;
// npos when there is none. `which` receives 'C' or 'R'.
size_t FindMarker(std::string_view line, size_t from, char& which)
{
    // Stopping one short of the end keeps a lone "@" in last place as text. An escape is skipped
    // as a pair: in "@@C" the second "@" cannot start a marker.
    for (size_t i = from; i + 1 < line.size(); ++i) {
        if (line[i] != '@') continue;
        const char next = line[i + 1];
        if (next == '@') {
            ++i; // an escaped "@"
        } else if (next == 'C' || next == 'R') {
            which = next;
            return i;
        }
    }
    return std::string_view::npos;
}

struct Code {
    std::string_view Name;
    bool IsDate;
};

} // namespace

TKHeaderFooterParts SplitHeaderFooterLine(std::string_view line)
{
    TKHeaderFooterParts parts;
    char which = 0;
    size_t pos = FindMarker(line, 0, which);
    if (pos == std::string_view::npos) {
        parts.Left = line;
        return parts;
    }
    parts.Left = line.substr(0, pos);
    if (which == 'C') {
        char second = 0;
        const size_t r = FindMarker(line, pos + 2, second);
        // Only an "@R" ends the centre part; a further "@C" stays in it as text.
        size_t rpos = r;
        // "a@Cb@Cc@Rd" gives "a", "b@Cc" and "d". The search resumes two characters on, past the
        // marker just found.
        while (rpos != std::string_view::npos && second != 'R')
            rpos = FindMarker(line, rpos + 2, second);
        if (rpos == std::string_view::npos) {
            parts.Centre = line.substr(pos + 2);
        } else {
            parts.Centre = line.substr(pos + 2, rpos - pos - 2);
            parts.Right = line.substr(rpos + 2);
        }
    } else {
        // Reached when "@R" comes first: a later "@C" is then plain text, so "a@Rb@Cc" gives the
        // right part "b@Cc".
        parts.Right = line.substr(pos + 2);
    }
    return parts;
}

std::string ExpandDecorationCodes(std::string_view part, const TReportDecoration& d, int pageNumber)
{
    const std::string dateTime = d.DateText + " " + d.TimeText;
    const std::string page = std::to_string(pageNumber);
    struct Entry {
        std::string_view Code;
        const std::string* Value;
        bool IsDate;
    };
    static const std::string kEmpty;
    // The entries point at the locals above and at fields of d, so the table must not outlive this
    // call. A code's closing "%" keeps "%DATE%" from matching the start of "%DATETIME%".
    const Entry entries[] = {
        {"%FILENAME%", &d.FileNameText, false},
        {"%PROGRAM%", &d.ProgramText, false},
        {"%PAGE%", &page, false},
        {"%DATE%", &d.DateText, true},
        {"%TIME%", &d.TimeText, true},
        {"%REPORTDATE%", &d.ReportDateText, true},
        {"%TITLE1%", &d.Title1, false},
        {"%TITLE2%", &d.Title2, false},
        {"%TITLE3%", &d.Title3, false},
        {"%NONE%", &kEmpty, false},
        {"%DATETIME%", &dateTime, true},
        {"%COMPANY%", &d.CompanyText, false},
    };
    std::string out;
    out.reserve(part.size());
    size_t i = 0;
    while (i < part.size()) {
        if (part.compare(i, 2, "@@") == 0) {
            out += '@';
            i += 2;
            continue;
        }
        bool matched = false;
        if (part[i] == '%') {
            for (const Entry& e : entries) {
                if (part.compare(i, e.Code.size(), e.Code) != 0) continue;
                // Leaves matched false, so only the "%" is copied below and the scan goes on at
                // the next character; the code's closing "%" may then open another code.
                if (e.IsDate && !d.ShowDate) break; // stays as it stands
                out += *e.Value;
                i += e.Code.size();
                matched = true;
                break;
            }
        }
        if (!matched) out += part[i++];
    }
    return out;
}

std::string WatermarkText(int kind)
{
    switch (kind) {
    case 2:
        return "DEVELOPMENT VERSION";
    case 3:
        return "PRE-ALPHA VERSION";
    case 4:
        return "ALPHA VERSION";
    case 5:
        return "EVALUATION VERSION";
    default:
        return {};
    }
}

namespace {

constexpr double kHeaderFooterDistance = 0.1 * kPointsPerInch; // from the body to the lines

double WidthOf(const std::string& text, const TReportFont& font)
{
    return TextWidth(text, FontFaceOf(font.Bold, font.Italic), font.Size);
}

void AddText(std::vector<TReportItem>& items, const std::string& text, double x, double baseline,
             const TReportFont& font)
{
    TReportTextItem t;
    t.X = x;
    t.Y = baseline;
    t.Width = WidthOf(text, font);
    t.Font = font;
    t.Text = text;
    items.emplace_back(std::move(t));
}

// One header or footer line: logos and the three aligned parts.
void AddLine(std::vector<TReportItem>& items, const TReportPages& report, const TReportPage& page,
             const std::string& line, double baseline, const TReportFont& font, bool header)
{
    const TReportDecoration& d = report.Decoration;
    const TReportRect& body = report.Body;
    const TKHeaderFooterParts parts = SplitHeaderFooterLine(line);
    const std::string* texts[3] = {&parts.Left, &parts.Centre, &parts.Right};
    for (int k = 0; k < 3; ++k) {
        const std::string& part = *texts[k];
        if (part.empty()) continue;
        // Only a part that is exactly "%LOGO%" becomes a picture. Amid other text the code is not
        // in the expansion table and prints as it stands.
        if (part == "%LOGO%") {
            if (d.LogoPicture < 0 || d.LogoPicture >= static_cast<int>(report.Pictures.size())) continue;
            const TReportPicture& logo = report.Pictures[static_cast<size_t>(d.LogoPicture)];
            if (logo.Empty()) continue;
            const TReportRect& area = header ? report.HeaderArea : report.FooterArea;
            const double h = area.Height;
            if (!(h > 0)) continue;
            // The logo fills the area's height and keeps its proportions: a picture of 200 by 100
            // at height 36 becomes 72 wide.
            const double w = h * logo.Width / logo.Height;
            TReportPictureItem pic;
            pic.Picture = d.LogoPicture;
            pic.Box.Height = h;
            pic.Box.Width = w;
            pic.Box.Y = header ? body.Y - h : area.Y + area.Height - h;
            pic.Box.X = k == 0 ? body.X : k == 1 ? body.X + (body.Width - w) / 2 : body.X + body.Width - w;
            items.emplace_back(pic);
            continue;
        }
        const std::string text = ExpandDecorationCodes(part, d, page.PageNumber);
        if (text.empty()) continue;
        const double w = WidthOf(text, font);
        // Uses the width of the expanded text. A text 100 wide in a body 500 wide at X 50 starts
        // at 250 when centred and at 450 when right-aligned.
        const double x = k == 0 ? body.X : k == 1 ? body.X + (body.Width - w) / 2 : body.X + body.Width - w;
        AddText(items, text, x, baseline, font);
    }
}

void AddRule(std::vector<TReportItem>& items, const TReportPages& report, int kind, double y, double pen)
{
    // Kind 1 is a single line, 2 a pair 0.5 mm apart, 3 one line of four times the pen width;
    // other kinds draw nothing.
    if (kind < 1 || kind > 3) return;
    const TReportRect& body = report.Body;
    TReportLineItem line;
    line.X1 = body.X;
    line.X2 = body.X + body.Width;
    line.Y1 = line.Y2 = y;
    line.PenWidth = kind == 3 ? 4 * pen : pen;
    items.emplace_back(line);
    if (kind == 2) {
        line.Y1 = line.Y2 = y + 0.5 * kPointsPerMM;
        items.emplace_back(line);
    }
}

// The development-version watermark across the body, on every page that carries it (the cover
// too, which has no header and footer).
void AddWatermark(TKPageDecoration& out, const TReportPages& report)
{
    const TReportDecoration& d = report.Decoration;
    const TReportRect& body = report.Body;
    const std::string mark = WatermarkText(d.WatermarkKind);
    if (!mark.empty() && body.Width > 0 && body.Height > 0) {
        TKWatermark& w = out.Watermark;
        w.On = true;
        w.Text = mark;
        w.Area = body;
        w.CentreX = body.X + body.Width / 2;
        w.CentreY = body.Y + body.Height / 2;
        w.Angle = std::atan2(body.Height, body.Width) * 180.0 / std::numbers::pi;
        w.Font = TReportFont{0, 100.0, true};
        w.Font.Color = kWatermarkColor;
        // Sized so that the text spans 85 % of the body's diagonal.
        const double diagonal = std::hypot(body.Width, body.Height);
        // The width at size 1 serves as the scale, taking width as proportional to size: a 300 by
        // 400 body has a diagonal of 500, and a unit width of 10 gives size 42.5 and a text width
        // of 425.
        const double unit = TextWidth(mark, TFontFace::Bold, 1.0);
        w.Font.Size = unit > 0 ? 0.85 * diagonal / unit : 100.0;
        w.TextWidth = unit * w.Font.Size;
        w.CapHeight = 0.718 * w.Font.Size;
    }
}

} // namespace

double NoticeBaseline(const TReportPages& report)
{
    // Halfway between the lowest of body and footer and the paper's edge, but inside the paper.
    double bottom = report.Body.Y + report.Body.Height;
    if (report.FooterArea.Height > 0) bottom = std::max(bottom, report.FooterArea.Y + report.FooterArea.Height);
    const double room = report.PageHeight - bottom;
    // A third of the font size lowers the baseline so that the letters sit about the middle. With
    // page height 842 and bottom 800 the result is 821 + 3 = 824; with bottom 830 the limit of 833
    // takes over.
    return std::min(bottom + room / 2 + kNoticeFontSize / 3, report.PageHeight - kNoticeFontSize);
}

TKPageDecoration BuildPageDecoration(const TReportPages& report, const TReportPage& page)
{
    TKPageDecoration out;
    // Comes before the early return below, so front and undecorated pages get the notice too. It
    // is centred on the paper, not the body.
    if (!report.Decoration.Notice.empty()) {
        TReportFont font{0, kNoticeFontSize, true};
        font.Color = kNoticeColor;
        const double w = WidthOf(report.Decoration.Notice, font);
        AddText(out.Items, report.Decoration.Notice, (report.PageWidth - w) / 2, NoticeBaseline(report), font);
    }
    if (page.IsFrontPage) AddWatermark(out, report);
    // A front page has its watermark by now; decorated pages get theirs at the end. An undecorated
    // page that is no front page leaves without one.
    if (page.IsFrontPage || !page.Decorated) return out;
    const TReportDecoration& d = report.Decoration;
    const TReportRect& body = report.Body;
    // Serves the footer lines too, though the fallback is taken from the header font.
    const double lineHeight =
        report.LineHeight > 0 ? report.LineHeight : d.HeaderFont.Size * kFontLineSpacing;

    if (d.PageFrame) {
        for (const TReportRect* r : {&report.HeaderArea, &body, &report.FooterArea}) {
            if (!(r->Width > 0) || !(r->Height > 0)) continue;
            TReportBoxItem box;
            box.Box = *r;
            box.Stroked = true;
            box.PenWidth = d.RulePenWidth;
            out.Items.emplace_back(box);
        }
    }

    if (d.HeaderOn) {
        const size_t n = d.HeaderLines.size();
        const double descent = kFontDescent * d.HeaderFont.Size;
        for (size_t i = 0; i < n; ++i) {
            // The engine gives the baselines; without them the lines end 0.1 inch above the body.
            const double baseline =
                i < d.HeaderBaselines.size()
                    ? d.HeaderBaselines[i]
                    : body.Y - static_cast<double>(n - i - 1) * lineHeight - kHeaderFooterDistance - descent;
            AddLine(out.Items, report, page, d.HeaderLines[i], baseline, d.HeaderFont, true);
        }
        // The rules lie on the body's edges. The second line of a double rule is lower, hence
        // inside the body here and outside it at the footer.
        AddRule(out.Items, report, d.HeaderRule, body.Y, d.RulePenWidth);
    }
    if (d.FooterOn) {
        const double ascent = kFontAscent * d.FooterFont.Size;
        const double bottom = body.Y + body.Height;
        for (size_t i = 0; i < d.FooterLines.size(); ++i) {
            // Here the first line is nearest the body: adding the ascent makes the tops of its
            // letters clear the body by 0.1 inch, and later lines follow downwards.
            const double baseline =
                i < d.FooterBaselines.size()
                    ? d.FooterBaselines[i]
                    : bottom + static_cast<double>(i) * lineHeight + kHeaderFooterDistance + ascent;
            AddLine(out.Items, report, page, d.FooterLines[i], baseline, d.FooterFont, false);
        }
        AddRule(out.Items, report, d.FooterRule, bottom, d.RulePenWidth);
    }

    AddWatermark(out, report);
    return out;
}
