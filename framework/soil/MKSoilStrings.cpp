/*
 * Holds the display texts of the soil parameters and of their option lists in constant tables and
 * hands them out as spans. RegisterSoilParameters walks the parameter texts and sets them under
 * each row's name, while OptionTexts beside it picks the option list a parameter row asks for.
 * Captions and descriptions are kept in Dutch and English only, and the registry spreads the pair
 * over its five language slots. Units are kept in English and pass through SoilUnitInLanguage once
 * per slot. No call changes anything here, so the tables can be read in any order and as often as
 * needed.
 */
#include "MKSoilStrings.h"

#include <cstring>

// All five slots are written out here, so slot 3 has its own French text; a caption built by
// FiveLanguages carries English in that slot. Slots 2 and 4 repeat the English word, so no slot is
// left empty.
const TSL SKSoilUndetermined = {"Onbepaald", "Undetermined", "Undetermined", "Indéterminé", "Undetermined"};

namespace {

// clang-format off
// Name, Dutch caption, English caption, unit, Dutch description, English description.
const TSoilParameterText kTexts[] = {
    {"SoilName", "Grondsoort", "Soil name", "", "", ""},
    {"SoilColor", "Kleur", "Color", "", "", ""},
    {"SoilSoilType", "Grondtype", "Soil type", "-", "", ""},
    {"SoilUseSoilType", "Grondtype@ gebruiken", "Use@ soil type", "", "", ""},
    {"SoilSelected", "Geselecteerd", "Selected", "", "", ""},
    {"SoilGrainType", "Korrel@ type", "Grain@ type", "-", "", ""},
    {"SoilExcessPorePressure", "Water@overspanning", "Excess pore@ pressure", "kN/m²", "", ""},
    {"SoilPorePressureFactor", "Waterspannings@factor", "Pore pressure@ factor", "-", "", ""},
    {"SoilGamDry", "Gamma-@onverz", "Gamma-@unsat", "kN/m³",
     "Volumegewicht boven de freatische lijn (in het algemeen onverzadigd)",
     "Total unit weight above phreatic level (generally unsaturated)"},
    {"SoilGamDryLow", "Gamma-@onverz laag", "Gamma-@unsat low", "kN/m³", "", ""},
    {"SoilGamDryHigh", "Gamma-@onverz hoog", "Gamma-@unsat high", "kN/m³", "", ""},
    {"SoilGamOvenDry", "Gamma-@ovendroog", "Gamma-@oven dry", "kN/m³",
     "Volumegewicht van de ovendroge grond", "Unit weight of the oven-dried soil"},
    {"SoilGamWet", "Gamma-@verz", "Gamma-@sat", "kN/m³",
     "Volumegewicht onder de freatische lijn (in het algemeen verzadigd)",
     "Total unit weight below phreatic level (generally saturated)"},
    {"SoilGamWetLow", "Gamma-@verz laag", "Gamma-@sat low", "kN/m³", "", ""},
    {"SoilGamWetHigh", "Gamma-@verz hoog", "Gamma-@sat high", "kN/m³", "", ""},
    {"SoilInitialVoidRatio", "Initieel@ poriëngetal@ (e0)", "Initial@ void ratio@ (e0)", "-",
     "e0 hangt samen met het initiële porievolume n0 via e0 = n0 / (1-n0)",
     "e0 is related to the initial porosity n0 via e0 = n0 / (1-n0)"},
    {"SoilPorosity", "Porositeit", "Porosity", "-", "", ""},
    {"SoilMinPorosity", "Minimale@ porositeit", "Minimum@ porosity", "-", "", ""},
    {"SoilMaxPorosity", "Maximale@ porositeit", "Maximum@ porosity", "-", "", ""},
    {"SoilRelativeDensity", "Relatieve@ dichtheid", "Relative@ density", "%", "", ""},
    {"SoilMinVoidRatio", "Minimaal@ poriëngetal", "Minimum@ Void Ratio", "-", "", ""},
    {"SoilMaxVoidRatio", "Maximaal@ poriëngetal", "Maximum@ Void Ratio", "-", "", ""},
    {"SoilRestSlope", "Rusthelling", "Rest@ slope", "-", "", ""},
    {"SoilCapillaryHeight", "Capillaire@ stijghoogte", "Capillary@ height", "m", "", ""},
    {"SoilDiameterD15", "D15", "D15", "mm", "", ""},
    {"SoilDiameterD50", "D50 (mediaan)", "D50 (median)", "mm", "", ""},
    {"SoilDiameterD60", "D60", "D60", "mm", "", ""},
    {"SoilDiameterD70", "D70", "D70", "µm", "", ""},
    {"SoilDistDiameterD70", "Verdeling@ D70", "Distribution@ D70", "", "", ""},
    {"SoilStdDiameterD70", "Std. afw.@ D70", "Std. dev.@ D70", "µm", "", ""},
    {"SoilEModSoil", "E-modulus@ grond", "E-modulus@ soil", "kN/m²", "", ""},
    {"SoilEModSoilLow", "E-modulus@ grond laag", "E-modulus@ soil low", "kN/m²", "", ""},
    {"SoilEModSoilHigh", "E-modulus@ grond hoog", "E-modulus@ soil high", "kN/m²", "", ""},
    {"SoilEModSoilBottom", "E-modulus@ onderzijde", "E-modulus@ bottom", "kN/m²", "", ""},
    {"SoilEModSoilBottomLow", "E-modulus@ onderzijde laag", "E-modulus@ bottom low", "kN/m²", "", ""},
    {"SoilEModSoilBottomHigh", "E-modulus@ onderzijde hoog", "E-modulus@ bottom high", "kN/m²", "", ""},
    {"SoilEModSoil100", "E-modulus@ 100", "E-modulus@ 100", "kN/m²", "", ""},
    {"SoilEModSoil100Low", "E-modulus@ 100 laag", "E-modulus@ 100 low", "kN/m²", "", ""},
    {"SoilEModSoil100High", "E-modulus@ 100 hoog", "E-modulus@ 100 high", "kN/m²", "", ""},
    {"SoilEModMenard", "Menard@ modulus", "Menard@ modulus", "kN/m²", "", ""},
    {"SoilNu", "Poisson@ getal", "Poisson's@ ratio", "-", "", ""},
    {"SoilCohesion", "Cohesie@ (c')", "Cohesion@ (c')", "kN/m²", "", ""},
    {"SoilCohesionLow", "Cohesie@ laag", "Cohesion@ low", "kN/m²", "", ""},
    {"SoilCohesionHigh", "Cohesie@ hoog", "Cohesion@ high", "kN/m²", "", ""},
    {"SoilAdhesion", "Adhesie", "Adhesion", "kN/m²", "", ""},
    {"SoilPhi", "Hoek van@ inwendige@ wrijving (phi)", "Friction@ angle@ (phi)", "degree",
     "Hoek van inwendige wrijving", "Angle of internal friction"},
    {"SoilPhiLow", "Phi@ laag", "Phi@ low", "degree", "", ""},
    {"SoilPhiHigh", "Phi@ hoog", "Phi@ high", "degree", "", ""},
    {"SoilDilatancy", "Dilatantie@ hoek", "Dilatancy@ angle", "degree", "", ""},
    {"SoilDelta", "Wand@wrijvingshoek@ (delta)", "Wall friction@ angle@ (delta)", "degree", "", ""},
    {"SoilIsDeltaAngleAutomaticallyCalculated", "Delta@ berekend", "Delta@ calculated", "",
     "Wandwrijvingshoek gelijk aan 2/3 phi", "Wall friction angle taken as 2/3 phi"},
    {"SoilCu", "Cu@ (F_ongedraineerd)", "Cu@ (F_undrained)", "kN/m²",
     "Ongedraineerde schuifsterkte", "Undrained shear strength"},
    {"SoilCuTop", "Su@ bovenzijde", "Su@ top", "kN/m²", "", ""},
    {"SoilCuTopLow", "Su@ bovenzijde laag", "Su@ top low", "kN/m²", "", ""},
    {"SoilCuTopHigh", "Su@ bovenzijde hoog", "Su@ top high", "kN/m²", "", ""},
    {"SoilCuBottom", "Su@ onderzijde", "Su@ bottom", "kN/m²", "", ""},
    {"SoilCuBottomLow", "Su@ onderzijde laag", "Su@ bottom low", "kN/m²", "", ""},
    {"SoilCuBottomHigh", "Su@ onderzijde hoog", "Su@ bottom high", "kN/m²", "", ""},
    {"SoilCuGradient", "Su@ gradiënt", "Su@ gradient", "kN/m³", "", ""},
    {"SoilCuBearingCapacityFactor", "Draagkrachtfactor@ Su", "Bearing capacity@ factor Su", "-", "", ""},
    {"SoilStressTableName", "Spanningstabel", "Stress@ table", "", "", ""},
    {"SoilStressTableNr", "Spanningstabel@ nummer", "Stress table@ number", "", "", ""},
    {"SoilStressTableNumberOfTests", "Aantal@ proeven", "Number@ of tests", "", "", ""},
    {"SoilStressTableSigma", "Sigma", "Sigma", "kN/m²", "", ""},
    {"SoilStressTableTau", "Tau", "Tau", "kN/m²", "", ""},
    {"SoilStressTableTauCharacteristic", "Tau@ karakteristiek", "Tau@ characteristic", "kN/m²", "", ""},
    {"SoilStressTableTauMean", "Tau@ gemiddeld", "Tau@ mean", "kN/m²", "", ""},
    {"SoilBondStressTableName", "Hechtspannings@tabel", "Bond stress@ table", "", "", ""},
    {"SoilBondStressTableNr", "Hechtspanningstabel@ nummer", "Bond stress@ table number", "", "", ""},
    {"SoilBondStressTableSigmaUltimate", "Sigma@ uiterst", "Sigma@ ultimate", "kN/m²", "", ""},
    {"SoilBondStressTableTauUltimate", "Tau@ uiterst", "Tau@ ultimate", "kN/m²", "", ""},
    {"SoilYieldStressTableX", "X", "X", "m", "", ""},
    {"SoilYieldStressTableY", "Y", "Y", "m", "", ""},
    {"SoilYieldStressTableYieldStress", "Grensspanning", "Yield@ stress", "kN/m²", "", ""},
    {"SoilPOPTop", "Grensspanning@ bovenzijde", "Yield stress@ top", "kN/m²", "", ""},
    {"SoilPOPBottom", "Grensspanning@ onderzijde", "Yield stress@ bottom", "kN/m²", "", ""},
    {"SoilAdditionalFactorLEM", "Extra@ materiaalfactor", "Additional@ material factor", "-", "", ""},
    {"SoilTrafficLoadDegreeOfConsolidation", "Consolidatie@graad verkeer", "Degree of@ consolidation@ traffic load", "%", "", ""},
    {"SoilMatStrengthType", "Schuif@sterkte@ model", "Shear@ strength@ model", "", "", ""},
    {"SoilProbInputValues", "Invoer@waarden", "Input@ values", "", "", ""},
    {"SoilRatioCuPc", "Ratio@ Su/Pc (S)", "Ratio@ Su/Pc (S)", "-", "", ""},
    {"SoilStrengthIncreaseExponent", "Sterkte@toename@ exponent (m)", "Strength@ increase@ exponent (m)", "-", "", ""},
    {"SoilMaxConeResistType", "Type max.@ conus@weerstand", "Max. cone@ resistance@ type", "",
     "Methode om de maximale conusweerstand op te geven", "Method to specify maximum cone resistance"},
    {"SoilMaxConeResist", "Maximale@ conus@weerstand", "Maximum@ cone@ resistance", "MPa", "", ""},
    {"SoilUseTension", "Trek@ toepassen", "Apply@ tension", "", "", ""},
    {"SoilPreconIsotacheType", "Type@ voorbelasting", "Preconsolidation@ type", "", "", ""},
    {"SoilPreconKoppejanType", "Type@ voorbelasting", "Preconsolidation@ type", "", "", ""},
    {"SoilPc", "Grens@spanning (Pc)", "Preconsolidation@ pressure (Pc)", "kN/m²", "", ""},
    {"SoilOCR", "OCR", "OCR", "-", "Overconsolidatiegraad", "Overconsolidation ratio"},
    {"SoilPOP", "POP", "POP", "kN/m²", "Grensspanning minus actuele spanning", "Pre-overburden pressure"},
    {"SoilK0", "K0", "K0", "-", "", ""},
    {"SoilLimitStress", "Grens@spanning", "Limit@ stress", "kN/m²", "", ""},
    {"SoilDrained", "Gedraineerd", "Drained", "", "", ""},
    {"SoilApAsApproximationByCpCs", "Ap benaderd@ met Cp, Cs", "Ap approximated@ by Cp, Cs", "", "", ""},
    {"SoilUseEquivalentAge", "Equivalente@ ouderdom@ gebruiken", "Use@ equivalent@ age", "", "", ""},
    {"SoilEquivalentAge", "Equivalente@ ouderdom", "Equivalent@ age", "days", "", ""},
    {"SoilRheologicalCoefficient", "Rheologische@ coëfficiënt", "Rheological@ coefficient", "-", "", ""},
    {"SoilSecondarySwellingReduced", "Secundaire@ zwel@ gereduceerd", "Secondary@ swelling@ reduced", "", "", ""},
    {"SoilSecondarySwellingFactor", "Secundaire@ zwel@factor", "Secondary@ swelling@ factor", "-", "", ""},
    {"SoilUnloadingStressRatio", "Ontlastings@verhouding", "Unloading@ stress ratio", "-", "", ""},
    {"SoilXCoorSoilPc", "X-coörd.@ Pc", "X-coord.@ Pc", "m", "", ""},
    {"SoilYCoorSoilPc", "Y-coörd.@ Pc", "Y-coord.@ Pc", "m", "", ""},
    {"SoilIsPopCalculated", "POP@ berekend", "POP@ calculated", "", "", ""},
    {"SoilIsOCRCalculated", "OCR@ berekend", "OCR@ calculated", "", "", ""},
    {"SoilMatType", "Materiaal@ type", "Material@ type", "", "", ""},
    {"SoilWhitesConstant", "Constante@ van White", "White's@ constant", "-", "", ""},
    {"SoilBeddingAngle", "Rolweerstands@hoek", "Bedding@ angle", "degree", "", ""},
    {"SoilDistWhitesConstant", "Verdeling@ constante van White", "Distribution@ White's constant", "", "", ""},
    {"SoilStdWhitesConstant", "Std. afw.@ constante van White", "Std. dev.@ White's constant", "-", "", ""},
    {"SoilDistBeddingAngle", "Verdeling@ rolweerstandshoek", "Distribution@ bedding angle", "", "", ""},
    {"SoilStdBeddingAngle", "Std. afw.@ rolweerstandshoek", "Std. dev.@ bedding angle", "degree", "", ""},
    {"SoilPermeabKx", "Doorlatend@heid Kx", "Permeability@ Kx", "m/s", "", ""},
    {"SoilPermeabKy", "Doorlatend@heid Ky", "Permeability@ Ky", "m/s", "", ""},
    {"SoilCv", "Cv", "Cv", "m²/s", "Consolidatiecoëfficiënt", "Consolidation coefficient"},
    {"SoilPermeabilityVer", "Verticale@ doorlatendheid", "Vertical@ permeability", "m/day", "", ""},
    {"SoilPermeabilityHor", "Horizontale@ doorlatendheid", "Horizontal@ permeability", "m/day", "", ""},
    {"SoilPermeabilityHorFactor", "Factor@ horizontale@ doorlatendheid", "Horizontal@ permeability@ factor", "-", "", ""},
    {"SoilPermHorAsFactor", "Horizontaal@ als factor", "Horizontal@ as factor", "", "", ""},
    {"SoilPermType", "Type@ doorlatendheid", "Permeability@ type", "", "", ""},
    {"SoilStorageType", "Type@ berging", "Storage@ type", "", "", ""},
    {"SoilPermeabilityStrainFactor", "Rekfactor@ doorlatendheid", "Permeability@ strain factor", "-", "", ""},
    {"SoilPermeabilityStrainModulus", "Rekmodulus@ doorlatendheid", "Permeability@ strain modulus", "-", "", ""},
    {"SoilIsAquifer", "Watervoerend@ pakket", "Aquifer", "", "", ""},
    {"SoilDistPermeabKx", "Verdeling@ Kx", "Distribution@ Kx", "", "", ""},
    {"SoilStdPermeabKx", "Std. afw.@ Kx", "Std. dev.@ Kx", "m/s", "", ""},
    {"SoilUseProbDefaults", "Probabilistische@ standaard@waarden", "Use probabilistic@ defaults", "", "", ""},
    {"SoilStdCohesion", "Std. afw.@ cohesie", "Std. dev.@ cohesion", "kN/m²", "", ""},
    {"SoilStdPhi", "Std. afw.@ phi", "Std. dev.@ phi", "degree", "", ""},
    {"SoilStdRatioCuPc", "Std. afw.@ S", "Std. dev.@ S", "-", "", ""},
    {"SoilStdRatioCuPcPassive", "Std. afw.@ S passief", "Std. dev.@ S passive", "-", "", ""},
    {"SoilStdRatioCuPcActive", "Std. afw.@ S actief", "Std. dev.@ S active", "-", "", ""},
    {"SoilStdCu", "Std. afw.@ Su", "Std. dev.@ Su", "kN/m²", "", ""},
    {"SoilStdCuTop", "Std. afw.@ Su bovenzijde", "Std. dev.@ Su top", "kN/m²", "", ""},
    {"SoilStdCuGradient", "Std. afw.@ Su gradiënt", "Std. dev.@ Su gradient", "kN/m³", "", ""},
    {"SoilStdPn", "Std. afw.@ m", "Std. dev.@ m", "-", "", ""},
    {"SoilDistCohesion", "Verdeling@ cohesie", "Distribution@ cohesion", "", "", ""},
    {"SoilDistPhi", "Verdeling@ phi", "Distribution@ phi", "", "", ""},
    {"SoilDistStressTable", "Verdeling@ spanningstabel", "Distribution@ stress table", "", "", ""},
    {"SoilDistRatioCuPc", "Verdeling@ S", "Distribution@ S", "", "", ""},
    {"SoilDistRatioCuPcPassive", "Verdeling@ S passief", "Distribution@ S passive", "", "", ""},
    {"SoilDistRatioCuPcActive", "Verdeling@ S actief", "Distribution@ S active", "", "", ""},
    {"SoilDistCu", "Verdeling@ Su", "Distribution@ Su", "", "", ""},
    {"SoilDistCuTop", "Verdeling@ Su bovenzijde", "Distribution@ Su top", "", "", ""},
    {"SoilDistCuGradient", "Verdeling@ Su gradiënt", "Distribution@ Su gradient", "", "", ""},
    {"SoilDistPn", "Verdeling@ m", "Distribution@ m", "", "", ""},
    {"SoilCorrelationCPhi", "Correlatie@ c-phi", "Correlation@ c-phi", "-", "", ""},
    {"SoilRatioCuPcPassive", "S@ passief", "S@ passive", "-", "", ""},
    {"SoilRatioCuPcActive", "S@ actief", "S@ active", "-", "", ""},
    {"SoilCuPassiveTop", "Su passief@ bovenzijde", "Su passive@ top", "kN/m²", "", ""},
    {"SoilCuPassiveBottom", "Su passief@ onderzijde", "Su passive@ bottom", "kN/m²", "", ""},
    {"SoilCuActiveTop", "Su actief@ bovenzijde", "Su active@ top", "kN/m²", "", ""},
    {"SoilCuActiveBottom", "Su actief@ onderzijde", "Su active@ bottom", "kN/m²", "", ""},
    {"SoilUniformRatioCuPc", "Uniforme@ S", "Uniform@ S", "", "", ""},
    {"SoilUniformCu", "Uniforme@ Su", "Uniform@ Su", "", "", ""},
    {"SoilDesignPartialCohesion", "Partiële factor@ cohesie", "Partial factor@ cohesion", "-", "", ""},
    {"SoilDesignStdCohesion", "Std. factor@ cohesie", "Std. factor@ cohesion", "-", "", ""},
    {"SoilDesignPartialPhi", "Partiële factor@ phi", "Partial factor@ phi", "-", "", ""},
    {"SoilDesignStdPhi", "Std. factor@ phi", "Std. factor@ phi", "-", "", ""},
    {"SoilDesignPartialStressTable", "Partiële factor@ spanningstabel", "Partial factor@ stress table", "-", "", ""},
    {"SoilDesignStdStressTable", "Std. factor@ spanningstabel", "Std. factor@ stress table", "-", "", ""},
    {"SoilDesignPartialRatioCuPc", "Partiële factor@ S", "Partial factor@ S", "-", "", ""},
    {"SoilDesignStdRatioCuPc", "Std. factor@ S", "Std. factor@ S", "-", "", ""},
    {"SoilDesignPartialCu", "Partiële factor@ Su", "Partial factor@ Su", "-", "", ""},
    {"SoilDesignStdCu", "Std. factor@ Su", "Std. factor@ Su", "-", "", ""},
    {"SoilDesignPartialPOP", "Partiële factor@ POP", "Partial factor@ POP", "-", "", ""},
    {"SoilDesignStdPOP", "Std. factor@ POP", "Std. factor@ POP", "-", "", ""},
    {"SoilDesignPartialRRatio", "Partiële factor@ m", "Partial factor@ m", "-", "", ""},
    {"SoilDesignStdRRatio", "Std. factor@ m", "Std. factor@ m", "-", "", ""},
    {"SoilDistribution", "Verdeling", "Distribution", "", "", ""},
    {"SoilStdCv", "Std. afw.@ Cv", "Std. dev.@ Cv", "m²/s", "", ""},
    {"SoilStdPc", "Std. afw.@ Pc", "Std. dev.@ Pc", "kN/m²", "", ""},
    {"SoilStdPOP", "Std. afw.@ POP", "Std. dev.@ POP", "kN/m²", "", ""},
    {"SoilStdC", "Std. afw.@ C", "Std. dev.@ C", "-", "", ""},
    {"SoilStdCp", "Std. afw.@ Cp", "Std. dev.@ Cp", "-", "", ""},
    {"SoilStdCp1", "Std. afw.@ Cp'", "Std. dev.@ Cp'", "-", "", ""},
    {"SoilStdCs", "Std. afw.@ Cs", "Std. dev.@ Cs", "-", "", ""},
    {"SoilStdCs1", "Std. afw.@ Cs'", "Std. dev.@ Cs'", "-", "", ""},
    {"SoilDistPOP", "Verdeling@ POP", "Distribution@ POP", "", "", ""},
    {"SoilSoilGroup", "Grond@groep", "Soil@ group", "", "", ""},
    {"SoilHorFluctScaleCoh", "Hor. fluctuatie@schaal c", "Hor. fluctuation@ scale c", "m", "", ""},
    {"SoilVertFluctScaleCoh", "Vert. fluctuatie@schaal c", "Vert. fluctuation@ scale c", "m", "", ""},
    {"SoilNumberOfTestsCoh", "Aantal@ proeven c", "Number of@ tests c", "", "", ""},
    {"SoilVarianceRatioCoh", "Variantie@verhouding c", "Variance@ ratio c", "-", "", ""},
    {"SoilHorFluctScalePhi", "Hor. fluctuatie@schaal phi", "Hor. fluctuation@ scale phi", "m", "", ""},
    {"SoilVertFluctScalePhi", "Vert. fluctuatie@schaal phi", "Vert. fluctuation@ scale phi", "m", "", ""},
    {"SoilNumberOfTestsPhi", "Aantal@ proeven phi", "Number of@ tests phi", "", "", ""},
    {"SoilVarianceRatioPhi", "Variantie@verhouding phi", "Variance@ ratio phi", "-", "", ""},
    {"SoilC", "C", "C", "-", "", ""},
    {"SoilCp", "Cp", "Cp", "-", "Primaire samendrukkingsconstante boven de grensspanning",
     "Primary compression constant above the preconsolidation pressure"},
    {"SoilCp1", "Cp'", "Cp'", "-", "", ""},
    {"SoilCs", "Cs", "Cs", "-", "Secundaire samendrukkingsconstante boven de grensspanning",
     "Secular compression constant above the preconsolidation pressure"},
    {"SoilCs1", "Cs'", "Cs'", "-", "", ""},
    {"SoilAp", "Ap", "Ap", "-", "", ""},
    {"SoilAsec", "As", "As", "-", "", ""},
    {"SoilCar", "Car", "Car", "-", "", ""},
    {"SoilCa", "Ca", "Ca", "-",
     "Ca relateert de lineaire rek (ten opzichte van de beginhoogte) aan de logaritme van de tijd bij maagdelijke belasting",
     "Ca relates the linear strain (referred to the initial height) to the logarithm of time during virgin loading"},
    {"SoilCompRatio", "Type@ samendrukkings@parameters", "Compression@ parameter@ type", "", "", ""},
    {"SoilRRatio", "RR", "RR", "-", "Herbelastingsverhouding", "Reloading ratio"},
    {"SoilCRatio", "CR", "CR", "-", "Compressieverhouding", "Compression ratio"},
    {"SoilSRatio", "SR", "SR", "-", "Zwelverhouding", "Swelling ratio"},
    {"SoilCrIndex", "Cr", "Cr", "-", "Herbelastingsindex", "Reloading index"},
    {"SoilCcIndex", "Compressie@index@ (Cc)", "Compression ratio@ (Cc)", "-",
     "Cc relateert de lineaire rek (ten opzichte van de beginhoogte) aan de logaritme van de spanning bij maagdelijke belasting",
     "Cc relates the linear strain (referred to the initial height) to the logarithm of stress during virgin loading"},
    {"SoilCswIndex", "Csw", "Csw", "-", "Zwelindex", "Swelling index"},
    {"SoilPriCompIndex", "a", "a", "-", "Isotachenconstante a", "Isotache constant a"},
    {"SoilSecCompIndex", "b", "b", "-", "Isotachenconstante b", "Isotache constant b"},
    {"SoilSecCompRate", "c", "c", "-", "Isotachenconstante c", "Isotache constant c"},
    {"SoilLa", "Ka", "Ka", "-", "Actieve gronddrukcoëfficiënt", "Active earth pressure coefficient"},
    {"SoilLn", "Ko", "Ko", "-", "Neutrale gronddrukcoëfficiënt", "Neutral earth pressure coefficient"},
    {"SoilLp", "Kp", "Kp", "-", "Passieve gronddrukcoëfficiënt", "Passive earth pressure coefficient"},
    {"SoilLambdaType", "Type@ gronddruk", "Earth pressure@ type", "", "", ""},
    {"SoilUseFormulas", "Formules@ gebruiken", "Use@ formulas", "", "", ""},
    {"SoilUseMenard", "Menard@ gebruiken", "Use@ Menard", "", "", ""},
    {"SoilUseBrinchHansen", "Brinch Hansen@ gebruiken", "Use@ Brinch Hansen", "", "", ""},
    {"SoilShellFactor", "Schelp@factor", "Shell@ factor", "-", "", ""},
    {"SoilLam1", "Tak 1", "Branch 1", "%", "", ""},
    {"SoilLam2", "Tak 2", "Branch 2", "%", "", ""},
    {"SoilLam3", "Tak 3", "Branch 3", "%", "", ""},
    {"SoilKb0", "Kb0", "Kb0", "kN/m³", "", ""},
    {"SoilKb1", "Kb1", "Kb1", "kN/m³", "", ""},
    {"SoilKb2", "Kb2", "Kb2", "kN/m³", "", ""},
    {"SoilKb3", "Kb3", "Kb3", "kN/m³", "", ""},
    {"SoilKb4", "Kb4", "Kb4", "kN/m³", "", ""},
    {"SoilKo0", "Ko0", "Ko0", "kN/m³", "", ""},
    {"SoilKo1", "Ko1", "Ko1", "kN/m³", "", ""},
    {"SoilKo2", "Ko2", "Ko2", "kN/m³", "", ""},
    {"SoilKo3", "Ko3", "Ko3", "kN/m³", "", ""},
    {"SoilKo4", "Ko4", "Ko4", "kN/m³", "", ""},
    {"SoilCurKb1", "Kb1@ gekromd", "Kb1@ curved", "kN/m³", "", ""},
    {"SoilCurKb2", "Kb2@ gekromd", "Kb2@ curved", "kN/m³", "", ""},
    {"SoilCurKb3", "Kb3@ gekromd", "Kb3@ curved", "kN/m³", "", ""},
    {"SoilCurKo1", "Ko1@ gekromd", "Ko1@ curved", "kN/m³", "", ""},
    {"SoilCurKo2", "Ko2@ gekromd", "Ko2@ curved", "kN/m³", "", ""},
    {"SoilCurKo3", "Ko3@ gekromd", "Ko3@ curved", "kN/m³", "", ""},
    {"SoilElasticity", "Elasticiteit", "Elasticity", "kN/m²", "", ""},
    {"SoilHorizontalBehaviourType", "Horizontaal@ gedrag", "Horizontal@ behaviour", "", "", ""},
};

// The codes skip 6: the sixth entry has code 7. A code therefore can't be derived from the
// position in the list, and OptionCaption compares codes instead of indexing. Asked for 7 in slot
// 0 it gives "Zandige leem", and asked for 6 it finds no item and gives an empty string.
const TSoilOptionText kSoilType[] = {
    {1, "Grind", "Gravel"}, {2, "Zand", "Sand"}, {3, "Leem", "Loam"},
    {4, "Klei", "Clay"},    {5, "Veen", "Peat"}, {7, "Zandige leem", "Sandy loam"},
};
// Codes start at 1 here as in the other lists, so a value of 0 matches no option and has an empty
// caption.
const TSoilOptionText kGrainType[] = {{1, "Fijn", "Fine"}, {2, "Grof", "Coarse"}};
// The code is a choice number and not the slope itself: code 2 stands for 1:4. The ratio reads the
// same in every language, but both columns are filled because FiveLanguages takes the Dutch slot
// from one and the other four slots from the other.
const TSoilOptionText kRestSlope[] = {{1, "1:2", "1:2"}, {2, "1:4", "1:4"}};
// A new option belongs at the end with a new code. Inserting one after code 3 and renumbering the
// rest would make a parameter that holds 5 show the caption that now belongs to 4, "Pseudo
// values", instead of "Su measured". Codes 6 and 8 have captions that differ only in their last
// words, POP against yield stress, so take care to edit the right one.
const TSoilOptionText kMatStrengthType[] = {
    {1, "Standaard", "Default"},
    {2, "C phi", "C phi"},
    {3, "Spanningstabel", "Stress table"},
    {4, "Pseudo waarden", "Pseudo values"},
    {5, "Su gemeten", "Su measured"},
    {6, "Su berekend met POP", "Su calculated with POP"},
    {7, "Su gradiënt", "Su gradient"},
    {8, "Su berekend met grensspanning", "Su calculated with yield stress"},
    {9, "Su berekend DOV", "Su calculated DOV"},
};
// Code 1 is a choice of its own with the caption "Default"; it does not mean that no value was
// set.
const TSoilOptionText kProbInputValues[] = {
    {1, "Standaard", "Default"}, {2, "Gemiddeld", "Mean"}, {3, "Ontwerp", "Design"}};
// Dutch "Standaard" is "Standard" here but "Default" in kMatStrengthType and kProbInputValues. The
// English text can't be derived from the Dutch one, so a change of wording has to be made list by
// list.
const TSoilOptionText kMaxConeResistType[] = {{1, "Standaard", "Standard"}, {2, "Handmatig", "Manual"}};
// Codes follow the position here: 2 is the preconsolidation pressure and 3 the pre-overburden
// pressure. kPreconIsotache has the same three captions with these two codes exchanged, so a code
// has a meaning only together with its own list.
const TSoilOptionText kPreconsolidation[] = {
    {1, "Overconsolidatiegraad", "Overconsolidation ratio"},
    {2, "Grensspanning", "Preconsolidation pressure"},
    {3, "Pre-overburden pressure", "Pre-overburden pressure"},
};
// The entries stand in the order 1, 3, 2 on purpose of the list order: FillItems keeps it, so the
// captions come in the same sequence as in kPreconsolidation although the codes differ. Sorting by
// code would move the pre-overburden pressure to second place. Code 3 gives "Preconsolidation
// pressure" here and "Pre-overburden pressure" there, so a value carried from one list to the
// other has to be converted by swapping 2 and 3.
const TSoilOptionText kPreconIsotache[] = {
    {1, "Overconsolidatiegraad", "Overconsolidation ratio"},
    {3, "Grensspanning", "Preconsolidation pressure"},
    {2, "Pre-overburden pressure", "Pre-overburden pressure"},
};
// Impervious is 1 and permeable is 2, so both are nonzero; a test has to compare with the code and
// can't treat the value as a yes or no.
const TSoilOptionText kMatType[] = {
    {1, "Ondoorlatend", "Impervious"}, {2, "Doorlatend", "Permeable"}, {3, "Kruipend", "Creeping"}};
// "Constant" is spelled alike in Dutch and English, so equal columns in the first entry are a
// complete translation.
const TSoilOptionText kPermType[] = {
    {1, "Constant", "Constant"}, {2, "Gescheiden", "Separate"}, {3, "Gecombineerd", "Combined"}};
// The accented letters are stored in the encoding the compiler gives to narrow strings. In UTF-8
// each ë takes two bytes, so the byte length of "Verticale consolidatiecoëfficiënt" is two more
// than its number of letters, which matters to code that measures or cuts a caption.
const TSoilOptionText kStorageType[] = {
    {1, "Verticale consolidatiecoëfficiënt", "Vertical consolidation coefficient"},
    {2, "Constante doorlatendheid", "Constant permeability"},
    {3, "Rekafhankelijke doorlatendheid", "Strain dependent permeability"},
};
// "Manual" has code 1 here and code 2 in kMaxConeResistType. Equal captions do not mean equal
// codes, so a constant for one list can't serve the other.
const TSoilOptionText kLambdaType[] = {
    {1, "Handmatig", "Manual"}, {2, "Recht", "Straight"}, {3, "Gekromd", "Curved"}};
// The codes run from 1 to 4 without a gap, so the entry at index 0 has code 1 and the one at index
// 3 has code 4.
const TSoilOptionText kHorizontalBehaviour[] = {
    {1, "Oppervlak", "Surface"}, {2, "Stijf", "Stiff"}, {3, "Elastisch", "Elastic"}, {4, "Fundering", "Foundation"}};
// Code 2 is absent: the entry at index 1 is "Normal" with code 3, and index 2 is "Log normal" with
// code 4. Closing the gap would turn a stored 3 from normal into log normal. FillDistributionItems
// promises exactly these three options, and the shared table is filled from the same array, so an
// edit here reaches both kinds of distribution parameter.
const TSoilOptionText kDistribution[] = {
    {1, "Geen", "None"}, {3, "Normaal", "Normal"}, {4, "Log normaal", "Log normal"}};
// clang-format on

} // namespace

