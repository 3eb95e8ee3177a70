// One CPT section of a ".SON" file: a line passed over, the name line, the ground level, comment
// lines, the row count and the data lines (level, qc and optionally the sleeve friction).
#include <optional>

#include "MKCPTData.h"
#include "MKCPTTextUtils.h"
#include "MKNumbers.h"
#include "MKUtils.h"

namespace {

std::optional<double> SonNumber(const std::string& text)
{
    return ParseFloatExact(text, '.');
}

} // namespace

bool TKCPTData::ReadSON(TKTextReader& F)
{
    if (F.Eof()) return false;
    try {
        F.ReadLine();
    } catch (const ETextFileError&) {
        return false;
    }

    // The name is the line without its characters 11 to 121.
    std::string line = F.ReadLine();
    std::string name = cpttext::CharSub(line, 0, 10) + cpttext::CharSub(line, 121);
    TKObject::SetName(TrimSpaces(name));

    GroundLevel = F.ReadlnDouble();
    int comments = F.ReadlnInteger();
    for (int c = 0; c < comments; ++c)
        F.ReadLine();
    int rows = F.ReadlnInteger();
    if (rows < 0) return false;

    // Rows are appended as they are read, so a count that the file does not hold costs nothing.
    // The CPT has friction when any row holds it; a row without it keeps the friction void and
    // is counted in SonRowsWithoutFriction for the reader's message.
    SetRowCount(0);
    ColumnCount_ = 2;
    SonRowsWithoutFriction.clear();
    for (int i = 1; i <= rows; ++i) {
        AddRow(LevelVoid, QcVoid, FrictionVoid, WaterPressureVoid, FrictionNumberVoid);
        std::string data = Trim(F.ReadLine());
        std::size_t blank = data.find(' ');
        if (blank == std::string::npos) {
            ColumnCount_ = 0;
            return false;
        }
        std::optional<double> level = SonNumber(data.substr(0, blank));
        if (!level) {
            ColumnCount_ = 0;
            return false;
        }
        SetLevel(i, *level);
        std::string rest = TrimSpaces(data.substr(blank + 1));
        std::size_t blank2 = rest.find(' ');
        std::string qcText = blank2 == std::string::npos ? rest : rest.substr(0, blank2);
        std::optional<double> qc = SonNumber(qcText);
        if (!qc) {
            ColumnCount_ = 0;
            return false;
        }
        SetQc(i, *qc);
        std::optional<double> friction;
        if (blank2 != std::string::npos) {
            std::string tail = TrimSpaces(rest.substr(blank2 + 1));
            std::size_t blank3 = tail.find(' ');
            friction = SonNumber(blank3 == std::string::npos ? tail : tail.substr(0, blank3));
        }
        if (friction) {
            SetFriction(i, *friction);
            ColumnCount_ = 3;
        } else {
            SonRowsWithoutFriction.push_back(i);
        }
    }
    if (ColumnCount_ < 3) SonRowsWithoutFriction.clear();
    FrictionPresent = ColumnCount_ >= 3;
    return true;
}
