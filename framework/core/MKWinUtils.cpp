/*
 * Collects mostly independent helpers around the desktop program: the stored command line and
 * queries on it, window centring, colour and bitmap blending, version and control name handling,
 * and questions about running processes and network hardware. The only state kept between calls
 * that can change is the argument list, which SetCommandLineArguments replaces as a whole. Process
 * questions are answered by walking the numeric directories of /proc, so their results are
 * snapshots that may be outdated at once.
 */
#include "MKWinUtils.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <sstream>
#include <set>

#include <ifaddrs.h>
#include <linux/if_packet.h>
#include <net/if.h>
#include <sys/socket.h>
#include <unistd.h>

#include "MKFileLimits.h"
#include "MKCommandLine.h"
#include "MKException.h"
#include "MKFileUtils.h"

namespace fs = std::filesystem;

namespace {

std::vector<std::string>& Arguments()
{
    static std::vector<std::string> arguments;
    return arguments;
}

int RoundHalfEvenInt(double value)
{
    return static_cast<int>(std::nearbyint(value));  // the default rounding mode: halves to even
}

}  // namespace

// ---- The command line -----------------------------------------------------------------------

void SetCommandLineArguments(std::vector<std::string> arguments)
{
    Arguments() = std::move(arguments);
}

void SetCommandLineArguments(int argc, const char* const* argv)
{
    std::vector<std::string> arguments;
    // A null argv leaves the list empty, and a null entry becomes an empty string so that later
    // arguments keep their positions.
    for (int i = 0; i < argc && argv; ++i) arguments.emplace_back(argv[i] ? argv[i] : "");
    SetCommandLineArguments(std::move(arguments));
}

const std::vector<std::string>& GetCommandLineArguments()
{
    return Arguments();
}

// The queries read the arguments as the program's command-line reader does (TKCommandLine).
bool GetCommandLineFileName(std::string& FileName)
{
    const std::string file = TKCommandLine::FromProcess().GetFileName();
    // On false the caller's FileName is left untouched, so it may hold a default beforehand.
    if (file.empty()) return false;
    FileName = file;
    return true;
}

bool HasCommandLineSwitch(const std::string& Switch)
{
    return TKCommandLine::FromProcess().HasSwitch(Switch);
}

bool GetCommandLineValue(const std::string& Name, std::string& Value)
{
    const std::optional<std::string> value = TKCommandLine::FromProcess().GetValue(Name);
    if (!value) return false;
    Value = *value;
    return true;
}

// ---- Window placement -----------------------------------------------------------------------

TKWindowRect CenterRectOnRect(const TKWindowRect& Parent, const TKWindowRect& Window, const TKWindowRect& Screen)
{
    TKWindowRect r = Window;
    r.Left = Parent.Left + (Parent.Width - Window.Width) / 2;
    r.Top = Parent.Top + (Parent.Height - Window.Height) / 2;
    // The right and bottom limits are applied before the left and top ones, so a window larger
    // than the screen ends with its top left corner visible. Example: parent at 1700 with width
    // 200, window width 400, screen 0 to 1920: centring gives 1600, the right edge would be 2000,
    // so Left becomes 1520.
    if (r.Left + r.Width > Screen.Left + Screen.Width) r.Left = Screen.Left + Screen.Width - r.Width;
    if (r.Top + r.Height > Screen.Top + Screen.Height) r.Top = Screen.Top + Screen.Height - r.Height;
    r.Left = std::max(r.Left, Screen.Left);
    r.Top = std::max(r.Top, Screen.Top);
    return r;
}

// ---- Colours and pictures -------------------------------------------------------------------

