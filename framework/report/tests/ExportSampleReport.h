// A laid-out sample report for the output tests, built directly as pages: a front page, a
// table of contents, chapters with titles of three levels, text lines with style runs, tables
// with shaded and boxed header rows that run over pages, memo text, and pictures (raw pixels,
// PNG and JPEG), with the default header and footer lines and a logo.
#pragma once

#include <cmath>
#include <string>

#include "MKFontMetrics.h"
#include "MKReportPages.h"

namespace pylora::testing {

// A w x h picture of raw RGB pixels: a colour gradient with a dark diagonal.
inline TReportPicture SamplePicture(int w, int h)
{
    TReportPicture p;
    p.Format = TReportPictureFormat::Rgb8;
    p.Width = w;
    p.Height = h;
    // Pixels lie row by row from the top, three bytes each with no padding: 7 x 5 pixels take 105
    // bytes. The cast makes the product a size_t, so large sizes do not overflow int.
    p.Data.resize(static_cast<size_t>(w) * h * 3);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            auto* px = &p.Data[(static_cast<size_t>(y) * w + x) * 3];
            // The diagonal runs from the top left to the bottom right, where x * h equals y * w;
            // comparing products avoids a division. For 120 x 40 the limit is 240, so in row 0 the
            // pixels 0 to 5 are dark.
            const bool diag = std::abs(x * h - y * w) < 2 * std::max(w, h);
            // Red rises from 0 at the left to 255 at the right and green does the same downwards.
            // The maximum with 1 avoids a division by zero for a picture one pixel wide or high.
            px[0] = diag ? 20 : static_cast<uint8_t>(255 * x / std::max(1, w - 1));
            px[1] = diag ? 20 : static_cast<uint8_t>(255 * y / std::max(1, h - 1));
            px[2] = diag ? 60 : 160;
        }
    return p;
}

// Builds pages with a cursor, y_, that holds the baseline of the current line and grows downwards.
// Text and Line add items to the last page without moving it, so several runs can share a line;
// Title, Row and Picture advance it through NextLine, which opens a new page when the cursor
// passes the bottom of the body. The constructor adds the front page, so there is a page to draw
// on from the start.
class SampleReportBuilder {
public:
    TReportPages Report;

    explicit SampleReportBuilder(bool decorated = true)
    {
        TReportPages& r = Report;
        r.Title = "Pylora Report of sample";
        r.MarginLeft = 20 * kPointsPerMM;
        r.MarginRight = 15 * kPointsPerMM;
        r.MarginTop = 15 * kPointsPerMM;
        r.MarginBottom = 15 * kPointsPerMM;
        r.LineHeight = 9.0 * kFontLineSpacing;
        // Without decoration the three heights are zero and the body fills the whole space between
        // the margins.
        const double header = decorated ? 2 * r.LineHeight : 0;
        const double footer = decorated ? 2 * r.LineHeight : 0;
        const double gap = decorated ? 5 * kPointsPerMM : 0;
        r.HeaderArea = {r.MarginLeft, r.MarginTop, r.PageWidth - r.MarginLeft - r.MarginRight, header};
        // The order matters: the body takes its width from the header area, and the footer area
        // and baselines take their places from the body. The heights add up so that the footer
        // area ends exactly at the bottom margin.
        r.Body = {r.MarginLeft, r.MarginTop + header + gap, r.HeaderArea.Width,
                  r.PageHeight - r.MarginTop - header - gap - r.MarginBottom - footer};
        r.FooterArea = {r.MarginLeft, r.Body.Y + r.Body.Height, r.Body.Width, footer};
        TReportDecoration& d = r.Decoration;
        d.HeaderOn = d.FooterOn = decorated;
        d.HeaderLines = {"%LOGO%@C%COMPANY%@R%PROGRAM%"};
        d.FooterLines = {"%REPORTDATE%@C%FILENAME%@RPage %PAGE%"};
        // The descent is subtracted so that the lowest part of the header text, not its baseline,
        // ends a tenth of an inch above the body. The footer adds the ascent for the same distance
        // below it.
        d.HeaderBaselines = {r.Body.Y - 0.1 * kPointsPerInch - kFontDescent * 9};
        d.FooterBaselines = {r.Body.Y + r.Body.Height + 0.1 * kPointsPerInch + kFontAscent * 9};
        d.HeaderRule = d.FooterRule = 1;
        d.FileNameText = "sample";
        d.ProgramText = "Pylora 1.0";
        d.DateText = "16-12-2026";
        d.TimeText = "12:00:00";
        d.ReportDateText = "16-12-2026";
        d.CompanyText = "Geo Consult B.V.";
        // The logo must be the first picture added, because LogoPicture and the front page both
        // refer to index 0.
        r.Pictures.push_back(SamplePicture(120, 40)); // the logo
        d.LogoPicture = 0;
        // This comes last because NewPage reads the margins, the body and the line height to place
        // the cursor.
        NewPage(true);
    }

