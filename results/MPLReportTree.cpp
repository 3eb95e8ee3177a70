// The chapters and sections of the report's input part and its table formats, and the sections
// of the calculation parameters.
#include <string>

#include "MPLDumpFile.h"
#include "MPLReportDumpFile.h"
#include "MPLReportInputWriters.h"
#include "MPLReportTexts.h"
#include "MPLReportTree.h"
#include "PLBearingPileType.h"
#include "PLBearingPileTypeList.h"
#include "PLCalculationControl.h"
#include "PLFoundationModel.h"
#include "PLGeometry1D.h"
#include "PLGeometry1DWithCPTList.h"
#include "PLGlobals.h"
#include "PLLoads.h"
#include "PLSlopes.h"
#include "PLTypeTPList.h"

namespace {

// Lays out the input part of the report as a list of sections with level, id, format and title,
// and registers the table formats those sections refer to by id. What is added depends on the
// foundation model and, in places, on the main calculation type and on whether lists hold
// anything. The small Report functions pick the profiles and pile types to show, so titles, counts
// and indices come from one choice. AddInputChapter and AddInputFormats repeat the same conditions
// for optional tables, and a change to one has to be made in the other. No table contents are
// written here.
const TSL SInputData = ReportTSL("Invoergegevens", "Input Data");
const TSL SGeneralInputData = ReportTSL("Algemene Invoergegevens", "General Input Data");
const TSL SGeneralReportData = ReportTSL("Rapportage Gegevens", "General Report Data");
const TSL SApplicationBearing =
    ReportTSL("Toepassingsgebied Model Bearing Piles", "Application Area Model Bearing Piles");
const TSL SApplicationTension = ReportTSL("Toepassingsgebied Model Tension Piles (EC7-NL)",
                                          "Application Area Model Tension Piles (EC7-NL)");
const TSL SApplicationShallow =
    ReportTSL("Toepassingsgebied Model Fundering op staal", "Application Area Model Shallow Foundations");
const TSL SSuperstructure = ReportTSL("Bovenbouw", "Superstructure");
const TSL SGeneralCptData = ReportTSL("Algemene Sondeergegevens", "General CPT Data");
const TSL STopViewCPTs =
    ReportTSL("Overzicht Sonderingen in Funderingsplan", "View of CPT's in Foundation Plan");
const TSL SSoilData = ReportTSL("Grondgegevens", "Soil Data");
// Ends in a space because the profile name is appended directly; the pile type title below has
// none and gets its space where it is used.
const TSL SSoilProfile = ReportTSL("Grondprofiel ", "Soil Profile ");
const TSL SSlopesData = ReportTSL("Hellingen", "Slopes Data");
const TSL SPileTypes = ReportTSL("Paaltypen", "Pile Types");
const TSL SFoundationData = ReportTSL("Funderingsgegevens", "Foundation Data");
const TSL SPileTypeColon = ReportTSL("Paaltype :", "Pile type :");
const TSL SFoundationPlan = ReportTSL("Funderingsplan", "Foundation Plan");
const TSL STopViewPlan = ReportTSL("Overzicht Funderingsplan", "View of Foundation Plan");
const TSL SExcavationData = ReportTSL("Ontgravingsgegevens", "Excavation Data");
const TSL STotalisedLoads =
    ReportTSL("Totale Belastingen (rekenwaarden)", "Totalized Loads (design values)");
const TSL SLoadData = ReportTSL("Belastingsgegevens", "Load Data");
const TSL SVerticalLoads = ReportTSL("Verticale belastingen", "Vertical Loads");
const TSL SHorizontalLoads = ReportTSL("Horizontale belastingen", "Horizontal Loads");
const TSL SRequirements = ReportTSL("Eisen", "Requirements");
const TSL SOptionalParameters = ReportTSL("Optionele Parameters", "Optional Parameters");
const TSL SOverruledParameters = ReportTSL("Opgegeven Parameters", "Overruled Parameters");
const TSL SModelOptions = ReportTSL("Model Opties", "Model Options");
// The calculation's options, titled apart from the model's own (a contents list naming one title
// twice leaves the reader to guess which is which).
const TSL SCalculationOptions = ReportTSL("Berekeningsopties", "Calculation Options");
const TSL SCalculationParameters = ReportTSL("Rekenparameters", "Calculation Parameters");
const TSL SPileFactors = ReportTSL("Factoren Paal", "Pile Factors");

constexpr double kAfter = kPositionAfterPrevious;

// Appends Count equal columns after the ones already present, with centred headings and the given
// alignment for the body. The format needs its first column beforehand, since these are positioned
// relative to the previous one. A count of zero adds nothing.
void Columns(TKReportFormat& F, unsigned char Body, double Width, int Count)
{
    for (int i = 0; i < Count; ++i)
        TPLReportDumpFile::AddProductColumn(F, kJustifyCenter, Body, kAfter, Width);
}

} // namespace