TColor BlendColors(TColor Color1, TColor Color2, int Weight1, int Weight2)
{
    const long total = static_cast<long>(Weight1) + Weight2;
    if (total == 0) throw Exception("BlendColors: the weights add up to 0");
    // Each channel is a weighted mean cut to a whole number: 255 and 0 with weights 1 and 3 give
    // 255 / 4 = 63. Bits above the three colour bytes are dropped.
    auto channel = [&](int shift) {
        const long c1 = (Color1 >> shift) & 0xFF, c2 = (Color2 >> shift) & 0xFF;
        return static_cast<TColor>(((c1 * Weight1 + c2 * Weight2) / total) & 0xFF);
    };
    return channel(0) | (channel(8) << 8) | (channel(16) << 16);
}

TColor TKBitmap24::PixelColor(int x, int y) const
{
    // Pixels are packed row by row without padding, three bytes each in the order blue, green,
    // red, the reverse of TColor. In a picture 10 wide, pixel (3, 2) starts at byte (20 + 3) * 3 =
    // 69. The coordinates are not checked here, so callers must keep them inside the picture.
    const std::size_t i = (static_cast<std::size_t>(y) * Width + x) * 3;
    return RGBColor(Pixels[i + 2], Pixels[i + 1], Pixels[i]);
}

void TKBitmap24::SetPixelColor(int x, int y, TColor color)
{
    const std::size_t i = (static_cast<std::size_t>(y) * Width + x) * 3;
    Pixels[i] = static_cast<std::uint8_t>((color >> 16) & 0xFF);
    Pixels[i + 1] = static_cast<std::uint8_t>((color >> 8) & 0xFF);
    Pixels[i + 2] = static_cast<std::uint8_t>(color & 0xFF);
}

namespace {

// Shared loop of both public blends. Percent is the share of Color in the result; halfSpecial
// selects integer averaging at exactly 50, and a non-null background names the colour that is
// replaced outright.
void BlendPixels(TKBitmap24& Bitmap, int Percent, TColor Color, bool halfSpecial, const TColor* background)
{
    if (Bitmap.Width < 1 || Bitmap.Height < 1) return;
    // Checked before the loop, which indexes the bytes directly.
    if (Bitmap.Pixels.size() < static_cast<std::size_t>(Bitmap.Width) * Bitmap.Height * 3)
        throw Exception("FadeBitmapToColor: the picture holds fewer pixels than its size");
    const double t = Percent / 100.0;
    // Color is laid out in the byte order of the pixels, so that c[k] and p[k] are the same
    // channel.
    const std::uint8_t c[3] = {static_cast<std::uint8_t>((Color >> 16) & 0xFF),
                               static_cast<std::uint8_t>((Color >> 8) & 0xFF), static_cast<std::uint8_t>(Color & 0xFF)};
    for (int y = 0; y < Bitmap.Height; ++y)
        for (int x = 0; x < Bitmap.Width; ++x) {
            // Background pixels take the full Color whatever Percent is. Each pixel is visited
            // once, so the test always sees its original value.
            if (background && Bitmap.PixelColor(x, y) == *background) {
                Bitmap.SetPixelColor(x, y, Color);
                continue;
            }
            std::uint8_t* p = &Bitmap.Pixels[(static_cast<std::size_t>(y) * Bitmap.Width + x) * 3];
            // The two formulas differ at 50 percent: for 255 over 0 the integer average gives 127,
            // while the general one rounds 127.5 to 128. The clamp matters when Percent lies
            // outside 0 to 100.
            for (int k = 0; k < 3; ++k)
                p[k] = halfSpecial && Percent == 50
                           ? static_cast<std::uint8_t>((c[k] + p[k]) / 2)
                           : static_cast<std::uint8_t>(std::clamp(RoundHalfEvenInt(c[k] * t + p[k] * (1 - t)), 0, 255));
        }
}

}  // namespace

void BlendBitmapToColor(TKBitmap24& Bitmap, int Percent, TColor Color)
{
    BlendPixels(Bitmap, Percent, Color, true, nullptr);
}

