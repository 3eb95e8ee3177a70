// The texts of the input chapter of the calculation report: the project, model and option
// sections, the CPT and soil sections, the foundation types and plan, and the shallow-foundation
// loads and slopes. Each row holds the Dutch and the English text; the other slots are empty.
#include "MPLReportInputTexts.h"

#include "MPLReportTexts.h"

// ---- Project, model and options -----------------------------------------------------------------

const TSL SRIModel = ReportTSL("Model");
// In a two-argument call the Dutch text comes first and the English second; swapping them still
// compiles and puts each language in the other's slot. A const at namespace scope has internal
// linkage in C++ unless an earlier declaration says extern, so a new text that other source files
// must use needs an extern declaration visible here before its definition.
const TSL SRIGeotechnicalConsultant = ReportTSL("Geotechnisch adviseur :", "Geotechnical consultant :");
const TSL SRIDesignEngineer = ReportTSL("Constructeur bovenbouw :", "Design engineer superstructure :");
const TSL SRIPrincipal = ReportTSL("Opdrachtgever :", "Principal :");
// The three title lines are separate labels, so a title that is left blank can be handled on its
// own without touching the wording of the others.
const TSL SRITitle1 = ReportTSL("Titel 1 :", "Title 1 :");
const TSL SRITitle2 = ReportTSL("Titel 2 :", "Title 2 :");
const TSL SRITitle3 = ReportTSL("Titel 3 :", "Title 3 :");
const TSL SRIProjectNumber = ReportTSL("Nummer project :", "Number of project :");
const TSL SRIProjectLocation = ReportTSL("Locatie project :", "Location of project :");

// The compiler joins adjacent literals into one string, so the blank before a closing quote is the
// only thing that keeps the last word of one fragment apart from the first word of the next. The
// single comma outside the quotes ends the Dutch text. If it were lost, both languages would merge
// into one argument, and the call would still compile because a one-argument form exists.
const TSL SRIApplicationAreaBearingPiles =
    ReportTSL("De toetsingen uitgevoerd door het model BEARING PILES van PYLORA "
              "hebben betrekking op paalfunderingen waarop statische of quasi-statische "
              "belastingen werken die drukkrachten in de palen veroorzaken met dien "
              "verstande dat de berekening van de paalkrachten en de vervormingen is "
              "gebaseerd op sonderingen. Eventuele rijzing van (trek-)palen en mogelijke "
              "horizontale verplaatsingen van palen zijn niet in deze toetsingen opgenomen. ",
              "The verifications performed by the model BEARING PILES of PYLORA "
              "concern pile foundations on which axial static or quasi-static loads cause "
              "pressures in the piles. The calculations of pile forces and pile "
              "displacements are based on Cone Penetration Tests. Possible rise of "
              "(tension-)piles and horizontal displacements of piles and/or pile groups "
              "are not taken into account. ");
// The limits 7 m, 50 m and 13.5 are only words here; a limit tested elsewhere must be changed
// together with both languages. Both minimums apply at once: a pile of 0.40 m equivalent diameter
// needs 13.5 * 0.40 = 5.4 m by ratio, so the 7 m length governs, while 0.60 m needs 8.1 m and the
// ratio governs.
const TSL SRIApplicationAreaTensionPiles =
    ReportTSL("De berekeningen uitgevoerd door het model TENSION PILES (EC7-NL) van PYLORA "
              "hebben betrekking op paalfunderingen waarop statische of quasi-statische "
              "belastingen werken die trekkrachten in de palen veroorzaken met dien "
              "verstande dat de berekening van de paalkrachten en rijzing is gebaseerd op sonderingen. "
              "De paalkrachten zijn gebaseerd op de NEN 9997-1+C2:2017, hoofdstuk 7."
              "Ook paal- en veiligheidsfactoren zijn gebaseerd op NEN 9997-1+C2:2017. "
              "Met horizontale verplaatsingen van de palen wordt geen rekening "
              "gehouden. Verticale verplaatsingen (rijzing) worden voor de toetsing berekend gebaseerd "
              "op de NEN-artikelen zoals deze worden gebruikt voor de drukpalen. "
              "De geldigheid van de NEN 9997-1+C2:2017 is beperkt tot palen met een lengte "
              "tussen de 7 en 50 m en een minimale lengte/diameter verhouding van 13.5. ",
              "The design and verifications performed by the TENSION PILES (EC7-NL) model of "
              "PYLORA concern pile foundations on which axial static or quasi-static "
              "loads cause tensile forces in the piles. Pilegroup effects are taken into account. "
              "Calculation of pile forces and rise is based on Cone Penetration Tests. Pile capacities "
              "are based on the NEN 9997-1+C2:2017, chapter 7 and "
              "where pile/safety factors are concerned, on Dutch Standards NEN 9997-1+C2:2017. "
              "Horizontal displacements of piles are not taken into account. "
              "Vertical displacements of piles (rise) are calculated based on the same NEN-articles "
              "that are used for the displacements of bearing piles. "
              "Design of Tension piles based on NEN 9997-1+C2:2017 is limited to piles with lengths "
              "between 7 and 50 m and a minimum Length over (equivalent) diameter ratio of 13.5. ");
// The 2.5 degrees is stated in both languages and must stay equal in the two. It amounts to a rise
// of about 44 mm per metre of foundation width (tan 2.5 = 0.0437).
const TSL SRIApplicationAreaShallowFoundations =
    ReportTSL("De toetsingen uitgevoerd door het model fundering op staal van PYLORA "
              "hebben betrekking op funderingen op staal waarop statische of quasi-statische "
              "krachten werken. Het funderingsoppervlak mag hierbij een hoek met de "
              "horizontaal maken van ten hoogste 2.5 graden. ",
              "The verifications performed by the model Shallow Foundation of PYLORA "
              "concern shallow foundations on which only static or quasi-static loads work. "
              "The foundation surface must be practically level and should not exceed an angle "
              "of 2.5 degrees with the horizon. ");

// Label for the choice between the next two words. The same distinction returns as a number in the
// note on collaborating piles, where 1 stands for non-rigid and more than 1 for rigid.
const TSL SRIRigidity = ReportTSL("Stijfheidskarakteristiek :", "Rigidity of the superstructure :");
const TSL SRIRigid = ReportTSL("Stijf", "Rigid");
const TSL SRINonRigid = ReportTSL("Slap", "Non-Rigid");

// The unit is part of the label, so the value printed behind it has to be in metres and measured
// against the reference level, not against the surface.
const TSL SRIExcavationLevel = ReportTSL("Niveau ontgraving in [m. t.o.v. referentie niveau] :",
                                         "Excavation level in [m. reference level] :");
// Label for the name of the chosen reduction method; the three names that follow are its possible
// values.
const TSL SRIReductionModel = ReportTSL("Reductie model :", "Reduction model :");
// The method name is printed alike in Dutch and English, so the call passes a single text.
const TSL SRIReductionSafe = ReportTSL("Safe (NEN)");
const TSL SRIReductionBegemann = ReportTSL("Begemann");
const TSL SRIReductionManual = ReportTSL("Manual");
// Distance in plan from the outermost pile to the rim of the excavation, unlike the excavation
// level above, which is a height.
const TSL SRIDistanceEdgePile = ReportTSL("Afstand van randpaal tot grens ontgraving [m] :",
                                          "Distance edge pile to excavation boundary [m] :");