// The parameter name is the key of a row, since captions can repeat: SoilPreconIsotacheType and
// SoilPreconKoppejanType are both "Preconsolidation@ type". A renamed parameter needs the same new
// name here, because the registry passes this name to SetTexts. The @ marks in captions are handed
// on unchanged, with or without a space after them. An empty unit and "-" are different texts and
// stay different, and an empty description stays empty in all five slots.
std::span<const TSoilParameterText> SoilParameterTextTable()
{
    // The array converts to a span that takes its length from the initializer, so an added row is
    // included without a count to update.
    return kTexts;
}

// Compares the English unit with the few that have a translation and otherwise gives back the
// pointer it received. The result is thus either a string literal or the argument itself, and in
// the second case it lives no longer than the argument does. Nothing is allocated, and the caller
// must not free the result. The unit must not be null, because strcmp reads it at once.
const char* SoilUnitInLanguage(const char* unitEn, int language)
{
    // strcmp compares the characters; == on these pointers would compare addresses and could miss
    // an equal text. The match is exact and depends on letter case, so "Degree" or "degrees" would
    // come back untranslated.
    if (std::strcmp(unitEn, "degree") == 0) {
        switch (language) {
        // Slot 0 is Dutch, the same slot that FiveLanguages gives to the Dutch captions.
        case 0:
            return "graden";
        // Slot 2 has its own word for this unit, although the captions and descriptions of the
        // registry are in English there.
        case 2:
            return "grad";
        case 3:
            return "degré";
        // Slots 1 and 4 end here and keep "degree". A number outside the five slots does too: the
        // language is not range-checked and such a call simply yields the English unit.
        default:
            return unitEn;
        }
    }
    // Every branch of the switch above returns, so only units other than "degree" get here. These
    // are translated for slot 0 alone; the other slots go straight to the last return.
    if (language == 0) {
        // The whole unit has to match, so "m/s" is left as it is. For "m/day" slot 0 gives
        // "m/dag", while slot 3 keeps "m/day".
        if (std::strcmp(unitEn, "m/day") == 0) return "m/dag";
        // In the parameter texts only SoilEquivalentAge has this unit, so its Dutch text reads
        // "dagen" and the other four slots read "days".
        if (std::strcmp(unitEn, "days") == 0) return "dagen";
    }
    // Symbols such as "kN/m²", the "-" and the empty unit come out the same in each language. A
    // unit that is new to the table also lands here, so one written as a word shows in English
    // until it gets a case above.
    return unitEn;
}

