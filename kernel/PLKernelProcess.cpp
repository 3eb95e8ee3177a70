#include "PLKernelProcess.h"

#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "MKCalculation.h"
#include "MKLibraryHost.h"
#include "PLFoundationCalcDllWrapper.h"
#include "PLKernelInProcess.h"
#include "PLKernelLibrary.h"

std::string KernelResultSizeMessage(std::int64_t Size)
{
    if (Size < 0)
        return "Read of result XML failed; Range check error: the kernel asked for " + std::to_string(Size) + " bytes";
    return "Read of result XML failed; the kernel asked for a result buffer of " + std::to_string(Size) +
           " bytes, more than the limit of " + std::to_string(kKernelFrameLimit) + " bytes (1 GiB).";
}

const char* const kKernelShutDownMessage =
    "The program was shut down during calculation. No results are available.\r\r"
    "Please restart the program and recalculate to obtain results.";

namespace {

bool gRunsApart = true;
int gAnswerMilliseconds = kKernelAnswerMilliseconds;

// Frame types. Program to child: the commands. Child to program: the reply, a binding failure, a
// progress report and the abort question; the program answers the question with an abort frame.
enum : char {
    fCreate = 'C',
    fDestroy = 'D',
    fRegister = 'B',
    fLoad = 'L',
    fValidate = 'V',
    fRun = 'R',
    fResults = 'G',
    fLoadPiece = 'l',    // a piece of the next Load's document; no reply
    fResultsOpen = 'O',  // GetResults into the child's keeping: code and size
    fResultsPiece = 'P', // the kept result text from an offset, a piece

