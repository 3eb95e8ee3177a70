// The base of calculation objects that run inside the program: free messages, counted error and
// warning messages, progress, a notification and the cancel question. The driver assigns the
// events it wants; unassigned events are skipped. A positive answer to the cancel question
// (CheckAbort) raises EKCalculationAbort, which is also how the report engine and the kernel
// binding end their work when the user cancels.
#pragma once

#include <functional>
#include <string>

#include "MKException.h"

// A run stopped by the user. The default message is "Calculation aborted by user" in the
// interface language.
class EKCalculationAbort : public Exception {
public:
    EKCalculationAbort();
    using Exception::Exception;
};

class TKCalculation {
public:
    using TMessageEvent = std::function<void(TKCalculation& Sender, const std::string& Text)>;
    using TProgressEvent = std::function<void(TKCalculation& Sender, int Value1, int Value2)>;
    using TNotifyEvent = std::function<void(TKCalculation& Sender)>;
    using TAbortQueryEvent = std::function<void(TKCalculation& Sender, bool& Abort)>;

    TKCalculation() = default;
    virtual ~TKCalculation();
    TKCalculation(const TKCalculation&) = delete;
    TKCalculation& operator=(const TKCalculation&) = delete;

    // Number of DoError / DoWarning calls since the last ResetCounters.
    int ErrorCount = 0;
    int WarningCount = 0;
    // Progress values that descendants set and DoProgress passes on.
    int ProgressValue1 = 0;
    int ProgressValue2 = 0;

    TMessageEvent OnMessage;
    TMessageEvent OnError;
    TMessageEvent OnWarning;
    TProgressEvent OnProgress;
    TNotifyEvent OnNotify;
    TAbortQueryEvent OnAbortQuery;

    virtual void DoMessage(const std::string& Text);
    // ErrorCount + 1 (also without a handler), then OnError.
    virtual void DoError(const std::string& Text);
    // WarningCount + 1 (also without a handler), then OnWarning.
    virtual void DoWarning(const std::string& Text);
    virtual void DoProgress();
    virtual void DoNotify();
    // Asks OnAbortQuery when assigned; raises EKCalculationAbort when it answers True.
    virtual void CheckAbort();
    // Counters and progress values back to 0.
    virtual void ResetCounters();
};