    // The reference points into the page vector, so it must not be kept across a call that can add
    // a page.
    TReportPage& Page() { return Report.Pages.back(); }

    void NewPage(bool front = false)
    {
        TReportPage p;
        p.PageNumber = static_cast<int>(Report.Pages.size()) + 1;
        p.IsFrontPage = front;
        p.Decorated = !front;
        Report.Pages.push_back(std::move(p));
        // The cursor is a baseline, so it starts one line below the top edge; otherwise the first
        // line would stick out above it. The front page is undecorated and starts at the margin.
        y_ = (front ? Report.MarginTop : Report.Body.Y) + Report.LineHeight;
    }

    double Bottom() const { return Report.Body.Y + Report.Body.Height; }
    void NextLine(double lines = 1.0)
    {
        y_ += lines * Report.LineHeight;
        // The check follows the move, and a new page resets the cursor, so what is left of a
        // larger skip is not carried over. A baseline exactly on the bottom still stays on the
        // page.
        if (y_ > Bottom()) NewPage();
    }
    bool Fits(double height) const { return y_ + height <= Bottom(); }

    // A run at x (points from the body's left), returning its right end.
    double Text(double x, const std::string& text, TReportFont font = {})
    {
        TReportTextItem t;
        t.X = Report.Body.X + x;
        t.Y = y_;
        t.Font = font;
        t.Text = text;
        t.Width = TextWidth(text, FontFaceOf(font.Bold, font.Italic), font.Size);
        Page().Items.emplace_back(t);
        return x + t.Width;
    }

    void Title(const std::string& text, int level)
    {
        TReportFont f{2 + level, level == 1 ? 12.0 : level == 2 ? 10.0 : 9.0, true};
        // A chapter title opens a page unless the cursor is still near the top. A fresh page has
        // it one line below the body's edge, within the limit of two, so a title right after
        // NewPage leaves no empty page.
        if (level == 1 && y_ > Report.Body.Y + 2 * Report.LineHeight) NewPage();
        Text(0, text, f);
        NextLine(2);
    }

    void Line(double x1, double y1, double x2, double y2)
    {
        // Only the x values are relative to the body; the y values are page coordinates, as Row
        // passes them.
        TReportLineItem l{Report.Body.X + x1, y1, Report.Body.X + x2, y2, 0.5, kReportBlack};
        Page().Items.emplace_back(l);
    }

    // A table row: cells in columns of the given widths, optionally shaded and boxed.
    void Row(const std::vector<std::string>& cells, const std::vector<double>& widths, bool header)
    {
        // The box starts one point above the ascent of 9 point text and is one line high. The next
        // row is one line lower, so its top falls exactly on this row's bottom edge.
        const double top = y_ - kFontAscent * 9 - 1;
        const double h = Report.LineHeight;
        double x = 0;
        // All shades are added in a pass of their own, so they precede the borders and texts in
        // the item list and cannot cover them when items are drawn in order.
        for (size_t c = 0; c < cells.size(); ++c) {
            if (header) {
                TReportBoxItem shade;
                shade.Box = {Report.Body.X + x, top, widths[c], h};
                shade.Filled = true;
                shade.Shade = 10;
                shade.FillColor = 0xE6E6E6;
                Page().Items.emplace_back(shade);
            }
            x += widths[c];
        }
        x = 0;
        for (size_t c = 0; c < cells.size(); ++c) {
            Line(x, top, x, top + h);
            TReportFont f{6, 9.0, header};
            // Numbers right-aligned in their column, texts left.
            const bool number = !cells[c].empty() &&
                                (std::isdigit(static_cast<unsigned char>(cells[c][0])) || cells[c][0] == '-');
            // Data cells that start with a digit or a minus sign end 3 points before the right
            // edge, as -10.00 does; CPT-1 and header cells start 3 points from the left.
            const double w = TextWidth(cells[c], FontFaceOf(f.Bold, false), f.Size);
            Text(number && !header ? x + widths[c] - 3 - w : x + 3, cells[c], f);
            x += widths[c];
        }
        // After the loop x is the full table width. Only a header draws a top line, because every
        // row draws its bottom line, which serves as the top of the next.
        Line(x, top, x, top + h);
        if (header) Line(0, top, x, top);
        Line(0, top + h, x, top + h);
        NextLine();
    }

    void Picture(int picture, double w, double h)
    {
        // The space is checked before drawing, since a picture is not split. One taller than the
        // body is still placed on the new page.
        if (!Fits(h)) NewPage();
        TReportPictureItem p;
        p.Picture = picture;
        p.Box = {Report.Body.X, y_ - kFontAscent * 9, w, h};
        Page().Items.emplace_back(p);
        NextLine(std::ceil(h / Report.LineHeight) + 1);
    }

private:
    double y_ = 0;
};

