/*
 * Turns the project's globals into the kernel's input document. WriteXml fills a document object
 * that lives for that one call and saves it to the given writer; BuildXml collects the same output
 * in a string. Common options, model, soils and calculation codes are set for each model, after
 * which one of three fill methods adds the options, types, plan and profiles of the model at hand.
 * For shallow foundations the plan has to be filled before the profiles, because it decides which
 * of them go along.
 */
#include "PLGlobalsXMLSerializer.h"

#include "MKProjectFiles.h"
#include "MKSerializerFileIdentification.h"
#include "PLBearingPileType.h"
#include "PLBearingPileTypeList.h"
#include "PLCalculationControl.h"
#include "PLCalculationOptions.h"
#include "PLFoundationModel.h"
#include "PLGeometry1DWithCPT.h"
#include "PLGeometry1DWithCPTList.h"
#include "PLGlobals.h"
#include "PLKernelDocument.h"
#include "PLLoads.h"
#include "PLPilePlan.h"
#include "PLPileTypesSerializeXML.h"
#include "PLPosition.h"
#include "PLPositionList.h"
#include "PLPositionSFPlan.h"
#include "PLPositionSFPlanList.h"
#include "PLSlopes.h"
#include "PLTypeSFList.h"
#include "PLTypeTPList.h"

// ---- Kernel codes -----------------------------------------------------------------------------------

std::uint8_t TPLTypeUtils::RigidityToKernel(std::uint8_t Value)
{
    // Any non-zero rigidity becomes 1, so the document carries just two values.
    return Value == 0 ? 0 : 1;
}

// Whatever is not ctVerification goes to the kernel as a design calculation.
std::uint8_t TPLTypeUtils::MainTypeToKernel(std::uint8_t Value)
{
    return Value == ctVerification ? kmVerification : kmDesign;
}

std::uint8_t TPLTypeUtils::SubTypeBPToKernel(std::uint8_t Value)
{
    switch (Value) {
    case stDesignCalculation:
        return kbSubDesign;
    case stCompleteCalculation:
        return kbSubComplete;
    case stFixedPileTipLevels:
        return kbSubFixed;
    case stPileTipLevelsNetBearingCapacity:
        return kbSubNet;
    case 7:
    case 8:
        return kbSubEsaDesign; // sub types no dialog sets
    default:
        return kbSubIndication;
    }
}

// Everything but stMaximizeVerticalLoads becomes the optimisation of dimensions, including sub
// types that belong to the pile models, because WriteXml converts the same value for all models.
std::uint8_t TPLTypeUtils::SubTypeSFToKernel(std::uint8_t Value)
{
    return Value == stMaximizeVerticalLoads ? ksSubMaximizeVertLoads : ksSubOptimizeDimensions;
}

// Narrower than the bearing-pile conversion: stDesignCalculation and stCompleteCalculation have
// codes of their own there, but both end as ktSubIndication here.
std::uint8_t TPLTypeUtils::SubTypeTPToKernel(std::uint8_t Value)
{
    switch (Value) {
    case stFixedPileTipLevels:
        return ktSubFixed;
    case stPileTipLevelsNetBearingCapacity:
        return ktSubNet;
    default:
        return ktSubIndication;
    }
}

// ---- The builder ------------------------------------------------------------------------------------

void TPLGlobalsXMLSerializer::BuildXml(std::string& Text)
{
    // Cleared ahead of the build, so a build that raises, or one without Globals, leaves an empty
    // text and not the former document.
    Text.clear();
    TKXmlStringWriter writer;
    WriteXml(writer);
    Text = std::move(writer.Text);
}