const TSL SRIUnitWeightWater = ReportTSL("Volume gewicht water [kN/m3] :", "Unit weight water [kN/m3] :");
// A pressure in kN/m2 over the surface, not a force. The pile loads further down are forces in kN,
// so the two must not share a format that hides the unit.
const TSL SRISurcharge = ReportTSL("Bovenbelasting [kN/m2] :", "Surcharge [kN/m2] :");

const TSL SRISelectedPileTypes = ReportTSL("Geselecteerde paaltypen :", "Selected pile types :");
const TSL SRISelectedProfiles = ReportTSL("Geselecteerde profielen :", "Selected profiles :");
const TSL SRINetBearingCapacity = ReportTSL("Netto draagkracht [kN] :", "Net bearing capacity [kN] :");
// Has no colon because it heads the three lines below it, which start with a hyphen and give
// begin, end and interval. The hyphen belongs to the text, so code that prints these lines must
// not add another.
const TSL SRITrajectory = ReportTSL("Traject", "Trajectory");
// Dutch and English use the same word here, so one text is enough; the end line below does need
// two.
const TSL SRITrajectoryBegin = ReportTSL("-begin [m] :");
const TSL SRITrajectoryEnd = ReportTSL("-eind [m] :", "-end [m] :");
// Step between two levels of the trajectory. For example, a begin of -15.00, an end of -17.00 and
// an interval of 0.50 describe five levels, as both ends count.
const TSL SRITrajectoryInterval = ReportTSL("-interval [m] :");

// Opens a small block: the two lines below complete it for the ultimate and the serviceability
// limit state. The text ends in a blank and has no colon because no value follows it directly.
const TSL SRITotalLoad = ReportTSL("Totale belasting op alle palen ", "Total load on all piles ");
// EQU, STR and GEO are the Eurocode names for limit states of equilibrium, structure and ground.
// They are the same in both languages and must not be translated.
const TSL SRITotalLoadULS =
    ReportTSL("In grenstoestand EQU/STR/GEO in [kN] :", "For limit state EQU/STR/GEO in [kN] :");
const TSL SRITotalLoadSLS =
    ReportTSL("In Bruikbaarheidsgrenstoestand in [kN] :", "For Serviceability limit state in [kN] :");

// Names STR/GEO without EQU, unlike the total load above, so the two headings are not
// interchangeable.
const TSL SRILimitStateSTRGEO = ReportTSL("Grenstoestand STR/GEO", "Limit state STR/GEO");
// The allowed settlement is given in metres, so a limit of 50 mm has to be printed as 0.05.
const TSL SRIMaxSettlement =
    ReportTSL("Maximaal toegestane zakking in [m] :", "Maximum allowed settlement in [m] :");
// A rotation is a ratio and therefore carries no unit in the label: 0.01 means a difference of 10
// mm over a distance of 1 m.
const TSL SRIMaxRotation =
    ReportTSL("Maximaal toegestane (relatieve) rotatie :", "Maximum allowed (relative) rotation :");
const TSL SRIServiceabilityLimitState = ReportTSL("Bruikbaarheidgrenstoestand", "Serviceability Limit State");

// The counterpart of the user defined parameter lines below: it states that no parameter was
// overruled, so it contradicts the report when printed together with one of them.
const TSL SRIAllParametersStandard =
    ReportTSL("Alle parameters volgens de standaard.", "All parameters according to standard.");
// Greek letters are spelled out in plain characters, and the spelling follows the language: ksi in
// Dutch, xi in English. In Eurocode 7 the xi3 factor goes with the mean and xi4 with the minimum
// of the resistances derived from the CPT's, so the two lines must not be exchanged.
const TSL SRIUserXi3 = ReportTSL("Opgegeven ksi3-factor [-] :", "User defined Factor xi3 [-] :");
const TSL SRIUserXi4 = ReportTSL("Opgegeven ksi4-factor [-] :", "User defined Factor xi4 [-] :");
// The semicolon belongs to the printed symbol and marks a subscript, as in gamma;f;nk below. It is
// not a separator; the table texts use tabs for that.
const TSL SRIUserGammaB = ReportTSL("Opgegeven gamma;b [-] :", "User defined gamma;b [-] :");
const TSL SRIUserGammaS = ReportTSL("Opgegeven gamma;s [-] :", "User defined gamma;s [-] :");
const TSL SRIUserGammaFnk = ReportTSL("Opgegeven gamma;f;nk [-] :", "User defined gamma;f;nk [-] :");
const TSL SRIUserArea = ReportTSL("Opgegeven A negatieve kleef [m2] : ",
                                  "User defined Area (pilegroup negative skin friction) : ");
// This stiffness is in kN/m2, whereas the resistances on the next three lines are in MPa. The
// factor between them is 1000: 15 MPa equals 15000 kN/m2, so a value has to be converted before it
// is printed under the other unit.
const TSL SRIUserEeaGem = ReportTSL("Opgegeven Eea;gem [kN/m2] : ", "User defined Eea;gem [kN/m2] : ");
const TSL SRIUserQbMax = ReportTSL("Opgegeven Qb;max [MPa] : ", "User defined Qb;max [MPa] : ");
// The low and the high value are a pair; their wording differs only in the one word, which makes
// it easy to attach the wrong value.
const TSL SRIUserQczaLow = ReportTSL("Opgegeven Qc;z;a Laag [MPa] : ", "User defined Qc;z;a Low [MPa] : ");
const TSL SRIUserQczaHigh = ReportTSL("Opgegeven Qc;z;a Hoog [MPa] : ", "User defined Qc;z;a High [MPa] : ");
// This text and the next two end at the unit, without colon or blank, so the separation from the
// value is not part of the text.
const TSL SRIUserGammaVar = ReportTSL("Opgegeven gamma;var [-]", "User defined gamma;var [-]");
const TSL SRIUserGammaSt = ReportTSL("Opgegeven gamma;st [-]", "User defined gamma;st [-]");
const TSL SRIUserGammaGammaTP = ReportTSL("Opgegeven gamma;gamma [-]", "User defined gamma;gamma [-]");
// The symbol gamma;g occurs twice among these labels. Only the limit state between the
// parentheses, EQU/STR/GEO here and BGT or SLS further down, tells the two factors apart, so it
// has to stay in the text.
const TSL SRIUserGammaGULS =
    ReportTSL("Opgegeven gamma;g (GT EQU/STR/GEO) [-] :", "User defined gamma;g (LS EQU/STR/GEO) [-] :");
const TSL SRIUserGammaCoh = ReportTSL("Opgegeven gamma;coh [-] :", "User defined gamma;coh [-] :");
const TSL SRIUserGammaPhi = ReportTSL("Opgegeven gamma;phi [-] :", "User defined gamma;phi [-] :");
const TSL SRIUserGammaFundr = ReportTSL("Opgegeven gamma;fundr [-] :", "User defined gamma;fundr [-] :");
// The serviceability counterpart of the gamma;g line above. The Dutch abbreviation for this limit
// state is BGT and the English one is SLS, a pair that the table headers below use as well.
const TSL SRIUserGammaGSLS = ReportTSL("Opgegeven gamma;g (BGT) [-] :", "User defined gamma;g (SLS) [-] :");
const TSL SRIUserGammaCc = ReportTSL("Opgegeven gamma;Cc [-] :", "User defined gamma;Cc [-] :");
const TSL SRIUserGammaCa = ReportTSL("Opgegeven gamma;Ca [-] :", "User defined gamma;Ca [-] :");