    fVersion = 'N',
    fQuit = 'Q',
    fReply = 'r',
    fFailure = 'e',
    fProgress = 'p',
    fAbortQuestion = 'q',
    fAbortAnswer = 'a',
};

// The largest frame either side accepts; the documents go in pieces of kKernelPieceBytes.
constexpr std::uint32_t kMaxFrame = kKernelFrameLimit;

// How long the kernel may be silent before the program asks its abort question itself.
constexpr int kQuietMilliseconds = 100;

bool SendAll(int Fd, const char* Data, std::size_t Size)
{
    while (Size > 0) {
        const ssize_t n = ::send(Fd, Data, Size, MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        Data += n;
        Size -= static_cast<std::size_t>(n);
    }
    return true;
}

bool RecvAll(int Fd, char* Data, std::size_t Size)
{
    while (Size > 0) {
        const ssize_t n = ::recv(Fd, Data, Size, 0);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        Data += n;
        Size -= static_cast<std::size_t>(n);
    }
    return true;
}

bool SendFrame(int Fd, char Type, std::string_view Payload)
{
    if (Payload.size() > kMaxFrame) return false;
    char head[5];
    head[0] = Type;
    const auto length = static_cast<std::uint32_t>(Payload.size());
    std::memcpy(head + 1, &length, 4);
    return SendAll(Fd, head, 5) && SendAll(Fd, Payload.data(), Payload.size());
}

bool RecvFrame(int Fd, char& Type, std::string& Payload)
{
    char head[5];
    if (!RecvAll(Fd, head, 5)) return false;
    Type = head[0];
    std::uint32_t length = 0;
    std::memcpy(&length, head + 1, 4);
    if (length > kMaxFrame) return false;
    Payload.resize(length);
    return RecvAll(Fd, Payload.data(), length);
}

void PutInt(std::string& To, std::int32_t Value)
{
    char bytes[4];
    std::memcpy(bytes, &Value, 4);
    To.append(bytes, 4);
}

// Reads the 32-bit integer at Offset; false when the payload is too short.
bool GetInt(const std::string& From, std::size_t Offset, std::int32_t& Value)
{
    if (From.size() < Offset + 4) return false;
    std::memcpy(&Value, From.data() + Offset, 4);
    return true;
}

// ---- The child ---------------------------------------------------------------------------------

int gChildFd = -1;

// The document the next Load takes, joined as its pieces come: a buffer of the heap grown in
// place (a large one is moved by the system's page tables, not copied), so that the text is held
// once while it grows. Any other command lets it go.
class TLoadText {
public:
    ~TLoadText() { Clear(); }
    void Append(const char* Data, std::size_t Size)
    {
        if (length_ + Size + 1 > capacity_) {
            const std::size_t wanted = std::max(length_ + Size + 1, capacity_ + capacity_ / 2 + (1u << 20));
            char* grown = static_cast<char*>(std::realloc(data_, wanted));
            if (!grown)
                throw EPLFoundationCalcDllWrapper("The kernel process has no memory for the input document");
            data_ = grown;
            capacity_ = wanted;
        }
        std::memcpy(data_ + length_, Data, Size);
        length_ += Size;
        data_[length_] = '\0';
    }
    const char* Text()
    {
        if (!data_) Append("", 0);
        return data_;
    }
    void Clear()
    {
        std::free(data_);
        data_ = nullptr;
        length_ = capacity_ = 0;
    }

private:
    char* data_ = nullptr;
    std::size_t length_ = 0, capacity_ = 0;
};

TLoadText gLoadText;
bool gLoadFailed = false; // a piece did not fit: the Load that follows fails
// The result text the program reads in pieces.
std::vector<char> gAnswer;
std::size_t gAnswerLength = 0;

void DropAnswer()
{
    std::vector<char>().swap(gAnswer);
    gAnswerLength = 0;
}

[[noreturn]] void ChildExit()
{
    // No destructors, no exit handlers: in a copy of the program they are the program's, and the
    // kernel's own may be what is broken.
    ::_exit(0);
}

extern "C" void ChildProgress(std::int32_t Percent)
{
    std::string payload;
    PutInt(payload, Percent);
    if (!SendFrame(gChildFd, fProgress, payload)) ChildExit();
}

extern "C" void ChildAbortQuery(std::uint8_t* Abort)
{
    if (!SendFrame(gChildFd, fAbortQuestion, std::string())) ChildExit();
    char type = 0;
    std::string answer;
    if (!RecvFrame(gChildFd, type, answer) || type != fAbortAnswer) ChildExit();
    if (Abort) *Abort = (!answer.empty() && answer[0] != 0) ? 1 : 0;
}

std::string Reply(std::int32_t Code)
{
    std::string payload;
    PutInt(payload, Code);
    return payload;
}

// One command of the program; the reply frame's payload.
std::string ChildCommand(char Type, const std::string& Payload)
{
    std::int32_t handle = 0;
    if (Type == fCreate) return Reply(kernelinprocess::CreateHandle());
    if (Type == fVersion) return GetKernelLibraryVersionValue(Payload);
    if (!GetInt(Payload, 0, handle)) throw EPLFoundationCalcDllWrapper("The kernel process got a cut command");
    switch (Type) {
    case fDestroy:
        return Reply(kernelinprocess::DestroyHandle(handle));
    case fRegister: {
        std::int32_t kind = 0;
        GetInt(Payload, 4, kind);
        void* forwarder = nullptr;
        if (kind == kKernelCallbackAbortQuery) forwarder = reinterpret_cast<void*>(&ChildAbortQuery);
        if (kind == kKernelCallbackProgress) forwarder = reinterpret_cast<void*>(&ChildProgress);
        return Reply(kernelinprocess::RegisterCallBack(handle, kind, forwarder));
    }
    case fLoad: {
        DropAnswer();
        struct TDone {
            ~TDone()
            {
                gLoadText.Clear();
                gLoadFailed = false;
            }
        } done;
        if (gLoadFailed)
            throw EPLFoundationCalcDllWrapper("The kernel process has no memory for the input document");
        gLoadText.Append(Payload.data() + 4, Payload.size() - 4);
        return Reply(kernelinprocess::Load(handle, gLoadText.Text()));
    }
    case fResultsOpen: {
        DropAnswer();
        // As the binding asks in its own process: a small buffer first, then the size asked for,
        // refused before anything is allocated when the kernel cannot mean it.
        std::int32_t size = 10;
        std::vector<char> buffer(static_cast<std::size_t>(size), '\0');
        char* data = buffer.data();
        std::int32_t code = kernelinprocess::GetResults(handle, &data, &size);
        if (code == kcBufferTooSmall && size >= 0 && static_cast<std::uint32_t>(size) <= kMaxFrame) {
            buffer.assign(static_cast<std::size_t>(size) + 1, '\0');
            data = buffer.data();
            code = kernelinprocess::GetResults(handle, &data, &size);
        }
        std::string payload = Reply(code);
        if (code == kcOk) {
            gAnswerLength = ::strnlen(buffer.data(), buffer.size());
            gAnswer.swap(buffer);
            PutInt(payload, static_cast<std::int32_t>(gAnswerLength));
        } else {
            PutInt(payload, size);
        }
        return payload;
    }
    case fResultsPiece: {
        std::int32_t offset = 0;
        GetInt(Payload, 4, offset);
        if (offset < 0 || static_cast<std::size_t>(offset) > gAnswerLength)
            throw EPLFoundationCalcDllWrapper("The kernel process got a piece beyond the results");
        const std::size_t n =
            std::min<std::size_t>(kKernelPieceBytes, gAnswerLength - static_cast<std::size_t>(offset));
        std::string piece(gAnswer.data() + offset, n);
        // The last piece taken, the text goes.
        if (static_cast<std::size_t>(offset) + n >= gAnswerLength) DropAnswer();
        return piece;
    }
    case fValidate: {
        std::int32_t result = 0;
        std::string payload = Reply(kernelinprocess::Validate(handle, &result));
        PutInt(payload, result);
        return payload;
    }
    case fRun:
        return Reply(kernelinprocess::Run(handle));
    case fResults: {
        std::int32_t size = 0;
        GetInt(Payload, 4, size);
        if (size < 0 || static_cast<std::uint32_t>(size) > kMaxFrame)
            throw EPLFoundationCalcDllWrapper(KernelResultSizeMessage(size));
        std::vector<char> buffer(size > 0 ? static_cast<std::size_t>(size) : 0u, '\0');
        char* data = buffer.empty() ? nullptr : buffer.data();
        std::int32_t newSize = size;
        const std::int32_t code = kernelinprocess::GetResults(handle, &data, &newSize);
        std::string payload = Reply(code);
        PutInt(payload, newSize);
        if (code == kcOk && !buffer.empty()) payload.append(buffer.data(), ::strnlen(buffer.data(), buffer.size()));
        return payload;
    }
    default:
        throw EPLFoundationCalcDllWrapper("The kernel process got an unknown command");
    }
}

[[noreturn]] void ChildLoop(int Fd)
{
    gChildFd = Fd;
    for (;;) {
        char type = 0;
        std::string payload;
        if (!RecvFrame(Fd, type, payload) || type == fQuit) ChildExit();
        if (type == fLoadPiece) {
            // No reply: a piece that does not fit fails the Load that follows.
            try {
                if (!gLoadFailed) gLoadText.Append(payload.data(), payload.size());
            } catch (const std::exception&) {
                gLoadText.Clear();
                gLoadFailed = true;
            }
            continue;
        }
        if (type != fLoad) {
            gLoadText.Clear();
            gLoadFailed = false;
        }
        std::string reply;
        char replyType = fReply;
        try {
            reply = ChildCommand(type, payload);
        } catch (const std::exception& e) {
            replyType = fFailure;
            reply = e.what();
        } catch (...) {
            replyType = fFailure;
            reply = "The kernel failed with an unknown exception";
        }
        if (!SendFrame(Fd, replyType, reply)) ChildExit();
    }
}

} // namespace

void ServeKernelProcess(int Fd, const std::string& LibraryPath)
{
    SetKernelLibraryPath(LibraryPath);
    ChildLoop(Fd);
}

void SetKernelRunsApart(bool Apart)
{
    gRunsApart = Apart;
}

void SetKernelAnswerMilliseconds(int Milliseconds)
{
    gAnswerMilliseconds = Milliseconds > 0 ? Milliseconds : kKernelAnswerMilliseconds;
}

int KernelAnswerMilliseconds()
{
    return gAnswerMilliseconds;
}

bool KernelRunsApart()
{
    return gRunsApart;
}

// ---- The program's side ----------------------------------------------------------------------------

TPLKernelProcess::TPLKernelProcess()
{
    int fds[2] = {-1, -1};
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, fds) != 0)
        throw EPLFoundationCalcDllWrapper(std::string("Cannot start the calculation process: ") + std::strerror(errno));
    // The program's helper holds the kernel where there is one; else (a program without it) a
    // copy of this process does. Either does not outlive the program, and ignores an interrupt
    // (Ctrl+C reaches the whole process group): the program answers it, stopping the run through
    // the abort query.
    const pid_t pid = StartLibraryProcess("kernel", GetKernelLibraryPath(), fds[1], fds[0], &ServeKernelProcess);
    const int err = pid < 0 ? static_cast<int>(-pid) : 0;
    if (err != 0) {
        ::close(fds[0]);
        ::close(fds[1]);
        throw EPLFoundationCalcDllWrapper(std::string("Cannot start the calculation process: ") + std::strerror(err));
    }
    ::close(fds[1]);
    pid_ = pid;
    fd_ = fds[0];
}

