/*
 * Holds the chart's message texts in one fixed table and looks them up by row, then by language
 * slot.
 */
#include "UIChartStrings.h"

#include <array>

#include "UIChartTypes.h"

namespace {

TSL Row(const char* dutch, const char* english)
{
    return TSL{dutch, english, english, english, english};
}

const std::array<TSL, kUIChartMessageCount>& Table()
{
    // Built at the first call and kept until the program ends, so references handed out stay
    // valid. A row's position is its TUIChartMessage value, so moving one changes which text a
    // message gets.
    static const std::array<TSL, kUIChartMessageCount> table = {
        Row(" Incorrecte schaal ", " Invalid scale "),
        Row(" Incorrecte ", " Invalid "),
        Row(" schaal ", " scale "),
        Row("incorrecte datum-tijd schaal", "invalid DateTime scale"),
        Row("incorrecte", "invalid"),
        Row("datum-tijd", "DateTime"),
        Row("schaal", "scale"),
        Row("Datum-tijd verdeling is kleiner dan 1 sec", "Tick distance DateTime scale is below 1 sec"),
        Row("Datum-tijd", "Tick distance"),
        Row("verdeling", "DateTime scale"),
        Row("is kleiner dan", "is below"),
        Row("1 sec", "1 sec"),
        Row(" Incorrecte schaal ", " Invalid scale "),
        Row("incorrecte datum-tijd schaal", "invalid DateTime scale"),
        Row("Datum-tijd verdeling is kleiner dan 1 sec", "Tick distance DateTime scale is below 1 sec"),
        Row("Datum-tijd schaal", "DateTime scale"),
        Row(" Incorrect ", " Invalid "),
        Row("Illegale waarde", "Illegal value"),
    };
    return table;
}

}  // namespace

const TSL& UIChartMessage(int row)
{
    // std::array does not check the index in operator[], and the cast below would turn a negative
    // row into a huge one.
    if (row < 0 || row >= kUIChartMessageCount)
        throw EUIChartError("Range error");
    return Table()[static_cast<std::size_t>(row)];
}

const std::string& UIChartText(int row, int language)
{
    return SLText(UIChartMessage(row), language);
}
