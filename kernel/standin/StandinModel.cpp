/*
 * Fills a Project from a kernel input document that pugixml has parsed. ReadProject finds the
 * Input element, settles the model code, reads the options and then passes the same element to one
 * reader per subject, each appending to its own vectors in Project. The model code comes first
 * because it picks the options element, the subtype attribute and the way pile types are read.
 * CPTs must be read before profiles, since a profile keeps a pointer into the CPT vector. Missing
 * elements and unreadable numbers turn into defaults; a missing Input element is the one failure
 * reported.
 */
#include "StandinModel.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <numbers>

#include "PLBearingPileTypeTables.h"
#include "PLPileTypeSerializeXMLUtils.h"

namespace standin {

namespace {

// Folds only A to Z, so the result does not depend on the locale; bytes outside ASCII must be
// identical to match.
bool SameText(std::string_view a, std::string_view b)
{
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
        if (x != y) return false;
    }
    return true;
}

// A null node, a missing attribute and an empty attribute all give an empty string, so callers
// need not check the node first.
std::string Text(const pugi::xml_node& Node, const char* Attribute)
{
    return Node.attribute(Attribute).as_string("");
}

// Only the first character decides: "1", "true" and "Yes" are set, while "0", "on" and a missing
// attribute are not.
bool Flag(const pugi::xml_node& Node, const char* Attribute)
{
    const std::string t = Text(Node, Attribute);
    return !t.empty() && (t[0] == '1' || t[0] == 't' || t[0] == 'T' || t[0] == 'y' || t[0] == 'Y');
}

// The text of the child element Name (a name or a shape kept as an element).
std::string ChildText(const pugi::xml_node& Node, const char* Name)
{
    // The search covers all descendants, so the first match in document order counts even when it
    // lies deeper than a direct child.
    pugi::xml_node c = FindLocal(Node, Name);
    return c ? std::string(c.child_value()) : std::string();
}

void ReadCPTs(const pugi::xml_node& Input, Project& P)
{
    pugi::xml_node list = FindLocal(Input, "CPTs");
    if (!list) return;
    for (pugi::xml_node c : list.children()) {
        // Any element in the list is taken as a CPT whatever its name; comments and whitespace
        // text are passed over.
        if (c.type() != pugi::node_element) continue;
        Cpt cpt;
        cpt.Name = Text(c, "Name");
        cpt.X = Number(c, "XLocal");
        cpt.Y = Number(c, "YLocal");
        cpt.GroundLevel = Number(c, "GroundLevel");
        // The document names each column's void value; a value within 1e-5 of it is no measurement.
        const double levelVoid = Number(c, "LevelVoid", kVoidValue);
        const double qcVoid = Number(c, "qcVoid", kVoidValue);
        const double frictionVoid = Number(c, "FrictionVoid", kVoidValue);
        // The difference is absolute, not relative. Near 987000000 neighbouring doubles lie about
        // 1.2e-7 apart, so the 1e-5 margin still absorbs rounding there.
        auto measured = [](double Value, double Void) { return std::abs(Value - Void) > 1e-5; };
        if (pugi::xml_node data = FindLocal(c, "MeasuredData"))
            for (pugi::xml_node r : data.children()) {
                if (r.type() != pugi::node_element) continue;
                CptRow row;
                row.Level = Number(r, "Level");
                row.Qc = Number(r, "qc");
                row.Friction = Number(r, "friction");
                // A row without a level has no place in the depth order, so it is dropped and only
                // counted. A void qc or friction keeps the row and just clears its flag.
                if (!measured(row.Level, levelVoid)) {
                    ++cpt.VoidLevelRows;
                    continue;
                }
                row.HasQc = measured(row.Qc, qcVoid);
                // A CPT without a friction column has no friction attribute on its rows.
                row.HasFriction = r.attribute("friction") && measured(row.Friction, frictionVoid);
                // The void number is replaced by zero so that it cannot end up in a sum; HasQc and
                // HasFriction then tell a measured zero from a missing value.
                if (!row.HasQc) row.Qc = 0.0;
                if (!row.HasFriction) row.Friction = 0.0;
                cpt.Rows.push_back(row);
            }
        P.CPTs.push_back(std::move(cpt));
    }
}

void ReadProfiles(const pugi::xml_node& Input, Project& P)
{
    pugi::xml_node list = FindLocal(Input, "Profiles");
    if (!list) return;
    for (pugi::xml_node c : ChildrenLocal(list, "Profile")) {
        Profile p;
        p.Name = Text(c, "Name");
        p.MatchingCPT = Text(c, "MatchingCPTID");
        p.PileTipLevel = Number(c, "PileTipLevel");
        p.PhreaticLevel = Number(c, "PhreaticLevel");
        p.PlacementDepth = Number(c, "PlacementDepth");
        P.Profiles.push_back(std::move(p));
    }
    // Pairing compares names without letter case. With duplicate CPT names the first in the list
    // wins, and a profile without a match keeps a null CPT.
    for (Profile& p : P.Profiles)
        for (const Cpt& c : P.CPTs)
            if (SameText(c.Name, p.MatchingCPT)) {
                // Points at an element of P.CPTs: adding CPTs after this may reallocate the vector
                // and leave the pointer dangling, and a copied Project would still point into the
                // CPTs of the original.
                p.CPT = &c;
                break;
            }
}

// Base area, perimeter and width of a pile type from its dimensions element.
Section PileSection(const pugi::xml_node& Type)
{
    Section s;
    s.Name = Text(Type, "Name");
    pugi::xml_node dims;
    // The first child whose name starts with "Dimensions" is used, and here letter case counts.
    // Without one, dims stays null, every Number below gives 0 and the section comes out with zero
    // sizes.
    for (pugi::xml_node c : Type.children())
        if (c.type() == pugi::node_element && LocalName(c).rfind("Dimensions", 0) == 0) {
            dims = c;
            break;
        }
    // The larger diameter counts: Diameter 0.4 with BaseDiameter 0.5 gives d = 0.5, an area of
    // 0.196 and a perimeter of 1.571. A positive diameter takes precedence over a width.
    const double d = std::max(Number(dims, "Diameter"), Number(dims, "BaseDiameter"));
    const double w = Number(dims, "BaseWidth");
    const double l = Number(dims, "BaseLength");
    if (d > 0.0) {
        s.Area = std::numbers::pi * d * d / 4.0;
        s.Perimeter = std::numbers::pi * d;
        s.Width = s.Length = d;
    } else if (w > 0.0) {
        // A width without a length means a square: 0.3 alone gives area 0.09 and perimeter 1.2,
        // while 0.3 by 0.5 gives 0.15 and 1.6.
        const double len = l > 0.0 ? l : w;
        s.Area = w * len;
        s.Perimeter = 2.0 * (w + len);
        s.Width = std::min(w, len);
        s.Length = std::max(w, len);
    } else {
        // With neither diameter nor width, the stated area and circumference are taken as they
        // are. The width becomes the side of a square of equal area, so 0.16 gives 0.4; the max
        // keeps a negative area from making the root NaN.
        s.Area = Number(dims, "PileArea");
        s.Perimeter = Number(dims, "Circumference");
        s.Width = s.Length = std::sqrt(std::max(s.Area, 0.0));
    }
    return s;
}

void ReadPileTypes(const pugi::xml_node& Input, Project& P)
{
    pugi::xml_node list = FindLocal(Input, "PileTypes");
    if (!list) return;
    // ChildrenLocal compares the whole name, so "PileType" does not pick up "PileTypeTP" elements.
    // Every model code other than 1 takes the "PileType" branch.
    const char* kind = P.ModelCode == 1 ? "PileTypeTP" : "PileType";
    for (pugi::xml_node c : ChildrenLocal(list, kind)) {
        Section s = PileSection(c);
        if (P.ModelCode == 1) {
            // alpha_t of sand/gravel by the type's code; the user-defined codes carry their own.
            const int code = TextToPileMainType(Text(c, "FrictionFactorTypeSandGravel"));
            // Codes 0 to 24 index the table; the range test must come before the lookup. For any
            // other code the type's own attribute is read, and -1 remains when it is missing.
            s.AlphaTSand = code > 24 || code < 0 ? Number(c, "FrictionFactorSandGravel", -1.0)
                                                 : PLTypeTables::kPileTypeCodes[code].AlphaT;
            if (SameText(Text(c, "FrictionFactorTypeClay"), "UserDefined"))
                s.AlphaTClay = Number(c, "FrictionFactorClay", -1.0);
        } else {
            // A factor is read only when its type attribute marks it as user-defined. Otherwise
            // the field keeps -1, even if the document also holds a number for it.
            if (TextToPileMainType(Text(c, "ExecutionFactorTypeSandGravel")) == kPileTypeUserValue)
                s.AlphaSSand = Number(c, "ExecutionFactorSandGravel", -1.0);
            if (SameText(Text(c, "ExecutionFactorTypeClay"), "ClayUserDefined"))
                s.AlphaSClay = Number(c, "ExecutionFactorClayLoamPeat", -1.0);
            if (TextToPileMainType(Text(c, "PileClassFactorType")) == kPileTypeUserValue)
                s.AlphaP = Number(c, "PileClassFactor", -1.0);
        }
        P.PileTypes.push_back(std::move(s));
    }
}

void ReadPilePlan(const pugi::xml_node& Input, Project& P)
{
    pugi::xml_node plan = FindLocal(Input, "PilePlan");
    if (!plan) return;
    for (pugi::xml_node c : ChildrenLocal(plan, "Position")) {
        PilePosition p;
        p.Name = Text(c, "Name");
        p.X = Number(c, "XCoordinate");
        p.Y = Number(c, "YCoordinate");
        p.HeadLevel = Number(c, "PileHeadLevel");
        p.LoadULS = Number(c, "DesignValueForLoadLimitState1");
        p.LoadSLS = Number(c, "DesignValueForLoadLimitState2");
        p.MaxTension = Number(c, "MaximumLoadTP");
        P.Piles.push_back(std::move(p));
    }
}

// Four doubles in a row are easy to swap unnoticed: the order is area, perimeter, smaller side,
// larger side, and callers sort the sides themselves.
void Dimensions(Section& S, double Area, double Perimeter, double Width, double Length, std::uint8_t Kind)
{
    S.Area = Area;
    S.Perimeter = Perimeter;
    S.Width = Width;
    S.Length = Length;
    S.Kind = Kind;
}

void ReadShallowFoundations(const pugi::xml_node& Input, Project& P)
{
    if (pugi::xml_node list = FindLocal(Input, "FoundationTypes"))
        for (pugi::xml_node c : ChildrenLocal(list, "FoundationType")) {
            Section s;
            // In this part of the document names and shapes are child elements, hence ChildText
            // where the pile readers use Text.
            s.Name = ChildText(c, "Name");
            const std::string shape = ChildText(c, "Shape");
            if (SameText(shape, "Round")) {
                const double d = Number(FindLocal(c, "DimensionsRound"), "Diameter");
                Dimensions(s, std::numbers::pi * d * d / 4.0, std::numbers::pi * d, d, d, 0);
            } else if (SameText(shape, "Rectangular")) {
                pugi::xml_node r = FindLocal(c, "DimensionsRectangular");
                // The sides are sorted for the section: Width 3 and Length 2 give area 6,
                // perimeter 10, a stored width of 2 and a stored length of 3.
                const double w = Number(r, "Width"), l = Number(r, "Length");
                Dimensions(s, w * l, 2.0 * (w + l), std::min(w, l), std::max(w, l), 1);
            } else {
                // A strip is taken per metre of its length.
                const double w = Number(FindLocal(c, "Dimensions"), "Width");
                // Any shape other than round or rectangular lands here, an empty one included. A
                // strip 1.5 wide gets area 1.5 and perimeter 2.0, which counts the two long sides
                // of one metre and leaves out the ends.
                Dimensions(s, w, 2.0, w, 1.0, 2);
            }
            P.FoundationTypes.push_back(std::move(s));
        }
    if (pugi::xml_node list = FindLocal(Input, "Loads"))
        for (pugi::xml_node c : ChildrenLocal(list, "Load")) {
            pugi::xml_node v = FindLocal(c, "VerticalLoad");
            pugi::xml_node h = FindLocal(c, "HorizontalLoad");
            // Filled by position, so the values must follow the field order of Load: vertical ULS
            // and SLS, then horizontal ULS and SLS. A load without one of the two elements gets
            // zeros for it.
            P.Loads.push_back({ChildText(c, "Name"), Number(v, "LoadForULS"), Number(v, "LoadForSLS"),
                               Number(h, "LoadForULS"), Number(h, "LoadForSLS")});
        }
    // Type, load and profile stay as names here; unlike a profile's CPT they are not resolved to
    // pointers or checked for existence.
    if (pugi::xml_node plan = FindLocal(Input, "FoundationPlan"))
        for (pugi::xml_node c : ChildrenLocal(plan, "Position"))
            P.Foundations.push_back({ChildText(c, "Name"), ChildText(c, "MatchingFoundationType"),
                                     ChildText(c, "MatchingLoad"), ChildText(c, "MatchingProfile"), Number(c, "X"),
                                     Number(c, "Y")});
}

} // namespace

