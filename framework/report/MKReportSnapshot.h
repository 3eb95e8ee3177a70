// The report snapshot file (".ndr"): the laid-out page list written field by field, so that
// the results window and the preview can show a rendered report without laying it out again.
// Reading gives back a page list equal to the one written.
//
// Layout: the signature "PYLORA-NDR" and a format version (32-bit), then every field of
// TReportPages in order, each picture once; integers little-endian, doubles as their 64-bit IEEE
// patterns, strings and lists with a 32-bit length in front. Each page holds its numbers and
// fonts once, in two tables, and its items name them by their place (numbers of 7-bit groups),
// so that an item takes some ten bytes beside its text. Readers check every length against the
// bytes that are left, so a damaged file raises an error and never allocates wildly.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "MKException.h"
#include "MKFileLimits.h"
#include "MKReportPages.h"

PYLORA_EXCEPTION(EReportSnapshotError, Exception);

inline constexpr const char* kSnapshotExtension = ".ndr";

// What a snapshot may take. A report is made from one results dump: its pages hold the dump's
// input echo and results as text, a cell per value with its position and font, and the rules
// and boxes of its tables. A dump row of a dozen values, some 55 bytes, becomes a table row of
// a dozen texts of about ten bytes beside the value, and its rules and boxes: the largest report
// measured (1,057,000 rows of the preliminary design, 20,869 pages) takes 525.6 MB of pages for
// its 65.4 MB dump, 8.0 bytes a byte; kSnapshotBytesPerDumpByte lies above it. The pictures come
// on top, each stored once: a report draws one per profile of the largest project and three
// plan views, (350 + 3) pictures of 1600 x 1100 pixels of 3 bytes (1,777 MB), and the company
// logo: 2 GB. The limit follows the results dump's limit (ResultsFileKind), and the writer holds
// it: a report whose snapshot would be larger is refused as it is written, so that every
// snapshot the program writes opens again.
inline constexpr std::uint64_t kSnapshotBytesPerDumpByte = 12;
inline constexpr std::uint64_t kMaxSnapshotPictureBytes = std::uint64_t(2) << 30;
TKFileKind ReportSnapshotFileKind();

std::string SerializeReportSnapshot(const TReportPages& report);
// `name` stands for the file in error messages.
TReportPages ParseReportSnapshot(std::string_view bytes, const std::string& name = "<snapshot>");

// Writes through a temporary file in the target folder.
void WriteReportSnapshot(const TReportPages& report, const std::filesystem::path& path);
// The same file of a report whose pages are laid out again one by one as they are written.
// Turn, when given, is called as the file goes out (each 64 KiB written) and before its commit:
// the caller's status window keeps its turns while a large report is written. What Turn throws
// reaches the caller, and no file is left. Such a file is a window's own: its commit does not
// wait for the disk.
void WriteReportSnapshot(TReportPageProvider& pages, const std::filesystem::path& path,
                         std::function<void()> Turn = {});
// Raises EReportSnapshotError naming the file when it cannot be read or is damaged.
TReportPages ReadReportSnapshot(const std::filesystem::path& path);
// The file's report with only its pages' numbers held: every page is checked now and read from
// the file again when it is asked for, and so is every picture's pixels (the file must stay
// while the result is in use). The same errors as ReadReportSnapshot; a page whose bytes changed
// since, or a picture the file no longer holds, raises one as well.
std::unique_ptr<TReportPageProvider> OpenReportSnapshot(const std::filesystem::path& path);
