/*
 * Gives a model item its name and the text form of that name. The Safe pair is the outer entry: it
 * calls the virtual read or write inside its try block, so failures in a descendant's override are
 * translated too. Reading and assigning both store through the virtual SetName, which keeps a
 * descendant's name rules in force.
 */
#include "MKObject.h"

#include <exception>
#include <string_view>

#include "MKItemRef.h"
#include "MKLanguage.h"
#include "MKStrings.h"
#include "MKTextFile.h"
#include "MKUtils.h"

TKObject::~TKObject()
{
    // The windows' references to this item let go of it (MKItemRef.h).
    TKItemRefs::Freed(this);
}

std::unique_ptr<TKObject> TKObject::NewInstance() const
{
    // A descendant without its own override would yield a plain TKObject here.
    return std::make_unique<TKObject>();
}

void TKObject::SetName(const std::string& value)
{
    name_ = value;
}

void TKObject::Assign(const TKObject& source)
{
    if (&source != this) SetName(source.GetName());
}

void TKObject::ReadFromFile(TKTextReader& F, int /*Version*/)
{
    if (skipTextIO_) return;
    SetName(Trim(F.ReadLine()));
}

void TKObject::WriteToFile(TKTextWriter& F, int /*Version*/)
{
    if (skipTextIO_) return;
    F.WriteLine(name_);
}

double TKObject::GetValue(const std::string& /*parameterName*/) const
{
    return 0.0;
}

void TKObject::SetValue(const std::string& /*parameterName*/, double /*value*/) {}

bool TKObject::SafeReadFromFile(TKTextReader& F, int Version)
{
    try {
        ReadFromFile(F, Version);
    } catch (const ETextFileError&) {
        // Has to run inside the handler, because it nests the exception being handled.
        std::throw_with_nested(EKObjectFileError(EnglishText(SKInputFileReadError)));
    }
    return true;
}

bool TKObject::SafeWriteToFile(TKTextWriter& F, int Version)
{
    try {
        WriteToFile(F, Version);
    } catch (const ETextFileError&) {
        std::throw_with_nested(EKObjectFileError(EnglishText(SKInputFileWriteError)));
    }
    return true;
}
