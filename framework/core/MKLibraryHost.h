// The program's helper that runs a library's code in a process of its own: the version probe of
// a library and the calculation kernel. The helper is a small program of its own, started afresh
// for each process (never a copy of the calling program: a copy made while other threads of the
// program hold a lock, of the memory allocator or of any library, may wait on that lock for ever).
//
// It lies in the program's folder, or beside the library it runs: whoever may write there chooses
// the library's code already, so that folder gives the helper no trust the library does not have.
#pragma once

#include <string>

#include <sys/types.h>

// "pylora-library-host"
extern const char* const kLibraryHostFileName;

// The process that runs the library's code, with ChildFd (the child's end of a pair whose other
// end is ParentFd) as its descriptor: the helper in Mode where there is one (the program
// folder's, else the one beside an absolutely named library), else a copy of this process that
// calls Copy(ChildFd, LibraryPath), which must not return. Either ends with the program and
// ignores an interrupt (SIGINT reaches the helper blocked, so that it can ignore it before
// anything can end it). The child's pid, or -errno.
using TLibraryProcessBody = void (*)(int Fd, const std::string& LibraryPath);
pid_t StartLibraryProcess(const char* Mode, const std::string& LibraryPath, int ChildFd, int ParentFd,
                          TLibraryProcessBody Copy);

// True when StartLibraryProcess would start the helper for the library at LibraryPath (not a copy
// of this process).
bool HasLibraryHost(const std::string& LibraryPath);

// The helper's side: the program's descriptor (3) once the helper is sure its parent lives and
// that it ends with it; -1 when the arguments are not the program's (argc, argv as main's).
int AttachLibraryHost(int Argc, char** Argv);
