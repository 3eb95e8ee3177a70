// The whole report of each shipped example (and of a tension-pile and a shallow-foundation
// verification made from them), calculated by the stand-in kernel of the build and exported as
// PDF and as text: the section list matches its golden list, the PDF passes qpdf, and both files
// hold the section titles in the order of the report. PYLORA_WRITE_GOLDEN=1 rewrites the lists.
#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>

#include "ExportReaders.h"
#include "MKNumbers.h"
#include "MKReportDecoration.h"
#include "MKReportPreparation.h"
#include "MKUtils.h"
#include "MKVersionInfo.h"
#include "MPLReportDumpFile.h"
#include "MPLReportExport.h"
#include "PLBearingPileType.h"
#include "PLBearingPileTypeList.h"
#include "PLBearingPileTypeListBase.h"
#include "PLCalculationControl.h"
#include "PLFoundationModel.h"
#include "PLTypeSFList.h"
#include "PLTypeTPList.h"
#include "PLFoundationCalcDllWrapper.h"
#include "PyloraGolden.h"
#include "ReportDocumentTestSupport.h"
#include "StandinKernelScope.h"

using namespace reportdoc;
namespace fs = std::filesystem;

namespace {

struct Example {
    const char* name;
    const char* file;
    int main; // -1: as the project has it
    int sub;
};

class ReportExport : public ReportTest, public ::testing::WithParamInterface<Example> {
protected:
    // The example calculated into the test folder; its input file name.
    std::string Calculate(const Example& E)
    {
        const fs::path source = pylora::testing::SourceDir() / "examples" / E.file;
        const fs::path input = dir / E.file;
        fs::copy_file(source, input, fs::copy_options::overwrite_existing);
        std::string error;
        auto project = TPLGlobals::ReadProjectFile(input.string(), soils_, error);
        EXPECT_TRUE(project) << error;
        if (!project) return {};
        if (E.main >= 0) {
            project->MainCalculationType = static_cast<std::uint8_t>(E.main);
            project->SubCalculationType = static_cast<std::uint8_t>(E.sub);
        }
        // A verification needs its pile type.
        TPLCalcControlBPandTP& control = *project->CalcControl;
        const int model = ModelDigit(project->FoundationModel->GetModel());
        if (model == 0 && !control.GetBearingPileType() && project->BearingPileTypes->Count() > 0)
            control.SetBearingPileType(&project->BearingPileTypes->GetType(0));
        if (model == 1 && !control.GetTensionPileType() && project->TensionPileTypes->Count() > 0)
            control.SetTensionPileType(&project->TensionPileTypes->GetType(0));
        const std::string base = (dir / fs::path(E.file).stem()).string();
        TPLDumpFile frame;
        frame.FileName = base + ".pld";
        frame.CompanyName = "Test company";
        TPLKernelRunReport run;
        pylora::testing::dump::WriteDump(frame, *project,
                                         [&] { run = RunKernelCalculation(*project, base, nullptr, nullptr); });
        EXPECT_TRUE(run.Succeeded) << run.ErrorText;
        return input.string();
    }

