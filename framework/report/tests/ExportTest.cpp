// Export by file name: the format from the extension, the dialog texts, failures that leave no
// file behind, the company logo, and the sample report through all three formats.
#include "ExportReaders.h"
#include "ExportSampleReport.h"
#include "MKLanguage.h"
#include "MKPdfWriter.h"
#include "MKPictureCodec.h"
#include "MKReportErrors.h"
#include "MKReportExport.h"
#include "PyloraLanguage.h"
#include "PyloraTest.h"

using namespace pylora::testing;

namespace {

// Counts the direct entries of a folder, subfolders included, so a test can show that a failed
// export left nothing behind under any name.
size_t FilesIn(const std::filesystem::path& dir)
{
    return static_cast<size_t>(std::distance(std::filesystem::directory_iterator(dir), {}));
}

} // namespace

TEST(Export, FormatFollowsTheExtensionInLowerCase)
{
    // The cases mix upper and lower case, and "a.b/report.Rtf" has a dot in its folder name that
    // must not be taken for the start of the extension.
    struct Case {
        const char* Name;
        TKExportFormat Format;
    } cases[] = {
        {"report.pdf", TKExportFormat::Pdf},
        {"REPORT.PDF", TKExportFormat::Pdf},
        {"a.b/report.Rtf", TKExportFormat::Rtf},
        {"report.TXT", TKExportFormat::Text},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ExportFormatOf(c.Name), c.Format) << c.Name;

    const InterfaceLanguage english(lnEnglish);
    // Only the last extension counts, so "report.pdf.bak" is refused, and "pdf" without a dot is a
    // bare name, not an extension.
    for (const char* bad : {"report.doc", "report", "report.pdf.bak", "pdf"}) {
        try {
            ExportFormatOf(bad);
            ADD_FAILURE() << bad;
        } catch (const EReportError& e) {
            EXPECT_EQ(e.Message(), "Unknown export format") << bad;
        }
    }
    // A format that is not enabled is unknown too.
    TKExportFormats noRtf;
    noRtf.Rtf = false;
    EXPECT_THROW(ExportFormatOf("x.rtf", noRtf), EReportError);
    // The English object is still in scope, so this checks that a later language takes over while
    // an earlier one is alive.
    const InterfaceLanguage dutch(lnDutch);
    try {
        ExportFormatOf("x.doc");
        ADD_FAILURE();
    } catch (const EReportError& e) {
        EXPECT_EQ(e.Message(), "Export bestandsformaat onbekend");
    }
}

TEST(Export, ExtensionOfTheBatchModesAndTheDialogTexts)
{
    // Only modes 1 and 2 have an extension; the neighbours 0 and 3 show that other values give an
    // empty text and not an error.
    EXPECT_EQ(GetExportExtension(0), "");
    EXPECT_EQ(GetExportExtension(1), ".txt");
    EXPECT_EQ(GetExportExtension(2), ".pdf");
    EXPECT_EQ(GetExportExtension(3), "");
    const InterfaceLanguage english(lnEnglish);
    EXPECT_EQ(ExportDialogTitle(), "Export Report");
    EXPECT_EQ(ExportDialogFilter(), "Adobe PDF files (*.pdf)|*.pdf|Richt Text Format files (*.rtf)|*.rtf"
                                    "|ASCII Text files (*.txt)|*.txt|All files (*.*)|*.*");
    TKExportFormats onlyText;
    // A disabled format loses its entry in the filter, while the entry for all files stays.
    onlyText.Pdf = onlyText.Rtf = false;
    EXPECT_EQ(ExportDialogFilter(onlyText), "ASCII Text files (*.txt)|*.txt|All files (*.*)|*.*");
}

TEST(Export, UpperCasePdfNameWritesAPdfAndAnUnknownOneWritesNothing)
{
    PYLORA_REQUIRE_PROGRAM("qpdf");
    const TReportPages report = BuildSampleReport();
    TempDir dir;
    ExportReportToFile(report, dir / "REPORT.PDF");
    EXPECT_EQ(ReadAll(dir / "REPORT.PDF").substr(0, 8), "%PDF-1.4");
    EXPECT_EQ(RunCommand("qpdf --check " + Quoted(dir / "REPORT.PDF")).ExitCode, 0);
    EXPECT_THROW(ExportReportToFile(report, dir / "report.doc"), EReportError);
    EXPECT_FALSE(std::filesystem::exists(dir / "report.doc"));
    // Exactly one entry means that the refused name left neither a file of its own nor a temporary
    // one beside the PDF.
    EXPECT_EQ(FilesIn(dir.path()), 1u);
    // A folder that does not exist: an error naming the file, nothing written.
    EXPECT_THROW(ExportReportToFile(report, dir / "missing" / "r.txt"), EReportFileError);
}

