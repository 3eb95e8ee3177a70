// Whether a planar geometry is usable: the messages of Validate, the yes-or-no of IsComplete
// and the error file of CheckGeometry.
#include <algorithm>
#include <cctype>
#include <ctime>

#include "MKGeometry.h"
#include "MKGeometryTexts.h"
#include "MKNumbers.h"
#include "MKTextFile.h"
#include "MKVersionInfo.h"

namespace {

// This text goes through FormatSep instead of GeometryMessage because its third value is a double;
// both languages must keep the order neighbour, boundary, x.
const TSL SIntersects = GeometryText("Boundary %d intersects boundary %d at x = %f which is not allowed",
                                     "La limite %d croise la limite %d à x = %f ce qui n'est pas autorisé");
const TSL SNoPhreaticLine = GeometryText("The phreatic line (Pl-line no. %d) does not exist.",
                                         "La nappe phréatique (ligne NP no. %d) n'existe pas.");
const TSL SOnlyPlLines = GeometryText("There are (is) only %d pl-line(s) available.",
                                      "Il y a seulement %d ligne(s) NP disponible(s).");
const TSL SNoMaterial = GeometryText("Layer %d does not contain a material which is not allowed",
                                     "La couche %d ne contient pas de matériau ce qui n'est pas autorisé");
const TSL STop99 = GeometryText("PL-line at the top of Layer %d is 99 which is not allowed",
                                "La ligne NP en-haut de la couche %d est 99 ce qui n'est pas autorisé");
const TSL SBottom99 = GeometryText("PL-line at the bottom of Layer 1 is 99 which is not allowed",
                                   "La ligne NP en-bas de la couche %d est 99 ce qui n'est pas autorisé");

const TSL SErrorFileOf = GeometryText("ERROR FILE OF ", "FICHIER D'ERREUR DE ");
const TSL SGeometryErrors = GeometryText(": GEOMETRY ERRORS", ": ERREURS DE GEOMETRIE");
const TSL SFile = GeometryText("FILE     : ", "FICHIER  : ");
const TSL SDate = GeometryText("DATE     : ", "DATE     : ");
const TSL STime = GeometryText("TIME     : ", "HEURE    : ");
const TSL SEndOfErrors = GeometryText("END OF GEOMETRY ERROR DATA", "FIN DES DONNEES D'ERREUR DE GEOMETRIE");

// Keeps the order in which messages were found and drops exact repeats; a boundary with two points
// at the same x would otherwise report one crossing twice.
void AddUnique(std::vector<std::string>& Messages, const std::string& Text)
{
    if (std::find(Messages.begin(), Messages.end(), Text) == Messages.end()) Messages.push_back(Text);
}

std::string TwoDigits(int v)
{
    return (v < 10 ? "0" : "") + std::to_string(v);
}

// Day-month-year and a 24-hour clock, as the file headers of the system write them.
void NowTexts(std::string& Date, std::string& Time)
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    ::localtime_r(&now, &local);
    // tm_mon counts from 0 and tm_year from 1900, so month 0 must become "01". Both texts come
    // from one clock reading and cannot straddle midnight.
    Date = TwoDigits(local.tm_mday) + "-" + TwoDigits(local.tm_mon + 1) + "-" + std::to_string(local.tm_year + 1900);
    Time = TwoDigits(local.tm_hour) + ":" + TwoDigits(local.tm_min) + ":" + TwoDigits(local.tm_sec);
}

std::string UpperAscii(std::string s)
{
    // The cast is needed because toupper is undefined for the negative values that bytes above 127
    // have where char is signed.
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

} // namespace

