#include "PLFoundationCalcDllWrapper.h"

#include <dlfcn.h>

#include <array>
#include <cstring>
#include <filesystem>
#include <vector>

#include "MKCalculation.h"
#include "MKDllErrors.h"
#include "MKFileUtils.h"
#include "MKProjectFiles.h"
#include "MKSoilList.h"
#include "MKTextFile.h"
#include "MKUtils.h"
#include "PLGlobals.h"
#include "PLGlobalsXMLSerializer.h"
#include "PLKernelAnswer.h"
#include "PLKernelDocument.h"
#include "PLKernelInProcess.h"
#include "PLKernelOptions.h"
#include "PLKernelProcess.h"

namespace {

// ---- The library and its export table ----------------------------------------------------------

struct TMethodInfo {
    const char* Name = nullptr;
    bool Resolved = false;
    void* Address = nullptr;
};

struct TKernelLibrary {
    void* Module = nullptr;
    std::string Path;       // the path set by the program; empty: the program folder
    std::string LoadedPath; // the file the module was loaded from
    std::array<TMethodInfo, kKernelExportCount> Exports{};
};

TKernelLibrary& Kernel()
{
    static TKernelLibrary library;
    return library;
}

void InitKernelExportTable()
{
    for (int i = 0; i < kKernelExportCount; ++i)
        Kernel().Exports[static_cast<std::size_t>(i)] = {kKernelExportNames[i], false, nullptr};
}

enum TExportIndex : int {
    eiDllGetVersion = 0,
    eiCreateHandle,
    eiDestroyHandle,
    eiRegisterCallBack,
    eiLoad,
    eiValidate,
    eiRun,
    eiGetResults,
    eiGetActiveHandleCount,
};

void* ResolveKernelExport(int Index)
{
    TKernelLibrary& k = Kernel();
    if (!k.Module) LoadKernelLibrary();
    TMethodInfo& m = k.Exports[static_cast<std::size_t>(Index)];
    if (m.Resolved) return m.Address;
    ::dlerror();
    void* address = ::dlsym(k.Module, m.Name);
    if (!address)
        throw EPLFoundationCalcDllWrapper(std::string("Cannot locate function ") + m.Name + " in module " +
                                          std::filesystem::path(k.LoadedPath).filename().string());
    m.Address = address;
    m.Resolved = true;
    return address;
}

template <class F> F Export(int Index)
{
    return reinterpret_cast<F>(ResolveKernelExport(Index));
}

std::string CodeText(int Code)
{
    return GetKernelStatusText(Code);
}

// The binding that is running now; the callbacks registered by RegisterCallBacks reach it. All
// calls happen on the user-interface thread, one calculation at a time.
TPLFoundationCalcDllWrapper* gActive = nullptr;
TPLFoundationCalcDllWrapper::TAbortQuery* gActiveAbort = nullptr;
TPLFoundationCalcDllWrapper::TProgress* gActiveProgress = nullptr;

class TActiveGuard {
public:
    TActiveGuard(TPLFoundationCalcDllWrapper* Self, TPLFoundationCalcDllWrapper::TAbortQuery* Abort,
                 TPLFoundationCalcDllWrapper::TProgress* Progress)
        : prev_(gActive), prevAbort_(gActiveAbort), prevProgress_(gActiveProgress)
    {
        gActive = Self;
        gActiveAbort = Abort;
        gActiveProgress = Progress;
    }
    ~TActiveGuard()
    {
        gActive = prev_;
        gActiveAbort = prevAbort_;
        gActiveProgress = prevProgress_;
    }
    TActiveGuard(const TActiveGuard&) = delete;
    TActiveGuard& operator=(const TActiveGuard&) = delete;

private:
    TPLFoundationCalcDllWrapper* prev_;
    TPLFoundationCalcDllWrapper::TAbortQuery* prevAbort_;
    TPLFoundationCalcDllWrapper::TProgress* prevProgress_;
};

extern "C" void BindingAbortQuery(std::uint8_t* Abort)
{
    if (!Abort) return;
    bool stop = false;
    try {
        if (gActiveAbort && *gActiveAbort) stop = (*gActiveAbort)();
    } catch (...) {
        stop = true;
    }
    *Abort = stop ? 1 : 0;
}

extern "C" void BindingProgress(std::int32_t Percent)
{
    try {
        if (gActiveProgress && *gActiveProgress) (*gActiveProgress)(static_cast<int>(Percent));
    } catch (...) {
    }
}

// "Read of result XML failed; The input XML string is unreadable." CR LF Cause: the text a document
// that cannot be read gives (EKSerializeXMLDocBase), for an answer that is cut or damaged.
std::string UnreadableAnswer(const std::string& Cause)
{
    return std::string("Read of result XML failed; The input XML string is unreadable.") + "\r\n" + Cause;
}

std::string MessagesText(const TKCalculationMessageList& List)
{
    std::string text;
    for (int i = 0; i < List.Count(); ++i)
        text += List.GetItem(i).Text + "\r";
    return text;
}

} // namespace

