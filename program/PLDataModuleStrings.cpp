/*
 * Defines the texts of the CPT import, the pile type import and the remarks on profiles, each as a
 * TSL of five slots. Same puts one text in all the slots; SPLNewProfileName alone differs between
 * them. Many texts are printf-style templates, and the order and kind of their placeholders is a
 * contract with the code that fills them. Some are fragments meant to stand in the %s of another
 * text, so their spaces and punctuation must fit the sentence around them.
 */
#include "PLDataModuleStrings.h"

namespace {
// A text that is the same in every slot.
TSL Same(const char* Text)
{
    // Repeating the text gives each slot a value of its own, so nothing here depends on what a
    // lookup does with an empty slot. A text that gets a translation needs the five-value form of
    // SPLNewProfileName, with the Dutch in slot 0, in place of a call to Same.
    return TSL{Text, Text, Text, Text, Text};
}
} // namespace

const TSL SPLEmptyNamesNotAllowed = Same("Empty names are not allowed");
const TSL SPLNewProfileName{"Nieuw profiel", "New Profile", "New Profile", "New Profile", "New Profile"};
const TSL SPLCPTImportError =
    Same("The selected file (%s) is aborted, invalid or does not contain CPTS's.");
const TSL SPLNoCPTsAdded = Same("There are no CPTS's added to the list.");
const TSL SPLNotACPTFileKind = Same("Only \".gef\", \".son\" and \".cpt\" files hold CPTs.");
const TSL SPLCPTImportRemarks = Same("The file %s was imported with these remarks:");
const TSL SPLRowsLeftOut = Same("CPT %s: rows without a valid level or qc left out: %d.");
// The closing %s takes a ready-made list as one string, however many scans it names. Scans at
// -2.00, -2.00 and -2.02 m give a count of 1: the second repeats the level of the first, and the
// first is kept.
const TSL SPLRowsAtRepeatedLevel =
    Same("CPT %s: %d scans at the level of the scan above them are left out (the first scan of a level is "
         "kept): %s.");
const TSL SPLRowsAboveLevel =
    Same("CPT %s: %d scans above the level of the scan before them are left out (the levels of a CPT fall "
         "from scan to scan): %s.");
// Starts with a space because it is the tail of a list cut short: a list that names five of eight
// items ends in " and 3 more".
const TSL SPLAndMore = Same(" and %d more");
const TSL SPLProfileRenamed = Same("CPT %s became the profile %s: a profile of that name exists.");
const TSL SPLPileTypeRenamed = Same("The pile type %s is imported as %s: the list has a type of that name.");
const TSL SPLPileTypeImportRemarks = Same("The pile types of %s were imported with these remarks:");
const TSL SPLPileTypeFilter = Same("Pile type file (*.plp)|*.plp");
const TSL SPLFileCouldNotBeRead = Same("File could not be read.");
const TSL SPLFileCouldNotBeSaved = Same("File could not be saved.");

const TSL SPLPileTypeFileTitle = Same("PILE TYPE FILE FOR %s");
const TSL SPLErrorWritingPileTypeFile = Same("Error writing pile type file");
const TSL SPLPileTypeFileCorrupted = Same("Pile type file not found or corrupted");
// Placeholders in order: types in the file, file name, resulting total, maximum, types ignored.
// With 40 types in the list, 20 in the file and a maximum of 50 the numbers are 20, 60, 50 and 10;
// the last is the total less the maximum.
const TSL SPLPileTypeLimitQuestion =
    Same("Importing all %d file types from %s would result in a total of %d, which is more than the "
         "maximum (%d).\rIf you continue, %d pile types will be ignored.");

const TSL SPLImportCPTsTitle = Same("Import CPTs from file");
const TSL SPLCPTFileFilter = Same("CPT, GEF, NENGEO (*.son)|*.cpt; *.gef; *.son; ");
// The %s after "file" and "contain" hold endings, not names. One file takes an empty ending, then
// "s", then an empty one ("1 file contains"); several files take "s", empty, "s" ("3 files
// contain").
const TSL SPLTooManyCPTs = Same("The selected %d file%s contain%s %d CPT's.\rImporting the file%s would result "
                                "into a total of %d CPT's, where %d is the maximum.");
const TSL SPLCPTsNotAdded = Same("The CPT's of the selected file (%s) are not added to the project.");
const TSL SPLCPTsOverLimit = Same("Adding %d CPT's would give the project %d CPT's, where %d is the maximum.");
const TSL SPLFilesWithoutCPT = Same("%d of the selected  files do not contain a valid CPT and are not imported.");
const TSL SPLFileWithoutCPT = Same("The selected file (%s) does not contain a valid CPT.");
const TSL SPLFilesWithoutAnyCPT = Same("The selected %d files do not contain any valid CPT's.");

