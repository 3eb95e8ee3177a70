/*
 * Holds the texts that identify a project run and moves them to and from the input file by line
 * position. Four of the seven are fields of the object. The two titles and the project id go
 * through static accessors to one shared store, so reading them changes them for the whole
 * process. Which store that is gets decided anew at every call, by whether project settings exist
 * at that moment.
 */
#include "PLRunIdentification.h"

#include "MKProjectSettings.h"
#include "MKTextFile.h"

namespace {
// The title-block texts of a process without project settings.
struct TTitleBlockTexts {
    std::string Title1, Title2, ProjectId, AnnexNum, DrawnBy, DateStamp;
};
// The local static is built on first use, so it is ready even for a caller that runs during
// start-up. The accessors do not carry a text set here over to project settings that appear later.
TTitleBlockTexts& TitleBlock()
{
    static TTitleBlockTexts texts;
    return texts;
}
} // namespace

void TPLRunIdentification::Assign(const TPLRunIdentification* Source)
{
    // The title-block texts are not copied: they are static, so source and target share them
    // already.
    if (!Source || Source == this) return;
    GeotechnicalConsultant = Source->GeotechnicalConsultant;
    DesignEngineerSuperstructure = Source->DesignEngineerSuperstructure;
    Principal = Source->Principal;
    Location = Source->Location;
    Spare1 = Source->Spare1;
    Spare2 = Source->Spare2;
    Spare3 = Source->Spare3;
}

void TPLRunIdentification::ReadFromFile(TKTextReader& F)
{
    // Position alone tells the lines apart, so this order must stay equal to the one in
    // WriteToFile.
    GeotechnicalConsultant = F.ReadLine();
    DesignEngineerSuperstructure = F.ReadLine();
    Principal = F.ReadLine();
    SetTitle1(F.ReadLine());
    SetTitle2(F.ReadLine());
    SetProjectID(F.ReadLine());
    Location = F.ReadLine();
}

void TPLRunIdentification::WriteToFile(TKTextWriter& F) const
{
    F.WriteLine(GeotechnicalConsultant);
    F.WriteLine(DesignEngineerSuperstructure);
    F.WriteLine(Principal);
    F.WriteLine(GetTitle1());
    F.WriteLine(GetTitle2());
    F.WriteLine(GetProjectID());
    F.WriteLine(Location);
}

// Each text lives in the process-wide project settings when they exist; without them (tools,
// private readers) in the fallback above.
#define PL_TITLE_TEXT(Getter, Setter, Field)                                                                 \
    std::string TPLRunIdentification::Getter()                                                               \
    {                                                                                                        \
        return HasProjectSettings() ? ProjectSettings().Field : TitleBlock().Field;                          \
    }                                                                                                        \
    void TPLRunIdentification::Setter(const std::string& Value)                                              \
    {                                                                                                        \
        (HasProjectSettings() ? ProjectSettings().Field : TitleBlock().Field) = Value;                       \
    }

// The setter assigns through the conditional expression, so both branches must be std::string
// lvalues and the field must have the same name in both structures.
PL_TITLE_TEXT(GetTitle1, SetTitle1, Title1)
PL_TITLE_TEXT(GetTitle2, SetTitle2, Title2)
PL_TITLE_TEXT(GetProjectID, SetProjectID, ProjectId)
PL_TITLE_TEXT(GetAnnexID, SetAnnexID, AnnexNum)
PL_TITLE_TEXT(GetDrawnBy, SetDrawnBy, DrawnBy)
PL_TITLE_TEXT(GetDate, SetDate, DateStamp)
