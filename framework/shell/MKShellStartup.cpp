#include "MKShellStartup.h"

#include <memory>

#include "MKException.h"
#include "MKSetUp.h"

namespace {

std::unique_ptr<TKPrinterList> gPrinter;
std::unique_ptr<TKMailBinding> gMail;

} // namespace

void CreateWinPrinter()
{
    gPrinter = std::make_unique<TKPrinterList>();
}

void FreeWinPrinter()
{
    gPrinter.reset();
}

bool HasWinPrinter()
{
    return gPrinter != nullptr;
}

TKPrinterList& WinPrinter()
{
    if (!gPrinter) throw Exception("The printer list has not been created");
    return *gPrinter;
}

void TKMailBinding::LoadMapiLibrary()
{
    MapiAvailable = false;
    MailtoAvailable = true;
}

void CreateMailBinding()
{
    gMail = std::make_unique<TKMailBinding>();
    gMail->LoadMapiLibrary();
}

void FreeMailBinding()
{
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

std::vector<std::string> TKShellStartup::StepNames()
{
    return {"printer list", "installation check", "mail binding"};
}

TKShellStartup::TKShellStartup()
{
    try {
        CreateWinPrinter();
        ++created_;
        CreateSetUp();
        ++created_;
        CreateMailBinding();
        ++created_;
    } catch (...) {
        FreeSteps();
        throw;
    }
}

TKShellStartup::~TKShellStartup()
{
    FreeSteps();
}

void TKShellStartup::FreeSteps() noexcept
{
    if (created_ >= 3) FreeMailBinding();
    if (created_ >= 2) FreeSetUp();
    if (created_ >= 1) FreeWinPrinter();
    created_ = 0;
}