// From here the options come as pairs of opposite sentences, of which one fits a given setting.
// The word standard is fixed text that marks the default choice; if the default of the option
// changes, the word has to move to the other sentence of the pair.
const TSL SRIUsePileGroup = ReportTSL("Gebruik paalgroep bij negatieve kleef (standaard)",
                                      "Use pilegroup for negative skin friction (standard)");
const TSL SRISuppressPileGroup = ReportTSL("Onderdruk gebruik paalgroep (bij negatieve kleef)",
                                           "Suppress pile group (for negative skin friction)");
// The trailing blank in the Dutch text leaves room for something to follow directly; the English
// text ends without one.
const TSL SRICreateIntermediate =
    ReportTSL("Gebruik tussenresultaten file ", "Create intermediate results file");
const TSL SRINoIntermediate =
    ReportTSL("Geen gebruik tussenresultatenfile", "Do not create intermediate results file");
// Here the deviating choice comes first and the standard one second, the reverse of the pile group
// pair above. Picking a text by its position in the pair would therefore go wrong; pick it by
// name.
const TSL SRISuppressAugerReduction =
    ReportTSL("Onderdruk reductie bij avegaar", "Suppress reduction for continuous flight auger piles");
const TSL SRIUseAugerReduction = ReportTSL("Pas reductie toe bij avegaar (standaard)",
                                           "Use reduction for continuous flight auger piles (standard)");
const TSL SRISuppressExcavation =
    ReportTSL("Onderdruk de invloed van ontgravingen.", "Suppress the influence of excavations.");
// Carries the word standard, so it describes the default; the suppress sentence above is the
// deviation from it.
const TSL SRIUseExcavation = ReportTSL("Gebruik de invloed van ontgravingen (standaard).",
                                       "Use the influence of excavations (standard).");
const TSL SRIUseAlmereRules = ReportTSL("Gebruik Almere regels", "Use Almere rules");
// A separate line and not the opposite of the one above, so both can be true in the same report.
const TSL SRIUseExtraAlmereRule = ReportTSL("Gebruik extra Almere regel", "Use extra Almere rule");
// Neither this sentence nor its counterpart is marked as standard, so the report does not tell the
// reader which of the two is the default.
const TSL SRIUseCompaction = ReportTSL("Gebruik verdichting", "Use compaction");
const TSL SRISuppressCompaction = ReportTSL("Onderdruk verdichting", "Suppress compaction");
// Belongs with the sentence on using compaction and makes no sense next to the one on suppressing
// it: it tells the reader that CPT's made after installation have to support the assumption.
const TSL SRICompactionNote =
    ReportTSL("Het gebruik van verdichting dient volgens NEN 9997-1+C2:2017 te worden "
              "onderbouwd met behulp van na-sonderingen.",
              "If compaction is used, according to NEN 9997-1+C2:2017 CPT's should be made "
              "after installation to verify this assumption");
// Covers both directions: the Dutch wording names excess as well as deficit of water pressure, so
// a negative value falls under this option too.
const TSL SRISuppressExcessPorePressure =
    ReportTSL("Onderdruk waterover-/onderspanning", "Suppress excess pore pressure");
const TSL SRIUseExcessPorePressure =
    ReportTSL("Gebruik waterover-/onderspanning", "Use excess pore pressure");
// The interaction pair ends with a full stop, like the other sentences about the calculation
// method, so nothing is meant to be appended.
const TSL SRIUseInteraction = ReportTSL("Gebruik het interactie model.", "Use the interaction model.");
const TSL SRINoInteraction =
    ReportTSL("Maak geen gebruik van het interactie model.", "Do not use the interaction model.");
const TSL SRIVaryAllDimensions = ReportTSL("Varieer alle afmetingen bij de optimalisatie hiervan.",
                                           "Vary all dimensions when optimizing.");
// Limits the sentence above it: with this choice the length of a rectangular element is not
// varied, which leaves the width to be optimized.
const TSL SRIKeepLengthConstant =
    ReportTSL("Hou de lengte van een rechthoekig element constant tijdens ontwerp.",
              "Keep the length of a rectangular element constant when optimizing dimensions.");
const TSL SRILoadFactor = ReportTSL("Belastingsfactor Uiterste grenstoestand / Gebruiksgrenstoestand :",
                                    "Load factor Ultimate limit state / Serviceability limit state :");
// The 5% and 20% sentences exclude each other. This one names both limits to show the deviation,
// while the next names only the 20% limit, so a search for 20% finds both.
const TSL SRIUseFivePercent =
    ReportTSL("Gebruik de 5% grens i.p.v. de 20% grens bij het bepalen van de zakking.",
              "Use the 5% limit instead of the 20% limit to determine the settlement.");
const TSL SRIUseTwentyPercent = ReportTSL("Gebruik de 20% grens bij het bepalen van de zakking.",
                                          "Use the 20% limit to determine the settlement.");

// ---- CPTs and soils ---------------------------------------------------------------------------------

const TSL SRINumberOfCPTs = ReportTSL("Aantal sonderingen :", "Number of CPT's :");
const TSL SRITimingOfCPTs = ReportTSL("Tijdstip sonderingen :", "Timing of CPT's :");
// The orders 0 to 5 are the six possible sequences of three events: CPT, excavation and
// installation. The number is only part of the constant's name, so the code that picks a text has
// to map its own value to the right one; reordering these lines changes nothing.
const TSL SRITimeOrder0 = ReportTSL("Sondering - Ontgraving - Installatie", "CPT - Excavation - Install");
const TSL SRITimeOrder1 = ReportTSL("Installatie - Sondering - Ontgraving", "Install - CPT - Excavation");
const TSL SRITimeOrder2 = ReportTSL("Ontgraving - Sondering - Installatie", "Excavation - CPT - Install");
const TSL SRITimeOrder3 = ReportTSL("Ontgraving - Installatie - Sondering", "Excavation - Install - CPT");
const TSL SRITimeOrder4 = ReportTSL("Installatie - Ontgraving - Sondering", "Install - Excavation - CPT");
const TSL SRITimeOrder5 = ReportTSL("Sondering - Installatie - Ontgraving", "CPT - Install - Excavation");
// Not a sequence like the six before it: it covers CPT's made both before and after the piles were
// installed, and it says nothing about the excavation.
const TSL SRITimeOrder6 =
    ReportTSL("sonderingen vooraf en achteraf", "both before and after pile installation");

// The table headers are three texts that are printed below each other. A tab opens a column, also
// the first, so the number of tabs is the number of columns: six here and in the two rows below. A
// tab added or dropped in one row shifts its remaining headings against the others.
const TSL SRICPTTableHeader1BP =
    ReportTSL("\tNaam\tPaalpunt-\tBovenkant\tOnderkant\tX-coor-\tY-coor-",
              "\tName\tPile tip\tTop of pos.\tBottom of neg.\tX-coor-\tY-coor- ");
// Completes the words that were broken off with a hyphen in the row above: X-coor- and dinaat read
// as one word down the column. A changed break must be made in both rows and in both languages.
const TSL SRICPTTableHeader2BP =
    ReportTSL("\tsondering\tniveau\tpos. kleefzone\tneg. kleefzone\tdinaat\tdinaat",
              "\tCPT\tlevel\tfriction zone\tfriction zone\tdinate\tdinate");
// Units only. The name column has none, and the two tabs in a row keep its cell empty so that the
// first unit lands under the pile tip level. R.N. and R.L. are the Dutch and English short forms
// of reference level.
const TSL SRICPTTableHeader3BP =
    ReportTSL("\t\t[m R.N.]\t[m R.N.]\t[m R.N.]\t[m]\t[m]", "\t\t[m R.L.]\t[m R.L.]\t[m R.L.]\t[m]\t[m]");
