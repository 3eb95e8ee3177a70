// The content of a report section on demand: the writer of its identifier fills the buffers.
#include <string>
#include <string_view>

#include "MKUtils.h"
#include "MPLDumpFile.h"
#include "MPLReportDumpFile.h"
#include "MPLReportInputWriters.h"
#include "MPLReportResultSections.h"
#include "MPLReportTree.h"
#include "MPLReportWriter.h"
#include "PLCalculationControl.h"
#include "PLGeometry1D.h"
#include "PLGeometry1DWithCPTList.h"
#include "PLFoundationModel.h"
#include "PLGlobals.h"

namespace {

bool Is(const std::string& Id, const char* Candidate)
{
    return SameTextAscii(Id, Candidate);
}

// The whole identifier must match, so index 1 fits "SoilDataTextSection1" but not
// "SoilDataTextSection12".
bool IsIndexed(const std::string& Id, const char* Prefix, int Index)
{
    return SameTextAscii(Id, std::string(Prefix) + std::to_string(Index));
}

} // namespace

// Fills the buffers for one section and returns how many items it has: rows for texts and tables,
// lines for a memo, 1 for a picture and 0 for a heading or an unknown kind. The count is taken
// from the buffers, so Dispatch has to run first.
int TPLReportDumpFile::PrepareSection(const TKReportSection& Section)
{
    TKReportDumpFile::PrepareSection(Section);
    // Without clearing, a section that no writer recognises would show the rows of the section
    // before it.
    HeaderBuffer.clear();
    RowBuffer.clear();
    Dispatch(Section);
    switch (Section.Kind) {
    case kSectionHeading:
        return 0;
    case kSectionTextLines:
    case kSectionTable:
        return static_cast<int>(RowBuffer.size());
    case kSectionMemo:
        return static_cast<int>(MemoBuffer.size());
    case kSectionPicture:
        return 1;
    default:
        return 0;
    }
}

// Gives the name under which a section's drawing is requested, or an empty string if it has none.
// Dispatch relies on that empty string to go on to the text and table writers.
std::string TPLReportDumpFile::PictureRequestOf(const TKReportSection& Section)
{
    const std::string& id = Section.Id;
    // Throws when the report has not been built or has been finished, so sections can be prepared
    // only in between.
    const TPLGlobals& g = GetGlobals();
    if (Is(id, "sTopViewCPTsSectionId")) return "sTopViewCPTsSectionId";
    if (Is(id, "TopViewFoundationPlanSectionId")) return "TopViewFoundationPlanSectionId";
    if (Is(id, "ExcavationDataPictureSectionId")) {
        // Without a selected profile the request carries no profile name.
        const TPLGeometry1DWithCPTList* selected = g.CalcControl ? g.CalcControl->SelectedProfiles.get() : nullptr;
        // Only the first selected profile is named, however many are selected. A missing
        // calculation control, a missing list and an empty list all lead to the request without a
        // name.
        const TPLGeometry1D* first = selected && selected->Count() > 0 ? selected->GetProfile(0) : nullptr;
        return "ExcavationDataPictureSectionId" + (first ? first->GetName() : std::string());
    }
    // Every section is asked: the profiles are looked through only for a profile picture's.
    constexpr std::string_view profilePicture = "SoilDataPictureSection";
    // An identifier no longer than the prefix cannot carry an index, so it is turned away here as
    // well.
    if (id.size() <= profilePicture.size() || !SameTextAscii(std::string_view(id).substr(0, profilePicture.size()), profilePicture))
        return {};
    const TPLGeometry1DWithCPTList* profiles = ReportProfiles(g);
    const int profileCount = profiles ? profiles->Count() : 0;
    for (int n = 0; n < profileCount; ++n)
        if (IsIndexed(id, "SoilDataPictureSection", n)) {
            const TPLGeometry1D* profile = profiles->GetProfile(n);
            // The index in the identifier is exchanged for the profile's name: for a profile
            // called "S2", "SoilDataPictureSection1" becomes "SoilDataPictureSectionS2". An index
            // beyond the list falls through to the empty result.
            return "SoilDataPictureSection" + (profile ? profile->GetName() : std::string());
        }
    return {};
}

