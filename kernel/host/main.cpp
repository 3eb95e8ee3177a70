// pylora-library-host: runs a library's code in a process of its own for the program that starts
// it (MKLibraryHost.h): "probe" reads the library's version, "kernel" serves the calculation
// kernel's exports. The program passes its descriptor as 3.
//
//   pylora-library-host probe|kernel <program's pid> <library path>
#include <cstdio>
#include <cstring>
#include <string>

#include "MKDllErrors.h"
#include "MKLibraryHost.h"
#include "PLKernelProcess.h"

int main(int argc, char** argv)
{
    const int fd = AttachLibraryHost(argc, argv);
    if (fd < 0) {
        std::fprintf(stderr, "%s is started by the program: %s probe|kernel <pid> <library>\n",
                     kLibraryHostFileName, kLibraryHostFileName);
        return 2;
    }
    if (std::strcmp(argv[1], "probe") == 0) ServeLibraryProbe(fd, argv[3]);
    if (std::strcmp(argv[1], "kernel") == 0) ServeKernelProcess(fd, argv[3]);
    std::fprintf(stderr, "%s: unknown task %s\n", kLibraryHostFileName, argv[1]);
    return 2;
}
