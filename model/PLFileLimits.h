// The size limits of a project's input file and of its results dump, derived from what the writer
// writes for the largest project the validation lets through. A file larger than its limit is
// refused on opening; a save or a run whose file would be larger is refused before the file
// replaces anything (TPLGlobals::WriteInputFile, the results dump's writer), so that every file
// the program writes opens again.
#pragma once

#include <cstdint>

#include "MKFileLimits.h"
#include "PLGeometry1DWithCPTList.h"
#include "PLPositionList.h"

namespace project_file_limits {

constexpr std::uint64_t kMB = std::uint64_t(1) << 20;
constexpr std::uint64_t RoundUpToMB(std::uint64_t Bytes)
{
    return (Bytes + kMB - 1) / kMB * kMB;
}

// One measured row of a CPT as the CPT writer writes it: level and qc in fields of 12 (three
// decimals), friction, pore pressure and friction number in fields of 15 (six decimals), one
// blank between fields, CR LF: 12 + 1 + 12 + 3 x (1 + 15) + 2 = 75 bytes for the widest CPT
// (five columns). A value fits its field up to 99,999,999 in size.
constexpr std::uint64_t kCPTRowBytes = 12 + 1 + 12 + 3 * (1 + 15) + 2;
// Everything of a CPT beside its rows: about 90 tag lines of names, header values and texts
// (8 KB in the shipped examples), allowed 64 KB.
constexpr std::uint64_t kCPTHeaderBytes = 64 * 1024;
// A profile: 20 value lines and per layer (at most kMaxProfileLayers) a few lines of its
// soil's name and levels: 4 KB + 500 x 256 bytes.
constexpr std::uint64_t kProfileBytes = 4 * 1024 + std::uint64_t(kMaxProfileLayers) * 256;
// The other sections together: the soil collection, 3 x 100 pile and foundation types,
// 3 x kMaxPositions positions, 200 loads, the options, the calculation control and the
// location map, in the examples 60 KB together, allowed 16 MB.
constexpr std::uint64_t kOtherSectionsBytes = 16 * kMB;

// 350 CPTs of 25,000 rows: 656,250,000 bytes of rows, 350 x 64 KB of CPT headers, 350 profiles
// of 129 KB and 16 MB for the rest: 742,198,416 bytes, 708 MB (MB of 2^20 bytes throughout).
constexpr std::uint64_t kLargestProjectBytes =
    std::uint64_t(kMaxProjectCPTs) * (std::uint64_t(kMaxConeMeasurements) * kCPTRowBytes + kCPTHeaderBytes) +
    std::uint64_t(kMaxProjectProfiles) * kProfileBytes + kOtherSectionsBytes;

// The results a run adds to the input echo in the dump. The validation does not bound them on its
// own: the tension-pile tables alone may hold a line per CPT, pile type, pile group and level
// (350 x 100 x 200 x 151). They are allowed 1,024 MB, so that a dump of 2 GB is refused unread; the
// dump's writer holds the same limit, so that a run whose dump would be larger fails and leaves
// no dump, and every dump the program makes opens again.
constexpr std::uint64_t kResultsBytes = 1024 * kMB;

} // namespace project_file_limits

// The largest project input file that is read: the largest legal project, rounded up to a MB.
inline constexpr std::uint64_t kMaxProjectFileBytes =
    project_file_limits::RoundUpToMB(project_file_limits::kLargestProjectBytes);
// The largest results dump that is read: its input echo (a project file's body) and the results.
inline constexpr std::uint64_t kMaxDumpFileBytes = kMaxProjectFileBytes + project_file_limits::kResultsBytes;

static_assert(kMaxProjectFileBytes > std::uint64_t(kMaxProjectCPTs) * kMaxConeMeasurements *
                                         project_file_limits::kCPTRowBytes);
// A 2 GB file is refused before it is read.
static_assert(kMaxDumpFileBytes < (std::uint64_t(2) << 30));

namespace file_kinds {
// Both are written back by the program (a save, a run): a link in their place is not followed.
inline constexpr TKFileKind ProjectInput{"project input file", kMaxProjectFileBytes, TKLinkRule::Refuse};
inline constexpr TKFileKind ResultsDump{"results dump", kMaxDumpFileBytes, TKLinkRule::Refuse};
} // namespace file_kinds