// The three-column form of the table above, without the pile tip level and the two friction zones;
// the coordinate headings are broken off in the same way.
const TSL SRICPTTableHeader1 = ReportTSL("\tNaam\tX-coor-\tY-coor-", "\tName\tX-coor-\tY-coor-");
const TSL SRICPTTableHeader2 = ReportTSL("\tsondering\tdinaat\tdinaat", "\tCPT\tdinate\tdinate");
const TSL SRICPTTableHeader3 = ReportTSL("\t\t[m]\t[m]");

// Speaks of profiles alone, whereas the next text equates their number with the number of CPT's.
// It is therefore the one to use where profiles and CPT's are not tied one to one.
const TSL SRINumberOfSoilProfilesSF = ReportTSL("Aantal grondprofielen:", "Number of soilprofiles:");
const TSL SRINumberOfSoilProfiles = ReportTSL("Aantal grondprofielen (= aantal sonderingen) :",
                                              "Number of soil profiles (= number of CPT's) :");
// Ends in a blank and has no colon, so the name of the CPT can be put straight behind it.
const TSL SRIBelongingToCPT = ReportTSL("Behorende bij sondering ", "Belonging to CPT ");
const TSL SRISurfaceLevel =
    ReportTSL("Maaiveldniveau in [m. t.o.v. referentie niveau] :", "Surface level in [m. reference level] :");
const TSL SRIPhreaticLevel = ReportTSL("Niveau grondwaterstand in [m. t.o.v. referentie niveau] :",
                                       "Phreatic level in [m. reference level] :");
// A level against the reference level and not a depth below the surface. With levels counted
// upwards, a surface at 1.00 and a pile tip at -18.00 mean that the tip lies 19.00 m below the
// surface.
const TSL SRIPileTipLevel = ReportTSL("Paalpuntniveau in [m. t.o.v. referentie niveau] :",
                                      "Pile tip level in [m. reference level] :");
// This and the next level bound different zones: positive skin friction is given by its top,
// negative skin friction by its bottom. Exchanging the two labels would give a report that still
// looks plausible.
const TSL SRITopPositiveZone = ReportTSL("Bovenkant positieve kleefzone in [m. t.o.v. referentie niveau] :",
                                         "Top of positive skin friction zone in [m. reference level] :");
const TSL SRIBottomNegativeZone =
    ReportTSL("Onderkant negatieve kleefzone in [m. t.o.v. referentie niveau] :",
              "Bottom of negative skin friction zone in [m. reference level] :");
// OCR is the overconsolidation ratio, the highest past effective stress divided by the present
// one. It has no unit, and normally consolidated soil has the value 1.
const TSL SRIOCRFoundationLayer =
    ReportTSL("OCR-waarde draagkrachtige laag :", "OCR-value foundation layer :");
// The settlement is in metres: a ground level that sinks 20 mm is printed as 0.02.
const TSL SRIExpectedSettlement =
    ReportTSL("Verwachte maaiveldzakking in [m] :", "Expected groundlevel settlement in [m] :");
const TSL SRINumberOfLayers = ReportTSL("Aantal lagen in profiel :", "Number of layers in profile :");
// Colon and blank are both part of this text, while many labels above end at the colon. Code that
// adds its own blank would print two here.
const TSL SRITopTensionZone = ReportTSL("Bovenkant trekzone [m. t.o.v. referentie niveau]: ",
                                        "Top of tension zone [m. reference level]: ");
// This label and the next lead in the value with an equals sign and a blank instead of a colon, so
// the value can follow without further punctuation.
const TSL SRIPlacementDepth = ReportTSL("Funderingsniveau in [m t.o.v. R.N.] = ",
                                        "Placement depth of foundation element in [m R.L.] = ");
const TSL SRIFrohlich =
    ReportTSL("Concentratiegetal van Frohlich  [-] = ", "Concentration value according to Frohlich  [-] = ");

// The short soil names are padded with blanks to six characters in both languages. Code that
// compares or measures these texts has to allow for the blanks.
const TSL SRISoilGravel = ReportTSL("Grind ", "Gravel");
const TSL SRISoilSand = ReportTSL("Zand  ", "Sand  ");
const TSL SRISoilLoam = ReportTSL("Leem  ", "Loam  ");
const TSL SRISoilClay = ReportTSL("Klei  ", "Clay  ");
const TSL SRISoilPeat = ReportTSL("Veen  ", "Peat  ");
// Does not fit in the six characters of the names above: with its blanks it takes ten in Dutch and
// nine in English. A column of fixed width must be sized for this name.
const TSL SRISoilSandyLoam = ReportTSL("Leem, z.  ", "S. loam  ");

// Seven columns in all three rows. The saturated weight is named in this row as Gamma;sat, while
// the other soil tables put the word sat in the second row.
const TSL SRISoilTableHeader1BP = ReportTSL("\tNummer\tBovenkant\tGamma\tGamma;sat\tPhi\tGrond-\tMediaan",
                                            "\tNumber\tTop\tGamma\tGamma;sat\tPhi\tSoil\tMedian");
// The three columns for the weights and phi need no second line and are held open by the empty
// tabs, so that the soil type lands in the sixth column. The median in the seventh applies to sand
// and gravel only.
const TSL SRISoilTableHeader2BP =
    ReportTSL("\tlaag\tlaag\t\t\t\tsoort\t(Zand/Grind)", "\tlayer\tlayer\t\t\t\tType\t(Sand/Gravel)");
const TSL SRISoilTableHeader3BP = ReportTSL("\t\t[m R.N.]\t[kN/m3]\t[kN/m3]\t[deg]\t\t[mm]",
                                            "\t\t[m R.L.]\t[kN/m3]\t[kN/m3]\t[deg]\t\t[mm]");
// The next three texts form one extra column. The leading tab opens it, so they can be appended to
// the three rows of a table header; behind the seven-column rows above, the reduction becomes
// column eight.
const TSL SRIQcReductionHeader1 = ReportTSL("\tqc-reduc-", "\tqc-reduc.");
const TSL SRIQcReductionHeader2 = ReportTSL("\ttie perc.", "\tperc.");
const TSL SRIQcReductionHeader3 = ReportTSL("\t[%]");
// Ten columns. The two Gamma headings are equal in this row and are told apart by the word sat
// below the second one.
const TSL SRISoilTableHeader1TP =
    ReportTSL("\tNummer\tBovenkant\tGrond-\tGamma\tGamma\tMin. Void\tMax. Void\tMediaan\tMax. Sond.\tType",
              "\tNumber\tTop\tSoil\tGamma\tGamma\tMin. Void\tMax. Void\tMedian\tMax. Cone\tUse");
// The last column can only be read down all three rows: the first asks for the kind, and this row
// and the next add of the maximum cone resistance. The column before it holds the resistance
// itself.
const TSL SRISoilTableHeader2TP =
    ReportTSL("\tlaag\tlaag\tsoort\t\tsat\tRatio\tRatio\t\twaarde\tMax. Sond.",
              "\tlayer\tlayer\tType\t\tsat\tRatio\tRatio\t\tresistance\tMax. Cone");
// Void ratios have no unit; the maximum cone resistance is in MPa ("12/15" is the standard pair).
const TSL SRISoilTableHeader3TP =
    ReportTSL("\t\t[m R.L.]\t\t[kN/m3]\t[kN/m3]\t[-]\t[-]\t[mm]\t[MPa]\twaarde",
              "\t\t[m R.L.]\t\t[kN/m3]\t[kN/m3]\t[-]\t[-]\t[mm]\t[MPa]\tresistance");
