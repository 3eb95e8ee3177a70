/*
 * Keeps a classification method's rules in order and moves the whole list between memory, the
 * project file's line form and the settings store. The readers empty the list first and empty it
 * again before an exception leaves, so a failed load never shows a half-read set. Copies are deep:
 * each list owns its own rules. The limit on the number of rules is tested before a rule is added
 * and before a stored count is acted on.
 */
#include "MKCPTSoilTypeList.h"

#include "MKCPTRuleCheck.h"
#include "MKRegistry.h"
#include "MKTextFile.h"

// Positions count from 0, so the first rule lies under "SoilType0". Reading and writing both take
// their keys from here, which is what lets a stored list be found again.
std::string TKCPTSoilTypeList::RuleKey(int Position)
{
    return std::string(kPreferencesKey) + "\\SoilType" + std::to_string(Position);
}

TKCPTSoilTypeList::TKCPTSoilTypeList()
{
    ItemClass = [] { return std::make_unique<TKCPTSoilType>(); };
}

// A null Source gives an empty list, not a null pointer, because AssignRules then returns at once.
std::unique_ptr<TKCPTSoilTypeList> TKCPTSoilTypeList::CreateCopy(const TKCPTSoilTypeList* Source)
{
    auto list = std::make_unique<TKCPTSoilTypeList>();
    list->AssignRules(Source);
    return list;
}

namespace {
void RefuseRulePastLimit(const TKCPTSoilTypeList& List)
{
    // Called before the rule is added, so a list already at the limit is refused. The message
    // names Count() + 1, the size the list would have reached.
    if (List.Count() >= TKCPTSoilTypeList::kMaxRules)
        throw ECPTRuleCountError(TooManyText(count_limits::ClassificationRules, List.Count() + 1));
}

// The count line of the line form: no rule is made for a count the list cannot hold.
std::int32_t ReadRuleCount(TKTextReader& F)
{
    // Taken before the read moves the reader on, so that the messages name the line of the count
    // itself.
    const std::size_t countLine = F.LineNumber();
    const std::int32_t count = F.ReadlnInteger();
    const std::string where = "file \"" + F.Name() + "\", line " + std::to_string(countLine);
    if (count < 0) throw ETextFileFormatError("Negative number of classification rules in " + where);
    if (count > TKCPTSoilTypeList::kMaxRules)
        throw ETextFileFormatError(TooManyText(count_limits::ClassificationRules, count) + " In " + where + ".");
    return count;
}
} // namespace

// The limit is tested before the index, so a full list raises even when SourceIndex names no rule.
// InsertCopy tests the index first and does nothing for such an index.
int TKCPTSoilTypeList::AddNewRule(int SourceIndex)
{
    RefuseRulePastLimit(*this);
    if (SourceIndex == -1) return AddItem(std::make_unique<TKCPTSoilType>());
    if (const TKCPTSoilType* source = GetRule(SourceIndex)) return AddItem(TKCPTSoilType::CreateCopy(source));
    return 0;
}

void TKCPTSoilTypeList::InsertCopy(int Index)
{
    if (const TKCPTSoilType* source = GetRule(Index)) {
        RefuseRulePastLimit(*this);
        InsertItem(Index, TKCPTSoilType::CreateCopy(source));
    }
}

void TKCPTSoilTypeList::AssignRules(const TKCPTSoilTypeList* Source)
{
    // Assigning a list to itself must stop here: ClearRules would free the very rules about to be
    // copied.
    if (Source == nullptr || Source == this) return;
    // Tested before ClearRules, so a Source that is too long leaves the present rules as they
    // were.
    if (Source->Count() > kMaxRules)
        throw ECPTRuleCountError(TooManyText(count_limits::ClassificationRules, Source->Count()));
    ClearRules();
    for (int i = 0; i < Source->Count(); ++i)
        AddItem(TKCPTSoilType::CreateCopy(Source->GetRule(i)));
}

void TKCPTSoilTypeList::ClearRules()
{
    FreeAllItems();
}

// Also null for an item that is not a TKCPTSoilType. The list keeps ownership of the rule it
// returns.
TKCPTSoilType* TKCPTSoilTypeList::GetRule(int Index) const
{
    if (Index < 0 || Index >= Count()) return nullptr;
    return dynamic_cast<TKCPTSoilType*>(GetItem(Index));
}

void TKCPTSoilTypeList::WriteRules(TKTextWriter& F) const
{
    F.WriteLine(std::to_string(Count()));
    for (int i = 0; i < Count(); ++i)
        GetRule(i)->WriteToText(F);
}

void TKCPTSoilTypeList::WriteToFile(TKTextWriter& F, int /*Version*/)
{
    WriteRules(F);
}

