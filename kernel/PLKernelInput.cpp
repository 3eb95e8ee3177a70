/*
 * Writes and reads the Input part of the kernel document: the model, soils, CPTs, profiles, pile
 * types, pile plan, options, calculation type, design data and shallow foundations. The field
 * descriptors set up in the constructor serve both directions, so a name changed there changes
 * writing and reading together. Soils, CPTs, profiles and pile types go to serializers of their
 * own, which work on lists that are either attached from outside or owned by the document. Writing
 * collects the CPTs from the profiles; reading goes the other way and hands each profile its CPT
 * by name after both lists are in.
 */
#include "PLKernelInput.h"

#include "MKCPTData.h"
#include "MKCPTDataList.h"
#include "MKCPTDataListSerializeXML.h"
#include "MKSoilList.h"
#include "MKSoilListSerializeXML.h"
#include "MKSoilSingletons.h"
#include "PLCPTData.h"
#include "PLFoundationModel.h"
#include "PLGeometry1D.h"
#include "PLGeometry1DListSerializeXML.h"
#include "PLGeometry1DWithCPT.h"
#include "PLGeometry1DWithCPTList.h"
#include "PLLoads.h"
#include "PLPilePlan.h"
#include "PLPileTypesSerializeXML.h"
#include "PLPositionSFPlan.h"
#include "PLPositionSFPlanList.h"
#include "PLRunIdentification.h"
#include "PLSlopes.h"
#include "PLTypeSFList.h"

namespace {

// A value of another type gives an empty text instead of an exception.
std::string AsString(const TXMLValue& V)
{
    if (const auto* s = std::get_if<std::string>(&V)) return *s;
    return {};
}

// An integer is accepted as well, so 3 held as a whole number gives 3.0. Other types, a text such
// as "0.25" included, give 0.0 and are not parsed.
double AsDouble(const TXMLValue& V)
{
    if (const auto* d = std::get_if<double>(&V)) return *d;
    if (const auto* i = std::get_if<std::int64_t>(&V)) return static_cast<double>(*i);
    return 0.0;
}

// Only a real boolean counts: the integer 1 and the text "true" both give false.
bool AsBool(const TXMLValue& V)
{
    if (const auto* b = std::get_if<bool>(&V)) return *b;
    return false;
}

} // namespace

TPLDataInputSerializeXML::TPLDataInputSerializeXML()
    : CPTListSerializer(std::make_unique<TKCPTDataListSerializeXML>()),
      ProfileListSerializer(std::make_unique<TPLGeometry1DListSerializeXML>()),
      PileTypesSerializer(std::make_unique<TPLPiletypesSerializeXML>()),
      SoilListSerializer(
          std::make_unique<TKSoilListSerializeXML>(7, "PylorixSoilDefinition", "FoundationCalcSoilInput")),
      OwnModel(std::make_unique<TPLFoundationModel>()),
      RunIdentification(std::make_unique<TPLRunIdentification>()), PilePlan(std::make_unique<TPLPilePlan>()),
      FoundationTypes(std::make_unique<TPLTypeSFList>()), Loads(std::make_unique<TPLLoadList>()),
      Slopes(std::make_unique<TPLSlopeList>()), FoundationPlan(std::make_unique<TPLPositionSFPlanList>()),
      CPTList(std::make_unique<TKCPTDataList>())
{
    ElementName = "Input";
    NotFoundText = "No BearingPilesInput found";
    // Model is never left null: it points at the document's own model until SetModel attaches
    // another.
    Model = OwnModel.get();
    Serializers = {CPTListSerializer.get(), ProfileListSerializer.get(), PileTypesSerializer.get(),
                   SoilListSerializer.get()};
    // The serializer holds a bare pointer to a list that this object owns, so it must be set again
    // whenever CPTList is replaced.
    CPTListSerializer->CPTList = CPTList.get();
    InitFields();
    InitOptionFields();
}

TPLDataInputSerializeXML::~TPLDataInputSerializeXML() = default;

