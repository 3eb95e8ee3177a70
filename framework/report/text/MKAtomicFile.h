// Writes an output file so that a failure never leaves a partial file in place of the target:
// the bytes go to a temporary file in the same folder, which is then renamed over the target.
#pragma once

#include <filesystem>
#include <string_view>

#include "MKException.h"

PYLORA_EXCEPTION(EReportFileError, Exception);

namespace pylora {

// Raises EReportFileError naming the file when the folder cannot be written.
void WriteFileAtomically(const std::filesystem::path& target, std::string_view bytes);

// A new, empty, uniquely named file in `folder` whose name starts with `prefix`;
// the file exists when this returns.
std::filesystem::path MakeTempFile(const std::filesystem::path& folder, std::string_view prefix,
                                   std::string_view extension);

} // namespace pylora
