// The kernel's "Output" element: the advised pile tip level of a design (DesignResultsESA) and the
// load-settlement curves of limit states "1B" and "2" (LoadSettlementCurves), all named with the
// document's prefix (the part has no namespace of its own). A record with empty Contents writes an
// empty element, which the document reader counts as absent.
#pragma once

#include <memory>
#include <string>

#include "MKSerializerXMLBase.h"

class TPLOutput;
struct TPLLoadSettlementCurve;

PYLORA_EXCEPTION(EPKDataBPOutputSerializeXML, EKSerializerXMLBase);

class TPLDataBPOutputSerializeXML : public TKSerializerXMLBase {
public:
    TPLDataBPOutputSerializeXML();
    ~TPLDataBPOutputSerializeXML() override;

    void InitFields();
    void WriteToNode(pugi::xml_node Node) override;
    void ReadFromNode(pugi::xml_node Node) override;
    void WriteParts(pugi::xml_node Node);
    void WriteDesignResults(pugi::xml_node Node);
    void WriteCurves(pugi::xml_node Node);
    void WriteCurve(pugi::xml_node Node, const TPLLoadSettlementCurve& Curve);
    void ReadParts(pugi::xml_node Node);
    void ReadDesignResults(pugi::xml_node Node);
    // A curve "ID" other than "1B" or "2" raises EPKDataBPOutputSerializeXML
    // "Unknow LimitState Id "<id>"".
    void ReadCurves(pugi::xml_node Node);
    void ReadCurve(pugi::xml_node Node, TPLLoadSettlementCurve& Curve);

    std::unique_ptr<TPLOutput> OwnOutput;
    // OwnOutput unless the document sets another (not owned then).
    TPLOutput* Output = nullptr;

    TXMLSerializerField FDesignResultsESA, FAdvisedPileTipLevel, FNetBearingCapacityAtAdvisedLevel,
        FLoadSettlementCurves, FLoadSettlementCurve, FCurveID, FPileName, FLimitState, FCPTName,
        FPileTipLevel, FPileTypeName, FFsTotD, FFrShaft, FCurveFrTip, FWTip, FCurvePoints, FCurvePoint,
        FPointID, FSettlement, FPointFrTip, FFrshaft;
};
