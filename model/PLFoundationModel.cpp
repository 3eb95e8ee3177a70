#include "PLFoundationModel.h"

#include "MKDllErrors.h"
#include "MKFileBlock.h"
#include "MKLanguage.h"
#include "MKNumbers.h"
#include "MKTextFile.h"
#include "PLStrings.h"
#include "PLValidation.h"

void TPLFoundationModel::SetDefaults()
{
    Model = 0;
    ReviewMaterials = 0;
}

void TPLFoundationModel::SetModel(std::uint8_t NewModel)
{
    if (OnChange) OnChange(*this, NewModel, Model, ReviewMaterials);
    Model = NewModel;
    ReviewMaterials = 0;
}

void TPLFoundationModel::Assign(const TPLFoundationModel* Source)
{
    if (!Source || Source == this) return;
    Model = Source->Model;
    OnChange = Source->OnChange;
}

void TPLFoundationModel::ReadFromFile(TKTextReader& F)
{
    const std::int32_t value = F.ReadlnInteger();
    if (value == 3)
        throw EDllBelgianModelError(
            TKFileBlock::GetReadErrorMessage("[MODEL]", "Belgian model is not supported anymore."));
    Model = static_cast<std::uint8_t>(value & 0xFF);
}

void TPLFoundationModel::WriteToFile(TKTextWriter& F) const
{
    std::string name;
    GetModelName(name);
    F.WriteLine(IntToStr(Model) + " : Model = " + name);
}

void TPLFoundationModel::Validate(std::string& Msg) const
{
    std::string range;
    CheckIntegerRange(Model, "Model choice", "", 2, 0, range);
    Msg = range.empty() ? std::string() : "MODEL\r" + range + "\r";
}

std::string TPLFoundationModel::ModelName(int Model)
{
    switch (Model) {
    case 0:
        return UIText(SPLModelBearingPiles);
    case 1:
        return UIText(SPLModelTensionPiles);
    case 2:
        return UIText(SPLModelShallowFoundations);
    default:
        return UIText(SPLModelNone);
    }
}

void TPLFoundationModel::GetModelName(std::string& Name) const
{
    Name = ModelName(Model);
}