// Several descriptors share one XML name, for instance FPlanName and FItemName for "Name" or
// FWidth and FStripWidth for "Width". The descriptor, not the name, tells whether the value is an
// attribute or a child element, so the two of a pair cannot be exchanged freely.
void TPLDataInputSerializeXML::InitFields()
{
    AddField(FModel, "Model", xfString, xkAttribute, true);
    AddField(FTitle1, "Title1", xfString, xkAttribute, false);
    AddField(FTitle2, "Title2", xfString, xkAttribute, false);
    AddField(FDate, "Date", xfString, xkAttribute, false);
    AddField(FDrawnBy, "DrawnBy", xfString, xkAttribute, false);
    AddField(FProjectID, "ProjectID", xfString, xkAttribute, false);
    AddField(FAnnexID, "AnnexID", xfString, xkAttribute, false);
    AddField(FConsultant, "GeotechnicalConsultant", xfString, xkAttribute, false);
    AddField(FDesignEngineer, "DesignEngineerSuperstructure", xfString, xkAttribute, false);
    AddField(FPrincipal, "Principal", xfString, xkAttribute, false);
    AddField(FLocation, "Location", xfString, xkAttribute, false);
    AddField(FPlanName, "Name", xfString, xkAttribute, false);
    AddField(FPlanX, "XCoordinate", xfFloat, xkAttribute, true, 0.0);
    AddField(FPlanY, "YCoordinate", xfFloat, xkAttribute, true, 0.0);
    AddField(FPlanHead, "PileHeadLevel", xfFloat, xkAttribute, true, 0.0);
    AddField(FPlanLoad1, "DesignValueForLoadLimitState1", xfFloat, xkAttribute, false, std::string("0.00"));
    AddField(FPlanLoad2, "DesignValueForLoadLimitState2", xfFloat, xkAttribute, false, std::string("0.00"));
    AddField(FPlanSurcharge, "SurchargeNextToPile", xfFloat, xkAttribute, false, std::string("0.00"));
    AddField(FPlanAlternating, "UseAlternatingLoads", xfBoolean, xkAttribute, false, false);
    AddField(FPlanMaxTP, "MaximumLoadTP", xfFloat, xkAttribute, false, std::string("0.00"));
    AddField(FPlanMinTP, "MinimumLoadTP", xfFloat, xkAttribute, false, std::string("0.00"));
    AddField(FMainType, "MainType", xfString, xkAttribute, true);
    AddField(FSubType, "SubType", xfString, xkAttribute, false);
    AddField(FSubTypeSF, "SubTypeSF", xfString, xkAttribute, false);
    AddField(FStartTrajectory, "StartTrajectory", xfFloat, xkAttribute, true, std::string("0.0"));
    AddField(FEndTrajectory, "EndTrajectory", xfFloat, xkAttribute, true, std::string("-1.0"));
    AddField(FTrajectoryInterval, "TrajectoryInterval", xfFloat, xkAttribute, true, std::string("0.25"));
    AddField(FRequiredNet, "RequiredNetBearingCapacity", xfFloat, xkAttribute, false, 0.0);
    AddField(FItemName, "Name", xfString, xkElement, true);
    AddField(FTypeKind, "Type", xfString, xkAttribute, true);
    AddField(FTypeShape, "Shape", xfString, xkElement, true);
    AddField(FDiameter, "Diameter", xfFloat, xkAttribute, true);
    AddField(FWidth, "Width", xfFloat, xkAttribute, true);
    AddField(FLength, "Length", xfFloat, xkAttribute, true);
    AddField(FStripWidth, "Width", xfFloat, xkAttribute, true);
    // The order fixes the meaning of the indices: 0 to 2 are the two eccentricities and the load
    // for ULS, 3 to 5 the same for SLS. The SLS counterpart of index i is therefore i + 3, for
    // example 2 and 5 for the loads.
    const char* vertical[6] = {
        "EccentricityAlongLatitudinalAxisForULS", "EccentricityAlongLongitudinalAxisForULS", "LoadForULS",
        "EccentricityAlongLatitudinalAxisForSLS", "EccentricityAlongLongitudinalAxisForSLS", "LoadForSLS"};
    for (int i = 0; i < 6; ++i)
        AddField(FVertical[i], vertical[i], xfFloat, xkAttribute, true);
    // Here the ULS pair is 0 and 1, the SLS pair 2 and 3, and the angle of the load stands alone
    // at 4. "LoadForULS" and "LoadForSLS" are also names in the vertical set, so both sets cannot
    // be attributes of one element, as XML allows an attribute name once per element.
    const char* horizontal[5] = {"EccentricityToFoundationLevelForULS", "LoadForULS",
                                 "EccentricityToFoundationLevelForSLS", "LoadForSLS", "AngleOfLoad"};
    for (int i = 0; i < 5; ++i)
        AddField(FHorizontal[i], horizontal[i], xfFloat, xkAttribute, true);
    AddField(FBermWidth, "BermWidth", xfFloat, xkAttribute, true);
    AddField(FSlopeLength, "SlopeLength", xfFloat, xkAttribute, true);
    AddField(FSlopeHeight, "SlopeHeight", xfFloat, xkAttribute, true);
    AddField(FPosX, "X", xfFloat, xkAttribute, true);
    AddField(FPosY, "Y", xfFloat, xkAttribute, true);
    AddField(FPosAngle, "Angle", xfFloat, xkAttribute, true);
    AddField(FMatchingType, "MatchingFoundationType", xfString, xkElement, true);
    AddField(FMatchingLoad, "MatchingLoad", xfString, xkElement, true);
    AddField(FMatchingProfile, "MatchingProfile", xfString, xkElement, true);
    AddField(FNearbySlope, "NearbySlope", xfString, xkElement, false);
}