void TPLGlobalsXMLSerializer::WriteXml(pugi::xml_writer& Out)
{
    // Without a project nothing is written and nothing raised; the caller has to check for Globals
    // if it needs an error.
    if (!Globals) return;
    TPLFoundationCalcSerializeXMLDoc doc;
    FillCommonOptions(doc);
    doc.SetModel(Globals->FoundationModel.get());
    doc.SetSoilList(Globals->SoilList);
    doc.GetFileIdentification()->Application = "Pylora";
    const std::uint8_t sub = Globals->SubCalculationType;
    doc.SetMainType(TPLTypeUtils::MainTypeToKernel(Globals->MainCalculationType));
    // The project holds one sub type for all models. It is converted three times, and the
    // conversions for the models not in use fall back on their default codes or a shared one.
    doc.SetSubTypeBP(TPLTypeUtils::SubTypeBPToKernel(sub));
    doc.SetSubTypeSF(TPLTypeUtils::SubTypeSFToKernel(sub));
    doc.SetSubTypeTP(TPLTypeUtils::SubTypeTPToKernel(sub));
    switch (Globals->FoundationModel->GetModel()) {
    case TPLModel::BearingPiles:
        FillBearingPiles(doc);
        break;
    case TPLModel::TensionPiles:
        FillTensionPiles(doc);
        break;
    case TPLModel::ShallowFoundations:
        FillShallowFoundations(doc);
        break;
    default:
        break; // the Input part refuses the model
    }
    // Out receives its first byte here, so a position refused by a fill method raises before any
    // part of the document has reached the writer.
    doc.SaveTo(Out);
}

void TPLGlobalsXMLSerializer::FillCommonOptions(TPLFoundationCalcSerializeXMLDoc& Doc)
{
    TPLCalculationOptionsCommon& c = Doc.GetCommonOptions();
    // Both paths are derived from the base file name and filled in even when the flags below
    // switch the writing off.
    c.FilenameResults = DumpOfBase(BaseFileName).string();
    c.FilenameIntermediateResults = IntermediateOfBase(BaseFileName).string();
    // This flag comes from the project's own options, while the dump flag is set on the serializer
    // by its user.
    c.IsWriteIntermediateResults = Globals->CalculationOptions->WriteIntermediateResults;
    c.IsWriteDumpfile = IsWriteDumpfile;
}

void TPLGlobalsXMLSerializer::FillBearingPiles(TPLFoundationCalcSerializeXMLDoc& Doc)
{
    TPLCalcControlBPandTP& control = *Globals->CalcControl;
    // Pile models take the profiles selected in the calculation control, whereas FillProfilesSF
    // works from the project's whole list.
    Doc.SetProfiles(control.SelectedProfiles.get());
    FillPilePlan(Doc, true);
    FillOptionsBP(Doc);
    FillDesignData(Doc);
    TPLBearingPileTypeList* types = Doc.GetBearingPileTypes();
    // A verification deals with one pile type: the list is emptied and gets a copy of the chosen
    // type, or stays empty when none is chosen. Other main types take the whole selection.
    if (Globals->MainCalculationType == ctVerification) {
        types->FreeAllItems();
        if (const TPLBearingPileType* type = control.GetBearingPileType()) {
            auto copy = std::make_unique<TPLBearingPileType>();
            // The list takes over the object it is given, so it gets a copy and the project keeps
            // its own type.
            copy->Assign(*type);
            types->AddItem(std::move(copy));
        }
    } else {
        types->Assign(control.SelectedBearingPileTypes.get());
    }
}

// Follows the same path as FillBearingPiles with the tension options, positions and types. Tension
// pile types are TPLBearingPileType objects too, so the single type of a verification is copied in
// the same way.
void TPLGlobalsXMLSerializer::FillTensionPiles(TPLFoundationCalcSerializeXMLDoc& Doc)
{
    TPLCalcControlBPandTP& control = *Globals->CalcControl;
    Doc.SetProfiles(control.SelectedProfiles.get());
    FillPilePlan(Doc, false);
    FillOptionsTP(Doc);
    FillDesignData(Doc);
    TPLTypeTPList* types = Doc.GetTensionPileTypes();
    if (Globals->MainCalculationType == ctVerification) {
        types->FreeAllItems();
        if (const TPLBearingPileType* type = control.GetTensionPileType()) {
            auto copy = std::make_unique<TPLBearingPileType>();
            copy->Assign(*type);
            types->AddItem(std::move(copy));
        }
    } else {
        types->Assign(control.SelectedTensionPileTypes.get());
    }
}

