/*
 * Keeps the load cases by running one table of member pointers through defaults, copying, reading,
 * writing and range checks, so these steps cannot disagree about which values a load has. The name
 * and the item number lie outside the table and are handled separately in each step that needs
 * them. The list owns its loads and duplicates them through CreateCopy, which goes through Assign
 * and so takes the source's number along. Adding or inserting a single load therefore sets a new
 * number afterwards, while copying a whole list keeps the numbers.
 */
#include "PLLoads.h"

#include "MKNumbers.h"
#include "MKTextFile.h"
#include "PLCountLimits.h"
#include "PLValidation.h"

namespace {

// One value of a load block: its place in the load, field width, file label, validation name,
// unit and limits.
struct TLoadValue {
    // A pointer to member instead of an address, so one row serves every load through
    // this->*Field.
    double TPLLoad::*Field;
    int Width;
    const char* Label;
    const char* Name;
    const char* Unit;
    double Min;
    double Max;
};

// The row order is the line order in the file: values are read by position, so moving a row
// changes what existing files mean. Width 11 just holds the largest load, 10000000.00, with its
// two decimals.
const TLoadValue kLoadValues[] = {
    {&TPLLoad::AngleOfLoad, 9, " : Angle in horizontal area [deg]", "Angle in horizontal area", "deg", 0, 90},
    {&TPLLoad::EccentricityToFoundationLevelULS, 9,
     " : Initial excentricity to foundation level [m]; lim. state EQU/STR/GEO",
     "Initial excentricity to foundation level; lim. state EQU/STR/GEO", "m", -100, 100},
    {&TPLLoad::EccentricityToFoundationLevelSLS, 9,
     " : Initial excentricity to foundation level [m]; serv. lim. state",
     "Initial excentricity to foundation level; serv. lim. state", "m", -100, 100},
    {&TPLLoad::HorizontalLoadULS, 11,
     " : Design load parallel to foundation level [kN]; lim. state EQU/STR/GEO",
     "Design load parallel to foundation level; lim. state EQU/STR/GEO", "kN", 0, 10000000},
    {&TPLLoad::HorizontalLoadSLS, 11, " : Design load parallel to foundation level [kN]; serv. lim. state",
     "Design load parallel to foundation level; serv. lim. state", "kN", 0, 10000000},
    {&TPLLoad::EccentricityLatitudinalULS, 9,
     " : Initial excentricity to latitudal axis [m]; lim. state EQU/STR/GEO",
     "Initial excentricity to latitudal axis; lim. state EQU/STR/GEO", "m", -100, 100},
    {&TPLLoad::EccentricityLatitudinalSLS, 9,
     " : Initial excentricity to latitudal axis [m]; serv. lim. state",
     "Initial excentricity to latitudal axis; serv. lim. state", "m", -100, 100},
    {&TPLLoad::EccentricityLongitudinalULS, 9,
     " : Initial excentricity to longitudal axis [m]; lim. state EQU/STR/GEO",
     "Initial excentricity to longitudal axis; lim. state EQU/STR/GEO", "m", -100, 100},
    {&TPLLoad::EccentricityLongitudinalSLS, 9,
     " : Initial excentricity to longitudal axis [m]; serv. lim. state",
     "Initial excentricity to longitudal axis; serv. lim. state", "m", -100, 100},
    {&TPLLoad::VerticalLoadULS, 11,
     " : Design load perpendicular to foundation area [kN]; lim. state EQU/STR/GEO",
     "Design load perpendicular to foundation area; lim. state EQU/STR/GEO", "kN", 0, 10000000},
    {&TPLLoad::VerticalLoadSLS, 11, " : Design load perpendicular to foundation area [kN]; serv. lim. state",
     "Design load perpendicular to foundation area; serv. lim. state", "kN", 0, 10000000},
};

} // namespace

std::unique_ptr<TPLLoad> TPLLoad::CreateCopy(const TPLLoad& Source)
{
    auto load = std::make_unique<TPLLoad>();
    load->Assign(Source);
    return load;
}