TPLKernelProcess::~TPLKernelProcess()
{
    if (fd_ >= 0) SendFrame(fd_, fQuit, std::string());
    Reap(false);
}

void TPLKernelProcess::Reap(bool Kill) noexcept
{
    if (fd_ >= 0) {
        ::close(fd_);
        fd_ = -1;
    }
    if (pid_ <= 0) return;
    // A child that ended by itself (a fault) has its status waiting already: read it before a
    // kill of ours would take its place.
    int status = 0;
    if (Kill && ::waitpid(pid_, &status, WNOHANG) == pid_) {
        endStatus_ = status;
        pid_ = -1;
        return;
    }
    if (Kill) ::kill(pid_, SIGKILL);
    // The child ends when its socket closes; give it a moment, then make sure.
    for (int i = 0; i < 200; ++i) {
        const pid_t r = ::waitpid(pid_, &status, WNOHANG);
        if (r == pid_ || (r < 0 && errno != EINTR)) {
            pid_ = -1;
            return;
        }
        ::usleep(10000);
    }
    ::kill(pid_, SIGKILL);
    while (::waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
    }
    pid_ = -1;
}

void TPLKernelProcess::ChildGone()
{
    // A moment for a child that is ending of a fault, so that its own end is what is told.
    pollfd gone{fd_, POLLIN, 0};
    ::poll(&gone, 1, 50);
    int status = 0;
    bool ended = false;
    for (int i = 0; i < 20 && !ended; ++i) {
        ended = ::waitpid(pid_, &status, WNOHANG) == pid_;
        if (!ended) ::usleep(5000);
    }
    if (ended) {
        endStatus_ = status;
        if (fd_ >= 0) ::close(fd_);
        fd_ = -1;
        pid_ = -1;
    }
    Reap(true);
    throw EAbortedMain(kKernelShutDownMessage);
}

