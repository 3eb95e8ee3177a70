// The PDF writer and the report's PDF output, checked with qpdf, pdftotext and pdftoppm.
#include <regex>
#include <sstream>

#include <zlib.h>

#include "ExportReaders.h"
#include "ExportSampleReport.h"
#include "MKPdfImage.h"
#include "MKPdfWriter.h"
#include "MKPictureCodec.h"
#include "MKReportErrors.h"
#include "MKReportPdf.h"
#include "PyloraTest.h"

using namespace pylora::testing;

namespace {

// The form is D:, fourteen digits of date and time, then the zone. A date set by hand keeps the
// clock out of the saved bytes.
const std::string kFixedDate = "D:20261216120000+00'00'";

// Inflates every FlateDecode stream of a file and returns them joined (for looking inside).
std::string InflatedStreams(const std::string& pdf)
{
    std::string all;
    size_t pos = 0;
    // The writer must end the dictionary exactly this way: a stream with another key after its
    // filter is passed over.
    while ((pos = pdf.find("/FlateDecode >>\nstream\n", pos)) != std::string::npos) {
        // The search runs backwards from the filter, so it finds the length in the same dictionary
        // as long as the writer puts /Length before /Filter. std::stoul stops at the first
        // character that is no digit, so the 12 characters may run past the number.
        const size_t lenAt = pdf.rfind("/Length ", pos);
        const size_t len = std::stoul(pdf.substr(lenAt + 8, 12));
        // The marker found above is 23 characters long, line breaks included, so the compressed
        // bytes begin right after it.
        const size_t start = pos + 23;
        // The inflated size is not in the file, so the buffer is a guess: 100 packed bytes get 20
        // * 100 + 1024 = 3124. If a stream inflates to more, uncompress returns Z_BUF_ERROR and
        // the check below fails.
        std::string out(len * 20 + 1024, '\0');
        // Goes in as the room in the buffer and comes back as the number of bytes written, which
        // the resize then uses.
        uLongf outLen = out.size();
        EXPECT_EQ(uncompress(reinterpret_cast<Bytef*>(out.data()), &outLen,
                             reinterpret_cast<const Bytef*>(pdf.data() + start), len),
                  Z_OK);
        out.resize(outLen);
        all += out;
        // Goes on behind the packed bytes, so nothing inside them can be taken for the start of
        // another stream.
        pos = start + len;
    }
    return all;
}

// Other tests rest on what this report holds: the watermark test expects two pages and looks for
// the line with the parentheses, and the failed export test damages Pictures[0]. Change it only
// together with them.
TReportPages SmallReport()
{
    SampleReportBuilder b(true);
    b.NewPage();
    b.Title("1 Text with Ünïcödé: € – “quotes” and φ", 1);
    b.Text(0, "Plain (parens) and back\\slash");
    b.NextLine();
    return b.Report;
}

// qpdf exits with 2 for errors and with 3 when it has warnings alone, so asking for exit code 0
// refuses a file with mere warnings too.
CommandResult QpdfCheck(const std::filesystem::path& file)
{
    return RunCommand("qpdf --check " + Quoted(file));
}

} // namespace