void FadeBitmapToColor(TKBitmap24& Bitmap, int Percent, TColor Color, bool ReplaceBackground)
{
    if (!ReplaceBackground) {
        BlendBitmapToColor(Bitmap, Percent, Color);
        return;
    }
    if (Bitmap.Width < 1 || Bitmap.Height < 1) return;
    TColor background = 0;
    bool found = false;
    // The background is the first pixel that is not black, searched down each column from the
    // left. In an entirely black picture none is found, background stays 0, and the whole picture
    // turns into Color.
    for (int x = 0; x < Bitmap.Width && !found; ++x)
        for (int y = 0; y < Bitmap.Height && !found; ++y)
            if (Bitmap.PixelColor(x, y) != 0) {
                background = Bitmap.PixelColor(x, y);
                found = true;
            }
    BlendPixels(Bitmap, Percent, Color, false, &background);
}

// ---- Versions and names ---------------------------------------------------------------------

int CompareVersionStrings(const std::string& V1, const std::string& V2, bool WithReleaseAndBuild)
{
    // An empty version is unknown and compares as equal to anything.
    if (V1.empty() || V2.empty()) return 0;
    int a[4], b[4];
    ParseVersion(V1, a[0], a[1], a[2], a[3]);
    ParseVersion(V2, b[0], b[1], b[2], b[3]);
    const int parts = WithReleaseAndBuild ? 4 : 2;
    // ParseVersion reports a missing part as -1, so with all four parts "19.1" is lower than
    // "19.1.0", while with two parts they are equal.
    for (int i = 0; i < parts; ++i)
        if (a[i] != b[i]) return a[i] < b[i] ? -1 : 1;
    return 0;
}

std::string GetControlBaseName(const std::string& ControlName, const std::string& ClassName)
{
    if (ClassName.size() < 2) return ControlName;
    const char first = ClassName[0];
    if (first != 'T' && first != 't' && first != 'Q' && first != 'q') return ControlName;
    // The class name without its prefix letter is searched case-sensitively, and the text before
    // its first occurrence is kept: "OkButton1" with "TButton" gives "Ok". A control named
    // "Button1" gives an empty text.
    const auto pos = ControlName.find(ClassName.substr(1));
    return pos == std::string::npos ? ControlName : ControlName.substr(0, pos);
}

// ---- Processes and the machine --------------------------------------------------------------

int GetProcessCount(const std::string& ExeFileName)
{
    int count = 0;
    std::error_code ec;
    // With the error code a /proc that cannot be opened yields an empty range, so the count is 0.
    for (const auto& entry : fs::directory_iterator("/proc", ec)) {
        const std::string pid = entry.path().filename().string();
        if (pid.empty() || !std::all_of(pid.begin(), pid.end(), [](char c) { return c >= '0' && c <= '9'; }))
            continue;
        std::error_code linkError;
        const fs::path exe = fs::read_symlink(entry.path() / "exe", linkError);
        // The link cannot be read for kernel threads, for processes that have just ended, or
        // without sufficient rights; such processes are not counted.
        if (linkError) continue;
        // ExeFileName may be a full path or a bare file name; the joined test counts a process
        // once even if both match.
        if (SameTextAscii(exe.string(), ExeFileName) || SameTextAscii(exe.filename().string(), ExeFileName))
            ++count;
    }
    return count;
}

namespace {

// The parent process and the real user of a process, from /proc/<pid>/status; false when gone.
bool ReadProcessOwner(const fs::path& ProcDir, long& ParentId, long& UserId)
{
    std::istringstream status;
    try {
        // The process may end between the directory listing and this read, so a failed read is an
        // ordinary outcome.
        status.str(ReadFileBytes(ProcDir / "status", file_kinds::DataFile));
    } catch (const ETextFileError&) {
        return false;
    }
    std::string line;
    bool parent = false, user = false;
    while (std::getline(status, line)) {
        if (line.rfind("PPid:", 0) == 0) parent = std::sscanf(line.c_str() + 5, "%ld", &ParentId) == 1;
        // The Uid line lists the real, effective, saved and file system ids in that order; reading
        // one number takes the real one.
        if (line.rfind("Uid:", 0) == 0) user = std::sscanf(line.c_str() + 4, "%ld", &UserId) == 1;
    }
    return parent && user;
}

} // namespace