// ---- Library loading --------------------------------------------------------------------------------

void SetKernelLibraryPath(const std::string& Path)
{
    Kernel().Path = Path;
}

std::string GetKernelLibraryPath()
{
    if (!Kernel().Path.empty()) return Kernel().Path;
    return (GetProgramFolder() / kKernelLibraryFileName).string();
}

void LoadKernelLibrary()
{
    TKernelLibrary& k = Kernel();
    if (k.Module) return;
    const std::string path = GetKernelLibraryPath();
    // Only an absolute path: a bare name would let the system's search path pick the library.
    if (!std::filesystem::path(path).is_absolute())
        throw EPLFoundationCalcDllWrapper("The kernel library path is not absolute: " + path);
    std::error_code ec;
    if (!std::filesystem::exists(path, ec))
        throw EPLFoundationCalcDllWrapper("The calculation kernel library " + path +
                                          " is not found: it must lie in the program's folder.");
    ::dlerror();
    void* module = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!module) {
        // The system's reason begins with the path itself: the message names it once.
        const char* system = ::dlerror();
        std::string reason = system ? system : "The library could not be loaded";
        if (reason.rfind(path + ": ", 0) == 0) reason.erase(0, path.size() + 2);
        throw EPLFoundationCalcDllWrapper(reason + ": " + path);
    }
    k.Module = module;
    k.LoadedPath = path;
    InitKernelExportTable();
}

std::string GetKernelLibraryVersionValue(const std::string& Name)
{
    LoadKernelLibrary();
    auto get = reinterpret_cast<TPyloraGetVersionValue>(::dlsym(Kernel().Module, kVersionExportName));
    if (!get) return {};
    const char* value = get(Name.c_str());
    return value ? std::string(value) : std::string();
}

bool IsStandinKernelLibrary()
{
    return SameTextAscii(Trim(GetKernelLibraryVersionValue(kKernelKindVersionName)), kKernelKindStandin);
}

void UnloadKernelLibrary() noexcept
{
    TKernelLibrary& k = Kernel();
    if (k.Module) ::dlclose(k.Module);
    k.Module = nullptr;
    k.LoadedPath.clear();
    InitKernelExportTable();
}

bool IsKernelLibraryLoaded()
{
    return Kernel().Module != nullptr;
}

bool IsKernelExportResolved(int Index)
{
    if (Index < 0 || Index >= kKernelExportCount) return false;
    return Kernel().Exports[static_cast<std::size_t>(Index)].Resolved;
}

// ---- The exports called in this process ----------------------------------------------------------

namespace kernelinprocess {
std::int32_t CreateHandle()
{
    return Export<TKernelCreateHandle>(eiCreateHandle)();
}
std::int32_t DestroyHandle(std::int32_t Handle)
{
    return Export<TKernelDestroyHandle>(eiDestroyHandle)(Handle);
}
std::int32_t RegisterCallBack(std::int32_t Handle, std::int32_t Kind, void* Callback)
{
    return Export<TKernelRegisterCallBack>(eiRegisterCallBack)(Handle, Kind, Callback);
}
std::int32_t Load(std::int32_t Handle, const char* Xml)
{
    return Export<TKernelLoad>(eiLoad)(Handle, Xml);
}
std::int32_t Validate(std::int32_t Handle, std::int32_t* Result)
{
    return Export<TKernelValidate>(eiValidate)(Handle, Result);
}
std::int32_t Run(std::int32_t Handle)
{
    return Export<TKernelRun>(eiRun)(Handle);
}
std::int32_t GetResults(std::int32_t Handle, char** Buffer, std::int32_t* Size)
{
    return Export<TKernelGetResults>(eiGetResults)(Handle, Buffer, Size);
}
} // namespace kernelinprocess

