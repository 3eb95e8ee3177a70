#include "PLGlobals.h"

#include <filesystem>

#include "MKCPTDataList.h"
#include "MKFileVersion.h"
#include "MKGlobals.h"
#include "MKSoilList.h"
#include "PLBearingPileTypeList.h"
#include "PLCalculationOptions.h"
#include "PLFoundationModel.h"
#include "PLInputFileLocationMap.h"
#include "PLLoads.h"
#include "PLRunIdentification.h"
#include "PLSlopes.h"
#include "PLTensionExcavation.h"
#include "PLTypeSFList.h"
#include "PLTypeTPList.h"

TPLGlobals* GlobalProjectRoot = nullptr;

int GetInputFileVersion()
{
    return 1024;
}

TPLGlobals::TPLGlobals()
{
    RunIdentification = std::make_unique<TPLRunIdentification>();
    FileVersion = std::make_unique<TKFileVersion>();
    FoundationModel = std::make_unique<TPLFoundationModel>();
    SetDefaultCalculationType(0);
    CPTList = std::make_unique<TKCPTDataList>();
    // PENDING: Profiles.
    Slopes = std::make_unique<TPLSlopeList>();
    BearingPileTypes = std::make_unique<TPLBearingPileTypeList>();
    TensionPileTypes = std::make_unique<TPLTypeTPList>();
    ShallowFoundationTypes = std::make_unique<TPLTypeSFList>();
    Loads = std::make_unique<TPLLoadList>();
    // PENDING: BearingPilePositions, TensionPilePositions, ShallowFoundationPositions.
    CalculationOptions = std::make_unique<TPLCalculationOptions>();
    CalculationOptions->SetOnChange([this](TPLCalculationOptions&) { CalculationOptionsChanged(); });
    // PENDING: CalcControl.
    TensionExcavation = std::make_unique<TPLTensionExcavation>();
    LocationMap = std::make_unique<TPLLocationMap>();
    InitSectionNames();
    SetOwnerReferences();
}

TPLGlobals::~TPLGlobals()
{
    // The owned parts go in the order the project was built; SoilList is never freed here.
    RunIdentification.reset();
    FileVersion.reset();
    FoundationModel.reset();
    CPTList.reset();
    Slopes.reset();
    BearingPileTypes.reset();
    TensionPileTypes.reset();
    ShallowFoundationTypes.reset();
    Loads.reset();
    CalculationOptions.reset();
    TensionExcavation.reset();
    MissingSections.clear();
    LocationMap.reset();
}

std::unique_ptr<TPLGlobals> TPLGlobals::CreateCopy(const TPLGlobals* Source)
{
    auto copy = std::make_unique<TPLGlobals>();
    if (!Source) return copy;
    copy->SoilList = Source->SoilList;
    copy->RunIdentification->Assign(Source->RunIdentification.get());
    copy->FoundationModel->Assign(Source->FoundationModel.get());
    // PENDING: Profiles.
    copy->Slopes->Assign(Source->Slopes.get());
    copy->BearingPileTypes->Assign(Source->BearingPileTypes.get());
    copy->TensionPileTypes->Assign(Source->TensionPileTypes.get());
    copy->ShallowFoundationTypes->Assign(Source->ShallowFoundationTypes.get());
    copy->Loads->Assign(Source->Loads.get());
    // PENDING: the three position lists.
    TPLGlobals* target = copy.get();
    copy->CalculationOptions->SetOnChange(
        [target](TPLCalculationOptions&) { target->CalculationOptionsChanged(); });
    copy->CalculationOptions->Assign(Source->CalculationOptions.get());
    // PENDING: CalcControl.
    copy->TensionExcavation->Assign(Source->TensionExcavation.get());
    copy->ReadFileVersion = Source->ReadFileVersion;
    copy->CPTTimeOrderType = Source->CPTTimeOrderType;
    copy->MainCalculationType = Source->MainCalculationType;
    copy->SubCalculationType = Source->SubCalculationType;
    if (Source->LocationMap) {
        if (!copy->LocationMap) copy->LocationMap = std::make_unique<TPLLocationMap>();
        copy->LocationMap->Assign(*Source->LocationMap);
    } else {
        copy->LocationMap.reset();
    }
    copy->SetOwnerReferences();
    return copy;
}

