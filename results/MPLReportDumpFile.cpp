#include "MPLReportDumpFile.h"

#include <filesystem>
#include <optional>

#include "MKCalculation.h"
#include "MKFileLimits.h"
#include "MKFileUtils.h"
#include "MKGlobals.h"
#include "MKProjectFiles.h"
#include "MKProjectSettings.h"
#include "MKReportErrors.h"
#include "MKReportStrings.h"
#include "MKSoilList.h"
#include "MKSoilSingletons.h"
#include "MKUtils.h"
#include "MPLDumpFile.h"
#include "MPLReportMessageLists.h"
#include "MPLReportResultSections.h"
#include "MPLReportSettings.h"
#include "MPLReportTexts.h"
#include "MPLReportWriter.h"
#include "PLCPTData.h"
#include "PLCalculationControl.h"
#include "PLFileLimits.h"
#include "PLFoundationModel.h"
#include "PLGeometry1DWithCPTList.h"
#include "PLGlobals.h"
#include "PLRunIdentification.h"

namespace {

const TSL SResultNotRead = ReportTSL("Result could not be read.", "Result could not be read.");
const TSL SFrontPageSubtitle =
    ReportTSL("Ontwerp en Verificatie volgens Eurocode 7 van Strook- en Paalfunderingen",
              "Design and Verification according to Eurocode 7 of Bearing/Tension Piles and Shallow Foundations");
const TSL SErrorsAndWarnings = ReportTSL("Fouten en waarschuwingen", "Errors and Warnings");
const TSL SRemarks = ReportTSL("Opmerkingen", "Remarks");

bool IsBlank(const std::string& s)
{
    return s.find_first_not_of(" \t") == std::string::npos;
}

// The CPTs of the open project (none when the report's own root is the open one).
std::vector<const TKCPTData*> OpenProjectCPTs(const TPLGlobals* Own)
{
    std::vector<const TKCPTData*> cpts;
    const TPLGlobals* open = GlobalProjectRoot;
    if (!open || open == Own) return cpts;
    auto add = [&cpts](const TPLGeometry1DWithCPTList* List) {
        for (int i = 0; List && i < List->Count(); ++i)
            if (const TPLCPTData* cpt = List->GetCPT(i)) cpts.push_back(cpt);
    };
    add(open->Profiles.get());
    if (open->CalcControl) {
        add(open->CalcControl->SelectedProfiles.get());
        add(open->CalcControl->UnselectedProfiles.get());
    }
    return cpts;
}

} // namespace

std::string ReportDumpFileName(const std::string& InputFileName)
{
    // None for no input, or one whose extension is too short to derive the dump's name from.
    if (InputFileName.empty()) return {};
    try {
        return TKProjectFiles(InputFileName).Dump().string();
    } catch (const EFileNameError&) {
        return {};
    }
}

TPLReportDumpFile::TPLReportDumpFile() = default;

TPLReportDumpFile::~TPLReportDumpFile() = default;

TKReportSection* TPLReportDumpFile::AddSection(int Level, const std::string& Id, const std::string& FormatId,
                                               unsigned char Kind, const std::string& Title)
{
    return Sections.AddSection(Level, Id, IsBlank(Title) ? std::string() : Title, Kind,
                               IsBlank(FormatId) ? std::string() : FormatId);
}

TKReportSection* TPLReportDumpFile::AddTableSection(int Level, const std::string& Id, const std::string& FormatId,
                                                    const std::string& Title)
{
    return AddSection(Level, Id, FormatId, kSectionTable, Title);
}

TKReportFormat* TPLReportDumpFile::AddFormat(const std::string& Id, bool Lines)
{
    TKReportFormat* format = Formats.AddNewFormat(-1);
    format->Id = Id;
    format->HeaderBoxLines = Lines;
    format->GridLines = Lines;
    return format;
}

void TPLReportDumpFile::AddProductColumn(TKReportFormat& Format, unsigned char HeaderJustify,
                                         unsigned char BodyJustify, double Position, double Width)
{
    Format.AddColumn(HeaderJustify, BodyJustify, Position, Width, 2.0, 10, 0);
}

const TPLGlobals& TPLReportDumpFile::GetGlobals() const
{
    if (!globals_) throw EReportDumpFileError("The report has not been built");
    return *globals_;
}

TPLGlobals& TPLReportDumpFile::DrawingRoot()
{
    if (!globals_) throw EReportDumpFileError("The report has not been built");
    return *globals_;
}

const TPLDumpFile& TPLReportDumpFile::GetResults() const
{
    if (!results_) throw EReportDumpFileError("The report has not been built");
    return *results_;
}

