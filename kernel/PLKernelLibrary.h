// The C interface of the calculation kernel library, shared by the binding that loads it
// (PLFoundationCalcDllWrapper.h) and by the stand-in kernel that the build makes (kernel/standin).
//
// Every export is a plain C function found by name. Handles and result codes are 32-bit integers;
// addresses (texts, buffers, callbacks) are pointer-sized. Texts are zero-terminated UTF-8.
//
//   int32_t h = CreateHandle();
//   RegisterCallBack(h, kKernelCallbackAbortQuery, reinterpret_cast<void*>(&MyAbortQuery));
//   RegisterCallBack(h, kKernelCallbackProgress, reinterpret_cast<void*>(&MyProgress));
//   Load(h, xmlText);                     // the input document, valid only during the call
//   int32_t dummy; Validate(h, &dummy);
//   Run(h);                               // calls back while it works
//   char* buffer = ...; int32_t size = ...;
//   GetResults(h, &buffer, &size);        // 8: size now holds the size needed; call again
//   DestroyHandle(h);
#pragma once

#include <cstdint>

// The file of the kernel library, looked up in the program's own folder unless the program
// settings name another (absolute) path.
inline constexpr const char* kKernelLibraryFileName = "libZentraFoundationCalc.so";
// The module name the system's texts use for the kernel (version lines, messages).
inline constexpr const char* kKernelModuleName = "ZentraFoundationCalc.dll";

// Result codes of every export except CreateHandle.
enum TKernelResultCode : std::int32_t {
    kcOk = 0,
    kcUserAbort = 2,
    kcWrongFormat = 3,
    kcIncorrectData = 4,
    kcHaltedHandled = 5,
    kcHaltedNotHandled = 6,
    kcInvalidHandle = 7,
    kcBufferTooSmall = 8,
    kcResultsNotRead = 9,
    kcResultsNotCopied = 10,
};

// Kinds of RegisterCallBack.
inline constexpr std::int32_t kKernelCallbackAbortQuery = 0;
inline constexpr std::int32_t kKernelCallbackProgress = 1;

extern "C" {
// Kind 0: the kernel passes the address of a one-byte Boolean; the callback writes 1 to ask the
// kernel to stop and 0 otherwise.
typedef void (*TKernelAbortQuery)(std::uint8_t* Abort);
// Kind 1: the progress in percent, 0 to 100.
typedef void (*TKernelProgressCallback)(std::int32_t Percent);

typedef std::int32_t (*TKernelDllGetVersion)(char** Buffer, std::int32_t* Size);
typedef std::int32_t (*TKernelCreateHandle)();
typedef std::int32_t (*TKernelDestroyHandle)(std::int32_t Handle);
typedef std::int32_t (*TKernelRegisterCallBack)(std::int32_t Handle, std::int32_t Kind, void* Callback);
typedef std::int32_t (*TKernelLoad)(std::int32_t Handle, const char* Xml);
typedef std::int32_t (*TKernelValidate)(std::int32_t Handle, std::int32_t* Result);
typedef std::int32_t (*TKernelRun)(std::int32_t Handle);
// Buffer: the address of the caller's buffer pointer; Size: the address of the buffer's size in
// bytes. 0: the zero-terminated result text stands in the buffer; 8: *Size holds the size needed.
typedef std::int32_t (*TKernelGetResults)(std::int32_t Handle, char** Buffer, std::int32_t* Size);
typedef std::int32_t (*TKernelGetActiveHandleCount)();
}

// The export names, in the order of the binding's export table.
inline constexpr int kKernelExportCount = 9;
inline constexpr const char* kKernelExportNames[kKernelExportCount] = {
    "DllGetVersion", "CreateHandle", "DestroyHandle", "RegisterCallBack",     "Load",
    "Validate",      "Run",          "GetResults",    "GetActiveHandleCount",
};
