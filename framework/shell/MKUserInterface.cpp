/*
 * Holds the process-wide pointer through which callers find the installed user interface, and maps
 * answers and message kinds to fixed names. Each scope saves the pointer it replaces and restores
 * it on destruction, so nested scopes must end in reverse order of creation.
 */
#include "MKUserInterface.h"

#include "MKException.h"

namespace {
// Borrowed, not owned: the installed object must outlive its scope.
TKUserInterface* gUserInterface = nullptr;
}

TKUserInterface::~TKUserInterface() = default;

bool IsAnswerOffered(TKAnswers Answers, TKAnswer Answer)
{
    switch (Answers) {
    case TKAnswers::Ok:
        return Answer == TKAnswer::Ok;
    case TKAnswers::OkCancel:
        return Answer == TKAnswer::Ok || Answer == TKAnswer::Cancel;
    case TKAnswers::YesNo:
        return Answer == TKAnswer::Yes || Answer == TKAnswer::No;
    case TKAnswers::YesNoCancel:
        return Answer == TKAnswer::Yes || Answer == TKAnswer::No || Answer == TKAnswer::Cancel;
    }
    // Reached only by a value outside the enumeration, which offers no answer.
    return false;
}

const char* AnswerName(TKAnswer Answer)
{
    switch (Answer) {
    case TKAnswer::Ok:
        return "OK";
    case TKAnswer::Cancel:
        return "Cancel";
    case TKAnswer::Yes:
        return "Yes";
    case TKAnswer::No:
        return "No";
    }
    return "?";
}

const char* MessageKindName(TKMessageKind Kind)
{
    switch (Kind) {
    case TKMessageKind::Information:
        return "Information";
    case TKMessageKind::Warning:
        return "Warning";
    case TKMessageKind::Error:
        return "Error";
    case TKMessageKind::Confirmation:
        return "Confirmation";
    }
    return "?";
}

TKUserInterface& UserInterface()
{
    // Callers that can do without a user interface test HasUserInterface first to avoid this
    // exception.
    if (!gUserInterface) throw Exception("No user interface is installed");
    return *gUserInterface;
}

bool HasUserInterface()
{
    return gUserInterface != nullptr;
}

TKUserInterfaceScope::TKUserInterfaceScope(TKUserInterface& UI) : previous_(gUserInterface)
{
    gUserInterface = &UI;
}

TKUserInterfaceScope::~TKUserInterfaceScope()
{
    gUserInterface = previous_;
}