    kdoc::StandinKernelScope standin_{PYLORA_STANDIN_KERNEL};
};

// Every title of the report, each found after the one before, from the body's first heading on
// (the table of contents lists them too).
void ExpectTitlesInOrder(const std::string& Text, const Lines& Titles)
{
    ASSERT_FALSE(Titles.empty());
    std::size_t at = Text.find(Titles.front());
    ASSERT_NE(at, std::string::npos) << Titles.front();
    at = Text.find(Titles.front(), at + 1); // past the table of contents
    ASSERT_NE(at, std::string::npos) << "no body heading " << Titles.front();
    for (const std::string& t : Titles) {
        const std::size_t next = Text.find(pylora::testing::Collapse(t), at);
        ASSERT_NE(next, std::string::npos) << "missing or out of order: " << t << "\n" << Text.substr(0, 4000);
        at = next + 1;
    }
}

TEST_P(ReportExport, PdfAndTextHoldTheTitlesInOrder)
{
    PYLORA_REQUIRE_PROGRAM("qpdf");
    PYLORA_REQUIRE_PROGRAM("pdftotext");
    const std::string input = Calculate(GetParam());
    ASSERT_FALSE(input.empty());

    TPLReportDumpFile built;
    built.InputFileName = input;
    built.BuildReport();
    Lines titles;
    std::string list;
    for (int i = 0; i < built.Sections.Count(); ++i) {
        const TKReportSection* s = built.Sections.GetSection(i);
        if (!s->Title.empty() && !s->IsTOC) titles.push_back(s->Title);
        list += s->Numbering.Text() + "\t" + s->Id + "\t" + s->Title + "\n";
    }
    built.FinishReport();
    ASSERT_GT(titles.size(), 10u);
    // Every section of the report, in order, as "number, id, title" against its golden list.
    pylora::testing::ExpectGolden(list, std::string("ReportSections-") + GetParam().name + ".txt", "golden list");

    const std::string pdf = ExportCalculationReport(input, kReportExportPdf);
    EXPECT_EQ(fs::path(pdf).extension(), ".pdf");
    const auto check = pylora::testing::RunCommand("qpdf --check " + pylora::testing::Quoted(pdf));
    EXPECT_EQ(check.ExitCode, 0) << check.Output;
    const fs::path pdfText = dir / "pdf.txt";
    ASSERT_EQ(pylora::testing::RunCommand("pdftotext -nodiag -enc UTF-8 " + pylora::testing::Quoted(pdf) + " " +
                                          pylora::testing::Quoted(pdfText))
                  .ExitCode,
              0);
    ExpectTitlesInOrder(pylora::testing::NormalisedText(pdfText), titles);

    const std::string text = ExportCalculationReport(input, kReportExportText);
    EXPECT_EQ(fs::path(text).extension(), ".txt");
    ExpectTitlesInOrder(pylora::testing::Collapse(pylora::testing::ReadBytes(text)), titles);
}

// The lines of the pages of a PDF (pdftotext -layout), trimmed, without the empty ones and
// without the page decoration: the lines that stand, digits aside, on more than half the pages.
std::vector<std::vector<std::string>> BodyLines(const std::string& Text)
{
    std::vector<std::vector<std::string>> pages(1);
    std::string line;
    auto flush = [&] {
        const std::size_t a = line.find_first_not_of(' ');
        if (a != std::string::npos) pages.back().push_back(line.substr(a, line.find_last_not_of(' ') - a + 1));
        line.clear();
    };
    for (char ch : Text) {
        if (ch == '\f') {
            flush();
            pages.emplace_back();
        } else if (ch == '\n') {
            flush();
        } else {
            line += ch;
        }
    }
    flush();
    while (!pages.empty() && pages.back().empty())
        pages.pop_back();
    auto shape = [](std::string l) {
        for (char& c : l)
            if (c >= '0' && c <= '9') c = '#';
        return l;
    };
    std::map<std::string, int> count;
    for (const auto& page : pages) {
        std::set<std::string> seen;
        for (const std::string& l : page)
            seen.insert(shape(l));
        for (const std::string& l : seen)
            ++count[l];
    }
    for (auto& page : pages)
        page.erase(std::remove_if(page.begin(), page.end(),
                                  [&](const std::string& l) { return 2 * count[shape(l)] > static_cast<int>(pages.size()); }),
                   page.end());
    return pages;
}

// The PDF of the report as it reads: a heading never ends a page, and with a decimal comma no
// number prints a decimal point.
TEST_P(ReportExport, NoHeadingEndsAPageAndOneDecimalSign)
{
    PYLORA_REQUIRE_PROGRAM("pdftotext");
    const std::string input = Calculate(GetParam());
    ASSERT_FALSE(input.empty());
    const char saved = GetDecimalSeparator();
    SetDecimalSeparator(',');
    TPLReportDumpFile built;
    built.InputFileName = input;
    built.BuildReport();
    std::vector<std::string> titles;
    for (int i = 0; i < built.Sections.Count(); ++i) {
        const TKReportSection* s = built.Sections.GetSection(i);
        if (!s->Title.empty() && !s->IsTOC) titles.push_back(s->Numbering.Text() + " " + s->Title);
    }
    std::vector<std::string> names;
    const TPLGlobals& g = built.GetGlobals();
    for (const TPLTypeListBase* list :
         {static_cast<const TPLTypeListBase*>(g.BearingPileTypes.get()), static_cast<const TPLTypeListBase*>(g.TensionPileTypes.get()),
          static_cast<const TPLTypeListBase*>(g.ShallowFoundationTypes.get())})
        for (int i = 0; list && i < list->Count(); ++i)
            names.push_back(list->GetType(i).GetName());
    built.FinishReport();
    const std::string pdf = ExportCalculationReport(input, kReportExportPdf);
    SetDecimalSeparator(saved);
    const fs::path pdfText = dir / "layout.txt";
    ASSERT_EQ(pylora::testing::RunCommand("pdftotext -nodiag -layout -enc UTF-8 " + pylora::testing::Quoted(pdf) + " " +
                                          pylora::testing::Quoted(pdfText))
                  .ExitCode,
              0);
    const auto pages = BodyLines(pylora::testing::ReadBytes(pdfText));
    ASSERT_GT(pages.size(), 3u);
    std::set<std::string> titleLines;
    for (const std::string& t : titles)
        titleLines.insert(pylora::testing::Collapse(t));
    // The body starts on the page where the first title stands after the table of contents.
    std::size_t body = 0;
    for (std::size_t p = 0; p < pages.size(); ++p)
        for (const std::string& l : pages[p])
            if (pylora::testing::Collapse(l) == pylora::testing::Collapse(titles.front())) body = p;
    for (std::size_t p = body; p + 1 < pages.size(); ++p) {
        if (pages[p].empty()) continue;
        EXPECT_EQ(titleLines.count(pylora::testing::Collapse(pages[p].back())), 0u)
            << "page " << p + 1 << " ends with " << pages[p].back();
    }
    // A number with a decimal point: digits, a point, digits, not part of a dotted run such as
    // an article number (6.5.2.2) or a file name. Titles (their numbers) and the names the user
    // gave ("Footing 3.0 x 3.0") are no numbers of the report; the cover carries none.
    const std::regex point(R"((^|[^0-9.A-Za-z_/])[0-9]+\.[0-9]+($|[^0-9.A-Za-z_]))");
    for (std::size_t p = 1; p < pages.size(); ++p)
        for (std::string l : pages[p]) {
            if (titleLines.count(pylora::testing::Collapse(l))) continue;
            for (const std::string& n : names)
                for (std::size_t at = l.find(n); !n.empty() && at != std::string::npos; at = l.find(n))
                    l.erase(at, n.size());
            EXPECT_FALSE(std::regex_search(l, point)) << "page " << p + 1 << ": " << l;
        }
}

INSTANTIATE_TEST_SUITE_P(Examples, ReportExport,
                         ::testing::Values(Example{"BearingPilesIndication", "BearingPiles.pli", 0, 2},
                                           Example{"BearingPilesVerification", "BearingPiles.pli", 1, 1},
                                           Example{"TensionPiles", "TensionPiles.pli", -1, 0},
                                           Example{"TensionPilesVerification", "TensionPiles.pli", 1, 1},
                                           Example{"ShallowFoundations", "ShallowFoundations.pli", -1, 0},
                                           Example{"ShallowFoundationsVerification", "ShallowFoundations.pli", 1, 1}),
                         [](const ::testing::TestParamInfo<Example>& info) { return std::string(info.param.name); });

} // namespace

