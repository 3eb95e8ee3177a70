// Fixtures of the report tests: a small project of each model (the kernel tests' projects), its
// results dump written with the project's echo and result sections given as raw lines (written by
// hand from the dump grammar), and the report built from it.
#pragma once

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "KernelDocProjects.h"
#include "MKLanguage.h"
#include "MKSoilSingletons.h"
#include "MPLReportDumpFile.h"
#include "PyloraDumpLines.h"
#include "PyloraTest.h"
#include "ReportWriterTestSupport.h"

namespace reportdoc {

using namespace pylora::testing::dump;

// Language cells, soil modules and version information for the test's life.
class ReportTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        savedOutput_ = GetOutputLanguage();
        savedInterface_ = GetInterfaceLanguage();
        SetOutputLanguageCell(lnEnglish);
        SetInterfaceLanguageCell(lnEnglish);
    }
    void TearDown() override
    {
        SetOutputLanguageCell(savedOutput_);
        SetInterfaceLanguageCell(savedInterface_);
    }

    // The results dump of Project beside "<name>.pli": header, input echo, Results, end marker.
    std::string WriteDump(TPLGlobals& Project, const Lines& Results, const std::string& Name = "case")
    {
        const std::string input = (dir / (Name + ".pli")).string();
        TPLDumpFile frame;
        frame.FileName = (dir / (Name + ".pld")).string();
        frame.CompanyName = "Test company";
        WriteResultsDump(frame, Project, Results);
        return input;
    }

    // A project of Model with the given calculation type.
    std::unique_ptr<TPLGlobals> Project(int Model, int Main, int Sub)
    {
        auto p = kdoc::MakeProject(Model, soils_);
        p->MainCalculationType = static_cast<std::uint8_t>(Main);
        p->SubCalculationType = static_cast<std::uint8_t>(Sub);
        return p;
    }

    // "number id [format] title" of every section of a built report.
    static Lines SectionList(const TPLReportDumpFile& R)
    {
        Lines out;
        for (int i = 0; i < R.Sections.Count(); ++i) {
            const TKReportSection* s = R.Sections.GetSection(i);
            out.push_back(s->Numbering.Text() + " " + s->Id + " [" + s->FormatId + "] " + s->Title);
        }
        return out;
    }

    // The header and row lines of a section of a built report, TABs shown as '|'.
    static std::string SectionText(TPLReportDumpFile& R, const std::string& Id)
    {
        const TKReportSection* s = R.Sections.FindById(Id);
        if (!s) return "<no section " + Id + ">";
        const int count = R.PrepareSection(*s);
        std::string out;
        for (const std::string& l : R.HeaderBuffer)
            out += "H" + l + "\n";
        for (const std::string& l : R.RowBuffer)
            out += "R" + l + "\n";
        std::replace(out.begin(), out.end(), '\t', '|');
        if (count != static_cast<int>(R.RowBuffer.size()) && s->Kind != kSectionPicture && s->Kind != kSectionHeading)
            out += "<count " + std::to_string(count) + ">";
        return out;
    }

    kdoc::VersionScope version_;
    // The soil modules of the whole test run (started once, with the input-chapter tests).
    TKSoilStartup& soilModules_ = writertest::Shared().Modules;
    TKSoilList soils_;
    pylora::testing::TempDir dir;

private:
    int savedOutput_ = 0;
    int savedInterface_ = 0;
};

} // namespace reportdoc
