/*
 * Works out the texts, table rows and checks behind the main window's small dialogs, and reads the
 * edges of a location map from the file beside its picture. The functions share no state and can
 * be called in any order; the project is only read. Problems with map edges come back as a list of
 * messages, whereas an unusable side file throws and a missing one just gives false.
 */
#include "PLMainDialogRules.h"

#include <filesystem>
#include <fstream>

#include "MKLanguage.h"
#include "MKNumbers.h"
#include "MKUtils.h"
#include "PLGeometry1D.h"
#include "PLGeometry1DWithCPTList.h"
#include "PLGlobals.h"
#include "PLParameters.h"

namespace {
// Puts one text in all five language slots, so these texts read the same in every language.
TSL Same(const char* Text)
{
    return TSL{Text, Text, Text, Text, Text};
}
const TSL SPLModelBearing = Same("Bearing Piles (EC7-NL)");
const TSL SPLModelTension = Same("Tension Piles (EC7-NL)");
const TSL SPLModelShallow = Same("Shallow Foundations (EC7-NL)");
const TSL SPLSavedBy = Same("This file was saved by %s %s,");
const TSL SPLOneLevelPerProfile = Same("and contains one excavation level per profile.");
const TSL SPLNowUsesOneLevel = Same("%s now uses one level for all profiles.");
const TSL SPLSelectLevel = Same("Please select the level to be used.");
const TSL SPLLeftRight = Same("Left must be smaller than Right.");
const TSL SPLBottomTop = Same("Bottom must be smaller than Top.");

// Only the first "%s" is replaced, so nested calls fill the placeholders from left to right. A
// format without one comes back unchanged.
std::string Replace(std::string Format, const std::string& Value)
{
    const std::size_t at = Format.find("%s");
    if (at != std::string::npos)
        Format.replace(at, 2, Value);
    return Format;
}
} // namespace

std::string ModelDisplayName(int Model)
{
    switch (Model) {
    case 0: return UIText(SPLModelBearing);
    case 1: return UIText(SPLModelTension);
    case 2: return UIText(SPLModelShallow);
    default: return {};
    }
}

bool ModelChangeAsksAboutMaterials(int OldModel, int NewModel, bool Wizard)
{
    if (Wizard || OldModel == NewModel)
        return false;
    // True when exactly one of the two is model 0: from 0 to 2 asks, from 1 to 2 does not.
    return (OldModel == 0) != (NewModel == 0);
}

std::string ModelChangeQuestion()
{
    return "Changing models requires a review of your material parameters.\r"
           "To perform a conservative (safe) calculation, either unfavourable\r"
           "or favourable values for parameters should be used.\r\r" +
           ModelDisplayName(0) + " requires unfavourable values whereas models\r" + ModelDisplayName(1) + " and " +
           ModelDisplayName(2) +
           "\r require favourable values.\r\r"
           "Do you want to adapt the parameter values of the standard materials\r"
           "to the values required by the current model?\r\r"
           "Note: only the standard materials are adapted, user defined\r"
           "      materials must be adapted manualy.";
}

std::string ExcavationLevelInfoText(const std::string& Product, const std::string& Version)
{
    std::string saved = UIText(SPLSavedBy);
    saved = Replace(Replace(saved, Product), Version);
    return saved + " " + UIText(SPLOneLevelPerProfile) + " " + Replace(UIText(SPLNowUsesOneLevel), Product) + " " +
           UIText(SPLSelectLevel);
}

std::vector<TPLExcavationLevelRow> ExcavationLevelRows(const TPLGlobals& Project)
{
    std::vector<TPLExcavationLevelRow> rows;
    if (!Project.Profiles)
        return rows;
    // Without product parameters the numbers are still written, with two fixed decimals.
    const bool formats = HasProductParameters();
    auto format = [&](const char* Parameter, double Value) {
        return formats ? ProductParameters().FormatValue(Parameter, Value) : FloatToStrFPoint(Value, ffFixed, 15, 2);
    };
    for (int i = 0; i < Project.Profiles->Count(); ++i) {
        const TPLGeometry1D* p = Project.Profiles->GetProfile(i);
        if (!p)
            continue;
        // A profile without layers counts as having its surface at 0. With a surface of 1.5 and an
        // excavation level of -0.5 the depth becomes 2.
        const double surface = p->GetLayerCount() > 0 ? p->GetTopLevel(0) : 0.0;
        TPLExcavationLevelRow row;
        row.Name = Project.Profiles->GetItem(i)->GetName();
        row.Surface = TrimSpaces(format("Y", surface));
        row.Depth = TrimSpaces(format("ExcavationDepth", surface - p->ExcavationLevel));
        row.Level = TrimSpaces(format("ExcavationDepth", p->ExcavationLevel));
        // The number is kept beside its text, so that a chosen level does not carry the rounding
        // of the display.
        row.ExcavationLevel = p->ExcavationLevel;
        rows.push_back(row);
    }
    return rows;
}

std::vector<std::string> LocationMapErrors(const std::string& FileName, double Left, double Right, double Bottom,
                                           double Top)
{
    std::vector<std::string> errors;
    if (TrimSpaces(FileName).empty())
        return errors;
    // The margin also refuses edges that are practically equal: 10.000 and 10.004 give the
    // message, 10.00 and 10.01 pass.
    if (Left > Right - 0.005)
        errors.push_back(UIText(SPLLeftRight));
    if (Bottom > Top - 0.005)
        errors.push_back(UIText(SPLBottomTop));
    return errors;
}

bool ReadLocationMapSideFile(const std::string& PictureFile, TPLSideFileEdges& Edges)
{
    std::filesystem::path side(PictureFile);
    side.replace_extension(".vmx");
    // With an error code the file test reports a failure as false instead of throwing, so an
    // unreachable path counts as no side file.
    std::error_code ec;
    if (PictureFile.empty() || !std::filesystem::is_regular_file(side, ec))
        return false;
    std::ifstream in(side, std::ios::binary);
    if (!in)
        throw EPLSideFileError("The location map file \"" + side.string() + "\" cannot be read.");
    // A side file is four numbers; a few kilobytes are plenty.
    std::string text(4096, '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    // A file shorter than the buffer ends the read early; gcount tells how many bytes are real,
    // and the zero padding is cut off.
    text.resize(static_cast<std::size_t>(in.gcount()));
    double values[4] = {};
    std::size_t at = 0;
    for (int i = 0; i < 4; ++i) {
        // Every character up to the blank separates numbers, tabs and line breaks included. The
        // unsigned cast keeps bytes above 127 from turning negative and passing as blanks.
        while (at < text.size() && static_cast<unsigned char>(text[at]) <= ' ')
            ++at;
        std::size_t end = at;
        while (end < text.size() && static_cast<unsigned char>(text[end]) > ' ')
            ++end;
        double v = 0;
        // at equals end when the text has run out: "1 2 3" throws in the fourth round.
        if (at == end || !TryStrToFloatPoint(std::string_view(text).substr(at, end - at), v))
            throw EPLSideFileError("The location map file \"" + side.string() + "\" does not hold four numbers (" +
                                   "left, bottom, right and top).");
        values[i] = v;
        at = end;
    }
    // Edges is written only after all four numbers were read, so an exception leaves the caller's
    // values as they were.
    Edges = TPLSideFileEdges{values[0], values[1], values[2], values[3]};
    return true;
}