// Zero stands both for an empty list and for no list, so callers can loop without a null test.
int ReportProfileCount(const TPLGlobals& G)
{
    const TPLGeometry1DWithCPTList* list = ReportProfiles(G);
    return list ? list->Count() : 0;
}

// Shallow foundations show the project's whole profile list, other models only the profiles
// selected for the calculation. The result may be null and stays owned by the globals or the
// calculation control, so callers must neither delete it nor keep it beyond them.
const TPLGeometry1DWithCPTList* ReportProfiles(const TPLGlobals& G)
{
    if (G.FoundationModel->GetModel() == TPLModel::ShallowFoundations) return G.Profiles.get();
    return G.CalcControl ? G.CalcControl->SelectedProfiles.get() : nullptr;
}

// Gives the complete list of pile types for the two pile models and null for the rest. Callers
// rely on null to mean that there are no pile types to show. The list remains owned by the
// globals.
const TPLTypeListBase* ReportTypes(const TPLGlobals& G)
{
    switch (G.FoundationModel->GetModel()) {
    case TPLModel::BearingPiles:
        return G.BearingPileTypes.get();
    case TPLModel::TensionPiles:
        return G.TensionPileTypes.get();
    default:
        return nullptr;
    }
}

int ReportTypeCount(const TPLGlobals& G)
{
    const TPLTypeListBase* list = ReportTypes(G);
    return list ? list->Count() : 0;
}

// Counts the types that were calculated, as opposed to ReportTypeCount, which counts those
// defined. Models without piles give zero.
int ReportCalculatedTypeCount(const TPLGlobals& G)
{
    const TPLModel model = G.FoundationModel->GetModel();
    if (model != TPLModel::BearingPiles && model != TPLModel::TensionPiles) return 0;
    // Tested before the calculation control, so a verification counts one type even when there is
    // no control; ReportCalculatedType then returns null for it.
    if (G.MainCalculationType == ctVerification) return 1;
    if (!G.CalcControl) return 0;
    // The two selected lists have different types, so the conditional needs a cast to a common
    // base. TKList is enough because only the count is asked for.
    const TKList* list = model == TPLModel::BearingPiles ? static_cast<const TKList*>(G.CalcControl->SelectedBearingPileTypes.get())
                                    : static_cast<const TKList*>(G.CalcControl->SelectedTensionPileTypes.get());
    return list ? list->Count() : 0;
}

// Translates a zero-based result index into the pile type it was calculated for. It returns null
// instead of failing for other models, a missing calculation control, a negative index or one past
// the selection. The type stays owned by its list.
const TPLBearingPileType* ReportCalculatedType(const TPLGlobals& G, int I)
{
    const TPLModel model = G.FoundationModel->GetModel();
    if ((model != TPLModel::BearingPiles && model != TPLModel::TensionPiles) || !G.CalcControl || I < 0) return nullptr;
    // The index is not checked against an upper bound here: in a verification, index 0 and index 5
    // give the same type.
    if (G.MainCalculationType == ctVerification) {
        // Every result type of a verification stands for the verification type.
        return model == TPLModel::BearingPiles ? G.CalcControl->GetBearingPileType() : G.CalcControl->GetTensionPileType();
    }
    // Cast to the type list base and not to TKList, because GetType is needed as well as the
    // count.
    const TPLTypeListBase* list = model == TPLModel::BearingPiles ? static_cast<const TPLTypeListBase*>(G.CalcControl->SelectedBearingPileTypes.get())
                                             : static_cast<const TPLTypeListBase*>(G.CalcControl->SelectedTensionPileTypes.get());
    // With three selected types, index 2 is the last one that gives a type and index 3 gives null.
    if (!list || I >= list->Count()) return nullptr;
    return &list->GetType(I);
}

