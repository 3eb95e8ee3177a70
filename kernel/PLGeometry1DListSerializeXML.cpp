/*
 * Moves every profile of the list through the one ProfileSerializer, which is pointed at each
 * item's profile in turn and given an empty profile of its own again when the pass is done, so
 * that it keeps no pointer into a list that may change.
 */
#include "PLGeometry1DListSerializeXML.h"

#include "PLGeometry1DWithCPTList.h"

TPLGeometry1DListSerializeXML::TPLGeometry1DListSerializeXML()
    : ProfileSerializer(std::make_unique<TPLGeometry1DSerializeXML>(this)),
      OwnList(std::make_unique<TPLGeometry1DWithCPTList>())
{
    ElementName = "Profiles";
    Serializers = {ProfileSerializer.get()};
    ProfileList = OwnList.get();
}

TPLGeometry1DListSerializeXML::~TPLGeometry1DListSerializeXML() = default;

void TPLGeometry1DListSerializeXML::WriteToNode(pugi::xml_node Node)
{
    if (!ProfileList) throw EPLGeometry1DSerializeXML("No profile list to write");
    for (int i = 0; i < ProfileList->Count(); ++i) {
        TPLGeometry1DWithCPT* item = ProfileList->GetItem(i);
        TPLGeometry1D* profile = item->Profile.get();
        // An item without a CPT clears a name left from an earlier pairing.
        profile->MatchingCPTName = item->CPT ? item->CPT->GetName() : std::string();
        pugi::xml_node element = XmlAppendChild(Node, Prefix + ProfileSerializer->ElementName);
        // Written as CPTIDIndex, so the first item gets 1 and the third 3.
        ProfileSerializer->ID = i + 1;
        ProfileSerializer->SetPLProfile(profile);
        ProfileSerializer->WriteToNode(element);
    }
    ProfileSerializer->CreateOwnProfile();
}

void TPLGeometry1DListSerializeXML::ReadFromNode(pugi::xml_node Node)
{
    if (!ProfileList) throw EPLGeometry1DSerializeXML("No profile list to read into");
    // The old items go before the first element is read; a child that fails leaves the list with
    // the items read ahead of it, not renumbered.
    ProfileList->ClearAll();
    for (pugi::xml_node child : Node.children()) {
        if (child.type() != pugi::node_element) continue;
        auto item = std::make_unique<TPLGeometry1DWithCPT>();
        ProfileSerializer->SetPLProfile(item->Profile.get());
        try {
            ProfileSerializer->ReadFromNode(child);
        } catch (...) {
            ProfileSerializer->CreateOwnProfile(); // never left pointing at the item that goes
            throw;
        }
        ProfileSerializer->CreateOwnProfile();
        item->SetName(item->Profile->GetName());
        ProfileList->AddItem(std::move(item));
    }
    ProfileList->Renumber();
}
