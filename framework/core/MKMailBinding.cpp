/*
 * Keeps one process-wide mail binding: CreateMailBinding stores it in gMail after LoadMapiLibrary
 * has set its flags, so MailBinding hands out a detected object, and FreeMailBinding unloads
 * before it destroys and does nothing when repeated.
 */
#include "MKMailBinding.h"

#include <memory>

#include "MKException.h"

namespace {

std::unique_ptr<TKMailBinding> gMail;

} // namespace

void TKMailBinding::LoadMapiLibrary()
{
    MapiAvailable = false;
    MailtoAvailable = true;
}

void TKMailBinding::UnloadMapiLibrary()
{
    MapiAvailable = false;
}

void CreateMailBinding()
{
    auto mail = std::make_unique<TKMailBinding>();
    mail->LoadMapiLibrary();
    gMail = std::move(mail);
}

void FreeMailBinding()
{
    if (gMail) gMail->UnloadMapiLibrary();
    gMail.reset();
}

bool HasMailBinding()
{
    return gMail != nullptr;
}

TKMailBinding& MailBinding()
{
    if (!gMail) throw Exception("The mail binding has not been created");
    return *gMail;
}