// The order of the calls is the order of the sections, and the first argument is the nesting
// level: 1 for the chapter, 2 for its sections, 3 and 4 for what belongs under them. A section
// must therefore follow its parent directly or after its siblings.
void TPLReportDumpFile::AddInputChapter()
{
    const TPLGlobals& g = GetGlobals();
    const TPLModel model = g.FoundationModel->GetModel();
    const int main = g.MainCalculationType;
    const int lang = GetOutputLanguage();
    auto T = [lang](const TSL& t) { return SLText(t, lang); };
    constexpr unsigned char text = kSectionTextLines;

    AddSection(1, "InputData", "", kSectionHeading, T(SInputData));
    AddSection(2, "GeneralInputDataSection", "ParameterTextFormat", text, T(SGeneralInputData));
    AddSection(2, "GeneralReportDataSection", "ParameterTextFormat", text, T(SGeneralReportData));
    // At most one of these is added, since the tests exclude each other. The ids differ per model,
    // and the writer of the text can tell from the id which one is meant.
    if (model == TPLModel::BearingPiles)
        AddSection(2, "ApplicationAreaModelBearingPilesSection", "Text01", text, T(SApplicationBearing));
    else if (model == TPLModel::TensionPiles)
        AddSection(2, "ApplicationAreaModelTensionPilesCURSection", "Text01", text, T(SApplicationTension));
    else if (model == TPLModel::ShallowFoundations)
        AddSection(2, "ApplicationAreaModelShallowFoundationsSection", "Text01", text, T(SApplicationShallow));
    if (model == TPLModel::BearingPiles || model == TPLModel::ShallowFoundations)
        AddSection(2, "TypeOfSuperstructureSection", "ParameterTextFormat", text, T(SSuperstructure));
    AddSection(2, "GeneralCptDataTextSection", "ParameterTextFormat", text, T(SGeneralCptData));
    AddSection(3, "sTopViewCPTsSectionId", "", kSectionPicture, T(STopViewCPTs));
    AddTableSection(3, "GeneralCptDataTableSection", "GeneralCptDataTableFormat", "");

    AddSection(2, "SoilDataSection", "ParameterTextFormat", text, T(SSoilData));
    const TPLGeometry1DWithCPTList* profiles = ReportProfiles(g);
    // Without a list the loop below does not run, and the soil data heading stands alone.
    const int profileCount = profiles ? profiles->Count() : 0;
    for (int n = 0; n < profileCount; ++n) {
        const std::string index = std::to_string(n);
        const TPLGeometry1D* profile = profiles->GetProfile(n);
        // The zero-based index in the id ties the section to its profile; the title shows the
        // profile's name instead. A null profile leaves the title without a name.
        AddSection(3, "SoilDataTextSection" + index, "Text01", text,
                   T(SSoilProfile) + (profile ? profile->GetName() : std::string()));
        AddSection(4, "SoilDataPictureSection" + index, "", kSectionPicture, "");
        AddTableSection(4, "SoilDataTableSection" + index, "SoilDataTableFormat", "");
        // Has to cover the same models as the SoilDataTable2Format registration in
        // AddInputFormats, or the section would name a format that was not added.
        if (model == TPLModel::TensionPiles || model == TPLModel::ShallowFoundations) AddTableSection(4, "SoilDataTable2Section" + index, "SoilDataTable2Format", "");
    }
    // The pointer is tested before the count because there may be no slopes object.
    // AddInputFormats uses the same test for the slope format.
    if (model == TPLModel::ShallowFoundations && g.Slopes && g.Slopes->Count() > 0) {
        AddTableSection(3, "sSFSlopeTableSection", "sSFSlopeTableFormat", T(SSlopesData));
        AddSection(3, "sSFSlopeTableComment", "ParameterTextFormat", text, "");
    }

    AddSection(2, "FoundationTypeDataTextSection", "Text01", text,
               T(model == TPLModel::ShallowFoundations ? SFoundationData : SPileTypes));
    // Pile models get one text section per defined type, without factor tables; shallow
    // foundations get a single table for the whole list.
    if (model == TPLModel::BearingPiles || model == TPLModel::TensionPiles)
        AddPerTypeSections("FoundationTypeDataPerTypeTextSectionId", false, 3, false);
    else if (model == TPLModel::ShallowFoundations)
        AddTableSection(3, "FoundationTypeDataTableSection", "FoundationTypeDataTableFormat", "");

    AddSection(2, "FoundationPlanTextSection", "Text01", text, T(SFoundationPlan));
    AddSection(3, "TopViewFoundationPlanSectionId", "", kSectionPicture, T(STopViewPlan));
    AddTableSection(3, "FoundationPlanTableSection", "FoundationPlanTableFormat", "");
    // The second plan table exists only for tension piles, with its comment between the two
    // tables.
    if (model == TPLModel::TensionPiles) {
        AddSection(3, "FoundationPlanTableComment", "ParameterTextFormat", text, "");
        AddTableSection(3, "FoundationPlanTable2Section", "FoundationPlanTable2Format", "");
    }
    if (model == TPLModel::BearingPiles || model == TPLModel::TensionPiles) {
        AddSection(2, "ExcavationDataSectionId", "Text01", text, T(SExcavationData));
        AddSection(3, "ExcavationDataPictureSectionId", "", kSectionPicture, "");
    }
    if (model == TPLModel::BearingPiles && main == 1) AddSection(2, "TotalisedLoadsSection", "Text01", text, T(STotalisedLoads));
    // The same test guards both load formats in AddInputFormats, so the tables appear only when
    // their columns have been registered.
    if (model == TPLModel::ShallowFoundations && g.Loads && g.Loads->Count() > 0) {
        AddSection(2, "SFLoadsSection", "ParameterTextFormat", text, T(SLoadData));
        AddTableSection(3, "SFVerticalLoadsTableSection", "sSFVerticalLoadsTableFormat", T(SVerticalLoads));
        AddTableSection(3, "SFHorizontalLoadsTableSection", "sSFHorizontalLoadsTableFormat", T(SHorizontalLoads));
    }
    if ((model == TPLModel::BearingPiles || model == TPLModel::ShallowFoundations) && main == 1)
        AddSection(2, "RequirementsSection", "ParameterTextFormat", text, T(SRequirements));
    if (model == TPLModel::TensionPiles) AddSection(2, "OptionalParametersSectionId", "ParameterTextFormat", text, T(SOptionalParameters));
    AddSection(2, "OverrulingParametersSection", "ParameterTextFormat", text, T(SOverruledParameters));
    AddSection(2, "CalculationOptionsSection", "ParameterTextFormat", text, T(SCalculationOptions));
    if (model == TPLModel::BearingPiles || model == TPLModel::TensionPiles) AddSection(2, "ModelOptionsSectionId", "ParameterTextFormat", text, T(SModelOptions));
}

