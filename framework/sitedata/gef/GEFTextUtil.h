// Small text routines of the GEF reader's sources (not for other users).
#pragma once

#include <string>
#include <string_view>

namespace gefutil {

inline bool IsBlank(char c)
{
    return c == ' ' || c == '\t';
}

inline bool IsLineEnd(char c)
{
    return c == '\n' || c == '\r';
}

inline std::string_view TrimView(std::string_view s)
{
    std::size_t b = 0, e = s.size();
    while (b < e && (IsBlank(s[b]) || s[b] == '\r' || s[b] == '\n'))
        ++b;
    while (e > b && (IsBlank(s[e - 1]) || s[e - 1] == '\r' || s[e - 1] == '\n'))
        --e;
    return s.substr(b, e - b);
}

inline std::string Upper(std::string_view s)
{
    std::string r(s);
    for (char& c : r)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return r;
}

inline std::string Num(long long v)
{
    return std::to_string(v);
}

// A short quotation of file text for messages.
inline std::string Quote(std::string_view s)
{
    std::string t(TrimView(s));
    if (t.size() > 60) t = t.substr(0, 57) + "...";
    return "'" + t + "'";
}

} // namespace gefutil