// Compares the identifier with one candidate after another and runs the writer that belongs to it,
// which fills the buffers PrepareSection has just cleared. Pictures end the search at once, and so
// do the helpers that return true when they have taken the section. An identifier that matches
// nothing is no error and leaves the buffers empty.
void TPLReportDumpFile::Dispatch(const TKReportSection& Section)
{
    const std::string& id = Section.Id;
    TPLReportWriter w = MakeWriter();
    const TPLGlobals& g = GetGlobals();
    // The picture sections: their drawing is requested.
    if (const std::string request = PictureRequestOf(Section); !request.empty()) {
        // A picture gets no rows; PrepareSection reports it as one item.
        PreparePicture(Picture, request);
        return;
    }

    // The input chapter.
    if (Is(id, "GeneralInputDataSection")) w.Run(WriteGeneralInputData);
    if (Is(id, "GeneralReportDataSection")) w.Run(WriteGeneralReportData);
    // Run passes a writer just the source and the lines, so the lambda adds the model. The same
    // writer serves all three models.
    if (Is(id, "ApplicationAreaModelBearingPilesSection")) w.Run([](const TPLReportSource& S, TPLReportLines& L) { WriteApplicationArea(S, TPLModel::BearingPiles, L); });
    if (Is(id, "ApplicationAreaModelTensionPilesCURSection")) w.Run([](const TPLReportSource& S, TPLReportLines& L) { WriteApplicationArea(S, TPLModel::TensionPiles, L); });
    if (Is(id, "ApplicationAreaModelShallowFoundationsSection")) w.Run([](const TPLReportSource& S, TPLReportLines& L) { WriteApplicationArea(S, TPLModel::ShallowFoundations, L); });
    if (Is(id, "TypeOfSuperstructureSection")) w.Run(WriteSuperstructure);
    if (Is(id, "GeneralCptDataTextSection")) w.Run(WriteGeneralCptDataText);
    if (Is(id, "GeneralCptDataTableSection")) w.Run(WriteGeneralCptDataTable);
    if (Is(id, "SoilDataSection")) w.Run(WriteSoilDataCount);
    const TPLGeometry1DWithCPTList* profiles = ReportProfiles(g);
    const int profileCount = profiles ? profiles->Count() : 0;
    // The index is found by trying each profile in turn. A missing profile list counts as empty,
    // so no soil section matches then.
    for (int n = 0; n < profileCount; ++n) {
        if (IsIndexed(id, "SoilDataTextSection", n)) {
            // The lambda captures the index by value and hands it to the writer as the profile
            // number.
            w.Run([n](const TPLReportSource& S, TPLReportLines& L) { WriteSoilDataText(S, n, L); });
            break;
        }
        if (IsIndexed(id, "SoilDataTableSection", n)) {
            w.Run([n](const TPLReportSource& S, TPLReportLines& L) { WriteSoilDataTable(S, n, L); });
            break;
        }
        if (IsIndexed(id, "SoilDataTable2Section", n)) {
            w.Run([n](const TPLReportSource& S, TPLReportLines& L) { WriteSoilDataTable2(S, n, L); });
            break;
        }
    }
    if (Is(id, "FoundationTypeDataTextSection")) w.Run(WriteFoundationTypeDataText);
    // The upper limit for the per-type texts comes from ReportTypeCount, not from the profiles, so
    // the two indexed groups are independent of each other.
    const int types = ReportTypeCount(g);
    for (int i = 0; i < types; ++i)
        if (IsIndexed(id, "FoundationTypeDataPerTypeTextSectionId", i)) {
            w.Run([i](const TPLReportSource& S, TPLReportLines& L) { WritePerTypeTextOfIndex(S, i, L); });
            break;
        }
    // The per-type calculation texts and pile factors belong to the information writers.
    if (WriteInformationSection(w, id)) return;
    if (Is(id, "FoundationTypeDataTableSection")) w.Run(WriteFoundationTypeDataTable);
    if (Is(id, "FoundationPlanTextSection")) w.Run(WriteFoundationPlanText);
    if (Is(id, "FoundationPlanTableSection")) w.Run(WriteFoundationPlanTable);
    if (Is(id, "FoundationPlanTable2Section")) w.Run(WriteFoundationPlanTable2);
    if (Is(id, "FoundationPlanTableComment")) w.Run(WriteFoundationPlanComment);
    if (Is(id, "ExcavationDataSectionId")) w.Run(WriteExcavationData);
    if (Is(id, "OptionalParametersSectionId")) w.Run(WriteOptionalParameters);
    if (Is(id, "ModelOptionsSectionId")) w.Run(WriteModelOptions);
    if (Is(id, "TotalisedLoadsSection")) w.Run(WriteTotalisedLoads);
    if (Is(id, "RequirementsSection")) w.Run(WriteRequirements);
    if (Is(id, "OverrulingParametersSection")) w.Run(WriteOverruledParameters);
    if (Is(id, "CalculationOptionsSection")) w.Run(WriteCalculationOptions);

    // The results chapter.
    if (Is(id, "DesignSummaryResultSection")) WriteDesignSummaryLine(w);
    // This helper does not tell whether it wrote anything, so the search goes on after it.
    DispatchResultTables(w, id);
    if (WriteLimitStateSection(w, id)) return;
    if (WriteShallowFoundationSection(w, id)) return;

    // The shallow-foundation loads and slopes of the input chapter.
    if (Is(id, "SFVerticalLoadsTableSection")) w.Run(WriteSFVerticalLoadsTable);
    if (Is(id, "SFHorizontalLoadsTableSection")) w.Run(WriteSFHorizontalLoadsTable);
    if (Is(id, "sSFSlopeTableSection")) w.Run(WriteSFSlopeTable);
    if (Is(id, "sSFSlopeTableComment")) w.Run(WriteSFSlopeComment);
}

