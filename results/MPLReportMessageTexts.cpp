// The texts of the errors, warnings and remarks lists of the calculation report. Each row holds
// the Dutch and the English text; the other slots are empty. The spelling of the rows is that
// of the printed reports engineers know; it is kept as it is.
#include "MPLReportMessageTexts.h"

#include "MPLReportTexts.h"

// ---- User-defined factors -----------------------------------------------------------------------

const TSL SRMUserDefinedTail =
    ReportTSL(" is door de gebruiker zelf opgegeven. Een onderbouwing van de van de NORM"
              " afwijkende waarde dient te worden bijgevoegd.",
              " is user defined. Evidence to support this from the NEN deviating value"
              " has to be provided. ");
// Subject half of a sentence: it ends without blank or full stop because SRMUserDefinedTail opens
// with a blank and the verb. Joined, the English reads "Warning : The factor xi3 (NEN
// 9997-1+C2:2017) is user defined. Evidence to ...". A factor row that closed its own sentence or
// ended in a blank would break that join.
const TSL SRMFactorXi3 =
    ReportTSL("Waarschuwing : De ksi3 (NEN 9997-1+C2:2017)", "Warning : The factor xi3 (NEN 9997-1+C2:2017)");
const TSL SRMFactorXi4 =
    ReportTSL("Waarschuwing : De ksi4 (NEN 9997-1+C2:2017)", "Warning : The factor xi4 (NEN 9997-1+C2:2017)");
// The semicolon belongs to the symbol and separates nothing, so these texts cannot be split on
// semicolons.
const TSL SRMFactorGammaB = ReportTSL("Waarschuwing : De gamma;b (NEN 9997-1+C2:2017)",
                                      "Warning : The factor gamma;b (NEN 9997-1+C2:2017)");
const TSL SRMFactorGammaS = ReportTSL("Waarschuwing : De gamma;s (NEN 9997-1+C2:2017)",
                                      "Warning : The factor gamma;s (NEN 9997-1+C2:2017)");
// The article number stands inside the parentheses, ahead of the verb, so the row still ends where
// SRMUserDefinedTail takes over.
const TSL SRMFactorGammaFnk = ReportTSL("Waarschuwing : De gamma;f;nk (NEN 9997-1+C2:2017 art. 7.3.2.2)",
                                        "Warning : The factor gamma;f;nk (NEN 9997-1+C2:2017 art. 7.3.2.2)");
// Complete in itself, unlike the factor rows around it: it already says "user defined" and asks
// for the evidence, so adding SRMUserDefinedTail would say both twice. The comma between the Dutch
// and English pieces matters: without it the literals merge into one argument, and that still
// compiles, because ReportTSL is also called with one argument further down.
const TSL SRMPileGroupArea =
    ReportTSL("Waarschuwing : Het invloedsgebied van de paal voor negatieve kleef is "
              "door de gebruiker zelf opgegeven. Een onderbouwing van "
              "dit invloedsgebied (zie NEN 9997-1+C2:2017 art. 7.3.2.2(e): "
              "parameter A) dient te worden bijgevoegd.",
              "Warning : the pile group area for the calculation of negative "
              "skin friction is user defined. Evidence to support "
              "this area (see NEN 9997-1+C2:2017 art. 7.3.2.2(e) : "
              "parameter A) has to be provided.");
const TSL SRMFactorEeaGem = ReportTSL("Waarschuwing : De Eea;gem (NEN 9997-1+C2:2017 art. 7.6.4.2(k)",
                                      "Warning : The factor Eea;gem (NEN 9997-1+C2:2017 art. 7.6.4.2(k))");
const TSL SRMFactorQbMax =
    ReportTSL("Waarschuwing : De bovengrens qb;max (NEN 9997-1+C2:2017 art. 7.6.2.3(e)",
              "Warning : The upper limit qb;max (NEN 9997-1+C2:2017 art. 7.6.2.3(e))");
// This row and SRMFactorQczaHigh cite the same article and symbol; the word low or high is what
// tells the reader which limit was changed.
const TSL SRMFactorQczaLow =
    ReportTSL("Waarschuwing : De lage afsnuitgrens voor qc;z;a (NEN 9997-1+C2:2017 art. 7.6.2.3(i)",
              "Warning : The low cut off limit for qc;z;a (NEN 9997-1+C2:2017 art. 7.6.2.3(i))");
const TSL SRMFactorQczaHigh =
    ReportTSL("Waarschuwing : De hoge afsnuitgrens voor qc;z;a (NEN 9997-1+C2:2017 art. 7.6.2.3(i)",
              "Warning : The high cut off limit for qc;z;a (NEN 9997-1+C2:2017 art. 7.6.2.3(i))");
const TSL SRMFactorGammaSt = ReportTSL("Waarschuwing : De gamma;st (NEN 9997-1+C2:2017)",
                                       "Warning : The factor gamma;st (NEN 9997-1+C2:2017)");
