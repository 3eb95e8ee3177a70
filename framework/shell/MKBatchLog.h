// The batch log ("Batch.log"): one line per file of a batch run and the run's own messages.
// File names are written relative to the root folder (the batch folder).
//
//   Succeeded: sub/Case 1.pli
//   Succeeded with warnings/errors: Case 2.pli, see Case 2.log
//   Failed: Case 3.pli, see Case 3.log
//   Batch calculation aborted by user
#pragma once

#include <string>
#include <vector>

class TKBatchLog {
public:
    // The absolute path of the batch folder.
    std::string RootFolder;
    std::vector<std::string> Lines;

    // "Succeeded: " + rel, or with warnings "Succeeded with warnings/errors: " + rel + ", see " + log.
    void AddSuccess(const std::string& InputFileName, bool WithWarnings);
    // "Failed: " + rel + ", see " + log.
    void AddFailure(const std::string& InputFileName);
    // "Failed: " + rel (+ ", see " + log when WithLog).
    void AddFileFailure(const std::string& FileName, bool WithLog);
    // "Batch calculation aborted by user".
    void AddAborted();
    void Add(const std::string& Line) { Lines.push_back(Line); }
    bool Empty() const { return Lines.empty(); }
    void Clear() { Lines.clear(); }

    // FileName relative to RootFolder ("/" separated); the name as given when RootFolder is empty.
    std::string Relative(const std::string& FileName) const;
    // The name without folder of the project log of InputFileName (its extension ".log").
    static std::string LogName(const std::string& InputFileName);

    // Writes the lines (CR LF, through a temporary file); ETextFileError when that fails.
    void SaveToFile(const std::string& FileName) const;
};