std::string TPLKernelProcess::EndReason() const
{
    if (endStatus_ < 0) return std::string();
    if (WIFSIGNALED(endStatus_)) {
        const char* name = ::strsignal(WTERMSIG(endStatus_));
        return "signal " + std::to_string(WTERMSIG(endStatus_)) + (name ? std::string(", ") + name : std::string());
    }
    if (WIFEXITED(endStatus_)) return "exit code " + std::to_string(WEXITSTATUS(endStatus_));
    return std::string();
}

std::string TPLKernelProcess::VersionValue(const std::string& Name)
{
    return Call(fVersion, Name);
}

namespace {

// The export a command asks, for the message of a kernel that does not answer.
const char* CommandExport(char Command)
{
    switch (Command) {
    case fCreate:
        return "CreateHandle";
    case fDestroy:
        return "DestroyHandle";
    case fRegister:
        return "RegisterCallBack";
    case fResults:
    case fResultsOpen:
    case fResultsPiece:
        return "GetResults";
    case fVersion:
        return "its version information";
    default:
        return "the program";
    }
}

std::string DurationText(int Milliseconds)
{
    if (Milliseconds % 1000 == 0) return std::to_string(Milliseconds / 1000) + " seconds";
    return std::to_string(Milliseconds) + " milliseconds";
}

} // namespace