// The writer's own structure: every combination of compression and pictures passes qpdf
// without warnings and gives its text back.
TEST(PdfWriter, FilesPassQpdfAndGiveTheirTextBack)
{
    PYLORA_REQUIRE_PROGRAM("qpdf");
    PYLORA_REQUIRE_PROGRAM("pdftotext");
    struct Case {
        bool Compress;
        bool Picture;
    } cases[] = {{false, false}, {true, false}, {false, true}, {true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.Compress) + "/" + std::to_string(c.Picture));
        TKPdfDocument doc;
        doc.SetCompression(c.Compress);
        doc.SetTitle("Trial – ü");
        TKPdfContent page;
        page.SetFillColor(0xFF0000);
        // Parentheses and the backslash have a meaning of their own inside a PDF string, and é
        // lies outside ASCII. The text comes back whole only if the writer escapes the first and
        // encodes the second in a way the reader can map back.
        page.Text(72, 700, TKPdfFont::HelveticaBold, 12, "Hello (PDF) \\ world é");
        page.SetStrokeColor(0x0000FF);
        page.SetLineWidth(2);
        page.Line(72, 690, 300, 690);
        page.Rectangle(72, 600, 100, 50, true, true);
        if (c.Picture) {
            // AddJpeg returns the number by which the page refers to the picture, so the picture
            // has to be in the document before the page can draw it.
            const int im = doc.AddJpeg(
                EncodeJpeg(ResampleImage(DecodeReportPicture(SamplePicture(64, 32)), 64, 32), 80));
            page.Image(im, 72, 400, 128, 64);
        }
        // A4 in points: 210 / 25.4 * 72 = 595.28 and 297 / 25.4 * 72 = 841.89.
        doc.AddPage(595.28, 841.89, page);
        TKPdfContent second;
        second.Text(72, 700, TKPdfFont::HelveticaOblique, 10, "Second page");
        doc.AddPage(595.28, 841.89, second);
        TempDir dir;
        const auto file = dir / "out.pdf";
        doc.SaveToFile(file);
        const CommandResult check = QpdfCheck(file);
        EXPECT_EQ(check.ExitCode, 0) << check.Output;
        const CommandResult text = RunCommand("pdftotext -layout " + Quoted(file) + " -");
        EXPECT_NE(text.Output.find("Hello (PDF) \\ world é"), std::string::npos) << text.Output;
        EXPECT_NE(text.Output.find("Second page"), std::string::npos);
        const std::string bytes = ReadAll(file);
        // Stream dictionaries stay readable even when the data is packed, so the filter names can
        // be searched for in the raw file. Comparing with the flag checks both ways: the filter is
        // there when asked for and absent otherwise.
        EXPECT_EQ(bytes.find("/FlateDecode") != std::string::npos, c.Compress);
        EXPECT_EQ(bytes.find("/DCTDecode") != std::string::npos, c.Picture);
    }
}

TEST(PdfWriter, CompressedStreamsInflateToThePlainOperators)
{
    TKPdfContent page;
    page.Text(10, 20, TKPdfFont::Helvetica, 9, "abc");
    TKPdfDocument plain, packed;
    packed.SetCompression(true);
    // Both documents get the same page object, and its operators are read again afterwards, so
    // AddPage must leave the page as it was.
    for (TKPdfDocument* d : {&plain, &packed}) {
        d->SetCreationDate(kFixedDate);
        d->AddPage(100, 100, page);
    }
    // The helper joins what it finds, so equality also means that the page's operators are the one
    // stream that was packed. A further compressed stream, say for a font, would break this check.
    EXPECT_EQ(InflatedStreams(packed.Save()), page.Operators());
    EXPECT_NE(plain.Save().find("stream\n" + page.Operators() + "\nendstream"), std::string::npos);
}

// Every cross-reference entry points at its object; startxref points at the table.
TEST(PdfWriter, CrossReferenceTablePointsAtEveryObject)
{
    const std::string pdf = RenderReportPdf(BuildSampleReport(), TKPdfExportSettings{});
    // The search starts from the end because the last startxref is the one a reader uses. The word
    // and its line break take 10 characters, and the number behind them is a byte offset into the
    // file.
    const size_t startxref = pdf.rfind("startxref\n");
    ASSERT_NE(startxref, std::string::npos);
    const size_t table = std::stoul(pdf.substr(startxref + 10));
    ASSERT_EQ(pdf.compare(table, 7, "xref\n0 "), 0);
    const size_t countAt = table + 7;
    // The count includes object 0, the head of the free list, so the real objects run from 1 to
    // count - 1.
    const int count = std::stoi(pdf.substr(countAt));
    size_t entry = pdf.find('\n', countAt) + 1;
    EXPECT_EQ(pdf.substr(entry, 20), "0000000000 65535 f \n");
    for (int id = 1; id < count; ++id) {
        // Entries have a fixed width of 20 bytes: ten digits, a blank, five digits, a blank, the
        // letter and a two-character line end. That is why the loop can step without searching for
        // line breaks.
        entry += 20;
        const std::string line = pdf.substr(entry, 20);
        ASSERT_EQ(line.substr(10), " 00000 n \n") << id;
        const size_t offset = std::stoul(line.substr(0, 10));
        // The text after the number is 7 characters long, so for object 12 nine characters are
        // compared. The offset must point at the first digit, not at the line break before it.
        EXPECT_EQ(pdf.compare(offset, std::to_string(id).size() + 7, std::to_string(id) + " 0 obj\n"), 0)
            << id;
    }
    // After the loop entry stands on the last object's line, so the trailer has to follow 20 bytes
    // on. A count that is too low would leave another entry here.
    EXPECT_EQ(pdf.compare(entry + 20, 8, "trailer\n"), 0);
}