const TSL SPLLeftSmallerThanRight = Same("Left must be smaller than Right.");
const TSL SPLBottomSmallerThanTop = Same("Bottom must be smaller than Top.");
const TSL SPLSideFileBad = Same("The co-ordinate file %s cannot be read: %s");

const TSL SPLImportWaitCaption = Same("Importing CPTs, please wait");
const TSL SPLImportWaitReading = Same("Reading %s (file %d of %d)");
const TSL SPLImportWaitCompleting = Same("Completing the profiles from their CPTs (%d of %d)");

// The summary of a CPT import.
const TSL SPLImportSummaryCaption = Same("CPT Import");
const TSL SPLImportSummaryHead = Same("%d of the %d selected files imported, %d profiles added.");
const TSL SPLImportSummaryImported = Same("%s: imported as %s.");
const TSL SPLImportSummaryRefused = Same("%s: not imported.");
const TSL SPLImportSummaryReason = Same("    Reason: %s");
const TSL SPLImportSummaryRemark = Same("    %s");
const TSL SPLImportSummaryPlaceholders =
    Same("    %d header records hold \"-\" (not determined) and are left out.");
const TSL SPLRemarkNoGroundLevel =
    Same("Profile %s: the file gives no ground level; its levels are the depths below 0.000 m. Please check them.");
const TSL SPLRemarkNoCoordinates =
    Same("Profile %s: the file gives no coordinates; the profile stands at X, Y = %s, %s m. Please check its "
         "position.");
// The last three figures are depth, ground level and phreatic level, and they have to agree: a
// depth of 1.20 m below a ground level of 0.50 m gives a phreatic level of -0.70 m.
const TSL SPLRemarkWaterLevelAsDepth =
    Same("Profile %s: the file's water level is named a depth (\"%s\", %s m) and is taken as a depth below the "
         "ground level %s m: the phreatic level is %s m. Please check it.");
const TSL SPLRemarkWaterLevelZero =
    Same("Profile %s: the file's water level is 0.000 m (measurement variable 14), the value files give where "
         "none was measured; it is taken as the phreatic level %s m, %s m below the surface %s m. Please check it.");
const TSL SPLRemarkPreExcavationAboveScans =
    Same("Profile %s: the file gives a pre-excavated depth of %s m (measurement variable 13), down to %s m, "
         "but its scans start at %s m; the %d layers above %s m come from scans where the file says the ground "
         "was excavated. Please check them.");
const TSL SPLRemarkSamplingGaps =
    Same("Profile %s: %d gaps between scans wider than the classification's sampling of %s m are filled by "
         "interpolation for the interpretation; the widest: %s. Please check the layers there.");
const TSL SPLRemarkGap = Same("%s m to %s m (%s m)");
const TSL SPLRemarkPhreaticAboveGround =
    Same("Profile %s: the water level of the file, %s m, lies above the ground level %s m; it is the phreatic "
         "level. Please check it.");
// The Undetermined remarks on one layer share their first four arguments: profile, layer number
// and the two levels of the layer. After these they part ways, here with a count and a rule name,
// in the next text with two counts and the name. Levels and thicknesses are %s, so they come in
// already formatted, while counts are %d.
const TSL SPLRemarkUndeterminedNoFriction = Same(
    "Profile %s: layer %d (%s m to %s m) is Undetermined: its CPT has no friction there (none of its %d scans has "
    "a sleeve friction or friction ratio above 0), and the interpretation rule \"%s\" needs the friction ratio. "
    "Choose the \"qc only rule\" beside the CPT on the profile's tab Layers (Soil > Profiles), or give the "
    "layer a material there.");
const TSL SPLRemarkUndeterminedLittleFriction = Same(
    "Profile %s: layer %d (%s m to %s m) is Undetermined: its CPT has a friction at only %d of its %d scans "
    "there, too few for the interpretation rule \"%s\", which needs the friction ratio. Choose the \"qc only "
    "rule\" beside the CPT on the profile's tab Layers (Soil > Profiles), or give the layer a material there.");
// The doubled %% yields one percent sign once the text is formatted; a single one would be read as
// the start of another placeholder.
const TSL SPLRemarkUndeterminedOutsideRules = Same(
    "Profile %s: layer %d (%s m to %s m) is Undetermined: its qc (%s MPa on average) and friction ratio (%s %% "
    "on average) lie outside the rule table of the interpretation rule \"%s\", below its lowest borderline. "
    "Give the layer a material on the profile's tab Layers (Soil > Profiles), or choose another interpretation "
    "rule there.");
