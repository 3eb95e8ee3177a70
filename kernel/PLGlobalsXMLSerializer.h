// Builds the kernel document of a project: fills the document's kernel records (options, pile
// plan, design data, type lists, shallow-foundation lists) from the project root for its model and
// returns the text.
//
//   TPLGlobalsXMLSerializer builder;
//   builder.SetGlobals(&project);
//   builder.SetBaseFileName("/data/case");   // the results go to /data/case.pld and .plr
//   builder.IsWriteDumpfile = true;
//   std::string xml; builder.BuildXml(xml);  // serializer failures pass unchanged
#pragma once

#include <cstdint>
#include <string>

#include <pugixml.hpp>

class TPLGlobals;
class TPLFoundationCalcSerializeXMLDoc;

// The project's enumerations as the kernel's codes.
class TPLTypeUtils {
public:
    TPLTypeUtils() = delete;
    // 0 for 0 (non-rigid), 1 for any other value.
    static std::uint8_t RigidityToKernel(std::uint8_t Value);
    // 0 (verification) for 1; 1 (design) for any other value.
    static std::uint8_t MainTypeToKernel(std::uint8_t Value);
    // 0->3, 1->4, 3->1, 4->2, 7 and 8->5, others 0.
    static std::uint8_t SubTypeBPToKernel(std::uint8_t Value);
    // 5->0, 6->1, others 0.
    static std::uint8_t SubTypeSFToKernel(std::uint8_t Value);
    // 2->0, 3->1, 4->2, others 0.
    static std::uint8_t SubTypeTPToKernel(std::uint8_t Value);
};

class TPLGlobalsXMLSerializer {
public:
    void SetGlobals(TPLGlobals* Value) { Globals = Value; }
    void SetBaseFileName(const std::string& Value) { BaseFileName = Value; }
    // The input document of the project (Text empty first; unchanged on failure).
    void BuildXml(std::string& Text);
    // The same document into Out as it is built: the CPTs, most of a large project's document,
    // are written one at a time and not held. Failures pass unchanged; what Out received is then
    // no document.
    void WriteXml(pugi::xml_writer& Out);

    TPLGlobals* Globals = nullptr; // not owned
    bool IsWriteDumpfile = false;
    std::string BaseFileName;

private:
    void FillCommonOptions(TPLFoundationCalcSerializeXMLDoc& Doc);
    void FillBearingPiles(TPLFoundationCalcSerializeXMLDoc& Doc);
    void FillTensionPiles(TPLFoundationCalcSerializeXMLDoc& Doc);
    void FillShallowFoundations(TPLFoundationCalcSerializeXMLDoc& Doc);
    void FillPilePlan(TPLFoundationCalcSerializeXMLDoc& Doc, bool Bearing);
    void FillOptionsBP(TPLFoundationCalcSerializeXMLDoc& Doc);
    void FillOptionsSF(TPLFoundationCalcSerializeXMLDoc& Doc);
    void FillOptionsTP(TPLFoundationCalcSerializeXMLDoc& Doc);
    void FillDesignData(TPLFoundationCalcSerializeXMLDoc& Doc);
    void FillFoundationPlanSF(TPLFoundationCalcSerializeXMLDoc& Doc);
    void FillProfilesSF(TPLFoundationCalcSerializeXMLDoc& Doc);
};