const TPLReportSettings* TPLReportDumpFile::GetProductSettings() const
{
    return dynamic_cast<const TPLReportSettings*>(GetReportSettings());
}

bool TPLReportDumpFile::UseNumberingForCPTs() const
{
    const TPLReportSettings* settings = GetProductSettings();
    return settings ? settings->UseNumberingForCPTs : true;
}

TPLReportWriter TPLReportDumpFile::MakeWriter()
{
    return TPLReportWriter{GetGlobals(), GetResults(), HeaderBuffer, RowBuffer, *this, GetOutputLanguage(),
                           UseNumberingForCPTs()};
}

// ---- Building -----------------------------------------------------------------------------------

void TPLReportDumpFile::BuildReport()
{
    TKReportDumpFile::BuildReport();

    ErrorsAndWarnings.clear();
    Remarks.clear();
    HasCalculationWarnings = false;

    ReadDump();

    const int language = GetOutputLanguage();
    // Results of a stand-in kernel say so on every page.
    DataModule->Notice = results_->CalculatedWithStandin ? SLText(SStandinResultsNotice, language) : "";
    Identification.ProjectTitles = {echoTitles_.Title1, echoTitles_.Title2, echoTitles_.ProjectId};
    Identification.HasProjectSettings = HasProjectSettings();
    if (HasProjectSettings()) Identification.ReportDateText = ProjectSettings().GetDateText();
    FrontPageTitle2 = SLText(SFrontPageSubtitle, language);
    ResultsDumpFileName = DumpFileOverride.empty()
                              ? ReportDumpFileName(GetInputFileName().empty() ? results_->FileName : GetInputFileName())
                              : DumpFileOverride;

    AddTextFormats();
    AddInputChapter();
    AddInputFormats();
    AddResultsChapter();
}

void TPLReportDumpFile::ReadDump()
{
    ResultsDumpHeaderLines.clear();
    soils_ = std::make_unique<TKSoilList>();
    if (SoilSingletonsCreated()) soils_->SetSoilDefinition(&ProgramSoilDefinition());
    globals_ = std::make_unique<TPLGlobals>();
    globals_->SoilList = soils_.get();
    results_ = std::make_unique<TPLDumpFile>();
    std::string input = GetInputFileName();
    if (input.empty()) input = results_->FileName; // the process globals' input file
    const std::string dump = DumpFileOverride.empty() ? ReportDumpFileName(input) : DumpFileOverride;
    results_->FileName = dump;

    const std::string lead = SLText(SResultNotRead, GetInterfaceLanguage());
    std::string detail;
    try {
        if (IsBlank(dump)) {
            detail = "No results file";
        } else {
            // The dump is opened and read once: its header, its input echo and its results come
            // from the one text, which holds a few MB of the file at a time.
            std::optional<TKTextReader> text;
            try {
                text.emplace(OpenTextFileInPieces(dump, file_kinds::ResultsDump));
            } catch (const ETextFileError& e) {
                detail = e.what();
            }
            if (text) {
                for (int i = 0; i < 9 && !text->Eof(); ++i)
                    ResultsDumpHeaderLines.push_back(text->ReadLine());
                // The status window paints, and its Abort is seen, between the two reads.
                CheckAbort();
                // The echo's CPTs whose rows the open project holds as they are take its arrays:
                // the report's root then holds the rows of one CPT at a time while it is read.
                const TCPTRowDonor openRows(OpenProjectCPTs(globals_.get()));
                // The echo of a large project is most of the dump: its read asks the abort
                // query at each piece of the file. The project's reader takes what it meets for
                // a fault of the file: once stopped, every later piece stops again, and the read
                // ends as the user's stop however it ends.
                bool stopped = false;
                const auto stop = [] {
                    return EKCalculationAbort(ReportText(kReportMsgAborted, GetInterfaceLanguage()));
                };
                text->SetTurn([&] {
                    try {
                        if (!stopped) CheckAbort();
                    } catch (const EKCalculationAbort&) {
                        stopped = true;
                    }
                    if (stopped) throw stop();
                });
                bool read = false;
                try {
                    read = globals_->ReadPrivateInputFrom(*text, dump, &echoTitles_);
                } catch (const std::exception&) {
                    if (!stopped) throw;
                }
                text->SetTurn({});
                if (stopped) throw stop();
                if (!read) {
                    detail = globals_->ReadErrorText;
                    if (!globals_->ReadErrorDetail.empty()) detail += " (" + globals_->ReadErrorDetail + ")";
                } else if (const TKTextReader::Mark echoEnd = text->Tell();
                           CheckAbort(), !results_->ReadResultsFrom(std::move(*text), echoEnd)) {
                    detail = results_->GetErrorMessage();
                    if (detail.empty())
                        detail = "The result sections of \"" + dump + "\" do not match their grammar";
                }
            }
        }
    } catch (const EKCalculationAbort&) {
        ResultsDumpHeaderLines.clear();
        globals_.reset();
        results_.reset();
        soils_.reset();
        throw;
    } catch (const std::exception& e) {
        detail = e.what();
        if (detail.empty()) detail = "Unknown error";
    }
    // A tension verification is one calculation: the page stores it with sub type 2 (its
    // verification group has no entries) and older files with 0 or 1. The report reads every one
    // as the complete verification it is, so that its limit-state sections, title and model
    // options are those of a verification.
    if (detail.empty() && globals_->FoundationModel && globals_->FoundationModel->GetModel() == TPLModel::TensionPiles &&
        globals_->MainCalculationType == ctVerification)
        globals_->SubCalculationType = 1;
    // The pairings the project's own read made by place: the echo was written after them and
    // reads back paired as saved, so the report takes them from the open project it is of.
    if (detail.empty() && GlobalProjectRoot && GlobalProjectRoot != globals_.get() &&
        (GetInputFileName().empty() || (HasGlobals() && GetInputFileName() == Globals().InputFileName)))
        globals_->PairingsByPlace = GlobalProjectRoot->PairingsByPlace;
    echoProjectSettings_.reset();
    if (detail.empty() && HasProjectSettings()) {
        echoProjectSettings_ = std::make_unique<TKProjectSettings>(ProjectSettings());
        echoProjectSettings_->Title1 = echoTitles_.Title1;
        echoProjectSettings_->Title2 = echoTitles_.Title2;
        echoProjectSettings_->ProjectId = echoTitles_.ProjectId;
    }
    if (!detail.empty()) {
        ResultsDumpHeaderLines.clear();
        globals_.reset();
        results_.reset();
        soils_.reset();
        throw EReportDumpFileError(lead + "\n" + detail);
    }
}

