// The RTF output: well-formed, escaped, styled, tabbed, with pictures; read back by unrtf.
#include "ExportReaders.h"
#include "ExportSampleReport.h"
#include "MKPictureCodec.h"
#include "MKReportRtf.h"
#include "MKRtfWriter.h"
#include "PyloraReportRoads.h"
#include "PyloraTest.h"
#include "ReportTestBuilder.h"

using namespace pylora::testing;
using namespace reporttest;

namespace {

// The group structure: braces balance (escaped braces do not count), the file is one group
// that starts with the RTF header and holds the font and colour tables.
::testing::AssertionResult WellFormedRtf(const std::string& rtf)
{
    if (rtf.rfind("{\\rtf1\\ansi\\ansicpg1252\\deff0", 0) != 0)
        return ::testing::AssertionFailure() << "header";
    if (rtf.find("{\\fonttbl{\\f0\\fswiss\\fcharset0 Arial;}") == std::string::npos)
        return ::testing::AssertionFailure() << "font table";
    if (rtf.find("{\\colortbl;\\red0\\green0\\blue0;") == std::string::npos)
        return ::testing::AssertionFailure() << "colour table";
    int depth = 0;
    for (size_t i = 0; i < rtf.size(); ++i) {
        if (rtf[i] == '\\') {
            ++i; // an escaped character or the first letter of a control word
            continue;
        }
        if (rtf[i] == '{') ++depth;
        if (rtf[i] == '}' && --depth == 0 && rtf.find_first_not_of("\r\n", i + 1) != std::string::npos)
            return ::testing::AssertionFailure() << "text after the closing brace at " << i;
        if (depth < 0) return ::testing::AssertionFailure() << "unbalanced at " << i;
        if (static_cast<unsigned char>(rtf[i]) >= 0x80)
            return ::testing::AssertionFailure() << "raw 8-bit byte";
    }
    if (depth != 0) return ::testing::AssertionFailure() << "unclosed groups: " << depth;
    return ::testing::AssertionSuccess();
}

} // namespace