void TPLGlobalsXMLSerializer::FillShallowFoundations(TPLFoundationCalcSerializeXMLDoc& Doc)
{
    FillOptionsSF(Doc);
    Doc.GetSlopes().Assign(Globals->Slopes.get());
    Doc.GetFoundationTypes().Assign(Globals->ShallowFoundationTypes.get());
    Doc.GetLoads().Assign(Globals->Loads.get());
    // Has to come before FillProfilesSF, which asks the finished plan which profiles it names.
    FillFoundationPlanSF(Doc);
    FillProfilesSF(Doc);
}

void TPLGlobalsXMLSerializer::FillPilePlan(TPLFoundationCalcSerializeXMLDoc& Doc, bool Bearing)
{
    const TPLPositionPilesList& positions =
        Bearing ? *Globals->BearingPilePositions : *Globals->TensionPilePositions;
    TPLPilePlan& plan = Doc.GetPilePlan();
    // Sized first because the loop sets records by index; record i belongs to position i, and no
    // positions give an empty plan.
    plan.SetCount(positions.Count());
    for (int i = 0; i < positions.Count(); ++i) {
        const TPLPosition& p = positions.GetPosition(i);
        PalenplanRec r; // a tension-pile record starts cleared and keeps surcharge and edge flag 0
        r.Name = p.GetName();
        r.XCoordinate = p.X;
        r.YCoordinate = p.Y;
        r.PileHeadLevel = p.PileHeadLevel;
        r.DesignValueForLoadLimitState1 = p.DesignLoadULS;
        r.DesignValueForLoadLimitState2 = p.DesignLoadSLS;
        if (Bearing) {
            r.SurchargeNextToPile = p.Surcharge;
            r.IsEdgePile = p.IsEdgePile;
        }
        // The force limits and the alternating-load flag are filled for bearing piles as well, not
        // just for tension piles.
        r.MaximumLoadTP = p.MaxForce;
        r.MinimumLoadTP = p.MinForce;
        r.UseAlternatingLoads = p.UseAlternatingLoads;
        plan.SetRecord(i, r);
    }
}

void TPLGlobalsXMLSerializer::FillOptionsBP(TPLFoundationCalcSerializeXMLDoc& Doc)
{
    const TPLCalculationOptions& o = *Globals->CalculationOptions;
    TPLCalculationOptionsBP& b = Doc.GetOptionsBP();
    b.SuperstructureRigidity = TPLTypeUtils::RigidityToKernel(o.SuperstructureRigidity);
    b.WReqULS = o.MaxSettlementULS;
    b.WReqSLS = o.MaxSettlementSLS;
    b.BetaReqULS = o.ReciprocalRotationULS;
    b.BetaReqSLS = o.ReciprocalRotationSLS;
    // From here on, an overruling value travels with its flag and is copied even when the flag is
    // off, so a value the user has switched off still appears in the options.
    b.IsKsi3Overruled = o.IsXi3Overruled;
    b.OverrulingKsi3 = o.Xi3;
    b.IsKsi4Overruled = o.IsXi4Overruled;
    b.OverrulingKsi4 = o.Xi4;
    b.IsGamma_bOverruled = o.IsGammaBOverruled;
    b.OverrulingGamma_b = o.GammaB;
    b.IsGamma_sOverruled = o.IsGammaSOverruled;
    b.OverrulingGamma_s = o.GammaS;
    b.IsGammaFnkOverruled = o.IsGammaFnkOverruled;
    b.OverrulingGammaFnk = o.GammaFnk;
    b.IsAreaOverruled = o.IsAreaOverruled;
    b.OverrulingArea = o.Area;
    b.IsEeagemOverruled = o.IsEeaGemOverruled;
    b.OverrulingEeagem = o.EeaGem;
    // Taken from the calculation control, unlike the other settings in this method, which come
    // from the calculation options.
    b.CPTTestLevel = Globals->CalcControl->CPTTestLevel;
    // The sense is reversed: the project stores the suppression, the document the application, so
    // a project flag of true arrives as false.
    b.ApplyQcIIIReduction = !o.SuppressQcIIIReduction;
    b.IsExcavationOverruled = o.OverruleExcavation;
    b.UsePileGroup = o.UsePileGroup;
    b.IsUseAlmereRules = o.UseAlmereRules;
    b.IsUseAlmereExtraRules = o.UseExtraAlmereRules;
    b.IsQbmaxOverruled = o.IsQbMaxOverruled;
    b.OverrulingQbmax = o.QbMax;
    b.IsQczaLowOverruled = o.IsQczaLowOverruled;
    b.OverrulingQczaLow = o.QczaLow;
    b.IsQczaHighOverruled = o.IsQczaHighOverruled;
    b.OverrulingQczaHigh = o.QczaHigh;
}

