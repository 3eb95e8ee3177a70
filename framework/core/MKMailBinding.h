// The mail binding: whether the program can hand a mail to a mail library of its own. Made by
// the framework's start-up object as its last step, which detects the library, and freed first.
// This system has no such library to load, so the detection always finds none and mail is
// never sent by the program itself: the support mail goes through a "mailto:" address that the
// desktop's mail program opens, which is always available.
#pragma once

class TKMailBinding {
public:
    // No mail library: unavailable. Mail goes through "mailto:" (MailtoAvailable).
    bool MapiAvailable = false;
    bool MailtoAvailable = true;
    // Detects the mail library: there is none on this system, so MapiAvailable stays false
    // and nothing is loaded.
    void LoadMapiLibrary();
    // Lets go of what LoadMapiLibrary loaded (nothing here) and marks the library unavailable.
    void UnloadMapiLibrary();
};

void CreateMailBinding();
void FreeMailBinding();
bool HasMailBinding();
// Raises Exception when the binding has not been made.
TKMailBinding& MailBinding();
