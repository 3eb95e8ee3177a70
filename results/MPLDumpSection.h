// The frame of every Boolean section reader of the results dump: the body runs, and any failure
// inside it is recorded with its place (TPLDumpFile::Fail) and reported as false.
#pragma once

#include <exception>
#include <new>

#define PYLORA_DUMP_SECTION(F, Name, ...)                                                                    \
    try {                                                                                                    \
        __VA_ARGS__;                                                                                         \
        return true;                                                                                         \
    } catch (const std::bad_alloc&) {                                                                        \
        return Fail(F, Name, "not enough memory");                                                           \
    } catch (const std::exception& e) {                                                                      \
        return Fail(F, Name, e.what());                                                                      \
    }