TEST(RtfExport, EscapesTextForTheCodePage)
{
    struct Case {
        const char* Text;
        const char* Expected;
    } cases[] = {
        {"plain", "plain"},
        {"{braces} and \\", "\\{braces\\} and \\\\"},
        {"caf\xC3\xA9 \xE2\x82\xAC", "caf\\'e9 \\'80"}, // é and € are in Windows-1252
        {"\xCF\x86 \xE2\x89\xA4", "\\u966? \\u8804?"},  // φ and ≤ are not
        {"\xF0\x9F\x98\x80", "\\u-10179?\\u-8704?"},    // U+1F600 as a surrogate pair
        {"a\tb", "a\\tab b"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RtfEscape(c.Text), c.Expected) << c.Text;
}

TEST(RtfExport, RunsKeepTheirStylesAndCellsTheirTabStops)
{
    SampleReportBuilder b(false);
    b.NewPage();
    TReportFont red{6, 9.0, true};
    red.Color = kReportRed;
    TReportFont marks{6, 9.0};
    marks.Underline = true;
    marks.StrikeOut = true;
    marks.Italic = true;
    const double end = b.Text(0, "Bold red", red);
    b.Text(end, " marked", marks); // touching: the same cell
    b.Text(100, "second cell");
    b.Text(200, "third cell");
    b.NextLine();
    const std::string rtf = RenderReportRtf(b.Report);
    ASSERT_TRUE(WellFormedRtf(rtf));
    EXPECT_NE(rtf.find("\\red255\\green0\\blue0;"), std::string::npos);
    EXPECT_NE(
        rtf.find("{\\b\\cf2\\fs18 Bold red}{\\i\\ul\\strike\\cf1\\fs18  marked}\\tab{\\cf1\\fs18 second cell}"
                 "\\tab{\\cf1\\fs18 third cell}"),
        std::string::npos)
        << rtf;
    EXPECT_NE(rtf.find("\\tx2000\\tx4000 "), std::string::npos);
}

TEST(RtfExport, SampleReportPassesUnrtf)
{
    PYLORA_REQUIRE_PROGRAM("unrtf");
    const TReportPages report = BuildSampleReport(false);
    TempDir dir;
    const auto file = dir / "sample.rtf";
    WriteReportRtf(report, file);
    const std::string rtf = ReadAll(file);
    ASSERT_TRUE(WellFormedRtf(rtf));
    EXPECT_EQ(static_cast<size_t>(std::count(rtf.begin(), rtf.end(), '\f')), 0u);
    // Page breaks between the pages, pictures as PNG groups (the raw-pixel logo and chart).
    size_t pages = 0;
    for (size_t p = rtf.find("\\page"); p != std::string::npos; p = rtf.find("\\page", p + 1))
        if (rtf.compare(p, 8, "\\paperw") != 0 && rtf.compare(p, 8, "\\paperh") != 0) ++pages;
    EXPECT_EQ(pages, report.Pages.size() - 1);
    EXPECT_NE(rtf.find("{\\pict\\pngblip\\picw800\\pich400"), std::string::npos);
    const CommandResult r =
        RunCommand("cd " + Quoted(file.parent_path()) + " && unrtf --text " + Quoted(file));
    EXPECT_EQ(r.ExitCode, 0) << r.Output;
    const std::string text = Collapse(r.Output);
    for (const char* expected : {"Report for Pylora 1.0", "Table of Contents", "1.1 Input data", "qc < 2 MPa",
                                 "CPT-70", "Underlined remark", "End of Report"})
        EXPECT_NE(text.find(expected), std::string::npos) << expected;
}

// Header and footer lines never reach the RTF text, even from pages laid out with them; the
// watermark of a build that is no release does, as text in the page header and at the top of
// the front page.
TEST(RtfExport, HoldsNoHeaderOrFooterLinesButTheWatermark)
{
    TReportPages report = BuildSampleReport(true);
    std::string rtf = RenderReportRtf(report);
    ASSERT_TRUE(WellFormedRtf(rtf));
    EXPECT_EQ(rtf.find("\\header"), std::string::npos);
    EXPECT_EQ(rtf.find("VERSION"), std::string::npos);

    report.Decoration.WatermarkKind = 2;
    rtf = RenderReportRtf(report);
    ASSERT_TRUE(WellFormedRtf(rtf));
    for (const char* decoration : {"Page 2", "16-12-2026"})
        EXPECT_EQ(rtf.find(decoration), std::string::npos) << decoration;
    EXPECT_NE(rtf.find("Table of Contents"), std::string::npos);
    const size_t header = rtf.find("{\\header\\pard\\plain\\qc {\\b\\cf");
    ASSERT_NE(header, std::string::npos);
    // Once in the header, before the text, and once at the top of the front page.
    EXPECT_LT(header, rtf.find("Report for"));
    const size_t first = rtf.find("DEVELOPMENT VERSION");
    EXPECT_GT(first, header);
    const size_t second = rtf.find("DEVELOPMENT VERSION", first + 1);
    ASSERT_NE(second, std::string::npos);
    EXPECT_LT(second, rtf.find("Report for"));
    EXPECT_EQ(rtf.find("DEVELOPMENT VERSION", second + 1), std::string::npos);
    EXPECT_NE(rtf.find("\\red200\\green200\\blue200;"), std::string::npos); // the watermark's grey
    report.Decoration.WatermarkKind = 4;
    EXPECT_NE(RenderReportRtf(report).find("{\\header\\pard\\plain\\qc {\\b\\cf2\\fs28 ALPHA VERSION}\\par}"),
              std::string::npos);
}

// Box lines and shading of table rows become the borders and shading of RTF table rows; text
// lines without them stay tabbed paragraphs.
TEST(RtfExport, BoxedAndShadedLinesBecomeTableRows)
{
    TEnglish english;
    TTestReport doc;
    TKReportSettings settings;
    doc.SetReportSettings(&settings);
    doc.AddFormats = [](TKReportFormatList& f) {
        AddTableFormat(f, "Grid", 3, 30.0); // header shading 10 %, all box lines
        TKReportFormat* open = f.AddNewFormat(-1);
        open->Id = "Open";
        open->GridLines = false;
        open->HeaderBoxLines = false;
        open->AddColumn(kJustifyLeft, kJustifyRight, 4.0, 40.0, 1.0, 0, 0);
    };
    doc.SampleSections.push_back({2,
                                  "Loads",
                                  "Loads",
                                  kSectionTable,
                                  "Grid",
                                  {"\tName\tValue\tUnit"},
                                  {"\tG1\t12.5\tkN", "\t\t\t", "\tQ2\t7.25\tkN"}});
    doc.SampleSections.push_back({2, "Plain", "Plain", kSectionTable, "Open", {"\tHead"}, {"\tvalue 1"}});
    const TReportPages pages = TestDoc::RenderPages(doc);
    const std::string rtf = RenderReportRtf(pages);
    ASSERT_TRUE(WellFormedRtf(rtf));

    // Five rows: the header, three body rows (one of them empty) and the header of the open
    // table, whose cells have their side lines.
    size_t rows = 0;
    for (size_t p = rtf.find("\\trowd"); p != std::string::npos; p = rtf.find("\\trowd", p + 1))
        ++rows;
    EXPECT_EQ(rows, 5u);
    const std::string all = "\\clbrdrt\\brdrs\\brdrw10\\clbrdrl\\brdrs\\brdrw10\\clbrdrb\\brdrs\\brdrw10"
                            "\\clbrdrr\\brdrs\\brdrw10";
    // The header: three shaded cells boxed on all sides, 30 mm (1701 twips) wide each, starting
    // 4 mm (227 twips) right of the margin.
    EXPECT_NE(rtf.find("\\trowd\\trgaph0\\trleft227\\trrh-207" + all + "\\clshdng1000"), std::string::npos)
        << rtf;
    for (double mm : {34.0, 64.0, 94.0})
        EXPECT_NE(rtf.find("\\clshdng1000\\cellx" + std::to_string(RtfTwips(mm * kPointsPerMM))), std::string::npos)
            << mm;
    // Body cells: text in its cell, the numbers' column left-aligned as the format says.
    EXPECT_NE(rtf.find("\\pard\\plain\\intbl\\qc\\sl-207\\slmult0 {\\cf1\\fs18 Name}"), std::string::npos)
        << "centred header cells";
    EXPECT_NE(rtf.find("{\\cf1\\fs18 G1}\\cell"), std::string::npos);
    EXPECT_NE(rtf.find("{\\cf1\\fs18 12.5}\\cell"), std::string::npos);
    // The empty row keeps its three boxed cells.
    EXPECT_NE(rtf.find("\\intbl\\sl-207\\slmult0 \\cell\\pard\\plain\\intbl\\sl-207\\slmult0 \\cell"),
              std::string::npos);
    // The open table is a tabbed paragraph.
    const size_t value = rtf.find("value 1");
    ASSERT_NE(value, std::string::npos);
    EXPECT_NE(rtf.compare(rtf.rfind("\\pard", value), 17, "\\pard\\plain\\intbl"), 0);
    // unrtf reads the cells' texts.
    PYLORA_REQUIRE_PROGRAM("unrtf");
    TempDir dir;
    WriteReportRtf(pages, dir / "rows.rtf");
    const std::string text =
        Collapse(RunCommand("cd " + Quoted(dir.path()) + " && unrtf --text " + Quoted(dir / "rows.rtf")).Output);
    for (const char* expected : {"Name", "Value", "Unit", "G1", "12.5", "Q2", "7.25", "value 1"})
        EXPECT_NE(text.find(expected), std::string::npos) << expected << "\n" << text;
}

TEST(RtfExport, JpegAndPngPicturesAreEmbeddedAsTheyAre)
{
    SampleReportBuilder b(false);
    b.NewPage();
    TReportPicture png;
    png.Format = TReportPictureFormat::Png;
    png.Width = 4;
    png.Height = 2;
    const std::string pngBytes = EncodePng(ResampleImage(DecodeReportPicture(SamplePicture(4, 2)), 4, 2));
    png.Data.assign(pngBytes.begin(), pngBytes.end());
    b.Report.Pictures.push_back(png);
    b.Picture(static_cast<int>(b.Report.Pictures.size()) - 1, 72, 36);
    const std::string rtf = RenderReportRtf(b.Report);
    ASSERT_TRUE(WellFormedRtf(rtf));
    std::string hex;
    for (unsigned char c : pngBytes) {
        static const char* digits = "0123456789abcdef";
        hex += digits[c >> 4];
        hex += digits[c & 15];
    }
    const size_t at = rtf.find("{\\pict\\pngblip\\picw4\\pich2\\picwgoal1440\\pichgoal720\r\n");
    ASSERT_NE(at, std::string::npos);
    std::string body = rtf.substr(rtf.find('\n', at) + 1);
    body.erase(std::remove_if(body.begin(), body.end(), [](char c) { return c == '\r' || c == '\n'; }),
               body.end());
    EXPECT_EQ(body.substr(0, hex.size()), hex);
    EXPECT_EQ(body[hex.size()], '}');
}