// The sample: front page, contents, and eleven sections of all kinds over at least ten pages.
inline TReportPages BuildSampleReport(bool decorated = true)
{
    SampleReportBuilder b(decorated);
    TReportFont big{1, 12.0, true};
    b.Text(150, "Report for Pylora 1.0", big);
    b.NextLine(2);
    b.Text(150, "Developed by Quenlar");
    b.NextLine(2);
    {
        // The company logo, 1 inch high and centred.
        TReportPictureItem logo;
        logo.Picture = 0;
        logo.Box.Height = kPointsPerInch;
        logo.Box.Width = kPointsPerInch * 3;
        logo.Box.X = b.Report.Body.X + (b.Report.Body.Width - logo.Box.Width) / 2;
        // The cursor also stands five lines below the margin here: one from NewPage and two from
        // each skip above. If those lines change, this offset must follow, or the logo and the
        // text drift apart.
        logo.Box.Y = b.Report.MarginTop + 5 * b.Report.LineHeight;
        b.Page().Items.emplace_back(logo);
        b.NextLine(kPointsPerInch / b.Report.LineHeight + 2);
    }
    b.Text(0, "Company:");
    b.Text(100, "Geo Consult B.V.");
    b.NextLine();
    b.Text(0, "File name:");
    b.Text(100, "sample");

    b.NewPage();
    b.Title("Table of Contents", 1);
    for (int k = 1; k <= 8; ++k) {
        b.Text(0, std::to_string(k) + "  Chapter " + std::to_string(k));
        b.Text(400, std::to_string(k + 2));
        b.NextLine();
    }

    // Added after the logo, so it gets index 1, which the Picture call below uses.
    b.Report.Pictures.push_back(SamplePicture(800, 400)); // picture 1
    for (int chapter = 1; chapter <= 4; ++chapter) {
        b.Title(std::to_string(chapter) + " Chapter " + std::to_string(chapter) + ": Bearing capacity", 1);
        b.Title(std::to_string(chapter) + ".1 Input data", 2);
        for (int k = 0; k < 6; ++k) {
            b.Text(0, "Pile tip level");
            b.Text(150, "-12.50 m NAP");
            b.Text(260, "(clay, cone resistance ", {6, 9.0, false, true});
            TReportFont red{6, 9.0, true};
            red.Color = kReportRed;
            // The red run starts where the italic one ends, so the text, face and size measured
            // here must equal those drawn above.
            b.Text(260 + TextWidth("(clay, cone resistance ", TFontFace::Italic, 9), "qc < 2 MPa", red);
            b.NextLine();
        }
        TReportFont u{6, 9.0};
        u.Underline = true;
        b.Text(0, "Underlined remark", u);
        TReportFont s{6, 9.0};
        s.StrikeOut = true;
        b.Text(150, "struck-out remark", s);
        b.NextLine(2);
        b.Title(std::to_string(chapter) + ".2 Results per CPT", 2);
        // Row reads one width per cell, so this list needs at least as many entries as the rows
        // have cells.
        const std::vector<double> widths{70, 70, 70, 70, 70, 70};
        b.Row({"CPT", "Level", "Rb;max", "Rs;max", "Rc;cal", "Fr"}, widths, true);
        // Row 0 gives CPT-1, -10.00, 500, 300, 800, 0.70 and the last gives CPT-70, -16.00, 983,
        // 507, 1490, 0.79. Page breaks come from NextLine inside Row.
        for (int row = 0; row < 70; ++row) {
            b.Row({"CPT-" + std::to_string(row + 1), "-" + std::to_string(10 + row % 7) + ".00",
                   std::to_string(500 + 7 * row), std::to_string(300 + 3 * row),
                   std::to_string(800 + 10 * row), "0.7" + std::to_string(row % 10)},
                  widths, false);
        }
        b.Title(std::to_string(chapter) + ".3 Remarks", 3);
        for (int k = 0; k < 5; ++k) {
            b.Text(0, "The bearing capacity follows from the cone resistance along the pile shaft; "
                      "the memo text wraps at the body's right edge.");
            b.NextLine();
        }
        b.NextLine();
        // The box is 4.2 by 2.1 inches, the same 2 to 1 ratio as the 800 x 400 pixels, so the
        // picture is not distorted.
        b.Picture(1, 6 * kPointsPerInch * 0.7, 3 * kPointsPerInch * 0.7);
    }
    b.NextLine();
    b.Text(0, "End of Report", {3, 12.0, true});
    return b.Report;
}

} // namespace pylora::testing