// ---- Accessors ------------------------------------------------------------------------------------

TPLGeometry1DWithCPTList* TPLDataInputSerializeXML::GetProfiles() const
{
    return ProfileListSerializer->ProfileList;
}

// Null puts the serializer's own list back, so the profile list can be detached without leaving
// the document without one. An attached list is not owned and must live as long as it is attached.
void TPLDataInputSerializeXML::SetProfiles(TPLGeometry1DWithCPTList* List)
{
    ProfileListSerializer->ProfileList = List ? List : ProfileListSerializer->OwnList.get();
}

TPLBearingPileTypeList* TPLDataInputSerializeXML::GetBearingPileTypes() const
{
    return PileTypesSerializer->BearingList;
}

// Works like SetProfiles: null returns to the serializer's own list.
void TPLDataInputSerializeXML::SetBearingPileTypes(TPLBearingPileTypeList* List)
{
    PileTypesSerializer->BearingList = List ? List : PileTypesSerializer->OwnBearingList.get();
}

TPLTypeTPList* TPLDataInputSerializeXML::GetTensionPileTypes() const
{
    return PileTypesSerializer->TensionList;
}

// Unlike the profile and bearing-pile lists there is no fallback here: null stays null, which is
// why ReadFromNode tests the pointer before it uses the list.
void TPLDataInputSerializeXML::SetSoilList(TKSoilList* List)
{
    SoilListSerializer->SoilList = List;
}

// An attached model is shared, not copied: ReadFromNode sets the model it finds in the document on
// this very object.
void TPLDataInputSerializeXML::SetModel(TPLFoundationModel* Value)
{
    Model = Value ? Value : OwnModel.get();
}

// Callers pass the bare element name; the prefix is added here. The result is an empty node when
// nothing is found, which callers test like a boolean.
pugi::xml_node TPLDataInputSerializeXML::Find(pugi::xml_node Node, const std::string& Name) const
{
    return XmlFindNode(Node, Prefix + Name);
}

pugi::xml_node TPLDataInputSerializeXML::Append(pugi::xml_node Node, const std::string& Name) const
{
    return XmlAppendChild(Node, Prefix + Name);
}

// ---- Writing ----------------------------------------------------------------------------------------

