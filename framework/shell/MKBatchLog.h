// The batch log ("Batch.log"): one line per file of a batch run and the run's own messages.
// File names are written relative to the root folder (the batch folder).
//
//   Succeeded: sub/Case 1.pli
//   Succeeded with warnings/errors: Case 2.pli, see Case 2.log
//   Failed: Case 3.pli, see Case 3.log
//   Batch calculation aborted by user
//
// Batch.log keeps the lines of earlier runs: each run adds its own after them, the first one after
// an empty line, so that every run's verdicts stay readable (the newest at the end; the oldest
// runs go once the earlier lines pass 1 MiB). A log that has grown past 16 MiB (another program
// wrote to it) keeps its last lines, and its first line then says that the oldest were dropped. Two runs on one folder at once add their lines
// between each other's, under the log's lock.
//
// Each file has one verdict: a failure of a later step of a file that had succeeded (its report
// could not be written) takes the place of its success line. Control characters in names (a
// newline, a terminal escape) are written escaped ("\n", "\x1b"), so a name can neither forge a
// line nor reach a terminal as a command.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

class TKBatchLog {
public:
    // The absolute path of the batch folder.
    std::string RootFolder;
    std::vector<std::string> Lines;
    // Told of every line that is no success, as it is added; InputFileName is the file whose log
    // holds the cause ('' when the line names its cause itself).
    std::function<void(const std::string& Line, const std::string& InputFileName)> OnFailure;

    // "Succeeded: " + rel, or with warnings "Succeeded with warnings/errors: " + rel + ", see " + log.
    void AddSuccess(const std::string& InputFileName, bool WithWarnings);
    // "Failed: " + rel + ", see " + log.
    void AddFailure(const std::string& InputFileName);
    // "Failed: " + rel (+ ", see " + log when WithLog).
    void AddFileFailure(const std::string& FileName, bool WithLog);
    // "Batch calculation aborted by user".
    void AddAborted();
    // A line of the run itself (a failure: every success has its own operation).
    void Add(const std::string& Line) { AddLine(Line, std::string()); }
    bool Empty() const { return Lines.empty(); }
    void Clear() { Lines.clear(); }

    // FileName relative to RootFolder ("/" separated); the name as given when RootFolder is empty;
    // control characters escaped (EscapeName).
    std::string Relative(const std::string& FileName) const;
    // Name with every control character escaped: "\n", "\r", "\t", others "\x" and two hex digits.
    static std::string EscapeName(const std::string& Name);
    // Text with every control character but the line ends (CR, LF) escaped as in EscapeName.
    static std::string EscapeControls(const std::string& Text);
    // The name without folder of the project log of InputFileName (its extension ".log").
    static std::string LogName(const std::string& InputFileName);

    // Adds the lines not yet written to FileName after the lines it holds (CR LF, through a
    // temporary file; UTF-8 when a name holds letters that Windows-1252 lacks), under the log's
    // lock (a hidden ".Batch.log.lock" beside it, as a project's); the temporary files a killed
    // writer left are removed then. ETextFileError when the file cannot be written (the lines
    // stay to be written by the next call).
    void SaveToFile(const std::string& FileName);
    // How much of the earlier runs' lines a log keeps (bytes).
    static constexpr std::size_t kEarlierRunsLimit = 1u << 20;
    // The first line of a log whose oldest lines were dropped because it passed 16 MiB.
    static constexpr std::string_view kDroppedLinesNote =
        "(The oldest lines of this log were dropped: it had grown past 16 MiB.)";

private:
    void AddLine(const std::string& Line, const std::string& InputFileName);
    // A failure verdict of File (relative name): false when File has its failure line already;
    // a success line of it is taken away.
    bool TakeVerdict(const std::string& File);

    // What was written: the file, the lines of this log in it, the file's lines as written and
    // how the file stood then (a file changed since, by another run, is read again).
    std::string savedTo_;
    std::size_t savedCount_ = 0;
    std::vector<std::string> fileLines_;
    bool droppedLines_ = false; // the file read had passed the limit: only its last lines were kept
    struct TFileId {
        unsigned long long Device = 0, Inode = 0, Size = 0;
        long long ChangeSeconds = 0, ChangeNanoseconds = 0;
        bool operator==(const TFileId&) const = default;
    } fileId_;

    // The file of the last verdict line and its index in Lines.
    std::string verdictFile_;
    std::size_t verdictIndex_ = 0;
    bool verdictFailed_ = false;
};
