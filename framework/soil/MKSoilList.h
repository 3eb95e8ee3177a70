// The soil collection: an owning list of soil materials that hands one soil definition to all its
// soils, finds soils by name (letter case ignored), keeps the material "Undetermined" at its end
// and reads and writes the "[SOIL COLLECTION]" block of input files and of clipboard text.
//
// The soil named "Undetermined" (in the interface language) stays the last soil: soils added to
// the collection go in front of it, and reading moves it to the end. SortByName keeps it last;
// displays that want another order sort a copy (SortedByName) instead of the collection.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "MKList.h"
#include "MKSoil.h"

class TKSoilDefinition;

class TKSoilList : public TKList {
public:
    TKSoilList();

    // The soil data version written now (the "Soil" entry of the version block).
    static constexpr int GetSoilVersion() { return ::GetSoilVersion(); }

    // Index -1 appends a soil with defaults, an existing Index a copy of that soil; any other
    // Index appends nothing. The new soil gets SoilColor GetDefaultColor(Count) and the list's
    // definition.
    void AddNew(int SourceIndex) override;
    // The same, returning the new soil (null when none was added).
    TKSoil* AddNewSoil(int sourceIndex);
    // Inserts a copy of soil Index in front of it, coloured GetDefaultColor(Count); the copy keeps
    // the definition of the soil it copies. Nothing when there is no soil Index.
    void InsertCopy(int Index) override;

    // The soil at Index (0..Count-1).
    TKSoil& GetSoil(int index) const { return ItemAs<TKSoil>(index); }
    // -1 for an empty Name; otherwise the position of the first soil whose name equals Name
    // ignoring letter case, -1 when none.
    int IndexOfName(std::string_view name) const;
    // The soil at IndexOfName(Name); null when none.
    TKSoil* FindSoil(std::string_view name) const;

    // Appends the soil without any check; returns its position. Soils keep the order they were
    // added or read in: "Undetermined" stands last only right after AddUndeterminedSoil.
    int Add(std::unique_ptr<TKSoil> soil);
    // ESoilListError "Soil has no name" when the trimmed name is empty (Soil unchanged). Otherwise
    // Soil gets the list's definition and is added unless a soil of its name (letter case
    // ignored) is present: then it stays with the caller and the result is false.
    bool AddSoil(std::unique_ptr<TKSoil>& soil);

    const TKSoilDefinition* GetSoilDefinition() const { return definition_; }
    // Stores Definition (not owned) and gives it to every soil.
    void SetSoilDefinition(const TKSoilDefinition* definition);

    // Sorts the soils by name ignoring letter case; "Undetermined" stays last.
    void SortByName();
    // The soils ordered by name ignoring letter case, the collection unchanged.
    std::vector<const TKSoil*> SortedByName() const;

    // Makes the collection end with the soil "Undetermined" of the interface language: created
    // (SoilGamDry 0.01, SoilGamWet 0.02) when missing, moved to the end when present; white.
    void AddUndeterminedSoil();
    // The "Undetermined" text of the interface language.
    static std::string UndeterminedSoilName();
    // A copy of every soil of Source that is not "Undetermined" and whose name the list lacks.
    void AddMissingSoils(const TKSoilList& source);

    // The read error of the first soil that has one; empty when none has.
    std::string GetReadError() const;

    // "[SOIL COLLECTION]", the count line, every soil's "[SOIL]" block, "[END OF SOIL COLLECTION]".
    void WriteToFile(TKTextWriter& F, int Version) override;
    // Frees all soils, then reads the count line and that many soils (the caller has read the
    // "[SOIL COLLECTION]" line and reads the end line). A soil that fails to read stops the
    // reading with the error of the same class and the reader's own message, with a nested error
    // that names the soil and the line (std::rethrow_if_nested); the soils read before it stay.
    void ReadFromFile(TKTextReader& F, int Version) override;
    // When the first line is exactly "[SOIL COLLECTION]", takes it out of Strings and replaces the
    // collection by the soils of the remaining lines; any other first line clears Strings and
    // leaves the collection as it was; no line changes nothing.
    void ReadFromStrings(std::vector<std::string>& Strings, int Version) override;

    // The clipboard form: the whole block as one text (CR LF line ends), and back. ReadFromText
    // returns false (collection unchanged) when the text is no soil collection.
    std::string WriteToText(int Version);
    bool ReadFromText(std::string_view text, int Version);

private:
    const TKSoilDefinition* definition_ = nullptr;
};