const TSL SRMFactorGammaVar = ReportTSL("Waarschuwing : De gamma;var (NEN 9997-1+C2:2017)",
                                        "Warning : The factor gamma;var (NEN 9997-1+C2:2017)");
// The text names no limit state. SRMFactorGammaGULS and SRMFactorGammaGSLS name the same symbol
// with theirs, so the three rows are not interchangeable.
const TSL SRMFactorGammaGamma = ReportTSL("Waarschuwing : De gamma;gamma (NEN 9997-1+C2:2017)",
                                          "Warning : The factor gamma;gamma (NEN 9997-1+C2:2017)");
const TSL SRMFactorGammaGULS =
    ReportTSL("Waarschuwing : De gamma;gamma (GT EQU/STR/GEO) (NEN 9997-1+C2:2017)",
              "Warning : The factor gamma;gamma (LS EQU/STR/GEO) (NEN 9997-1+C2+C2:2017)");
const TSL SRMFactorGammaCoh = ReportTSL("Waarschuwing : De gamma;coh (NEN 9997-1+C2:2017)",
                                        "Warning : The factor gamma;coh (NEN 9997-1+C2:2017)");
const TSL SRMFactorGammaPhi = ReportTSL("Waarschuwing : De gamma;phi (NEN 9997-1+C2:2017)",
                                        "Warning : The factor gamma;phi (NEN 9997-1+C2:2017)");
const TSL SRMFactorGammaFundr = ReportTSL("Waarschuwing : De gamma;fundr (NEN 9997-1+C2:2017)",
                                          "Warning : The factor gamma;fundr (NEN 9997-1+C2:2017)");
// The serviceability counterpart of SRMFactorGammaGULS; BGT and SLS are the Dutch and English
// abbreviations of the same limit state, so they change together.
const TSL SRMFactorGammaGSLS = ReportTSL("Waarschuwing : De gamma;gamma (BGT) (NEN 9997-1+C2:2017)",
                                         "Warning : The factor gamma;gamma (SLS) (NEN 9997-1+C2:2017)");
const TSL SRMFactorGammaCc = ReportTSL("Waarschuwing : De gamma;Cc (NEN 9997-1+C2:2017)",
                                       "Warning : The factor gamma;Cc (NEN 9997-1+C2:2017)");
const TSL SRMFactorGammaCa = ReportTSL("Waarschuwing : De gamma;Ca (NEN 9997-1+C2:2017)",
                                       "Warning : The factor gamma;Ca (NEN 9997-1+C2:2017)");

// ---- CPT requirements -----------------------------------------------------------------------------

const TSL SRMCPTRequirementsHeading = ReportTSL(
    "De sonderingen voldoen niet aan de eisen zoals gesteld in NEN 9997-1+C2:2017 art. 3.2.3 omdat :",
    "The CPT's do not meet the requirements set by NEN 9997-1+C2:2017 art. 3.2.3 because :");
// One of the reasons that complete SRMCPTRequirementsHeading, which ends in "omdat :" and "because
// :". The Dutch reasons are therefore subordinate clauses with the verb at the end, and a new
// reason has to be worded the same way to read as one sentence with the heading.
const TSL SRMCPTsCoincide = ReportTSL("- twee of meer sonderingen samenvallen.",
                                      "- two or more CPT's coincide (are at the same position)");
const TSL SRMTwoCPTsRequired =
    ReportTSL("- er minimaal twee sonderingen vereist zijn.", "- minimal two CPT's are required.");
// The text names no distance, so a reader cannot tell from this line which maximum applied.
const TSL SRMCPTDistanceExceeded =
    ReportTSL("- de maximale H.O.H-afstand voor sonderingen wordt overschreden.",
              "- the maximum allowed center to center distance for CPT's is exceeded.");
// Needs the heading before it to make sense. SRMLimitedTest reports the same finding as a message
// that stands alone.
const TSL SRMPilesOutsideArea = ReportTSL("- niet alle alle palen binnen het voorgeschreven gebied per "
                                          "sondering vallen. ",
                                          "- not all piles are positioned within the prescribed area of "
                                          "the CPT's. ");
// Carries its own "Warning : ", so SRMWarningPrefix must not be put in front. It is worded as a
// possibility because the test is limited: a plan that fails it may still comply, and the user
// then has to show that by hand.
const TSL SRMLimitedTest =
    ReportTSL("Waarschuwing : Uit de enigzins beperkte test die dit programma bevat blijkt "
              "dat niet alle palen binnen het voorgeschreven gebied per "
              "sondering vallen. "
              "Mogelijkerwijs voldoet het gegeven palen- en sondeerplan wel aan deze "
              "voorwaarde hetgeen in dat geval handmatig dient te worden aangetoond.",
              "Warning : From the somewhat limited test performed by this program it appears "
              "that not all piles are positioned within the prescribed area of "
              "the CPT's. "
              "It is possible that the foundation plan (piles and CPT's) do comply with this "
              "requirement. In this case that should be checked by the user itself.");
