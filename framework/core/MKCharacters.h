// Lengths of texts in characters rather than bytes: the limits on names and cells count what
// the user sees, and a text cut to a limit never ends in half a letter.
#pragma once

#include <string>
#include <string_view>

// The number of characters of S: a UTF-8 sequence counts once, a byte that is no UTF-8 once.
int CharacterCount(std::string_view s);
// The first Count characters of S (all of S when it is shorter); never cuts a UTF-8 sequence.
std::string LeftCharacters(std::string_view s, int count);
