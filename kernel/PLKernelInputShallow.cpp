// The shallow-foundation lists of the Input part: "FoundationTypes", "Loads", "Slopes" and
// "FoundationPlan", each written only when it has items and read back into its list.
//
// The eccentricities of "VerticalLoad" keep the pairing the kernel reads: the attribute named
// for the longitudinal axis under ULS carries the latitudinal SLS eccentricity, and the one named
// for the latitudinal axis under SLS the longitudinal ULS eccentricity. Reading pairs them the
// same way, so a document reads back unchanged.
#include "PLBearingPileType.h"
#include "PLKernelInput.h"
#include "PLLoads.h"
#include "PLPositionSFPlan.h"
#include "PLPositionSFPlanList.h"
#include "PLSlopes.h"
#include "PLTypeSFList.h"

// Converts four lists of shallow-foundation records to XML and back, with one child element per
// item. Writing walks each list by index; reading empties the list, builds a new record per child
// element and hands its ownership to the list. The two methods must mirror each other, since they
// share the field members and, for loads, the positions in FVertical and FHorizontal. Positions on
// the plan refer to types, loads, profiles and slopes by name, and neither method checks that such
// a name exists.
void TPLDataInputSerializeXML::WriteShallowFoundations(pugi::xml_node Node)
{
    if (FoundationTypes->Count() > 0) {
        pugi::xml_node list = Append(Node, "FoundationTypes");
        for (int i = 0; i < FoundationTypes->Count(); ++i) {
            const auto& t = FoundationTypes->ItemAs<TPLBearingPileType>(i);
            pugi::xml_node e = Append(list, "FoundationType");
            WriteField(e, FItemName, t.GetName());
            // The explicit std::string makes TXMLValue hold text; a bare char pointer can convert
            // to bool in a variant under older language rules. Codes other than 0 and 1 give an
            // empty text.
            WriteField(e, FTypeKind,
                       std::string(t.FoundationKind == 0   ? "Prefab"
                                   : t.FoundationKind == 1 ? "CastInPlace"
                                                           : ""));
            const char* shape = t.FoundationShape == fsRound   ? "Round"
                                : t.FoundationShape == fsRect  ? "Rectangular"
                                : t.FoundationShape == fsStrip ? "Strip"
                                                               : "";
            WriteField(e, FTypeShape, std::string(shape));
            // Only the dimensions that belong to the shape are written. A rectangular type of 2.0
            // by 3.0 gets "DimensionsRectangular" with those two numbers, and a diameter also held
            // by the record is not stored. The strip element is plainly called "Dimensions", and
            // the reader looks for that same name.
            if (t.FoundationShape == fsRound) {
                WriteField(Append(e, "DimensionsRound"), FDiameter, t.FoundationDiameter);
            } else if (t.FoundationShape == fsRect) {
                pugi::xml_node d = Append(e, "DimensionsRectangular");
                WriteField(d, FWidth, t.FoundationWidth);
                WriteField(d, FLength, t.FoundationLength);
            } else if (t.FoundationShape == fsStrip) {
                WriteField(Append(e, "Dimensions"), FStripWidth, t.StripWidth);
            }
        }
    }
    if (Loads->Count() > 0) {
        pugi::xml_node list = Append(Node, "Loads");
        for (int i = 0; i < Loads->Count(); ++i) {
            const TPLLoad& l = Loads->GetLoad(i);
            pugi::xml_node e = Append(list, "Load");
            WriteField(e, FItemName, l.GetName());
            pugi::xml_node v = Append(e, "VerticalLoad");
            // The position in this array selects the attribute, so the order must match both
            // FVertical and the reader. Entry 1, the latitudinal SLS eccentricity, goes out
            // through FVertical[1] and comes back through SetEccentricityLatitudinalSLS.
            // Reordering one side alone would silently swap values.
            const double vertical[6] = {
                l.EccentricityLatitudinalULS,  l.EccentricityLatitudinalSLS,  l.VerticalLoadULS,
                l.EccentricityLongitudinalULS, l.EccentricityLongitudinalSLS, l.VerticalLoadSLS};
            for (int k = 0; k < 6; ++k)
                WriteField(v, FVertical[k], vertical[k]);
            pugi::xml_node h = Append(e, "HorizontalLoad");
            // Ordered differently from the vertical array: eccentricity and load for ULS, then the
            // same pair for SLS, then the angle. The reader uses the same indices 0 to 4.
            const double horizontal[5] = {l.EccentricityToFoundationLevelULS, l.HorizontalLoadULS,
                                          l.EccentricityToFoundationLevelSLS, l.HorizontalLoadSLS,
                                          l.AngleOfLoad};
            for (int k = 0; k < 5; ++k)
                WriteField(h, FHorizontal[k], horizontal[k]);
        }
    }
    if (Slopes->Count() > 0) {
        pugi::xml_node list = Append(Node, "Slopes");
        for (int i = 0; i < Slopes->Count(); ++i) {
            const TPLSlope& s = Slopes->GetSlope(i);
            pugi::xml_node e = Append(list, "Slope");
            WriteField(e, FItemName, s.GetName());
            WriteField(e, FBermWidth, s.BermWidth);
            WriteField(e, FSlopeLength, s.SlopeLength);
            WriteField(e, FSlopeHeight, s.SlopeHeight);
        }
    }
    if (FoundationPlan->Count() > 0) {
        pugi::xml_node list = Append(Node, "FoundationPlan");
        for (int i = 0; i < FoundationPlan->Count(); ++i) {
            const TPLPositionSFPlan& p = FoundationPlan->GetPlan(i);
            pugi::xml_node e = Append(list, "Position");
            WriteField(e, FItemName, p.GetName());
            WriteField(e, FPosX, p.X);
            WriteField(e, FPosY, p.Y);
            WriteField(e, FPosAngle, p.Angle);
            WriteField(e, FMatchingType, p.MatchingFoundationType);
            WriteField(e, FMatchingLoad, p.MatchingLoad);
            WriteField(e, FMatchingProfile, p.MatchingProfile);
            WriteField(e, FNearbySlope, p.NearbySlope);
        }
    }
}

