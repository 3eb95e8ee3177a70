/*
 * Lists level, original qc and reduced qc of a CPT copy in a read-only grid. SetCPT must come
 * before showing and only stores a pointer, so the copy has to outlive the dialog. FormShow sets
 * up the three columns, and FillTable writes the rows from FirstListedRow onward.
 */
#include "PLCPTShowReducedValuesDlg.h"

#include <QHeaderView>
#include <QTableView>

#include "MKCPTData.h"
#include "MKNumbers.h"
#include "PLCPTPagesStrings.h"
#include "PLParameters.h"

TPLCPTShowReducedValuesDlg::TPLCPTShowReducedValuesDlg(QWidget* parent) : TKTableDlg(parent)
{
    setObjectName("CPTShowReducedValuesDlg");
    setWindowTitle(QString::fromStdString(UIText(SPLReducedCPTValuesCaption)));
    resize(368, 404);
    Grid().CheckEmptyCells = true;
    StretchEnabled = false;
    SetMinRows(2);
    SetToolbarVisible(false);
}

void TPLCPTShowReducedValuesDlg::SetCPT(const TKCPTData* CPT)
{
    cpt_ = CPT;
}

int TPLCPTShowReducedValuesDlg::FirstListedRow(const TKCPTData& CPT)
{
    const int rows = CPT.GetRowCount();
    // Stops at the first row whose qc, level and friction number are all valid. If no row
    // qualifies the last one is returned, and a CPT without rows gives 1, so FillTable tests for
    // an empty CPT beforehand.
    int first = 1;
    while (first < rows &&
           !(TKCPTData::IsValidValue(CPT.GetQc(first), CPT.QcVoid) &&
             TKCPTData::IsValidValue(CPT.GetLevel(first), CPT.LevelVoid) &&
             TKCPTData::IsValidValue(CPT.GetFrictionNumber(first), CPT.FrictionNumberVoid)))
        ++first;
    return first;
}

void TPLCPTShowReducedValuesDlg::FormShow()
{
    TKTableGrid& g = Grid();
    const TPLParameters& p = ProductParameters();
    g.SetColumnCount(3);
    const char* names[] = {"CPTDepth", "sQc", "sQcReduced"};
    for (int c = 1; c <= 3; ++c) {
        g.SetColumnFromParameter(c, p, names[c - 1], c == 1, c == 1, c == 1, false);
        // Three heading lines: "qc-value", "(reduced)", "[MPa]".
        std::string caption = c == 1 ? UIText(SPLLevelHeading) : p.GetCaption(names[c - 1], 1);
        // Only the blank before the bracket is replaced: "qc-value (reduced)" becomes
        // "qc-value@(reduced)". A caption without a bracket stays whole.
        const std::size_t bracket = caption.find(" (");
        if (bracket != std::string::npos)
            caption[bracket] = '@';
        SetColumnHeading(c, caption, p.GetUnit(c == 1 ? "Depth" : names[c - 1], 1), 9, 92, 3);
        g.Column(c).ReadOnly = true;
    }
    TableTopGrid()->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    const QSize designed = size();
    TKTableDlg::FormShow();
    resize(designed.width(), height());
    SetReadOnly(true);
    SetCopyButtonVisible(true);
}

void TPLCPTShowReducedValuesDlg::FillTable()
{
    TKTableGrid& g = Grid();
    if (!cpt_ || cpt_->GetRowCount() == 0) {
        g.SetRowCount(0);
        return;
    }
    const TPLParameters& p = ProductParameters();
    const int first = FirstListedRow(*cpt_);
    const int rows = cpt_->GetRowCount();
    // With 10 rows and a first listed row of 4 the grid gets 7 rows, and CPT row 4 lands in grid
    // row 1.
    g.SetRowCount(rows - first + 1);
    const char sep = GetDecimalSeparator();
    for (int r = first; r <= rows; ++r) {
        const int row = r - first + 1;
        g.SetCell(1, row, FloatToStrF(cpt_->GetLevel(r), ffFixed, 18, p.GetDecimals("CPTDepth"), sep));
        // In this copy the friction number field carries the qc from before the reduction, while
        // the qc field holds the reduced value. That is also why FirstListedRow tests the friction
        // number.
        g.SetCell(2, row, FloatToStrF(cpt_->GetFrictionNumber(r), ffFixed, 18, p.GetDecimals("sQc"), sep));
        g.SetCell(3, row, FloatToStrF(cpt_->GetQc(r), ffFixed, 18, p.GetDecimals("sQcReduced"), sep));
    }
}