const TSL SRIConeManual = ReportTSL("Handmatig", "Manual");
const TSL SRIConeStandard = ReportTSL("Standaard", "Standard");
// Nine columns, with two equal Gamma headings that the second row tells apart. Cohesion and f;undr
// are in kPa, which is the same as kN/m2, so no conversion is needed against values in that unit.
const TSL SRISoilTableHeader1SF = ReportTSL("\tNummer\tNiveau\tGamma\tGamma\tPhi\tCohesie\tf;undr\tCc\tCa",
                                            "\tNumber\tLevel\tGamma\tGamma\tPhi\tCohesion\tf;undr\tCc\tCa");
const TSL SRISoilTableHeader2SF =
    ReportTSL("\tlaag\tbov.laag\t\tsat\t\t\t\t\t\t", "\tlayer\ttop layer\t\tsat\t\t  \t\t\t");
const TSL SRISoilTableHeader3SF = ReportTSL("\t\t[m R.N.]\t[kN/m3]\t[kN/m3]\t[deg]\t[kPa]\t[kPa]\t[-]\t[-]",
                                            "\t\t[m R.L.]\t[kN/m3]\t[kN/m3]\t[deg]\t[kPa]\t[kPa]\t[-]\t[-]");
// Continues the soil data in a second table of eight columns. Layer number, top and soil type are
// repeated in front so that a row can be matched with the first table.
const TSL SRISoilTable2Header1TP =
    ReportTSL("\tNummer\tBovenkant\tGrond-\tPhi\tExtra WS\tExtra WS\tOCR\tGebruik",
              "\tNumber\tTop\tSoil\tPhi\tAddit. PP\tAddit. PP\tOCR\tUse");
// Tells the two equal headings above apart: the additional pore pressure is given at the top and
// at the bottom of the layer, so the value may vary over its height.
const TSL SRISoilTable2Header2TP = ReportTSL("\tlaag\tlaag\tsoort\t\tbovenin\tonderin\twaarde\tlaag in",
                                             "\tlayer\tlayer\tType\t\tat top\tat bottom\tvalue\tTension");
// The Dutch heading of the last column runs over three rows and the English one over two. The
// closing tab in the English text keeps the eighth cell present, though empty.
const TSL SRISoilTable2Header3TP = ReportTSL("\t\t[m R.N.]\t\t[deg]\t[kN/m2]\t[kN/m2]\t[-]\tberek.",
                                             "\t\t[m R.L.]\t\t[deg]\t[kN/m2]\t[kN/m2]\t[-]\t");
// The same wording as the reduction column above, but without the leading tab: these are the
// contents of single cells, to be used where the cells are filled one by one. A change in wording
// has to be made in both sets.
const TSL SRIQcReductionCell1 = ReportTSL("qc-reduc-", "qc-reduc.");
const TSL SRIQcReductionCell2 = ReportTSL("tie perc.", "perc.");
const TSL SRIQcReductionCell3 = ReportTSL("[%]");
// Four columns. The Dutch word for soil type is broken over two rows, the English heading over
// three.
const TSL SRISoilTable2Header1SF = ReportTSL("\tNummer\tNiveau\te0\tGrond-", "\tNumber\tLevel\te0\tMate-");
const TSL SRISoilTable2Header2SF = ReportTSL("\tlaag\tbov.laag\t\tsoort", "\tlayer\ttop layer\t\trial");
// The Dutch text ends in a tab because its heading is already complete, which leaves the fourth
// cell empty; the English text fills that cell with the last part of its heading.
const TSL SRISoilTable2Header3SF = ReportTSL("\t\t[m R.N.]\t[-]\t", "\t\t[m R.L.]\t[-]\ttype");
// The Dutch words mean does and does not. They read well behind a question of use, such as whether
// a layer takes part, but not as a translation of true and false everywhere.
const TSL SRITrue = ReportTSL("Wel", "True");
const TSL SRIFalse = ReportTSL("Niet", "False");

// ---- Foundation types -------------------------------------------------------------------------------

const TSL SRIAlphaTNote1 = ReportTSL("N.B. : indien alpha;t niet door de gebruiker is opgegeven geldt:",
                                     "Note : if alpha;t is not user defined, the next rules apply :");
// Five texts make up this note and have to be printed in order: the first ends in a colon and the
// ones starting with a hyphen are its list.
const TSL SRIAlphaTNote2 = ReportTSL("- alpha;t volgens tabel 7.c en tabel 7.d van NEN 9997-1+C2:2017",
                                     "- alpha;t according to table 7.c and table 7.d of NEN 9997-1+C2:2017");
const TSL SRIAlphaTNote3 =
    ReportTSL("- voor klei geldt: alpha;t is afhankelijk van relatieve diepte en sondeerwaarde",
              "- for clay: alpha;t depends on the CPT-value and relative depth");
// A factor of zero takes peat out of the shaft friction altogether: whatever cone resistance is
// measured, 0 times that value adds nothing to the tension capacity.
const TSL SRIAlphaTNote4 = ReportTSL("- voor veen geldt: alpha;t = 0", "- for peat: alpha;t = 0");
const TSL SRIAlphaTNote5 = ReportTSL("- voor zand/grind geldt: alpha;t is mede afhankelijk van de mediaan",
                                     "- for sand/gravel: alpha;t also depends on the median");
const TSL SRINumberOfPileTypes = ReportTSL("Aantal paaltypen :", "Number of pile types :");

const TSL SRIPileType = ReportTSL("Paaltype :", "Pile type :");
// Choose this note and the next together, or else the two on the formed in place type further
// down. The sentence that follows starts with hence, so mixing the pairs would give a wrong reason
// for the friction angle.
const TSL SRINoteNotFormedInPlace = ReportTSL(
    "Nota Bene: Dit user defined paaltype wordt beschouwd als een niet in de grondgevormd paaltype.",
    "Note: This user defined pile type is considered not to be of a in place formed type.");
// The leading blanks, eleven in Dutch and six in English, equal the length of the opening words
// Nota Bene and Note with colon and blank, so the line continues under the text above. As an
// example of the rule, phi = 32.0 degrees gives delta = 0.75 * 32.0 = 24.0 degrees.
const TSL SRINoteDelta075 = ReportTSL(
    "           Daarom zal voor de karakteristieke waarde van de wrijvinghoek (delta) 0.75 * phi worden "
    "aangehouden.",
    "      Hence the characteristic value of the friction angle at the pile shaft (delta) will be taken as "
    "0.75 * phi.");
const TSL SRINoteFormedInPlace =
    ReportTSL("Nota Bene: Dit user defined paaltype wordt beschouwd als een in de grondgevormd paaltype.",
              "Note: This user defined pile type is considered to be of a in place formed type.");
// Follows the formed in place note. The factor is 1.0, so delta equals phi: 32.0 degrees stays
// 32.0, where the other pile type would get 24.0.
const TSL SRINoteDelta10 = ReportTSL(
    "           Daarom zal voor de karakteristieke waarde van de wrijvinghoek (delta) 1.0 * phi worden "
    "aangehouden.",
    "      Hence the characteristic value of the friction angle at the pile shaft (delta) will be taken as "
    "1.0 * phi.");
// The Dutch sentence breaks off after its last word and runs on in the next text, so the two have
// to be printed directly after each other with nothing in between.
const TSL SRINoteManualQc3 =
    ReportTSL("Nota Bene: Bij dit user defined paaltype is gekozen voor een handmatige reductie van qc;III. "
              "Het hierbij",
              "Note: For this user defined pile type a manual reduction of qc;III has been selected.");