// The limit is strict and relative to the mean. With Rc;cal;max;gem = 1000 the limit is 500: a
// Delta of 500 does not meet the stated condition, 501 does. The 0.5 is plain text here, so it has
// to change together with the comparison that selects this message.
const TSL SRMCapacityDiffers =
    ReportTSL("De draagkracht per sondering loopt te ver uiteen om deze berekening nog "
              "als geldig te kunnen beschouwen (Delta Rc;cal;max > 0.5 * Rc;cal;max;gem).",
              "The bearing capacity per CPT differs too much for this to be a valid calculation "
              "(Delta Rc;cal;max > 0.5 * Rc;cal;max;gem).");
const TSL SRMAllResultsInvalid = ReportTSL("ALLE BEREKENDE RESULTATEN ZIJN FEITELIJK ONGELDIG.",
                                           "ALL THE RESULTS OF THIS CALCULATION ARE INVALID.");

// ---- General bearing-pile warnings ---------------------------------------------------------------

const TSL SRMWarningPrefix = ReportTSL("Waarschuwing : ", "Warning : ");
// Holds the bare sentence, without "Warning : ". Rows in this section differ in this:
// SRMPositiveZoneAboveBase, for one, has the prefix built in. Look at the row before combining it
// with SRMWarningPrefix, or the prefix appears twice or not at all.
const TSL SRMCPTDepth = ReportTSL("De diepte van de sonderingen voldoen niet aan de eisen zoals gesteld in "
                                  "NEN 9997-1+C2:2017 art. 3.2.3.",
                                  "The depth of the CPT's does not meet the requirements as set by "
                                  "NEN 9997-1+C2:2017 art. 3.2.3.");
// "Just below" ties this line to its place: it has to come directly before the warning it
// introduces, here the three SRMCompressible rows.
const TSL SRMCompressibleConcerns =
    ReportTSL("De onderstaande waarschuwing betreft minimaal 1 van de gebruikte profielen.",
              "The warning just below concerns at least one of the used soil profiles.");
const TSL SRMCompressible1 = ReportTSL(
    "De positive kleefzone bevat samendrukbare lagen. Er wordt dus niet voldaan aan artikel 7.6.1.1 b. ",
    "The positive skin friction zone contains compressible layers. The demands set by article 7.6.1.1 b ");
const TSL SRMCompressible2 = ReportTSL(
    "Een interactieberekening is nodig om aan te tonen dat de gehanteerde schematisatie juist is.",
    "are not met. A calculation of interaction is required to show that given schematization is valid. ");
// "That calculation" is the interaction calculation asked for in SRMCompressible2, so this row has
// no meaning without the one before it.
const TSL SRMCompressible3 = ReportTSL(
    "De berekende paalzakking genoemd in het rapport moet op basis van die interactieberekening worden "
    "aangepast.",
    "The calculated pile settlement as mentioned in the report should be adapted based on that calculation.");
const TSL SRMSoilProfile = ReportTSL("Grondprofiel ", "Soil profile ");
// Tells the reader that an entered value was replaced, so the results do not belong to the level
// typed in. With the top of the enlarged base at -10 m and the friction zone entered from -8 m,
// the zone is taken to start at -10 m.
const TSL SRMPositiveZoneAboveBase =
    ReportTSL("Waarschuwing : Het ingevoerd positieve kleefniveau is te hoog gedefinieerd t.o.v. de "
              "paalpuntverzwaring. Het positieve kleefniveau wordt daarom zodanig aangepast dat dit "
              "niveau gelijk ligt met de bovenkant van de paalpuntverzwaring.",
              "Warning : The top of the positive friction zone is situated above the enlarged base "
              "of the pile. The top of the positive friction zone is therefor reset to the top of "
              "the enlarged base.");
// First half of a sentence with a level in the middle. This half ends in a blank and
// SRMPileHeadBelowSurface2 begins with one, so the number goes between them without blanks of its
// own: "therefor reset to " + "-1.5" + " m relative to reference level."
const TSL SRMPileHeadBelowSurface1 =
    ReportTSL("Waarschuwing : Het laagste paalkopniveau ligt onder het maaiveld. "
              "De maximale waarde van het niveau van de bovenkant "
              "van de kleefzones wordt daarom ",
              "Warning : The lowest pile head level lies below the surface level. "
              "The maximum value for the top of the friction zones is "
              "therefor reset to ");
const TSL SRMPileHeadBelowSurface2 =
    ReportTSL(" m t.o.v. referentieniveau.", " m relative to reference level.");
// Names the article and the 2 MN/m2 reduction that the next two rows refer back to, so it has to
// come first of the three.
const TSL SRMAugerNotReduced =
    ReportTSL("Waarschuwing : Ondanks het gebruik van palen van het type Avegaar zijn de "
              "qc-waarden ter bepaling van qc;III;gem niet gereduceerd tot 2 MN/m2 (zie "
              "NEN 9997-1+C2:2017, 7.6.2.3(e).",
              "Warning: Although continuous flight auger piles are used in the calculation, "
              "for the determination of qc;III;gem the qc-values are not reduced to 2 MN/m2 (see "
              "NEN 9997-1+C2:2017, 7.6.2.3(e).");
