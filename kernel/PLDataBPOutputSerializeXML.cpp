/*
 * Writes a bearing-pile output record to an XML node and reads one back, through the single
 * pointer Output. The constructor registers the field names once, and both directions then use the
 * same descriptors, so a renamed field changes writing and reading together. Writing is steered by
 * the record's Contents flags, while reading is steered by which elements are found in the node.
 * Both split the work into the design results and the load-settlement curves, and go down from
 * curve to point. Reading fills records that already exist inside Output and creates none except
 * curve points.
 */
#include "PLDataBPOutputSerializeXML.h"

#include "PLOutput.h"

TPLDataBPOutputSerializeXML::TPLDataBPOutputSerializeXML() : OwnOutput(std::make_unique<TPLOutput>())
{
    // Output is a plain alias of the owned record. Pointing it elsewhere leaves OwnOutput alive
    // until this object is destroyed.
    Output = OwnOutput.get();
    NotFoundText = "No BearingPiles Output found";
    ElementName = "Output";
    InitFields();
}

// Defined here because the header only forward-declares TPLOutput, and unique_ptr needs the
// complete type to delete it.
TPLDataBPOutputSerializeXML::~TPLDataBPOutputSerializeXML() = default;

void TPLDataBPOutputSerializeXML::InitFields()
{
    AddField(FDesignResultsESA, "DesignResultsESA", xfString, xkElement, false);
    AddField(FAdvisedPileTipLevel, "AdvisedPileTipLevel", xfFloat, xkAttribute, true, 0.0);
    AddField(FNetBearingCapacityAtAdvisedLevel, "NetBearingCapacityAtAdvisedLevel", xfFloat, xkAttribute,
             true, 0.0);
    AddField(FLoadSettlementCurves, "LoadSettlementCurves", xfString, xkElement, false);
    AddField(FLoadSettlementCurve, "LoadSettlementCurve", xfString, xkElement, true);
    AddField(FCurveID, "ID", xfString, xkAttribute, true);
    AddField(FPileName, "PileName", xfString, xkAttribute, true);
    AddField(FLimitState, "LimitState", xfString, xkAttribute, true);
    AddField(FCPTName, "CPTName", xfString, xkAttribute, true);
    AddField(FPileTipLevel, "PileTipLevel", xfFloat, xkAttribute, true, 0.0);
    AddField(FPileTypeName, "PileTypeName", xfString, xkAttribute, true);
    AddField(FFsTotD, "FsTotD", xfFloat, xkAttribute, true, 0.0);
    AddField(FFrShaft, "FrShaft", xfFloat, xkAttribute, true, 0.0);
    AddField(FCurveFrTip, "FrTip", xfFloat, xkAttribute, true, 0.0);
    AddField(FWTip, "WTip", xfFloat, xkAttribute, true, 0.0);
    AddField(FCurvePoints, "CurvePoints", xfString, xkElement, true);
    AddField(FCurvePoint, "CurvePoint", xfString, xkElement, true);
    // "ID" and "FrTip" are each registered twice, once for the curve and once for its points, so
    // each level has its own descriptor.
    AddField(FPointID, "ID", xfString, xkAttribute, true);
    AddField(FSettlement, "Settlement", xfFloat, xkAttribute, true, 0.0);
    AddField(FPointFrTip, "FrTip", xfFloat, xkAttribute, true, 0.0);
    // Spelled with a small s, unlike the curve's "FrShaft". XML names are case-sensitive, so the
    // two spellings are not interchangeable.
    AddField(FFrshaft, "Frshaft", xfFloat, xkAttribute, true, 0.0);
}

void TPLDataBPOutputSerializeXML::WriteToNode(pugi::xml_node Node)
{
    if (!Output) throw EPKDataBPOutputSerializeXML("No output record to write");
    if (Output->Contents == 0) return;
    WriteParts(Node);
}

void TPLDataBPOutputSerializeXML::WriteParts(pugi::xml_node Node)
{
    // The flags are independent, so either part can be written alone. A set flag requires the
    // matching sub-record to exist, since it is dereferenced without a check.
    if (Output->Has(ocEsaDesign)) WriteDesignResults(Node);
    if (Output->Has(ocLoadSettlementCurves)) WriteCurves(Node);
}

void TPLDataBPOutputSerializeXML::WriteDesignResults(pugi::xml_node Node)
{
    pugi::xml_node design = XmlAppendChild(Node, Prefix + FDesignResultsESA.Name);
    WriteField(design, FAdvisedPileTipLevel, Output->EsaDesign->AdvisedPileTipLevel);
    WriteField(design, FNetBearingCapacityAtAdvisedLevel,
               Output->EsaDesign->NetBearingCapacityAtAdvisedLevel);
}

void TPLDataBPOutputSerializeXML::WriteCurves(pugi::xml_node Node)
{
    pugi::xml_node curves = XmlAppendChild(Node, Prefix + FLoadSettlementCurves.Name);
    // Both curves are written whenever the part is present, "1B" record first, so neither pointer
    // may be null. A curve without points still gets its element, with an empty CurvePoints.
    WriteCurve(curves, *Output->LoadSettlementCurves->Curve1B);
    WriteCurve(curves, *Output->LoadSettlementCurves->Curve2);
}