TEST(PdfWriter, RejectsBytesThatAreNoJpeg)
{
    TKPdfDocument doc;
    EXPECT_THROW(doc.AddJpeg("not a jpeg"), EPdfError);
    // These bytes start as a JPEG does, but the segment they announce is cut off, so a right
    // beginning is not enough. The length 6 has to be given, as the string would otherwise end at
    // its zero byte.
    EXPECT_THROW(doc.AddJpeg(std::string("\xFF\xD8\xFF\xE0\x00\x10", 6)), EPdfError);
}

TEST(PdfExport, TwoExportsDifferOnlyInTheCreationDate)
{
    const TReportPages report = SmallReport();
    TKPdfExportSettings a, b;
    a.Compression = b.Compression = true;
    a.CreationDate = "D:20260101000000+00'00'";
    b.CreationDate = "D:20261231235959+00'00'";
    std::string pa = RenderReportPdf(report, a), pb = RenderReportPdf(report, b);
    // The two dates are equally long, so the files must be too. Masking the dates then has to make
    // them equal, and the last comparison shows that the dates were really written.
    ASSERT_EQ(pa.size(), pb.size());
    const std::regex date("D:[0-9]{14}\\+00'00'");
    EXPECT_EQ(std::regex_replace(pa, date, "D:masked"), std::regex_replace(pb, date, "D:masked"));
    EXPECT_NE(pa, pb);
    // Without a fixed date the writer takes the current time, in the same form.
    const std::string now = RenderReportPdf(report, TKPdfExportSettings{});
    EXPECT_TRUE(std::regex_search(now, date));
}

TEST(PdfExport, ImageQualityOutsideOneToHundredIsRefused)
{
    const TReportPages report = SmallReport();
    // 0 and 101 lie just outside the range, 1 and 100 below just inside it, so a limit that moves
    // by one is noticed.
    for (int q : {0, -5, 101}) {
        TKPdfExportSettings s;
        s.ImageQuality = q;
        EXPECT_THROW(RenderReportPdf(report, s), EReportError) << q;
    }
    for (int q : {1, 100}) {
        TKPdfExportSettings s;
        s.ImageQuality = q;
        EXPECT_NO_THROW(RenderReportPdf(report, s)) << q;
    }
}

TEST(PdfExport, PresetsSetResolutionAndQuality)
{
    struct Case {
        int Preset, Resolution, Quality;
    } cases[] = {{0, 300, 100}, {1, 150, 70}, {2, 75, 40}, {3, 222, 55}};
    for (const Case& c : cases) {
        TKPdfExportSettings s;
        s.PictureQuality = c.Preset;
        // 222 and 55 match none of the presets, so they show who set the value: presets 0 to 2
        // overwrite both, and preset 3 leaves what the caller chose.
        s.ImageResolution = 222;
        s.ImageQuality = 55;
        ApplyPdfPreset(s);
        EXPECT_EQ(s.ImageResolution, c.Resolution) << c.Preset;
        EXPECT_EQ(s.ImageQuality, c.Quality) << c.Preset;
    }
}

