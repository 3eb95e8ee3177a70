// Failures of run-time loaded libraries, the texts of the calculation kernel's status codes and
// the reading of a library's version information.
//
// Version information of our run-time libraries: every such library exports
//
//     extern "C" const char* PyloraGetVersionValue(const char* name);
//
// which returns the value of "CompanyName", "FileVersion", "LegalCopyright", "LegalTrademarks" or
// "ProductName" (a zero-terminated UTF-8 text that stays valid while the library is loaded), or
// nullptr when the library has no such value. ReadDllVersionInfo loads the library only from an
// absolute path (never by bare name through a search path) and asks that export in a child
// process of its own, so that a damaged library (a cut file that faults while it is mapped, an
// export that crashes or does not return) ends that child and never the program; the program's
// own modules are left as they are.
#pragma once

#include <string>

#include "MKException.h"

// The name of the version export (see above) and its type.
inline constexpr const char* kVersionExportName = "PyloraGetVersionValue";
extern "C" {
typedef const char* (*TPyloraGetVersionValue)(const char* name);
}

// Loading the library or reading its version information failed for a reason the system reports;
// HelpContext holds the system's error number where there is one (0 otherwise).
class EDllWindowsError : public Exception {
public:
    explicit EDllWindowsError(const std::string& message, int helpContext = 0)
        : Exception(message), HelpContext(helpContext)
    {
    }
    int HelpContext;
};
// The library is damaged: loading it or asking its version export ended or stopped the process
// that did it.
class EDllDamagedError : public EDllWindowsError {
public:
    using EDllWindowsError::EDllWindowsError;
};
// The library was not found: "The dll could not be found.: " + the library name.
PYLORA_EXCEPTION(EDllGeneralError, Exception);
// A standard failure reported by a calculation library.
PYLORA_EXCEPTION(EDllStandardError, Exception);
// A failure of the input model, caught by the routine that opens a project.
PYLORA_EXCEPTION(EDllBelgianModelError, Exception);

// What the child that loads a library and reads its version said, as its wait status and its
// answer tell: the answer when it is complete and no signal ended the child (an exit code of its
// own does not count); EDllDamagedError when a signal ended it; EDllWindowsError when it ended
// without a complete answer.
std::string ProbeVerdict(const std::string& Path, int Status, const std::string& Answer);
bool IsCompleteProbeAnswer(const std::string& Answer);

// The English text of a status code that the calculation kernel returns ("Unknown Error" for a
// code without text). Never fails.
std::string GetKernelStatusText(int Code);
void GetKernelStatusText(int Code, std::string& Text);

// Loads the library at the absolute path DllName, fills FileName with its full path and the other
// outputs with the values its version export has; an output whose value the library does not have
// keeps what the caller passed. EDllGeneralError when the path is not absolute, the file does not
// exist or it cannot be loaded; EDllWindowsError when the library has no version export or is
// damaged (loading it or its export ended or stopped the child: "The library ... is damaged: ...").
// The library is asked once per file: the answer of a file read before (the same file, unchanged)
// is given again.
void ReadDllVersionInfo(const std::string& DllName, std::string& FileName, std::string& CompanyName,
                        std::string& FileVersion, std::string& LegalCopyright, std::string& LegalTrademarks,
                        std::string& ProductName);
// Starts the child that ReadDllVersionInfo asks for the library's version, ahead of the question,
// so that it loads the library while the program goes on starting; ReadDllVersionInfo for the
// same name then takes its answer. Does nothing where ReadDllVersionInfo would not probe (no
// absolute path, no file), or when a probe started so is still waiting.
void StartLibraryVersionProbe(const std::string& DllName);
// How long the child that reads a library's version may be silent at each step (loading the
// library, each of the five values): a library that answers each within it is read however long
// it takes in all; one that stays silent for it is "The library <path> is damaged: it did not
// answer its version export for "<value>" within 20 seconds." (or "loading it did not end within
// 20 seconds."), and its child is ended. Tests set a shorter limit (0: the default).
inline constexpr int kLibraryProbeMilliseconds = 20000;
void SetLibraryProbeMilliseconds(int Milliseconds);
// The probing process's side (the library host's "probe"): loads the library at Path, writes the
// answer to Fd and ends the process.
[[noreturn]] void ServeLibraryProbe(int Fd, const std::string& Path);

// The full path of the library; '' when it cannot be found (other failures pass).
std::string GetDllFileName(const std::string& DllName);
// The "FileVersion" value of the library; '' when it cannot be found (other failures pass).
std::string GetDllFileVersion(const std::string& DllName);
