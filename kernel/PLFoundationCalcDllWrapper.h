// The program's binding to the calculation kernel library (PLKernelLibrary.h): loads the library
// on first use from an absolute path, resolves its exports by name, holds one kernel handle per
// calculation, registers the caller's callbacks, hands over the kernel document, asks the kernel to
// validate and to run, reads the result document back and turns every non-zero result code into
// EPLFoundationCalcDllWrapper with a message (a user abort into EKCalculationAbort).
//
// One calculation, as the main window and the batch runner do it (RunKernelCalculation below does
// exactly this):
//
//   TPLFoundationCalcDllWrapper dll;                        // loads the library, CreateHandle
//   dll.RegisterCallBacks(abortQuery, progress);
//   dll.SetInputGlobals(&project);
//   dll.SetBaseFileName("/path/case");                      // input file name without extension
//   dll.IsWriteDumpfile = true;
//   dll.Load(); dll.Validate();                             // Validate raises on a forbidding message
//   if (dll.HasValidationWarnings()) show(dll.GetValidationMessagesText());
//   dll.Run();
//   if (dll.HasCalculationWarnings()) show(dll.GetCalculationMessagesText());
//   dll.Destroy();                                          // DestroyHandle; the destructor does it too
//
// Each binding runs the kernel in a child process of its own (PLKernelProcess.h) unless
// SetKernelRunsApart(false): a kernel that breaks down then ends that child and the call raises
// EAbortedMain, the program goes on. The callbacks are called in the program, as the kernel calls
// them in the child.
//
// The library file: the path set with SetKernelLibraryPath (from the program settings) when not
// empty, else "libZentraFoundationCalc.so" in the program's own folder. It is never looked up by
// bare name through the system's search path. It stays loaded until UnloadKernelLibrary (module
// finalisation).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "MKException.h"
#include "MKSerializerRun.h"
#include "PLKernelLibrary.h"
#include "PLKernelProcess.h"

class TPLGlobals;
class TKSoilList;

// Every failure of the binding.
PYLORA_EXCEPTION(EPLFoundationCalcDllWrapper, Exception);
// The results could not be written (a full disk): no fault of the project's input.
PYLORA_EXCEPTION(EPLResultsNotWritten, EPLFoundationCalcDllWrapper);

// ---- The kernel library (one per process) -------------------------------------------------------

// The absolute path of the kernel library; empty: the program folder's libZentraFoundationCalc.so.
// A relative path is refused when the library is loaded.
void SetKernelLibraryPath(const std::string& Path);
// The path the next load uses.
std::string GetKernelLibraryPath();
// Loads the library when it is not loaded; EPLFoundationCalcDllWrapper "<reason>: <library>".
void LoadKernelLibrary();
// A value of the loaded library's version information (MKDllErrors.h); loads the library when it
// is not loaded; "" when the library has no such value.
std::string GetKernelLibraryVersionValue(const std::string& Name);
// A kernel library tells what it is in its version information: a stand-in (a library that exercises
// the program and calculates no design) answers "StandIn" to "SpecialBuild". Its results are
// marked as such in the results dump and in every view of them; a real kernel's are not.
inline constexpr const char* kKernelKindVersionName = "SpecialBuild";
inline constexpr const char* kKernelKindStandin = "StandIn";
bool IsStandinKernelLibrary();
// Frees the library when loaded and clears the export table. Never raises.
void UnloadKernelLibrary() noexcept;
bool IsKernelLibraryLoaded();
// Whether the export of the table index (0..8, the order of kKernelExportNames) has been looked up.
bool IsKernelExportResolved(int Index);

class TPLFoundationCalcDllWrapper {
public:
    using TAbortQuery = std::function<bool()>;
    using TProgress = std::function<void(int Percent)>;

    // Loads the library on first use and creates the kernel handle.
    TPLFoundationCalcDllWrapper();
    // Destroy when not yet done; failures are swallowed here (call Destroy to see them).
    ~TPLFoundationCalcDllWrapper();
    TPLFoundationCalcDllWrapper(const TPLFoundationCalcDllWrapper&) = delete;
    TPLFoundationCalcDllWrapper& operator=(const TPLFoundationCalcDllWrapper&) = delete;

    // Frees the result model and the messages, then DestroyHandle; a non-zero code raises
    // "Cannot destroy calculation handle; <code text>". A second call does nothing.
    void Destroy();

    // Passes a callback address of kind 0 (TKernelAbortQuery) or 1 (TKernelProgressCallback) to
    // the kernel; a non-zero code raises "Cannot attach callback function".
    void RegisterCallBack(std::int32_t Kind, void* Callback);
    // Registers the binding's own two callbacks, which call AbortQuery (true: stop) and Progress
    // while this binding runs. Exceptions of either never reach the kernel: an abort query that
    // fails counts as a request to stop, a failing progress call is ignored.
    void RegisterCallBacks(TAbortQuery AbortQuery, TProgress Progress);