// "This choice" and the Dutch "deze reductie" point at the omitted reduction described in
// SRMAugerNotReduced; printed without that row, the sentence has nothing to refer to.
const TSL SRMAugerRecalculate =
    ReportTSL("De juistheid van het achterwege laten van deze reductie dient te worden "
              "aangetoond door middel van herberekening op basis van na-sonderingen.",
              "The validity of this choice must be shown by performing a recalculation using CPT's "
              "made after the installation of the pile(s).");
// The English "given article" is the one cited in SRMAugerNotReduced. The Dutch text mentions no
// article, so rewording one language does not carry over to the other word for word.
const TSL SRMAugerCheckCPTs =
    ReportTSL("Nagegaan moet worden of de gebruikte na-sonderingen zowel qua "
              "aantal als qua positie t.o.v. de palen aan de eisen voldoen.",
              "A check must be performed whether the number of CPT's used as well as their "
              "location meet the demands set by the given article.");

// ---- Pile-type warnings ----------------------------------------------------------------------------

const TSL SRMPileTypeHeading = ReportTSL("Paaltype ", "Pile Type ");
// The rule b <= 1.5a includes its boundary. For a = 0.30 m a side b of 0.45 m still complies; b =
// 0.50 m does not, and Deq becomes 0.30 m, the smallest side. The message thus reports a changed
// calculation value as well as the failed check.
const TSL SRMSideRatio = ReportTSL("Waarschuwing : de verhouding tussen de kleinste (a) en de grootste (b) "
                                   "zijde van de dwarsdoorsnede van de paalpunt voldoet niet "
                                   "aan de in  gestelde eis, NEN 9997-1+C2:2017 art. 7.6.2.3(e): b<=1.5a. "
                                   "Conform NEN 9997-1+C2:2017 art. 7.6.2.3(e) wordt nu aangehouden Deq = a.",
                                   "Warning : the ratio between the smallest (a) and the largest (b) side "
                                   "of the crosssection of the pile base does not comply with "
                                   "the criterium set in NENN 9997-1+C2:2017 art. 7.6.2.3(e): b<=1.5a. "
                                   "Following NEN 9997-1+C2:2017 art. 7.6.2.3(e) Deq is set to a (Deq = a).");
// Given as a single argument, so this row has no Dutch wording of its own, unlike the factor rows
// at the top.
const TSL SRMFactorBeta = ReportTSL("Warning : The factor Beta (NEN 9997-1+C2:2017 art. 7.6.2.3(g))");
// Single argument as in SRMFactorBeta: one wording, in English.
const TSL SRMFactorS = ReportTSL("Warning : The factor s (NEN 9997-1+C2:2017 art. 7.6.2.3(h))");
// The two languages state one limit in different measures. The Dutch gives the projection beyond
// the casing on one side, 25 mm; the English gives the difference in diameter, 50 mm, which is
// twice that. For a 400 mm pile both allow a base of up to 450 mm. A changed limit must be halved
// or doubled accordingly.
const TSL SRMFootNoteC = ReportTSL(
    "Waarschuwing : bij dit paaltype mag de paalvoet niet meer dan 25 mm uitsteken buiten de mantelbuis!",
    "Warning : for this pile type, the diameter at base should not exceed the pile diameter by more than 50 "
    "mm!");
// Goes with SRMFootNoteC and cites footnote c; SRMFootNoteDInvalid differs in that letter alone,
// so swapping the two sends the reader to the wrong footnote.
const TSL SRMFootNoteCInvalid = ReportTSL(
    "Feitelijk zijn de gegeven resultaten voor dit paaltype ongeldig (zie voetnoot c, tabel 7.c).",
    "This means that all results for this pile type are in fact invalid (see footnote c, table 7.c).");
// Ends in a blank for the maximum diameter in metres, which is followed by SRMFootNoteD2. A limit
// of 0.9 reads "should not exceed 0.9 m!".
const TSL SRMFootNoteD1 =
    ReportTSL("Waarschuwing : bij dit paaltype mag de (equivalente) diameterpaalvoet niet groter zijn dan ",
              "Warning : for this pile type, the (equivalent) diameter should not exceed ");
const TSL SRMFootNoteD2 = ReportTSL(" m!", " m!");
// The invalidity line for footnote d. As AddFootNoteLines is described in the header, a pile type
// with both footnotes and both invalidity notes gets four lines: c, its note, d, its note. Without
// footnote c two of them remain.
const TSL SRMFootNoteDInvalid = ReportTSL(
    "Feitelijk zijn de gegeven resultaten voor dit paaltype ongeldig (zie voetnoot d, tabel 7.c).",
    "This means that all results for this pile type are in fact invalid (see footnote d, table 7.c).");

