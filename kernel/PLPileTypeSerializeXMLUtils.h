// Texts of the pile type codes, shapes and materials in the kernel document, and the pile shape
// with its dimensions: a "Shape" attribute on the type's element and one child element with the
// dimensions of that shape ("DimensionsRound" Diameter=..., "DimensionsRoundHollowClosed"
// BaseDiameter=... WallThicknessInMM=..., ...).
#pragma once

#include <string>

#include "MKException.h"
#include <pugixml.hpp>

class TPLBearingPileType;

// A dimensions element missing on reading ("No dimensions found for <shape>").
PYLORA_EXCEPTION(EPLPileTypeSerializeXMLUtils, Exception);

// Codes taken modulo 128; "" above 27 / above 11 / outside 0..3.
void PileMainTypeToText(int Code, std::string& Text);
void PileShapeToText(int Code, std::string& Text);
void PileMaterialToText(int Code, std::string& Text);
// Letter case ignored; unknown texts give 27 (user defined), 0 (round) and 3 (user defined).
int TextToPileMainType(const std::string& Text);
int TextToPileShape(const std::string& Text);
int TextToPileMaterial(const std::string& Text);

// The wall thickness of a hollow pile in the document [mm]: the diameter difference in whole tenths
// of a millimetre (halves to even), halved by integer division.
double HollowWallThicknessInMM(double OuterDiameter, double InnerDiameter);

// "Shape" on Node and the child Prefix + dimensions element with the shape's dimensions.
void WritePileShapeAndDimensions(pugi::xml_node Node, TPLBearingPileType& PileType,
                                 const std::string& Prefix);
// Reads them back (numbers with "." or ","; missing ones 0).
void ReadPileShapeAndDimensions(pugi::xml_node Node, TPLBearingPileType& PileType, const std::string& Prefix);

// Attribute helpers of the pile type elements: missing attributes read as "", false or 0.
std::string PileTypeAttributeText(pugi::xml_node Node, const char* Name);
double PileTypeAttributeFloat(pugi::xml_node Node, const char* Name);
bool PileTypeAttributeBool(pugi::xml_node Node, const char* Name);
void WritePileTypeAttribute(pugi::xml_node Node, const char* Name, const std::string& Text);
void WritePileTypeAttribute(pugi::xml_node Node, const char* Name, const char* Text);
void WritePileTypeAttribute(pugi::xml_node Node, const char* Name, double Value);
void WritePileTypeAttribute(pugi::xml_node Node, const char* Name, bool Value);
