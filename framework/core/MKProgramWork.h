// The program's long work: a calculation, an import of several files, a report output or a save
// of a large project owns the program while it runs. The work holds one state, "working on
// project P", for its whole length; while it holds it the main window's command dispatcher
// (MKCommandTable.h) refuses every command but the work's own Cancel, and the windows take no
// input but the work's window (its wait or status window and the boxes it asks):
//
//   TKProgramWork work(TKWorkKind::Calculation, Globals().InputFileName);
//   ... the run; what it writes is named from what it captured at its start ...
//   // the destructor ends the work
//
// A work started while another one holds the program is refused (Refused), so a second Start of
// the same project never runs inside the first one's abort query. The state is the process's:
// one program, one work at a time (what a work does within itself, the save a calculation makes
// first, the report a calculation shows at its end, is part of that work and takes none of its
// own).
#pragma once

#include <functional>
#include <string>

enum class TKWorkKind { Calculation, Import, ReportOutput, Save };

class TKProgramWork {
public:
    // The id of the command that cancels the work (its wait or status window's Cancel or Abort):
    // the one command the dispatcher runs while the program works.
    static constexpr const char* kCancelCommand = "WorkCancel";
    // The property (true) of a window that is not modal but belongs to the work (a report's page
    // status window): it takes input while the program works, as the modal ones do.
    static constexpr const char* kWindowProperty = "pyloraWorkWindow";

    // Takes the program for work of Kind on Project (its input file; '' for an untitled one),
    // unless a work holds it already (Refused, and nothing is taken).
    TKProgramWork(TKWorkKind Kind, std::string Project);
    ~TKProgramWork();
    TKProgramWork(const TKProgramWork&) = delete;
    TKProgramWork& operator=(const TKProgramWork&) = delete;

    bool Refused() const { return refused_; }
    TKWorkKind Kind() const { return kind_; }
    const std::string& Project() const { return project_; }

    // The work that holds the program now; null when it is idle.
    static const TKProgramWork* Current() { return current_; }
    static bool IsBusy() { return current_ != nullptr; }

    // Told when a work takes the program (true) and when it gives it back (false): the windows
    // take the input away from everything but the work's own window, and give it back.
    static inline std::function<void(bool Begins)> OnChange;

private:
    static inline TKProgramWork* current_ = nullptr;
    TKWorkKind kind_;
    std::string project_;
    bool refused_ = false;
    bool nested_ = false;
};