// ---- The binding ------------------------------------------------------------------------------------

TPLFoundationCalcDllWrapper::TPLFoundationCalcDllWrapper()
    : ValidationMessages(std::make_unique<TKCalculationMessageList>()),
      RunTimeMessages(std::make_unique<TKCalculationMessageList>())
{
    if (KernelRunsApart()) process_ = std::make_unique<TPLKernelProcess>();
    if (!process_) {
        Handle = kernelinprocess::CreateHandle();
        return;
    }
    try {
        // The child loads the library here: a damaged one ends the child, not the program.
        Handle = process_->CreateHandle();
    } catch (const EAbortedMain&) {
        const std::string reason = process_->EndReason();
        throw EPLFoundationCalcDllWrapper("The calculation kernel library " + GetKernelLibraryPath() +
                                          " is damaged: loading it ended the calculation process" +
                                          (reason.empty() ? std::string() : " (" + reason + ")") + ".");
    }
}

TPLFoundationCalcDllWrapper::~TPLFoundationCalcDllWrapper()
{
    try {
        Destroy();
    } catch (...) {
    }
}

void TPLFoundationCalcDllWrapper::FreeResultModel() noexcept
{
    ResultGlobals.reset();
    resultSoils_.reset();
}

void TPLFoundationCalcDllWrapper::Destroy()
{
    if (destroyed_) return;
    destroyed_ = true;
    ValidationMessages->Clear();
    RunTimeMessages->Clear();
    FreeResultModel();
    if (process_ && !process_->IsAlive()) {
        // The kernel's process has ended, and its handle with it.
        process_.reset();
        return;
    }
    const std::int32_t code = process_ ? process_->DestroyHandle(Handle) : kernelinprocess::DestroyHandle(Handle);
    process_.reset();
    if (code != kcOk)
        throw EPLFoundationCalcDllWrapper("Cannot destroy calculation handle; " + CodeText(code));
}

void TPLFoundationCalcDllWrapper::RegisterCallBack(std::int32_t Kind, void* Callback)
{
    const std::int32_t code = process_ ? process_->RegisterCallBack(Handle, Kind, Callback)
                                       : kernelinprocess::RegisterCallBack(Handle, Kind, Callback);
    if (code != kcOk) throw EPLFoundationCalcDllWrapper("Cannot attach callback function");
}

void TPLFoundationCalcDllWrapper::RegisterCallBacks(TAbortQuery AbortQuery, TProgress Progress)
{
    abortQuery_ = std::move(AbortQuery);
    progress_ = std::move(Progress);
    RegisterCallBack(kKernelCallbackAbortQuery, reinterpret_cast<void*>(&BindingAbortQuery));
    RegisterCallBack(kKernelCallbackProgress, reinterpret_cast<void*>(&BindingProgress));
}

void TPLFoundationCalcDllWrapper::Load()
{
    if (!InputGlobals) throw EPLFoundationCalcDllWrapper("No PYLORA Globals assigned");
    InputGlobals->CopyCPTNamesToProfiles();
    TPLGlobalsXMLSerializer builder;
    builder.SetGlobals(InputGlobals);
    builder.SetBaseFileName(BaseFileName);
    builder.IsWriteDumpfile = IsWriteDumpfile;
    LoadWith([&builder](pugi::xml_writer& Out) { builder.WriteXml(Out); });
}

void TPLFoundationCalcDllWrapper::LoadXml(const std::string& Text)
{
    LoadWith([&Text](pugi::xml_writer& Out) { Out.write(Text.data(), Text.size()); });
}

void TPLFoundationCalcDllWrapper::Pump()
{
    bool stop = false;
    try {
        stop = abortQuery_ && abortQuery_();
    } catch (...) {
        stop = true; // as the kernel's own query: a query that fails stops
    }
    if (stop) throw EKCalculationAbort();
}