void TPLDataInputSerializeXML::WriteToNode(pugi::xml_node Node)
{
    // The CPTs written are copies of the profiles' own CPTs, in profile order.
    CPTList = std::make_unique<TKCPTDataList>();
    // The list was made afresh just before, so a second write does not add the same CPTs again.
    if (TPLGeometry1DWithCPTList* profiles = GetProfiles())
        for (int i = 0; i < profiles->Count(); ++i) {
            // CPTList takes ownership of what is added to it, while the profiles go on owning
            // their CPTs; hence the copy.
            std::unique_ptr<TKCPTData> copy = TKCPTData::CreateCopy(profiles->GetItem(i)->CPT.get());
            CPTList->AddItem(std::move(copy));
        }
    // Replacing CPTList destroyed the list the serializer pointed at, so the pointer must be
    // renewed before the CPTs are written.
    CPTListSerializer->CPTList = CPTList.get();

    // An unsupported model raises here, before anything has been added to Node.
    switch (Model->GetModel()) {
    case TPLModel::BearingPiles:
        WriteField(Node, FModel, std::string("BearingPiles"));
        break;
    case TPLModel::TensionPiles:
        WriteField(Node, FModel, std::string("TensionPiles"));
        break;
    case TPLModel::ShallowFoundations:
        WriteField(Node, FModel, std::string("ShallowFoundations"));
        break;
    default:
        throw EPKDataInputSerializeXML("Unexpected model ecountered while creating XML file");
    }
    // The elements appear in the document in the order of these calls, since each one appends its
    // element to Node.
    SoilListSerializer->WriteToNode(Append(Node, "FoundationCalcSoilInput"));
    CPTListSerializer->WriteToNode(Append(Append(Node, "CPTData"), "CPTs"));
    WriteRunIdentification(Append(Node, "RunIdentification"));
    ProfileListSerializer->WriteToNode(Append(Node, "Profiles"));
    PileTypesSerializer->WriteToNode(Append(Node, "PileTypes"));
    WritePilePlan(Append(Node, "PilePlan"));
    WriteOptions(Node);
    WriteCalculationType(Append(Node, "CalculationType"));
    // Design data goes along with each design calculation and with one kind of verification,
    // kbSubDesign. A verification with kbSubComplete, for instance, gets no DesignData element.
    if (MainType == kmDesign || (MainType == kmVerification && SubTypeBP == kbSubDesign))
        WriteDesignData(Append(Node, "DesignData"));
    WriteShallowFoundations(Node);
}

// The first six values come from the program-wide title block through static getters, the last
// four from this document's own record. What ReadRunIdentification stored in TitleBlock is not
// used here.
void TPLDataInputSerializeXML::WriteRunIdentification(pugi::xml_node Node)
{
    WriteField(Node, FTitle1, TPLRunIdentification::GetTitle1());
    WriteField(Node, FTitle2, TPLRunIdentification::GetTitle2());
    WriteField(Node, FDate, TPLRunIdentification::GetDate());
    WriteField(Node, FDrawnBy, TPLRunIdentification::GetDrawnBy());
    WriteField(Node, FProjectID, TPLRunIdentification::GetProjectID());
    WriteField(Node, FAnnexID, TPLRunIdentification::GetAnnexID());
    WriteField(Node, FConsultant, RunIdentification->GeotechnicalConsultant);
    WriteField(Node, FDesignEngineer, RunIdentification->DesignEngineerSuperstructure);
    WriteField(Node, FPrincipal, RunIdentification->Principal);
    WriteField(Node, FLocation, RunIdentification->Location);
}