void TKCPTSoilTypeList::ReadFromFile(TKTextReader& F, int /*Version*/)
{
    ClearRules();
    // Stands outside the try block because the list is still empty here, so a refused count leaves
    // nothing to undo.
    const std::int32_t count = ReadRuleCount(F);
    try {
        for (std::int32_t i = 0; i < count; ++i) {
            auto rule = std::make_unique<TKCPTSoilType>();
            rule->ReadFromText(F);
            AddItem(std::move(rule));
        }
    } catch (...) {
        ClearRules();
        throw;
    }
    std::string reason;
    if (!CheckLoadedRules(*this, reason)) {
        ClearRules();
        throw ECPTRuleCheckError(reason);
    }
}

std::vector<TKCPTSoilTypeList::TDroppedRule> TKCPTSoilTypeList::ReadKeepingUsableRules(TKTextReader& F)
{
    ClearRules();
    std::vector<TDroppedRule> dropped;
    const std::int32_t count = ReadRuleCount(F);
    try {
        for (std::int32_t i = 0; i < count; ++i) {
            // The rule's point count decides whether the rule can hold its points at all.
            const TKTextReader::Mark start = F.Tell();
            // Name and point count are read ahead only to judge the rule. The name is kept for the
            // report of a dropped rule.
            const std::string name = F.ReadLine();
            F.ReadLine(); // soil name
            const std::size_t pointsLine = F.LineNumber();
            const std::int32_t points = F.ReadlnInteger();
            if (points < 0)
                throw ETextFileFormatError("Negative number of borderline points in file \"" + F.Name() +
                                           "\", line " + std::to_string(pointsLine));
            if (points > TKCPTSoilType::kMaxPoints) {
                // ReadFromText would raise on such a count and cost all the other rules. Reading
                // past two numbers per point puts the reader on the next rule's name: 12 points
                // mean 24 lines.
                for (std::int32_t k = 0; k < points; ++k) {
                    F.ReadlnDouble();
                    F.ReadlnDouble();
                }
                dropped.push_back({name, TooManyText(count_limits::RulePoints, points)});
                continue;
            }
            // Back to the rule's name, since ReadFromText reads the rule from its first line.
            F.Seek(start);
            auto rule = std::make_unique<TKCPTSoilType>();
            rule->ReadFromText(F);
            if (!RuleRisesMonotonically(*rule)) {
                dropped.push_back({name, rule->PointsCount < 2
                                             ? "its borderline has fewer than two points."
                                             : "its borderline does not rise in friction ratio and qc from "
                                               "point to point (the borderlines for a rule must monotonically "
                                               "increase)."});
                continue;
            }
            AddItem(std::move(rule));
        }
    } catch (...) {
        ClearRules();
        throw;
    }
    return dropped;
}

void TKCPTSoilTypeList::ReadFromRegistry()
{
    ClearRules();
    TKRegistry registry(TKRegistryRoot::CurrentUser);
    if (!registry.OpenKey(kPreferencesKey, true)) return;
    std::int32_t count = 0;
    try {
        count = registry.ReadIntegerDefault("SoilTypeCount", 0);
    } catch (...) {
        // A failure to close is swallowed so that the throw below passes on the first error, the
        // one about the count.
        try {
            registry.CloseKey();
        } catch (...) {
        }
        throw;
    }
    // Closed before the loop, where each rule is read through the same registry object under its
    // own key.
    registry.CloseKey();
    if (count > kMaxRules)
        throw ERegistryException(TooManyText(count_limits::ClassificationRules, count) + " ('SoilTypeCount', key \"" +
                                 kPreferencesKey + "\")");
    try {
        // A negative count makes no rule and raises nothing here, unlike in the line form.
        for (std::int32_t n = 0; n < count; ++n) {
            auto rule = std::make_unique<TKCPTSoilType>();
            rule->ReadFromRegistry(registry, RuleKey(n));
            AddItem(std::move(rule));
        }
    } catch (...) {
        ClearRules();
        throw;
    }
    std::string reason;
    if (!CheckLoadedRules(*this, reason)) {
        ClearRules();
        throw ECPTRuleCheckError(reason);
    }
}

void TKCPTSoilTypeList::WriteToRegistry() const
{
    TKRegistry registry(TKRegistryRoot::CurrentUser);
    if (!registry.OpenKey(kPreferencesKey, true)) return;
    // The count decides how many subkeys are read back. Nothing here deletes subkeys of a longer
    // list stored before: after five rules, storing three leaves "SoilType3" and "SoilType4" in
    // place, unread.
    registry.WriteInteger("SoilTypeCount", Count());
    registry.CloseKey();
    for (int n = 0; n < Count(); ++n)
        GetRule(n)->WriteToRegistry(registry, RuleKey(n));
}
