// The temporary files of a target whose every writer writes it under one lock: the hidden results
// of a project's run (the project's lock) and Batch.log (its own lock). Whoever holds that lock
// knows that no writer of the target runs, so a temporary file of the target that stands was left
// by a writer that is gone (killed), whatever its age, and can go.
#pragma once

#include <filesystem>

class TKProjectFiles;

// Removes the temporary files of Target (the names TempFileNameFor gives it, any tag; regular
// files only). Only for a caller that holds the lock under which Target is written. A target
// whose temporary names are shortened (a name near the folder's limit) is left to the general
// clean-up, as a shortened name may be another target's. Never throws; the number removed.
int RemoveTempFilesUnderLock(const std::filesystem::path& Target);

// Removes the hidden files of a run of Project (its RunFiles() and their temporary files): what a
// killed run left. Only for a caller that holds the project's lock. Never throws.
void RemoveRunFiles(const TKProjectFiles& Project) noexcept;
