/*
 * Builds, numbers, sorts and searches the list of report sections, and walks it through a
 * selection filter. A new number continues from the section that is last in the list, not from the
 * highest number present. The walk starts with FindFirstSelected and hands the same pointer back
 * to FindNextSelected until that returns false. Both rely on SkipFrom, which combines the
 * identifier filter with the omission of pictures.
 */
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
    // The equal lengths let one index serve both strings. The casts matter because tolower is
    // undefined for negative char values.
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

TKReportSectionList::TKReportSectionList()
{
    // At casts items to TKReportSection without a check, so the factory has to produce that type.
    ItemClass = [] { return std::make_unique<TKReportSection>(); };
    Init();
}

void TKReportSectionList::Init()
{
    ClearAll();
    IgnoreSelection = false;
    OmitPictures = false;
}

TKReportSection* TKReportSectionList::GetSection(int index) const
{
    return &ItemAs<TKReportSection>(index);
}

TKReportSection* TKReportSectionList::Add(std::unique_ptr<TKReportSection> section)
{
    section->SetIndex(GetNextIndex());
    // The plain pointer is taken before the move, which leaves the unique_ptr empty.
    TKReportSection* added = section.get();
    AddItem(std::move(section));
    return added;
}

void TKReportSectionList::AddNew(int index)
{
    AddNewSection(index);
}

TKReportSection* TKReportSectionList::AddNewSection(int index)
{
    auto section = std::make_unique<TKReportSection>();
    if (index != -1) {
        if (index < 0 || index >= Count()) return nullptr;
        // The copy has the same Id and paragraph number as its source, so FindById and
        // FindByNumber return whichever comes first in the list.
        section->Assign(GetSection(index));
    }
    return Add(std::move(section));
}

void TKReportSectionList::InsertCopy(int index)
{
    if (index < 0 || index >= Count()) return;
    auto section = std::make_unique<TKReportSection>();
    section->Assign(GetSection(index));
    section->SetIndex(GetNextIndex());
    InsertItem(index, std::move(section));
}

bool TKReportSectionList::GetLastSection(TKReportSection*& section) const
{
    // On an empty list the unsigned size() - 1 would wrap round to a huge index.
    section = Empty() ? nullptr : At(Items().size() - 1);
    return section != nullptr;
}

std::string TKReportSectionList::GetNextNumber(int level) const
{
    TKReportSection* last = nullptr;
    // After a last number of "1.2", level 1 gives "2", level 2 gives "1.3" and level 3 gives
    // "1.2.1".
    if (GetLastSection(last)) return TKReportSectionNumbering::IncrementNumber(last->Numbering.Text(), level);
    // IncrementNumber checks the level itself but SetFirstNumber does not, so the empty list needs
    // its own check.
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
    // A title of blanks is left empty, which makes IsSelected treat the section as untitled.
    if (title.find_first_not_of(" \t") != std::string::npos) section->Title = title;
    section->Kind = kind;
    section->Numbering.SetNumber(number);
    if (formatId.find_first_not_of(" \t") != std::string::npos) section->FormatId = formatId;
    return Add(std::move(section));
}

void TKReportSectionList::SortByNumber()
{
    std::vector<TKReportSection*> order;
    for (std::size_t i = 0; i < Items().size(); ++i)
        order.push_back(At(i));
    std::stable_sort(order.begin(), order.end(), [](const TKReportSection* a, const TKReportSection* b) {
        // CompareNumber returns 1 when the left number is the smaller, so this is the "less than"
        // the sort needs. Equal numbers keep their present order.
        return a->CompareNumber(*b) == 1;
    });
    // Positions are filled from the front, and each item's index is looked up afresh because
    // earlier moves may have shifted it.
    for (std::size_t i = 0; i < order.size(); ++i)
        Move(IndexOfItem(order[i]), static_cast<int>(i));
}

bool TKReportSectionList::HasUniqueNumbers() const
{
    for (std::size_t i = 1; i < Items().size(); ++i)
        if (At(i - 1)->CompareNumber(*At(i)) == 0) return false;
    return true;
}

TKReportSection* TKReportSectionList::FindById(const std::string& id) const
{
    for (std::size_t i = 0; i < Items().size(); ++i)
        if (SameTextIgnoringCase(At(i)->Id, id)) return At(i);
    return nullptr;
}

TKReportSection* TKReportSectionList::FindByNumber(const std::string& number) const
{
    // This compares text, not values: "01.2" does not find "1.2", although Compare treats the two
    // as equal.
    for (std::size_t i = 0; i < Items().size(); ++i)
        if (SameTextIgnoringCase(At(i)->Numbering.Text(), number)) return At(i);
    return nullptr;
}

bool TKReportSectionList::IsFilterActive() const
{
    // An empty list switches the filter off just as a missing one does, so selecting nothing lets
    // every section through.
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
    // For "1.2.3" the third value becomes 0 and the joined parent is "1.2". With six levels
    // nothing is zeroed, because SplitNumber has already dropped the sixth and the five that
    // remain are the parent.
    if (level <= 5) values[static_cast<std::size_t>(level - 1)] = 0;
    const std::string parentNumber = TKReportSectionNumbering::JoinNumber(values);
    const TKReportSection* parent = FindByNumber(parentNumber);
    return parent && parent != section && IdListContains(list, parent->Id);
}

TKReportSection* TKReportSectionList::SkipFrom(int position) const
{
    const bool filter = IsFilterActive();
    for (int i = std::max(position, 0); i < Count(); ++i) {
        TKReportSection* s = At(static_cast<std::size_t>(i));
        // Pictures are left out even when the identifier filter is off.
        if ((!filter || IsSelected(i)) && !(s->Kind == kSectionPicture && OmitPictures)) return s;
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
    // Without this check a position of -1 would become 0 and restart the walk at the first
    // section.
    section = position < 0 ? nullptr : SkipFrom(position + 1);
    return section != nullptr;
}
