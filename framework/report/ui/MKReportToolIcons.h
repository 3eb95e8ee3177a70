// The tool-button pictures of the report windows, drawn by the program itself.
#pragma once

#include <QIcon>

enum class TKReportToolIcon { ZoomIn, ZoomOut, ZoomPage, ZoomPageWidth, First, Previous, Next, Last };

QIcon ReportToolIcon(TKReportToolIcon kind);
