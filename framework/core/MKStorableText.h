// Text the project files can store.
//
// The project file, the multi-CPT file and every other file this system writes hold their text
// in Windows-1252. One rule keeps what the model holds and what its files can store the same:
//
// - Text that enters the model from outside (GEF, ".SON" and ".cpt" files, a project file saved
//   as UTF-8 by another program, the clipboard) is made storable where it enters: every character
//   Windows-1252 lacks becomes "?", and the read reports it once per field
//   (StorableTextMessage), so that the user knows what was changed.
// - Every writer that fails part-way fails the whole save with the reason (file, block, field)
//   and leaves the old file as it was (the text layer writes through a temporary file); no
//   writer reports success after writing part of a block.
//
//   std::string location = gef.Location();
//   if (MakeStorable(location)) messages.push_back(StorableTextMessage("Location name", file));
#pragma once

#include <string>
#include <string_view>

// Every character of Text that Windows-1252 cannot hold (and every byte that is no UTF-8)
// replaced by "?"; true when anything was replaced.
bool MakeStorable(std::string& Text);
// 'Field "<Field>" of <Source>: characters a project file cannot store were replaced by "?".'
std::string StorableTextMessage(std::string_view Field, std::string_view Source);
