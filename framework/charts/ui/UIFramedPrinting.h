// Framed printing of the graph and chart windows: the page frame with its title block (the
// project settings and company data of the process) around every printed and previewed drawing.
//
//   InstallFramedGraphPrinting();     // at start-up: every graph window prints inside the frame
//
// The chart window prints through TKChartForm::PrintActionExecute and its preview (below), which
// render each visible chart into its share of the frame's drawing area.
#pragma once

#include <QRectF>

#include "UIGraphForm.h"

class QPainter;
class TKChartForm;
class TKPageFrame;
class TKProjectSettings;

// The graph windows' print frame: the page frame drawn on the printed page (the page already lies
// inside the margins of page 1, so the frame's border runs along it); returns the drawing area.
TKGraphPrintFrame FramedGraphPrint();
// Installs it for every graph window (TKGraphForm::SetPrintFrame).
void InstallFramedGraphPrinting();

// The visible charts of a chart window rendered into an area, stacked or side by side as on
// screen (device pixels of the painter).
void RenderChartsInto(TKChartForm& form, QPainter& painter, const QRectF& area);