void TPLReportDumpFile::AddTextFormats()
{
    TKReportFormat* text = AddFormat("Text01", false);
    text->AddColumn(kJustifyLeft, kJustifyLeft, 4.0, 90.0, 2.0, 10, 0);
    text->AddColumn(kJustifyLeft, kJustifyLeft, kPositionAfterPrevious, 70.0, 2.0, 10, 0);
    TKReportFormat* parameters = AddFormat("ParameterTextFormat", false);
    parameters->AddColumn(kJustifyLeft, kJustifyLeft, 5.0, 15.0, 2.0, 10, 0);
    for (int i = 0; i < 7; ++i)
        parameters->AddColumn(kJustifyLeft, kJustifyLeft, kPositionAfterPrevious, 15.0, 2.0, 10, 0);
}

void TPLReportDumpFile::AddResultsChapter()
{
    const TPLGlobals& g = GetGlobals();
    const TPLModel model = g.FoundationModel->GetModel();
    const int language = GetOutputLanguage();
    // The model's name is that of the interface language, which is English in every program.
    std::string modelName;
    switch (model) {
    case TPLModel::BearingPiles:
    case TPLModel::TensionPiles:
    case TPLModel::ShallowFoundations:
        modelName = EnglishText(std::array<TSL, 3>{ReportTSL("Bearing Piles (EC7-NL)"),
                                                   ReportTSL("Tension Piles (EC7-NL)"),
                                                   ReportTSL("Shallow Foundations (EC7-NL)")}[ModelDigit(model)]);
        break;
    default:
        modelName = "None";
    }
    AddSection(1, "Results", "", kSectionHeading,
               modelName + ": " + GetResultsTitle(model, g.MainCalculationType, g.SubCalculationType, language));

    TPLReportWriter w = MakeWriter();
    TPLReportMessages messages;
    CollectReportMessages(w.Source(), messages);
    ErrorsAndWarnings = std::move(messages.ErrorsAndWarnings);
    Remarks = std::move(messages.Remarks);
    HasCalculationWarnings = messages.HasCalculationWarnings;
    if (!ErrorsAndWarnings.empty())
        AddSection(2, "ErrorsAndWarningsSection", "Text01", kSectionTextLines, SLText(SErrorsAndWarnings, language));
    if (!Remarks.empty()) AddSection(2, "RemarksSection", "Text01", kSectionTextLines, SLText(SRemarks, language));
    AddUsedParameterSections();
    AddResultSections(*this);
}

// ---- Finishing ----------------------------------------------------------------------------------

void TPLReportDumpFile::FinishReport()
{
    TKReportDumpFile::FinishReport();
    globals_.reset();
    soils_.reset();
    results_.reset();
    echoProjectSettings_.reset();
    ResultsDumpHeaderLines.clear();
}
