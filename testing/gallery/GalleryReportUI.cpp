// The report windows: the results window and the preview with the report of an example
// project, the three report dialogs and a text view.
#include <filesystem>
#include <memory>

#include <QDir>
#include <QTreeWidget>

#include "MKEulaForm.h"
#include "PyloraReportRoads.h"
#include "MKGlobals.h"
#include "MKGraphStartup.h"
#include "MKReportExportOptionsDlg.h"
#include "MKReportOptionsDlg.h"
#include "MKReportPreviewDlg.h"
#include "MKReportSelectionDlg.h"
#include "MKReportSettings.h"
#include "MKReportSnapshot.h"
#include "MKReportTextViews.h"
#include "MKReportTreeView.h"
#include "MKReportViewForm.h"
#include "MKSoilList.h"
#include "MKFileVersion.h"
#include "MKSiteDataStartup.h"
#include "MKSoilDefinition.h"
#include "MKSoilSingletons.h"
#include "MKTextFile.h"
#include "MKTextView.h"
#include "MPLDumpFile.h"
#include "MPLReportDumpFile.h"
#include "MPLReportOptionsDlg.h"
#include "MPLReportSettings.h"
#include "PLGlobals.h"
#include "PLReportPictures.h"
#include "PyloraDumpLines.h"
#include "PyloraGallery.h"

namespace {

namespace fs = std::filesystem;
using pylora::gallery::ExampleFile;

// The site data modules, version information and soil definition the product report needs,
// set up as the product's main window does, for one gallery window's making.
struct TReportModules {
    TReportModules()
    {
        startup = std::make_unique<TKSiteDataStartup>();
        ProgramFileVersion().SetVersion("Soil", TKSoilList::GetSoilVersion());
        ProgramFileVersion().SetVersion("Pylora", GetInputFileVersion());
        ProgramSoilDefinition().Clear();
        ProgramSoilDefinition().AddFoundationModule();
        SoilCollection().SetSoilDefinition(&ProgramSoilDefinition());
    }
    std::unique_ptr<TKSiteDataStartup> startup;
    // The report's pictures draw with the graphs' symbols.
    TKGraphStartup graphs;
};

// A copy of the example in a folder of its own with a results dump that holds its input echo
// (no kernel runs in the gallery); the input file name.
std::string ExampleWithDump(const std::string& example)
{
    const fs::path dir = fs::path(QDir::tempPath().toStdString()) / "pylora-gallery-report";
    fs::create_directories(dir);
    const fs::path input = dir / example;
    fs::copy_file(ExampleFile(example), input, fs::copy_options::overwrite_existing);
    std::string error;
    auto project = TPLGlobals::ReadProjectFile(input.string(), SoilCollection(), error);
    if (!project) return input.string();
    TPLDumpFile frame;
    frame.FileName = (dir / (input.stem().string() + ".pld")).string();
    frame.CompanyName = "Example company";
    pylora::testing::dump::WriteDump(frame, *project, [] {});
    return input.string();
}

TReportPages ExampleReport(bool snapshot)
{
    TReportModules modules;
    const std::string input = ExampleWithDump("BearingPiles.pli");
    TPLReportSettings settings;
    TPLReportDumpFile report;
    TestDoc::InputFileName(report) = input;
    report.SetReportSettings(&settings);
    // The pictures as the program draws them.
    report.OnPictureRequest = [](TKReportDumpFile& Doc, TReportPicture& Picture, const std::string& Id) {
        AnswerPictureRequest(Doc, Picture, Id);
    };
    try {
        return snapshot ? TestDoc::RenderSnapshotPages(report) : TestDoc::RenderPages(report);
    } catch (const Exception& e) {
        qWarning("The example report could not be laid out: %s", e.what());
        return {};
    }
}

// The outline of the example's report, rebuilt without the project (the selection dialog
// builds its document when it is shown, after the modules are gone).
struct TOutlineSection {
    int Level;
    std::string Id;
    std::string Title;
    unsigned char Kind;
};

class TOutlineReport : public TKReportDumpFile {
public:
    std::vector<TOutlineSection> Outline;
    void BuildReport() override
    {
        TKReportDumpFile::BuildReport();
        for (const TOutlineSection& s : Outline)
            if (s.Id != "TableOfContentsId") Sections.AddSection(s.Level, s.Id, s.Title, s.Kind, "TextFormatId");
    }
};

std::vector<TOutlineSection> ExampleOutline()
{
    TReportModules modules;
    TPLReportSettings settings;
    TPLReportDumpFile report;
    TestDoc::InputFileName(report) = ExampleWithDump("BearingPiles.pli");
    report.SetReportSettings(&settings);
    std::vector<TOutlineSection> outline;
    report.Outputs.FillSelectionTree = [&](const TKReportSectionList& sections, const std::string&) {
        for (int i = 0; i < sections.Count(); ++i) {
            const TKReportSection* s = sections.GetSection(i);
            outline.push_back({s->LevelCount(), s->Id, s->Title, s->Kind});
        }
    };
    try {
        report.FillSelectionTree();
        report.EndSelection();
    } catch (const Exception& e) {
        qWarning("The example report could not be built: %s", e.what());
    }
    return outline;
}

} // namespace

