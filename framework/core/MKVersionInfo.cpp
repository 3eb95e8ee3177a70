/*
 * Keeps a program's identity as plain text and cuts the version numbers out of that text afresh on
 * each call, so nothing is cached and a malformed version shows up only when a part is converted.
 * The part readers build on the position of the second dot, the stage tests build on the part
 * readers, and the stage text on the stage tests. One process-wide object is held behind a single
 * accessor, and CreateVersionInfo must run before VersionInfo is called.
 */
#include "MKVersionInfo.h"

#include <utility>

#include "MKLanguage.h"
#include "MKNumbers.h"
#include "MKStrings.h"
#include "MKVersionConfig.h"

namespace {

// StrToInt in the Pascal manner: EConvertError for an empty part or one that is no number.
int VersionPartToInt(const std::string& text)
{
    return StrToInt(text);
}

// The holder is a function-local static, so it is ready on first use, whatever the initialisation
// order of other globals.
std::unique_ptr<TKVersionInfo>& Instance()
{
    static std::unique_ptr<TKVersionInfo> instance;
    return instance;
}

} // namespace

TKVersionInfo::TKVersionInfo() : TKVersionInfo(PYLORA_PRODUCT_NAME, PYLORA_FILE_VERSION, PYLORA_COPYRIGHT) {}

TKVersionInfo::TKVersionInfo(std::string productName, std::string fileVersion, std::string copyright)
    : ProductName(std::move(productName)), FileVersion(std::move(fileVersion)),
      Copyright(std::move(copyright))
{
}

std::string TKVersionInfo::GetMajorText() const
{
    auto dot = FileVersion.find('.');
    return dot == std::string::npos ? std::string() : FileVersion.substr(0, dot);
}

int TKVersionInfo::PosOfSecondDot(const std::string& Version)
{
    auto first = Version.find('.');
    if (first == std::string::npos) return -1;
    auto second = Version.find('.', first + 1);
    return second == std::string::npos ? -1 : static_cast<int>(second) + 1;
}

std::string TKVersionInfo::GetMajorMinorText() const
{
    int pos = PosOfSecondDot(FileVersion);
    return pos < 0 ? std::string() : FileVersion.substr(0, static_cast<std::size_t>(pos - 1));
}

std::string TKVersionInfo::GetReleaseBuildText() const
{
    int pos = PosOfSecondDot(FileVersion);
    return pos < 0 ? FileVersion : FileVersion.substr(static_cast<std::size_t>(pos));
}

int TKVersionInfo::GetMajorVersion() const
{
    return VersionPartToInt(GetMajorText());
}

int TKVersionInfo::GetMinorVersion() const
{
    // The text between the first and the second dot; without a second dot there is none.
    auto first = FileVersion.find('.');
    int second = PosOfSecondDot(FileVersion);
    // The empty text is converted on purpose: a missing minor part raises EConvertError instead of
    // passing as a number.
    if (first == std::string::npos || second < 0) return VersionPartToInt(std::string());
    return VersionPartToInt(
        FileVersion.substr(first + 1, static_cast<std::size_t>(second - 1) - (first + 1)));
}

int TKVersionInfo::GetReleaseNumber() const
{
    // Without a second dot there is no release part at all.
    if (PosOfSecondDot(FileVersion) < 0) return -1;
    std::string rest = GetReleaseBuildText();
    auto dot = rest.find('.');
    if (dot == std::string::npos) return -1;
    return VersionPartToInt(rest.substr(0, dot));
}

std::string TKVersionInfo::GetProductNameAndVersion() const
{
    return ProductName + " " + GetMajorText() + "." + std::to_string(GetMinorVersion()) + "." +
           std::to_string(GetReleaseNumber());
}

bool TKVersionInfo::IsDevelopmentRelease(int Major, int Minor, int Release)
{
    // A missing release arrives as -1, which is not zero and so does not count as development by
    // itself.
    return Major == 0 || Minor == 0 || Release == 0;
}

bool TKVersionInfo::IsEvaluationRelease(int Release)
{
    // Integer division makes this the range 300 to 399; the -1 of a missing release gives 0 and
    // matches no stage.
    return Release / 100 == 3;
}
bool TKVersionInfo::IsPreAlphaRelease(int Release)
{
    return Release / 100 == 4;
}
bool TKVersionInfo::IsAlphaRelease(int Release)
{
    return Release / 100 == 5;
}

bool TKVersionInfo::IsDevelopmentVersion() const
{
    return IsDevelopmentRelease(GetMajorVersion(), GetMinorVersion(), GetReleaseNumber());
}

bool TKVersionInfo::IsEvaluationVersion() const
{
    return IsEvaluationRelease(GetReleaseNumber());
}
bool TKVersionInfo::IsPreAlphaVersion() const
{
    return IsPreAlphaRelease(GetReleaseNumber());
}
bool TKVersionInfo::IsAlphaVersion() const
{
    return IsAlphaRelease(GetReleaseNumber());
}

std::string TKVersionInfo::GetReleaseStageText(int Language) const
{
    CheckLanguage(Language);
    const TSL* stage = nullptr;
    if (IsPreAlphaVersion()) stage = &SKStagePreAlpha;
    if (IsAlphaVersion()) stage = &SKStageAlpha;
    if (IsEvaluationVersion()) stage = &SKStageEvaluation;
    if (IsDevelopmentVersion()) stage = &SKStageDevelopment;
    return stage ? SLText(*stage, Language) : std::string();
}

void CreateVersionInfo(std::unique_ptr<TKVersionInfo> info)
{
    // Replacing the instance destroys the previous one, so references obtained earlier from
    // VersionInfo become invalid.
    Instance() = info ? std::move(info) : std::make_unique<TKVersionInfo>();
}

void FreeVersionInfo()
{
    Instance().reset();
}

bool HasVersionInfo()
{
    return Instance() != nullptr;
}

TKVersionInfo& VersionInfo()
{
    if (!Instance()) throw Exception("The version information has not been created.");
    return *Instance();
}
