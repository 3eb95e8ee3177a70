// The Input part of the kernel document: the whole calculation input, written from kernel records
// that the document builder (PLGlobalsXMLSerializer.h) fills from the project, and read back into
// the same records.
//
//   <tns:Input Model="BearingPiles">
//     <tns7:FoundationCalcSoilInput .../>  <tns:CPTData><tns:CPTs>...</tns:CPTs></tns:CPTData>
//     <tns:RunIdentification Title1="..."/> <tns:Profiles>...</tns:Profiles>
//     <tns:PileTypes>...</tns:PileTypes> <tns:PilePlan><tns:Position Name="P1" XCoordinate="0"
//     .../></tns:PilePlan> <tns:CalculationOptions .../> <tns:CalculationOptionsBP .../>
//     <tns:CalculationOptionsSF .../> <tns:CalculationOptionsTP .../> <tns:CalculationType MainType="Design"
//     SubType="SubIndication"/> <tns:DesignData .../>  (shallow foundations: FoundationTypes, Loads, Slopes,
//     FoundationPlan)
//   </tns:Input>
//
// The calculation options are PLKernelInputOptions.cpp, the shallow-foundation lists
// PLKernelInputShallow.cpp.
//
// The title block (Title1 ... AnnexID) is written from the running program's project settings but
// read only into TitleBlock: reading a document never changes the program's title block.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "MKSerializerXMLBase.h"
#include "PLKernelOptions.h"

class TKCPTDataList;
class TKCPTDataListSerializeXML;
class TKSoilListSerializeXML;
class TPLGeometry1DListSerializeXML;
class TPLPiletypesSerializeXML;
class TPLFoundationModel;
class TPLRunIdentification;
class TPLPilePlan;
class TPLTypeSFList;
class TPLLoadList;
class TPLSlopeList;
class TPLPositionSFPlanList;
class TPLGeometry1DWithCPTList;
class TPLBearingPileTypeList;
class TPLTypeTPList;
class TKSoilList;

// Every failure of the Input part.
PYLORA_EXCEPTION(EPKDataInputSerializeXML, EKSerializerXMLBase);

// Trajectory and required capacity of a pile design.
struct TPLDesignDataPiles {
    double RequiredNetBearingCapacity = 0.0; // [kN]
    double TrajectoryInterval = 0.25;        // [m]
    double StartTrajectory = 0.0;            // [m]
    double EndTrajectory = -1.0;             // [m]
};

// The title-block texts of a document.
struct TPLKernelTitleBlock {
    std::string Title1, Title2, Date, DrawnBy, ProjectID, AnnexID;
};

// Kernel calculation-type codes.
enum TPLKernelMainType : std::uint8_t { kmVerification = 0, kmDesign = 1 };
enum TPLKernelSubTypeBP : std::uint8_t {
    kbSubIndication = 0,
    kbSubFixed = 1,
    kbSubNet = 2,
    kbSubDesign = 3,
    kbSubComplete = 4,
    kbSubEsaDesign = 5,
    kbSubEsaLSCurves = 6,
};
enum TPLKernelSubTypeTP : std::uint8_t { ktSubIndication = 0, ktSubFixed = 1, ktSubNet = 2 };
enum TPLKernelSubTypeSF : std::uint8_t { ksSubOptimizeDimensions = 0, ksSubMaximizeVertLoads = 1 };

class TPLDataInputSerializeXML : public TKSerializerXMLBase {
public:
    TPLDataInputSerializeXML();
    ~TPLDataInputSerializeXML() override;

    void WriteToNode(pugi::xml_node Node) override;
    void ReadFromNode(pugi::xml_node Node) override;

    TPLGeometry1DWithCPTList* GetProfiles() const;
    void SetProfiles(TPLGeometry1DWithCPTList* List);
    TPLBearingPileTypeList* GetBearingPileTypes() const;
    void SetBearingPileTypes(TPLBearingPileTypeList* List);
    TPLTypeTPList* GetTensionPileTypes() const;
    void SetSoilList(TKSoilList* List);
    // The model written and read; the own one unless redirected (not owned then).
    void SetModel(TPLFoundationModel* Value);
    TPLFoundationModel* GetModel() const { return Model; }

