// One CPT classification method: an ordered, owning list of rules (TKCPTSoilType), the highest
// borderline first. A CPT point belongs to the first rule whose borderline lies at or below it.
//
// Line form (project file): the number of rules as a plain integer, then each rule's line form.
// Settings-store form: "Software\Quenlar\CPTClassification\Preferences" holds "SoilTypeCount";
// the rule at position n lies in the subkey "SoilType<n>" of it.
//
// Rules read from the project file or the settings store are checked (MKCPTRuleCheck.h): rules
// whose points do not rise or whose qc is not positive are refused with ECPTRuleCheckError, and
// the list is empty then. A list holds at most count_limits::ClassificationRules rules: a rule
// past it is refused (ECPTRuleCountError), and a reader refuses a stored count past it before
// it makes a rule.
#pragma once
#include "MKCPTSoilType.h"
#include "MKList.h"
#include <memory>
#include <string>
#include <vector>

class TKTextReader;
class TKTextWriter;

// A rule past the limit of rules of a method.
PYLORA_EXCEPTION(ECPTRuleCountError, Exception);

class TKCPTSoilTypeList : public TKList {
public:
    // The settings-store key of the classification preferences and of the stored rules.
    static constexpr const char* kPreferencesKey = "Software\\Quenlar\\CPTClassification\\Preferences";
    static std::string RuleKey(int Position);
    static constexpr int kMaxRules = count_limits::ClassificationRules.Max;

    TKCPTSoilTypeList();
    static std::unique_ptr<TKCPTSoilTypeList> CreateCopy(const TKCPTSoilTypeList* Source);

    // -1: appends a rule with defaults; an existing SourceIndex: appends a copy of that rule.
    // Returns the new position, 0 when SourceIndex names no rule. A full list (kMaxRules) raises
    // ECPTRuleCountError, as InsertCopy does.
    int AddNewRule(int SourceIndex);
    void AddNew(int SourceIndex) override { AddNewRule(SourceIndex); }
    void InsertCopy(int Index) override;
    const TKCountLimit* CountLimit() const override { return &count_limits::ClassificationRules; }

    // Copies of every rule of Source in order (nothing when Source is null).
    void AssignRules(const TKCPTSoilTypeList* Source);
    void ClearRules();
    // Null outside 0..Count-1.
    TKCPTSoilType* GetRule(int Index) const;

    // The line form. ReadFromFile replaces the rules; a rule set that fails the rule check is
    // dropped after the lines were read (the file position is behind it) and ECPTRuleCheckError
    // is raised. A negative rule count, or one over kMaxRules, raises ETextFileFormatError.
    void WriteRules(TKTextWriter& F) const;
    void ReadFromFile(TKTextReader& F, int Version) override;
    // A rule left out by ReadKeepingUsableRules: its name and why.
    struct TDroppedRule {
        std::string Name;
        std::string Reason;
    };
    // The line form, each rule checked on its own: a rule whose borderline cannot be used (fewer
    // than two points, more than the limit of points, points that do not rise) is left out and
    // named in the result; the others replace the rules. Lines that cannot be read as rules
    // raise the text file's error and leave the rules empty.
    std::vector<TDroppedRule> ReadKeepingUsableRules(TKTextReader& F);
    void WriteToFile(TKTextWriter& F, int Version) override;

    // Replaces the rules by the user-defined rules of the settings store (of the current user).
    // No stored count: no rules. A bad stored value or a count over kMaxRules raises
    // ERegistryException (before any rule is made), rules that fail
    // the rule check ECPTRuleCheckError; the list is empty after either.
    void ReadFromRegistry();
    // Stores the list as the user-defined rules.
    void WriteToRegistry() const;
};