namespace {

// Leaves out comments and text nodes, which pugixml also returns as children and which would
// otherwise become blank items. Element names are not checked, so any element inside a list counts
// as an item: a comment followed by two "Load" elements gives two loads.
std::vector<pugi::xml_node> Elements(pugi::xml_node Node)
{
    std::vector<pugi::xml_node> items;
    for (pugi::xml_node c : Node.children())
        if (c.type() == pugi::node_element) items.push_back(c);
    return items;
}

} // namespace

// A list element that is present replaces the old items, even when it has no children; an absent
// one leaves its list untouched here. Old items are freed before the new ones are parsed, so an
// exception halfway leaves the list with just the items added so far.
void TPLDataInputSerializeXML::ReadShallowFoundations(pugi::xml_node Node)
{
    if (pugi::xml_node list = Find(Node, "FoundationTypes")) {
        FoundationTypes->FreeAllItems();
        for (pugi::xml_node e : Elements(list)) {
            auto t = std::make_unique<TPLBearingPileType>();
            // Kind is not stored in the document, so it has to be set here for the record to count
            // as a shallow foundation.
            t->Kind = tkShallowFoundation;
            t->SetName(ReadString(e, FItemName));
            // Anything but "CastInPlace", including a missing or empty text, reads as kind 0,
            // prefab.
            t->FoundationKind = XmlSameText(ReadString(e, FTypeKind), "CastInPlace") ? 1 : 0;
            const std::string shape = ReadString(e, FTypeShape);
            // Round is the fallback for a text that matches neither of the two names.
            t->FoundationShape = XmlSameText(shape, "Strip")         ? fsStrip
                                 : XmlSameText(shape, "Rectangular") ? fsRect
                                                                     : fsRound;
            // The dimension elements are looked up by presence, independently of the shape just
            // read. Members whose element is absent keep the values a new record starts with.
            if (pugi::xml_node d = Find(e, "DimensionsRound"))
                t->FoundationDiameter = ReadFloat(d, FDiameter);
            if (pugi::xml_node d = Find(e, "DimensionsRectangular")) {
                t->FoundationWidth = ReadFloat(d, FWidth);
                t->FoundationLength = ReadFloat(d, FLength);
            }
            if (pugi::xml_node d = Find(e, "Dimensions")) t->StripWidth = ReadFloat(d, FStripWidth);
            // The list takes ownership and t is null afterwards, so the record must be complete
            // before this call.
            FoundationTypes->AddItem(std::move(t));
        }
    }
    if (pugi::xml_node list = Find(Node, "Loads")) {
        Loads->FreeAllItems();
        for (pugi::xml_node e : Elements(list)) {
            auto l = std::make_unique<TPLLoad>();
            l->SetName(ReadString(e, FItemName));
            // Without this element the load is still added, with the vertical values of a new
            // TPLLoad. The same holds for "HorizontalLoad" below.
            if (pugi::xml_node v = Find(e, "VerticalLoad")) {
                l->SetEccentricityLatitudinalULS(ReadFloat(v, FVertical[0]));
                l->SetEccentricityLatitudinalSLS(ReadFloat(v, FVertical[1]));
                l->SetVerticalLoadULS(ReadFloat(v, FVertical[2]));
                l->SetEccentricityLongitudinalULS(ReadFloat(v, FVertical[3]));
                l->SetEccentricityLongitudinalSLS(ReadFloat(v, FVertical[4]));
                l->SetVerticalLoadSLS(ReadFloat(v, FVertical[5]));
            }
            if (pugi::xml_node h = Find(e, "HorizontalLoad")) {
                l->SetEccentricityToFoundationLevelULS(ReadFloat(h, FHorizontal[0]));
                l->SetHorizontalLoadULS(ReadFloat(h, FHorizontal[1]));
                l->SetEccentricityToFoundationLevelSLS(ReadFloat(h, FHorizontal[2]));
                l->SetHorizontalLoadSLS(ReadFloat(h, FHorizontal[3]));
                l->SetAngleOfLoad(ReadFloat(h, FHorizontal[4]));
            }
            Loads->AddItem(std::move(l));
        }
    }
    if (pugi::xml_node list = Find(Node, "Slopes")) {
        Slopes->FreeAllItems();
        for (pugi::xml_node e : Elements(list)) {
            auto s = std::make_unique<TPLSlope>();
            s->SetName(ReadString(e, FItemName));
            s->SetBermWidth(ReadFloat(e, FBermWidth));
            s->SetSlopeLength(ReadFloat(e, FSlopeLength));
            s->SetSlopeHeight(ReadFloat(e, FSlopeHeight));
            Slopes->AddItem(std::move(s));
        }
    }
    if (pugi::xml_node list = Find(Node, "FoundationPlan")) {
        FoundationPlan->FreeAllItems();
        for (pugi::xml_node e : Elements(list)) {
            auto p = std::make_unique<TPLPositionSFPlan>();
            p->SetName(ReadString(e, FItemName));
            p->X = ReadFloat(e, FPosX);
            p->Y = ReadFloat(e, FPosY);
            p->Angle = ReadFloat(e, FPosAngle);
            // The four references are kept as plain names and not resolved here, so the plan can
            // be read whatever the other lists contain.
            p->MatchingFoundationType = ReadString(e, FMatchingType);
            p->MatchingLoad = ReadString(e, FMatchingLoad);
            p->MatchingProfile = ReadString(e, FMatchingProfile);
            p->NearbySlope = ReadString(e, FNearbySlope);
            FoundationPlan->AddItem(std::move(p));
        }
    }
}
