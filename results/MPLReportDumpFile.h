// The product's calculation report: its chapters, sections and table formats, built from the
// results dump of a calculation, and the content of every section on demand.
//
//   TPLReportDumpFile report;                     // the report reads "case.pld", writes "case.pdf"
//   PrepareCalculationReport(report, {"case.pli", {}}, TReportRoad::BatchPdf).ExportToFile();
//
// The report never reads the open project: BuildReport reads the input echo of the dump into a
// private project root (with a soil list of its own) and the result sections into a private
// dump reader; every section writer reads only those two. FinishReport frees them and puts the
// process-wide project settings back as they were before the build.
//
// Section writers are grouped by chapter, each group declared in a header of its own:
//   MPLReportInputWriters.h     the input chapter
//   MPLReportMessageLists.h     the errors-and-warnings and remarks lists
//   MPLReportResultSections.h   the results chapter
// A writer gets a TPLReportWriter (MPLReportWriter.h) with the private objects and the buffers.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "MKReportDumpFile.h"
#include "PLGlobals.h"

class TKProjectSettings;
class TKSoilList;
class TPLDumpFile;
class TPLGlobals;
class TPLReportSettings;
struct TPLReportWriter;

class TPLReportDumpFile : public TKReportDumpFile {
public:
    TPLReportDumpFile();
    ~TPLReportDumpFile() override;

    // The results dump read instead of the one beside the input file (a run's own dump, before
    // it takes its place); empty: the input's.
    std::string DumpFileOverride;

    // The base build, then the product's chapters. EReportDumpFileError "Result could not be
    // read." (with the reader's message on a second line) when the dump cannot be read.
    void BuildReport() override;
    void FinishReport() override;
    // Fills the buffers of one section; returns its line count by kind.
    int PrepareSection(const TKReportSection& Section) override;
    std::string PictureRequestOf(const TKReportSection& Section) override;

    // Appends a section numbered at Level (1..5) in the order of the calls; a blank Title or
    // FormatId is left unset.
    TKReportSection* AddSection(int Level, const std::string& Id, const std::string& FormatId,
                                unsigned char Kind, const std::string& Title);
    TKReportSection* AddTableSection(int Level, const std::string& Id, const std::string& FormatId,
                                     const std::string& Title);
    // Appends a format with both line flags as given and no columns.
    TKReportFormat* AddFormat(const std::string& Id, bool Lines = true);
    // Appends a column with the product's margin and shading (2 mm, 10 % header, 0 % body).
    static void AddProductColumn(TKReportFormat& Format, unsigned char HeaderJustify, unsigned char BodyJustify,
                                 double Position, double Width);

    // The private objects of the build in progress; Exception outside a build.
    const TPLGlobals& GetGlobals() const;
    const TPLDumpFile& GetResults() const;
    // The same root for a drawing that changes nothing of it (the CPT view's pictures).
    TPLGlobals& DrawingRoot();
    bool IsBuilt() const { return globals_ != nullptr && results_ != nullptr; }
    // The product report settings attached (null when none or of another class).
    const TPLReportSettings* GetProductSettings() const;
    // Whether the CPTs are numbered in the result tables (on without product settings).
    bool UseNumberingForCPTs() const;
    // The writer context of the build in progress, bound to the line buffers.
    TPLReportWriter MakeWriter();
    // The project settings the report's sections print: the process-wide ones with the title
    // block of the input echo (null without project settings).
    const TKProjectSettings* GetEchoProjectSettings() const { return echoProjectSettings_.get(); }

    // The lines of "Errors and Warnings" and "Remarks", filled at every build.
    std::vector<std::string> ErrorsAndWarnings;
    std::vector<std::string> Remarks;
    bool HasCalculationWarnings = false;

private:
    void ReadDump();
    void AddTextFormats();
    void AddInputChapter();
    void AddInputFormats();
    void AddResultsChapter();
    void AddUsedParameterSections();
    void AddPerTypeSections(const std::string& Prefix, bool PileFactors, int Level, bool CalculatedTypes);
    void Dispatch(const TKReportSection& Section);
    void DispatchResultTables(TPLReportWriter& W, const std::string& Id);

    std::unique_ptr<TKSoilList> soils_;
    std::unique_ptr<TPLGlobals> globals_;
    std::unique_ptr<TPLDumpFile> results_;
    std::unique_ptr<TKProjectSettings> echoProjectSettings_;
    TPLEchoTitleBlock echoTitles_;
};

// The dump file the report of a project reads: the project's results dump (MKProjectFiles.h), "" for
// none.
std::string ReportDumpFileName(const std::string& InputFileName);