// An 800 x 400 picture in a 6 x 3 inch box: 75 dpi gives 450 x 225 pixels; 300 dpi would
// need more pixels than the picture has, so it keeps its own 800 x 400.
TEST(PdfExport, PicturesAreWrittenAtTheExportResolution)
{
    // Preset 1 is 150 dpi, which would ask for 900 x 450 pixels, more than the picture has, so it
    // too ends at 800 x 400.
    struct Case {
        int Preset;
        int Width, Height;
    } cases[] = {{2, 450, 225}, {1, 800, 400}, {0, 800, 400}};
    for (const Case& c : cases) {
        SampleReportBuilder b(false);
        b.NewPage();
        b.Report.Pictures.push_back(SamplePicture(800, 400));
        b.Picture(1, 6 * kPointsPerInch, 3 * kPointsPerInch);
        TKPdfExportSettings s;
        s.PictureQuality = c.Preset;
        ApplyPdfPreset(s);
        const std::string pdf = RenderReportPdf(b.Report, s);
        const std::string dims = "/Width " + std::to_string(c.Width) + " /Height " + std::to_string(c.Height);
        EXPECT_NE(pdf.find(dims), std::string::npos) << c.Preset;
    }
}

// A picture drawn beside the layout may come with its JPEG: the writer takes those bytes where
// it would encode the pixels whole at that quality, and encodes the pixels itself otherwise.
TEST(PdfExport, APicturesOwnJpegIsTakenAtItsSizeAndQualityAlone)
{
    TKRgbImage other; // other pixels of the same size: whose bytes were written shows
    other.Width = 800;
    other.Height = 400;
    // Three bytes a pixel give 960000 bytes, all of one grey, which cannot be confused with the
    // sample picture.
    other.Pixels.assign(static_cast<size_t>(800 * 400 * 3), 90);
    const std::string marked = EncodeJpeg(other, 75);
    // At 300 dpi the box would take 1800 x 900 pixels, so the 800 x 400 go in whole and quality 75
    // matches the JPEG. Quality 60 does not match it, and 75 dpi reduces the picture to 450 x 225,
    // so in both those cases the pixels are encoded anew.
    struct Case {
        int Quality, Resolution;
        bool Taken;
    } cases[] = {{75, 300, true}, {60, 300, false}, {75, 75, false}};
    for (const Case& c : cases) {
        SampleReportBuilder b(false);
        b.NewPage();
        TReportPicture picture = SamplePicture(800, 400);
        picture.Jpeg = marked;
        picture.JpegQuality = 75;
        b.Report.Pictures.push_back(picture);
        b.Picture(1, 6 * kPointsPerInch, 3 * kPointsPerInch);
        TKPdfExportSettings s;
        // Preset 3 stands for values chosen by the caller, so the quality and resolution below are
        // the ones that count.
        s.PictureQuality = 3;
        s.ImageQuality = c.Quality;
        s.ImageResolution = c.Resolution;
        const std::string pdf = RenderReportPdf(b.Report, s);
        EXPECT_EQ(pdf.find(marked) != std::string::npos, c.Taken)
            << c.Quality << " at " << c.Resolution << " dpi";
        // The second case must hold the picture's own pixels, encoded here in the same way at
        // quality 60. In the third neither JPEG is found, because the picture was made smaller
        // before it was encoded.
        EXPECT_EQ(pdf.find(EncodeJpeg(DecodeReportPicture(SamplePicture(800, 400)), c.Quality)) !=
                      std::string::npos,
                  !c.Taken && c.Resolution == 300);
    }
}

TEST(PdfExport, WatermarkLiesUnderTheContent)
{
    TReportPages report = SmallReport();
    // Kind 4 is drawn as ALPHA VERSION. The default settings leave the page streams unpacked, so
    // the text operators can be found in the raw bytes.
    report.Decoration.WatermarkKind = 4;
    const std::string pdf = RenderReportPdf(report, TKPdfExportSettings{});
    const size_t mark = pdf.find("(ALPHA VERSION) Tj");
    // In the file the parentheses and the backslash each stand behind a backslash; this literal
    // doubles those once more for C++.
    const size_t content = pdf.find("(Plain \\(parens\\) and back\\\\slash) Tj");
    ASSERT_NE(mark, std::string::npos);
    ASSERT_NE(content, std::string::npos);
    EXPECT_LT(mark, content);
    // The front page carries it as well: both pages, once each.
    const size_t second = pdf.find("(ALPHA VERSION) Tj", mark + 1);
    ASSERT_NE(second, std::string::npos);
    EXPECT_EQ(pdf.find("(ALPHA VERSION) Tj", second + 1), std::string::npos);
}

