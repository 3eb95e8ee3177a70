// The exchange with the kernel in pieces: a document written while it is built is the text the
// whole tree writes; the kernel's answer read a piece at a time keeps everything but the echoed
// input, and an answer that is cut or damaged, or a kernel process killed while either document
// passes, fails with a named error.
#include <signal.h>
#include <sys/wait.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "KernelDocProjects.h"
#include "MKSoilSingletons.h"
#include "MKXML.h"
#include "PLFoundationCalcDllWrapper.h"
#include "PLGlobals.h"
#include "PLGlobalsXMLSerializer.h"
#include "PLKernelAnswer.h"
#include "PLKernelProcess.h"
#include "PyloraTest.h"
#include "StandinKernelScope.h"

namespace fs = std::filesystem;

namespace {

// A document with what the writer escapes and nests; Flush: the large items are let go as they
// are completed, in two branches one after the other.
std::string WriteSample(bool Flush, int* MostItemsHeld = nullptr)
{
    TKXmlDocument xml("tns:Root");
    TKXmlStringWriter out;
    TKXmlStream stream(xml, out);
    pugi::xml_node root = xml.Root();
    XmlSetAttribute(root, "xmlns:tns", "http://host/2008/<\"&'>");
    XmlSetAttribute(XmlAppendChild(root, "tns:Head"), "Text", "a & b < c");
    pugi::xml_node input = XmlAppendChild(root, "tns:Input");
    XmlSetAttribute(input, "Model", "BearingPiles");
    for (const char* branch : {"tns:CPTs", "tns:Other"}) {
        pugi::xml_node list = XmlAppendChild(XmlAppendChild(input, "tns:Data"), branch);
        for (int i = 0; i < 5; ++i) {
            pugi::xml_node item = XmlAppendChild(list, "tns:Item");
            XmlSetAttribute(item, "ID", std::to_string(i));
            XmlSetNodeText(XmlAppendChild(item, "tns:Note"), "line\r\n\"quoted\"");
            XmlAppendChild(item, "tns:Empty");
            if (MostItemsHeld) *MostItemsHeld = std::max(*MostItemsHeld, XmlElementCount(list));
            if (Flush) XmlWrittenUpTo(item);
        }
    }
    XmlAppendChild(input, "tns:After");
    XmlAppendChild(root, "tns:Output");
    stream.Finish();
    return out.Text;
}

std::string ExampleDocument(const char* Example, TKSoilList& Soils, bool Whole = false)
{
    std::optional<TKXmlHoldWhole> whole;
    if (Whole) whole.emplace();
    std::string error;
    auto project = TPLGlobals::ReadProjectFile((pylora::testing::SourceDir() / "examples" / Example).string(),
                                               Soils, error);
    if (!project) throw std::runtime_error(error);
    project->CopyCPTNamesToProfiles();
    TPLGlobalsXMLSerializer builder;
    builder.SetGlobals(project.get());
    builder.SetBaseFileName("/data/case");
    std::string text;
    builder.BuildXml(text);
    return text;
}

// The text with the file identification's time of making left out.
std::string WithoutCreated(std::string Text)
{
    const std::size_t at = Text.find(" Created=\"");
    if (at != std::string::npos) Text.erase(at, Text.find('"', at + 10) + 1 - at);
    return Text;
}

// Text fed to the filter in pieces of Size bytes.
std::string Filtered(const std::string& Text, std::size_t Size)
{
    TPLKernelAnswerFilter filter;
    for (std::size_t at = 0; at < Text.size(); at += Size)
        filter.Feed(std::string_view(Text).substr(at, Size));
    return filter.Finish();
}

} // namespace

TEST(KernelExchange, ADocumentWrittenAsItIsBuiltIsTheWholeTreesText)
{
    int held = 0;
    const std::string streamed = WriteSample(true, &held);
    EXPECT_EQ(streamed, WriteSample(false));
    EXPECT_EQ(held, 1); // each item goes once it is complete
    EXPECT_EQ(streamed.rfind("<?xml version=\"1.0\" encoding=\"UTF-8\"?><tns:Root xmlns:tns=", 0), 0u)
        << streamed;
    // Without a stream nothing is let go.
    TKXmlDocument xml("Root");
    pugi::xml_node item = XmlAppendChild(xml.Root(), "Item");
    XmlWrittenUpTo(item);
    EXPECT_EQ(XmlElementCount(xml.Root()), 1);
}

