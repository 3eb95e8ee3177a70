// The CPT classification engine: turns the averaged intervals of a CPT into soil layers by the
// borderline rules of a classification method.
//
//   TKCPTClassification& c = CPTClassification();   // the process-wide engine (start-up object)
//   cpt.BuildAveragedLayers(cpt.DepthRange);         // the intervals must be current
//   TKCPTLayers layers;  layers.CPT = &cpt;
//   c.SetMethod(0);                                  // NEN rule
//   bool limit = c.InterpretCPT(cpt, layers, soils); // true when 500 layers were reached
//
// Methods: 0 NEN rule, 1 CUR rule, 2 3-type rule, 3 qc only rule (built in), 4 user defined
// (settings store and project file), 5 always empty. With the NEN rule and StressDependent set,
// InterpretCPT makes a second pass on a copy of the CPT whose qc in gravel, sand and sandy loam
// layers is normalised to a vertical effective stress of 100 kPa.
//
// Construction reads the table of characteristic soil values (TableFound, TableFileName; a table
// file that cannot be read leaves TableFound False with the reason in TableError), the
// user-defined rules and the preferences "Default Method" and "Stress dependent model" of the
// settings store. Stored rules that cannot be read or fail the rule check are dropped, the NEN
// rule becomes the current method and UserRulesError tells why.
#pragma once
#include "MKCPTSoilTypeList.h"
#include "MKException.h"
#include "MKLanguage.h"
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class TKCPTData;
class TKCPTLayers;
class TKLayers;
class TKSoilList;
class TKTextReader;

// A method without rules.
PYLORA_EXCEPTION(ECPTClassificationError, Exception);
// A rule without a soil name, or with one the soil collection does not hold.
PYLORA_EXCEPTION(ECPTClassificationMaterialError, Exception);
// The process-wide engine asked for while it does not exist.
PYLORA_EXCEPTION(ECPTClassificationMissing, Exception);

class TKCPTClassification {
public:
    static constexpr int kMethodCount = 6;
    static constexpr std::uint8_t kNENRule = 0;
    static constexpr std::uint8_t kCURRule = 1;
    static constexpr std::uint8_t kThreeTypeRule = 2;
    static constexpr std::uint8_t kQcOnlyRule = 3;
    static constexpr std::uint8_t kUserDefined = 4;
    static constexpr double kWaterUnitWeight = 9.81;

    // TableFileName empty: the default table file.
    explicit TKCPTClassification(const std::string& TableFileName = {});
    ~TKCPTClassification();
    TKCPTClassification(const TKCPTClassification&) = delete;
    TKCPTClassification& operator=(const TKCPTClassification&) = delete;

    // The item texts of the methods 0..4 ("NEN rule", ... "User defined").
    static const std::vector<TSL>& MethodNames();

    std::array<std::unique_ptr<TKCPTSoilTypeList>, kMethodCount>& GetRuleLists() { return RuleLists; }
    TKCPTSoilTypeList& GetRuleList(int Index) const;
    TKCPTSoilTypeList& UserRules() const { return *RuleLists[kUserDefined]; }
    void SetMethod(std::uint8_t Value) { Method = Value; }

    // Class of averaged interval k: a rule index of the current method, -1 below every rule.
    int Classify(const TKCPTData& CPT, int k) const;

    // Interprets CPT into Layers (a new, empty set) and appends every rule's soil name to
    // SoilNames; true when the 500-layer limit was reached.
    bool InterpretCPTCollectSoilNames(const TKCPTData& CPT, TKLayers& Layers,
                                      std::vector<std::string>& SoilNames);
    // Interprets CPT into Layers, each rule's soil name checked against SoilList; with the NEN
    // rule and StressDependent the layers are those of the stress-dependent second pass (which
    // sets CPT.IsInterpretationModelStressDependent). True when the first pass reached the limit.
    bool InterpretCPT(TKCPTData& CPT, TKLayers& Layers, const TKSoilList& SoilList);
    // Adds undetermined layers above and below Layers so that they cover the CPT.
    void FitLayersToCPT(const TKCPTData& CPT, TKLayers& Layers) const;

    // Vertical effective stress (kPa) at Level from the layers' soils and the water level of the
    // layers' CPT; -1.0 outside the layers, in a gap, without CPT, or when a layer's soil down to
    // Level is missing from SoilList.
    double GetVerticalEffectiveStress(const TKCPTLayers& Layers, const TKSoilList& SoilList,
                                      double Level) const;
    // qc of the rows 1..RowCount-1 in gravel, sand and sandy loam layers times
    // (100 / effective stress)^0.67; rows outside the layers, in a layer whose soil SoilList
    // lacks, or without a positive stress stay as they are.
    void CorrectQcForStress(TKCPTData& CPT, const TKCPTLayers& Layers, const TKSoilList& SoilList) const;

    // The settings-store preferences. Read errors: DefaultMethod := Method (also for a stored
    // value outside 0..4), StressDependent stays as it is.
    void ReadDefaultMethod();
    void WriteDefaultMethod() const;
    void ReadStressDependentModel();
    void WriteStressDependentModel() const;

    // Replaces the user-defined rules by those of the settings store; on failure they are
    // dropped, Method := 0 and the reason is returned (empty on success) and kept in UserRulesError.
    std::string ReadUserRulesFromRegistry();
    // Reads the user-defined rules in their line form from a project file; rules that fail the
    // rule check are dropped (the file position is behind them), Method := 0 and the reason is
    // returned (empty on success). Text-file failures pass unchanged.
    std::string ReadUserRulesFromFile(TKTextReader& F, int Version);

    std::uint8_t Method = kUserDefined;
    std::uint8_t DefaultMethod = 0;
    bool TableFound = false;
    std::string TableFileName;
    // Why the table file could not be read; empty when it was read or does not exist.
    std::string TableError;
    // Why the stored user-defined rules were dropped; empty when they were taken.
    std::string UserRulesError;
    bool InSecondPass = false;
    bool StressDependent = false;

private:
    void BuildBuiltInRules(const std::vector<std::string>& SoilNames);
    // The checks before any layer is touched; Hint for the user-defined method.
    void CheckRules(const TKSoilList* SoilList, std::vector<std::string>* SoilNames, bool ForInterpret) const;
    // The classification pass proper; ClearFirst for InterpretCPT.
    bool FillLayers(const TKCPTData& CPT, TKLayers& Layers, bool ClearFirst) const;
    // The borderlines of the current method's rules, in their order.
    std::vector<TKCPTBorderline> Borderlines() const;
    static int Classify(const TKCPTData& CPT, int k, const std::vector<TKCPTBorderline>& Lines);
    void SecondPass(TKCPTData& CPT, TKLayers& Layers, const TKSoilList& SoilList);

    std::array<std::unique_ptr<TKCPTSoilTypeList>, kMethodCount> RuleLists;
};

// The process-wide engine (created by the start-up object, MKSiteDataStartup.h).
void CreateCPTClassification(const std::string& TableFileName = {});
void FreeCPTClassification() noexcept;
bool HasCPTClassification();
// ECPTClassificationMissing when it has not been created.
TKCPTClassification& CPTClassification();
