// The kernel library runs in a process of its own: a child started for each calculation binding.
// A fault inside the kernel (a stray pointer, an abort, a stack overflow) then ends that child
// only; the program sees the child gone and raises EAbortedMain, and the user keeps the project
// and the program.
//
// The child is the program's library host (MKLibraryHost.h) started afresh with the kernel
// library path of the calling process and its environment; only where the program has no host is
// it a copy of the program made by fork. Program and child speak
// over a socket pair in frames (a type byte, a 32-bit length, the payload). The program sends one
// command at a time and waits for its reply (the kernel document goes ahead of its Load in pieces
// that have no reply, and the result document comes back a piece per command: neither is ever
// held whole by the program); meanwhile the child may send progress frames and ask
// the abort question, which the program answers with the callbacks registered for the handle, so
// the kernel sees the same calls in the same order as when it runs inside the program.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include <pugixml.hpp>

#include "MKException.h"

// The kernel process ended during a call: "The program was shut down during calculation. No
// results are available." + CR CR + "Please restart the program and recalculate to obtain results."
PYLORA_EXCEPTION(EAbortedMain, Exception);

extern const char* const kKernelShutDownMessage;

// The largest result document the program takes from the kernel (and the largest frame between
// program and kernel process): 1 GiB. A kernel that asks for a larger buffer is refused before
// anything is allocated.
inline constexpr std::uint32_t kKernelFrameLimit = 1u << 30;
// The documents between program and kernel process go in pieces of this size (4 MiB), so that
// the program holds neither whole.
inline constexpr std::uint32_t kKernelPieceBytes = 4u << 20;
// "Read of result XML failed; the kernel asked for a result buffer of <Size> bytes, more than the
// limit of 1073741824 bytes (1 GiB)." (a negative Size: "Read of result XML failed; Range check
// error: the kernel asked for <Size> bytes")
std::string KernelResultSizeMessage(std::int64_t Size);

// Whether a calculation binding runs the kernel in a child process (the default) or inside the
// program. Inside the program a fault of the kernel ends the program.
void SetKernelRunsApart(bool Apart);
bool KernelRunsApart();

// The library host's side of the kernel process: the kernel at LibraryPath served over Fd until
// the program ends it or goes.
[[noreturn]] void ServeKernelProcess(int Fd, const std::string& LibraryPath);

// How long the kernel process may be silent in an export that only answers (CreateHandle,
// RegisterCallBack, GetResults, DestroyHandle, the version information) before the program takes
// the kernel for stuck: it ends the process and the call raises EPLFoundationCalcDllWrapper
// "The calculation kernel library <path> did not answer <export> within 20 seconds: its
// calculation process was ended.". Load, Validate and Run have no limit; they, and every other
// call, end at the program's abort query (the abort callback registered for the handle), which
// the program asks itself while the kernel is silent. Tests set a shorter limit (0: the default).
inline constexpr int kKernelAnswerMilliseconds = 20000;
void SetKernelAnswerMilliseconds(int Milliseconds);
int KernelAnswerMilliseconds();

// One child process holding the kernel library. Each call mirrors the kernel export of the same
// name and returns its result code. A failure of the binding inside the child (the library that
// does not load, an export that is missing) raises EPLFoundationCalcDllWrapper with the child's
// text; a child that is gone raises EAbortedMain.
class TPLKernelProcess {
public:
    TPLKernelProcess();  // starts the child; raises EPLFoundationCalcDllWrapper when no process can be made
    ~TPLKernelProcess(); // asks the child to end and waits for it (kills it when it does not answer)
    TPLKernelProcess(const TPLKernelProcess&) = delete;
    TPLKernelProcess& operator=(const TPLKernelProcess&) = delete;

    std::int32_t CreateHandle();
    std::int32_t DestroyHandle(std::int32_t Handle);
    // Callback: the program's own function of the kind (TKernelAbortQuery or
    // TKernelProgressCallback); the child registers a forwarder and this process calls Callback
    // when the kernel calls the forwarder.
    std::int32_t RegisterCallBack(std::int32_t Handle, std::int32_t Kind, void* Callback);
    std::int32_t Load(std::int32_t Handle, const std::string& Xml);
    // Load of the document Write writes: it goes to the child in pieces as it is written, and the
    // child joins them into the one text the export takes. An exception of Write passes
    // unchanged and nothing is loaded.
    std::int32_t Load(std::int32_t Handle, const std::function<void(pugi::xml_writer&)>& Write);
    std::int32_t Validate(std::int32_t Handle, std::int32_t* Result);
    std::int32_t Run(std::int32_t Handle);
    // As the export: *Size is the size of *Buffer; on code 8 *Size holds the size needed.
    std::int32_t GetResults(std::int32_t Handle, char** Buffer, std::int32_t* Size);
    // The result document a piece at a time: the child asks GetResults as the binding does (a
    // buffer of 10 bytes, then one of the size the kernel asks for) and keeps the text; Piece gets
    // it in order in pieces of at most kKernelPieceBytes. The export's code; Size the size the
    // kernel asked for (on code 8 a size the child refused to allocate: negative or above
    // kKernelFrameLimit).
    std::int32_t ReadResults(std::int32_t Handle, const std::function<void(std::string_view)>& Piece,
                             std::int64_t& Size);

    // A value of the kernel library's version information, asked in the child ('' when the
    // library has none). A library that faults there ends the child only (EAbortedMain).
    std::string VersionValue(const std::string& Name);

    // False once the child has ended (a fault, or killed).
    bool IsAlive() const { return pid_ > 0 && fd_ >= 0; }
    int ProcessId() const { return pid_; }
    // How the child ended when it ended of itself ("signal 7, Bus error", "exit code 1"); ''
    // while it runs or when the program ended it.
    std::string EndReason() const;

private:
    std::string Call(char Command, const std::string& Payload);
    // Sends a frame that has no reply; a child that is gone raises EAbortedMain.
    void Send(char Command, std::string_view Payload);
    [[noreturn]] void ChildGone();
    void Reap(bool Kill) noexcept;

    int pid_ = -1;
    int fd_ = -1;
    int endStatus_ = -1; // the wait status of a child that ended, -1 before
    void* abortQuery_ = nullptr; // TKernelAbortQuery of the program
    void* progress_ = nullptr;   // TKernelProgressCallback of the program
};