// An empty plan still leaves the PilePlan element that the caller appended. That matters on
// reading, where an empty element means no positions but a missing one means a single default
// position.
void TPLDataInputSerializeXML::WritePilePlan(pugi::xml_node Node)
{
    for (int i = 0; i < PilePlan->Count(); ++i) {
        // A new record for each position, so no value can carry over from the one before.
        PalenplanRec r;
        PilePlan->GetRecord(i, r);
        pugi::xml_node p = Append(Node, "Position");
        WriteField(p, FPlanName, r.Name);
        WriteField(p, FPlanX, r.XCoordinate);
        WriteField(p, FPlanY, r.YCoordinate);
        WriteField(p, FPlanHead, r.PileHeadLevel);
        WriteField(p, FPlanLoad1, r.DesignValueForLoadLimitState1);
        WriteField(p, FPlanLoad2, r.DesignValueForLoadLimitState2);
        WriteField(p, FPlanSurcharge, r.SurchargeNextToPile);
        WriteField(p, FPlanAlternating, r.UseAlternatingLoads);
        WriteField(p, FPlanMaxTP, r.MaximumLoadTP);
        WriteField(p, FPlanMinTP, r.MinimumLoadTP);
    }
}

// Writes the main type and the subtype that belongs to the model. Any main type other than
// kmDesign is handled as verification. Example: kmDesign with bearing piles and kbSubNet gives
// MainType "Design" and SubType "SubNet".
void TPLDataInputSerializeXML::WriteCalculationType(pugi::xml_node Node)
{
    const TPLModel model = Model->GetModel();
    if (MainType == kmDesign) {
        WriteField(Node, FMainType, std::string("Design"));
        // Stays empty when the subtype is not one of those listed for the model, for instance a
        // verification subtype left over in a design; no exception is raised for that.
        std::string sub;
        if (model == TPLModel::BearingPiles) {
            switch (SubTypeBP) {
            case kbSubIndication:
                sub = "SubIndication";
                break;
            case kbSubFixed:
                sub = "SubFixed";
                break;
            case kbSubNet:
                sub = "SubNet";
                break;
            case kbSubEsaDesign:
                sub = "SubEsaDesign";
                break;
            default:
                break;
            }
            WriteField(Node, FSubType, sub);
        } else if (model == TPLModel::TensionPiles) {
            // Tension piles share the SubType attribute and three of its texts with bearing piles,
            // but the value comes from a separate member with its own codes.
            switch (SubTypeTP) {
            case ktSubIndication:
                sub = "SubIndication";
                break;
            case ktSubFixed:
                sub = "SubFixed";
                break;
            case ktSubNet:
                sub = "SubNet";
                break;
            default:
                break;
            }
            WriteField(Node, FSubType, sub);
        } else if (model == TPLModel::ShallowFoundations) {
            switch (SubTypeSF) {
            case ksSubOptimizeDimensions:
                sub = "SubOptimizeDimensions";
                break;
            case ksSubMaximizeVertLoads:
                sub = "SubMaximizeVertLoads";
                break;
            default:
                break;
            }
            // Shallow foundations use an attribute of their own, SubTypeSF, so their texts never
            // mix with the pile subtypes.
            WriteField(Node, FSubTypeSF, sub);
        }
        // Design is complete here; what follows concerns verification only.
        return;
    }
    // Checked before the main type is written, so a refused model leaves Node without attributes
    // from this method.
    if (model != TPLModel::BearingPiles && model != TPLModel::TensionPiles && model != TPLModel::ShallowFoundations)
        throw EPKDataInputSerializeXML(
            "Verification only available in Bearing Piles and Shallow Foundations");
    WriteField(Node, FMainType, std::string("Verification"));
    // Only bearing piles carry a subtype in a verification. For the other two models MainType is
    // the whole content.
    if (model == TPLModel::BearingPiles) {
        std::string sub;
        switch (SubTypeBP) {
        case kbSubDesign:
            sub = "SubDesign";
            break;
        case kbSubComplete:
            sub = "SubComplete";
            break;
        case kbSubEsaLSCurves:
            sub = "SubEsaLSCurves";
            break;
        default:
            break;
        }
        WriteField(Node, FSubType, sub);
    }
}

void TPLDataInputSerializeXML::WriteDesignData(pugi::xml_node Node)
{
    WriteField(Node, FStartTrajectory, DesignData.StartTrajectory);
    WriteField(Node, FEndTrajectory, DesignData.EndTrajectory);
    WriteField(Node, FTrajectoryInterval, DesignData.TrajectoryInterval);
    WriteField(Node, FRequiredNet, DesignData.RequiredNetBearingCapacity);
}

