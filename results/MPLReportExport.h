// The calculation report of a project written to a file without any window: for batch runs and
// tools.
//
//   ExportCalculationReport("case.pli", kReportExportPdf);   // reads "case.pld", writes "case.pdf"
#pragma once

#include <functional>
#include <future>
#include <string>

#include "MKReportPages.h"

class TKReportDumpFile;
class TKReportSettings;

// Answers the report's picture requests (the document, the picture to fill, the section id).
using TReportPictureProvider = std::function<void(TKReportDumpFile&, TReportPicture&, const std::string&)>;
// Starts drawing a request's picture beside the report's thread (TKReportDumpFile::OnPictureAhead).
using TReportPictureAhead = std::function<std::future<TReportPicture>(TKReportDumpFile&, const std::string&)>;

inline constexpr int kReportExportText = 1;
inline constexpr int kReportExportPdf = 2;

// Builds the report of the results dump beside InputFileName (its name with ".pld"), lays it out
// on A4 and writes it as InputFileName's base name with ".txt" (kReportExportText) or ".pdf"
// (kReportExportPdf), or as TargetFile when given (its extension chooses PDF, RTF or text).
// Settings null: the process-wide report settings when they exist. Returns the file written.
// EReportDumpFileError "Result could not be read." (and the reader's message) when the dump
// cannot be read; a failed write raises the writer's error and leaves no file behind. Pictures
// come from Pictures when given; without it the picture sections stay empty. AbortQuery, when
// given, is asked before every section; true stops the export with EKCalculationAbort
// "Generation of report aborted by user" (no file is left). DumpFile, when given, is the results
// dump read instead of the one beside InputFileName. PicturesAhead, when given, draws pictures
// ahead of their sections beside the export's thread (the same pictures Pictures gives).
std::string ExportCalculationReport(const std::string& InputFileName, int ExportMode,
                                    TKReportSettings* Settings = nullptr, const std::string& TargetFile = {},
                                    const TReportPictureProvider& Pictures = {},
                                    const std::function<bool()>& AbortQuery = {}, const std::string& DumpFile = {},
                                    const TReportPictureAhead& PicturesAhead = {});