void TPLDataBPOutputSerializeXML::WriteCurve(pugi::xml_node Node, const TPLLoadSettlementCurve& Curve)
{
    pugi::xml_node c = XmlAppendChild(Node, Prefix + FLoadSettlementCurve.Name);
    WriteField(c, FCurveID, Curve.ID);
    WriteField(c, FPileName, Curve.PileName);
    WriteField(c, FLimitState, Curve.ID);
    WriteField(c, FCPTName, Curve.CPTName);
    WriteField(c, FPileTipLevel, Curve.PileTipLevel);
    WriteField(c, FPileTypeName, Curve.PileTypeName);
    WriteField(c, FFsTotD, Curve.FsTotD);
    WriteField(c, FFrShaft, Curve.FrShaft);
    WriteField(c, FCurveFrTip, Curve.FrTip);
    WriteField(c, FWTip, Curve.WTip);
    pugi::xml_node points = XmlAppendChild(c, Prefix + FCurvePoints.Name);
    for (int n = 0; n < Curve.GetPointCount(); ++n) {
        const TLoadSettlementCurvePoint& p = Curve.Points[static_cast<std::size_t>(n)];
        pugi::xml_node point = XmlAppendChild(points, Prefix + FCurvePoint.Name);
        // Numbering starts at 0 in each curve: three points get LSP1-0, LSP1-1 and LSP1-2. Reading
        // ignores this ID and relies on element order.
        WriteField(point, FPointID, "LSP1-" + std::to_string(n));
        WriteField(point, FSettlement, p.Settlement);
        WriteField(point, FPointFrTip, p.FrTip);
        WriteField(point, FFrshaft, p.Frshaft);
    }
}

void TPLDataBPOutputSerializeXML::ReadFromNode(pugi::xml_node Node)
{
    if (!Output) throw EPKDataBPOutputSerializeXML("No output record to read into");
    ReadParts(Node);
}

void TPLDataBPOutputSerializeXML::ReadParts(pugi::xml_node Node)
{
    // An empty node is accepted and leaves the record as it was.
    if (!Node) return;
    ReadDesignResults(Node);
    ReadCurves(Node);
}

void TPLDataBPOutputSerializeXML::ReadDesignResults(pugi::xml_node Node)
{
    const pugi::xml_node design = XmlFindNode(Node, Prefix + FDesignResultsESA.Name);
    // Without the element, the earlier values stay in the record; they are not reset to zero.
    if (!design) return;
    Output->EsaDesign->AdvisedPileTipLevel = ReadFloat(design, FAdvisedPileTipLevel);
    Output->EsaDesign->NetBearingCapacityAtAdvisedLevel =
        ReadFloat(design, FNetBearingCapacityAtAdvisedLevel);
}

void TPLDataBPOutputSerializeXML::ReadCurves(pugi::xml_node Node)
{
    const pugi::xml_node curves = XmlFindNode(Node, Prefix + FLoadSettlementCurves.Name);
    if (!curves) return;
    for (pugi::xml_node child : curves.children()) {
        // In pugixml, children() also yields comments and text, which carry no ID to choose a
        // curve by.
        if (child.type() != pugi::node_element) continue;
        const std::string id = ReadString(child, FCurveID);
        TPLLoadSettlementCurve* curve = nullptr;
        // The ID picks the target, not the position: a file listing "2" before "1B" still fills
        // the right records. If an ID occurs twice, the later element overwrites the earlier. The
        // element's own name is not checked.
        if (XmlSameText(id, "1B"))
            curve = Output->LoadSettlementCurves->Curve1B.get();
        else if (XmlSameText(id, "2"))
            curve = Output->LoadSettlementCurves->Curve2.get();
        else
            throw EPKDataBPOutputSerializeXML("Unknow LimitState Id \"" + id + "\"");
        ReadCurve(child, *curve);
    }
}

void TPLDataBPOutputSerializeXML::ReadCurve(pugi::xml_node Node, TPLLoadSettlementCurve& Curve)
{
    Curve.ID = ReadString(Node, FCurveID);
    Curve.PileName = ReadString(Node, FPileName);
    Curve.ID = ReadString(Node, FLimitState);
    Curve.CPTName = ReadString(Node, FCPTName);
    Curve.PileTipLevel = ReadFloat(Node, FPileTipLevel);
    Curve.PileTypeName = ReadString(Node, FPileTypeName);
    Curve.FsTotD = ReadFloat(Node, FFsTotD);
    Curve.FrShaft = ReadFloat(Node, FFrShaft);
    Curve.FrTip = ReadFloat(Node, FCurveFrTip);
    Curve.WTip = ReadFloat(Node, FWTip);
    // The kernel always writes CurvePoints; without it the curve has no points.
    const pugi::xml_node points = XmlFindNode(Node, Prefix + FCurvePoints.Name);
    // Sized before the loop, because the loop indexes Points directly and does not grow it.
    Curve.SetPointCount(points ? XmlElementCount(points) : 0);
    if (!points) return;
    int n = 0;
    for (pugi::xml_node point : points.children()) {
        if (point.type() != pugi::node_element) continue;
        // The index advances for elements only, so a comment between two points still leaves them
        // at 0 and 1, in step with the element count.
        TLoadSettlementCurvePoint& p = Curve.Points[static_cast<std::size_t>(n++)];
        p.Settlement = ReadFloat(point, FSettlement);
        p.FrTip = ReadFloat(point, FPointFrTip);
        p.Frshaft = ReadFloat(point, FFrshaft);
    }
}