// ---- Reading ----------------------------------------------------------------------------------------

void TPLDataInputSerializeXML::ReadFromNode(pugi::xml_node Node)
{
    // The model comes first because an unknown or missing one must stop the reading before other
    // data is replaced. The texts are compared by XmlSameText, and the result goes into the
    // attached model if there is one.
    const std::string model = ReadString(Node, FModel);
    if (XmlSameText(model, "BearingPiles"))
        Model->SetModel(TPLModel::BearingPiles);
    else if (XmlSameText(model, "ShallowFoundations"))
        Model->SetModel(TPLModel::ShallowFoundations);
    else if (XmlSameText(model, "TensionPiles"))
        Model->SetModel(TPLModel::TensionPiles);
    else
        throw EPKDataInputSerializeXML("Unexpected model ecountered while parsing XML file");

    pugi::xml_node soils = Find(Node, "FoundationCalcSoilInput");
    // Soils are the one child element demanded here by name; the other parts are looked up and
    // passed over, or given a default, when they are missing.
    if (!soils)
        throw EPKDataInputSerializeXML(
            "Node FoundationCalcSoilInput not present: At least one Soil node is required.");
    // The program's soil definition has to be in place before the soils are read into the list, so
    // this step cannot move below the read.
    if (SoilListSerializer->SoilList) {
        try {
            SoilListSerializer->SoilList->SetSoilDefinition(&ProgramSoilDefinition());
        } catch (const ESoilStartupError&) {
            // Without the soil start-up (tools, tests) the list keeps its own definition.
        }
    }
    SoilListSerializer->ReadFromNode(soils);

    // A missing RunIdentification, CalculationType or DesignData leaves the values that were
    // already here. The pile plan differs: its reader is called even with an empty node, because
    // it then sets up a default plan.
    if (pugi::xml_node run = Find(Node, "RunIdentification")) ReadRunIdentification(run);
    ReadPilePlan(Find(Node, "PilePlan"));
    ReadOptions(Node);
    if (pugi::xml_node type = Find(Node, "CalculationType")) ReadCalculationType(type);
    if (pugi::xml_node design = Find(Node, "DesignData")) ReadDesignData(design);
    ReadShallowFoundations(Node);

    // Starts from an empty list and renews the serializer's pointer, as in WriteToNode. If the
    // document has no CPTs the list stays empty, and the pairing below then fails as soon as there
    // is a profile.
    CPTList = std::make_unique<TKCPTDataList>();
    CPTListSerializer->CPTList = CPTList.get();
    if (pugi::xml_node cpts = Find(Node, "CPTs")) CPTListSerializer->ReadFromNode(cpts);
    if (pugi::xml_node profiles = Find(Node, "Profiles")) ProfileListSerializer->ReadFromNode(profiles);
    if (pugi::xml_node types = Find(Node, "PileTypes")) PileTypesSerializer->ReadFromNode(types);
    // Needs both the CPTs and the profiles, so it must stay after the two reads above.
    PairProfilesWithCPTs();
    // The profiles' layers take their materials from the soils this document read.
    if (TPLGeometry1DWithCPTList* profiles = GetProfiles(); profiles && SoilListSerializer->SoilList)
        profiles->SetSoilList(SoilListSerializer->SoilList);
}

void TPLDataInputSerializeXML::ReadRunIdentification(pugi::xml_node Node)
{
    // Into this document's record only: the running program's title block stays as it is.
    TitleBlock.Title1 = ReadString(Node, FTitle1);
    TitleBlock.Title2 = ReadString(Node, FTitle2);
    TitleBlock.Date = ReadString(Node, FDate);
    TitleBlock.DrawnBy = ReadString(Node, FDrawnBy);
    TitleBlock.AnnexID = ReadString(Node, FAnnexID);
    TitleBlock.ProjectID = ReadString(Node, FProjectID);
    // These four go into the record from which WriteRunIdentification takes them, so they survive
    // reading followed by writing.
    RunIdentification->GeotechnicalConsultant = ReadString(Node, FConsultant);
    RunIdentification->DesignEngineerSuperstructure = ReadString(Node, FDesignEngineer);
    RunIdentification->Principal = ReadString(Node, FPrincipal);
    RunIdentification->Location = ReadString(Node, FLocation);
}

