/*
 * Moves a location map's picture name and world edges between the map and an editable copy, and
 * takes the edges from a text file beside a newly chosen picture. Load fills the copy,
 * ChoosePicture may overwrite it, and Accept runs Check and reports its messages. Accept writes
 * nothing to the map, so Store must follow only once it has returned true.
 */
#include "PLLocationMapFile.h"

#include <cmath>
#include <filesystem>

#include "MKFileLimits.h"
#include "MKFileUtils.h"
#include "MKLanguage.h"
#include "MKLocationMap.h"
#include "MKNumbers.h"
#include "MKTextFile.h"
#include "MKUserInterface.h"
#include "MKUtils.h"
#include "PLDataModuleStrings.h"

namespace fs = std::filesystem;

std::string LocationMapSideFileName(const std::string& PictureFileName)
{
    // Only the last extension goes: "site.v2.jpg" gives "site.v2.vmx", and a name without one gets
    // ".vmx" appended.
    return fs::path(PictureFileName).replace_extension(".vmx").string();
}

std::optional<TPLLocationMapRect> ReadLocationMapSideFile(const std::string& PictureFileName)
{
    fs::path side = LocationMapSideFileName(PictureFileName);
    std::error_code ec;
    if (!fs::exists(side, ec)) {
        // A side file made on a system that ignores letter case may be named "Map.VMX".
        const fs::path folder = side.has_parent_path() ? side.parent_path() : fs::path(".");
        const auto found = FindFileIgnoringCase(folder, side.filename().string());
        if (!found || !fs::exists(*found, ec)) return std::nullopt;
        side = *found;
    }
    // A side file that is too large or no file (a pipe, a device) is refused unread.
    try {
        TKTextReader F = OpenTextFile(side, file_kinds::MapSideFile);
        double values[4];
        for (double& value : values) {
            value = F.ReadDouble();
            if (!std::isfinite(value))
                throw ETextFileFormatError("A co-ordinate that is no finite number in " + F.Where());
        }
        // The braces fill the members in declaration order, which is also the file's order;
        // reordering the struct would swap edges with no compile error.
        return TPLLocationMapRect{values[0], values[1], values[2], values[3]};
    } catch (const ETextFileError& e) {
        throw EPLLocationMapFileError(
            FormatPoint(UIText(SPLSideFileBad), {side.string(), e.Message()}));
    }
}

void TPLLocationMapEdits::Load(const TKLocationMap& Map)
{
    FileName = Map.FileName;
    Left = Map.Left;
    Right = Map.Right;
    Top = Map.Top;
    Bottom = Map.Bottom;
}

bool TPLLocationMapEdits::NamesAPicture(const std::string& FileName)
{
    return !Trim(FileName).empty();
}

bool TPLLocationMapEdits::CoordinatesEnabled() const
{
    return NamesAPicture(FileName);
}

double TPLLocationMapEdits::AsShown(double Value)
{
    // Beyond 2^52 / 10^kDecimals a double holds no further decimals, and scaling a number near
    // the largest double would make it infinite: such a co-ordinate is shown as it is.
    const double scale = std::pow(10.0, kDecimals);
    // The negated test also returns NaN unchanged, as a comparison with NaN is false. Smaller
    // values are scaled and rounded: 12.34567 becomes 12345.67, then 12346, then 12.346.
    if (!(std::fabs(Value) < 4.0e12)) return Value;
    return std::round(Value * scale) / scale;
}

void TPLLocationMapEdits::ChoosePicture(const std::string& PictureFileName)
{
    FileName = PictureFileName;
    // The read gives all four values or throws before an edge is assigned; without a side file the
    // former edges stay.
    if (const auto rect = ReadLocationMapSideFile(PictureFileName)) {
        Left = AsShown(rect->Left);
        Bottom = AsShown(rect->Bottom);
        Right = AsShown(rect->Right);
        Top = AsShown(rect->Top);
    }
}

std::vector<std::string> TPLLocationMapEdits::Check() const
{
    std::vector<std::string> messages;
    if (!CoordinatesEnabled()) return messages;
    // With Right at 10.000, a Left of 9.998 is refused and 9.990 passes.
    if (Left > Right - kMinimumExtent) messages.push_back(UIText(SPLLeftSmallerThanRight));
    if (Bottom > Top - kMinimumExtent) messages.push_back(UIText(SPLBottomSmallerThanTop));
    return messages;
}

bool TPLLocationMapEdits::Accept(TKUserInterface& UI) const
{
    const std::vector<std::string> messages = Check();
    for (const std::string& message : messages)
        UI.ShowError(message);
    // True for an empty file name too, so a map can be stored without a picture.
    return messages.empty();
}

void TPLLocationMapEdits::Store(TKLocationMap& Map) const
{
    Map.FileName = FileName;
    Map.Left = Left;
    Map.Top = Top;
    Map.Bottom = Bottom;
    Map.Right = Right;
}
