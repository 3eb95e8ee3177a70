// Characters outside Windows-1252 in the PDF and text outputs: the TrueType file reader, the
// layout's widths of such characters, the embedded font subset in the PDF (checked with qpdf,
// pdftotext and pdffonts) and the UTF-8 text export. Reports without such characters keep the
// standard fonts and the Windows-1252 text file.
#include <charconv>

#include "ExportReaders.h"
#include "ExportSampleReport.h"
#include "MKPdfWriter.h"
#include "MKReportPdf.h"
#include "MKReportText.h"
#include "MKTrueTypeFont.h"
#include "PyloraTest.h"
#include "ReportTestBuilder.h"

using namespace pylora::testing;
using namespace reporttest;

namespace {

const char* const kSigmaV = "\xCF\x83'v";                       // σ'v
const char* const kGreek = "\xCE\xA9 \xCF\x83 \xCF\x86";         // Ω σ φ
const char* const kFixedDate = "D:20261216120000+00'00'";

#define REQUIRE_REPORT_FONT()                                                                                \
    do {                                                                                                     \
        if (!ReportTrueTypeFont(TFontFace::Regular)) GTEST_SKIP() << "Liberation Sans is not installed";     \
    } while (0)

TReportPages OneLine(const std::string& text, const TReportFont& font = {})
{
    SampleReportBuilder b(false);
    b.NewPage();
    b.Text(0, text, font);
    b.NextLine();
    return b.Report;
}

} // namespace

TEST(TrueTypeFont, ReadsTheReportFaces)
{
    REQUIRE_REPORT_FONT();
    for (TFontFace face : {TFontFace::Regular, TFontFace::Bold, TFontFace::Italic, TFontFace::BoldItalic}) {
        const TKTrueTypeFont* font = ReportTrueTypeFont(face);
        ASSERT_NE(font, nullptr) << ReportTrueTypeFontFileName(face);
        EXPECT_EQ(font->PostScriptName().rfind("LiberationSans", 0), 0u) << font->PostScriptName();
        EXPECT_EQ(font->IsBold(), face == TFontFace::Bold || face == TFontFace::BoldItalic);
        EXPECT_EQ(font->IsItalic(), face == TFontFace::Italic || face == TFontFace::BoldItalic);
        // Metric-compatible with the layout's tables for the letters, and with Greek glyphs.
        EXPECT_EQ(font->Advance1000(font->GlyphOf('A')), CharWidth1000(face, 'A'));
        EXPECT_EQ(font->Advance1000(font->GlyphOf('m')), CharWidth1000(face, 'm'));
        for (char32_t cp : {U'\u03A9', U'\u03C3', U'\u03C6', U'\u2264'})
            EXPECT_NE(font->GlyphOf(cp), 0) << static_cast<unsigned>(cp);
        EXPECT_EQ(font->GlyphOf(U'\u4E2D'), 0); // no CJK glyphs
        EXPECT_GT(font->Ascent1000(), 800);
        EXPECT_LT(font->Descent1000(), -150);
    }
}

TEST(TrueTypeFont, RefusesFilesThatAreNoTrueTypeFont)
{
    const std::string cases[] = {"", "not a font at all", std::string("\x00\x01\x00\x00\x00\x01", 6),
                                 std::string("OTTO\x00\x00", 6)};
    for (const std::string& bytes : cases)
        EXPECT_THROW(TKTrueTypeFont::FromBytes(bytes, "bad.ttf"), ETrueTypeFontError) << bytes.size();
    // A real font cut off anywhere is refused as well, never read past its end.
    REQUIRE_REPORT_FONT();
    const std::string whole = ReadAll("/usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf");
    for (size_t cut : {size_t{12}, size_t{200}, size_t{5000}, whole.size() / 2, whole.size() - 100}) {
        try {
            TKTrueTypeFont::FromBytes(whole.substr(0, cut), "cut.ttf");
            ADD_FAILURE() << cut;
        } catch (const ETrueTypeFontError& e) {
            EXPECT_NE(e.Message().find("cut.ttf"), std::string::npos) << e.Message();
        }
    }
}

TEST(TrueTypeFont, SubsetKeepsOnlyTheGlyphsUsed)
{
    REQUIRE_REPORT_FONT();
    const TKTrueTypeFont& font = *ReportTrueTypeFont(TFontFace::Regular);
    const std::string all = ReadAll("/usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf");
    const std::uint16_t sigma = font.GlyphOf(U'\u03C3');
    const std::string subset = font.Subset({sigma});
    EXPECT_LT(subset.size(), all.size() / 5);
    // A composite glyph (Ω with tonos, U+038F, or ǻ) brings its components along.
    const std::uint16_t composite = font.GlyphOf(U'\u01FB');
    EXPECT_GT(font.Subset({composite}).size(), subset.size());
    // The subset reads as a font with the same glyph numbers (check sums and table directory
    // as a font reader sees them).
    PYLORA_REQUIRE_PROGRAM("fc-scan");
    TempDir dir;
    std::ofstream(dir / "subset.ttf", std::ios::binary) << subset;
    const CommandResult scan = RunCommand("fc-scan --format '%{fontformat}' " + Quoted(dir / "subset.ttf"));
    EXPECT_EQ(scan.Output, "TrueType") << scan.Output;
}