void TPLDataInputSerializeXML::ReadPilePlan(pugi::xml_node Node)
{
    // Without a PilePlan element the plan becomes one position named "1", with the remaining
    // values as a new record has them.
    if (!Node) {
        PilePlan->SetCount(1);
        PalenplanRec r;
        r.Name = "1";
        PilePlan->SetRecord(0, r);
        return;
    }
    // The elements are gathered first because SetCount needs their number before the records are
    // stored. Comments and white space between them are left out; an element counts whatever its
    // name is.
    std::vector<pugi::xml_node> items;
    for (pugi::xml_node c : Node.children())
        if (c.type() == pugi::node_element) items.push_back(c);
    PilePlan->SetCount(static_cast<int>(items.size()));
    for (std::size_t i = 0; i < items.size(); ++i) {
        PalenplanRec r;
        r.Name = ReadString(items[i], FPlanName);
        // A position without a name is called after its zero-based index: the third position of
        // the plan becomes "2".
        if (r.Name.empty()) r.Name = std::to_string(i);
        r.XCoordinate = ReadFloat(items[i], FPlanX);
        r.YCoordinate = ReadFloat(items[i], FPlanY);
        r.PileHeadLevel = ReadFloat(items[i], FPlanHead);
        r.DesignValueForLoadLimitState1 = ReadFloat(items[i], FPlanLoad1);
        r.DesignValueForLoadLimitState2 = ReadFloat(items[i], FPlanLoad2);
        r.SurchargeNextToPile = ReadFloat(items[i], FPlanSurcharge);
        r.UseAlternatingLoads = ReadBoolean(items[i], FPlanAlternating);
        r.MaximumLoadTP = ReadFloat(items[i], FPlanMaxTP);
        r.MinimumLoadTP = ReadFloat(items[i], FPlanMinTP);
        PilePlan->SetRecord(static_cast<int>(i), r);
    }
}

// Turns the texts back into codes. Example: MainType "Design" with SubType "SubFixed" gives
// kmDesign, kbSubFixed and ktSubFixed.
void TPLDataInputSerializeXML::ReadCalculationType(pugi::xml_node Node)
{
    // Any text but "Design", a missing one included, means verification.
    MainType = XmlSameText(ReadString(Node, FMainType), "Design") ? kmDesign : kmVerification;
    // The value kept when SubType is missing or unknown. SubTypeTP and SubTypeSF get no such start
    // value and keep what they held before.
    SubTypeBP = kbSubComplete;
    const std::string sub = ReadString(Node, FSubType);
    if (XmlSameText(sub, "SubDesign"))
        SubTypeBP = kbSubDesign;
    else if (XmlSameText(sub, "SubComplete"))
        SubTypeBP = kbSubComplete;
    else if (XmlSameText(sub, "SubEsaLSCurves"))
        SubTypeBP = kbSubEsaLSCurves;
    else if (XmlSameText(sub, "SubIndication")) {
        // This text and the two below are written for bearing and for tension piles alike. The
        // model is not consulted here, so both members are set and each model later uses its own.
        SubTypeBP = kbSubIndication;
        SubTypeTP = ktSubIndication;
    } else if (XmlSameText(sub, "SubFixed")) {
        SubTypeBP = kbSubFixed;
        SubTypeTP = ktSubFixed;
    } else if (XmlSameText(sub, "SubNet")) {
        SubTypeBP = kbSubNet;
        SubTypeTP = ktSubNet;
    } else if (XmlSameText(sub, "SubEsaDesign"))
        SubTypeBP = kbSubEsaDesign;
    // Read independently of SubType, from the attribute that WriteCalculationType fills only for
    // shallow foundations.
    const std::string sf = ReadString(Node, FSubTypeSF);
    if (XmlSameText(sf, "SubOptimizeDimensions"))
        SubTypeSF = ksSubOptimizeDimensions;
    else if (XmlSameText(sf, "SubMaximizeVertLoads"))
        SubTypeSF = ksSubMaximizeVertLoads;
}

