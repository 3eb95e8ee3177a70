/*
 * Checks that the data files and the calculation library a program needs are present, and that the
 * library is recent enough. Execute runs the checks in order, and each one builds its full user
 * text and hands it to Report, which passes it to the callback or throws when there is none. The
 * single TKSetUp object lives in gSetUp: CreateSetUp must run before SetUp is called, and the
 * caller fills in the public fields before Execute.
 */
#include "MKSetUp.h"

#include <algorithm>
#include <filesystem>

#include "MKLanguage.h"
#include "MKNumbers.h"
#include "MKUtils.h"

namespace fs = std::filesystem;

namespace {

const TSL SKSetupDataFileMissing{
    "Het bestand %s is niet gevonden. Dit programma kan niet zonder; installeer het programma opnieuw.",
    "The file %s is not found. This program cannot work without it; please re-install the program.",
    "The file %s is not found. This program cannot work without it; please re-install the program.",
    "The file %s is not found. This program cannot work without it; please re-install the program.",
    "The file %s is not found. This program cannot work without it; please re-install the program."};
const TSL SKSetupKernelMissing{
    "Het programma is niet goed geïnstalleerd: de rekenbibliotheek %s ontbreekt.",
    "The program is not properly installed: the calculation library %s is missing.",
    "The program is not properly installed: the calculation library %s is missing.",
    "The program is not properly installed: the calculation library %s is missing.",
    "The program is not properly installed: the calculation library %s is missing."};
const TSL SKSetupKernelVersion{
    "Rekenbibliotheek versie %s is gevonden, terwijl versie %s of hoger nodig is.",
    "Calculation library version %s was found, while version %s or higher is needed.",
    "Calculation library version %s was found, while version %s or higher is needed.",
    "Calculation library version %s was found, while version %s or higher is needed.",
    "Calculation library version %s was found, while version %s or higher is needed."};
const TSL SKSetupAborted{"Dit programma wordt afgebroken.", "This application will be aborted.",
                         "This application will be aborted.", "This application will be aborted.",
                         "This application will be aborted."};
const TSL SKSetupDownload{
    "Wilt u onze website bezoeken om de meest recente versie te downloaden?",
    "Do you want to visit our website to download the most recent version?",
    "Do you want to visit our website to download the most recent version?",
    "Do you want to visit our website to download the most recent version?",
    "Do you want to visit our website to download the most recent version?"};

// Dotted versions compared part by part as numbers ("3.10" after "3.9"); a missing part is 0.
std::vector<std::string> VersionParts(const std::string& Version)
{
    // Starts with one empty part, so the result has at least one element and back() is valid even
    // for an empty version.
    std::vector<std::string> parts(1);
    for (char c : Version) {
        if (c == '.')
            parts.emplace_back();
        else
            parts.back() += c;
    }
    return parts;
}

int CompareVersions(const std::string& A, const std::string& B)
{
    const std::vector<std::string> a = VersionParts(A);
    const std::vector<std::string> b = VersionParts(B);
    // Runs to the longer of the two lists. For "3.9" against "3.9.1" the first two parts are
    // equal; at the third x stays 0 and y is 1, so the result is -1.
    for (std::size_t i = 0; i < std::max(a.size(), b.size()); ++i) {
        int x = 0, y = 0;
        if (i < a.size()) TryStrToInt(a[i], x);
        if (i < b.size()) TryStrToInt(b[i], y);
        if (x != y) return x < y ? -1 : 1;
    }
    return 0;
}

// Owns the one check object; null before CreateSetUp and after FreeSetUp.
std::unique_ptr<TKSetUp> gSetUp;

} // namespace

TKSetUp::TKSetUp() = default;
TKSetUp::~TKSetUp() = default;

void TKSetUp::Report(const std::string& Msg)
{
    // The callback also receives an empty message, which CheckCommonFiles sends when every data
    // file was found. Without a callback an empty message is silent, and any other one throws,
    // which also ends Execute before its remaining checks.
    if (OnMessage) {
        OnMessage(Msg);
        return;
    }
    if (!Msg.empty()) throw ECommonFilesError(Msg);
}

void TKSetUp::Execute()
{
    if (CheckCommonFiles()) CheckControls();
    CheckGefLibrary();
}

bool TKSetUp::CheckCommonFiles()
{
    std::string msg;
    for (const std::string& file : RequiredDataFiles) {
        std::error_code ec;
        // The error_code overload returns false instead of throwing, so a path that cannot be
        // examined counts as missing.
        if (fs::is_regular_file(file, ec)) continue;
        const std::string line = FormatPoint(UIText(SKSetupDataFileMissing), {file}) + "\r" + UIText(SKSetupAborted);
        Messages.push_back(line);
        // The separator goes in only between lines: two missing files give "line1\rline2".
        // Messages keeps the separate lines without the download question, which is added once
        // below.
        msg += (msg.empty() ? "" : "\r") + line;
    }
    if (!msg.empty()) {
        msg += "\r\r" + UIText(SKSetupDownload);
        ExitCode = -7;
    }
    Report(msg);
    return msg.empty();
}

void TKSetUp::CheckControls()
{
    if (KernelLibrary.empty()) return;
    std::error_code ec;
    if (fs::is_regular_file(KernelLibrary, ec)) return;
    Report(FormatPoint(UIText(SKSetupKernelMissing), {KernelLibrary}) + "\r" + UIText(SKSetupAborted) + "\r\r" +
           UIText(SKSetupDownload));
}

void TKSetUp::CheckGefLibrary()
{
    // Without a library, a required version or a probe there is nothing to compare.
    if (KernelLibrary.empty() || RequiredKernelVersion.empty() || !KernelVersionProbe) return;
    std::error_code ec;
    // A library that is not there is the subject of CheckControls; here only the version of an
    // existing one is judged.
    if (!fs::is_regular_file(KernelLibrary, ec)) return;
    std::string found;
    try {
        found = KernelVersionProbe(KernelLibrary);
    } catch (const std::exception& e) {
        // The library could not even say its version (it is damaged): the reason as it stands.
        Report(std::string(e.what()) + "\r" + UIText(SKSetupAborted) + "\r\r" + UIText(SKSetupDownload));
        return;
    }
    // An empty version means the probe found none; that fails too, and the message shows it as
    // "-".
    if (!found.empty() && CompareVersions(found, RequiredKernelVersion) >= 0) return;
    Report(FormatPoint(UIText(SKSetupKernelVersion), {found.empty() ? std::string("-") : found, RequiredKernelVersion}) +
           "\r" + UIText(SKSetupAborted) + "\r\r" + UIText(SKSetupDownload));
}

void CreateSetUp()
{
    // A second call replaces the object, after which references obtained earlier from SetUp() are
    // no longer valid.
    gSetUp = std::make_unique<TKSetUp>();
}

void FreeSetUp()
{
    gSetUp.reset();
}

bool HasSetUp()
{
    return gSetUp != nullptr;
}

TKSetUp& SetUp()
{
    if (!gSetUp) throw Exception("The installation check has not been created");
    return *gSetUp;
}
