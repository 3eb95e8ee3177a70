#include "MKReportSection.h"

#include <algorithm>
#include <cctype>

std::unique_ptr<TKObject> TKReportSection::NewInstance() const
{
    return std::make_unique<TKReportSection>();
}

void TKReportSection::Assign(const TKObject& source)
{
    TKObject::Assign(source);
    if (const auto* section = dynamic_cast<const TKReportSection*>(&source)) Assign(section);
}

void TKReportSection::Assign(const TKReportSection* source)
{
    if (!source) return;
    Id = source->Id;
    Title = source->Title;
    Kind = source->Kind;
    Numbering.Assign(&source->Numbering);
}

bool SameTextIgnoringCase(const std::string& a, const std::string& b)
{
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

bool IdListContains(const TReportIdList& list, const std::string& id)
{
    return std::any_of(list.begin(), list.end(),
                       [&](const std::string& s) { return SameTextIgnoringCase(s, id); });
}

void TKReportSectionList::Init()
{
    items_.clear();
    IgnoreSelection = false;
    OmitPictures = false;
}

TKReportSection* TKReportSectionList::GetSection(int index) const
{
    if (index < 0 || index >= Count())
        throw EReportRangeError("List index out of bounds (" + std::to_string(index) + ")");
    return items_[static_cast<std::size_t>(index)].get();
}

int TKReportSectionList::GetNextIndex() const
{
    int highest = -1;
    for (const auto& s : items_)
        highest = std::max(highest, s->GetIndex());
    return highest + 1;
}

TKReportSection* TKReportSectionList::Add(std::unique_ptr<TKReportSection> section)
{
    section->SetIndex(GetNextIndex());
    items_.push_back(std::move(section));
    return items_.back().get();
}

TKReportSection* TKReportSectionList::AddNew(int index)
{
    auto section = std::make_unique<TKReportSection>();
    if (index != -1) {
        if (index < 0 || index >= Count()) return nullptr;
        section->Assign(items_[static_cast<std::size_t>(index)].get());
    }
    return Add(std::move(section));
}

void TKReportSectionList::InsertCopy(int index)
{
    if (index < 0 || index >= Count()) return;
    auto section = std::make_unique<TKReportSection>();
    section->Assign(items_[static_cast<std::size_t>(index)].get());
    const int next = GetNextIndex();
    items_.insert(items_.begin() + index, std::move(section));
    items_[static_cast<std::size_t>(index)]->SetIndex(next);
}

void TKReportSectionList::DeleteItem(int index)
{
    if (index < 0 || index >= Count())
        throw EReportRangeError("List index out of bounds (" + std::to_string(index) + ")");
    items_.erase(items_.begin() + index);
}

bool TKReportSectionList::GetLastSection(TKReportSection*& section) const
{
    section = items_.empty() ? nullptr : items_.back().get();
    return section != nullptr;
}

int TKReportSectionList::IndexOf(const TKReportSection* section) const
{
    for (std::size_t i = 0; i < items_.size(); ++i)
        if (items_[i].get() == section) return static_cast<int>(i);
    return -1;
}

std::string TKReportSectionList::GetNextNumber(int level) const
{
    TKReportSection* last = nullptr;
    if (GetLastSection(last)) return TKReportSectionNumbering::IncrementNumber(last->Numbering.Text(), level);
    if (level < 1 || level > 5)
        throw EReportRangeError("Paragraph level " + std::to_string(level) + " out of range 1..5");
    TKReportSectionNumbering first;
    first.SetFirstNumber(level);
    return first.Text();
}

TKReportSection* TKReportSectionList::AddSection(int level, const std::string& id, const std::string& title,
                                                 unsigned char kind, const std::string& formatId)
{
    const std::string number = GetNextNumber(level);
    auto section = std::make_unique<TKReportSection>();
    section->Id = id;
    if (title.find_first_not_of(" \t") != std::string::npos) section->Title = title;
    section->Kind = kind;
    section->Numbering.SetNumber(number);
    if (formatId.find_first_not_of(" \t") != std::string::npos) section->FormatId = formatId;
    return Add(std::move(section));
}

void TKReportSectionList::SortByNumber()
{
    std::stable_sort(items_.begin(), items_.end(),
                     [](const auto& a, const auto& b) { return a->CompareNumber(*b) == 1; });
}

bool TKReportSectionList::HasUniqueNumbers() const
{
    for (std::size_t i = 1; i < items_.size(); ++i)
        if (items_[i - 1]->CompareNumber(*items_[i]) == 0) return false;
    return true;
}

TKReportSection* TKReportSectionList::FindById(const std::string& id) const
{
    for (const auto& s : items_)
        if (SameTextIgnoringCase(s->Id, id)) return s.get();
    return nullptr;
}

TKReportSection* TKReportSectionList::FindByNumber(const std::string& number) const
{
    for (const auto& s : items_)
        if (SameTextIgnoringCase(s->Numbering.Text(), number)) return s.get();
    return nullptr;
}

bool TKReportSectionList::IsFilterActive() const
{
    return !IgnoreSelection && SelectionList && !SelectionList->empty();
}

bool TKReportSectionList::IsSelected(int index) const
{
    const TKReportSection* section = GetSection(index);
    const TReportIdList empty;
    const TReportIdList& list = SelectionList ? *SelectionList : empty;
    if (IdListContains(list, section->Id)) return true;
    if (!section->Title.empty()) return false;
    // An untitled section follows the section one level above it.
    const std::string& number = section->Numbering.Text();
    const int level = section->LevelCount();
    if (level < 1) return false;
    TKReportSectionNumbering::TLevels values = TKReportSectionNumbering::SplitNumber(number);
    if (level <= 5) values[static_cast<std::size_t>(level - 1)] = 0;
    const std::string parentNumber = TKReportSectionNumbering::JoinNumber(values);
    const TKReportSection* parent = FindByNumber(parentNumber);
    return parent && parent != section && IdListContains(list, parent->Id);
}

TKReportSection* TKReportSectionList::SkipFrom(int position) const
{
    const bool filter = IsFilterActive();
    for (int i = std::max(position, 0); i < Count(); ++i) {
        const TKReportSection* s = items_[static_cast<std::size_t>(i)].get();
        if ((!filter || IsSelected(i)) && !(s->Kind == kSectionPicture && OmitPictures))
            return items_[static_cast<std::size_t>(i)].get();
    }
    return nullptr;
}

void TKReportSectionList::SkipToSelected(TKReportSection*& section) const
{
    const int position = IndexOf(section);
    section = position < 0 ? nullptr : SkipFrom(position);
}

bool TKReportSectionList::FindFirstSelected(TKReportSection*& section) const
{
    section = SkipFrom(0);
    return section != nullptr;
}

bool TKReportSectionList::FindNextSelected(TKReportSection*& section) const
{
    const int position = IndexOf(section);
    section = position < 0 ? nullptr : SkipFrom(position + 1);
    return section != nullptr;
}
