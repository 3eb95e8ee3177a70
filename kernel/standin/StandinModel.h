// The stand-in kernel's view of an input document: the few values it checks and computes with,
// taken from the kernel document by local element names (prefixes ignored, letter case ignored).
// The stand-in exercises the program; it is no design calculation.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <pugixml.hpp>

namespace standin {

// The void value of a CPT column when the document names none.
inline constexpr double kVoidValue = 987000000.0;

// A row of a CPT; a value equal to its column's void value is no measurement.
struct CptRow {
    double Level = 0.0;    // [m R.L.]
    double Qc = 0.0;       // [MPa]
    double Friction = 0.0; // [MPa]
    bool HasQc = true;
    bool HasFriction = true;
};

struct Cpt {
    std::string Name;
    double GroundLevel = 0.0;
    double X = 0.0; // [m], local coordinates (the place of its profile in the pile models)
    double Y = 0.0;
    // Rows with a measured level, in document order (top down); rows whose level is void are left
    // out when read.
    std::vector<CptRow> Rows;
    int VoidLevelRows = 0; // rows left out for a void level
};

struct Profile {
    std::string Name;
    std::string MatchingCPT;
    double PileTipLevel = 0.0;
    double PhreaticLevel = 0.0;
    double PlacementDepth = 0.0;
    const Cpt* CPT = nullptr; // paired by name after reading
};

// A pile or foundation type reduced to its base area, perimeter and base width.
struct Section {
    std::string Name;
    double Area = 0.0;      // [m2]
    double Perimeter = 0.0; // [m]
    double Width = 0.0;     // [m] (diameter or smallest side)
    double Length = 0.0;    // [m] (largest side; the width for round sections)
    std::uint8_t Kind = 0;  // foundations: 0 round, 1 rectangular, 2 strip
    // The factors the user gave the type; a negative value leaves the stand-in's own.
    double AlphaSSand = -1.0; // bearing piles: execution factor alpha_s, sand/gravel
    double AlphaSClay = -1.0; // and clay/loam/peat
    double AlphaP = -1.0;     // pile class factor alpha_p
    double AlphaTSand = -1.0; // tension piles: alpha_t, sand/gravel
    double AlphaTClay = -1.0; // and clay/peat/loam
};

struct PilePosition {
    std::string Name;
    double X = 0.0;
    double Y = 0.0;
    double HeadLevel = 0.0;
    double LoadULS = 0.0; // [kN]
    double LoadSLS = 0.0;
    double MaxTension = 0.0;
};

struct Load {
    std::string Name;
    double LoadULS = 0.0;
    double LoadSLS = 0.0;
    double HorizontalULS = 0.0; // [kN]
    double HorizontalSLS = 0.0;
};

struct FoundationPosition {
    std::string Name;
    std::string Type;
    std::string LoadName;
    std::string ProfileName;
    double X = 0.0; // [m]
    double Y = 0.0;
};

struct Project {
    std::string Model;  // as written
    int ModelCode = -1; // 0 bearing piles, 1 tension piles, 2 shallow foundations
    bool Verification = false;
    std::string SubType; // "SubIndication" ... or the SubTypeSF text
    std::string ResultsFile;
    std::string IntermediateFile;
    bool WriteIntermediate = false;
    bool WriteDumpfile = false;
    double CPTTestLevel = 0.0;
    double WReqULS = 0.0; // allowed settlements [m]
    double WReqSLS = 0.0;
    bool Rigid = false;      // the superstructure is rigid
    // Shallow foundations: optimising a rectangle varies both sides (false: its length is kept).
    bool VaryAllDimensions = false;
    bool AlmereRules = false; // bearing piles: the Almere rules and the extra Almere rule
    bool ExtraAlmereRule = false;
    int RotationReqULS = 0;  // required reciprocal relative rotations (1 : n), 0 when not given
    int RotationReqSLS = 0;
    // The factors the user overruled; a negative value leaves the stand-in's own.
    double Xi3 = -1.0, Xi4 = -1.0, GammaB = -1.0, GammaS = -1.0, GammaSt = -1.0;
    double StartTrajectory = 0.0;
    double EndTrajectory = -1.0;
    double TrajectoryInterval = 0.25;
    double RequiredNet = 0.0;
    std::vector<Cpt> CPTs;
    std::vector<Profile> Profiles;
    std::vector<Section> PileTypes; // bearing or tension
    std::vector<PilePosition> Piles;
    std::vector<Section> FoundationTypes;
    std::vector<Load> Loads;
    std::vector<FoundationPosition> Foundations;
};

// The local name of an element ("Run" of "tns2:Run").
std::string LocalName(const pugi::xml_node& Node);
// The first element below Node (depth-first) whose local name is Name, letter case ignored.
pugi::xml_node FindLocal(const pugi::xml_node& Node, const char* Name);
// The child elements of Node whose local name is Name.
std::vector<pugi::xml_node> ChildrenLocal(const pugi::xml_node& Node, const char* Name);
// An attribute as a number ("." or "," as separator); Default when missing or unreadable.
double Number(const pugi::xml_node& Node, const char* Attribute, double Default = 0.0);

// Reads what the stand-in needs of the Input element; false with Error when the document has no
// Input element.
bool ReadProject(const pugi::xml_document& Doc, Project& P, std::string& Error);

} // namespace standin