std::string TPLKernelProcess::Call(char Command, const std::string& Payload)
{
    if (!IsAlive()) throw EAbortedMain(kKernelShutDownMessage);
    if (!SendFrame(fd_, Command, Payload)) ChildGone();
    // Load, Validate and Run calculate for as long as they need and end at the program's abort;
    // every other export answers at once, or the kernel is taken for stuck after a time limit.
    const bool limited = Command != fLoad && Command != fValidate && Command != fRun;
    int quiet = 0;
    for (;;) {
        // A kernel that goes quiet is asked after nothing: the program asks its own abort
        // question meanwhile (which keeps the windows alive), and a stop ends the child.
        pollfd ready{fd_, POLLIN, 0};
        const int wait = limited ? std::min(kQuietMilliseconds, std::max(1, gAnswerMilliseconds - quiet))
                                 : kQuietMilliseconds;
        const int n = ::poll(&ready, 1, wait);
        if (n < 0 && errno == EINTR) continue;
        if (n == 0) {
            quiet += wait;
            std::uint8_t stop = 0;
            if (abortQuery_) reinterpret_cast<TKernelAbortQuery>(abortQuery_)(&stop);
            if (stop) {
                Reap(true);
                throw EKCalculationAbort();
            }
            if (limited && quiet >= gAnswerMilliseconds) {
                Reap(true);
                throw EPLFoundationCalcDllWrapper("The calculation kernel library " + GetKernelLibraryPath() +
                                                  " did not answer " + CommandExport(Command) + " within " +
                                                  DurationText(gAnswerMilliseconds) +
                                                  ": its calculation process was ended.");
            }
            continue;
        }
        quiet = 0;
        char type = 0;
        std::string frame;
        if (!RecvFrame(fd_, type, frame)) ChildGone();
        switch (type) {
        case fReply:
            return frame;
        case fFailure:
            throw EPLFoundationCalcDllWrapper(frame);
        case fProgress: {
            std::int32_t percent = 0;
            GetInt(frame, 0, percent);
            if (progress_) reinterpret_cast<TKernelProgressCallback>(progress_)(percent);
            break;
        }
        case fAbortQuestion: {
            std::uint8_t stop = 0;
            if (abortQuery_) reinterpret_cast<TKernelAbortQuery>(abortQuery_)(&stop);
            if (!SendFrame(fd_, fAbortAnswer, std::string(1, static_cast<char>(stop)))) ChildGone();
            break;
        }
        default:
            ChildGone(); // a child that speaks nonsense is not to be trusted any further
        }
    }
}

namespace {
std::int32_t Code(const std::string& Reply, std::size_t Offset = 0)
{
    std::int32_t code = kcIncorrectData;
    GetInt(Reply, Offset, code);
    return code;
}
std::string HandlePayload(std::int32_t Handle)
{
    std::string payload;
    PutInt(payload, Handle);
    return payload;
}
} // namespace

std::int32_t TPLKernelProcess::CreateHandle()
{
    return Code(Call(fCreate, std::string()));
}

std::int32_t TPLKernelProcess::DestroyHandle(std::int32_t Handle)
{
    return Code(Call(fDestroy, HandlePayload(Handle)));
}

std::int32_t TPLKernelProcess::RegisterCallBack(std::int32_t Handle, std::int32_t Kind, void* Callback)
{
    std::string payload = HandlePayload(Handle);
    PutInt(payload, Kind);
    const std::int32_t code = Code(Call(fRegister, payload));
    if (code == kcOk) {
        if (Kind == kKernelCallbackAbortQuery) abortQuery_ = Callback;
        if (Kind == kKernelCallbackProgress) progress_ = Callback;
    }
    return code;
}

std::int32_t TPLKernelProcess::Load(std::int32_t Handle, const std::string& Xml)
{
    return Load(Handle, [&Xml](pugi::xml_writer& Out) { Out.write(Xml.data(), Xml.size()); });
}

