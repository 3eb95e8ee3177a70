/*
 * Converts creation times to and from a fixed-position UTC text and moves the identification
 * record between memory and XML attributes. The serializer works on the record that its owner has
 * attached, and throws when there is none. Created passes through the text functions in both
 * directions, so the written format and the character positions read back must change together.
 */
#include "MKSerializerFileIdentification.h"

#include <charconv>

#include "MKNumbers.h"

namespace {

// The number of the characters From..From+Count-1 (1-based); false when they are no digits.
bool DigitsAt(const std::string& Text, std::size_t From, std::size_t Count, int& Value)
{
    // Positions start at 1, so 0 is refused before the subtraction could wrap around. For a text
    // of 10 characters, From 9 and Count 2 give 8 + 2 = 10 and just fit.
    if (From == 0 || From - 1 + Count > Text.size()) return false;
    const char* first = Text.data() + From - 1;
    const char* last = first + Count;
    // from_chars alone would accept a minus sign and stop quietly at the first other character.
    for (const char* p = first; p != last; ++p)
        if (*p < '0' || *p > '9') return false;
    std::from_chars(first, last, Value);
    return true;
}

} // namespace

std::string FileIdentificationDateToText(TKDateTime Value)
{
    using namespace std::chrono;
    // floor rounds down before 1970 too, so the time of day is never negative: 1 ms before the
    // epoch becomes 1969-12-31 plus 86399999 ms.
    const sys_days day = floor<days>(Value);
    const year_month_day ymd(day);
    const milliseconds time = Value - day;
    const hh_mm_ss<milliseconds> hms(time);
    const int y = static_cast<int>(ymd.year());
    const int m = static_cast<int>(static_cast<unsigned>(ymd.month()));
    const int d = static_cast<int>(static_cast<unsigned>(ymd.day()));
    if (time.count() == 0) return FormatPoint("%.4d-%.2d-%.2d", {y, m, d});
    return FormatPoint("%.4d-%.2d-%.2dT%.2d:%.2d:%.2d.%.3dZ",
                       {y, m, d, static_cast<int>(hms.hours().count()),
                        static_cast<int>(hms.minutes().count()), static_cast<int>(hms.seconds().count()),
                        static_cast<int>(hms.subseconds().count())});
}

bool TextToFileIdentificationDate(const std::string& Text, TKDateTime& Value)
{
    using namespace std::chrono;
    int y = 0, m = 0, d = 0, hh = 0, nn = 0, ss = 0, ms = 0;
    if (!DigitsAt(Text, 1, 4, y) || !DigitsAt(Text, 6, 2, m) || !DigitsAt(Text, 9, 2, d)) return false;
    const year_month_day ymd{year(y), month(static_cast<unsigned>(m)), day(static_cast<unsigned>(d))};
    // ok() refuses dates such as 2023-02-30 but accepts year 0, hence the separate test.
    if (!ymd.ok() || y < 1) return false;
    if (Text.size() > 16) {
        if (!DigitsAt(Text, 12, 2, hh) || !DigitsAt(Text, 15, 2, nn)) return false;
        // Seconds and milliseconds may be absent: "2008-05-01T13:45Z" gives 13:45:00.000.
        if (!DigitsAt(Text, 18, 2, ss)) ss = 0;
        if (!DigitsAt(Text, 21, 3, ms)) ms = 0;
        if (hh > 23 || nn > 59 || ss > 59) return false;
    }
    Value = TKDateTime(sys_days(ymd)) + hours(hh) + minutes(nn) + seconds(ss) + milliseconds(ms);
    return true;
}

void TKFileIdentification::Clear()
{
    Application.clear();
    Version.clear();
    Description.clear();
    Company = "Quenlar";
    // The clock may tick finer than TKDateTime, which holds whole milliseconds.
    Created = std::chrono::floor<std::chrono::milliseconds>(std::chrono::system_clock::now());
}

TKFileIdentificationSerializeXML::TKFileIdentificationSerializeXML()
{
    NamespaceURI = std::string(XmlNamespaceHost) + "/2008/FileIdentificationDefinition";
    ElementName = "FileIdentification";
    NotFoundText = "No file identification found";
    // Clear leaves Application and Version empty, and WriteField throws on an empty required
    // field, so both must be filled before writing.
    AddField(FApplication, "Application", xfString, xkAttribute, true);
    AddField(FVersion, "Version", xfString, xkAttribute, true);
    AddField(FCompany, "Company", xfString, xkAttribute, true);
    AddField(FCreated, "Created", xfString, xkAttribute, true);
    AddField(FDescription, "Description", xfString, xkAttribute, false);
}

void TKFileIdentificationSerializeXML::WriteToNode(pugi::xml_node Node)
{
    if (!FileIdentification) throw EKSerializerXMLBase("No file identification to write");
    WriteField(Node, FApplication, FileIdentification->Application);
    WriteField(Node, FVersion, FileIdentification->Version);
    WriteField(Node, FCompany, FileIdentification->Company);
    WriteField(Node, FCreated, FileIdentificationDateToText(FileIdentification->Created));
    WriteField(Node, FDescription, FileIdentification->Description);
}

void TKFileIdentificationSerializeXML::ReadFromNode(pugi::xml_node Node)
{
    if (!FileIdentification) throw EKSerializerXMLBase("No file identification to read into");
    FileIdentification->Application = ReadString(Node, FApplication);
    FileIdentification->Version = ReadString(Node, FVersion);
    FileIdentification->Company = ReadString(Node, FCompany);
    TKDateTime created{};
    // Converted into a local first, so an invalid text leaves the record's Created as it was.
    if (!TextToFileIdentificationDate(ReadString(Node, FCreated), created))
        throw EFileIdentificationSerializeXML("The created date for the File is invalid.");
    FileIdentification->Created = created;
    FileIdentification->Description = ReadString(Node, FDescription);
}