// Closes with a colon and a blank for the value. The leading blanks line it up under the note
// above, as in the friction angle notes.
const TSL SRINoteManualQc3Value =
    ReportTSL("           gehanteerde (en dus aan te tonen) percentage van de reductie bedraagt: ",
              "      The used (and therefore to be demonstrated) value is: ");
const TSL SRINotePre2016AlphaP =
    ReportTSL("Nota Bene: Voor factor alpha_p is de pre 2016 waarde aangehouden.",
              "Note: Factor alpha_p has the pre 2016 value.");
// The execution factor is reported twice, once for sand and gravel and once for clay, loam and
// peat, because the pile type chosen for one may differ from the other.
const TSL SRIAlphaSSandPileType =
    ReportTSL("Paaltype voor bepaling uitvoeringsfactor alpha_s in zand/grind:",
              "Pile type for determination of execution factor alpha_s in sand/gravel:");
const TSL SRIAlphaSSand = ReportTSL("alpha_s  Zand :", "alpha_s  Sand :");
// Meant for a pile type that departs from the standard: it tells the reader that the chosen
// alpha_s needs support from the user. The line for alpha_p below does the same for that factor.
const TSL SRIAlphaSEvidence = ReportTSL("Een van de norm afwijkend type, onderbouwing gekozen alpha_s nodig.",
                                        "Evidence to support chosen alpha_s should be provided.");
const TSL SRIAlphaSClayPileType =
    ReportTSL("Paaltype voor bepaling uitvoeringsfactor alpha_s in klei/leem/veen:",
              "Pile type for determination of exectution factor alpha_s in clay/loam/peat: ");
const TSL SRIUserDefinedPileType = ReportTSL("Eigen paaltype", "User defined");
// Leads in one value for the cohesive soils and peat. The next text is used instead when the
// factor comes from the table, and then it has no single value because it depends on soil and
// depth.
const TSL SRIAlphaSClay = ReportTSL("alpha_s  klei/leem/veen :", "alpha_s clay/loam/peat :");
const TSL SRIAlphaSClayTable = ReportTSL("alpha_s  klei/leem/veen volgens tabel 7.d, art. 7.6.2.3 (i)",
                                         "alpha_s clay/loam/peat according to table 7.d, art. 7.6.2.3 (i)");
// The name of the standard is also written out inside many other texts in this file. Changing it
// here alone leaves those at the old name, and a new edition can renumber the tables and articles
// quoted with it as well.
const TSL SRIStandardName = ReportTSL("NEN 9997-1+C2:2017");
const TSL SRIAlphaSDepends =
    ReportTSL("Hierbij is de alpha_s afhankelijk van de grondsoort en relatieve diepte.",
              "Note : alpha_s depends on the soiltype and relative depth.");
const TSL SRIAlphaPPileType = ReportTSL("Paaltype voor bepaling paalklasse factor alpha_p : ",
                                        "Pile type for determination of pile class factor alpha_p : ");
const TSL SRIAlphaP = ReportTSL("alpha_p :");
const TSL SRIAlphaPEvidence = ReportTSL("Een van de norm afwijkend type, onderbouwing gekozen alpha_p nodig.",
                                        "Evidence to support chosen alpha_p should be provided.");
// A third pile type choice beside those for alpha_s and alpha_p: this one selects the
// load/settlement curve and does not affect the wording of the factors.
const TSL SRILoadSettlementPileType = ReportTSL("Paaltype voor gebruik in last-/zakkingsdiagrammen : ",
                                                "Pile type for use in load/settlement curves : ");
const TSL SRIMaterialType = ReportTSL("Materiaaltype paal : ", "Materialtype for pile : ");
const TSL SRIYoungsEvidence = ReportTSL("Onderbouwing gekozen E-modulus nodig.",
                                        "Evidence for chosen Youngs modulus should be provided.");
// The modulus is in kN/m2, so concrete of 20 GPa is printed as 20000000. A value held in MPa has
// to be multiplied by 1000 first.
const TSL SRIYoungsModulus = ReportTSL("E-modulus paal in [kN/m2] :", "Youngs modulus pile in [kN/m2] :");
const TSL SRIUnitWeightPileMaterial =
    ReportTSL("Volume gewicht materiaal v/d paal :", "Unit weigth pile material [kN/m3] :");
const TSL SRISlipLayer = ReportTSL("Gladheidsbehandeling voor paal :", "Slip layer :");
const TSL SRIAdhesion = ReportTSL("Adhesie paal in [kN/m2] :", "Characteristic adhesion in [kN/m2] :");
const TSL SRIPileShape = ReportTSL("Paalvorm : ", "Pile shape : ");
// There are three ways to report beta: this one for a value given by the user, the two-part label
// below for a calculated value, and a sentence without a value that only refers to the figure.
const TSL SRIBetaUser = ReportTSL("beta  (naar eigen opgave : Paalvoetvormfactor) :",
                                  "beta  (user defined : Pile tip, shape factor) :");
// First half of one label. It ends in a blank so that the second half, which starts with the
// article number, can follow on the same line.
const TSL SRIBetaCalculated1 = ReportTSL("beta (Paalvoetvormfactor; figuur 7.i, NEN 9997-1+C2:2017 ",
                                         "beta (Shape factor: figure 7.i, NEN 9997-1+C2:2017 ");
const TSL SRIBetaCalculated2 = ReportTSL("art. 7.6.2.3(g) :", "art. 7.6.2.3(g) : Pile tip) :");
const TSL SRIBetaStandard = ReportTSL("beta (Paalvoetvormfactor) conform figuur 7.i, NEN 9997-1+C2:2017.",
                                      "beta (Shape factor) according to figure 7.i, NEN 9997-1+C2:2017. ");
// First half of the label for a user defined s. Unlike the calculated form below, it ends without
// a blank, so the halves need a line break or a blank between them.
const TSL SRISUser1 = ReportTSL("s (naar eigen opgave : factor voor de invloed van de",
                                "s (user defined : factor for the influence of the");
const TSL SRISUser2 = ReportTSL("vorm van de dwarsdoorsnede van de paalvoet) :",
                                "shape of the crosssection of the pile base) :");
const TSL SRISCalculated1 = ReportTSL("s (NEN 9997-1+C2:2017 art. 7.6.2.3(h) : factor voor ",
                                      "s (NEN 9997-1+C2:2017 art. 7.6.2.3(h) : factor for ");
const TSL SRISCalculated2 = ReportTSL("invloed vorm dwarsdoorsnede paalvoet) :",
                                      "the influence of the shape of the crosssection of the pile base) :");
// Plugged means that the soil inside an open section moves with the pile, unplugged that it does
// not. The two values of s are reported on their own lines, and the hyphen places them under the
// label above.
const TSL SRISPlugged = ReportTSL("- berekend als geplugd :", "- calculated as plugged :");
const TSL SRISUnplugged = ReportTSL("- berekend als ongeplugd :", "- calculated as unplugged :");
const TSL SRISStandard =
    ReportTSL("s (factor voor de invloed vorm dwarsdoorsnede paalvoet) conform NEN 9997-1+C2:2017.",
              "s (factor for influence of the shape of the crosssection of the pile base) according to NEN "
              "9997-1+C2:2017.");
const TSL SRIAlphaTSandPileType = ReportTSL("Paaltype voor uitvoeringsfactor (alpha;t) zand/grind :",
                                            "Pile type for shaft friction factor (alpha;t) sand/gravel :");