    // Sub-serializers, in the order of their prefixes.
    std::unique_ptr<TKCPTDataListSerializeXML> CPTListSerializer;
    std::unique_ptr<TPLGeometry1DListSerializeXML> ProfileListSerializer;
    std::unique_ptr<TPLPiletypesSerializeXML> PileTypesSerializer;
    std::unique_ptr<TKSoilListSerializeXML> SoilListSerializer;

    // The records.
    std::unique_ptr<TPLFoundationModel> OwnModel;
    TPLFoundationModel* Model = nullptr;
    std::unique_ptr<TPLRunIdentification> RunIdentification;
    TPLKernelTitleBlock TitleBlock; // as read from the last document
    TPLCalculationOptionsCommon CommonOptions;
    TPLCalculationOptionsBP OptionsBP;
    TPLCalculationOptionsSF OptionsSF;
    TPLCalculationOptionsTP OptionsTP;
    std::unique_ptr<TPLPilePlan> PilePlan;
    TPLDesignDataPiles DesignData;
    std::unique_ptr<TPLTypeSFList> FoundationTypes;
    std::unique_ptr<TPLLoadList> Loads;
    std::unique_ptr<TPLSlopeList> Slopes;
    std::unique_ptr<TPLPositionSFPlanList> FoundationPlan;
    std::unique_ptr<TKCPTDataList> CPTList; // rebuilt from the profiles on every write

    std::uint8_t MainType = kmVerification;
    std::uint8_t SubTypeBP = kbSubComplete;
    std::uint8_t SubTypeSF = 0;
    std::uint8_t SubTypeTP = 0;

    // The rigidity texts of the option elements: 0 "NonRigid", 1 "Rigid"; any other value (text)
    // raises "Unknown rigidity option".
    static std::string RigidityToText(std::uint8_t Value);
    static std::uint8_t TextToRigidity(const std::string& Text);

private:
    // One attribute of an option element with the record value behind it.
    struct TOptionField {
        TXMLSerializerField Field;
        std::function<TXMLValue()> Get;
        std::function<void(const TXMLValue&)> Set;
    };
    struct TOptionElement {
        std::string Name;
        std::vector<TOptionField> Fields;
    };

    void InitFields();
    void InitOptionFields();
    void WriteRunIdentification(pugi::xml_node Node);
    void WritePilePlan(pugi::xml_node Node);
    void WriteOptions(pugi::xml_node Node);
    void WriteCalculationType(pugi::xml_node Node);
    void WriteDesignData(pugi::xml_node Node);
    void WriteShallowFoundations(pugi::xml_node Node);
    void ReadRunIdentification(pugi::xml_node Node);
    void ReadPilePlan(pugi::xml_node Node);
    void ReadOptions(pugi::xml_node Node);
    void ReadCalculationType(pugi::xml_node Node);
    void ReadDesignData(pugi::xml_node Node);
    void ReadShallowFoundations(pugi::xml_node Node);
    void PairProfilesWithCPTs();
    pugi::xml_node Find(pugi::xml_node Node, const std::string& Name) const;
    pugi::xml_node Append(pugi::xml_node Node, const std::string& Name) const;

    std::vector<TOptionElement> options_;

public:
    TXMLSerializerField FModel;
    TXMLSerializerField FTitle1, FTitle2, FDate, FDrawnBy, FProjectID, FAnnexID, FConsultant, FDesignEngineer,
        FPrincipal, FLocation;
    TXMLSerializerField FPlanName, FPlanX, FPlanY, FPlanHead, FPlanLoad1, FPlanLoad2, FPlanSurcharge,
        FPlanAlternating, FPlanMaxTP, FPlanMinTP;
    TXMLSerializerField FMainType, FSubType, FSubTypeSF;
    TXMLSerializerField FStartTrajectory, FEndTrajectory, FTrajectoryInterval, FRequiredNet;
    // Shallow-foundation lists.
    TXMLSerializerField FItemName, FTypeKind, FTypeShape, FDiameter, FWidth, FLength, FStripWidth;
    TXMLSerializerField FVertical[6], FHorizontal[5];
    TXMLSerializerField FBermWidth, FSlopeLength, FSlopeHeight;
    TXMLSerializerField FPosX, FPosY, FPosAngle, FMatchingType, FMatchingLoad, FMatchingProfile, FNearbySlope;
};