    void SetInputGlobals(TPLGlobals* Globals) { InputGlobals = Globals; }
    void SetBaseFileName(const std::string& Name) { BaseFileName = Name; }

    // Builds the kernel document of the input root (TPLGlobalsXMLSerializer) and loads it (apart,
    // the document goes to the kernel's process as it is written, never held whole):
    // "No PYLORA Globals assigned" without a root; "Load of XML input failed; <code text>".
    void Load();
    // Loads a ready kernel document text.
    void LoadXml(const std::string& Text);
    // Validates; "Validation failed; <code text>". Then reads the messages: when one forbids the
    // run, raises "The next errors were encountered: " with each message on a line of its own,
    // and Run will not call the kernel.
    void Validate();
    // Runs: with IsWriteDumpfile the section that names the kernel is first appended to the results
    // dump (BaseFileName + ".pld", when it exists). Code 2 raises EKCalculationAbort, 6 "Run of calculation failed; <exception text>"
    // (with a CR and "Read of output failed too." when the result cannot be read), any other
    // non-zero code its text.
    void Run();
    // Reads the result document in pieces into the run status and the messages (and the result
    // model, without the echoed input); "Read of result XML failed; <code text>", a negative size
    // raises a range error, an answer that is cut or damaged "Read of result XML failed; The input
    // XML string is unreadable." CR LF <cause>.
    void ReadResults();
    // The result document of the last ReadResults without the echo of the input (the Input
    // element), which is left out as the answer is read in pieces: the run record, the messages
    // and the output part. ResultGlobals holds no echoed input either.
    const std::string& GetResultText() const { return resultText_; }

    // The kernel's answer is read once per kernel call (Load, Validate, Run): the two questions
    // below read it only when no read since that call succeeded, so that a large project's
    // echoed input is not parsed twice over for the same answer.
    //
    // ReadResults; true when there are validation messages and none forbids the run or aborted.
    bool HasValidationWarnings();
    void GetValidationMessagesText(std::string& Text) const;
    std::string GetValidationMessagesText() const;
    // ReadResults; true when there are run-time messages and none aborted.
    bool HasCalculationWarnings();
    void GetCalculationMessagesText(std::string& Text) const;
    std::string GetCalculationMessagesText() const;
    // The text the caller reports after a failure: "The next errors were encountered: " and every
    // validation and run-time message when there are any, else Fallback.
    std::string GetErrorReport(const std::string& Fallback) const;

    std::int32_t Handle = 0;
    TPLGlobals* InputGlobals = nullptr; // not owned
    std::unique_ptr<TPLGlobals> ResultGlobals;
    std::string RunStatus;
    std::string RunException;
    std::unique_ptr<TKCalculationMessageList> ValidationMessages;
    std::unique_ptr<TKCalculationMessageList> RunTimeMessages;
    std::string BaseFileName = "Default";
    bool IsWriteDumpfile = false;

private:
    void ParseResults(std::string Text);
    // Gives the caller a turn in the program's own long stretches of the exchange (the document
    // as it is built, the answer as it is read): the abort query, which keeps the caller's wait
    // window alive; a stop raises EKCalculationAbort as the kernel's own abort does.
    void Pump();
    void LoadWith(const std::function<void(pugi::xml_writer&)>& Write);
    // ReadResults unless the kernel's answer since its last call has been read already.
    void ReadResultsOnce();
    std::string ReadFailureReason(const EPLFoundationCalcDllWrapper& Failure) const;
    void WriteKernelSection();
    // A value of the kernel library's version information, asked where the kernel runs.
    std::string KernelVersionValue(const std::string& Name);
    void FreeResultModel() noexcept;

    std::unique_ptr<TKSoilList> resultSoils_;
    std::string resultText_;
    TAbortQuery abortQuery_;
    TProgress progress_;
    bool destroyed_ = false;
    bool runForbidden_ = false;
    // A read of the kernel's answer succeeded after its last call.
    bool answerRead_ = false;
    std::unique_ptr<TPLKernelProcess> process_; // the kernel's own process; none: the kernel runs here
};

// The result of one calculation through the binding, for the caller to log and show.
struct TPLKernelRunReport {
    bool Succeeded = false;
    bool Aborted = false;
    std::string ValidationWarnings;  // texts of the validation warnings, one per line
    std::string CalculationWarnings; // texts of the run-time warnings
    std::string ErrorText;           // what failed (the error report of the binding)
};

// One calculation in the program's calling order: create, callbacks, input root and base file
// name, dump file on, Load, Validate (warnings), Run (warnings); on a binding failure the results
// are read (failures ignored) and the error report made; an abort gives its message. The results
// dump's frame (header, input echo, end marker) is the caller's. Never raises for kernel failures;
// a library that cannot be loaded is reported as an error too.
TPLKernelRunReport RunKernelCalculation(TPLGlobals& Project, const std::string& BaseFileName,
                                        TPLFoundationCalcDllWrapper::TAbortQuery AbortQuery,
                                        TPLFoundationCalcDllWrapper::TProgress Progress);