// A single value for sand and gravel. The label speaks of the factor without its symbol, which
// appears only in the pile type line above it.
const TSL SRIAlphaTSand =
    ReportTSL("Uitvoeringsfactor zand/grind [-] :", "Shaft friction factor sand/gravel [-] :");
const TSL SRIAlphaTClayPileType = ReportTSL("Paaltype voor uitvoeringsfactor (alpha;t) klei :",
                                            "Pile type for shaft friction factor (alpha;t) clay : ");
const TSL SRIAlphaTClay = ReportTSL("Uitvoeringsfactor klei [-] :", "Shaft friction factor clay [-] :");
// One sentence spread over two texts; it breaks off in the middle in both languages, so the second
// part has to come directly after it.
const TSL SRILowVibration1 =
    ReportTSL("N.B. : dit paaltype wordt beschouwd als een trillingsarme paal. Reductie i.v.m.",
              "Note : this pile type is regarded as a low vibration pile. Reduction for pile");
const TSL SRILowVibration2 = ReportTSL("installatie na ontgraving vindt plaats volgens NEN 9997-1+C2:2017.",
                                       "installation after excavation according to NEN 9997-1+C2:2017.");
const TSL SRIPileDimensions = ReportTSL("Paalafmetingen :", "Pile dimensions :");
// The text describes a limit of 3 on the ratio of tip to shaft diameter. For example, a tip of
// 0.80 m on a shaft of 0.20 m gives 4, and beta is then determined as if the ratio were 3; a ratio
// of exactly 3 needs no note. The limiting itself is not done here, so the wording has to follow
// the calculation.
const TSL SRIBetaNote =
    ReportTSL("N.B.: bij vaststelling van beta (paalvoetvormfactor) bleek de verhouding "
              "tussen de diameter van de paalschacht en paalvoet buiten het bereik "
              "van figuur 7.i te vallen (Deq/deq>3) NEN 9997-1+C2:2017 art. 7.6.2.3(g). "
              "De nu volgende beta is daarom bepaald bij een verhouding van 3 om toch een"
              " berekening te kunnen uitvoeren. De juistheid van beta dient echter door de "
              "gebruiker zelf te worden nagegaan!",
              "Note: when trying to determine the proper value for beta (pile tip, shape "
              "factor), Deq (diameter pile tip) / deq (diameter pile shaft) proved "
              "to be larger than 3. This is beyond the range of figure 7.i in NEN 9997-1+C2:2017"
              " art. 7.6.2.3(g), and therefore beta is calculated with Deq/deq = 3. "
              "Whether this value is correct, should be determined by the user itself. "
              "To change the value of beta, use the calculation options, overruled parameters.");

const TSL SRIDiameter = ReportTSL("Diameter [m] :");
// The tip is given by its smallest and largest side, so the values have to be put in order before
// printing; for a square tip both lines show the same value.
const TSL SRISmallestSideTip = ReportTSL("Kleinste zijde paalpunt [m] :", "Smallest side pile tip [m] :");
const TSL SRILargestSideTip = ReportTSL("Grootste zijde paalpunt [m] :", "Largest side pile tip [m] :");
const TSL SRIDiameterAtTip = ReportTSL("Diameter punt [m] :", "Diameter at tip [m] :");
const TSL SRIDiameterShaft = ReportTSL("Diameter schacht [m] :", "Diameter shaft [m] :");
// Belongs to a pile whose base is wider than its shaft: tip and shaft then have their own
// dimensions, and this height says how far the wide part extends.
const TSL SRIEnlargedBaseHeight =
    ReportTSL("Effectieve hoogte paalvoet [m] :", "Effective heigth enlarged base [m] :");
const TSL SRISmallestSideShaft =
    ReportTSL("Kleinste zijde paalschacht [m] :", "Smallest side pile shaft [m] :");
const TSL SRILargestSideShaft =
    ReportTSL("Grootste zijde paalschacht [m] :", "Largest side pile shaft [m] :");
const TSL SRIDiameterAtPileTip = ReportTSL("Diameter paalpunt [m] :", "Diameter at pile tip [m] :");
const TSL SRIIncreaseInDiameter = ReportTSL("Tapsheid [m/m] :", "Increase in diameter [m/m] :");
// In millimetres, while the diameters around it are in metres. A thickness held as 0.010 m has to
// be multiplied by 1000 and printed as 10.
const TSL SRIWallThickness = ReportTSL("Dikte wand [mm] :", "Wall thickness [mm] :");
const TSL SRIHeightHShape = ReportTSL("Hoogte H-profiel [m] :", "Height H-shape [m] :");
const TSL SRIWidthHShape = ReportTSL("Breedte H-profiel [m] :", "Width H-shape [m] :");
// Web and flange are in millimetres like the wall thickness, but the height and width of the same
// H-shape are in metres, so one format for the whole shape would be wrong by a factor 1000.
const TSL SRIThicknessWeb = ReportTSL("Dikte lijf H-profiel [mm] :", "Thickness web [mm] :");
const TSL SRIThicknessFlange = ReportTSL("Dikte flens H-profiel [mm] :", "Thickness flange [mm] :");
// Circumference and area close the list of dimensions. They are the quantities on which shaft
// friction and tip resistance act, whatever shape was entered.
const TSL SRICircumference = ReportTSL("Omtrek paal [m] :", "Circumference of pile [m] :");
const TSL SRIPileArea = ReportTSL("Oppervlakte paaldoorsnede [m2] :", "Pile area [m2] :");

// The first two headings are equal and get their meaning from the row below: name and shape of the
// element.
const TSL SRISFTypeTableHeader1 = ReportTSL("\tElement\tElement\tBreedte\tLengte\tDiameter\tType",
                                            "\tElement\tElement\tWidth\tLength\tDiameter\tType");
const TSL SRISFTypeTableHeader2 = ReportTSL("\tnaam\tvorm\t\t\t\t\t", "\tname\tshape\t\t\t\t\t");
// Only width, length and diameter have a unit, in the third to fifth column. No words occur in
// this row, so one text serves both languages.
const TSL SRISFTypeTableHeader3 = ReportTSL("\t\t\t[m]\t[m]\t[m]\t\t");
const TSL SRIRoundElement = ReportTSL("Ronde poer", "Round element");
const TSL SRIRectangularElement = ReportTSL("Rechthoekige poer", "Rectangular elem.");
const TSL SRIStripElement = ReportTSL("Strook", "Strip");
// Fills a cell that has no meaning for the element in that row, so that an empty cell is not
// mistaken for a forgotten value.
const TSL SRINotApplicable = ReportTSL("nvt", "n.a.");

// ---- Foundation plan --------------------------------------------------------------------------------

const TSL SRINumberOfPiles = ReportTSL("Aantal palen :", "Number of piles :");
// The asterisk refers to the note below, so the two should be printed together.
const TSL SRICollaboratingPiles =
    ReportTSL("Aantal samenwerkende palen* :", "Number of collaborating piles* :");
// The number doubles as a code: 0 means not entered, 1 a non-rigid superstructure, and a larger
// number, such as 4, a rigid one in which that many piles share the load. The same meaning must
// hold where the number is used.
const TSL SRICollaboratingNote =
    ReportTSL("* : 0 = niet ingevoerd, 1 = slappe bovenbouw, >1 = stijve bovenbouw",
              "* : 0 = not defined, 1 = non rigid superstructure, >1 = rigid superstructure");