TEST(PdfExport, FailedExportLeavesTheTargetAsItWas)
{
    TempDir dir;
    const auto file = dir / "report.pdf";
    {
        // The stream is a temporary that closes at the end of the statement, so the old text is on
        // disk before the export starts.
        std::ofstream(file) << "old";
    }
    TKPdfExportSettings bad;
    bad.ImageQuality = 0;
    EXPECT_THROW(WriteReportPdf(SmallReport(), bad, file), EReportError);
    EXPECT_EQ(ReadAll(file), "old");
    // The first failure comes from the settings, this one from the report's content, and it
    // arrives as another exception type.
    TReportPages damaged = SmallReport();
    damaged.Pictures[0].Data.resize(10); // the logo's pixels no longer match its size
    EXPECT_THROW(WriteReportPdf(damaged, TKPdfExportSettings{}, file), EPdfError);
    EXPECT_EQ(ReadAll(file), "old");
    // The empty braces are the end iterator. One entry means that report.pdf is alone in the
    // directory: a failed export leaves no half-written file beside it.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);
}

// The sample report of every kind of section, over more than ten pages, through all three
// readers.
TEST(PdfExport, SampleReportPassesTheReaders)
{
    PYLORA_REQUIRE_PROGRAM("qpdf");
    PYLORA_REQUIRE_PROGRAM("pdftotext");
    PYLORA_REQUIRE_PROGRAM("pdftoppm");
    const TReportPages report = BuildSampleReport();
    ASSERT_GE(report.Pages.size(), 10u);
    TempDir dir;
    for (bool compress : {true, false}) {
        SCOPED_TRACE(compress);
        TKPdfExportSettings s;
        s.Compression = compress;
        const auto file = dir / (compress ? "packed.pdf" : "plain.pdf");
        WriteReportPdf(report, s, file);
        const CommandResult check = QpdfCheck(file);
        EXPECT_EQ(check.ExitCode, 0) << check.Output;
        const auto txt = dir / "text.txt";
        ASSERT_EQ(RunCommand("pdftotext -layout " + Quoted(file) + " " + Quoted(txt)).ExitCode, 0);
        const std::string text = NormalisedText(txt);
        for (const char* expected :
             {"Report for Pylora 1.0", "Table of Contents", "2.1 Input data", "qc < 2 MPa", "CPT-70",
              "End of Report", "Geo Consult B.V. Pylora 1.0", "16-12-2026 sample Page 2"})
            EXPECT_NE(text.find(expected), std::string::npos) << expected;
        // The last page's number equals the number of pages, so the front page is counted in the
        // numbering.
        EXPECT_NE(text.find("sample Page " + std::to_string(report.Pages.size())), std::string::npos);
        const auto pngs = dir / "png";
        std::filesystem::create_directory(pngs);
        const CommandResult render =
            RunCommand("pdftoppm -r 50 -png " + Quoted(file) + " " + Quoted(pngs / "p"));
        EXPECT_EQ(render.ExitCode, 0) << render.Output;
        // Any message counts as a failure, even when the program exits with 0.
        EXPECT_TRUE(render.Output.empty()) << render.Output;
        EXPECT_EQ(static_cast<size_t>(std::distance(std::filesystem::directory_iterator(pngs), {})),
                  report.Pages.size());
        // Both rounds use the same directory name. Without this the second create_directory would
        // find it there, and pictures left from the first round could hide a missing page.
        std::filesystem::remove_all(pngs);
    }
}