std::string LocalName(const pugi::xml_node& Node)
{
    std::string name = Node.name();
    const std::size_t colon = name.find(':');
    return colon == std::string::npos ? name : name.substr(colon + 1);
}

pugi::xml_node FindLocal(const pugi::xml_node& Node, const char* Name)
{
    // Passing a null node through lets callers feed one lookup straight into the next, or into
    // Number, without a check between.
    if (!Node) return {};
    // Iterative depth-first search in document order.
    pugi::xml_node cur = Node.first_child();
    while (cur) {
        if (cur.type() == pugi::node_element && SameText(LocalName(cur), Name)) return cur;
        if (cur.first_child()) {
            cur = cur.first_child();
            continue;
        }
        // At a leaf, climb to the nearest ancestor that has a next sibling. Stopping at Node keeps
        // the search inside its subtree; without that test it would run on into Node's own
        // siblings.
        while (cur && cur != Node && !cur.next_sibling())
            cur = cur.parent();
        if (!cur || cur == Node) break;
        cur = cur.next_sibling();
    }
    return {};
}

// Looks at direct children only, so an element of the same name nested deeper is not returned,
// unlike with FindLocal. The results are handles into the document and are valid only while it
// exists.
std::vector<pugi::xml_node> ChildrenLocal(const pugi::xml_node& Node, const char* Name)
{
    std::vector<pugi::xml_node> out;
    for (pugi::xml_node c : Node.children())
        if (c.type() == pugi::node_element && SameText(LocalName(c), Name)) out.push_back(c);
    return out;
}