// Adds one section per pile type, with the zero-based index after Prefix. CalculatedTypes switches
// both the count and the lookup, so the two draw on the same selection. With factors and two types
// the order is text 0, factor table 0, text 1, factor table 1.
void TPLReportDumpFile::AddPerTypeSections(const std::string& Prefix, bool PileFactors, int Level,
                                           bool CalculatedTypes)
{
    const TPLGlobals& g = GetGlobals();
    const int lang = GetOutputLanguage();
    const int count = CalculatedTypes ? ReportCalculatedTypeCount(g) : ReportTypeCount(g);
    // One format serves the factor tables of all types, so it is added once, before the loop. It
    // has four columns of 24, one for names and three for figures.
    if (PileFactors) {
        TKReportFormat* f = AddFormat("PileFactorsByPileTableFormat");
        AddProductColumn(*f, kJustifyCenter, kJustifyLeft, 4.0, 24.0);
        Columns(*f, kJustifyRight, 24.0, 3);
    }
    const TPLTypeListBase* types = ReportTypes(g);
    for (int i = 0; i < count; ++i) {
        // The type can be null, for example in a verification without a calculation control, where
        // the count is still one. The section is then added with a title that lacks a name.
        const TPLBearingPileType* type =
            CalculatedTypes ? ReportCalculatedType(g, i) : (types && i < types->Count() ? &types->GetType(i) : nullptr);
        const std::string index = std::to_string(i);
        AddSection(Level, Prefix + index, "ParameterTextFormat", kSectionTextLines,
                   SLText(SPileTypeColon, lang) + " " + (type ? type->GetName() : std::string()));
        // The factor table hangs one level below its type. Its id does not contain Prefix, so two
        // calls with PileFactors set would produce the same ids twice.
        if (PileFactors)
            AddTableSection(Level + 1, "PileFactorsByPileTableSection" + index, "PileFactorsByPileTableFormat", "");
    }
}