void TPLGlobalsXMLSerializer::FillOptionsSF(TPLFoundationCalcSerializeXMLDoc& Doc)
{
    const TPLCalculationOptions& o = *Globals->CalculationOptions;
    TPLCalculationOptionsSF& s = Doc.GetOptionsSF();
    s.SuperstructureRigidity = TPLTypeUtils::RigidityToKernel(o.SuperstructureRigidity);
    s.WReqULS = o.MaxSettlementULS;
    s.WReqSLS = o.MaxSettlementSLS;
    s.BetaReqULS = o.ReciprocalRotationULS;
    s.BetaReqSLS = o.ReciprocalRotationSLS;
    s.IsGD5PercentTest = o.UseFivePercentLimit;
    s.IsRectangularBothSides = o.RectangularBothSides;
    s.IsUseInteractionModel = o.UseInteractionModel;
    // The document tells the two limit states apart by GT1AB and GT2: the ULS factor goes to the
    // first, the SLS factor to the second further down. Swapping them would still compile.
    s.IsGamma_M_GT1ABOverruled = o.IsGammaGammaULSOverruled;
    s.Gamma_M_GT1ABOverruled = o.GammaGammaULS;
    s.IsGamma_M_CohOverruled = o.IsGammaCohOverruled;
    s.Gamma_M_CohOverruled = o.GammaCoh;
    s.IsGamma_M_PhiOverruled = o.IsGammaPhiOverruled;
    s.Gamma_M_PhiOverruled = o.GammaPhi;
    s.IsGamma_M_FundrOverruled = o.IsGammaFundrOverruled;
    s.Gamma_M_FundrOverruled = o.GammaFundr;
    s.IsGamma_M_GT2Overruled = o.IsGammaGammaSLSOverruled;
    s.Gamma_M_GT2Overruled = o.GammaGammaSLS;
    s.IsGamma_M_CcOverruled = o.IsGammaCcOverruled;
    s.Gamma_M_CcOverruled = o.GammaCc;
    s.IsGamma_M_CaOverruled = o.IsGammaCaOverruled;
    s.Gamma_M_CaOverruled = o.GammaCa;
    s.ULSToSLSFactorSF = o.LoadFactorULSToSLS;
}

void TPLGlobalsXMLSerializer::FillOptionsTP(TPLFoundationCalcSerializeXMLDoc& Doc)
{
    const TPLCalculationOptions& o = *Globals->CalculationOptions;
    TPLCalculationOptionsTP& t = Doc.GetOptionsTP();
    t.SuperstructureRigidity = TPLTypeUtils::RigidityToKernel(o.SuperstructureRigidity);
    t.UseCompaction = o.UseCompaction;
    t.IsExcavationOverruled = o.OverruleExcavation;
    // The project's choice to use piezometric levels is what sets the overruling of the excess
    // pore pressure.
    t.IsExcessPorePressureOverruled = o.UsePiezometricLevels;
    t.UnitWeightWater = o.UnitWeightWater;
    // One surcharge for the whole calculation; bearing piles carry theirs per position, in
    // FillPilePlan.
    t.Surcharge = o.Surcharge;
    t.IsGammaSTOverruled = o.IsGammaStOverruled;
    t.OverrulingGammaST = o.GammaSt;
    t.IsGammaVarOverruled = o.IsGammaVarOverruled;
    t.OverrulingGammaVar = o.GammaVar;
    // A factor of its own for tension piles, separate from the ULS and SLS pair that FillOptionsSF
    // passes on.
    t.IsGammaGammaOverruled = o.IsGammaGammaTPOverruled;
    t.OverrulingGammaGamma = o.GammaGammaTP;
    t.IsKsi3Overruled = o.IsXi3Overruled;
    t.OverrulingKsi3 = o.Xi3;
    t.IsKsi4Overruled = o.IsXi4Overruled;
    t.OverrulingKsi4 = o.Xi4;
    t.WReqULS = o.MaxSettlementULS;
    t.WReqSLS = o.MaxSettlementSLS;
    t.BetaReqULS = o.ReciprocalRotationULS;
    t.BetaReqSLS = o.ReciprocalRotationSLS;
    t.CPTTestLevel = Globals->CalcControl->CPTTestLevel;
    t.IsEeagemOverruled = o.IsEeaGemOverruled;
    t.OverrulingEeagem = o.EeaGem;
}

