/*
 * Assembles the document from its parts and leaves their content to the part serializers. Saving
 * and loading both take their list from PartList, so they agree on which parts are present and in
 * which order. The part serializers are owned here, while attached lists stay with their root.
 */
#include "PLKernelDocument.h"

#include "MKSoilList.h"
#include "PLBearingPileTypeList.h"
#include "PLDataBPOutputSerializeXML.h"
#include "PLGeometry1DWithCPTList.h"
#include "PLGlobals.h"
#include "PLOutput.h"

TPLFoundationCalcSerializeXMLDoc::TPLFoundationCalcSerializeXMLDoc()
    : InputSerializer(std::make_unique<TPLDataInputSerializeXML>()),
      OutputSerializer(std::make_unique<TPLDataBPOutputSerializeXML>())
{
    RootName = "PylorixProject";
    NamespaceURI = std::string(XmlNamespaceHost) + "/2008/PylorixDefinition";
}

TPLFoundationCalcSerializeXMLDoc::~TPLFoundationCalcSerializeXMLDoc() = default;

TSerializers TPLFoundationCalcSerializeXMLDoc::PartList() const
{
    TSerializers parts{FileIdentificationSerializer.get(), RunSerializer.get()};
    if (Parts & 1) parts.push_back(InputSerializer.get());
    if (Parts & 2) parts.push_back(OutputSerializer.get());
    return parts;
}

// Counts the optional parts only: with Parts at 3 it gives 2, while PartList gives 4.
int TPLFoundationCalcSerializeXMLDoc::GetPartCount() const
{
    return ((Parts & 1) ? 1 : 0) + ((Parts & 2) ? 1 : 0);
}

void TPLFoundationCalcSerializeXMLDoc::SaveToString(std::string& Text)
{
    TKXmlStringWriter writer;
    SaveTo(writer);
    // Text is replaced only after SaveTo has succeeded, so an exception leaves it as it was.
    Text = std::move(writer.Text);
}

void TPLFoundationCalcSerializeXMLDoc::SaveTo(pugi::xml_writer& Out)
{
    StampVersion();
    WriteParts(PartList(), Out);
}

void TPLFoundationCalcSerializeXMLDoc::LoadFromString(const std::string& Text)
{
    ReadParts(PartList(), Text);
}

// Only pointers are stored, so Root must outlive the loads and saves that use them.
void TPLFoundationCalcSerializeXMLDoc::AttachResultRoot(TPLGlobals& Root)
{
    SetProfiles(Root.Profiles.get());
    SetBearingPileTypes(Root.BearingPileTypes.get());
    SetSoilList(Root.SoilList);
}

TPLOutput& TPLFoundationCalcSerializeXMLDoc::GetOutput() const
{
    return *OutputSerializer->Output;
}