// The kind of result decides which identifiers are recognised at all: a table asked for under
// another kind stays empty. Kinds 1 to 3 share the design summary tables, and each adds its own
// tables per pile type in the switch.
void TPLReportDumpFile::DispatchResultTables(TPLReportWriter& W, const std::string& Id)
{
    const TPLDumpFile& r = GetResults();
    const int kind = r.ResultKind;
    const int pileTypes = r.PileTypeCount;
    if (kind >= 1 && kind <= 3) {
        // One summary table covers up to four pile types, rounded up: 4 types give (4 + 3) / 4 = 1
        // table, 5 give 2 and 0 give none. In this loop n is therefore a table number, not a pile
        // type.
        const int tables = (pileTypes + 3) / 4;
        for (int n = 0; n < tables; ++n) {
            if (IsIndexed(Id, "DesignSummaryResultTableSection", n)) WriteDesignSummaryTable(W, n);
            if (IsIndexed(Id, "DesignSummaryResultTableCommentSection", n)) WriteNetBearingComment(W);
        }
    }
    switch (kind) {
    case 0:
        if (Is(Id, "VerifDesignOverviewTableSection"))
            WriteVerifDesignOverview(W);
        else if (Is(Id, "VerifDesignLimitState1bTableSection"))
            WriteVerifDesignLimitState1b(W);
        else if (Is(Id, "VerifDesignLimitState2TableSection"))
            WriteVerifDesignLimitState2(W);
        break;
    case 1:
        // Here n is the pile type itself, with one table and one comment section for each.
        for (int n = 0; n < pileTypes; ++n) {
            if (IsIndexed(Id, "PrelIndiResultTableSection", n)) WritePrelIndiResultTable(W, n);
            if (IsIndexed(Id, "PrelIndiResultTableCommentsSection", n)) WriteNetBearingComment(W);
        }
        break;
    case 2:
        for (int n = 0; n < pileTypes; ++n)
            if (IsIndexed(Id, "PrelBearCapResultTableSection", n)) WritePrelBearCapResultTable(W, n);
        break;
    case 3:
        for (int n = 0; n < pileTypes; ++n) {
            if (IsIndexed(Id, "PrelNetBearResultTableSection", n)) {
                bool missing = false;
                WritePrelNetBearResultTable(W, n, missing);
                // The table writer reports through the flag that a pile tip level is missing. The
                // note is added after it returns, so it becomes the last row and is included in
                // the count PrepareSection returns.
                if (missing) W.Rows.push_back(MissingPileTipLevelNote(W.Language));
            }
            if (IsIndexed(Id, "PrelNetBearResultTableCommentSection", n)) WriteNetBearingComment(W);
        }
        break;
    case 6:
    case 7:
    case 8:
        // These three kinds share one function, which gets the identifier itself and picks the
        // table.
        WriteTensionResultSection(W, Id);
        break;
    // Other kinds have no tables here; Dispatch still offers the identifier to its remaining
    // helpers.
    default:
        break;
    }
}
