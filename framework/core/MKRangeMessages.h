// The messages of a number outside its range, in one wording for every place that checks one: a
// table cell that refuses a typed or pasted value, and a numeric edit that takes the nearer bound.
// Both name the value as it was typed, where it stands and the range as the place shows it; the
// edit also names the value it took.
#pragma once

#include <string>

#include "MKLanguage.h"

// "The value %s in column %s row %d lies outside the range %s to %s."
extern const TSL SKCellOutOfRange;
// "The value %s of %s lies outside the range %s to %s and has been changed to %s."
extern const TSL SKValueClamped;
// "The value %s lies outside the range %s to %s and has been changed to %s." (no name known)
extern const TSL SKValueClampedUnnamed;

// A cell's refusal: Column is the column's caption as its heading shows it (quoted), or its
// number where the heading has no text.
std::string CellOutOfRangeMessage(const std::string& Value, const std::string& Column, int Row,
                                  const std::string& Minimum, const std::string& Maximum);
// An edit's clamp: Quantity is the name of the field (its label), empty when there is none.
std::string ValueClampedMessage(const std::string& Value, const std::string& Quantity, const std::string& Minimum,
                                const std::string& Maximum, const std::string& Taken);
// The caption a heading of lines shows, as one line: the lines without the unit line ("[...]"),
// joined by a blank, a line that ends in a hyphen without one ("Gamma-", "unsat": "Gamma-unsat").
std::string HeadingCaptionText(const std::string& Heading);
