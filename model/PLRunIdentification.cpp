#include "PLRunIdentification.h"

#include "MKTextFile.h"

namespace {
// The title-block texts. PENDING: they move to the process-wide project settings (title
// block) once those exist; until then the run identification keeps them process-wide here.
struct TTitleBlockTexts {
    std::string Title1, Title2, ProjectId, AnnexNum, DrawnBy, DateStamp;
};
TTitleBlockTexts& TitleBlock()
{
    static TTitleBlockTexts texts;
    return texts;
}
} // namespace

void TPLRunIdentification::Assign(const TPLRunIdentification* Source)
{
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

std::string TPLRunIdentification::GetTitle1()
{
    return TitleBlock().Title1;
}
void TPLRunIdentification::SetTitle1(const std::string& Value)
{
    TitleBlock().Title1 = Value;
}
std::string TPLRunIdentification::GetTitle2()
{
    return TitleBlock().Title2;
}
void TPLRunIdentification::SetTitle2(const std::string& Value)
{
    TitleBlock().Title2 = Value;
}
std::string TPLRunIdentification::GetProjectID()
{
    return TitleBlock().ProjectId;
}
void TPLRunIdentification::SetProjectID(const std::string& Value)
{
    TitleBlock().ProjectId = Value;
}
std::string TPLRunIdentification::GetAnnexID()
{
    return TitleBlock().AnnexNum;
}
void TPLRunIdentification::SetAnnexID(const std::string& Value)
{
    TitleBlock().AnnexNum = Value;
}
std::string TPLRunIdentification::GetDrawnBy()
{
    return TitleBlock().DrawnBy;
}
void TPLRunIdentification::SetDrawnBy(const std::string& Value)
{
    TitleBlock().DrawnBy = Value;
}
std::string TPLRunIdentification::GetDate()
{
    return TitleBlock().DateStamp;
}
void TPLRunIdentification::SetDate(const std::string& Value)
{
    TitleBlock().DateStamp = Value;
}
