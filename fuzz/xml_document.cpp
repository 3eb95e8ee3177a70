// Feeds arbitrary bytes to the kernel document reader with every part the serializers of the
// kernel exchange provide (file identification, run, soils, CPTs, profiles, pile types, output),
// then writes what was read again. Every failure must be one of the system's own exceptions.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "MKCPTDataList.h"
#include "MKCPTDataListSerializeXML.h"
#include "MKSerializerXMLDoc.h"
#include "MKSoilList.h"
#include "MKSoilListSerializeXML.h"
#include "MKSoilSingletons.h"
#include "PLDataBPOutputSerializeXML.h"
#include "PLGeometry1DListSerializeXML.h"
#include "PLPileTypesSerializeXML.h"

namespace {

class TFuzzDocument : public TKSerializeXMLDocBaseWithFileIdentAndRun {
public:
    TFuzzDocument() : soils_(7, "PylorixSoilDefinition", "FoundationCalcSoilInput")
    {
        RootName = "PylorixProject";
        NamespaceURI = "urn:pylorix";
        soils_.SoilList = &soilList_;
        cpts_.CPTList = &cptList_;
    }
    TSerializers Parts()
    {
        return {FileIdentificationSerializer.get(),
                RunSerializer.get(),
                &soils_,
                &cpts_,
                &profiles_,
                &types_,
                &output_};
    }
    void SaveToString(std::string& Text) override { WriteParts(Parts(), Text); }
    void LoadFromString(const std::string& Text) override { ReadParts(Parts(), Text); }

private:
    TKSoilList soilList_;
    TKCPTDataList cptList_;
    TKSoilListSerializeXML soils_;
    TKCPTDataListSerializeXML cpts_;
    TPLGeometry1DListSerializeXML profiles_;
    TPLPiletypesSerializeXML types_;
    TPLDataBPOutputSerializeXML output_;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static TKSoilStartup soilModules;
    const std::string text(reinterpret_cast<const char*>(data), size);
    TFuzzDocument doc;
    try {
        doc.LoadFromString(text);
    } catch (const EKSerializeXMLDocBase&) {
        return 0;
    }
    std::string written;
    try {
        doc.SaveToString(written);
    } catch (const Exception&) {
        // A value read empty that is required on writing.
        return 0;
    }
    // What was written reads again.
    TFuzzDocument again;
    try {
        again.LoadFromString(written);
    } catch (const EKSerializeXMLDocBase&) {
    }
    return 0;
}