// ---- Tension-pile warnings -------------------------------------------------------------------------

const TSL SRMAtPileType = ReportTSL("Bij paaltype ", "At pile type ");
// The pile type's name goes between SRMAtPileType, which ends in a blank, and this row, which
// begins with one. The row also ends in a blank because SRMAreaCircumference2 continues in the
// middle of the sentence.
const TSL SRMAreaCircumference1 = ReportTSL(" is de verhouding tussen paaloppervlakte en paalomtrek voor ",
                                            " the ration between pilearea and circumference for this ");
// The bound is the area of a circle with the given circumference, the largest area that
// circumference can enclose. A circumference of 1 m gives 1 / (4 * pi), about 0.080 m2: a square
// pile of that circumference has 0.0625 m2 and fits, while an entered area of 0.10 m2 is
// geometrically impossible.
const TSL SRMAreaCircumference2 =
    ReportTSL("dit zelf opgegeven type fout. De paaloppervlakte mag niet groter zijn dan "
              "paalomtrek * paalomtrek / (4 * pi)",
              "user defined pile is wrong. The pile area should not exceed "
              "circumference * circumference / (4 * pi)");
// A weight of 0 is also smaller than that of water, but SRMUnitWeightZero says the weight plays no
// part at all. For 0 the two texts contradict each other, so they are meant for separate cases.
const TSL SRMUnitWeightBelowWater =
    ReportTSL("Het volumiek gewicht van het materiaal van de paal is kleiner dan dat van "
              "water. Dit betekent dat het paalgewicht een negatief effect heeft op de draagkracht.",
              "The unit weight for the pile material is smaller than that of water. This "
              "means that the weight of pile has a negative impact on the bearing capacity.");
const TSL SRMUnitWeightZero =
    ReportTSL("Het volumiek gewicht van het materiaal van de paal is op 0 gesteld. Dit "
              "betekent dat het paalgewicht totaal geen rol speelt in de berekening.",
              "The unit weight for the pile material is defined as 0. This means that the "
              "weight of pile is not included into the calculations at all.");
// The Dutch literal breaks inside the word "conusweerstand". Adjacent literals are joined without
// a gap, so the missing blank is needed here; elsewhere in these rows a piece has to bring the
// blank between two words itself.
const TSL SRMLowVibrationReduction =
    ReportTSL("Vanwege het gebruik van een trillingsarm paaltype vindt de reductie van de conus"
              "weerstand in verband met ontgraven plaats volgens NEN 9997-1+C2:2017. ",
              "Due to the use of a low vibrating pile type, the reduction of CPT-value due to the "
              "excavation is done using NEN 9997-1+C2:2017. ");
// "Less than" leaves 13.5 itself acceptable. A pile with an equivalent diameter of 0.4 m needs a
// length of at least 5.4 m.
const TSL SRMLengthOverDiameter =
    ReportTSL("De lengte / (equivalente) diameter verhouding van de paal is kleiner dan "
              "de vereiste minimum waarde van 13.5.",
              "The length over (equivalent) diameter ratio of the pile is less then the "
              "required minimum value of 13.5.");
// A value above 10 is also above 1, so the condition of SRMF1Above1 holds as well. This text flags
// how unusual the value is; the duty to make extra CPT's is stated in the other one.
const TSL SRMF1Above10 =
    ReportTSL("Tijdens de berekening is voor de factor f1 (effect van installatie) minimaal 1 keer "
              "een zeer hoge waarde berekend (> 10).",
              "During the calculation an unusually large value (> 10) for f1 (installation factor) "
              "has been calculated at least once.");
// The minimum of 3 governs up to 300 piles: 200 piles give 1 % = 2, so 3 CPT's are needed, while
// 500 piles give 5.
const TSL SRMF1Above1 =
    ReportTSL("Tijdens de berekening is voor de factor f1 (effect van installatie) minimaal 1 keer "
              "een waarde hoger dan 1 berekend. Met behulp van nasonderingen dient de juistheid van "
              "de hogere waarde te worden aangetoond. Het aantal te maken nasonderingen bedraagt "
              "1 % van het aantal palen met een minimum van 3.",
              "During the calculation an value for f1 (installation factor) greater than 1 has "
              "been calculated at least once. CPT's made after installation must be made to show "
              "that using this higher value is correct. The number of CPT's to be made is 1 % "
              "of the total number of piles with a minimum of 3.");
// Differs from SRMSoilProfile in the capital P of the English text alone; the Dutch is the same.
// Merging the two rows would change the printed wording of one of the lists. The profile's name
// follows the closing blank.
const TSL SRMSoilProfileTP = ReportTSL("Grondprofiel ", "Soil Profile ");
const TSL SRMSurchargeAtExcavation =
    ReportTSL("De opgegeven bovenbelasting grijpt aan op het ontgravingsniveau en niet op het "
              "maaiveldniveau.",
              "The user defined surcharge works at the excavation level, not at the "
              "surface level.");