const TSL SPLRemarkUndeterminedOutsideQcOnly = Same(
    "Profile %s: layer %d (%s m to %s m) is Undetermined: its qc (%s MPa on average) lies below the lowest line "
    "of the interpretation rule \"%s\". Give the layer a material on the profile's tab Layers (Soil > "
    "Profiles).");
const TSL SPLRemarkUndeterminedNoScans = Same(
    "Profile %s: layer %d (%s m to %s m) is Undetermined: its CPT has no scan with a valid level and qc there. "
    "Give the layer a material on the profile's tab Layers (Soil > Profiles).");
const TSL SPLRemarkUndeterminedTooManyLayers = Same(
    "Profile %s: layer %d (%s m to %s m) is Undetermined: the number of layers of its CPT's interpretation, %d "
    "at the minimum layer thickness of %s m, is too large to perform a calculation (at most %d), so the profile "
    "keeps this layer of its own. Please reduce the number of layers by increasing the minimum layer thickness "
    "beside the CPT on the profile's tab Layers (Soil > Profiles).");
const TSL SPLRemarkUndeterminedNotCopied = Same(
    "Profile %s: layer %d (%s m to %s m) is Undetermined: the program option \"Automatic copy of interpretation "
    "to profile\" is off (Tools > Options, tab CPT Interpretation), so the profile takes no layers from its CPT. "
    "Interpret the CPT beside it on the profile's tab Layers (Soil > Profiles), or give the layer a material "
    "there.");
// The least span is twice the minimum layer thickness: at 0.50 m, a CPT that spans 0.90 m falls
// short of 1.00 m. Only the span and the single thickness are passed, not the doubled figure.
const TSL SPLRemarkUndeterminedTooShort = Same(
    "Profile %s: layer %d (%s m to %s m) is Undetermined: its CPT spans %s m, less than the two intervals of its "
    "minimum layer thickness (%s m) that the interpretation needs. Reduce the minimum layer thickness beside the "
    "CPT on the profile's tab Layers (Soil > Profiles), or give the layer a material there.");
const TSL SPLRemarkInterpretationStopped = Same(
    "The interpretation of the CPTs stopped at profile %s, which and the %d profiles after it have no layers "
    "from their CPTs: %s");
const TSL SPLRemarkExcavationAboveSurfaces =
    Same("The excavation level of every profile is now %s m, above the surface of %d of the %d profiles (it "
         "is the surface of %s). Please check the excavation level.");
// The %s before the full stop has no space in front of it, because SPLRemarkExcavationSurfaceOf
// brings its own space and brackets. An empty string there still leaves a whole sentence.
const TSL SPLRemarkExcavationKeptAboveSurfaces =
    Same("The excavation level of every profile is now %s m, the level the project's profiles had before this "
         "import, above the surface of %d of the %d profiles%s. Please check the excavation level.");
const TSL SPLRemarkExcavationSurfaceOf = Same(" (it is the surface of %s)");
// The 0.50 m is part of the text and not an argument, so it must stay equal to the offset with
// which the level is assumed: a surface at -1.20 m goes with a phreatic level of -1.70 m.
// SPLRemarkPhreaticAssumedInWater repeats the figure for the bed.
const TSL SPLRemarkPhreaticAssumed =
    Same("Profile %s: the file gives no water level; the phreatic level is assumed at %s m, 0.50 m below the "
         "surface %s m. It governs every effective stress of the calculation: please set it on the profile's "
         "Additional Data tab where the site's water stands otherwise.");
const TSL SPLRemarkPhreaticAssumedInWater = Same(
    "Profile %s: the CPT was made in open water%s and the file gives no water level; the phreatic level is "
    "assumed at %s m, 0.50 m below the bed %s m, as for a dry site, while the water stands above the bed. "
    "Please set it to the level of the water on the profile's Additional Data tab.");
// Unlike SPLRemarkExcavationSurfaceOf, this fragment and the next bring no leading space or
// bracket. Placed straight after "open water" in SPLRemarkPhreaticAssumedInWater, they need both
// from the code that joins them, or the words run together.
const TSL SPLRemarkWaterBedReference = Same("its levels refer to \"%s\"");
const TSL SPLRemarkWaterDepth = Same("the file gives a water depth of %s m: the water's surface at %s m");
const TSL SPLRemarkNegativeQc =
    Same("CPT %s: %d rows with a negative qc, %s; they are kept as the file gives them. Please check them.");
