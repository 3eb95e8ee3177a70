// The identity of the running program: product name, four-part file version, copyright text and
// the release stage that the third version part encodes. The values come from a header that the
// build generates from the project version; tests and tools may construct other identities.
#pragma once

#include <memory>
#include <string>

class TKVersionInfo {
public:
    // The running program's identity, as built.
    TKVersionInfo();
    // Any other identity (for tools and tests).
    TKVersionInfo(std::string productName, std::string fileVersion, std::string copyright);

    const std::string& GetFileVersion() const { return FileVersion; }
    const std::string& GetCopyright() const { return Copyright; }
    const std::string& GetProductName() const { return ProductName; }

    // "19" of "19.1.2.30"; empty without a dot.
    std::string GetMajorText() const;
    // 1-based position of the second dot of Version; -1 with fewer than two dots.
    static int PosOfSecondDot(const std::string& Version);
    // "19.1" of "19.1.2.30"; empty with fewer than two dots.
    std::string GetMajorMinorText() const;
    // "2.30" of "19.1.2.30"; the whole version with fewer than two dots.
    std::string GetReleaseBuildText() const;
    // The parts as integers; a part that is empty or no number raises EConvertError (MKNumbers.h).
    int GetMajorVersion() const;
    int GetMinorVersion() const;
    // The third part; -1 with fewer than two dots or when the release/build text holds no dot.
    int GetReleaseNumber() const;
    // "Pylora 19.1.2": product name and the first three version parts.
    std::string GetProductNameAndVersion() const;

    static bool IsDevelopmentRelease(int Major, int Minor, int Release);
    static bool IsEvaluationRelease(int Release);
    static bool IsPreAlphaRelease(int Release);
    static bool IsAlphaRelease(int Release);

    bool IsDevelopmentVersion() const;
    bool IsEvaluationVersion() const;
    bool IsPreAlphaVersion() const;
    bool IsAlphaVersion() const;

    // The one stage text shown for the running version (pre-alpha, alpha, evaluation,
    // development; the last test that holds wins), in the language slot Language (0..4);
    // empty for a released version.
    std::string GetReleaseStageText(int Language) const;

private:
    std::string ProductName;
    std::string FileVersion;
    std::string Copyright;
};

// The process-wide instance, created first at start-up and freed last.
void CreateVersionInfo(std::unique_ptr<TKVersionInfo> info = nullptr);
void FreeVersionInfo();
bool HasVersionInfo();
// The process-wide instance; raises Exception when it has not been created.
TKVersionInfo& VersionInfo();
