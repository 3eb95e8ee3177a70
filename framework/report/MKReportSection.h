// Report sections and the owning, sortable section list with its selection walk.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "MKList.h"
#include "MKObject.h"
#include "MKReportSectionNumbering.h"

// Kinds of section content.
enum : unsigned char {
    kSectionHeading = 0,
    kSectionTextLines = 1,
    kSectionTable = 2,
    kSectionMemo = 3,
    kSectionPicture = 4,
};

class TKReportSection : public TKObject {
public:
    TKReportSection() = default;
    std::unique_ptr<TKObject> NewInstance() const override;
    // The base copy, then as Assign(const TKReportSection*) when `source` is a section.
    void Assign(const TKObject& source) override;

    // Copies Id, Title, Kind and the number (not FormatId, KeepLines, page break, picture box
    // or flags) when `source` is given.
    void Assign(const TKReportSection* source);
    int CompareNumber(const TKReportSection& other) const { return Numbering.Compare(other.Numbering); }
    int LevelCount() const { return Numbering.GetLevelCount(); }

    std::string Id;
    std::string FormatId;
    // The heading; empty makes the section an untitled continuation of the one before it.
    std::string Title;
    // The section starts on a new page when no more than this many lines are left.
    int KeepLines = 4;
    bool PageBreakBefore = false;
    TKReportSectionNumbering Numbering;
    unsigned char Kind = kSectionHeading;
    // The page the section was printed on (written during layout).
    int PageNo = 0;
    double PictureWidth = 6.0;  // inches
    double PictureHeight = 6.0; // inches
    bool ScalePicture = true;
    bool IsTOC = false;
};

// A list of section identifiers (the report settings' selection lists).
using TReportIdList = std::vector<std::string>;

// Case-insensitive (ASCII) equality and lookup of identifiers.
bool SameTextIgnoringCase(const std::string& a, const std::string& b);
bool IdListContains(const TReportIdList& list, const std::string& id);

// The owning list of sections (a model list of TKReportSection items).
class TKReportSectionList : public TKList {
public:
    TKReportSectionList();

    // Frees all sections; IgnoreSelection and OmitPictures off.
    void Init();

    // The section at a position; EListIndexError outside the list.
    TKReportSection* GetSection(int index) const;
    // Appends a section (given the next free item number) and returns it.
    TKReportSection* Add(std::unique_ptr<TKReportSection> section);
    // -1 appends a new default section; an existing index appends a copy of that section
    // (nothing for any other index). The new section gets the next free item number.
    void AddNew(int index) override;
    // AddNew, returning the appended section (nullptr when nothing was appended).
    TKReportSection* AddNewSection(int index);
    // Inserts a copy of section `index` at `index`; that copy gets the next free item number.
    void InsertCopy(int index) override;
    bool GetLastSection(TKReportSection*& section) const;
    int IndexOf(const TKReportSection* section) const { return IndexOfItem(section); }

    // The number for a section appended at `level` (1 to 5).
    std::string GetNextNumber(int level) const;
    // Appends a section the way a report builder does: next number at `level`, id, title
    // (when not blank), kind and format (when not blank).
    TKReportSection* AddSection(int level, const std::string& id, const std::string& title,
                                unsigned char kind, const std::string& formatId = {});

    // Ascending by number (1 < 1.1 < 1.2 < 1.10 < 2).
    void SortByNumber();
    // No two neighbours compare equal (meant for after SortByNumber).
    bool HasUniqueNumbers() const;
    TKReportSection* FindById(const std::string& id) const;
    TKReportSection* FindByNumber(const std::string& number) const;

    // The selection walk.
    bool FindFirstSelected(TKReportSection*& section) const;
    bool FindNextSelected(TKReportSection*& section) const;
    bool IsSelected(int index) const;
    bool IsFilterActive() const;
    // From the position of `section` on, the first accepted section; nullptr when none.
    void SkipToSelected(TKReportSection*& section) const;

    // Selected section identifiers (not owned); nullptr means no filter.
    const TReportIdList* SelectionList = nullptr;
    bool IgnoreSelection = false;
    bool OmitPictures = false;

private:
    TKReportSection* SkipFrom(int position) const;
    TKReportSection* At(std::size_t i) const { return static_cast<TKReportSection*>(Items()[i].get()); }
};