PYLORA_GALLERY_WINDOW(TKReportViewForm)
{
    const TReportPages pages = ExampleReport(true);
    const fs::path file = fs::path(QDir::tempPath().toStdString()) / "pylora-gallery-report" / "results.ndr";
    WriteReportSnapshot(pages, file);
    auto* form = new TKReportViewForm;
    form->setAttribute(Qt::WA_DeleteOnClose, false);
    form->SnapshotFileName = file.string();
    form->ReportCaption = "Report - BearingPiles";
    form->LoadReport();
    form->resize(820, 720);
    form->GoToPage(2);
    return form;
}

// The window on a page with pictures: they are read from the window's file as the page is shown.
PYLORA_GALLERY_WINDOW(TKReportViewFormPicturePage)
{
    auto* form = static_cast<TKReportViewForm*>(GalleryWindow_TKReportViewForm());
    form->GoToPage(4);
    return form;
}

// The same window once the project changed under it: the mark above its pages.
PYLORA_GALLERY_WINDOW(TKReportViewFormOutOfDate)
{
    auto* form = static_cast<TKReportViewForm*>(GalleryWindow_TKReportViewForm());
    form->SetStale("The input has changed since the calculation this report shows. The report is out of date: "
                   "calculate the project again to bring it up to date.");
    return form;
}

PYLORA_GALLERY_WINDOW(TKReportPreviewDlg)
{
    auto* dlg = new TKReportPreviewDlg;
    dlg->Pages = ExampleReport(false);
    dlg->StartPreview();
    dlg->resize(820, 760);
    return dlg;
}

// The preview of a saved report on a page with pictures: they are read from the file as the page
// is shown.
PYLORA_GALLERY_WINDOW(TKReportPreviewDlgPicturePage)
{
    const fs::path file = fs::path(QDir::tempPath().toStdString()) / "pylora-gallery-report" / "preview.ndr";
    WriteReportSnapshot(ExampleReport(false), file);
    auto* dlg = new TKReportPreviewDlg;
    dlg->FileName = file.string();
    dlg->StartPreview();
    dlg->resize(820, 760);
    dlg->GoToPageAnswer(4);
    return dlg;
}

PYLORA_GALLERY_WINDOW(TKReportSelectionDlg)
{
    static TKReportSettings settings;
    static TOutlineReport report;
    report.Outline = ExampleOutline();
    report.SetReportSettings(&settings);
    settings.DeselectionList.clear();
    for (const TOutlineSection& s : report.Outline)
        if (s.Title.find("Soil") != std::string::npos && settings.DeselectionList.empty())
            settings.DeselectionList.push_back(s.Id);
    auto* dlg = new TKReportSelectionDlg;
    dlg->Document = &report;
    dlg->ReportSettings = &settings;
    dlg->resize(620, 560);
    return dlg;
}

PYLORA_GALLERY_WINDOW(TKReportOptionsDlg)
{
    static TPLReportSettings settings;
    settings.StartPageNumber = 1;
    auto* dlg = new TPLReportOptionsDlg;
    dlg->SetProductSettings(&settings);
    return dlg;
}

PYLORA_GALLERY_WINDOW(TKReportExportOptionsDlg)
{
    auto* dlg = new TKReportExportOptionsDlg;
    TKPdfExportSettings pdf;
    pdf.PictureQuality = 3;
    pdf.ImageResolution = 200;
    pdf.ImageQuality = 85;
    dlg->SetOptions(pdf);
    return dlg;
}

PYLORA_GALLERY_WINDOW(TKTextView)
{
    auto* view = new TKTextView;
    view->setAttribute(Qt::WA_DeleteOnClose, false);
    view->FillClientArea = false;
    view->LoadFile(ExampleFile("BearingPiles.pli").string());
    view->setWindowTitle("Input File");
    return view;
}

PYLORA_GALLERY_WINDOW(TKProgramStatusTextView)
{
    auto* view = new TKProgramStatusTextView;
    view->LoadLines({"Pylora: the state of this version", "",
                     "Built: projects, CPT import, calculation through the kernel, reports, batch mode.",
                     "Not built: see the README."});
    return view;
}

namespace {

// A text window of the current project, shown with the bearing-pile example (its results dump
// holds the input echo) as the current project while the window lives.
template <class TView> class TWithExampleProject : public TView {
public:
    TWithExampleProject()
    {
        const std::string input = ExampleWithDump("BearingPiles.pli");
        Globals().SetInputFileName(input);
        // The output file of a calculation: here the input echo of the dump stands in for it.
        std::error_code ec;
        fs::copy_file(Globals().GetDumpFileName(), Globals().GetOutputFileName(),
                      fs::copy_options::overwrite_existing, ec);
    }

private:
    TReportModules modules_;
};

} // namespace

PYLORA_GALLERY_WINDOW(TKDumpFileForm)
{
    return new TWithExampleProject<TKDumpFileForm>;
}

PYLORA_GALLERY_WINDOW(TKReportForm)
{
    return new TWithExampleProject<TKReportForm>;
}

PYLORA_GALLERY_WINDOW(TKViewInputFileForm)
{
    return new TWithExampleProject<TKViewInputFileForm>;
}

PYLORA_GALLERY_WINDOW(TKLogMessagesForm)
{
    auto* view = new TKLogMessagesForm;
    view->LoadLines({"08:12:03  BearingPiles.pli opened", "08:12:09  Calculation started",
                     "08:12:10  Calculation finished without errors", "08:12:15  Report built (42 pages)"});
    return view;
}

// The agreement the program ships ("EulaQuenlar.rtf" in its data folder), found as the program
// finds it.
PYLORA_GALLERY_WINDOW(TTKEulaForm)
{
    return new TTKEulaForm;
}