bool IsSameProgram(const std::string& ExeLink, const fs::path& Self)
{
    // Linux appends this suffix to the exe link once the program file has been unlinked, as
    // happens when an update replaces it. Without stripping it, a copy started before the update
    // would not be recognised.
    static const std::string deleted = " (deleted)";
    const auto stripped = [](std::string text) {
        if (text.size() > deleted.size() && text.compare(text.size() - deleted.size(), deleted.size(), deleted) == 0)
            text.erase(text.size() - deleted.size());
        return text;
    };
    const fs::path link = stripped(ExeLink);
    const fs::path self = stripped(Self.string());
    // Only the file names are compared, so "/opt/a/app (deleted)" and "/home/b/app" match. The
    // empty check keeps two paths without a file name from matching.
    return !link.filename().empty() && link.filename() == self.filename();
}

// Another copy for the same user: a process running this program's file name, wherever that copy is
// installed and also when its program file was replaced by an update after it started; not one this
// process started itself (the calculation kernel's process). Any copy counts, whatever its switches.
bool IsAnotherInstanceRunning()
{
    std::error_code ec;
    const fs::path self = fs::read_symlink("/proc/self/exe", ec);
    // Without its own program name there is nothing to compare, so the answer is no other
    // instance.
    if (ec) return false;
    const long me = static_cast<long>(::getpid());
    const long uid = static_cast<long>(::getuid());
    for (const auto& entry : fs::directory_iterator("/proc", ec)) {
        const std::string pid = entry.path().filename().string();
        if (pid.empty() || !std::all_of(pid.begin(), pid.end(), [](char c) { return c >= '0' && c <= '9'; }))
            continue;
        if (std::stol(pid) == me) continue;
        std::error_code linkError;
        const fs::path exe = fs::read_symlink(entry.path() / "exe", linkError);
        // The cheap name test comes first, so the status file is read only for processes of the
        // same program.
        if (linkError || !IsSameProgram(exe.string(), self)) continue;
        long parent = 0, user = -1;
        if (!ReadProcessOwner(entry.path(), parent, user)) continue;
        // Only direct children are excluded, since just the immediate parent is compared.
        if (user == uid && parent != me) return true;
    }
    return false;
}

void GetMacAddresses(std::vector<std::string>& Addresses)
{
    // Cleared before the query, so a failure leaves an empty list rather than old addresses.
    Addresses.clear();
    ifaddrs* list = nullptr;
    if (::getifaddrs(&list) != 0) return;
    std::set<std::string> seen;
    for (const ifaddrs* a = list; a; a = a->ifa_next) {
        // The system returns separate entries per address family, some without an address; only
        // the AF_PACKET ones carry the hardware address read below.
        if (!a->ifa_addr || a->ifa_addr->sa_family != AF_PACKET || (a->ifa_flags & IFF_LOOPBACK)) continue;
        const auto* ll = reinterpret_cast<const sockaddr_ll*>(a->ifa_addr);
        if (ll->sll_halen != 6) continue;
        if (std::all_of(ll->sll_addr, ll->sll_addr + 6, [](unsigned char b) { return b == 0; })) continue;
        static const char* const hex = "0123456789abcdef";
        std::string text;
        for (int i = 0; i < 6; ++i) {
            if (i) text += ':';
            text += hex[ll->sll_addr[i] >> 4];
            text += hex[ll->sll_addr[i] & 0xF];
        }
        // The set filters out addresses shared by several interfaces, while the vector keeps the
        // order in which the system listed them.
        if (seen.insert(text).second) Addresses.push_back(text);
    }
    ::freeifaddrs(list);
}
