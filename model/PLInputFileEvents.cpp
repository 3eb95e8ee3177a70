/*
 * Passes each reported message to the relay the global pointer names, whose handler stores it with
 * the sender. A scope installs its own relay and restores the previous one when it ends, so nested
 * scopes must end in reverse order of creation.
 */
#include "PLInputFileEvents.h"

TPLFoundationReadEvents* FoundationReadEvents = nullptr;

TPLFoundationReadEvents::~TPLFoundationReadEvents()
{
    Messages.clear();
}

void TPLFoundationReadEvents::DoReadMessage(const std::string& Message)
{
    if (OnReadMessage) OnReadMessage(*this, Message);
}

void TPLFoundationReadEvents::CollectMessages()
{
    OnReadMessage = [](TPLFoundationReadEvents& sender, const std::string& message) {
        sender.Messages.push_back(message);
    };
}

void ReportReadMessage(const std::string& Message)
{
    if (FoundationReadEvents) FoundationReadEvents->DoReadMessage(Message);
}

TPLFoundationReadEventsScope::TPLFoundationReadEventsScope() : saved_(FoundationReadEvents)
{
    events_.CollectMessages();
    FoundationReadEvents = &events_;
}

TPLFoundationReadEventsScope::~TPLFoundationReadEventsScope()
{
    FoundationReadEvents = saved_;
}
