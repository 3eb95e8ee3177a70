/*
 * Holds a project's choice of calculation model and moves it between the project file, the
 * validation and the interface. Reading stores the digit without a range check, so an unknown
 * value stays in the object until Validate reports it. Only SetModel notifies the handler;
 * reading, assigning and resetting change the model silently.
 */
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
    Model = TPLModel::BearingPiles;
    ReviewMaterials = 0;
}

void TPLFoundationModel::SetModel(TPLModel NewModel)
{
    // The handler runs while the old model and the review flag are still stored; if it throws,
    // both stay as they were.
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
    Model = ModelFromDigit(value);
}

void TPLFoundationModel::WriteToFile(TKTextWriter& F) const
{
    std::string name;
    GetModelName(name);
    F.WriteLine(IntToStr(ModelDigit(Model)) + " : Model = " + name);
}

void TPLFoundationModel::Validate(std::string& Msg) const
{
    std::string range;
    CheckIntegerRange(ModelDigit(Model), "Model choice", "", 2, 0, range);
    Msg = range.empty() ? std::string() : "MODEL\r" + range + "\r";
}

std::string TPLFoundationModel::ModelName(TPLModel Model)
{
    switch (Model) {
    case TPLModel::BearingPiles:
        return UIText(SPLModelBearingPiles);
    case TPLModel::TensionPiles:
        return UIText(SPLModelTensionPiles);
    case TPLModel::ShallowFoundations:
        return UIText(SPLModelShallowFoundations);
    }
    // Reached for a byte outside the three enumerators, such as a 7 read from a file.
    return UIText(SPLModelNone);
}

void TPLFoundationModel::GetModelName(std::string& Name) const
{
    Name = ModelName(Model);
}