// The kernel document of every example, written CPT by CPT, is the text its whole tree gives.
TEST(KernelExchange, EveryExamplesKernelDocumentIsItsTreesText)
{
    kdoc::VersionScope version;
    TKSoilStartup soilModules;
    for (const char* example : {"BearingPiles.pli", "TensionPiles.pli", "ShallowFoundations.pli"}) {
        SCOPED_TRACE(example);
        TKSoilList soils, wholeSoils;
        const std::string text = ExampleDocument(example, soils);
        // Byte for byte but for the moment of its making.
        const std::string whole = WithoutCreated(ExampleDocument(example, wholeSoils, true));
        const std::string streamed = WithoutCreated(text);
        const auto diff = std::mismatch(streamed.begin(), streamed.end(), whole.begin(), whole.end());
        EXPECT_TRUE(streamed == whole) << "first difference at " << (diff.first - streamed.begin()) << ": "
                                       << std::string(diff.first, std::min(diff.first + 80, streamed.end()));
        // Read back and written whole, as the kernel meets it.
        TKXmlDocument tree;
        tree.LoadFromString(text);
        EXPECT_EQ(tree.SaveToString(), text);
        EXPECT_NE(text.find("MeasuredData"), std::string::npos);
    }
}

TEST(KernelExchange, TheAnswerIsKeptWithoutItsEcho)
{
    const std::string head = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><tns:PylorixProject xmlns:tns=\"u\">"
                             "<tns:Run Status=\"Succeeded\"/>";
    const std::string tail = "<tns:Output><tns:A B=\"1\"/></tns:Output></tns:PylorixProject>";
    struct Case {
        const char* name;
        std::string echo; // what the answer holds between head and tail
        std::string kept; // what stays of it
    } cases[] = {
        {"an echo",
         "<tns:Input Model=\"x > y\"><a><b c='x/>y'/></a><!-- <tns:Input> --><![CDATA[</a>]]>"
         "<?pi </x> ?>text &amp;</tns:Input>",
         ""},
        {"an empty echo", "<TNS:INPUT/>", ""},
        // The first in document order, as the Input part finds it, wherever it stands.
        {"a nested echo", "<tns:Other><tns:Input/></tns:Other>", "<tns:Other></tns:Other>"},
        {"no echo", "<tns:Other><tns:Inputs/></tns:Other>", "<tns:Other><tns:Inputs/></tns:Other>"},
        {"the first echo only", "<tns:Input/><tns:Input>x</tns:Input>", "<tns:Input>x</tns:Input>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string answer = head + c.echo + tail;
        // Every cut between pieces gives the same.
        for (std::size_t size : {std::size_t(1), std::size_t(2), std::size_t(7), answer.size()})
            EXPECT_EQ(Filtered(answer, size), head + c.kept + tail) << size;
    }
}

TEST(KernelExchange, ACutOrDamagedAnswerIsNamed)
{
    const std::string answer = "<?xml version=\"1.0\"?><tns:P><tns:Run/><tns:Input><a b=\"1\"><c/></a>"
                               "</tns:Input><tns:Output/></tns:P>";
    // Cut anywhere inside the document element: never a success.
    for (std::size_t cut = answer.find("<tns:P>") + 1; cut < answer.size(); ++cut) {
        SCOPED_TRACE(cut);
        EXPECT_THROW(Filtered(answer.substr(0, cut), 5), EKXmlError);
    }
    for (const std::string bad : {"<tns:P><tns:Input><a></b></tns:Input></tns:P>",
                                  "<tns:P><tns:Input><a b=\"<\"/></tns:Input></tns:P>",
                                  "<tns:P><tns:Input></a></tns:Input></tns:P>", "<tns:P></tns:Q>"}) {
        SCOPED_TRACE(bad);
        try {
            Filtered(bad, 3);
            ADD_FAILURE() << "read";
        } catch (const EKXmlError& e) {
            EXPECT_NE(std::string(e.what()).find(" at offset "), std::string::npos) << e.what();
        }
    }
}

namespace {

class KernelExchangeRun : public ::testing::Test {
protected:
    void SetUp() override
    {
        project_ = kdoc::MakeProject(0, soils_);
        project_->CalculationOptions->WriteIntermediateResults = false;
    }
    void TearDown() override
    {
        ::unsetenv("PYLORA_STANDIN_FAULT");
        SetKernelRunsApart(true);
    }
    std::string Document()
    {
        project_->CopyCPTNamesToProfiles();
        TPLGlobalsXMLSerializer builder;
        builder.SetGlobals(project_.get());
        builder.SetBaseFileName((dir_ / "case").string());
        std::string text;
        builder.BuildXml(text);
        return text;
    }

    kdoc::VersionScope version_;
    TKSoilStartup soilModules_;
    TKSoilList soils_;
    std::unique_ptr<TPLGlobals> project_;
    pylora::testing::TempDir dir_;
    kdoc::StandinKernelScope standin_{PYLORA_STANDIN_KERNEL};
};

} // namespace

// Inside the program and apart: the run record and the output part are read, the echo is not.
TEST_F(KernelExchangeRun, TheAnswerGivesTheRunAndTheOutputNotTheEcho)
{
    for (bool apart : {false, true}) {
        SCOPED_TRACE(apart ? "apart" : "inside");
        SetKernelRunsApart(apart);
        project_->SubCalculationType = 8; // the advised tip level goes to the output part
        TPLFoundationCalcDllWrapper dll;
        dll.SetInputGlobals(project_.get());
        dll.SetBaseFileName((dir_ / "case").string());
        dll.Load();
        dll.Validate();
        dll.Run();
        dll.ReadResults();
        EXPECT_EQ(dll.RunStatus, "Succeeded");
        EXPECT_EQ(dll.ResultGlobals->Profiles->Count(), 0);
        const std::string& text = dll.GetResultText();
        EXPECT_EQ(text.find("<tns:Input"), std::string::npos) << text.substr(0, 400);
        EXPECT_NE(text.find("DesignResultsESA"), std::string::npos) << text.substr(0, 400);
    }
}

TEST_F(KernelExchangeRun, ACutAnswerFailsTheRunByName)
{
    for (bool apart : {false, true}) {
        SCOPED_TRACE(apart ? "apart" : "inside");
        SetKernelRunsApart(apart);
        ::setenv("PYLORA_STANDIN_FAULT", "results-cut", 1);
        const TPLKernelRunReport report =
            RunKernelCalculation(*project_, (dir_ / "case").string(), nullptr, nullptr);
        EXPECT_FALSE(report.Succeeded);
        EXPECT_EQ(report.ErrorText.rfind(
                      "Read of output for validation warnings failed; Read of result XML failed; "
                      "The input XML string is unreadable.\r\n",
                      0),
                  0u)
            << report.ErrorText;
        ::unsetenv("PYLORA_STANDIN_FAULT");
    }
}

// A kernel process killed while the document goes to it, or while its answer comes back, in
// pieces: the exchange ends with the message the user reads, and no process is left.
TEST_F(KernelExchangeRun, AKernelKilledInTheMiddleOfTheExchangeIsNamed)
{
    // An answer of several pieces: the document with a root attribute the kernel echoes.
    std::string document = Document();
    const std::size_t root = document.find("<tns:PylorixProject") + std::string("<tns:PylorixProject").size();
    document.insert(root,
                    " xmlns:pad=\"" + std::string(kKernelPieceBytes + kKernelPieceBytes / 2, 'p') + "\"");
    {
        TPLKernelProcess process;
        const std::int32_t handle = process.CreateHandle();
        try {
            process.Load(handle, [&](pugi::xml_writer& Out) {
                Out.write(document.data(), kKernelPieceBytes);
                ::kill(process.ProcessId(), SIGKILL);
                Out.write(document.data() + kKernelPieceBytes, document.size() - kKernelPieceBytes);
            });
            ADD_FAILURE() << "loaded";
        } catch (const EAbortedMain& e) {
            EXPECT_EQ(std::string(e.what()), kKernelShutDownMessage);
        }
        EXPECT_FALSE(process.IsAlive());
    }
    {
        TPLKernelProcess process;
        const std::int32_t handle = process.CreateHandle();
        ASSERT_EQ(process.Load(handle, document), kcOk);
        std::int32_t errors = 0;
        ASSERT_EQ(process.Validate(handle, &errors), kcOk);
        // Whole, the answer comes in pieces.
        std::string answer;
        std::int64_t size = 0;
        int pieces = 0;
        ASSERT_EQ(process.ReadResults(
                      handle, [&](std::string_view Piece) { answer += Piece, ++pieces; }, size),
                  kcOk);
        EXPECT_EQ(static_cast<std::int64_t>(answer.size()), size);
        EXPECT_GE(pieces, 2);
        EXPECT_NE(answer.find(std::string(1000, 'p')), std::string::npos);
        // Killed after its first piece.
        try {
            process.ReadResults(
                handle, [&](std::string_view) { ::kill(process.ProcessId(), SIGKILL); }, size);
            ADD_FAILURE() << "read";
        } catch (const EAbortedMain& e) {
            EXPECT_EQ(std::string(e.what()), kKernelShutDownMessage);
        }
    }
    EXPECT_EQ(::waitpid(-1, nullptr, WNOHANG), -1);
}