namespace {

// Passes what is written on to Out and gives the caller a turn after every kPumpBytes of it (a
// CPT of a few thousand rows, the document's bulk, is about that much), so that a document of
// hundreds of CPTs never holds the program for long.
class TPumpingWriter : public pugi::xml_writer {
public:
    static constexpr std::size_t kPumpBytes = 256u << 10;
    TPumpingWriter(pugi::xml_writer& Out, std::function<void()> Pump) : out_(Out), pump_(std::move(Pump)) {}
    void write(const void* Data, std::size_t Size) override
    {
        out_.write(Data, Size);
        since_ += Size;
        if (since_ >= kPumpBytes) {
            since_ = 0;
            pump_();
        }
    }

private:
    pugi::xml_writer& out_;
    std::function<void()> pump_;
    std::size_t since_ = 0;
};

} // namespace

void TPLFoundationCalcDllWrapper::LoadWith(const std::function<void(pugi::xml_writer&)>& Write)
{
    runForbidden_ = false;
    answerRead_ = false;
    TActiveGuard guard(this, &abortQuery_, &progress_);
    // The document as it is built, and once more when it is whole, before the kernel reads it.
    const auto write = [&](pugi::xml_writer& Out) {
        TPumpingWriter pumping(Out, [this] { Pump(); });
        Write(pumping);
        Pump();
    };
    std::int32_t code = kcOk;
    if (process_) {
        // The document goes to the kernel's process as it is written: the program holds neither
        // its tree nor its text.
        code = process_->Load(Handle, write);
    } else {
        TKXmlStringWriter text;
        write(text);
        code = kernelinprocess::Load(Handle, text.Text.c_str());
    }
    if (code != kcOk) throw EPLFoundationCalcDllWrapper("Load of XML input failed; " + CodeText(code));
}

// Why reading the result document failed: the kernel's own run exception when it gave one, else
// what went wrong with the read itself (a result code, a size the kernel cannot mean).
std::string TPLFoundationCalcDllWrapper::ReadFailureReason(const EPLFoundationCalcDllWrapper& Failure) const
{
    if (!RunException.empty()) return RunException;
    return Failure.what();
}

void TPLFoundationCalcDllWrapper::Validate()
{
    runForbidden_ = false;
    answerRead_ = false;
    std::int32_t ignored = 0;
    {
        TActiveGuard guard(this, &abortQuery_, &progress_);
        const std::int32_t code =
            process_ ? process_->Validate(Handle, &ignored) : kernelinprocess::Validate(Handle, &ignored);
        if (code != kcOk) throw EPLFoundationCalcDllWrapper("Validation failed; " + CodeText(code));
    }
    // A message that forbids the run stops here: the kernel is not asked to run such an input.
    try {
        ReadResults();
    } catch (const EPLFoundationCalcDllWrapper& e) {
        throw EPLFoundationCalcDllWrapper("Read of output for validation warnings failed; " + ReadFailureReason(e));
    }
    if (ValidationMessages->AnyRunNotAllowed()) {
        runForbidden_ = true;
        throw EPLFoundationCalcDllWrapper(GetErrorReport("Validation failed"));
    }
}

void TPLFoundationCalcDllWrapper::WriteKernelSection()
{
    const std::filesystem::path dump = DumpOfBase(BaseFileName);
    std::error_code ec;
    if (!std::filesystem::is_regular_file(dump, ec)) return;
    try {
        // Asked where the kernel runs: a version export that faults ends the kernel's process only.
        const std::string name = KernelVersionValue("ProductName");
        const bool standin = SameTextAscii(Trim(KernelVersionValue(kKernelKindVersionName)), kKernelKindStandin);
        // The copy of what the dump holds (the input echo) gives the caller its turns.
        TKTextWriter F = TKTextWriter::AppendFile(dump, TKEncodingPolicy::Strict, [this] { Pump(); });
        F.WriteLine(kDumpKernelSection);
        F.WriteLine("Name=" + name);
        if (standin) F.WriteLine("StandIn=1");
        F.WriteLine(kDumpKernelSectionEnd);
        F.Commit();
    } catch (const EPLFoundationCalcDllWrapper&) {
        throw;
    } catch (const EKCalculationAbort&) {
        throw;
    } catch (const EAbortedMain&) {
        const std::string reason = process_ ? process_->EndReason() : std::string();
        throw EPLFoundationCalcDllWrapper("The calculation kernel library " + GetKernelLibraryPath() +
                                          " is damaged: asking its version ended the calculation process" +
                                          (reason.empty() ? std::string() : " (" + reason + ")") + ".");
    } catch (const std::exception& e) {
        // Results that could not say where they come from are not made.
        throw EPLResultsNotWritten("The results dump could not be written: " + std::string(e.what()));
    }
}