// Filled for verification as well as design, so the trajectory and the required capacity are in
// the design data whatever the main type.
void TPLGlobalsXMLSerializer::FillDesignData(TPLFoundationCalcSerializeXMLDoc& Doc)
{
    const TPLCalcControlBPandTP& control = *Globals->CalcControl;
    TPLDesignDataPiles& d = Doc.GetDesignData();
    d.StartTrajectory = control.TrajectoryBegin;
    d.EndTrajectory = control.TrajectoryEnd;
    d.TrajectoryInterval = control.TrajectoryInterval;
    d.RequiredNetBearingCapacity = static_cast<double>(control.NetBearingCapacity);
}

void TPLGlobalsXMLSerializer::FillFoundationPlanSF(TPLFoundationCalcSerializeXMLDoc& Doc)
{
    const TPLPositionSFList& positions = *Globals->ShallowFoundationPositions;
    TPLPositionSFPlanList& plan = Doc.GetFoundationPlan();
    plan.FreeAllItems();
    for (int i = 0; i < positions.Count(); ++i) {
        const TPLPosition& p = positions.GetPosition(i);
        const TPLBearingPileType* type = p.GetFoundationType();
        const TPLLoad* load = p.GetLoad();
        const TPLGeometry1DWithCPT* profile = p.GetProfile();
        // The project validation refuses such positions before a calculation; without it the
        // kernel would get a plan naming nothing.
        if (!type || !load || !profile)
            throw EPKDataInputSerializeXML("Foundation position \"" + p.GetName() +
                                           "\" needs a foundation type, a load and a profile");
        auto e = std::make_unique<TPLPositionSFPlan>();
        e->SetName(p.GetName());
        e->X = p.FoundationX;
        e->Y = p.FoundationY;
        e->Angle = p.Angle;
        // The plan refers to type, load and profile by name, not by pointer, so these names must
        // equal those under which the objects themselves are put in the document.
        e->MatchingFoundationType = type->GetName();
        e->MatchingLoad = load->GetName();
        e->MatchingProfile = profile->GetName();
        // The slope is the one optional partner: a position without one leaves NearbySlope as the
        // new item has it.
        if (const TPLSlope* slope = p.GetSlope()) e->NearbySlope = slope->GetName();
        plan.AddItem(std::move(e));
    }
}

void TPLGlobalsXMLSerializer::FillProfilesSF(TPLFoundationCalcSerializeXMLDoc& Doc)
{
    TPLGeometry1DWithCPTList* own = Doc.GetProfiles();
    const TPLPositionSFPlanList& plan = Doc.GetFoundationPlan();
    const TPLGeometry1DWithCPTList& profiles = *Globals->Profiles;
    for (int i = 0; i < profiles.Count(); ++i) {
        const TPLGeometry1DWithCPT* item = profiles.GetItem(i);
        // Copies just the profiles the plan names, in project order. With profiles A, B and C and
        // positions on C, A and A, the document gets A and C, each once, because the loop runs
        // over profiles and not over positions.
        if (plan.UsesProfile(item->GetName())) own->AddCopyOf(*item);
    }
}