double Number(const pugi::xml_node& Node, const char* Attribute, double Default)
{
    if (!Node) return Default;
    std::string t = Node.attribute(Attribute).as_string("");
    // A thousands separator is not supported: "1.234,5" becomes "1.234.5", parsing stops at the
    // second point and Default is returned.
    std::replace(t.begin(), t.end(), ',', '.');
    if (t.empty()) return Default;
    double v = 0.0;
    const char* b = t.data();
    // std::from_chars does not accept a leading plus sign, so it is skipped here.
    if (*b == '+') ++b;
    auto [end, ec] = std::from_chars(b, t.data() + t.size(), v);
    // The whole text must be consumed, so "12 m" or a trailing space gives Default rather than 12.
    // The isfinite test is needed because from_chars also accepts "inf" and "nan".
    if (ec != std::errc() || end != t.data() + t.size() || !std::isfinite(v)) return Default;
    return v;
}

// P should be freshly constructed: the readers append to its vectors without clearing them, and
// fields whose elements are missing keep the value they had.
bool ReadProject(const pugi::xml_document& Doc, Project& P, std::string& Error)
{
    pugi::xml_node input = FindLocal(Doc, "Input");
    if (!input) {
        Error = "The document has no Input element.";
        return false;
    }
    P.Model = Text(input, "Model");
    // An unknown model name leaves ModelCode at -1 and is not reported as an error; the caller has
    // to test for it. The choices below then fall to the bearing pile names.
    if (SameText(P.Model, "BearingPiles"))
        P.ModelCode = 0;
    else if (SameText(P.Model, "TensionPiles"))
        P.ModelCode = 1;
    else if (SameText(P.Model, "ShallowFoundations"))
        P.ModelCode = 2;
    if (pugi::xml_node o = FindLocal(input, "CalculationOptions")) {
        P.ResultsFile = Text(o, "FilenameResults");
        P.IntermediateFile = Text(o, "FilenameIntermediateResults");
        P.WriteIntermediate = Flag(o, "IsWriteIntermediateResults");
        P.WriteDumpfile = Flag(o, "IsWriteDumpfile");
    }
    const char* optionsName = P.ModelCode == 1   ? "CalculationOptionsTP"
                              : P.ModelCode == 2 ? "CalculationOptionsSF"
                                                 : "CalculationOptionsBP";
    pugi::xml_node options = FindLocal(input, optionsName);
    P.CPTTestLevel = Number(options, "CPTTestLevel");
    P.WReqULS = Number(options, "WReqULS");
    P.WReqSLS = Number(options, "WReqSLS");
    P.Rigid = SameText(Text(options, "SuperstructureRigidity"), "Rigid");
    P.VaryAllDimensions = Flag(options, "IsRectangularBothSides");
    P.AlmereRules = Flag(options, "IsUseAlmereRules");
    P.ExtraAlmereRule = Flag(options, "IsUseAlmereExtraRules");
    // The cast drops any fraction, so 299.9 becomes 299; a missing attribute gives 0, which stands
    // for not given.
    P.RotationReqULS = static_cast<int>(Number(options, "BetaReqULS"));
    P.RotationReqSLS = static_cast<int>(Number(options, "BetaReqSLS"));
    // The value counts only while its flag is set: a flag of "true" with "1,39" gives 1.39, a
    // cleared flag gives -1 whatever the value says, and so does a set flag with an unreadable
    // value.
    auto overruled = [&](const char* Flagname, const char* Value) {
        return Flag(options, Flagname) ? Number(options, Value, -1.0) : -1.0;
    };
    P.Xi3 = overruled("IsKsi3Overruled", "OverrulingKsi3");
    P.Xi4 = overruled("IsKsi4Overruled", "OverrulingKsi4");
    P.GammaB = overruled("IsGamma_bOverruled", "OverrulingGamma_b");
    P.GammaS = overruled("IsGamma_sOverruled", "OverrulingGamma_s");
    P.GammaSt = overruled("IsGammaSTOverruled", "OverrulingGammaST");
    if (pugi::xml_node t = FindLocal(input, "CalculationType")) {
        P.Verification = SameText(Text(t, "MainType"), "Verification");
        P.SubType = P.ModelCode == 2 ? Text(t, "SubTypeSF") : Text(t, "SubType");
    }
    if (pugi::xml_node d = FindLocal(input, "DesignData")) {
        P.StartTrajectory = Number(d, "StartTrajectory");
        // The fallbacks in this block equal the initial values in Project, so a missing attribute
        // and a missing DesignData element have the same effect.
        P.EndTrajectory = Number(d, "EndTrajectory", -1.0);
        P.TrajectoryInterval = Number(d, "TrajectoryInterval", 0.25);
        P.RequiredNet = Number(d, "RequiredNetBearingCapacity");
    }
    ReadCPTs(input, P);
    ReadProfiles(input, P);
    ReadPileTypes(input, P);
    ReadPilePlan(input, P);
    ReadShallowFoundations(input, P);
    return true;
}

} // namespace standin