// The shortest pile is held against the lower bound and, in SRMLongestPile, the longest against
// the upper one, so piles of different lengths can call for both messages. A length of exactly 7 m
// is not "less than" the minimum.
const TSL SRMShortestPile =
    ReportTSL("De lengte van de (kortste) paal is kleiner dan de minimaal voorgeschreven "
              "waarde van 7 meter.",
              "The length of the (shortest) pile is less then the required minimum value "
              "of 7 meters.");
// Upper end of the same range: 50 m itself is allowed, anything longer is reported.
const TSL SRMLongestPile =
    ReportTSL("De lengte van de (langste) paal is groter dan de maximaal voorgeschreven "
              "waarde van 50 meter.",
              "The length of the (longest) pile is larger then the required maximum value "
              "of 50 meters.");
// The wording fixes its place: after the last warning ("listed above") and before the results. It
// makes no sense when no warning precedes it.
const TSL SRMConsiderWarnings =
    ReportTSL("Bij het bekijken van de hierna gegeven resulten dient er met de bovenstaande "
              "waarschuwingen rekening te worden gehouden.",
              "When reviewing the following results, warnings listed above should be "
              "considered.");

// ---- Shallow-foundation checks -----------------------------------------------------------------------

const TSL SRMAtElement = ReportTSL("Bij element ", "At element ");
// Begins with a blank because the element's name is placed directly after SRMAtElement.
const TSL SRMLengthBelowWidth = ReportTSL(" is de lengte kleiner dan de breedte hetgeen tot sterk "
                                          "afwijkende resultaten kan leiden!",
                                          " the length is smaller than the width which can cause "
                                          "strange results!");
// First part of a sentence built from pieces: SRMAtElement, the name, this row, a direction row
// and SRMNextToElement. For a width of 2.0 m the half width is 1.0 m, so an eccentricity of 1.2 m
// puts the load 0.2 m outside the edge.
const TSL SRMHalfWidth = ReportTSL(" is de halve breedte kleiner dan de excentriciteit in de ",
                                   " half the width of the element is smaller than the eccentricity ");
// Has to be followed by one of the SRMLength rows. In English a width row would pass unnoticed,
// since it says "in that direction", but the Dutch would then name the wrong direction.
const TSL SRMHalfLength = ReportTSL(" is de halve lengte kleiner dan de excentriciteit in de ",
                                    " half the length of the element is smaller than the eccentricity ");
// The English text equals that of SRMLengthULS, but the Dutch names the width direction here and
// the length direction there. The two rows therefore cannot be merged, even though an English
// report shows no difference.
const TSL SRMWidthULS =
    ReportTSL("breedterichting in UGT (EQU/STR/GEO), ofwel de verticale belasting grijpt aan ",
              "in that direction for ULS (EQU/STR/GEO). This means that the vertical load is ");
// The serviceability variant of SRMWidthULS. Eccentricity can differ between the limit states, so
// one direction may need either text or both.
const TSL SRMWidthSLS = ReportTSL("breedterichting in BGT, ofwel de verticale belasting grijpt aan ",
                                  "in that direction for SLS. This means that the vertical load is ");
const TSL SRMLengthULS =
    ReportTSL("lengterichting in UGT (EQU/STR/GEO), ofwel de verticale belasting grijpt aan ",
              "in that direction for ULS (EQU/STR/GEO). This means that the vertical load is ");
const TSL SRMLengthSLS = ReportTSL("lengterichting in de BGT, ofwel de verticale belasting grijpt aan ",
                                   "in that direction for the SLS. This means that the vertical load is ");
// Closes the sentence that the four direction rows leave open at "the vertical load is ". Its
// capitalised NAAST is mid-sentence emphasis and does not start a new sentence.
const TSL SRMNextToElement =
    ReportTSL("NAAST het funderingselement. Dit kan tot onverwachte resultaten leiden! ",
              "positioned next to the element, not on it. This can cause strange results! ");
// %s: the element's name ("" when the depth check names none).
const TSL SRMPlacementDepthDeep = ReportTSL(
    "Het funderingsniveau van element %s voldoet niet aan NEN 9997-1+C2:2017, artikel 1.5.2.107.",
    "The placement depth of the element %s does not comply with NEN 9997-1+C2:2017, article 1.5.2.107.");
// The smaller dimension of the element sets the limit. An element of 2 x 6 m with the surface at 0
// may be placed down to -10 m, not -30 m. The Dutch describes the violation and the English the
// demand, so the two are not literal translations of each other.
const TSL SRMPlacementDepthDeepRule =
    ReportTSL("Het aanlegniveau is nu dieper dan het maaiveldniveau - 5 * de minimale dwarsafmeting van het "
              "funderingselement.",
              "This level should be above surface level - 5 * the minimal width of the foundation element.");