TEST(TrueTypeFont, LayoutMeasuresCharactersOutsideWindows1252WithTheirGlyphs)
{
    REQUIRE_REPORT_FONT();
    const TKTrueTypeFont& bold = *ReportTrueTypeFont(TFontFace::Bold);
    EXPECT_DOUBLE_EQ(TextWidth("\xCF\x83", TFontFace::Bold, 10.0),
                     bold.Advance1000(bold.GlyphOf(U'\u03C3')) * 10.0 / 1000.0);
    EXPECT_DOUBLE_EQ(TextWidth(kSigmaV, TFontFace::Regular, 9.0),
                     TextWidth("\xCF\x83", TFontFace::Regular, 9.0) + TextWidth("'v", TFontFace::Regular, 9.0));
    // Windows-1252 characters keep the Helvetica widths, even where Liberation Sans differs.
    EXPECT_EQ(CharWidth1000(TFontFace::Regular, 0xB1), 584); // ±
    EXPECT_NEAR(TextWidth("\xC2\xB1", TFontFace::Regular, 10.0), 5.84, 1e-9);
}

TEST(PdfEmbeddedFont, SigmaPassesQpdfAndComesBackFromPdftotext)
{
    REQUIRE_REPORT_FONT();
    PYLORA_REQUIRE_PROGRAM("qpdf");
    PYLORA_REQUIRE_PROGRAM("pdftotext");
    PYLORA_REQUIRE_PROGRAM("pdffonts");
    TReportFont bold{6, 9.0, true};
    SampleReportBuilder b(true);
    b.NewPage();
    b.Text(0, std::string("Effective stress ") + kSigmaV + " = 120 kPa");
    b.NextLine();
    b.Text(0, std::string(kGreek) + " and \xC2\xB1 \xE2\x89\xA4 5", bold);
    b.NextLine();
    b.Text(0, "\xF4\x8F\xBF\xBD"); // a letter no font has (U+10FFFD): "?"
    b.NextLine();
    b.Text(0, "\xE4\xB8\xAD\xE6\x96\x87 \xD0\x96"); // Chinese from the fallback font, Cyrillic from the face
    b.NextLine();
    for (bool compress : {false, true}) {
        SCOPED_TRACE(compress);
        TKPdfExportSettings settings;
        settings.Compression = compress;
        TempDir dir;
        const auto file = dir / "sigma.pdf";
        WriteReportPdf(b.Report, settings, file);
        const CommandResult check = RunCommand("qpdf --check " + Quoted(file));
        EXPECT_EQ(check.ExitCode, 0) << check.Output;
        EXPECT_EQ(check.Output.find("WARNING"), std::string::npos) << check.Output;
        ASSERT_EQ(RunCommand("pdftotext " + Quoted(file) + " " + Quoted(dir / "sigma.txt")).ExitCode, 0);
        const std::string text = ReadAll(dir / "sigma.txt");
        EXPECT_NE(text.find(kSigmaV), std::string::npos) << text;
        EXPECT_NE(text.find(std::string("Effective stress ") + kSigmaV + " = 120 kPa"), std::string::npos) << text;
        EXPECT_NE(text.find(std::string(kGreek) + " and \xC2\xB1 \xE2\x89\xA4 5"), std::string::npos) << text;
        EXPECT_NE(text.find("?"), std::string::npos);
        if (ReportFallbackFont()) {
            EXPECT_NE(text.find("\xE4\xB8\xAD\xE6\x96\x87 \xD0\x96"), std::string::npos) << text;
        }
        // Two faces embedded as subsets, the standard fonts as they were.
        const std::string fonts = Collapse(RunCommand("pdffonts " + Quoted(file)).Output);
        EXPECT_NE(fonts.find("+LiberationSans CID TrueType Identity-H yes yes yes"), std::string::npos) << fonts;
        EXPECT_NE(fonts.find("+LiberationSans-Bold CID TrueType Identity-H yes yes yes"), std::string::npos)
            << fonts;
        EXPECT_NE(fonts.find("Helvetica Type 1 WinAnsi no no no"), std::string::npos) << fonts;
        // The pages draw: poppler reads the embedded subset without complaint.
        const CommandResult render = RunCommand("pdftoppm -r 40 -png " + Quoted(file) + " " + Quoted(dir / "p"));
        EXPECT_EQ(render.ExitCode, 0) << render.Output;
        EXPECT_EQ(render.Output, "");
    }
}