// The export of a long report: each page goes into the file as it comes and is not kept. The
// file is the whole report's: the same pages, text and pictures, in a valid file.
TEST(PdfExport, PageByPageGivesTheWholeReport)
{
    PYLORA_REQUIRE_PROGRAM("qpdf");
    PYLORA_REQUIRE_PROGRAM("pdftotext");
    PYLORA_REQUIRE_PROGRAM("pdfimages");
    const TReportPages report = BuildSampleReport();
    TempDir dir;
    for (bool compress : {true, false}) {
        SCOPED_TRACE(compress);
        TKPdfExportSettings s;
        s.Compression = compress;
        s.CreationDate = "D:20261216120000+00'00'";
        WriteReportPdf(report, s, dir / "whole.pdf");
        std::string bytes;
        {
            // The sink holds a reference to bytes, so bytes is declared outside the block and
            // outlives the stream.
            TKReportPdfStream stream(s, [&bytes](std::string_view b) { bytes.append(b); });
            // The frame carries what the pages share, such as pictures and decoration. Its page
            // list is emptied to show that AddPage and Finish do not depend on it.
            TReportPages frame = report;
            frame.Pages.clear();
            for (const TReportPage& page : report.Pages)
                stream.AddPage(frame, page);
            stream.Finish(frame);
            EXPECT_EQ(stream.PageCount(), report.Pages.size());
        }
        WriteReportFile(dir / "stream.pdf", bytes);
        const CommandResult check = QpdfCheck(dir / "stream.pdf");
        EXPECT_EQ(check.ExitCode, 0) << check.Output;
        for (const char* name : {"whole", "stream"})
            ASSERT_EQ(RunCommand("pdftotext -layout " + Quoted(dir / (std::string(name) + ".pdf")) + " " +
                                 Quoted(dir / (std::string(name) + ".txt")))
                          .ExitCode,
                      0);
        // The texts are compared and not the files, since a streamed file numbers its objects in
        // another order.
        EXPECT_EQ(ReadAll(dir / "stream.txt"), ReadAll(dir / "whole.txt"));
        // The logo once, at the size of its largest box (the front page's), in both.
        const CommandResult whole = RunCommand("pdfimages -list " + Quoted(dir / "whole.pdf"));
        const CommandResult streamed = RunCommand("pdfimages -list " + Quoted(dir / "stream.pdf"));
        // Reduces the listing to entries such as 450x225. The heading fails the test on the type
        // column and the dashed line has too few words, so both drop out. Page and object numbers
        // are left aside.
        auto sizes = [](const std::string& list) {
            std::vector<std::string> rows;
            std::istringstream in(list);
            std::string line;
            while (std::getline(in, line)) {
                std::istringstream f(line);
                std::string page, num, type, width, height;
                if (f >> page >> num >> type >> width >> height && type == "image") rows.push_back(width + "x" + height);
            }
            return rows;
        };
        // Two empty lists would be equal as well, so the comparison below needs at least one
        // picture.
        EXPECT_FALSE(sizes(whole.Output).empty());
        EXPECT_EQ(sizes(streamed.Output), sizes(whole.Output));
    }
}

// A streamed document numbers its objects as they come; the table still points at each.
TEST(PdfWriter, StreamedDocumentPointsAtEveryObject)
{
    std::string out;
    TKPdfDocument doc;
    doc.SetCreationDate("D:20261216120000+00'00'");
    doc.BeginStream([&out](std::string_view b) { out.append(b); });
    for (int k = 0; k < 3; ++k) {
        TKPdfContent c;
        c.Text(72, 720, TKPdfFont::Helvetica, 12, "Page " + std::to_string(k + 1));
        doc.AddPage(595, 842, c);
    }
    // Once streaming has begun the bytes have gone to the sink, so Save refuses to build a whole
    // file.
    EXPECT_THROW(doc.Save(), EPdfError);
    doc.FinishStream();
    EXPECT_EQ(doc.PageCount(), 3u);
    // The leading line break keeps the search from stopping at the end of the word startxref,
    // which comes later in the file.
    const std::size_t xref = out.rfind("\nxref\n");
    ASSERT_NE(xref, std::string::npos);
    std::istringstream table(out.substr(xref + 6));
    int first = 0, count = 0;
    table >> first >> count;
    // Nine entries do not depend on the pages, the free object 0 among them, and each page adds
    // two: 9 + 2 * 3 = 15.
    EXPECT_EQ(count, 9 + 2 * 3);
    std::string offset, generation, kind;
    table >> offset >> generation >> kind; // object 0
    for (int id = 1; id < count; ++id) {
        table >> offset >> generation >> kind;
        EXPECT_EQ(out.compare(std::stoul(offset), std::to_string(id).size() + 6, std::to_string(id) + " 0 obj"), 0)
            << id;
    }
}