// Contains %s for the element's name, as SRMPlacementDepthDeep does, and so has to be formatted
// before it is printed; appended as it stands, the report would show the placeholder.
const TSL SRMPlacementDepthShallow =
    ReportTSL("Het funderingsniveau van element %s voldoet niet aan NEN 9997-1+C2:2017 6.4(c).",
              "The placement depth of the element %s does not comply with NEN 9997-1+C2:2017 6.4(c).");
// At exactly 0.6 m below the surface the demand is met; with the surface at 0, a level of -0.5 m
// is reported.
const TSL SRMPlacementDepthShallowRule =
    ReportTSL("Het aanlegniveau ligt nu minder dan 0.6 m onder het maaiveld.",
              "This level should be at least 0.6 m below the surface level.");
// A stricter demand than the row above: a level 0.7 m below the surface meets the 0.6 m rule but
// not this 0.8 m.
const TSL SRMPlacementDepthNeighbour =
    ReportTSL("N.B: voor elementen langs een perceelgrens geldt als eis zelfs 0.8m.",
              "Note: for elements placed alongside other buildings, this demand is 0.8 m.");
// Separates two things: the input breaks a rule of the standard, yet the calculation can still be
// carried out, so results may follow this line.
const TSL SRMInputNotCompliant = ReportTSL(
    "De invoer voldoet NIET aan de norm-eisen, rekentechnisch is er echter geen probleem.",
    "The input does not comply with the demands of the NEN, however a calculation can be performed.");
// Qualifies the results and gives no reason itself, so it needs the check that failed before it.
const TSL SRMResultsIndicative = ReportTSL("De gemaakte berekening is op zijn best indicatief.",
                                           "The results of this calculation are at best indicative.");
// Refers to the intermediate results instead of repeating the warnings, and covers singular and
// plural in one text, so no count has to be filled in.
const TSL SRMKernelWarnings = ReportTSL(
    "Tijdens de berekening is (zijn) er waarschuwing(-en) gegeven. Deze waarschuwing(-en) is (zijn) in "
    "de intermediate results weergegeven.",
    "During the calculation, one or more warnings were encountered. These warning(s) can be found in the "
    "intermediate results.");

// ---- Remarks -----------------------------------------------------------------------------------------

const TSL SRMSurveyRemark =
    ReportTSL("Het programma gaat bij de controle van het grondonderzoek, volgens "
              "NEN 9997-1+C2:2017 art. 3.2.3 lid (e), uit van het opgegeven testniveau. Het houdt "
              "geen rekening met eventueel verschillende paalpuntniveau's. Bij "
              "gebruikmaking van verschillende paalpuntniveau's dient de gebruiker "
              "zelf eventueel benodigd extra onderzoek te beoordelen.",
              "When checking the survey and testing of soil according to NEN 9997-1+C2:2017 art. 3.2.3 "
              "section (e), the program uses the provided CPT test level. It does NOT take into account "
              "possible different pile tip levels. When different pile tip levels are used "
              "in this calculation, the user itself must check for possibly required "
              "additional survey and testing of soil.");
// Reports the distance the check worked with, not the one in the plan, which is
// SRMMeasuredCPTDistance1. The number follows the closing blank and SRMCPTDistance2 ends the line:
// a distance of 25 gives "used for this check is 25 m."
const TSL SRMCPTDistance1 =
    ReportTSL("Bij de controle volgens NEN 9997-1+C2:2017 art. 3.2.3 is rekening gehouden met een "
              "gemiddelde onderlinge afstand van ",
              "Performing the check on NEN 9997-1+C2:2017 art. 3.2.3, the average distance "
              "between the different CPT's used for this check is ");
const TSL SRMCPTDistance2 = ReportTSL(" m.", " m.");
// A mean of nearest-neighbour distances, not of all distances between CPT's. For three CPT's on a
// line at 0, 10 and 30 m the nearest distances are 10, 10 and 20 m, so the mean is about 13.3 m.
// The row ends in a blank and leaves the number and the unit to be added.
const TSL SRMMeasuredCPTDistance1 = ReportTSL(
    "In het sondeerplan is de gemiddelde afstand van elke sondering van deze controle tot de "
    "dichtstbijzijnde andere sondering ",
    "In the plan, the average distance from each CPT used for this check to its nearest other CPT is ");
// "This distance" refers to the distance line before it, so it has to follow that line directly.
// The header gives 10 m as the distance when both Almere rules apply.
const TSL SRMExtraAlmereDistance =
    ReportTSL("Deze afstand is zoals voorgeschreven bij de extra Almere regel.",
              "This is the distance as prescribed by the extra Almere rule.");
// The opposite outcome of SRMCPTRequirementsHeading for the same article; printing both for one
// check would contradict itself.
const TSL SRMRequirementsMet = ReportTSL("Er wordt voldaan aan de eisen van NEN 9997-1+C2:2017 art. 3.2.3.",
                                         "The requirements set by NEN 9997-1+C2:2017 art. 3.2.3 are met.");
