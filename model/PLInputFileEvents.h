// The read-message relay of project reads.
//
// Readers of single sections that convert old data (pile types, calculation options) report
// what they changed through the relay of the read in progress:
//
//   if (FoundationReadEvents) FoundationReadEvents->DoReadMessage(text);
//
// The main window creates a relay around each project read, points FoundationReadEvents at it
// (TPLFoundationReadEventsScope does both), collects the messages and shows them afterwards.
// The project reader uses the same relay for its own fix-ups (shortened position names, a
// rotation that could not be converted).
#pragma once

#include <functional>
#include <string>
#include <vector>

class TPLFoundationReadEvents {
public:
    using TReadMessageEvent =
        std::function<void(TPLFoundationReadEvents& Sender, const std::string& Message)>;

    TPLFoundationReadEvents() = default;
    ~TPLFoundationReadEvents();
    TPLFoundationReadEvents(const TPLFoundationReadEvents&) = delete;
    TPLFoundationReadEvents& operator=(const TPLFoundationReadEvents&) = delete;

    TReadMessageEvent OnReadMessage;
    std::vector<std::string> Messages;

    // Calls OnReadMessage when it is assigned; nothing otherwise.
    void DoReadMessage(const std::string& Message);
    // OnReadMessage set to a handler that appends the message to Messages.
    void CollectMessages();
};

// The relay of the read in progress; null when no read is in progress.
extern TPLFoundationReadEvents* FoundationReadEvents;

// Reports Message through FoundationReadEvents when a relay exists; dropped otherwise.
void ReportReadMessage(const std::string& Message);

// Creates a collecting relay and installs it as FoundationReadEvents for its lifetime; the
// relay that was installed before is put back afterwards.
class TPLFoundationReadEventsScope {
public:
    TPLFoundationReadEventsScope();
    ~TPLFoundationReadEventsScope();
    TPLFoundationReadEventsScope(const TPLFoundationReadEventsScope&) = delete;
    TPLFoundationReadEventsScope& operator=(const TPLFoundationReadEventsScope&) = delete;

    TPLFoundationReadEvents& Events() { return events_; }
    const std::vector<std::string>& Messages() const { return events_.Messages; }

private:
    TPLFoundationReadEvents events_;
    TPLFoundationReadEvents* saved_ = nullptr;
};