TKList* TPLGlobals::GetTypeList() const
{
    switch (FoundationModel->Model) {
    case 0:
        return BearingPileTypes.get();
    case 1:
        return TensionPileTypes.get();
    case 2:
        return ShallowFoundationTypes.get();
    default:
        return nullptr;
    }
}

void TPLGlobals::SetTypeKinds()
{
    const std::uint8_t kind = FoundationModel->Model;
    for (TPLTypeListBase* list : {static_cast<TPLTypeListBase*>(BearingPileTypes.get()),
                                  static_cast<TPLTypeListBase*>(TensionPileTypes.get()),
                                  static_cast<TPLTypeListBase*>(ShallowFoundationTypes.get())})
        for (int i = 0; i < list->Count(); ++i)
            list->GetType(i).Kind = kind;
}

void TPLGlobals::SetDefaultCalculationType(int Model)
{
    MainCalculationType = 0;
    if (Model == 0 || Model == 1)
        SubCalculationType = 2;
    else if (Model == 2)
        SubCalculationType = 5;
}

double TPLGlobals::GetLowestPileHeadLevel(int Model) const
{
    if (Model != 0 && Model != 1) return 1.7e308;
    // PENDING: the lowest pile head level of the model's position list; the plan is empty until
    // positions exist, which gives the value of an empty plan.
    return 1e9;
}

bool TPLGlobals::FindLocationMapPicture()
{
    if (!LocationMap) return false;
    namespace fs = std::filesystem;
    std::error_code ec;
    if (!LocationMap->FileName.empty() && fs::exists(LocationMap->FileName, ec)) return true;
    std::string name = LocationMap->FileName;
    const std::size_t cut = name.find_last_of("/\\");
    if (cut != std::string::npos) name = name.substr(cut + 1);
    if (name.empty() || !HasGlobals()) return false;
    const fs::path folder = fs::path(Globals().GetInputFileName()).parent_path();
    const fs::path candidate = folder / name;
    if (!fs::exists(candidate, ec)) return false;
    LocationMap->FileName = candidate.string();
    return true;
}

void TPLGlobals::ConvertModelData(int NewModel, int OldModel)
{
    if (NewModel == OldModel || NewModel == 2 || OldModel == 2) return;
    auto typesOf = [this](int model) -> TPLTypeListBase* {
        if (model == 0) return BearingPileTypes.get();
        if (model == 1) return TensionPileTypes.get();
        return nullptr;
    };
    TPLTypeListBase* target = typesOf(NewModel);
    TPLTypeListBase* source = typesOf(OldModel);
    if (target && source && target->Empty()) {
        for (int i = 0; i < source->Count(); ++i) {
            try {
                const TPLBearingPileType& from = source->GetType(i);
                auto type = TPLBearingPileType::CreateCopy(&from);
                std::string message;
                type->ConvertKind(OldModel, NewModel, message);
                if (!message.empty()) continue;
                TKObject* added = type.get();
                target->AddItem(std::move(type));
                added->SetName(from.GetName());
            } catch (const std::exception&) {
                // A type that cannot be converted is left out.
            }
        }
    }
    // PENDING: positions of the source model copied into an empty position list of the target
    // model (name, X, Y and pile head level, defaults from the profiles).
}

void TPLGlobals::CalculationOptionsChanged()
{
    // PENDING: the unit weight of water goes to the profile list (and every profile item).
}

void TPLGlobals::SetOwnerReferences()
{
    // PENDING: profiles, positions and the calculation control refer to this root.
}