// Ends in an open parenthesis for the variation, which SRMVariationOk2 closes: 8.5 gives "The
// variation (8.5%) is ok (<= 12%)."
const TSL SRMVariationOk1 =
    ReportTSL("Er wordt voldaan aan de eisen van NEN 9997-1+C2:2017 art. A.3.3.3. De variantie (",
              "The requirements set by NEN 9997-1+C2:2017 art. A.3.3.3 are met. The variation (");
// The percent signs are single, so this text is meant to be appended and not used as a format;
// printf-style formatting would read "%)" as a conversion. The SRMCohesiveShare1 row is a format
// and doubles its signs for that reason. Exactly 12 counts as ok.
const TSL SRMVariationOk2 = ReportTSL("%) is goed (<= 12%).", "%) is ok (<= 12%).");
const TSL SRMVariationNotOk1 =
    ReportTSL("Er wordt niet voldaan aan de eisen van NEN 9997-1+C2:2017 art. A.3.3.3. De variantie (",
              "The requirements set by NEN 9997-1+C2:2017 art. A.3.3.3 are not met. The variation (");
// Takes over just above the limit that SRMVariationOk2 still includes, so for a given variation
// one of the two texts applies. The percent signs are plain text here too.
const TSL SRMVariationNotOk2 = ReportTSL("%) is te groot (> 12%).", "%) is too large (> 12%).");
// The sentence continues in SRMVariationNotOk4. Neither this row's end nor the next one's start
// has a blank, so they fit as two consecutive lines; joined on one line they would need a blank
// between them.
const TSL SRMVariationNotOk3 = ReportTSL(
    "Feitelijk mogen de sonderingen niet met elkaar gecombineerd worden in 1 berekening omdat ze te veel "
    "verschillen",
    "In fact, the CPT's should not be combined in one calculation as they differ too much to be able to "
    "obtain");
// Starts in the middle of the sentence, and the languages split it at different words: "obtain"
// closes the English part before, whereas "bepalen" closes this Dutch one. The two rows have to be
// reworded together.
const TSL SRMVariationNotOk4 = ReportTSL("om geldige waarden voor ksi 3 en ksi 4 te kunnen bepalen.",
                                         "valid values for ksi 3 and ksi 4.");
// States the assumption, and SRMSinglePile2 gives the reason for it and its consequences. The
// closing blank lets the second row follow on the same line.
const TSL SRMSinglePile1 = ReportTSL("N.B. : De berekeningen zijn uitgevoerd op basis van een alleenstaande "
                                     "paal voor grenstoestand EQU/STR/GEO (= uiterste grenstoestand). ",
                                     "Note : The calculations performed are based on a single pile for "
                                     "limit state EQU/STR/GEO (= ultimate limit state). ");
// Warns that an entered pile plan has no influence with this option, so a reader should not look
// for group effects in the results.
const TSL SRMSinglePile2 =
    ReportTSL("Bij het voorontwerp wordt namelijk altijd uitgegaan van een enkele paal. "
              "Een eventueel ingevoerd palenplan wordt niet meegenomen bij deze optie. "
              "Er wordt dus uitgegaan van een slappe constructie waarbij geen "
              "paalgroepeffecten optreden.",
              "Due to the nature of preliminary design, a single pile is always assumed. "
              "A possible pileplan is disregarded when using the preliminary design option. "
              "Hence a non rigid superstructure is assumed and pile group "
              "effects are not considered.");
// %s: the share in percent.
const TSL SRMCohesiveShare1 = ReportTSL(
    "Het (maximale) aandeel van cohesieve grondlagen (%s%%) in de draagkracht is groter dan 50%% hetgeen "
    "niet ",
    "The (maximum) share of tension derived from cohesive layers (%s%%) in the total tension is larger than "
    "50%% ");
// Completes SRMCohesiveShare1, which stops in mid-sentence. With a share of 62 the formatted first
// part ends "(62%) in the total tension is larger than 50% " and this row adds "which is not
// allowed." It has no percent sign, so it reads the same whether formatted or appended.
const TSL SRMCohesiveShare2 = ReportTSL(
    "is toegestaan. Feitelijk voldoet deze berekening NIET aan de norm en zijn de resultaten niet geldig.",
    "which is not allowed. This calculation and its result are INVALID.");
const TSL SRMTopAngle = ReportTSL("Bij de berekening van het kluitgewicht wordt de tophoek bepaald "
                                  "volgens NEN 9997-1+C2:2017. ",
                                  "When calculating the max. mobilized soil weight, the topangle is "
                                  "used according to NEN 9997-1+C2:2017. ");
// One argument is enough because the label consists of symbols that are the same in Dutch and
// English. The value follows the closing blank.
const TSL SRMDeltaRc = ReportTSL("- Delta Rc;cal;max = ");
// The two leading blanks take up the width of the "- " in SRMDeltaRc, so the labels line up when
// the rows are printed under each other. Together the two values let the reader redo the ratio
// check: 300 against a mean of 1000 stays below the 0.5 named in SRMCapacityDiffers.
const TSL SRMMeanRc = ReportTSL("  Rc;cal;max;gem = ");
