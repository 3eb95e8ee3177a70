// What the installation check (TKSetUp, MKSetUp.h) of this program looks for: the table of
// characteristic soil values, the calculation kernel library in its place and the kernel's
// version. The windows run the check with their download question; a batch run with an argument
// runs it silently and records a missing data file in its log (exit code -7, nothing calculated).
//
//   ConfigureInstallationCheck(SetUp());
//   RunBatchInstallationCheck(SetUp(), core);   // before core.RunBatchMode()
#pragma once

#include <string>

class TKMainFormCore;
class TKSetUp;

// The least version of the kernel library the program works with.
inline constexpr const char* kRequiredKernelVersion = "1.0.0.0";

// The kernel library's "FileVersion" ('' when it cannot be read: no such file, no version export,
// a library that does not load); EDllDamagedError when the library is damaged (loading it or its
// version export ended the child process that asked it).
std::string ReadKernelLibraryVersion(const std::string& Library);

// The data files, the kernel library and its version into Check.
void ConfigureInstallationCheck(TKSetUp& Check);

// The check without messages on screen: a missing data file leaves Core's exit code -7 and the
// check's messages for the batch log (a kernel library problem is not recorded: the run goes on
// and each calculation reports it). True when the data files are in place.
bool RunBatchInstallationCheck(TKSetUp& Check, TKMainFormCore& Core);