// Gathers messages instead of stopping at the first problem, though CheckBoundary is no longer
// called once something has failed. Neighbours and materials are checked regardless; ReportAll
// adds the phreatic line and 99 checks. The call can change PhreaticLine, so it is not a pure
// query.
bool TKGeometry::Validate(bool ReportAll, std::vector<std::string>& Messages)
{
    Messages.clear();
    bool result = true;
    const double left = GetLeftLimit();
    const double right = GetRightLimit();
    const int count = boundaryCount_;
    for (int i = 0; i < count; ++i) {
        const TKGeometryBoundary& b = *boundaries_[i];
        if (result) result = b.CheckBoundary(&Messages, i, left, right, -1, PlLineCount());
        // Where chains run straight between their points, two neighbours are furthest out of order
        // at a point of one of them, so each boundary's points are tested against both the
        // boundary below and the one above.
        for (const TKGeometryPoint* p : b.ChainPoints()) {
            const double x = p->X();
            const double top = b.HighestYAtX(x);
            const double bottom = b.LowestYAtX(x);
            auto report = [&](int other) {
                AddUnique(Messages, FormatSep(GetDecimalSeparator(), UIText(SIntersects), {other, i, x}));
                result = false;
            };
            if (i > 0) {
                const TKGeometryBoundary& below = *boundaries_[i - 1];
                // Highest is compared with highest and lowest with lowest, because a vertical part
                // has two heights at one x. Touching is allowed: with an accuracy of 0.001 and the
                // lower neighbour at 5, a height of 4.9995 passes and 4.998 is reported.
                if (top + GeometryAccuracy < below.HighestYAtX(x) || bottom + GeometryAccuracy < below.LowestYAtX(x))
                    report(i - 1);
            }
            if (i < count - 1) {
                const TKGeometryBoundary& above = *boundaries_[i + 1];
                if (bottom - GeometryAccuracy > above.LowestYAtX(x) || top - GeometryAccuracy > above.HighestYAtX(x))
                    report(i + 1);
            }
        }
    }
    for (int i = 1; i <= PlLineCount() && result; ++i)
        result = plLines_[i - 1]->CheckBoundary(&Messages, -1, left, right, i, PlLineCount());
    // Done before the range test, so that without PL-lines the comparison is 0 > 0 and nothing is
    // reported.
    if (PlLineCount() == 0) PhreaticLine = 0;
    if (ReportAll && PhreaticLine > PlLineCount()) {
        Messages.push_back(GeometryMessage(SNoPhreaticLine, PhreaticLine));
        Messages.push_back(GeometryMessage(SOnlyPlLines, PlLineCount()));
        result = false;
    }
    if (ReportAll && PhreaticLine < 1 && PlLineCount() > 0) PhreaticLine = 1;
    // Layer i lies under boundary i, so two boundaries give one layer, whose material is at index
    // 0. With a count of -1 the loop does not run.
    for (int i = 1; i <= count - 1; ++i)
        if (layerMaterials_[i - 1].empty()) {
            Messages.push_back(GeometryMessage(SNoMaterial, i));
            result = false;
        }
    if (ReportAll && count > 1) {
        if (boundaries_[count - 1]->PLLineTop == 99) {
            Messages.push_back(GeometryMessage(STop99, count - 1));
            result = false;
        }
        if (boundaries_[1]->PLLineBottom == 99) {
            Messages.push_back(GeometryMessage(SBottom99, 1));
            result = false;
        }
    }
    return result;
}

// Stops at the first failure and discards the messages. Unlike Validate it does not compare
// neighbouring boundaries or check the PL-lines themselves, and it leaves PhreaticLine alone, so
// true here does not mean that Validate passes.
bool TKGeometry::IsComplete()
{
    bool result = true;
    const double left = GetLeftLimit();
    const double right = GetRightLimit();
    for (int i = 0; i < boundaryCount_ && result; ++i) {
        std::vector<std::string> discarded;
        result = boundaries_[i]->CheckBoundary(&discarded, i, left, right, -1, PlLineCount());
    }
    for (int i = 1; i <= boundaryCount_ - 1 && result; ++i) result = !layerMaterials_[i - 1].empty();
    return result;
}

bool TKGeometry::CheckGeometry(bool WriteErrorFile, const std::string& FileName)
{
    std::vector<std::string> messages;
    const bool result = Validate(WriteErrorFile, messages);
    // The this-> is required because the parameter hides the method of the same name.
    if (WriteErrorFile && !result) this->WriteErrorFile(FileName, messages);
    return result;
}

void TKGeometry::WriteErrorFile(const std::string& FileName, const std::vector<std::string>& Messages) const
{
    const std::string product = HasVersionInfo() ? VersionInfo().GetProductName() : std::string();
    std::string date, time;
    NowTexts(date, time);
    TKTextWriter F = TKTextWriter::CreateFile(FileName, TKEncodingPolicy::Replace);
    F.WriteLine(UIText(SErrorFileOf) + UpperAscii(product) + UIText(SGeometryErrors));
    F.WriteLine(UIText(SFile) + FileName);
    F.WriteLine(UIText(SDate) + date);
    F.WriteLine(UIText(STime) + time);
    F.WriteLine(std::string(80, '*'));
    F.WriteLine();
    for (const std::string& m : Messages) F.WriteLine(m);
    F.WriteLine(std::string(80, '*'));
    F.WriteLine(UIText(SEndOfErrors));
    F.Commit();
}
