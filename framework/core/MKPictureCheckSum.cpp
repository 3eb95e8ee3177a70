/*
 * Loads a picture file into memory and accepts it only when its last two bytes match a value
 * computed from the bytes before them. Control runs from IsValidPicture through LoadFile to
 * IsCheckValueValid, which compares the computed and the stored value of the shared Data, so Data
 * must be filled first. AppendCheckValue builds the same two bytes with the same helper, which
 * keeps writing and checking in step.
 */
#include "MKFileLimits.h"
#include "MKPictureCheckSum.h"

#include <filesystem>
#include <fstream>
#include <iterator>

#include "MKUtils.h"

#ifndef PYLORA_PICTURE_CHECK_MULTIPLIER
#error "PYLORA_PICTURE_CHECK_MULTIPLIER is a build setting (framework/core/CMakeLists.txt)"
#endif
static_assert(PYLORA_PICTURE_CHECK_MULTIPLIER > 0 && PYLORA_PICTURE_CHECK_MULTIPLIER < 65536,
              "the picture check multiplier is a positive 16-bit number");

namespace {

std::uint16_t CheckValueOf(const std::uint8_t* bytes, std::size_t count)
{
    std::uint16_t crc = 0;
    for (std::size_t i = 0; i < count; ++i) crc = UpdateCrc16(crc, bytes[i]);
    // Widened to 32 bits first: the largest product, 65535 x 65535 = 4294836225, still fits.
    return static_cast<std::uint16_t>((static_cast<std::uint32_t>(crc) * PYLORA_PICTURE_CHECK_MULTIPLIER) & 0xFFFF);
}

}  // namespace

std::uint32_t TKPictureCheckSum::Multiplier()
{
    return PYLORA_PICTURE_CHECK_MULTIPLIER;
}

bool TKPictureCheckSum::IsValidPicture(const std::string& fileName)
{
    FileName = fileName;
    Data.clear();
    // The opener refuses what is no regular file of a picture's size before reading it.
    return !FileName.empty() && LoadFile() && IsCheckValueValid();
}

bool TKPictureCheckSum::LoadFile()
{
    try {
        const std::string bytes = ReadFileBytes(FileName, file_kinds::Picture);
        Data.assign(bytes.begin(), bytes.end());
        return true;
    } catch (const ETextFileOpenError&) {
        return false;
    }
}

int TKPictureCheckSum::GetStoredCheckValue() const
{
    const std::size_t n = Data.size();
    // Most significant byte first, as AppendCheckValue writes it: 0x12, 0x34 gives 18 x 256 + 52 =
    // 4660.
    return n < 2 ? 0 : Data[n - 2] * 256 + Data[n - 1];
}

int TKPictureCheckSum::ComputeCheckValue() const
{
    const std::size_t n = Data.size();
    return n < 3 ? 0 : CheckValueOf(Data.data(), n - 2);
}

bool TKPictureCheckSum::IsCheckValueValid() const
{
    return Data.size() >= 2 && ComputeCheckValue() == GetStoredCheckValue();
}

std::vector<std::uint8_t> TKPictureCheckSum::AppendCheckValue(std::vector<std::uint8_t> Bytes)
{
    const std::uint16_t value = Bytes.empty() ? 0 : CheckValueOf(Bytes.data(), Bytes.size());
    Bytes.push_back(static_cast<std::uint8_t>(value >> 8));
    Bytes.push_back(static_cast<std::uint8_t>(value & 0xFF));
    return Bytes;
}
