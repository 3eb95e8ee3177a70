// The kernel document: the one XML text that carries a project to the calculation kernel and
// carries the kernel's answer back. Root "tns:PylorixProject" with the parts FileIdentification,
// Run, Input (PLKernelInput.h) and Output, in this order; every namespace is declared on the root.
//
//   TPLFoundationCalcSerializeXMLDoc doc;       // the builder (PLGlobalsXMLSerializer.h) fills it
//   std::string text; doc.SaveToString(text);
//
//   TPLFoundationCalcSerializeXMLDoc answer;    // reading a result document into a private root
//   answer.AttachResultRoot(root);
//   answer.LoadFromString(text);                // EKSerializeXMLDocBase "The input XML string is
//   unreadable." ... answer.Run->Status ...
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "MKSerializerXMLDoc.h"
#include "PLKernelInput.h"

class TPLDataBPOutputSerializeXML;
class TPLOutput;
class TPLGlobals;

class TPLFoundationCalcSerializeXMLDoc : public TKSerializeXMLDocBaseWithFileIdentAndRun {
public:
    TPLFoundationCalcSerializeXMLDoc();
    ~TPLFoundationCalcSerializeXMLDoc() override;

    // The program's file version into the file identification, then the parts.
    void SaveToString(std::string& Text) override;
    // The same text into Out, written as the document is built (a large project is never held
    // whole, as a tree or as text).
    void SaveTo(pugi::xml_writer& Out);
    void LoadFromString(const std::string& Text) override;

    std::unique_ptr<TPLDataInputSerializeXML> InputSerializer;
    std::unique_ptr<TPLDataBPOutputSerializeXML> OutputSerializer;
    // Bit 0: the Input part, bit 1: the Output part.
    std::uint8_t Parts = 3;
    int GetPartCount() const;

    // Points the profile, bearing-pile type and soil lists of the Input part at those of Root.
    void AttachResultRoot(TPLGlobals& Root);

    TPLDesignDataPiles& GetDesignData() const { return InputSerializer->DesignData; }
    TPLLoadList& GetLoads() const { return *InputSerializer->Loads; }
    TPLGeometry1DWithCPTList* GetProfiles() const { return InputSerializer->GetProfiles(); }
    void SetProfiles(TPLGeometry1DWithCPTList* List) { InputSerializer->SetProfiles(List); }
    void SetModel(TPLFoundationModel* Model) { InputSerializer->SetModel(Model); }
    TPLBearingPileTypeList* GetBearingPileTypes() const { return InputSerializer->GetBearingPileTypes(); }
    void SetBearingPileTypes(TPLBearingPileTypeList* List) { InputSerializer->SetBearingPileTypes(List); }
    TPLTypeTPList* GetTensionPileTypes() const { return InputSerializer->GetTensionPileTypes(); }
    void SetSoilList(TKSoilList* List) { InputSerializer->SetSoilList(List); }
    TPLTypeSFList& GetFoundationTypes() const { return *InputSerializer->FoundationTypes; }
    TPLCalculationOptionsBP& GetOptionsBP() const { return InputSerializer->OptionsBP; }
    TPLCalculationOptionsSF& GetOptionsSF() const { return InputSerializer->OptionsSF; }
    TPLCalculationOptionsTP& GetOptionsTP() const { return InputSerializer->OptionsTP; }
    TPLCalculationOptionsCommon& GetCommonOptions() const { return InputSerializer->CommonOptions; }
    TPLOutput& GetOutput() const;
    TPLPilePlan& GetPilePlan() const { return *InputSerializer->PilePlan; }
    TPLSlopeList& GetSlopes() const { return *InputSerializer->Slopes; }
    TPLPositionSFPlanList& GetFoundationPlan() const { return *InputSerializer->FoundationPlan; }
    void SetMainType(std::uint8_t Value) { InputSerializer->MainType = Value; }
    void SetSubTypeBP(std::uint8_t Value) { InputSerializer->SubTypeBP = Value; }
    void SetSubTypeSF(std::uint8_t Value) { InputSerializer->SubTypeSF = Value; }
    void SetSubTypeTP(std::uint8_t Value) { InputSerializer->SubTypeTP = Value; }

private:
    TSerializers PartList() const;
};