void TPLLoad::SetDefaults()
{
    SetName("Load (1)");
    for (const TLoadValue& v : kLoadValues)
        this->*v.Field = 0.0;
    // Must follow the loop, which zeroes the angle along with the other values.
    AngleOfLoad = 90.0;
}

void TPLLoad::SetName(const std::string& Value)
{
    CheckStorableName("load", Value);
    TKObject::SetName(Value);
}

void TPLLoad::Assign(const TKObject& Source)
{
    TKObject::Assign(Source);
    // The pointer form of the cast gives null for another type, so the error raised is EKList and
    // not std::bad_cast.
    const auto* load = dynamic_cast<const TPLLoad*>(&Source);
    if (!load) throw EKList("Invalid type cast: the source of a load is no load");
    if (load == this) return;
    SetIndex(load->GetIndex());
    for (const TLoadValue& v : kLoadValues)
        this->*v.Field = load->*v.Field;
}

void TPLLoad::ReadFromFile(TKTextReader& F, int Version)
{
    TKObject::ReadFromFile(F, Version);
    // Takes one line for each row, without comparing the label with the one in the table.
    for (const TLoadValue& v : kLoadValues)
        this->*v.Field = F.ReadlnDouble();
}

void TPLLoad::WriteToFile(TKTextWriter& F, int Version)
{
    TKObject::WriteToFile(F, Version);
    for (const TLoadValue& v : kLoadValues)
        F.WriteLine(StrReal(this->*v.Field, v.Width, 2) + v.Label);
}

void TPLLoad::Validate(std::string& Msg) const
{
    // Cleared first because the loop below only appends. An empty name ends the check, so its
    // message stands alone without range messages.
    Msg.clear();
    if (GetName().empty()) {
        Msg = "Each load must have a name!\r";
        return;
    }
    for (const TLoadValue& v : kLoadValues) {
        std::string one;
        // The maximum goes before the minimum: for the angle the last two arguments are 90 and 0.
        CheckRealRange(v.Name, v.Unit, one, this->*v.Field, v.Max, v.Min);
        Msg += one;
    }
}

TPLLoadList::TPLLoadList()
{
    ItemClass = [] { return std::make_unique<TPLLoad>(); };
}

void TPLLoadList::Assign(const TPLLoadList* Source)
{
    // Must come before FreeAllItems, which would otherwise empty the source before it is copied.
    if (Source == this) return;
    FreeAllItems();
    if (!Source) return;
    for (int i = 0; i < Source->Count(); ++i)
        AddItem(TPLLoad::CreateCopy(Source->GetLoad(i)));
}

void TPLLoadList::AddNew(int SourceIndex)
{
    if (SourceIndex == -1)
        AddItem(std::make_unique<TPLLoad>());
    else if (SourceIndex >= 0 && SourceIndex < Count())
        AddItem(TPLLoad::CreateCopy(GetLoad(SourceIndex)));
    else
        return;
    // A copy still carries its source's number here, so it is replaced to keep references to the
    // source unambiguous. Any index other than -1 or an existing one has already returned, leaving
    // the list unchanged.
    GetItem(Count() - 1)->SetIndex(GetNextIndex());
}

void TPLLoadList::InsertCopy(int Index)
{
    if (Index < 0 || Index >= Count()) return;
    InsertItem(Index, TPLLoad::CreateCopy(GetLoad(Index)));
    // The copy now stands at Index and the original one place further. With three loads and Index
    // 1, the copy is item 1 and gets the new number, while the original becomes item 2 and keeps
    // its own.
    GetItem(Index)->SetIndex(GetNextIndex());
}

void TPLLoadList::Validate(std::string& Msg) const
{
    std::string all;
    CheckIntegerRange(Count(), "Number of loads", "", count_limits::ProjectLoads.Max, 1, all);
    if (Count() >= 1 && Count() <= 200) {
        for (int i = 0; i < Count(); ++i) {
            std::string one;
            GetLoad(i).Validate(one);
            all += one;
        }
    }
    // The heading appears only when something was reported; a list without messages gives an empty
    // text.
    Msg = all.empty() ? std::string() : "LOADS\r" + all + "\r";
}