void TPLKernelProcess::Send(char Command, std::string_view Payload)
{
    if (!IsAlive()) throw EAbortedMain(kKernelShutDownMessage);
    if (!SendFrame(fd_, Command, Payload)) ChildGone();
}

namespace {

// Sends what is written to it in pieces of kKernelPieceBytes.
class TPieceWriter : public pugi::xml_writer {
public:
    explicit TPieceWriter(std::function<void(std::string_view)> Send) : send_(std::move(Send)) {}
    void write(const void* Data, std::size_t Size) override
    {
        const char* at = static_cast<const char*>(Data);
        while (Size > 0) {
            const std::size_t n = std::min<std::size_t>(Size, kKernelPieceBytes - buffer_.size());
            buffer_.append(at, n);
            at += n;
            Size -= n;
            if (buffer_.size() == kKernelPieceBytes) Flush();
        }
    }
    void Flush()
    {
        if (buffer_.empty()) return;
        send_(buffer_);
        buffer_.clear();
    }

private:
    std::function<void(std::string_view)> send_;
    std::string buffer_;
};

} // namespace

std::int32_t TPLKernelProcess::Load(std::int32_t Handle, const std::function<void(pugi::xml_writer&)>& Write)
{
    TPieceWriter pieces([this](std::string_view Piece) { Send(fLoadPiece, Piece); });
    Write(pieces);
    pieces.Flush();
    return Code(Call(fLoad, HandlePayload(Handle)));
}

std::int32_t TPLKernelProcess::Validate(std::int32_t Handle, std::int32_t* Result)
{
    const std::string reply = Call(fValidate, HandlePayload(Handle));
    if (Result) GetInt(reply, 4, *Result);
    return Code(reply);
}

std::int32_t TPLKernelProcess::Run(std::int32_t Handle)
{
    return Code(Call(fRun, HandlePayload(Handle)));
}

std::int32_t TPLKernelProcess::ReadResults(std::int32_t Handle,
                                           const std::function<void(std::string_view)>& Piece,
                                           std::int64_t& Size)
{
    const std::string reply = Call(fResultsOpen, HandlePayload(Handle));
    const std::int32_t code = Code(reply);
    std::int32_t size = 0;
    if (!GetInt(reply, 4, size)) ChildGone();
    Size = size;
    if (code != kcOk) return code;
    for (std::int64_t offset = 0; offset < Size;) {
        std::string payload = HandlePayload(Handle);
        PutInt(payload, static_cast<std::int32_t>(offset));
        const std::string piece = Call(fResultsPiece, payload);
        // A child that hands out less than it said it holds is not to be trusted any further.
        if (piece.empty() || static_cast<std::int64_t>(piece.size()) > Size - offset) ChildGone();
        Piece(piece);
        offset += static_cast<std::int64_t>(piece.size());
    }
    return code;
}

std::int32_t TPLKernelProcess::GetResults(std::int32_t Handle, char** Buffer, std::int32_t* Size)
{
    std::string payload = HandlePayload(Handle);
    const std::int32_t capacity = (Size && Buffer && *Buffer) ? *Size : 0;
    if (capacity < 0 || static_cast<std::uint32_t>(capacity) > kMaxFrame)
        throw EPLFoundationCalcDllWrapper(KernelResultSizeMessage(capacity));
    PutInt(payload, capacity);
    const std::string reply = Call(fResults, payload);
    const std::int32_t code = Code(reply);
    std::int32_t newSize = capacity;
    GetInt(reply, 4, newSize);
    if (Size) *Size = newSize;
    if (code == kcOk && capacity > 0) {
        // The text, cut to the caller's buffer and terminated when there is room.
        const std::size_t n = std::min(reply.size() > 8 ? reply.size() - 8 : std::size_t{0}, static_cast<std::size_t>(capacity));
        std::memcpy(*Buffer, reply.data() + 8, n);
        if (n < static_cast<std::size_t>(capacity)) (*Buffer)[n] = '\0';
    }
    return code;
}
