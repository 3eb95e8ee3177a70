/*
 * Ties this program's requirements to the general setup check and runs that check silently for a
 * batch run, handing a non-zero exit code and its messages to the batch core.
 * ConfigureInstallationCheck has to come before RunBatchInstallationCheck, which executes the
 * check with whatever requirements are already in it.
 */
#include "PLInstallationCheck.h"

#include <exception>

#include "MKCPTClassification.h"
#include "MKDllErrors.h"
#include "MKMainFormCore.h"
#include "MKSetUp.h"
#include "PLFoundationCalcDllWrapper.h"

std::string ReadKernelLibraryVersion(const std::string& Library)
{
    try {
        return GetDllFileVersion(Library);
    } catch (const EDllDamagedError&) {
        // A damaged library is named as such, not as one of an unknown version.
        throw;
    } catch (const std::exception&) {
        return {};
    }
}

void ConfigureInstallationCheck(TKSetUp& Check)
{
    Check.RequiredDataFiles = {CPTClassification().TableFileName};
    Check.KernelLibrary = GetKernelLibraryPath();
    Check.RequiredKernelVersion = kRequiredKernelVersion;
    Check.KernelVersionProbe = [](const std::string& Library) { return ReadKernelLibraryVersion(Library); };
}

bool RunBatchInstallationCheck(TKSetUp& Check, TKMainFormCore& Core)
{
    Check.Messages.clear();
    Check.ExitCode = 0;
    // Nothing is shown in a batch run with an argument.
    Check.OnMessage = [](const std::string&) {};
    // OnMessage is emptied on both ways out, so the silent handler never outlives the run; a
    // handler set before the call is not put back.
    try {
        Check.Execute();
    } catch (...) {
        Check.OnMessage = nullptr;
        throw;
    }
    Check.OnMessage = nullptr;
    if (Check.ExitCode == 0) return true;
    Core.ExitCode = Check.ExitCode;
    Core.SetupMessages = Check.Messages;
    return false;
}