// Replaces all four values together; it runs only when the document has a DesignData element.
void TPLDataInputSerializeXML::ReadDesignData(pugi::xml_node Node)
{
    DesignData.StartTrajectory = ReadFloat(Node, FStartTrajectory);
    DesignData.EndTrajectory = ReadFloat(Node, FEndTrajectory);
    DesignData.TrajectoryInterval = ReadFloat(Node, FTrajectoryInterval);
    DesignData.RequiredNetBearingCapacity = ReadFloat(Node, FRequiredNet);
}

// Gives each profile the CPT whose name it carries in MatchingCPTName. The order of the two lists
// plays no part, only their sizes and the names. An exception in the middle leaves the earlier
// profiles already filled, so the caller must not go on using the lists after a failure.
void TPLDataInputSerializeXML::PairProfilesWithCPTs()
{
    TPLGeometry1DWithCPTList* profiles = GetProfiles();
    if (!profiles) return;
    // Three profiles with two CPTs stop here. Equal counts do not prove that each CPT is used: two
    // profiles may name the same one, and both are then filled from it.
    if (profiles->Count() != CPTList->Count())
        throw EPKDataInputSerializeXML("Number of profiles (" + std::to_string(profiles->Count()) +
                                       ") does not match with number of CPTs (" +
                                       std::to_string(CPTList->Count()) + ")");
    for (int i = 0; i < profiles->Count(); ++i) {
        TPLGeometry1DWithCPT* item = profiles->GetItem(i);
        const std::string& name = item->Profile->MatchingCPTName;
        const TKCPTData* match = nullptr;
        // The search ends at the first hit, so of two CPTs with the same name the earlier one is
        // taken.
        for (int c = 0; c < CPTList->Count() && !match; ++c) {
            // An item of another type gives null from the cast and is passed over.
            const auto* cpt = dynamic_cast<const TKCPTData*>(CPTList->GetItem(c));
            if (cpt && XmlSameText(cpt->GetName(), name)) match = cpt;
        }
        if (!match) throw EPKDataInputSerializeXML("Cannot find matching CPT with profile \"" + name + "\"");
        // An existing CPT object is filled again instead of replaced, so pointers to it remain
        // valid.
        if (!item->CPT) item->CPT = std::make_unique<TPLCPTData>();
        item->CPT->Assign(*match);
    }
}

// ---- Rigidity texts -----------------------------------------------------------------------------

std::string TPLDataInputSerializeXML::RigidityToText(std::uint8_t Value)
{
    // Expects the kernel's code, 0 or 1, as TPLTypeUtils::RigidityToKernel delivers it. Any other
    // number, such as 2, raises an exception.
    if (Value == 0) return "NonRigid";
    if (Value == 1) return "Rigid";
    throw EPKDataInputSerializeXML("Unknown rigidity option");
}

// The reverse of RigidityToText: "Rigid" gives 1 again. An empty or unknown text raises an
// exception and does not fall back to a default.
std::uint8_t TPLDataInputSerializeXML::TextToRigidity(const std::string& Text)
{
    if (XmlSameText(Text, "NonRigid")) return 0;
    if (XmlSameText(Text, "Rigid")) return 1;
    throw EPKDataInputSerializeXML("Unknown rigidity option");
}

// Used by the option and shallow-foundation parts.
std::string KernelValueString(const TXMLValue& V)
{
    // AsString is local to this source file, so the other parts reach the same conversion through
    // this function; the two functions below do the same for numbers and booleans.
    return AsString(V);
}
double KernelValueDouble(const TXMLValue& V)
{
    return AsDouble(V);
}
bool KernelValueBool(const TXMLValue& V)
{
    return AsBool(V);
}
