/*
 * Supplies the wording, one yes/no decision and the table rows that small dialogs show, without
 * opening a dialog itself. The functions change no project data, so the caller applies whatever
 * the user chooses. Model names and the excavation text go through UIText, while the model
 * question and the missing-file message are mostly fixed English.
 */
#include "PLMainDialogRules.h"


#include "MKLanguage.h"
#include "MKNumbers.h"
#include "MKUtils.h"
#include "PLGeometry1D.h"
#include "PLGeometry1DWithCPTList.h"
#include "PLGlobals.h"
#include "PLParameters.h"

namespace {
// Puts one text in all five entries, so the wording does not depend on which entry is picked.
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

// Fills only the first "%s" and returns the changed copy, so a text with two placeholders needs
// two calls, in the order of its values. A text without a placeholder comes back unchanged; the
// test keeps npos out of replace, which would throw.
std::string Replace(std::string Format, const std::string& Value)
{
    const std::size_t at = Format.find("%s");
    if (at != std::string::npos)
        Format.replace(at, 2, Value);
    return Format;
}
} // namespace

std::string ModelDisplayName(TPLModel Model)
{
    switch (Model) {
    case TPLModel::BearingPiles: return UIText(SPLModelBearing);
    case TPLModel::TensionPiles: return UIText(SPLModelTension);
    case TPLModel::ShallowFoundations: return UIText(SPLModelShallow);
    default: return {};
    }
}

bool ModelChangeAsksAboutMaterials(TPLModel OldModel, TPLModel NewModel, bool Wizard)
{
    if (Wizard || OldModel == NewModel)
        return false;
    // Bearing piles need unfavourable material values, the other two models favourable ones, so
    // only crossing that border matters. Bearing to tension compares true with false and asks;
    // tension to shallow compares false with false and does not.
    return (OldModel == TPLModel::BearingPiles) != (NewModel == TPLModel::BearingPiles);
}

std::string ModelChangeQuestion()
{
    // The names come from ModelDisplayName, so a renamed model changes here as well.
    return "Changing models requires a review of your material parameters.\r"
           "To perform a conservative (safe) calculation, either unfavourable\r"
           "or favourable values for parameters should be used.\r\r" +
           ModelDisplayName(TPLModel::BearingPiles) + " requires unfavourable values whereas models\r" + ModelDisplayName(TPLModel::TensionPiles) + " and " +
           ModelDisplayName(TPLModel::ShallowFoundations) +
           "\r require favourable values.\r\r"
           "Do you want to adapt the parameter values of the standard materials\r"
           "to the values required by the current model?\r\r"
           "Note: only the standard materials are adapted, user defined\r"
           "      materials must be adapted manualy.";
}

std::string ExcavationLevelInfoText(const std::string& Product, const std::string& Version)
{
    std::string saved = UIText(SPLSavedBy);
    // The inner call puts the product in the first placeholder, which leaves the second for the
    // version.
    saved = Replace(Replace(saved, Product), Version);
    return saved + " " + UIText(SPLOneLevelPerProfile) + " " + Replace(UIText(SPLNowUsesOneLevel), Product) + " " +
           UIText(SPLSelectLevel);
}

std::vector<TPLExcavationLevelRow> ExcavationLevelRows(const TPLGlobals& Project)
{
    std::vector<TPLExcavationLevelRow> rows;
    if (!Project.Profiles)
        return rows;
    // Without product parameters the levels are still shown, with two fixed decimals.
    const bool formats = HasProductParameters();
    auto format = [&](const char* Parameter, double Value) {
        return formats ? ProductParameters().FormatValue(Parameter, Value) : FloatToStrFPoint(Value, ffFixed, 15, 2);
    };
    for (int i = 0; i < Project.Profiles->Count(); ++i) {
        const TPLGeometry1D* p = Project.Profiles->GetProfile(i);
        // A skipped profile leaves no gap, so a row's index need not be the profile's index.
        if (!p)
            continue;
        // A profile without layers has no top level and counts from 0.
        const double surface = p->GetLayerCount() > 0 ? p->GetTopLevel(0) : 0.0;
        TPLExcavationLevelRow row;
        row.Name = Project.Profiles->GetItem(i)->GetName();
        row.Surface = TrimSpaces(format("Y", surface));
        // A surface of 1.00 and an excavation level of -2.00 give a depth of 3.00.
        row.Depth = TrimSpaces(format("ExcavationDepth", surface - p->ExcavationLevel));
        row.Level = TrimSpaces(format("ExcavationDepth", p->ExcavationLevel));
        // The unrounded number stays beside its text, so using the chosen level needs no parsing
        // and loses no decimals.
        row.ExcavationLevel = p->ExcavationLevel;
        rows.push_back(row);
    }
    return rows;
}


std::string MissingTableFileMessage(const std::string& FileName)
{
    // Lines break with "\n" here, unlike the "\r" of ModelChangeQuestion.
    return "File " + FileName +
           " is not found.\n\nAs this file is needed to correctly use this program,\nthe program will be shut down "
           "automatically.\n\nThis file can be found on the original CD of the program\nand/or on our website.\n\n"
           "Please re-install the latest version of the Common Files or copy \nthe file to the specified folder.";
}
