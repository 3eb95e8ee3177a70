// The two headers in front of a placeable 16-bit metafile's records, for every metafile writer
// (the drawing export and the framed sheet's metafile).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// The placeable header (the picture's bounds Width x Height in logical units and their units per
// inch, with its checksum) and the metafile header (Objects, the longest record in words),
// followed by Records (ending with the end-of-file record).
inline std::string WmfFileBytes(std::uint16_t Width, std::uint16_t Height, std::uint16_t UnitsPerInch,
                                std::uint16_t Objects, std::uint32_t MaxRecordWords, const std::string& Records)
{
    std::string out;
    const auto u16 = [&out](unsigned v) {
        out += static_cast<char>(v & 0xFF);
        out += static_cast<char>((v >> 8) & 0xFF);
    };
    const auto u32 = [&u16](std::uint32_t v) {
        u16(v & 0xFFFF);
        u16(v >> 16);
    };
    u32(0x9AC6CDD7u);
    u16(0);
    u16(0);
    u16(0);
    u16(Width);
    u16(Height);
    u16(UnitsPerInch);
    u32(0);
    unsigned sum = 0;
    for (std::size_t i = 0; i < out.size(); i += 2)
        sum ^= unsigned(std::uint8_t(out[i])) | (unsigned(std::uint8_t(out[i + 1])) << 8);
    u16(sum);
    u16(1);
    u16(9);
    u16(0x0300);
    u32(static_cast<std::uint32_t>(9 + Records.size() / 2));
    u16(Objects);
    u32(MaxRecordWords);
    u16(0);
    return out + Records;
}
