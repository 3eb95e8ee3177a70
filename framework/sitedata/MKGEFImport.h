// GEF import of CPTs: the kind of a GEF file, and the steps with which TKCPTData reads a CPT from
// a GEF file through our GEF reader (gef/GEFFile.h). The member operations TKCPTData::ReadGEFFile,
// IsGEFFileAcceptable, ReadGEFHeaderValues and PutGEFHeaderValues are defined in MKGEFImport.cpp.
//
//   int kind = GetGEFFileKind("S01.gef");           // 4..6 for CPTs, 1..3 for boreholes
//   TKCPTData cpt;
//   if (cpt.IsGEFFileAcceptable("S01.gef", true))   // else cpt.GEFErrors says why
//       cpt.ReadGEFFile("S01.gef");                 // True when read; a ".log" may stay beside it
//
// ReadGEFHeaderValues and PutGEFHeaderValues work on the GEF state that is open at the time: the one
// ReadGEFFile opened, or one the caller opens with a TGefOpenState.
#pragma once

#include <string>

class TGefFile;

// GEF file kinds.
enum : int {
    gkUnknown = 0,
    gkBoreReport = 1,
    gkBoreA = 2,
    gkBoreM = 3,
    gkCPTReport = 4,
    gkCPTM = 5,
    gkCPTA = 6,
    gkTambriInvoer = 7,
};

// The kind of one procedure, report, analysis or measurement code text.
int GEFCodeKind(const std::string& Code);
// The kind of a GEF file by its codes (0 when it cannot be read or is not recognised).
int GetGEFFileKind(const std::string& FileName);

// 1 / 10^n, n the larger of the decimal counts of Value and Eps.
double AccuracyOf(double Eps, double Value);
// Digits after the decimal separator of X in fixed notation with 15 significant digits and 6
// decimals, trailing zeros removed (0..6).
int DecimalCount(double X);

// Whether a measurement variable's quantity names a depth ("DIEPTE GRONDWATER", "Water depth"),
// letter case aside: a water level given so is a depth below the ground.
bool GEFQuantityNamesADepth(const std::string& Quantity);

// The height-system and coordinate-system names of their GEF codes; empty for a code without a
// name (0 is the file's own system, named by a measurement text).
std::string GEFHeightSystemName(int Code);
std::string GEFCoordinateSystemName(int Code);
// The codes of those names (letter case counts); 0 for any other name.
int GEFHeightSystemCode(const std::string& Name);
int GEFCoordinateSystemCode(const std::string& Name);

// Makes a GEF state the open one for its lifetime (the previous one is open again afterwards).
class TGefOpenState {
public:
    explicit TGefOpenState(TGefFile& Gef);
    ~TGefOpenState();
    TGefOpenState(const TGefOpenState&) = delete;
    TGefOpenState& operator=(const TGefOpenState&) = delete;
    // The open state; EGefError when none is open.
    static TGefFile& Current();
    static bool IsOpen();

private:
    TGefFile* previous_;
};
