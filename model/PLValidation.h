// The message functions behind every validation message of the foundation model.
//
// Each clears Msg first and leaves it empty when the value is acceptable; otherwise Msg is one
// line ending in a carriage return. Reals are shown in general notation with up to 15
// significant digits and the process decimal separator, integers as plain decimal text.
//
//   CheckRealRange("Trajectory begin", "m", msg, 1500, 1000, -1000);
//   // " - Trajectory begin (1500 m) is outside its limits (-1000 - 1000)\r"
#pragma once

#include <cstdint>
#include <string>

#include "MKException.h"

// A name or text that the input file cannot store (a character outside Windows-1252).
PYLORA_EXCEPTION(EPLTextNotStorable, Exception);

// Acceptable when Min <= Value <= Max; otherwise
// " - " + Name + " (" + Value + " " + UnitText + ") is outside its limits (" + Min + " - " + Max + ")" + CR.
void CheckRealRange(const std::string& Name, const std::string& UnitText, std::string& Msg, double Value,
                    double Max, double Min);

// The same test and text for 32-bit integers (an empty unit still leaves the blank before ")").
void CheckIntegerRange(std::int32_t Value, const std::string& Name, const std::string& UnitText,
                       std::int32_t Max, std::int32_t Min, std::string& Msg);

// Unacceptable when -1e-5 < Value < 1e-5: " - " + Name + " can not be zero!" + CR.
void CheckNotZero(const std::string& Name, std::string& Msg, double Value);

// Acceptable when Value > OtherValue; otherwise
// " - " + Name + " (" + Value + ") must be larger than " + OtherName + " (" + OtherValue + ")." + CR.
void CheckLargerThan(const std::string& Name, const std::string& OtherName, std::string& Msg, double Value,
                     double OtherValue);

// The real as the messages show it (general notation, 15 digits, process separator).
std::string ValidationRealText(double Value);

// Raises EPLTextNotStorable when Text holds a character the input file (Windows-1252) cannot
// store: "<What> holds the character U+03C6 'φ', which cannot be stored in the input file."
void CheckStorableText(const std::string& What, const std::string& Text);
// The same for the name of an item: <What> is "The name of <Kind> "<Name>"", made only when the
// name cannot be stored.
void CheckStorableName(const char* Kind, const std::string& Name);