TEST(PdfEmbeddedFont, RendersTheGlyphsWhereTheLayoutPutsThem)
{
    REQUIRE_REPORT_FONT();
    const TReportPages report = OneLine(std::string("a") + kSigmaV + "b");
    TKPdfExportSettings settings;
    const std::vector<std::string> streams = ReportPdfContentStreams(report, settings);
    ASSERT_EQ(streams.size(), 2u); // the (empty) front page and the line's page
    const TKTrueTypeFont& font = *ReportTrueTypeFont(TFontFace::Regular);
    char glyph[8];
    std::snprintf(glyph, sizeof glyph, "<%04X>", font.GlyphOf(U'\u03C3'));
    // "a" in Helvetica, σ in the embedded face after it, "'vb" after σ's width.
    const std::string& ops = streams[1];
    const double x0 = report.Body.X;
    auto number = [](double v) { // as the writer puts it: at most three decimals, "." always
        char buf[32];
        const auto end = std::to_chars(buf, buf + sizeof buf, std::round(v * 1000) / 1000, std::chars_format::fixed, 3).ptr;
        std::string s(buf, end);
        while (s.back() == '0')
            s.pop_back();
        if (s.back() == '.') s.pop_back();
        return s;
    };
    EXPECT_NE(ops.find("/F1 9 Tf " + number(x0) + " "), std::string::npos) << ops;
    const double xs = x0 + TextWidth("a", TFontFace::Regular, 9);
    EXPECT_NE(ops.find("/E1 9 Tf " + number(xs) + " "), std::string::npos) << ops;
    EXPECT_NE(ops.find(std::string(glyph) + " Tj"), std::string::npos) << ops;
    const double xv = xs + TextWidth("\xCF\x83", TFontFace::Regular, 9);
    EXPECT_NE(ops.find("/F1 9 Tf " + number(xv) + " "), std::string::npos) << ops;
    EXPECT_NE(ops.find("('vb) Tj"), std::string::npos) << ops;
    // The widths of the embedded font are the layout's.
    const std::string pdf = RenderReportPdf(report, settings);
    const std::string w = "/W [ " + std::to_string(font.GlyphOf(U'\u03C3')) + " [" +
                          std::to_string(font.Advance1000(font.GlyphOf(U'\u03C3'))) + "] ]";
    EXPECT_NE(pdf.find(w), std::string::npos);
}

TEST(PdfEmbeddedFont, ReportsWithoutSuchCharactersKeepTheStandardFontsOnly)
{
    TKPdfExportSettings settings;
    settings.CreationDate = kFixedDate;
    TReportPages report = OneLine("Plain text with \xC3\xA9, \xE2\x82\xAC and \xC2\xB1");
    const std::string pdf = RenderReportPdf(report, settings);
    for (const char* embedded : {"/Type0", "/FontFile2", "/ToUnicode", "/E1"})
        EXPECT_EQ(pdf.find(embedded), std::string::npos) << embedded;
    EXPECT_NE(pdf.find("/Font << /F1 5 0 R /F2 6 0 R /F3 7 0 R /F4 8 0 R >> >>"), std::string::npos);
}

TEST(TextExportEncoding, Utf8WithAByteOrderMarkOnlyWhenNeeded)
{
    const std::string plain = RenderReportText(OneLine("caf\xC3\xA9 \xE2\x82\xAC"));
    EXPECT_NE(plain.substr(0, 3), "\xEF\xBB\xBF"); // Windows-1252, no mark
    EXPECT_NE(plain.find("caf\xE9 \x80"), std::string::npos);

    SampleReportBuilder b(false);
    b.NewPage();
    b.Text(0, std::string("caf\xC3\xA9 ") + kSigmaV);
    const double end = b.Text(200, kGreek);
    b.Text(end, "!");
    b.NextLine();
    const std::string text = RenderReportText(b.Report);
    ASSERT_EQ(text.substr(0, 3), "\xEF\xBB\xBF");
    // Every character takes one column of the grid, whatever its length in bytes.
    const std::string line = std::string("caf\xC3\xA9 ") + kSigmaV;
    const size_t at = text.find(line);
    ASSERT_NE(at, std::string::npos) << text;
    const int column = static_cast<int>(std::lround(200.0 / kPointsPerInch * kTextCharsPerInch));
    const std::string expected =
        line + std::string(static_cast<size_t>(column) - 8, ' ') + kGreek + "!\r\n";
    EXPECT_EQ(text.substr(at, expected.size()), expected);
}
