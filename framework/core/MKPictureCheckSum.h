// The check value of a picture the program may show in place of its own (the splash picture
// beside the program). Its last two bytes hold, most significant first, (C x M) mod 65536: C the
// CRC-16 (UpdateCrc16 from 0) of all bytes before them, M the build setting
// PYLORA_PICTURE_CHECK_MULTIPLIER, which the tool that prepares the pictures uses too. A picture
// that fails the test is ignored.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class TKPictureCheckSum {
public:
    // Stores FileName; false when the file does not exist or cannot be read; otherwise
    // LoadFile and IsCheckValueValid.
    bool IsValidPicture(const std::string& FileName);
    // Data becomes the file's whole content; false when it cannot be read.
    bool LoadFile();
    // Data[n-2] x 256 + Data[n-1]; 0 for fewer than two bytes.
    int GetStoredCheckValue() const;
    // The check value Data should end with: (CRC-16 of Data[0 .. n-3], 0 when n < 3) x M mod 65536.
    int ComputeCheckValue() const;
    // Whether Data ends with its check value; a file shorter than two bytes holds none and fails.
    bool IsCheckValueValid() const;

    // The multiplier M of this build.
    static std::uint32_t Multiplier();
    // Bytes followed by their check value (for the tool that prepares pictures, and tests).
    static std::vector<std::uint8_t> AppendCheckValue(std::vector<std::uint8_t> Bytes);

    std::string FileName;
    std::vector<std::uint8_t> Data;
};