// Reports the parameters of the calculated types, so it passes true to AddPerTypeSections, where
// the input chapter passes false. For models without piles it adds nothing.
void TPLReportDumpFile::AddUsedParameterSections()
{
    const TPLGlobals& g = GetGlobals();
    const TPLModel model = g.FoundationModel->GetModel();
    if (model != TPLModel::BearingPiles && model != TPLModel::TensionPiles) return;
    const int lang = GetOutputLanguage();
    AddSection(2, "UsedParametersSection", "ParameterTextFormat", kSectionTextLines,
               SLText(SCalculationParameters, lang));
    AddSection(3, "PileFactorsSection", "ParameterTextFormat", kSectionTextLines, SLText(SPileFactors, lang));
    // Bearing piles get the factor tables in any calculation, tension piles only in a
    // verification.
    const bool factors = model == TPLModel::BearingPiles || g.MainCalculationType == ctVerification;
    AddPerTypeSections("FoundationTypeDataCalcTextSectionId", factors, 3, true);
}

// Registers the columns of the tables that AddInputChapter adds, under the ids used there. The
// number of columns per model has to agree with the cells the table writers supply.
void TPLReportDumpFile::AddInputFormats()
{
    const TPLGlobals& g = GetGlobals();
    const TPLModel model = g.FoundationModel->GetModel();
    const TPLGeometry1DWithCPTList* profiles = ReportProfiles(g);
    // The optional qc reduction column follows the first profile; without profiles there is none.
    (void)profiles;
    // Makes room for one extra column in the soil tables: the first one for bearing piles, the
    // second one for tension piles.
    const bool manualQc = ReportShowsQcReductionColumn(g);
    // Starts a format with its first column at 4.0 and hands it back, so that Columns can append
    // the rest.
    auto table = [this](const char* Id, unsigned char FirstBody, double FirstWidth) {
        TKReportFormat* f = AddFormat(Id);
        AddProductColumn(*f, kJustifyCenter, FirstBody, 4.0, FirstWidth);
        return f;
    };

    TKReportFormat* cpt = table("GeneralCptDataTableFormat", kJustifyLeft, 30.0);
    Columns(*cpt, kJustifyRight, 24.0, model == TPLModel::BearingPiles ? 5 : 2);

    // Within the 170 mm of A4 with the reports' default margins (30 and 10 mm).
    TKReportFormat* soil = table("SoilDataTableFormat", kJustifyRight, 15.0);
    // Bearing piles take 15 + 7 x 21 = 162 with the qc column and 141 without it. The other models
    // take 15 + 9 x 16.5 = 163.5, or 167.5 including the start at 4.0, so there is hardly room to
    // widen a column.
    if (model == TPLModel::BearingPiles)
        Columns(*soil, kJustifyRight, 21.0, manualQc ? 7 : 6);
    else
        Columns(*soil, kJustifyRight, 16.5, 9);
    if (model == TPLModel::TensionPiles) {
        TKReportFormat* soil2 = table("SoilDataTable2Format", kJustifyRight, 15.0);
        // Comes to 15 + 8 x 17 = 151 with the qc column and 134 without.
        Columns(*soil2, kJustifyRight, 17.0, manualQc ? 8 : 7);
    } else if (model == TPLModel::ShallowFoundations) {
        TKReportFormat* soil2 = table("SoilDataTable2Format", kJustifyRight, 15.0);
        Columns(*soil2, kJustifyRight, 17.0, 3);
    }

    if (model == TPLModel::ShallowFoundations) {
        TKReportFormat* types = table("FoundationTypeDataTableFormat", kJustifyLeft, 33.0);
        Columns(*types, kJustifyLeft, 33.0, 1);
        Columns(*types, kJustifyRight, 23.0, 3);
        Columns(*types, kJustifyLeft, 23.0, 1);
    }

    // The runs below are in column order, split where width or alignment changes. Including the
    // first column, bearing piles have 7 columns and a width of 150, tension piles 8 and 164, and
    // shallow foundations 8 and 159.
    TKReportFormat* plan = table("FoundationPlanTableFormat", kJustifyLeft, 24.0);
    if (model == TPLModel::BearingPiles) {
        Columns(*plan, kJustifyRight, 20.0, 2);
        Columns(*plan, kJustifyRight, 26.0, 1);
        Columns(*plan, kJustifyRight, 20.0, 3);
    } else if (model == TPLModel::TensionPiles) {
        Columns(*plan, kJustifyRight, 20.0, 5);
        Columns(*plan, kJustifyLeft, 20.0, 1);
        Columns(*plan, kJustifyRight, 20.0, 1);
    } else if (model == TPLModel::ShallowFoundations) {
        Columns(*plan, kJustifyRight, 16.0, 2);
        Columns(*plan, kJustifyRight, 13.0, 1);
        Columns(*plan, kJustifyLeft, 30.0, 1);
        Columns(*plan, kJustifyLeft, 20.0, 3);
    }
    if (model == TPLModel::TensionPiles) {
        TKReportFormat* plan2 = table("FoundationPlanTable2Format", kJustifyRight, 24.0);
        Columns(*plan2, kJustifyRight, 30.0, 2);
    }

    if (model == TPLModel::ShallowFoundations && g.Loads && g.Loads->Count() > 0) {
        // With strips in the plan a unit column follows the name: a strip's loads are per metre.
        const int unit = PlanHasStrips(g) ? 1 : 0;
        TKReportFormat* vertical = table("sSFVerticalLoadsTableFormat", kJustifyLeft, 30.0);
        if (unit) Columns(*vertical, kJustifyLeft, 22.0, 1);
        Columns(*vertical, kJustifyRight, 18.0, 6);
        // Counting the name as column 0, the six load columns form two groups of three under
        // shared headings: 1 to 3 and 4 to 6. The unit column moves them to 2 to 4 and 5 to 7,
        // which is why unit is added to both ends.
        vertical->AddMergedCells(1 + unit, 3 + unit, 0, 0, kJustifyCenter);
        vertical->AddMergedCells(4 + unit, 6 + unit, 0, 0, kJustifyCenter);
        TKReportFormat* horizontal = table("sSFHorizontalLoadsTableFormat", kJustifyLeft, 30.0);
        if (unit) Columns(*horizontal, kJustifyLeft, 22.0, 1);
        Columns(*horizontal, kJustifyRight, 18.0, 5);
        // Here two pairs share a heading, columns 1 to 2 and 3 to 4, and the fifth load column
        // keeps its own. With the unit column both pairs move up by one.
        horizontal->AddMergedCells(1 + unit, 2 + unit, 0, 0, kJustifyCenter);
        horizontal->AddMergedCells(3 + unit, 4 + unit, 0, 0, kJustifyCenter);
    }
    // Matches the slope table test in AddInputChapter, including the null check; the table has a
    // name column and three columns of figures.
    if (model == TPLModel::ShallowFoundations && g.Slopes && g.Slopes->Count() > 0) {
        TKReportFormat* slopes = table("sSFSlopeTableFormat", kJustifyLeft, 30.0);
        Columns(*slopes, kJustifyRight, 18.0, 3);
    }
}
