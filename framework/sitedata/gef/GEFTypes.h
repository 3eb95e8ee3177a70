// The types the GEF reader shares with its users: its failure, its error levels and messages,
// the kinds of code and numbered records, and the memory of the parsed data block.
#pragma once

#include <cstddef>
#include <memory>
#include <string>

#include "MKException.h"

// A query of the reader with an argument it cannot answer (a column or scan that does not exist).
PYLORA_EXCEPTION(EGefError, Exception);

// Memory of the parsed data block: blocks of 4 MB and more come straight from the system (with
// large pages where it offers them), smaller ones from the heap. Large blocks given back are
// kept for reuse, up to 128 MB (the next file of a batch takes them without faulting pages in).
void* GefAllocateLarge(std::size_t bytes);
void GefFreeLarge(void* p, std::size_t bytes) noexcept;
template <class T> struct TGefLargeAllocator {
    using value_type = T;
    static constexpr std::size_t kLarge = 4u << 20;
    TGefLargeAllocator() = default;
    template <class U> TGefLargeAllocator(const TGefLargeAllocator<U>&) {}
    T* allocate(std::size_t n)
    {
        const std::size_t bytes = n * sizeof(T);
        if (bytes >= kLarge) return static_cast<T*>(GefAllocateLarge(bytes));
        return std::allocator<T>().allocate(n);
    }
    void deallocate(T* p, std::size_t n) noexcept
    {
        const std::size_t bytes = n * sizeof(T);
        if (bytes >= kLarge)
            GefFreeLarge(p, bytes);
        else
            std::allocator<T>().deallocate(p, n);
    }
    template <class U> bool operator==(const TGefLargeAllocator<U>&) const { return true; }
};

// Memory of a file's bytes, taken like that of the data block (large blocks from the system).
struct TGefBufferFree {
    std::size_t Bytes = 0;
    void operator()(char* p) const noexcept;
};
using TGefBuffer = std::unique_ptr<char[], TGefBufferFree>;
// Room for `bytes` bytes, not cleared.
TGefBuffer GefAllocateBuffer(std::size_t bytes);

// The error levels of the reader (see the file comment).
struct TGefLevel {
    static constexpr int None = -1;
    static constexpr int HeaderFatal = 1;
    static constexpr int FileFatal = 2;
    static constexpr int HeaderWarning = 3;
    static constexpr int HeaderNote = 5;
    static constexpr int DataFatal = 11;
    static constexpr int DataEmpty = 12;
    static constexpr int DataWarning = 13;
    static constexpr int DataNote = 15;
    static constexpr int ReportError = 21;
    static constexpr int ReportWarning = 23;
    static constexpr int ReportNote = 25;

    // 1, 2, 11, 12: the file cannot be read at all.
    static bool IsFatal(int level) { return level == 1 || level == 2 || level == 11 || level == 12; }
    // The levels that make a test fail.
    static bool FailsTest(int level) { return IsFatal(level) || level == ReportError || level == 22; }
    // Notes (5, 6, 15, 16, 25, 26) are not written to the error log.
    static bool IsNote(int level) { return level % 10 == 5 || level % 10 == 6; }
};

// One message of the reader: its level, the test it belongs to and the line it refers to (0: none).
struct TGefDiagnostic {
    enum class Test { Header, Data, CptReport };
    int Level = TGefLevel::None;
    Test Of = Test::Header;
    int Line = 0;
    std::string Text;
};

// Which of the four code records of a header.
enum class TGefCodeKind { Procedure, Report, Analysis, Measurement };

// Which kind of numbered header record ("#MEASUREMENTVAR= n, ...").
enum class TGefRecordKind {
    MeasurementVar,
    MeasurementText,
    AnalysisVar,
    AnalysisText,
    FilingVar,
    FilingText,
    ReportVar,
    ReportText,
    SpecimenVar,
    SpecimenText,
};
