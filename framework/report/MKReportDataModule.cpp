#include "MKReportDataModule.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <optional>

#include "MKFontMetrics.h"
#include "MKReportLayout.h"
#include "MKReportSettings.h"
#include "MKReportStrings.h"
#include "MKReportStyledText.h"
#include "MKReportText.h"

namespace {

constexpr double kEps = 1e-6;
constexpr double kInch = kPointsPerInch;
constexpr double kMM = kPointsPerMM;
constexpr double kBoxPen = 0.5; // pen width of table box lines, points

TFontFace FaceOf(const TReportFont& f)
{
    return FontFaceOf(f.Bold, f.Italic);
}

// Text as a run carries it: a tab becomes a blank, other control characters are left out.
std::string Printable(const std::string& text)
{
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        if (c == '\t')
            out.push_back(' ');
        else if (static_cast<unsigned char>(c) >= 32 && c != 127)
            out.push_back(c);
    }
    return out;
}

TReportColor GreyOfShade(int shade)
{
    const int level = std::clamp(static_cast<int>(std::lround(255.0 * (1.0 - shade / 100.0))), 0, 255);
    const auto v = static_cast<TReportColor>(level);
    return (v << 16) | (v << 8) | v;
}

} // namespace

void FitPictureBox(double& boxWidth, double& boxHeight, int pixelWidth, int pixelHeight)
{
    const double ratio = pixelWidth == 0 ? 1.0 : static_cast<double>(pixelHeight) / pixelWidth;
    if (boxWidth <= 0.0) return;
    if (boxHeight / boxWidth > ratio)
        boxHeight = boxWidth * ratio;
    else if (ratio > 0.0)
        boxWidth = boxHeight / ratio;
}