// Pictures of the other file formats decode to the same pixels as the raw form.
TEST(Export, PictureFilesDecode)
{
    // The odd width is deliberate for the BMP below: 7 pixels take 21 bytes, which is no multiple
    // of 4, so its rows need padding.
    const TReportPicture raw = SamplePicture(7, 5);
    const TKRgbImage rgb = DecodeReportPicture(raw);
    TReportPicture png;
    png.Format = TReportPictureFormat::Png;
    const std::string bytes = EncodePng(rgb);
    png.Data.assign(bytes.begin(), bytes.end());
    png.Width = 7;
    png.Height = 5;
    EXPECT_EQ(DecodeReportPicture(png).Pixels, rgb.Pixels);
    // A 24-bit bottom-up BMP of the same pixels.
    std::string bmp = "BM";
    // Rows of a BMP are padded to a multiple of 4 bytes: (21 + 3) / 4 * 4 = 24.
    const int stride = (7 * 3 + 3) / 4 * 4;
    auto le32 = [&](uint32_t v) {
        for (int k = 0; k < 4; ++k)
            bmp.push_back(static_cast<char>((v >> (8 * k)) & 0xFF));
    };
    // The file size is 54 header bytes plus 5 rows of 24, so 174. The pixel offset, the size of
    // the info header, the width and the height follow; a positive height means that the bottom
    // row comes first.
    le32(54 + stride * 5);
    le32(0);
    le32(54);
    le32(40);
    le32(7);
    le32(5);
    // One plane and 24 bits per pixel, two bytes each. The explicit length is needed because the
    // text contains zero bytes, at which a plain literal would end.
    bmp += std::string("\x01\x00\x18\x00", 4);
    for (int k = 0; k < 6; ++k)
        le32(0);
    // Rows go from the last to the first and channels from blue to red, the reverse of the raw
    // form in both respects.
    for (int y = 4; y >= 0; --y) {
        for (int x = 0; x < 7; ++x)
            for (int c = 2; c >= 0; --c)
                bmp.push_back(static_cast<char>(rgb.Pixels[(y * 7 + x) * 3 + c]));
        bmp.append(stride - 21, '\0');
    }
    EXPECT_EQ(DecodeBmp(bmp).Pixels, rgb.Pixels);
    // 60 bytes hold the headers and just two of the 35 pixels, so the decoder must notice the
    // missing data instead of reading past the end.
    EXPECT_THROW(DecodeBmp(bmp.substr(0, 60)), EPdfError);
    EXPECT_THROW(DecodePng(bytes.substr(0, 40)), EPdfError);
    // JPEG is lossy (and halves the colour resolution): compare the mean error per channel.
    TKRgbImage smooth;
    // A smooth gradient loses little in JPEG, and its largest value, 8 * 31 = 248, still fits a
    // byte.
    smooth.Width = smooth.Height = 32;
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x)
            for (int v : {8 * x, 8 * y, 128})
                smooth.Pixels.push_back(static_cast<uint8_t>(v));
    const TKRgbImage back = DecodeJpeg(EncodeJpeg(smooth, 100));
    // The loop below indexes both pixel arrays by the same counter, so a size difference has to
    // stop the test here.
    ASSERT_EQ(back.Pixels.size(), smooth.Pixels.size());
    constexpr double kJpegMeanChannelTol = 2.0;
    double error = 0;
    for (size_t k = 0; k < smooth.Pixels.size(); ++k)
        error += std::abs(back.Pixels[k] - smooth.Pixels[k]);
    // With 32 x 32 x 3 = 3072 values, the summed error must stay below 6144.
    EXPECT_LT(error / static_cast<double>(smooth.Pixels.size()), kJpegMeanChannelTol);
    // The qualities 0 and 101 must both be refused, while 100 was accepted above.
    EXPECT_THROW(EncodeJpeg(rgb, 0), EPdfError);
    EXPECT_THROW(EncodeJpeg(rgb, 101), EPdfError);
}

// The sample report of at least ten pages with every kind of section, as PDF, RTF and text,
// each file checked by its reader.
TEST(Export, SampleReportInAllThreeFormats)
{
    PYLORA_REQUIRE_PROGRAM("qpdf");
    PYLORA_REQUIRE_PROGRAM("pdftotext");
    PYLORA_REQUIRE_PROGRAM("unrtf");
    TempDir dir;
    const TReportPages withHeaders = BuildSampleReport(true);
    const TReportPages plain = BuildSampleReport(false); // RTF and text are laid out without them
    ASSERT_GE(withHeaders.Pages.size(), 10u);
    TKPdfExportSettings pdf;
    // With compression switched on, qpdf and pdftotext have to unpack the content, so the
    // compressed form is tested as well.
    pdf.Compression = true;
    ExportReportToFile(withHeaders, dir / "sample.pdf", pdf);
    ExportReportToFile(plain, dir / "sample.rtf");
    ExportReportToFile(plain, dir / "sample.txt");
    EXPECT_EQ(RunCommand("qpdf --check " + Quoted(dir / "sample.pdf")).ExitCode, 0);
    ASSERT_EQ(RunCommand("pdftotext -layout " + Quoted(dir / "sample.pdf") + " " + Quoted(dir / "pdf.txt"))
                  .ExitCode,
              0);
    const CommandResult rtf =
        RunCommand("cd " + Quoted(dir.path()) + " && unrtf --text " + Quoted(dir / "sample.rtf"));
    EXPECT_EQ(rtf.ExitCode, 0);
    const std::string pdfText = NormalisedText(dir / "pdf.txt");
    const std::string rtfText = Collapse(rtf.Output);
    const std::string txtText = Collapse(ReadAll(dir / "sample.txt"));
    for (const std::string* text : {&pdfText, &rtfText, &txtText})
        for (const char* expected : {"Report for Pylora 1.0", "1 Chapter 1: Bearing capacity", "4.3 Remarks",
                                     "CPT-70", "End of Report"})
            EXPECT_NE(text->find(expected), std::string::npos) << expected;
    // The whole text is compared with the stored one, white space apart. A changed word in
    // BuildSampleReport therefore also needs a new reference file.
    EXPECT_EQ(txtText, Collapse(ReadAll(DataDir() / "TextExport_sample.txt")));
}