std::string TPLFoundationCalcDllWrapper::KernelVersionValue(const std::string& Name)
{
    // The caller's abort query stays in force while the kernel is asked (one that does not
    // answer ends at the abort, or at the time limit of its process).
    TActiveGuard guard(this, &abortQuery_, &progress_);
    return process_ ? process_->VersionValue(Name) : GetKernelLibraryVersionValue(Name);
}

void TPLFoundationCalcDllWrapper::Run()
{
    if (runForbidden_) throw EPLFoundationCalcDllWrapper(GetErrorReport("Validation failed"));
    // Before the kernel appends its results: which kernel made them.
    if (IsWriteDumpfile) WriteKernelSection();
    std::int32_t code = kcOk;
    answerRead_ = false;
    {
        TActiveGuard guard(this, &abortQuery_, &progress_);
        code = process_ ? process_->Run(Handle) : kernelinprocess::Run(Handle);
    }
    if (code == kcOk) return;
    if (code == kcUserAbort) throw EKCalculationAbort();
    std::string message;
    if (code == kcHaltedNotHandled) {
        try {
            ReadResults();
            message = "Run of calculation failed; " + RunException;
        } catch (const EPLFoundationCalcDllWrapper&) {
            message = "Run of calculation failed; " + RunException + "\rRead of output failed too.";
        }
    } else {
        message = CodeText(code);
    }
    throw EPLFoundationCalcDllWrapper(message);
}

void TPLFoundationCalcDllWrapper::ReadResultsOnce()
{
    if (!answerRead_) ReadResults();
}

void TPLFoundationCalcDllWrapper::ReadResults()
{
    answerRead_ = false;
    TActiveGuard guard(this, &abortQuery_, &progress_);
    // The answer passes through the filter a piece at a time: what is kept is the answer without
    // the echo of the input, which the program does not read.
    TPLKernelAnswerFilter filter;
    // A turn for the caller after each piece: the answer echoes the whole input.
    auto feed = [&filter, this](std::string_view Piece) {
        try {
            filter.Feed(Piece);
        } catch (const EKXmlError& e) {
            throw EPLFoundationCalcDllWrapper(UnreadableAnswer(e.what()));
        }
        Pump();
    };
    std::int64_t size = 0;
    std::int32_t code = kcOk;
    if (process_) {
        code = process_->ReadResults(Handle, feed, size);
    } else {
        std::int32_t asked = 10;
        std::vector<char> buffer(static_cast<std::size_t>(asked), '\0');
        char* data = buffer.data();
        code = kernelinprocess::GetResults(Handle, &data, &asked);
        size = asked;
        if (code == kcBufferTooSmall && asked >= 0 &&
            static_cast<std::uint32_t>(asked) <= kKernelFrameLimit) {
            buffer.assign(static_cast<std::size_t>(asked) + 1,
                          '\0'); // one byte more than asked: always terminated
            data = buffer.data();
            code = kernelinprocess::GetResults(Handle, &data, &asked);
            size = asked;
        }
        // The kernel writes into our buffer; the text ends at its terminator or the buffer's end.
        if (code == kcOk) feed(std::string_view(buffer.data(), ::strnlen(buffer.data(), buffer.size())));
    }
    // Refused before anything was allocated: a size the kernel cannot mean is named.
    if (code == kcBufferTooSmall && (size < 0 || size > static_cast<std::int64_t>(kKernelFrameLimit)))
        throw EPLFoundationCalcDllWrapper(KernelResultSizeMessage(size));
    if (code != kcOk) throw EPLFoundationCalcDllWrapper("Read of result XML failed; " + CodeText(code));
    std::string kept;
    try {
        kept = filter.Finish();
    } catch (const EKXmlError& e) {
        throw EPLFoundationCalcDllWrapper(UnreadableAnswer(e.what()));
    }
    try {
        ParseResults(std::move(kept));
    } catch (const EKSerializeXMLDocBase& e) {
        // An answer the program cannot read is a failure of the exchange, named as the others.
        throw EPLFoundationCalcDllWrapper(std::string("Read of result XML failed; ") + e.what());
    }
    answerRead_ = true;
}