namespace {

constexpr const char* kNotice = "Calculated with the stand-in kernel: not a design calculation";

std::vector<std::string> Pages(const std::string& Text)
{
    std::vector<std::string> pages(1);
    for (char ch : Text) {
        if (ch == '\f')
            pages.emplace_back();
        else
            pages.back() += ch;
    }
    if (pages.size() > 1 && pages.back().find_first_not_of(" \r\n") == std::string::npos) pages.pop_back();
    return pages;
}

// A report of results from the stand-in says so on every page of every batch output, the first
// too, and so does the release-stage mark of the build ("DEVELOPMENT VERSION" for 1.0.0.1): text
// at the head of every page, PDF across every page, RTF in every page's header.
TEST_F(ReportExport, StandinResultsAndTheStageMarkAreOnEveryPageOfEveryOutput)
{
    PYLORA_REQUIRE_PROGRAM("pdftotext");
    if (!HasVersionInfo()) CreateVersionInfo();
    const std::string mark = WatermarkText(RunningBuildWatermarkKind());
    if (IsDebuggerAttached()) GTEST_SKIP() << "a debugger gives no stage mark";
    ASSERT_EQ(mark, "DEVELOPMENT VERSION") << "the build's version is no development version";
    const std::string input = Calculate(Example{"BearingPilesVerification", "BearingPiles.pli", 1, 1});
    ASSERT_FALSE(input.empty());
    {
        TPLDumpFile dump;
        dump.FileName = fs::path(input).replace_extension(".pld").string();
        ASSERT_TRUE(dump.ReadResults()) << dump.GetErrorMessage();
        EXPECT_TRUE(dump.CalculatedWithStandin);
    }

    const std::string text = pylora::testing::ReadBytes(ExportCalculationReport(input, kReportExportText));
    const std::vector<std::string> textPages = Pages(text);
    ASSERT_GT(textPages.size(), 3u);
    for (std::size_t i = 0; i < textPages.size(); ++i) {
        EXPECT_EQ(textPages[i].rfind(mark + "\r\n" + kNotice, 0), 0u) << "text page " << i + 1;
    }

    const std::string pdf = ExportCalculationReport(input, kReportExportPdf);
    const fs::path pdfText = dir / "pdf.txt";
    ASSERT_EQ(pylora::testing::RunCommand("pdftotext -nodiag -enc UTF-8 " + pylora::testing::Quoted(pdf) + " " +
                                          pylora::testing::Quoted(pdfText))
                  .ExitCode,
              0);
    const std::vector<std::string> pdfPages = Pages(pylora::testing::ReadBytes(pdfText));
    ASSERT_GT(pdfPages.size(), 3u); // the text output paginates on its own
    for (std::size_t i = 0; i < pdfPages.size(); ++i)
        EXPECT_NE(pylora::testing::Collapse(pdfPages[i]).find(kNotice), std::string::npos) << "PDF page " << i + 1;
    // The watermark lies diagonally across the page, which pdftotext leaves out: its drawing
    // is counted in the uncompressed page contents, once on every page.
    {
        PYLORA_REQUIRE_PROGRAM("qpdf");
        const fs::path plain = dir / "plain.pdf";
        ASSERT_EQ(pylora::testing::RunCommand("qpdf --qdf --object-streams=disable " + pylora::testing::Quoted(pdf) +
                                              " " + pylora::testing::Quoted(plain.string()))
                      .ExitCode,
                  0);
        const std::string contents = pylora::testing::ReadBytes(plain);
        std::size_t drawn = 0;
        for (std::size_t at = contents.find("(" + mark + ") Tj"); at != std::string::npos;
             at = contents.find("(" + mark + ") Tj", at + 1))
            ++drawn;
        EXPECT_EQ(drawn, pdfPages.size());
    }

    // RTF: in the header of every page and at the head of the first, both.
    const std::string rtf = pylora::testing::ReadBytes(ExportCalculationReport(input, kReportExportText, nullptr, (dir / "r.rtf").string()));
    const std::size_t header = rtf.find("{\\header");
    ASSERT_NE(header, std::string::npos);
    EXPECT_NE(rtf.find(mark + " - " + kNotice, header), std::string::npos);
    std::size_t count = 0;
    for (std::size_t at = rtf.find(kNotice); at != std::string::npos; at = rtf.find(kNotice, at + 1))
        ++count;
    EXPECT_GE(count, 2u);
}

// A tension-pile verification as the calculation page stores it (main type 1, sub type 2: its
// verification group has no entries), and as older files hold it (sub type 0 or 1): one report,
// with the limit-state sections, the verification's title and no trajectory in its options.
TEST_F(ReportExport, ATensionVerificationReportsItsResultsWhateverItsSubType)
{
    auto sections = [&](int Sub, std::string* Text) {
        const std::string input = Calculate(Example{"TensionPiles", "TensionPiles.pli", 1, Sub});
        TPLReportDumpFile built;
        built.InputFileName = input;
        built.BuildReport();
        Lines list = SectionList(built);
        built.FinishReport();
        *Text = pylora::testing::ReadBytes(ExportCalculationReport(input, kReportExportText));
        return list;
    };
    std::string complete;
    const Lines expected = sections(1, &complete);
    std::string joined;
    for (const std::string& l : expected)
        joined += l + "\n";
    ASSERT_NE(joined.find("VerificationOfLimitState1BSection"), std::string::npos) << joined;
    ASSERT_NE(complete.find("Results Complete Verification"), std::string::npos);
    for (int sub : {2, 0}) {
        SCOPED_TRACE("sub type " + std::to_string(sub));
        std::string text;
        EXPECT_EQ(sections(sub, &text), expected);
        EXPECT_NE(text.find("Results Complete Verification"), std::string::npos);
        EXPECT_EQ(text.find("Indication Bearing Capacity"), std::string::npos);
        EXPECT_EQ(text.find("-interval [m]"), std::string::npos);
    }
}

} // namespace
