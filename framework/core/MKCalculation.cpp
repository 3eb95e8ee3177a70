/*
 * Passes a calculation's reports on to the handlers its driver assigned, with errors and warnings
 * counted on the way; only CheckAbort brings an answer back, which it turns into an exception.
 */
#include "MKCalculation.h"

#include "MKLanguage.h"
#include "MKStrings.h"

EKCalculationAbort::EKCalculationAbort() : Exception(UIText(SKCalculationAborted)) {}

TKCalculation::~TKCalculation() = default;

void TKCalculation::DoMessage(const std::string& Text)
{
    if (OnMessage) OnMessage(*this, Text);
}

void TKCalculation::DoError(const std::string& Text)
{
    // Counted first, so the handler already sees the new total.
    ++ErrorCount;
    if (OnError) OnError(*this, Text);
}

void TKCalculation::DoWarning(const std::string& Text)
{
    ++WarningCount;
    if (OnWarning) OnWarning(*this, Text);
}

void TKCalculation::DoProgress()
{
    if (OnProgress) OnProgress(*this, ProgressValue1, ProgressValue2);
}

void TKCalculation::DoNotify()
{
    if (OnNotify) OnNotify(*this);
}

void TKCalculation::CheckAbort()
{
    if (!OnAbortQuery) return;
    // A handler that leaves this untouched lets the run go on.
    bool abort = false;
    OnAbortQuery(*this, abort);
    if (abort) throw EKCalculationAbort();
}

void TKCalculation::ResetCounters()
{
    ErrorCount = 0;
    WarningCount = 0;
    ProgressValue1 = 0;
    ProgressValue2 = 0;
}