void TPLFoundationCalcDllWrapper::ParseResults(std::string Text)
{
    FreeResultModel();
    resultSoils_ = std::make_unique<TKSoilList>();
    ResultGlobals = std::make_unique<TPLGlobals>();
    ResultGlobals->SoilList = resultSoils_.get();
    resultText_ = std::move(Text);
    TPLFoundationCalcSerializeXMLDoc doc;
    doc.AttachResultRoot(*ResultGlobals);
    doc.LoadFromString(resultText_);
    RunStatus = doc.Run->Status;
    RunException = doc.Run->Exception;
    ValidationMessages->Clear();
    RunTimeMessages->Clear();
    ValidationMessages->AppendCopies(doc.Run->ValidationMessages);
    RunTimeMessages->AppendCopies(doc.Run->RunTimeMessages);
}

bool TPLFoundationCalcDllWrapper::HasValidationWarnings()
{
    try {
        ReadResultsOnce();
    } catch (const EPLFoundationCalcDllWrapper& e) {
        throw EPLFoundationCalcDllWrapper("Read of output for validation warnings failed; " + ReadFailureReason(e));
    }
    return ValidationMessages->Count() > 0 && !ValidationMessages->AnyRunNotAllowed() &&
           !ValidationMessages->AnyAborted();
}

bool TPLFoundationCalcDllWrapper::HasCalculationWarnings()
{
    try {
        ReadResultsOnce();
    } catch (const EPLFoundationCalcDllWrapper& e) {
        throw EPLFoundationCalcDllWrapper("Read of output for calculation warnings failed; " + ReadFailureReason(e));
    }
    return RunTimeMessages->Count() > 0 && !RunTimeMessages->AnyAborted();
}

void TPLFoundationCalcDllWrapper::GetValidationMessagesText(std::string& Text) const
{
    Text = MessagesText(*ValidationMessages);
}

std::string TPLFoundationCalcDllWrapper::GetValidationMessagesText() const
{
    return MessagesText(*ValidationMessages);
}

void TPLFoundationCalcDllWrapper::GetCalculationMessagesText(std::string& Text) const
{
    Text = MessagesText(*RunTimeMessages);
}

std::string TPLFoundationCalcDllWrapper::GetCalculationMessagesText() const
{
    return MessagesText(*RunTimeMessages);
}

std::string TPLFoundationCalcDllWrapper::GetErrorReport(const std::string& Fallback) const
{
    if (ValidationMessages->Count() == 0 && RunTimeMessages->Count() == 0) return Fallback;
    std::string text = "The next errors were encountered: ";
    for (int i = 0; i < ValidationMessages->Count(); ++i)
        text += "\r" + ValidationMessages->GetItem(i).Text;
    for (int i = 0; i < RunTimeMessages->Count(); ++i)
        text += "\r" + RunTimeMessages->GetItem(i).Text;
    return text;
}

// ---- One calculation ----------------------------------------------------------------------------------

TPLKernelRunReport RunKernelCalculation(TPLGlobals& Project, const std::string& BaseFileName,
                                        TPLFoundationCalcDllWrapper::TAbortQuery AbortQuery,
                                        TPLFoundationCalcDllWrapper::TProgress Progress)
{
    TPLKernelRunReport report;
    try {
        TPLFoundationCalcDllWrapper dll;
        try {
            dll.RegisterCallBacks(std::move(AbortQuery), std::move(Progress));
            dll.SetInputGlobals(&Project);
            dll.SetBaseFileName(BaseFileName);
            dll.IsWriteDumpfile = true;
            dll.Load();
            dll.Validate();
            if (dll.HasValidationWarnings()) report.ValidationWarnings = dll.GetValidationMessagesText();
            dll.Run();
            if (dll.HasCalculationWarnings()) report.CalculationWarnings = dll.GetCalculationMessagesText();
            report.Succeeded = true;
        } catch (const EPLFoundationCalcDllWrapper& e) {
            try {
                dll.ReadResults();
            } catch (...) {
            }
            report.ErrorText = dll.GetErrorReport(e.what());
        } catch (const EKCalculationAbort& e) {
            report.Aborted = true;
            report.ErrorText = e.what();
        }
        dll.Destroy();
    } catch (const std::exception& e) {
        report.Succeeded = false;
        if (report.ErrorText.empty()) report.ErrorText = e.what();
    }
    return report;
}
