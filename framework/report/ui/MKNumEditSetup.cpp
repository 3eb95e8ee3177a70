/*
 * Turns one parameter definition into the limits, default and hint of a numeric edit. The format
 * string yields the value type, and that type decides whether the integer or the floating-point
 * getters are asked.
 */
#include "MKNumEditSetup.h"

#include "MKLanguage.h"
#include "MKNumEdit.h"

TValueTypeSet ParameterTypeToValueType(TParameterValueType type)
{
    switch (type) {
    case ptInteger:
        return AsInt;
    case ptFixed:
        return AsFixed;
    case ptExponent:
        return AsExpo;
    case ptGeneral:
        return AsGeneral;
    default:
        return AsInt;
    }
}

void SetupNumEditFromParameter(const TKParameters& parameters, TNumEdit& edit, std::string_view name)
{
    TParameterValueType type = ptInteger;
    int width = 0;
    int decimals = 0;
    TKParameters::ParseFormat(parameters.GetFormat(name), type, width, decimals);
    const TValueTypeSet valueType = ParameterTypeToValueType(type);
    // Fixed-point values take their length from the registry's display length, the other types
    // from the width in the format.
    const int length = valueType == AsFixed ? parameters.GetDisplayLength(name) : width;
    if (valueType == AsInt) {
        edit.SetRange(valueType, parameters.GetMinimumInteger(name), parameters.GetMaximumInteger(name), length,
                      decimals);
        edit.SetValue(parameters.GetDefaultInteger(name));
    } else {
        edit.SetRange(valueType, parameters.GetMinimumFloat(name), parameters.GetMaximumFloat(name), length,
                      decimals);
        edit.SetValue(parameters.GetDefaultFloat(name));
    }
    // A name without texts leaves the edit's tooltip as it was.
    const int index = parameters.IndexOf(name);
    if (index >= 0 && parameters.HasTextsAt(index))
        edit.setToolTip(QString::fromStdString(parameters.GetDescription(name, GetInterfaceLanguage())));
}