int PrintedPageNumberOf(int writerPage, int startPageNumber)
{
    const long long n = static_cast<long long>(writerPage) + startPageNumber - 1;
    return static_cast<int>(std::clamp<long long>(n, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

double TKReportDataModule::LineHeightOf(const TReportFont& font)
{
    const double grid = GridLineHeight();
    return grid > 0.0 ? grid : font.Size * kFontLineSpacing;
}

TKReportDataModule::TKReportDataModule()
{
    fonts_[1] = {1, 12.0, true};
    fonts_[2] = {2, 9.0, false};
    fonts_[3] = {3, 12.0, true};
    fonts_[4] = {4, 10.0, true};
    fonts_[5] = {5, 9.0, true};
    fonts_[6] = {6, 9.0, false};
    fonts_[7] = {7, 9.0, true};
    fonts_[8] = {8, 9.0, true};
}

TKReportDataModule::~TKReportDataModule() = default;

void TKReportDataModule::TLayout::ComputeGeometry()
{
    const TReportPageSetup& ps = dm_.PageSetup;
    pages_.Landscape = ps.Orientation == 1;
    pages_.PageWidth = ps.PhysicalWidthMM() * kMM;
    pages_.PageHeight = ps.PhysicalHeightMM() * kMM;

    double left = ps.MarginLeftMM, right = ps.MarginRightMM, top = ps.MarginTopMM, bottom = ps.MarginBottomMM;
    // Header and footer heights from their line counts.
    headerOn_ = dm_.HeaderOn;
    footerOn_ = dm_.FooterOn;
    const double headerLH = LineHeightOf(dm_.fonts_[7]) / kMM;
    const double footerLH = LineHeightOf(dm_.fonts_[8]) / kMM;
    double hh =
        headerOn_ ? std::max((static_cast<double>(dm_.HeaderLines.size()) + 1.0) * headerLH, 10.0) : 0.0;
    double fh = footerOn_ ? (static_cast<double>(dm_.FooterLines.size()) + 1.0) * footerLH : 0.0;
    if (dm_.SnapshotMode) {
        bottom += top + hh + fh - 4.0;
        top = 4.0;
        headerOn_ = footerOn_ = false;
        hh = fh = 0.0;
    }
    dm_.HeaderHeight = hh;
    dm_.FooterHeight = fh;

    marginL_ = left * kMM;
    marginR_ = (right + dm_.ExtraRight) * kMM;
    marginT_ = top * kMM;
    marginB_ = bottom * kMM;
    bodyL_ = marginL_;
    bodyR_ = pages_.PageWidth - marginR_;
    bodyT_ = (top + hh + dm_.HeaderGap) * kMM;
    bodyB_ = pages_.PageHeight - (bottom + fh) * kMM;
    pages_.MarginLeft = marginL_;
    pages_.MarginRight = marginR_;
    pages_.MarginTop = marginT_;
    pages_.MarginBottom = marginB_;
    pages_.Body = {bodyL_, bodyT_, bodyR_ - bodyL_, bodyB_ - bodyT_};
    pages_.HeaderArea = {bodyL_, marginT_, bodyR_ - bodyL_, hh * kMM};
    pages_.FooterArea = {bodyL_, bodyB_, bodyR_ - bodyL_, fh * kMM};
    pages_.LineHeight = LineHeightOf(dm_.fonts_[6]);
    pages_.Title = dm_.ProductName + " Report of " + dm_.FileNameText;
}

void TKReportDataModule::TLayout::FillDecoration()
{
    TReportDecoration& d = pages_.Decoration;
    d.HeaderOn = headerOn_;
    d.FooterOn = footerOn_;
    d.HeaderLines = dm_.HeaderLines;
    d.FooterLines = dm_.FooterLines;
    d.HeaderFont = dm_.fonts_[7];
    d.FooterFont = dm_.fonts_[8];
    const double hlh = LineHeightOf(d.HeaderFont);
    const double flh = LineHeightOf(d.FooterFont);
    const auto n = static_cast<double>(d.HeaderLines.size());
    d.HeaderBaselines.clear();
    d.FooterBaselines.clear();
    for (std::size_t i = 0; i < d.HeaderLines.size(); ++i)
        d.HeaderBaselines.push_back(bodyT_ - (n - static_cast<double>(i) - 1.0) * hlh - 0.1 * kInch);
    for (std::size_t i = 0; i < d.FooterLines.size(); ++i)
        d.FooterBaselines.push_back(bodyB_ + (1.0 + static_cast<double>(i)) * flh + 0.1 * kInch);
    d.HeaderRule = dm_.HeaderRule;
    d.FooterRule = dm_.FooterRule;
    d.PageFrame = dm_.PageFrame;
    d.WatermarkKind = (dm_.WatermarkKind >= 2 && dm_.WatermarkKind <= 5) ? dm_.WatermarkKind : 0;
    d.Notice = dm_.Notice;
    d.LogoPicture = -1;
    if (!dm_.Identification.Logo.Empty()) {
        pages_.Pictures.push_back(dm_.Identification.Logo);
        d.LogoPicture = static_cast<int>(pages_.Pictures.size()) - 1;
    }
    const bool showDate = !dm_.ReportSettings || dm_.ReportSettings->IsShowDate;
    d.ShowDate = showDate;
    d.FileNameText = dm_.FileNameText;
    d.ProgramText = dm_.ProductName + " " + dm_.ProgramMajorMinor;
    d.DateText = dm_.ReportDateNow;
    d.TimeText = dm_.ReportTimeNow;
    d.ReportDateText = dm_.Identification.ReportDateText;
    d.Title1 = dm_.Identification.ProjectTitles[0];
    d.Title2 = dm_.Identification.ProjectTitles[1];
    d.Title3 = dm_.Identification.ProjectTitles[2];
    d.CompanyText = dm_.Identification.CompanyName1;
    if (dm_.Identification.CompanyName2.find_first_not_of(' ') != std::string::npos)
        d.CompanyText += " " + dm_.Identification.CompanyName2;
}

void TKReportDataModule::TLayout::StartPage(bool front)
{
    FlushPage();
    TReportPage page;
    page.IsFrontPage = front;
    page.Decorated = !front;
    pages_.Pages.push_back(std::move(page));
    ++pageCount_;
    if (points_) points_->push_back(latest_);
    Page().PageNumber = PrintedPageNumber();
    y_ = bodyT_;
    if (dm_.OnPageStarted) dm_.OnPageStarted(pageCount_);
}

void TKReportDataModule::TLayout::FlushPage()
{
    if (!sink_ || pages_.Pages.empty()) return;
    // The page leaves the list before it goes out, so the sink sees the report without pages.
    const TReportPage page = std::move(pages_.Pages.back());
    pages_.Pages.clear();
    sink_->AddPage(pages_, page);
    if (!sink_->ReleasesPictures()) return;
    // A picture of the body belongs to its page alone (the decoration's logo is drawn by the
    // decoration, not by an item of a page).
    for (const TReportItem& item : page.Items)
        if (const auto* p = std::get_if<TReportPictureItem>(&item);
            p && p->Picture >= 0 && p->Picture < static_cast<int>(pages_.Pictures.size()))
            pages_.Pictures[static_cast<std::size_t>(p->Picture)].ReleaseBytes();
}

void TKReportDataModule::TLayout::NewPage()
{
    lastRowValid_ = false;
    StartPage(false);
    SetFont(6);
    NewLine();
    firstLineY_ = y_;
    if (current_ && current_->Kind == kSectionTable && tableHeaderPrinted_ && !printingHeader_) {
        PrintTableHeader(*current_);
        SetBodyTabs(*current_);
    } else {
        SetFont(6);
    }
}

int TKReportDataModule::TLayout::LinesLeft() const
{
    if (!Fits()) return 0;
    return static_cast<int>(std::floor((bodyB_ - Descent() - y_) / LineHeight() + kEps)) + 1;
}

void TKReportDataModule::TLayout::EnsureLine()
{
    if (!Fits() && !AtPageTop()) NewPage();
}

void TKReportDataModule::TLayout::PrintOverflow()
{
    // One cell after the other, so that cells wrapped from the same place never overprint.
    const std::vector<TOverflow> pending = std::move(overflow_);
    overflow_.clear();
    for (const TOverflow& o : pending)
        for (const std::string& line : o.Lines) {
            EnsureLine();
            PrintLeft(o.X, line);
            y_ += LineHeight();
        }
}

void TKReportDataModule::TLayout::Emit(double x, const std::string& text, const TReportFont& font)
{
    TReportTextItem item;
    item.Text = Printable(text);
    if (item.Text.empty()) return;
    item.X = x;
    item.Y = y_;
    item.Font = font;
    item.Width = TextWidth(item.Text, FaceOf(font), font.Size);
    Page().Items.emplace_back(std::move(item));
}

void TKReportDataModule::TLayout::PrintCenter(double centre, const std::string& text)
{
    PrintLeft(centre - TextWidth(text, FaceOf(font_), font_.Size) / 2.0, text);
}

// ---------------------------------------------------------------------------------------------
// Styled lines and tab stops

void TKReportDataModule::TLayout::PrintStyledText(const std::string& line)
{
    // Split into cells at tabs, each a list of runs in the font the tags switch to.
    std::vector<std::vector<TRun>> cells(1);
    std::size_t from = 0;
    auto addText = [&](const std::string& piece) {
        std::size_t start = 0;
        while (true) {
            const std::size_t tab = piece.find('\t', start);
            const std::string part =
                piece.substr(start, tab == std::string::npos ? std::string::npos : tab - start);
            if (!part.empty()) cells.back().push_back({part, font_});
            if (tab == std::string::npos) break;
            cells.emplace_back();
            start = tab + 1;
        }
    };
    std::size_t position = 0;
    int tag = 0;
    while (SplitAtStyleTag(line, from, position, tag)) {
        addText(line.substr(from, position - from));
        switch (tag) {
        case 0:
            font_.Bold = true;
            break;
        case 1:
            font_.Bold = false;
            break;
        case 2:
            font_.Italic = true;
            break;
        case 3:
            font_.Italic = false;
            break;
        case 4:
            font_.Underline = true;
            break;
        case 5:
            font_.Underline = false;
            break;
        case 6:
            font_.StrikeOut = true;
            break;
        case 7:
            font_.StrikeOut = false;
            break;
        case 8:
            font_.Color = kReportRed;
            break;
        default:
            font_.Color = kReportBlack;
            break;
        }
        from = position + std::strlen(kReportStyleTags[static_cast<std::size_t>(tag)]);
    }
    addText(line.substr(from));

    auto runsWidth = [](const std::vector<TRun>& runs) {
        double w = 0.0;
        for (const TRun& r : runs)
            w += TextWidth(r.Text, FaceOf(r.Font), r.Font.Size);
        return w;
    };
    const double top = y_ - (LineHeight() - Descent());
    const double bottom = y_ + Descent();
    std::vector<TReportItem> shades, lines, texts;
    double x = bodyL_;
    double textEnd = bodyL_; // where the text of the cells so far ends
    std::vector<TTab> used;
    // A table's cells end at its right edge: the body's, or past it where the table may not be
    // made smaller (the character grid); widths are compared with a tolerance.
    const double right = current_ && current_->Kind == kSectionTable ? std::max(tableRight_, bodyR_) : bodyR_;
    const double edge = right + kTableWidthTolerance * kMM;
    for (std::size_t c = 0; c < cells.size(); ++c) {
        double w = runsWidth(cells[c]);
        double start = x;
        double leftEdge = x; // where the cell's room begins
        if (c >= 1 && c - 1 < tabs_.size()) {
            // Nothing is drawn past the body's right edge: a tab box that reaches beyond it is
            // cut there (and closed by its right line when it has side lines), one that lies
            // wholly beyond it draws nothing.
            const TTab& full = tabs_[c - 1];
            TTab t = full;
            if (t.X >= edge - kEps) {
                t.Width = 0.0;
                t.BoxLines = 0;
                t.Shade = 0;
            } else if (t.X + t.Width > edge) {
                t.Width = edge - t.X;
                if (t.BoxLines & (kBoxLeft | kBoxRight)) t.BoxLines |= kBoxRight;
            }
            used.push_back(t);
            if (t.Shade > 0) {
                TReportBoxItem box;
                box.Box = {t.X, top, t.Width, bottom - top};
                box.Filled = true;
                box.Shade = t.Shade;
                box.FillColor = GreyOfShade(t.Shade);
                shades.emplace_back(box);
            }
            auto line = [&](double x1, double y1, double x2, double y2) {
                TReportLineItem l;
                l.X1 = x1;
                l.Y1 = y1;
                l.X2 = x2;
                l.Y2 = y2;
                l.PenWidth = kBoxPen;
                lines.emplace_back(l);
            };
            if (t.BoxLines & kBoxLeft) line(t.X, top, t.X, bottom);
            if (t.BoxLines & kBoxRight) line(t.X + t.Width, top, t.X + t.Width, bottom);
            if (t.BoxLines & kBoxTop) line(t.X, top, t.X + t.Width, top);
            if (t.BoxLines & kBoxBottom) line(t.X, bottom, t.X + t.Width, bottom);
            if (full.Justify == kJustifyRight)
                start = full.X + full.Width - full.Margin - w;
            else if (full.Justify == kJustifyCenter)
                start = full.X + (full.Width - w) / 2.0;
            else
                start = full.X + full.Margin;
            leftEdge = std::min(start, full.X + full.Margin);
            x = full.X + full.Width;
        }
        if (c >= 1 && w > 0.0 && start < textEnd + kEps) {
            // The text before runs past this cell's stop (a label longer than its column on the
            // character grid): the cell follows it after a blank instead of over it.
            const TReportFont& f = cells[c].front().Font;
            start = leftEdge = textEnd + TextWidth(" ", FaceOf(f), f.Size);
        }
        if (start + w > edge) {
            // A cell that would run over the body's right edge: right or centred text moves left
            // as far as its cell allows; what still does not fit is wrapped onto the lines below,
            // so that none of its text is lost (a note or a figure is never shortened).
            start = std::max(leftEdge, right - w);
            if (start + w > edge) {
                std::string plain;
                for (const TRun& r : cells[c])
                    plain += r.Text;
                const TFontFace face = cells[c].empty() ? FaceOf(font_) : FaceOf(cells[c].front().Font);
                const double size = cells[c].empty() ? font_.Size : cells[c].front().Font.Size;
                // The wrapped lines start where the cell does while that leaves room for a few
                // words and for its longest word, else at the body's left edge. A word (a
                // figure, a name) wider than that is never split: the cell runs past the edge
                // instead, as it does on the text output's grid.
                const double minimumRoom = 1.0 * kInch;
                const double room = edge - start;
                double longest = 0.0;
                for (std::size_t at = plain.find_first_not_of(' '); at != std::string::npos;
                     at = plain.find_first_not_of(' ', at)) {
                    const std::size_t end = std::min(plain.find(' ', at), plain.size());
                    longest = std::max(longest, TextWidth(std::string_view(plain).substr(at, end - at), face, size));
                    at = end;
                }
                const bool keepFirst = room >= minimumRoom && longest <= room + kEps;
                const double wrapLeft = keepFirst ? start : bodyL_;
                const bool whole = GridLineHeight() > 0.0 ? longest > room + kEps : longest > edge - wrapLeft + kEps;
                std::vector<std::string> parts =
                    whole ? std::vector<std::string>{} : WrapText(plain, edge - wrapLeft, face, size);
                TOverflow more;
                more.X = wrapLeft;
                if (whole) {
                    // As it stands, past the edge.
                } else if (keepFirst && !parts.empty()) {
                    // The first part stays on this line, in the cell's own font.
                    const TReportFont font = cells[c].empty() ? font_ : cells[c].front().Font;
                    cells[c] = {TRun{parts.front(), font}};
                    more.Lines.assign(parts.begin() + 1, parts.end());
                } else {
                    cells[c].clear();
                    more.Lines = std::move(parts);
                }
                if (!more.Lines.empty()) overflow_.push_back(std::move(more));
                w = runsWidth(cells[c]);
            }
        }
        double runX = start;
        for (const TRun& r : cells[c]) {
            TReportTextItem item;
            item.X = runX;
            item.Y = y_;
            item.Font = r.Font;
            item.Text = Printable(r.Text);
            item.Width = TextWidth(item.Text, FaceOf(r.Font), r.Font.Size);
            runX += item.Width;
            if (!item.Text.empty()) texts.emplace_back(std::move(item));
        }
        if (w > 0.0) textEnd = runX;
        x = std::max(x, runX);
    }
    auto& items = Page().Items;
    items.insert(items.end(), shades.begin(), shades.end());
    items.insert(items.end(), lines.begin(), lines.end());
    items.insert(items.end(), std::make_move_iterator(texts.begin()), std::make_move_iterator(texts.end()));
    lastRowTabs_ = std::move(used);
    lastRowBottom_ = bottom;
    lastRowValid_ = true;
}

void TKReportDataModule::TLayout::CloseTabBoxes()
{
    if (!lastRowValid_) return;
    // A table with any box lines is closed under every cell of its last row.
    const bool boxed =
        std::any_of(lastRowTabs_.begin(), lastRowTabs_.end(), [](const TTab& t) { return t.BoxLines != 0; });
    for (const TTab& t : lastRowTabs_) {
        if (t.Width <= 0.0) continue;
        if (boxed && !(t.BoxLines & kBoxBottom)) {
            TReportLineItem l;
            l.X1 = t.X;
            l.X2 = t.X + t.Width;
            l.Y1 = l.Y2 = lastRowBottom_;
            l.PenWidth = kBoxPen;
            Page().Items.emplace_back(l);
        }
    }
    lastRowValid_ = false;
}

void TKReportDataModule::TLayout::SetTabs(const TKReportFormat& format, int row, bool isHeader, int boxLines)
{
    tabs_.clear();
    const int n = format.ColumnCount();
    double previousRight = bodyL_;
    for (int i = 0; i < n; ++i) {
        const TReportColumnInfo& c = format.Columns[static_cast<std::size_t>(i)];
        TTab t;
        t.Justify = isHeader ? c.HeaderJustify : c.BodyJustify;
        t.Shade = isHeader ? c.HeaderShade : c.BodyShade;
        if (isHeader) {
            t.BoxLines = c.BoxLines;
            for (const TReportCellOverrideInfo& o : format.CellOverrides)
                if (o.Row == row && o.Column == i) {
                    t.Justify = o.Justify;
                    t.BoxLines = o.BoxLines;
                }
        } else {
            t.BoxLines = boxLines;
            const int first = format.GridStyle == 0 ? kBoxLeft : kBoxLeft | kBoxTop | kBoxBottom;
            const int last = format.GridStyle == 0 ? kBoxRight : kBoxRight | kBoxTop | kBoxBottom;
            if (format.GridLines && (format.GridStyle == 0 || format.GridStyle == 3)) {
                // A one-column table gets both outer lines.
                if (i == 0 && i == n - 1)
                    t.BoxLines = first | last;
                else if (i == 0)
                    t.BoxLines = first;
                else if (i == n - 1)
                    t.BoxLines = last;
            }
        }
        if (!dm_.LinesOn) t.BoxLines = 0;
        if (!dm_.ShadesOn) t.Shade = 0;
        t.X = c.Position == kPositionAfterPrevious ? previousRight : bodyL_ + c.Position * kMM;
        t.Width = c.Width * kMM;
        t.Margin = c.Margin * kMM;
        previousRight = t.X + t.Width;
        tabs_.push_back(t);
    }
}

const TKReportFormat* TKReportDataModule::TLayout::SectionFormat(const TKReportSection& section)
{
    const TKReportFormat* format = dm_.Formats ? dm_.Formats->FindFormat(section.FormatId) : nullptr;
    tableScale_ = 1.0;
    tableRight_ = bodyR_;
    if (!format || section.Kind != kSectionTable || !dm_.ShortenCells) return format;
    auto it = dm_.fittedFormats_.find(&section);
    const double body = bodyR_ - bodyL_, grid = GridLineHeight();
    const bool current = it != dm_.fittedFormats_.end() && it->second.BodyWidth == body &&
                         it->second.GridLineHeight == grid && it->second.Lines == lineCount_ &&
                         it->second.Format.Id == format->Id;
    if (!current) {
        if (dm_.preparedSection_ != &section) return format;
        TTableFit fit = FitFormatToRows(section, *format);
        TFittedFormat fitted{std::move(fit.Format), body, grid, lineCount_, fit.Scale, fit.Width};
        it = dm_.fittedFormats_.insert_or_assign(&section, std::move(fitted)).first;
    }
    tableScale_ = it->second.Scale;
    tableRight_ = std::max(bodyR_, bodyL_ + it->second.Width * kMM);
    return &it->second.Format;
}

TTableFit TKReportDataModule::TLayout::FitFormatToRows(const TKReportSection& section, const TKReportFormat& format)
{
    const std::size_t n = format.Columns.size();
    std::vector<TTableColumnNeed> needs(n);
    if (n > 0 && dm_.Events.GetRowLine) {
        const TReportFont& body = dm_.fonts_[6];
        std::vector<double> need(n, 0.0), whole(n, 0.0);
        std::vector<std::string> lines;
        for (int row = 0; row < lineCount_; ++row) {
            lines.clear();
            if (!dm_.Events.GetRowLine(section, row, lines)) continue;
            for (const std::string& line : lines)
                MeasureCellsForColumns(format, line, FaceOf(body), body.Size, need, &whole);
        }
        // The header's cells of a column of their own stand whole in it (a header line is not
        // wrapped); merged header cells span their columns as the format has them.
        std::vector<double> header(n, 0.0);
        if (dm_.Events.GetTableHeaderLines) {
            std::vector<std::string> headerLines;
            dm_.Events.GetTableHeaderLines(section, headerLines);
            TKReportFormat cells;
            cells.Assign(format);
            for (int i = 0; i < static_cast<int>(headerLines.size()); ++i) {
                // The line's cells as the header prints them: one per cell of the row's layout.
                cells.BuildRowLayout(i);
                TKReportFormat own;
                own.Assign(format);
                own.Columns.clear();
                std::vector<int> column;
                for (const TReportRowCellInfo& cell : cells.RowLayout) {
                    own.Columns.push_back(cell.Column);
                    own.Columns.back().BodyJustify = kJustifyRight; // measured whole
                    column.push_back(cell.FirstColumn == cell.LastColumn ? cell.FirstColumn : -1);
                }
                std::vector<double> widths(own.Columns.size(), 0.0);
                MeasureCellsForColumns(own, headerLines[static_cast<std::size_t>(i)], FaceOf(body), body.Size, widths);
                for (std::size_t j = 0; j < widths.size(); ++j)
                    if (column[j] >= 0 && static_cast<std::size_t>(column[j]) < n)
                        header[static_cast<std::size_t>(column[j])] =
                            std::max(header[static_cast<std::size_t>(column[j])], widths[j]);
            }
        }
        for (std::size_t k = 0; k < n; ++k)
            needs[k] = {need[k] / kMM, whole[k] / kMM, header[k] / kMM};
    }
    // On the character grid a table is never made smaller: it runs past the body instead.
    return FitTableColumns(format, needs, (bodyR_ - bodyL_) / kMM, GridLineHeight() <= 0.0);
}

void TKReportDataModule::TLayout::SetBodyTabs(const TKReportSection& section)
{
    tabs_.clear();
    if (const TKReportFormat* format = SectionFormat(section)) {
        int boxLines = 0;
        if (format->GridLines) {
            switch (format->GridStyle) {
            case 0:
                boxLines = 0;
                break;
            case 2:
                boxLines = kBoxLeft | kBoxRight;
                break;
            case 3:
                boxLines = kBoxTop | kBoxBottom;
                break;
            default:
                boxLines = kBoxAll;
                break;
            }
        }
        SetTabs(*format, 0, false, boxLines);
    }
    SetBodyFont();
}

void TKReportDataModule::TLayout::SetBodyFont()
{
    SetFont(6);
    if (current_ && current_->Kind == kSectionTable) font_.Size *= tableScale_;
}

int TKReportDataModule::TLayout::FirstRowLines(const TKReportSection& section, const TKReportFormat* format)
{
    std::vector<std::string> lines;
    if (lineCount_ <= 0 || !dm_.Events.GetRowLine || !dm_.Events.GetRowLine(section, 0, lines)) return 0;
    int count = 0;
    for (const std::string& line : lines)
        count += format && dm_.ShortenCells
                     ? static_cast<int>(WrapCellsToColumns(*format, line, FaceOf(font_), font_.Size).size())
                     : 1;
    return count;
}

TKReportFormat TKReportDataModule::TLayout::BuildHeaderRowFormat(const TKReportFormat& format, int row,
                                                                 int count) const
{
    TKReportFormat copy;
    copy.Assign(format);
    copy.BuildRowLayout(row);
    copy.Columns.clear();
    for (const TReportRowCellInfo& cell : copy.RowLayout) {
        TReportColumnInfo c = cell.Column;
        double width = 0.0;
        for (int k = cell.FirstColumn; k <= cell.LastColumn && k < format.ColumnCount(); ++k)
            width += format.Columns[static_cast<std::size_t>(k)].Width;
        c.Width = width;
        const bool merged = cell.LastColumn > cell.FirstColumn || cell.LastRow > cell.FirstRow;
        int box = kBoxAll;
        if (count > 1) {
            const int firstLine = merged ? cell.FirstRow : 0;
            const int lastLine = merged ? cell.LastRow : count - 1;
            const bool isFirst = row == firstLine;
            const bool isLast = row == lastLine;
            if (isFirst && isLast)
                box = kBoxAll;
            else if (isFirst)
                box = kBoxLeft | kBoxRight | kBoxTop;
            else if (isLast)
                box = kBoxLeft | kBoxRight | kBoxBottom;
            else
                box = kBoxLeft | kBoxRight;
        }
        if (!format.HeaderBoxLines) box = kBoxLeft | kBoxRight;
        c.BoxLines = box;
        copy.Columns.push_back(c);
    }
    return copy;
}

void TKReportDataModule::TLayout::PrintTableHeader(TKReportSection& section)
{
    const TKReportFormat* format = SectionFormat(section);
    SetBodyFont();
    std::vector<std::string> lines;
    if (dm_.Events.GetTableHeaderLines) dm_.Events.GetTableHeaderLines(section, lines);
    // The header never stands alone at the bottom of a page: its first row comes with it.
    const int rowLines = printingHeader_ || tableHeaderPrinted_ ? 0 : FirstRowLines(section, format);
    if (static_cast<int>(lines.size()) + rowLines > LinesLeft() && !AtPageTop()) {
        const bool printed = tableHeaderPrinted_;
        tableHeaderPrinted_ = false; // the new page must not print the header a second time
        NewPage();
        tableHeaderPrinted_ = printed;
        format = SectionFormat(section);
        SetBodyFont();
    }
    const int n = static_cast<int>(lines.size());
    printingHeader_ = true;
    for (int i = 0; i < n; ++i) {
        if (format) {
            const TKReportFormat rowFormat = BuildHeaderRowFormat(*format, i, n);
            SetTabs(rowFormat, i, true, 0);
        } else {
            tabs_.clear();
        }
        EnsureLine();
        PrintStyledText(lines[static_cast<std::size_t>(i)]);
        NewLine();
    }
    printingHeader_ = false;
    lastRowValid_ = false;
}

// ---------------------------------------------------------------------------------------------
// Sections

void TKReportDataModule::TLayout::TabbedStart(const std::string& line, std::size_t& tabs, double& left,
                                              double& margin) const
{
    tabs = 0;
    while (tabs < line.size() && line[tabs] == '\t')
        ++tabs;
    left = bodyL_;
    margin = 0.0;
    // More leading tabs than the format has stops: the text starts at the last stop.
    const std::size_t stop = std::min(tabs, tabs_.size());
    if (stop >= 1) {
        left = tabs_[stop - 1].X;
        margin = tabs_[stop - 1].Margin;
    }
}

int TKReportDataModule::TLayout::LinesNeeded(const std::string& line) const
{
    std::size_t tabs = 0;
    double left = 0, margin = 0;
    TabbedStart(line, tabs, left, margin);
    const std::string plain = RemoveStyleTags(line.substr(tabs));
    if (TextWidth(plain, FaceOf(font_), font_.Size) <= bodyR_ - left + kEps) return 1;
    return static_cast<int>(WrapText(plain, bodyR_ - left - margin, FaceOf(font_), font_.Size).size());
}

void TKReportDataModule::TLayout::PrintWrapped(const std::string& text, double left)
{
    for (const std::string& part : WrapText(text, bodyR_ - left, FaceOf(font_), font_.Size)) {
        EnsureLine();
        PrintLeft(left, part);
        NewLine();
    }
}

void TKReportDataModule::TLayout::PrintTextLine(const std::string& line)
{
    std::size_t tabs = 0;
    double left = 0, margin = 0;
    TabbedStart(line, tabs, left, margin);
    const std::string rest = line.substr(tabs);
    const std::string plain = RemoveStyleTags(rest);
    // A line of cells keeps its columns: a cell too long for its place wraps under itself.
    if (TextWidth(plain, FaceOf(font_), font_.Size) <= bodyR_ - left + kEps ||
        plain.find('\t') != std::string::npos) {
        EnsureLine();
        PrintStyledText(std::string(std::min(tabs, tabs_.size()), '\t') + rest);
        NewLine();
    } else {
        // Too long for one line: wrapped as plain text (the tags are left out).
        PrintWrapped(plain, left + margin);
    }
}

// A line of the table of contents: tab, indent, number and title, tab, page. A title too long
// for its column is wrapped inside the column, under the title's first word, and the page
// number goes on its last line, so that the number is never overprinted.
void TKReportDataModule::TLayout::PrintTocLine(const std::string& line)
{
    const std::size_t first = line.find('\t');
    const std::size_t second = first == std::string::npos ? std::string::npos : line.find('\t', first + 1);
    if (first != 0 || second == std::string::npos || tabs_.size() < 2 ||
        line.find('\t', second + 1) != std::string::npos) {
        PrintTextLine(line);
        return;
    }
    const std::string title = RemoveStyleTags(line.substr(1, second - 1));
    const std::string page = line.substr(second + 1);
    const TTab& column = tabs_[0];
    const TFontFace face = FaceOf(font_);
    const double room = column.Width - 2.0 * column.Margin;
    if (column.Justify != kJustifyLeft || TextWidth(title, face, font_.Size) <= room + kEps) {
        PrintTextLine(line);
        return;
    }
    // The hanging indent: the leading blanks and the paragraph number with its blank.
    std::size_t lead = title.find_first_not_of(' ');
    if (lead == std::string::npos) lead = title.size();
    const std::size_t numberEnd = title.find(' ', lead);
    const std::size_t textStart = numberEnd == std::string::npos ? lead : numberEnd + 1;
    const std::string prefix = title.substr(0, textStart);
    double hang = TextWidth(prefix, face, font_.Size);
    if (hang > room / 2.0) hang = 0.0; // a number that long gets no hanging indent
    const std::string text = hang > 0.0 ? title.substr(textStart) : title;
    const std::vector<std::string> parts = WrapText(text, room - hang, face, font_.Size);
    const double left = column.X + column.Margin;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        EnsureLine();
        if (i == 0)
            PrintLeft(left, hang > 0.0 ? prefix + parts[i] : parts[i]);
        else
            PrintLeft(left + hang, parts[i]);
        if (i + 1 == parts.size()) PrintStyledText("\t\t" + page);
        NewLine();
    }
}

void TKReportDataModule::TLayout::PictureBox(const TKReportSection& section, const TReportPicture* picture,
                                             double& w, double& h) const
{
    w = section.PictureWidth * kInch;
    h = section.PictureHeight * kInch;
    if (section.ScalePicture && picture) FitPictureBox(w, h, picture->Width, picture->Height);
    // A box larger than the body is scaled down to fit it.
    const double bodyW = bodyR_ - bodyL_, bodyH = bodyB_ - bodyT_;
    if (w > bodyW || h > bodyH) {
        const double scale = std::min(w > 0.0 ? bodyW / w : 1.0, h > 0.0 ? bodyH / h : 1.0);
        w *= scale;
        h *= scale;
    }
}

const TReportPicture* TKReportDataModule::TLayout::LookAtPicture(const TKReportSection& section,
                                                                TReportPicture& copy) const
{
    if (dm_.Events.PeekPicture) {
        const TReportPicture* picture = dm_.Events.PeekPicture(section);
        return picture && !picture->Empty() ? picture : nullptr;
    }
    const bool valid = dm_.Events.GetPicture && dm_.Events.GetPicture(section, copy) && !copy.Empty();
    return valid ? &copy : nullptr;
}

void TKReportDataModule::TLayout::PrintPicture(const TKReportSection& section)
{
    TReportPicture picture;
    const bool valid = dm_.Events.GetPicture ? dm_.Events.GetPicture(section, picture) : false;
    if (!valid || picture.Empty() || !dm_.PicturesOn) return;
    double w = 0.0, h = 0.0;
    PictureBox(section, &picture, w, h);
    double top = y_ - (LineHeight() - Descent());
    if (top + h > bodyB_ + kEps) {
        const double room = bodyB_ - top;
        if (sectionAtPageTop_ && WriterPage() == sectionPage_ && room >= 0.5 * h) {
            // Only the section's title stands above it on this page: the picture takes the room
            // left below the title, so that the title does not stand alone.
            w *= room / h;
            h = room;
        } else if (!AtPageTop()) {
            NewPage();
            top = y_ - (LineHeight() - Descent());
        }
    }
    pages_.Pictures.push_back(std::move(picture));
    TReportPictureItem item;
    item.Box = {bodyL_, top, w, h};
    item.Picture = static_cast<int>(pages_.Pictures.size()) - 1;
    Page().Items.emplace_back(item);
    y_ += h;
}

bool TKReportDataModule::TLayout::WouldLeaveLastLineAlone(const TKReportSection& section, int index) const
{
    if (section.Kind != kSectionTextLines || section.IsTOC || !dm_.Events.GetRowLine) return false;
    if (index == 0 || LinesLeft() != 1 || AtPageTop()) return false;
    // The lines of text from this row on, blank rows aside: this one and exactly one more.
    auto blank = [](const std::string& line) { return line.find_first_not_of(" \t") == std::string::npos; };
    int text = 0;
    for (int i = index; i < lineCount_ && text <= 2; ++i) {
        std::vector<std::string> lines;
        if (!dm_.Events.GetRowLine(section, i, lines)) continue;
        for (const std::string& line : lines) {
            if (blank(line)) continue;
            if (i == index && text == 0 && LinesNeeded(line) > 1) return false;
            ++text;
        }
        if (i == index && text == 0) return false; // a blank row here: nothing to keep together
    }
    return text == 2;
}

void TKReportDataModule::TLayout::PrintRow(TKReportSection& section, int index)
{
    switch (section.Kind) {
    case kSectionPicture:
        PrintPicture(section);
        break;
    case kSectionMemo: {
        std::string text;
        if (dm_.Events.GetMemoLine && dm_.Events.GetMemoLine(section, index, text))
            PrintWrapped(RemoveStyleTags(text), tabs_.empty() ? bodyL_ : tabs_[0].X);
        break;
    }
    case kSectionTextLines: {
        std::vector<std::string> lines;
        if (dm_.Events.GetRowLine && dm_.Events.GetRowLine(section, index, lines))
            for (const std::string& line : lines) {
                if (section.IsTOC)
                    PrintTocLine(line);
                else
                    PrintTextLine(line);
            }
        break;
    }
    case kSectionTable: {
        std::vector<std::string> lines;
        const TKReportFormat* format = SectionFormat(section);
        if (dm_.Events.GetRowLine && dm_.Events.GetRowLine(section, index, lines)) {
            // Nothing is shortened: a name too wide for its column wraps within it at its blanks
            // (its column holds its every word and figure whole), and the row's lines stay on
            // one page.
            std::vector<std::string> rowLines;
            for (const std::string& line : lines)
                for (std::string& fitted : (dm_.ShortenCells && format)
                                               ? WrapCellsToColumns(*format, line, FaceOf(font_), font_.Size)
                                               : std::vector<std::string>{line})
                    rowLines.push_back(std::move(fitted));
            if (rowLines.size() > 1 && static_cast<int>(rowLines.size()) > LinesLeft() && !AtPageTop()) NewPage();
            for (const std::string& line : rowLines) {
                EnsureLine();
                PrintStyledText(line);
                NewLine();
            }
        }
        if (index == lineCount_ - 1) CloseTabBoxes();
        break;
    }
    default:
        break;
    }
}

void TKReportDataModule::TLayout::PrintSectionTitle(TKReportSection& section)
{
    const int level = std::clamp(section.LevelCount(), 1, 5);
    if (dm_.RunningNumber.Text().empty())
        dm_.RunningNumber.SetFirstNumber(level);
    else
        dm_.RunningNumber.IncrementLevel(level);
    if (section.Title.empty()) return;
    if (level <= 3) SetFont(level + 2);
    // A title wider than the body is wrapped; its further lines hang under the title's text.
    const std::string prefix = dm_.NumberTitles ? dm_.RunningNumber.Text() + " " : std::string();
    const TFontFace face = FaceOf(font_);
    const double width = bodyR_ - bodyL_;
    if (TextWidth(prefix + section.Title, face, font_.Size) <= width + kEps) {
        EnsureLine();
        PrintLeft(bodyL_, prefix + section.Title);
        NewLine();
    } else {
        double hang = TextWidth(prefix, face, font_.Size);
        if (hang > width / 2.0) hang = 0.0;
        const std::vector<std::string> parts =
            WrapText(hang > 0.0 ? section.Title : prefix + section.Title, width - hang, face, font_.Size);
        for (std::size_t i = 0; i < parts.size(); ++i) {
            EnsureLine();
            if (i == 0)
                PrintLeft(bodyL_, hang > 0.0 ? prefix + parts[i] : parts[i]);
            else
                PrintLeft(bodyL_ + hang, parts[i]);
            NewLine();
        }
    }
    if (dm_.BlankLineAfterTitles) NewLine();
}

void TKReportDataModule::TLayout::StartSection(TKReportSection& section)
{
    bool pageBreak = false;
    const int left = LinesLeft();
    if ((section.LevelCount() == 1 && dm_.ChapterNewPage && y_ - bodyT_ >= 0.4 * kInch - kEps) ||
        section.PageBreakBefore) {
        pageBreak = true;
    } else if (section.Kind == kSectionTextLines) {
        std::vector<std::string> first;
        int needed = 0;
        if (lineCount_ > 0 && dm_.Events.GetRowLine && dm_.Events.GetRowLine(section, 0, first) &&
            !first.empty())
            needed = LinesNeeded(first.front());
        pageBreak = needed >= left || section.KeepLines >= left;
    } else if (section.Kind == kSectionPicture && dm_.PicturesOn) {
        // The box as it will be drawn (fitted to the picture, no larger than the body).
        TReportPicture copy;
        const TReportPicture* picture = LookAtPicture(section, copy);
        double w = 0.0, h = 0.0;
        PictureBox(section, picture, w, h);
        pageBreak = h > bodyB_ - y_ + kEps;
    } else {
        pageBreak = section.KeepLines >= left;
    }
    // A title never ends a page: it goes to the next one when its first line, its table header
    // with one row or its picture (for a heading of its own, the start of what follows it) does
    // not fit below it.
    if (!pageBreak && !AtPageTop() && !section.Title.empty()) {
        // The title's line lies a line below; what the section needs follows from there.
        pageBreak = y_ + LineHeight() + StartHeight(section, lineCount_, 0) > bodyB_ + kEps;
    }
    if (pageBreak && !AtPageTop()) NewPage();
    const bool continuesHeadings = headingsOnlyPage_ && WriterPage() == sectionPage_;
    sectionAtPageTop_ = AtPageTop() || continuesHeadings;
    sectionPage_ = WriterPage();
    headingsOnlyPage_ = sectionAtPageTop_ && section.Kind == kSectionTextLines && lineCount_ == 0;
    NewLine();
    PrintSectionTitle(section);
    section.PageNo = PrintedPageNumber();
    if (section.Kind == kSectionTable) {
        PrintTableHeader(section);
        tableHeaderPrinted_ = true;
    }
    SetBodyTabs(section);
}

namespace {
// The blank lines at the start of a section that are looked through for its first text.
constexpr int kMaxLeadingBlanks = 40;
} // namespace

double TKReportDataModule::TLayout::StartHeight(TKReportSection& section, int lines, int depth)
{
    double height = 0.0;
    const TReportFont& body = dm_.fonts_[6];
    if (!section.Title.empty()) {
        const int level = std::clamp(section.LevelCount(), 1, 5);
        const TReportFont& title = level <= 3 ? dm_.fonts_[static_cast<std::size_t>(level + 2)] : font_;
        const std::string prefix = dm_.NumberTitles ? dm_.RunningNumber.Text() + "0. " : std::string();
        const std::size_t parts = WrapText(prefix + section.Title, bodyR_ - bodyL_, FaceOf(title), title.Size).size();
        height += static_cast<double>(std::max<std::size_t>(parts, 1)) * LineHeightOf(title);
        if (dm_.BlankLineAfterTitles) height += LineHeightOf(title);
    }
    // From the line below the title down to the bottom of the first line, header and row, or picture.
    // Blank lines are no content: a heading stays with the first line that prints text, in its
    // own section or after it.
    switch (section.Kind) {
    case kSectionTextLines: {
        if (lines > 0 && !dm_.Events.GetRowLine) return height + Descent();
        int blanks = 0;
        bool text = false;
        for (int row = 0; row < lines && !text && blanks < kMaxLeadingBlanks; ++row) {
            std::vector<std::string> rowLines;
            if (!dm_.Events.GetRowLine || !dm_.Events.GetRowLine(section, row, rowLines)) break;
            for (const std::string& line : rowLines) {
                if (RemoveStyleTags(line).find_first_not_of(" \t") != std::string::npos) {
                    text = true;
                    break;
                }
                ++blanks;
            }
        }
        if (text || blanks >= kMaxLeadingBlanks) return height + static_cast<double>(blanks) * LineHeightOf(body) + Descent();
        // Only blank lines: they stand between the heading and what follows.
        height += static_cast<double>(blanks) * LineHeightOf(body);
        break;
    }
    case kSectionMemo:
        if (lines > 0) return height + Descent();
        break;
    case kSectionTable: {
        std::vector<std::string> header;
        if (dm_.Events.GetTableHeaderLines) dm_.Events.GetTableHeaderLines(section, header);
        const double rows = static_cast<double>(header.size()) + (lines > 0 ? 1.0 : 0.0);
        return height + std::max(rows - 1.0, 0.0) * LineHeightOf(body) + Descent();
    }
    case kSectionPicture: {
        if (!dm_.PicturesOn) break;
        TReportPicture copy;
        const TReportPicture* picture = LookAtPicture(section, copy);
        if (!picture) break;
        double w = 0.0, h = 0.0;
        PictureBox(section, picture, w, h);
        return height + Descent() + h;
    }
    default:
        return height;
    }
    // A heading without content of its own stays with the start of the section after it (whose
    // preparation refills the shared buffers: the caller prepares its own section again). That
    // section starts a line lower; a picture's box starts where that line's text would.
    TKReportSection* next = &section;
    if (depth >= 3 || !dm_.Sections || !dm_.Sections->FindNextSelected(next) || !next) return height;
    const int nextLines = PrepareLineCount(*next);
    double more = (next->Kind == kSectionPicture ? 0.0 : LineHeight()) + StartHeight(*next, nextLines, depth + 1);
    // That section keeps its KeepLines lines together (a picture, when pictures are drawn, its
    // box): it would start a page of its own rather than follow the heading with fewer left.
    if (next->Kind != kSectionPicture || !dm_.PicturesOn)
        more = std::max(more, static_cast<double>(next->KeepLines) * LineHeightOf(body) + Descent());
    if (depth == 0) lineCount_ = PrepareLineCount(section);
    return height + more;
}

int TKReportDataModule::TLayout::PrepareLineCount(TKReportSection& section)
{
    dm_.preparedSection_ = nullptr;
    const int lines = section.IsTOC ? (dm_.Events.GetTocLines ? dm_.Events.GetTocLines() : 0)
                                    : (dm_.Events.PrepareSection ? dm_.Events.PrepareSection(section) : 0);
    dm_.preparedSection_ = &section;
    return lines;
}

void TKReportDataModule::TLayout::PrintEndOfReport()
{
    TKReportSection heading; // a temporary heading section: no table header to repeat
    current_ = &heading;
    tableHeaderPrinted_ = false;
    if (LinesLeft() <= 1) NewPage();
    NewLine();
    SetFont(3);
    EnsureLine();
    PrintLeft(bodyL_, ReportStringTable(kRsEndOfReport, GetOutputLanguage()));
    current_ = nullptr;
}

TReportPages TKReportDataModule::TLayout::Run(const TResumePoint* from)
{
    if (!dm_.Sections) throw EReportError(ReportStringTable(kRsNoContents, GetInterfaceLanguage()));
    TKReportSection* section = nullptr;
    if (!dm_.Sections->FindFirstSelected(section))
        throw EReportError(ReportStringTable(kRsNoContents, GetInterfaceLanguage()));

    ComputeGeometry();
    FillDecoration();
    int firstRow = 0;
    bool started = false; // the section `section` has begun already
    if (from && from->Section) {
        Restore(*from);
        section = from->Section;
        // The section's lines again in the document's buffers, unless they are there (the page
        // asked for before lay in the same section: paging through a long table prepares it once).
        if (dm_.preparedSection_ != section) PrepareLineCount(*section);
        lineCount_ = from->LineCount;
        started = from->Row >= 0;
        firstRow = std::max(from->Row, 0);
    } else {
        dm_.RunningNumber.Clear();
        lineCount_ = PrepareLineCount(*section);
        if (dm_.FrontPageOn) PrintFrontPage();
        NewPage();
    }
    while (section) {
        current_ = section;
        if (!started) {
            tableHeaderPrinted_ = false;
            TakeResumePoint(section, -1);
            StartSection(*section);
        }
        started = false;
        for (int row = firstRow; row < lineCount_; ++row) {
            TakeResumePoint(section, row);
            if (WouldLeaveLastLineAlone(*section, row)) NewPage();
            PrintRow(*section, row);
        }
        firstRow = 0;
        if (!dm_.Sections->FindNextSelected(section)) break;
        current_ = section;
        tableHeaderPrinted_ = false;
        lineCount_ = PrepareLineCount(*section);
    }
    PrintEndOfReport();
    FlushPage();
    return std::move(pages_);
}

// ---------------------------------------------------------------------------------------------
// The data module's passes

TReportPages TKReportDataModule::LayOut(TReportPageSink* sink)
{
    TLayout layout(*this, sink);
    return layout.Run();
}

namespace {

// The first pass wants the sections' page numbers only: its pages go as they are finished.
class TDroppedPages : public TReportPageSink {
public:
    void AddPage(const TReportPages&, const TReportPage&) override {}
    bool ReleasesPictures() const override { return true; }
};

} // namespace

TReportPages TKReportDataModule::RenderPages(TReportPageSink* sink)
{
    // A report for the text file is laid out on its character grid, both passes.
    std::optional<TKCharacterGridScope> grid;
    if (CharacterGrid) grid.emplace(kPointsPerInch / kTextCharsPerInch, kPointsPerInch / kTextLinesPerInch);
    RunningNumber.Clear();
    if (ReportSettings && ReportSettings->HasTOCPageNumbers) {
        // The first pass gives every section its page for the table of contents.
        TDroppedPages dropped;
        const TPictureSizesOnlyScope sizes(*this);
        LayOut(&dropped);
        RunningNumber.Clear();
    }
    return LayOut(sink);
}

TReportPages TKReportDataModule::RenderSnapshotPages()
{
    const TSnapshotScope form(PageSetup, SnapshotMode, true);
    return RenderPages();
}

// ---------------------------------------------------------------------------------------------
// The front page

void TKReportDataModule::TLayout::PrintLabelValue(const std::string& label, const std::string& value)
{
    if (!Fits()) {
        StartPage(true);
        NewLine();
    }
    PrintLeft(bodyL_, label);
    PrintLeft(bodyL_ + 1.4 * kInch, value);
    NewLine();
}

void TKReportDataModule::TLayout::PrintFrontPage()
{
    StartPage(true);
    const int lang = GetOutputLanguage();
    const double centre = bodyL_ + (bodyR_ - bodyL_) / 2.0;
    auto notBlank = [](const std::string& s) { return s.find_first_not_of(' ') != std::string::npos; };
    auto fill = [](std::string pattern, const std::string& value) {
        const auto p = pattern.find("%s");
        if (p != std::string::npos) pattern.replace(p, 2, value);
        return pattern;
    };
    const TReportIdentification& id = dm_.Identification;

    SetFont(1);
    NewLine();
    NewLine();
    PrintCenter(centre,
                fill(ReportStringTable(kRsReportFor, lang), dm_.ProductName + " " + dm_.ProgramMajorMinor));
    NewLine();

    SetFont(2);
    for (const std::string* title : {&dm_.FrontPageTitle1, &dm_.FrontPageTitle2})
        if (notBlank(*title)) {
            PrintCenter(centre, *title);
            NewLine();
        }
    PrintCenter(centre, fill(ReportStringTable(kRsDevelopedBy, lang), dm_.DeveloperName));
    NewLine();
    NewLine();

    if (!id.Logo.Empty()) {
        const double h = 1.0 * kInch;
        const double w = id.Logo.Height > 0 ? h * id.Logo.Width / id.Logo.Height : h;
        TReportPictureItem logo;
        logo.Box = {centre - w / 2.0, y_ - (LineHeight() - Descent()), w, h};
        logo.Picture = pages_.Decoration.LogoPicture;
        Page().Items.emplace_back(logo);
        y_ += h;
        NewLine();
        NewLine();
    }

    const bool name1 = notBlank(id.CompanyName1), name2 = notBlank(id.CompanyName2);
    if (name1 || name2) {
        PrintLeft(bodyL_, ReportStringTable(kRsCompany, lang));
        if (name1) PrintLabelValue({}, id.CompanyName1);
        if (name2) PrintLabelValue({}, id.CompanyName2);
    }

    NewLine();
    if (!dm_.ReportSettings || dm_.ReportSettings->IsShowDate) {
        PrintLabelValue(ReportStringTable(kRsDateOfReport, lang), dm_.ReportDateNow);
        PrintLabelValue(ReportStringTable(kRsTimeOfReport, lang), dm_.ReportTimeNow);
    }
    PrintLabelValue(ReportStringTable(kRsReportWithVersion, lang), dm_.ProgramVersion);

    if (notBlank(dm_.CalculationDate) || notBlank(dm_.CalculationTime)) NewLine();
    if (notBlank(dm_.CalculationDate))
        PrintLabelValue(ReportStringTable(kRsDateOfCalculation, lang), dm_.CalculationDate);
    if (notBlank(dm_.CalculationTime))
        PrintLabelValue(ReportStringTable(kRsTimeOfCalculation, lang), dm_.CalculationTime);
    if (notBlank(dm_.CalculatedWithVersion))
        PrintLabelValue(ReportStringTable(kRsCalculatedWithVersion, lang), dm_.CalculatedWithVersion);

    NewLine();
    PrintLabelValue(ReportStringTable(kRsFileName, lang), dm_.FileNameText);
    NewLine();
    NewLine();

    if (notBlank(id.ProjectTitles[0]) || notBlank(id.ProjectTitles[1]) || notBlank(id.ProjectTitles[2])) {
        PrintLeft(bodyL_, ReportStringTable(kRsProjectIdentification, lang));
        for (const std::string& title : id.ProjectTitles)
            PrintLabelValue({}, title);
    }

    NewLine();
    std::vector<std::string> extra;
    if (dm_.Events.GetFrontPageExtraLines) dm_.Events.GetFrontPageExtraLines(extra);
    tabs_.clear();
    if (const TKReportFormat* format =
            dm_.Formats ? dm_.Formats->FindFormat("FrontPageExtraFormatId") : nullptr)
        SetTabs(*format, 0, false, 0);
    for (const std::string& line : extra) {
        if (!Fits()) {
            StartPage(true);
            NewLine();
        }
        PrintStyledText(line);
        NewLine();
    }
    tabs_.clear();
    lastRowValid_ = false;
}