const TSL SPLRemarkNegativeFriction = Same(
    "CPT %s: %d rows with a negative friction, %s; they are kept as the file gives them. Please check them.");
const TSL SPLRemarkFrictionAboveQc = Same(
    "CPT %s: %d rows with a friction above their qc, %s; they are kept as the file gives them. Please check "
    "them.");
// Both limits must be passed before a row counts. With qc 10 MPa and fs 0.1 MPa the ratio is 1.0:
// a friction number of 1.6 differs by 0.6 but stays within a factor of 2, so it is no mismatch,
// while 2.2 breaks both limits. The limits are written out in the text and must follow the check
// if that changes.
const TSL SPLRemarkFrictionNumberMismatch =
    Same("CPT %s: %d rows with a friction number that contradicts their qc and friction (it differs from "
         "100 x fs / qc by more than 0.5 and by more than a factor of 2), %s; they are kept as the file "
         "gives them "
         "and the interpretation takes the file's friction number. Please check them.");
const TSL SPLRemarkAtLevel = Same("at %s m");
const TSL SPLRemarkFromLevelToLevel = Same("from %s m to %s m");
// Layer 1 is written out here, whereas SPLRemarkThinLastLayer takes the layer number as a %d after
// the profile. The argument lists therefore differ by one, and exchanging the texts would shift
// the levels into the wrong places.
const TSL SPLRemarkThinFirstLayer = Same(
    "Profile %s: layer 1 (%s m to %s m) is %s m thick, thinner than the CPT's minimum layer thickness of "
    "%s m: the interpretation gives the span from the ground level to the first scan a layer of its own, "
    "with the material of the layer below it (%s).");
const TSL SPLRemarkThinLastLayer = Same(
    "Profile %s: layer %d (%s m to %s m) is %s m thick, thinner than the CPT's minimum layer thickness of "
    "%s m: the interpretation gives the CPT below its last averaged interval a layer of its own, with the "
    "material of the layer above it (%s).");
const TSL SPLRemarkThinLayer = Same(
    "Profile %s: layer %d (%s m to %s m) is %s m thick, thinner than the CPT's minimum layer thickness of "
    "%s m.");
const TSL SPLRemarkUndeterminedProject = Same(
    "%d layers of %d profiles are Undetermined: the project cannot be calculated until each of them has a "
    "material. Give them one in the layer table of each profile (Soil > Profiles, tab Layers).");
const TSL SPLRemarkCPTsFarApart = Same(
    "CPT %s lies %s m from the nearest other CPT of this import (%s), further than the %d m the CPT plan "
    "check of a verification allows between CPTs. Please check their coordinates.");
const TSL SPLRemarkCPTFarFromPlan = Same(
    "CPT %s lies %s m from the nearest position or CPT the project had (%s), further than the %d m the CPT "
    "plan check of a verification allows between CPTs. Please check its coordinates: the file's may be in "
    "another coordinate system (such as RD) than the foundation plan's.");
const TSL SPLRemarkCPTsFarFromPlan = Same(
    "%d CPTs of this import lie further than the %d m the CPT plan check of a verification allows between CPTs "
    "from every position and CPT the project had: %s. Please check their coordinates: the files' may be in "
    "another coordinate system (such as RD) than the foundation plan's.");
// Takes the name of the CPT, the distance and what is nearest; the next two texts give the form of
// that last part, as in "S3 85.3 m from position 12".
const TSL SPLRemarkFarCPT = Same("%s %s m from %s");
const TSL SPLRemarkNearestCPT = Same("CPT %s");
const TSL SPLRemarkNearestPosition = Same("position %s");
const TSL SPLRemarkWizardNoTrajectory = Same(
    "No trajectory of pile tip levels fits these CPTs: it may begin at %s m at the highest (below the lowest "
    "surface or excavation level) and end at %s m at the lowest (below the bottom of CPT %s, %s m, the CPT "
    "that ends highest). The project cannot be calculated until the trajectory fits: leave that CPT out of "
    "the calculation (Calculation page) or import deeper CPTs.");
// The 5 m is fixed in the text: with the smallest X at 100 and the smallest Y at 200 the pile
// stands at 95, 195. The two minima may come from different CPTs, so the distance to the nearest
// CPT is at least the diagonal of 7.07 m and can be more.
const TSL SPLRemarkWizardPile = Same(
    "The wizard places pile %s at X, Y = %s, %s m (5 m short of the smallest X and the smallest Y of the "
    "CPTs), %s m from the nearest CPT (%s), its head at %s m. Please move it to where the pile stands "
    "(Foundation > Foundation Plan).");
