// The lists of the calculated project that the report's sections are built from.
#pragma once

class TPLBearingPileType;
class TPLGeometry1DWithCPTList;
class TPLGlobals;
class TPLTypeListBase;

// Profiles: the project's profiles for shallow foundations, else the calculation control's
// selected profiles (null when there is no list).
const TPLGeometry1DWithCPTList* ReportProfiles(const TPLGlobals& G);
int ReportProfileCount(const TPLGlobals& G);
// Types: the bearing-pile types (model 0), the tension-pile types (model 1), none otherwise.
const TPLTypeListBase* ReportTypes(const TPLGlobals& G);
int ReportTypeCount(const TPLGlobals& G);
// Calculated types: for the pile models the verification type (one) in a verification run, else
// the calculation control's selected types of the model; none for shallow foundations.
int ReportCalculatedTypeCount(const TPLGlobals& G);
// Calculated type I (null when there is none, such as a verification run without its type).
const TPLBearingPileType* ReportCalculatedType(const TPLGlobals& G, int I);
