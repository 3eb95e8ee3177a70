#include "MKCharacters.h"

#include "MKTextFile.h"

namespace {

// The byte length of the character at Offset (1 for a byte that starts no valid sequence).
std::size_t CharacterLength(std::string_view s, std::size_t offset)
{
    char32_t cp = 0;
    const std::size_t length = TKTextEncoding::DecodeUtf8At(s, offset, cp);
    return length == 0 ? 1 : length;
}

}  // namespace

int CharacterCount(std::string_view s)
{
    int count = 0;
    for (std::size_t k = 0; k < s.size(); k += CharacterLength(s, k)) ++count;
    return count;
}

std::string LeftCharacters(std::string_view s, int count)
{
    std::size_t k = 0;
    for (int n = 0; n < count && k < s.size(); ++n) k += CharacterLength(s, k);
    return std::string(s.substr(0, k));
}
