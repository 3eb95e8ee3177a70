/*
 * Builds the texts that tell a user a value lies outside its range, and turns a table heading of
 * several lines into one caption. Each message function picks a text in the interface language and
 * fills its placeholders from one list of arguments. That list is the same for every language, so
 * the placeholders must keep their order and kind in each translation.
 */
#include "MKRangeMessages.h"

#include "MKNumbers.h"
#include "MKUtils.h"

const TSL SKCellOutOfRange{"De waarde %s in kolom %s rij %d ligt buiten het bereik %s tot %s.",
                           "The value %s in column %s row %d lies outside the range %s to %s.",
                           "The value %s in column %s row %d lies outside the range %s to %s.",
                           "The value %s in column %s row %d lies outside the range %s to %s.",
                           "The value %s in column %s row %d lies outside the range %s to %s."};
const TSL SKValueClamped{"De waarde %s van %s ligt buiten het bereik %s tot %s en is gewijzigd in %s.",
                         "The value %s of %s lies outside the range %s to %s and has been changed to %s.",
                         "The value %s of %s lies outside the range %s to %s and has been changed to %s.",
                         "The value %s of %s lies outside the range %s to %s and has been changed to %s.",
                         "The value %s of %s lies outside the range %s to %s and has been changed to %s."};
const TSL SKValueClampedUnnamed{"De waarde %s ligt buiten het bereik %s tot %s en is gewijzigd in %s.",
                                "The value %s lies outside the range %s to %s and has been changed to %s.",
                                "The value %s lies outside the range %s to %s and has been changed to %s.",
                                "The value %s lies outside the range %s to %s and has been changed to %s.",
                                "The value %s lies outside the range %s to %s and has been changed to %s."};

// Row is the one number among the arguments and goes to the "%d"; it is printed as passed. The
// other values arrive as text, already written the way the caller wants them shown.
std::string CellOutOfRangeMessage(const std::string& Value, const std::string& Column, int Row,
                                  const std::string& Minimum, const std::string& Maximum)
{
    return FormatPoint(UIText(SKCellOutOfRange), {Value, Column, Row, Minimum, Maximum});
}

std::string ValueClampedMessage(const std::string& Value, const std::string& Quantity, const std::string& Minimum,
                                const std::string& Maximum, const std::string& Taken)
{
    // Without a quantity the sentence has four placeholders instead of five, so it needs its own
    // text and a shorter list.
    if (Quantity.empty()) return FormatPoint(UIText(SKValueClampedUnnamed), {Value, Minimum, Maximum, Taken});
    return FormatPoint(UIText(SKValueClamped), {Value, Quantity, Minimum, Maximum, Taken});
}

// "Pile\nlength\n[m]" becomes "Pile length". A line ending in a hyphen is joined without a space
// and keeps the hyphen: "Pre-\nstress" gives "Pre-stress".
std::string HeadingCaptionText(const std::string& Heading)
{
    std::string caption;
    std::string rest = Heading;
    for (;;) {
        const auto end = rest.find('\n');
        const std::string line = Trim(rest.substr(0, end));
        // Only a line that is bracketed as a whole counts as a unit, so "Length [m]" on one line
        // stays complete. The length test keeps a lone bracket from passing.
        const bool unit = line.size() >= 2 && line.front() == '[' && line.back() == ']';
        if (!line.empty() && !unit) {
            if (!caption.empty() && caption.back() != '-') caption += ' ';
            caption += line;
        }
        // Must come before the next step: npos + 1 wraps to 0, and the last line would be read
        // again without end.
        if (end == std::string::npos) break;
        rest = rest.substr(end + 1);
    }
    return caption;
}
