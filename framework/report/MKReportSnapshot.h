// The report snapshot file (".ndr"): the laid-out page list written field by field, so that
// the results window and the preview can show a rendered report without laying it out again.
// Reading gives back a page list equal to the one written.
//
// Layout: the signature "PYLORA-NDR" and a format version (32-bit), then every field of
// TReportPages in order; integers little-endian, doubles as their 64-bit IEEE patterns,
// strings and lists with a 32-bit length in front. Readers check every length against the
// bytes that are left, so a damaged file raises an error and never allocates wildly.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "MKException.h"
#include "MKReportPages.h"

PYLORA_EXCEPTION(EReportSnapshotError, Exception);

inline constexpr const char* kSnapshotExtension = ".ndr";

std::string SerializeReportSnapshot(const TReportPages& report);
// `name` stands for the file in error messages.
TReportPages ParseReportSnapshot(std::string_view bytes, const std::string& name = "<snapshot>");

// Writes through a temporary file in the target folder.
void WriteReportSnapshot(const TReportPages& report, const std::filesystem::path& path);
// The same file of a report whose pages are laid out again one by one as they are written.
void WriteReportSnapshot(TReportPageProvider& pages, const std::filesystem::path& path);
// Raises EReportSnapshotError naming the file when it cannot be read or is damaged.
TReportPages ReadReportSnapshot(const std::filesystem::path& path);
// The file's report with only its pages' numbers held: every page is checked now and read from
// the file again when it is asked for, and so is every picture's pixels (the file must stay
// while the result is in use). The same errors as ReadReportSnapshot; a page whose bytes changed
// since, or a picture the file no longer holds, raises one as well.
std::unique_ptr<TReportPageProvider> OpenReportSnapshot(const std::filesystem::path& path);