namespace SoilOptions {
// The span refers to an array with static storage, so it outlives the call and needs no owner;
// this holds for each list in this namespace. The elements are const, and FillItems builds the
// registry's own items from them, so clearing or refilling a registry table leaves this list as it
// was.
std::span<const TSoilOptionText> SoilType()
{
    return kSoilType;
}
// A span has no ending entry to look for; loop over its size, as FillItems does with a range-based
// for.
std::span<const TSoilOptionText> GrainType()
{
    return kGrainType;
}
// The captions hold a ratio as text, and code that calculates with the slope has to map the code
// to a number itself.
std::span<const TSoilOptionText> RestSlope()
{
    return kRestSlope;
}
// The longest of the option lists, with nine entries whose codes equal their position plus one.
std::span<const TSoilOptionText> MatStrengthType()
{
    return kMatStrengthType;
}
// Codes 1, 2 and 3 exist in several other lists as well, so a call that picks the wrong list still
// finds a caption and gives no sign of the mistake.
std::span<const TSoilOptionText> ProbInputValues()
{
    return kProbInputValues;
}
// Two entries, so any code other than 1 or 2 has an empty caption in OptionCaption.
std::span<const TSoilOptionText> MaxConeResistType()
{
    return kMaxConeResistType;
}
// OptionTexts must keep this list and PreconIsotache apart. Both know the codes 1, 2 and 3, so an
// exchange would go unnoticed for code 1 and show the wrong caption for 2 and 3.
std::span<const TSoilOptionText> Preconsolidation()
{
    return kPreconsolidation;
}
// The entries come out as 1, 3, 2, so a caller that needs a certain code has to search for it;
// index 1 holds code 3.
std::span<const TSoilOptionText> PreconIsotache()
{
    return kPreconIsotache;
}
// The order of the entries is the order of the items in the registry's table, because FillItems
// appends them one after another.
std::span<const TSoilOptionText> MatType()
{
    return kMatType;
}
// Unlike the shared distribution, a list like this is copied into a new table for each parameter
// row that names it, so two such parameters never share their items.
std::span<const TSoilOptionText> PermType()
{
    return kPermType;
}
// An edited caption shows only in tables filled afterwards, because the registry works from items
// built during registration and does not come back to this list.
std::span<const TSoilOptionText> StorageType()
{
    return kStorageType;
}
// The order of the codes 1 to 3 is also the order of the list, so here sorting by code changes
// nothing.
std::span<const TSoilOptionText> LambdaType()
{
    return kLambdaType;
}
// A fifth option needs only a new entry in the array: the span grows with it, and neither
// OptionTexts nor FillItems holds a count.
std::span<const TSoilOptionText> HorizontalBehaviour()
{
    return kHorizontalBehaviour;
}
// Read along two paths: FillDistributionItems for a parameter with its own table, and OptionTexts
// for the first parameter of the shared one. Later shared parameters reuse that table and cause no
// further call.
std::span<const TSoilOptionText> Distribution()
{
    return kDistribution;
}
} // namespace SoilOptions