// Seven columns. The two Fc;d headings are equal here and differ only by the limit state in the
// row below.
const TSL SRIPlanHeader1BP = ReportTSL("\tPaal\tX-coor-\tY-coor-\tFc;d\tFc;d\tP0\tPaalkop-",
                                       "\tPile\tX-coor-\tY-coor-\tFc;d\tFc;d\tP0\tPile head");
// The cell under P0 stays empty, which the double tab provides; without it the word level would
// move under P0.
const TSL SRIPlanHeader2BP = ReportTSL("\tnr/naam\tdinaat\tdinaat\t(EQU/STR/GEO)\t(BGT)\t\tniveau",
                                       "\tnr/name\tdinate\tdinate\t(EQU/STR/GEO)\t(SLS)\t\tlevel");
const TSL SRIPlanHeader3BP =
    ReportTSL("\t\t[m]\t[m]\t[kN]\t[kN]\t[kN/m2]\t[m R.N.]", "\t\t[m]\t[m]\t[kN]\t[kN]\t[kN/m2]\t[m R.L.]");
// For tension piles the load is a range, with a maximum and a minimum, in place of the two limit
// states in the table above. Use, alternating and loads form one heading read downwards.
const TSL SRIPlanHeader1TP =
    ReportTSL("\tPaal\tX-coor-\tY-coor-\tMaximale\tMinimale\tPaalkop-\tGebruik\tFactor\t",
              "\tPile\tX-coor-\tY-coor-\tMaximum\tMinimum\tPile head\tUse\tFactor");
const TSL SRIPlanHeader2TP =
    ReportTSL("\tnr./code\tdinaat\tdinaat\tbelasting\tbelasting\tniveau\twissel.\tGamma;var",
              "\tnr./code\tdinate\tdinate\tload\tload\tlevel\talternat.\tGamma;var");
const TSL SRIPlanHeader3TP = ReportTSL("\t\t[m]\t[m]\t[kN]\t[kN]\t[m R.N.]\tbelasting\t",
                                       "\t\t[m]\t[m]\t[kN]\t[kN]\t[m R.L.]\tloads\t");
// Eight columns. In English, three neighbouring columns start with the same word, so only the
// second row shows that they hold the element type, the soil profile and the load.
const TSL SRIPlanHeader1SF = ReportTSL("\tElement\tXm\tYm\thoek\tElement\tGrond-\tBelastings-\tTalud",
                                       "\tElement\tXm\tYm\tangle\tMatching\tMatching\tMatching\tNearby");
const TSL SRIPlanHeader2SF =
    ReportTSL("\tnummer/\t\t\t\ttype\tprofiel\tgeval\tnr.", "\tnumber/\t\t\t\ttype\tprofile\tload\tslope");
// The number or name of the element and the names of type, profile and load are texts, so only the
// position and the angle carry a unit. The closing tab keeps the slope column present.
const TSL SRIPlanHeader3SF =
    ReportTSL("\tnaam\t[m]\t[m]\t[deg]\tnaam\tnaam\tnaam\t", "\tname\t[m]\t[m]\t[deg]\tname\tname\tname\t");
const TSL SRINone = ReportTSL("None");
// A short form of the plan with three columns: the pile and its load in the two limit states,
// without coordinates or levels.
const TSL SRIPlan2Header1 = ReportTSL("\tPaal\tFc;d\tFcd", "\tPile\tFc;d\tFc;d");
const TSL SRIPlan2Header2 = ReportTSL("\tnr./code\t(EQU/STR/GEO)\t(BGT)", "\tnr./code\t(EQU/STR/GEO)\t(SLS)");
const TSL SRIPlan2Header3 = ReportTSL("\t\t[kN]\t[kN]");
// Fixes the sign of the loads in the plan: 250 kN pulls on the pile and -250 kN presses on it. A
// calculation that counts compression as positive has to turn the sign before printing, or the
// note becomes untrue.
const TSL SRIPlanLoadsNote = ReportTSL(
    "N.B. betreffende de belastingen hierboven: trekbelastingen zijn positief, drukbelastingen zijn negatief",
    "Note regarding the loads above: tension forces are positive, compressive forces are negative");
// Sends the reader to another section by its title in capitals, so the words have to match that
// heading in both languages. The number 2 presumes that the note on the signs of the loads comes
// before it.
const TSL SRIPlanGammaVarNote = ReportTSL("N.B. 2 : Zie OPGEGEVEN PARAMETERS voor gamma;var",
                                          "Note 2: See OVERRULED PARAMETERS for gamma;var");

// ---- Shallow-foundation loads and slopes ------------------------------------------------------------

const TSL SRIVerticalLoadsHeader1 =
    // One heading per cell of the first header row: the name column, then the two merged groups.
    ReportTSL("\tBelas-\tGT EQU/STR/GEO\tBGT", "\tLoad\tLS EQU/STR/GEO\tSLS");
// Seven headings stand below the three of the first row: the name column, then eB, eL and Vd for
// each limit state. The two merged groups therefore span three columns each, 1 + 3 + 3 = 7.
const TSL SRIVerticalLoadsHeader2 =
    ReportTSL("\ttings\teB\teL\tVd\teB\teL\tVd\t", "\t\teLat.\teLong.\tVd\teLat.\teLong.\tVd\t");
// Completes the Dutch name of the load case, which is broken over three rows. The English heading
// is finished in the first row, so its cells here and in the row above are empty.
const TSL SRIVerticalLoadsHeader3 =
    ReportTSL("\tgeval\t[m]\t[m]\t[kN]\t[m]\t[m]\t[kN]\t", "\t\t[m]\t[m]\t[kN]\t[m]\t[m]\t[kN]\t");
const TSL SRIHorizontalLoadsHeader1 =
    ReportTSL("\tBelas-\tGT EQU/STR/GEO\tBGT\t\t\t", "\tLoad\tLS EQU/STR/GEO\tSLS\t\t\t");
// Two columns for each limit state and a single Kappa at the end, 1 + 2 + 2 + 1 = 6. The groups
// are one column narrower than for the vertical loads, so the column widths of that table do not
// fit here.
const TSL SRIHorizontalLoadsHeader2 =
    ReportTSL("\ttings\teH\tHd\teH\tHd\tKappa", "\t\teH\tHd\teH\tHd\tKappa");
// The angle Kappa is in degrees; a value held in radians has to be converted first, as pi / 2 is
// to be printed as 90.
const TSL SRIHorizontalLoadsHeader3 =
    ReportTSL("\tgeval\t[m]\t[kN]\t[m]\t[kN]\t[deg]", "\t\t[m]\t[kN]\t[m]\t[kN]\t[deg]");
// Four columns. The letters B, L and H in the row below tie the dimensions to the berm width, the
// slope length and the slope height.
const TSL SRISlopeHeader1 = ReportTSL("\tTalud\tBerm\tTalud\tHelling", "\tSlope\tBerm\tSlope\tSlope");
const TSL SRISlopeHeader2 =
    ReportTSL("\tNaam\tBreedte (B)\tLengte (L)\tHoogte (H)", "\tName\tWidth (B)\tLength (L)\tHeight (H)");
const TSL SRISlopeHeader3 = ReportTSL("\t\t[m]\t[m]\t[m]");
// Explains why the slope table has no direction column: the slope is taken as parallel to the long
// side of the element, so a direction is not part of the input.
const TSL SRISlopeNote =
    ReportTSL("NB: Het talud loopt altijd evenwijdig aan lange zijde van het funderingselement.",
              "Note: the slope is always situated along the length of the foundation element.");
