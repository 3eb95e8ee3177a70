/*
 * Edits the project's slopes in a grid, next to a painted cross-section that explains the letters
 * B, L and H. FillTable copies the slopes into the grid, and StoreTable writes the grid back and
 * then fills it again from what was stored. In between, rows that are added or inserted are marked
 * as new once the base page has made them, which separates them from rows that still stand for a
 * stored slope. Names are kept unique while the user moves through the cells and edits them.
 */
#include "PLSlopeTableDlg.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include "MKMessageDialog.h"
#include "MKTableGrid.h"
#include "PLGlobals.h"
#include "PLGridPageRules.h"
#include "PLGridPagesStrings.h"
#include "PLSlopes.h"

namespace {

// A slope in section: the footing on the crest, the berm B to the crest's edge, the slope
// running down over the length L and the height H, each dimension with its letter.
class TPLSlopePicture : public QWidget {
public:
    explicit TPLSlopePicture(QWidget* Parent) : QWidget(Parent)
    {
        setObjectName("SlopePicture");
        setMinimumSize(300, 200);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // Everything is placed by fractions of the widget's size, so the drawing scales with it.
        // At 300 by 200 the crest level lies at y 70 and the foot at y 150, the footing runs from
        // x 24 to 84, and the slope from x 156 to 246.
        const double w = width(), h = height();
        const double top = h * 0.35, bottom = h * 0.75;
        const double footL = w * 0.08, footR = w * 0.28, crest = w * 0.52, toe = w * 0.82;
        QPainterPath ground;
        ground.moveTo(0, top);
        ground.lineTo(crest, top);
        ground.lineTo(toe, bottom);
        ground.lineTo(w, bottom);
        ground.lineTo(w, h);
        ground.lineTo(0, h);
        ground.closeSubpath();
        p.fillPath(ground, QColor(0xDD, 0xC8, 0x9A));
        p.setPen(QPen(QColor(90, 70, 40), 2));
        p.drawPolyline(QPolygonF({QPointF(0, top), QPointF(crest, top), QPointF(toe, bottom), QPointF(w, bottom)}));
        // The footing on the crest.
        p.setPen(QPen(Qt::black, 1));
        p.setBrush(QColor(170, 170, 170));
        p.drawRect(QRectF(footL, top - 18, footR - footL, 18));
        // Dimensions.
        QPen dim(QColor(0, 70, 160), 1);
        p.setPen(dim);
        QFont f = font();
        f.setBold(true);
        p.setFont(f);
        // Draws a line with a head at both ends and the label centred on the point at. d is the
        // unit vector from a to b and n is perpendicular to it; the length is taken as at least 1,
        // so coinciding points do not divide by zero. For B at 300 by 200, from (84, 40) to (156,
        // 40), d is (1, 0), and the left head runs from (84, 40) to (91, 43) and (91, 37).
        auto arrow = [&](QPointF a, QPointF b, const QString& label, QPointF at) {
            p.drawLine(a, b);
            const QPointF d = (b - a) / std::max(1.0, std::hypot(b.x() - a.x(), b.y() - a.y()));
            const QPointF n(-d.y(), d.x());
            for (auto [tip, dir] : {std::pair{a, d}, std::pair{b, -d}}) {
                p.drawLine(tip, tip + 7 * dir + 3 * n);
                p.drawLine(tip, tip + 7 * dir - 3 * n);
            }
            p.drawText(QRectF(at.x() - 20, at.y() - 10, 40, 20), Qt::AlignCenter, label);
        };
        arrow(QPointF(footR, top - 30), QPointF(crest, top - 30), "B", QPointF((footR + crest) / 2, top - 42));
        p.drawLine(QPointF(footR, top - 36), QPointF(footR, top - 20));
        p.drawLine(QPointF(crest, top - 36), QPointF(crest, top - 2));
        arrow(QPointF(crest, bottom + 24), QPointF(toe, bottom + 24), "L", QPointF((crest + toe) / 2, bottom + 38));
        p.drawLine(QPointF(toe, bottom + 2), QPointF(toe, bottom + 30));
        p.drawLine(QPointF(crest, top + 2), QPointF(crest, bottom + 30));
        arrow(QPointF(toe + 24, top), QPointF(toe + 24, bottom), "H", QPointF(toe + 40, (top + bottom) / 2));
        p.drawLine(QPointF(crest + 4, top), QPointF(toe + 30, top));
    }
};

} // namespace

TPLSlopeTableDlg::TPLSlopeTableDlg(QWidget* Parent) : TPLGridPage(Parent)
{
    setObjectName("PLSlopeTableDlg");
    SetEditButtonsVisible(false);
    SetupSlopeColumns(Grid(), GetInterfaceLanguage());
    // The drawing and the note on the right of the table.
    auto* side = new QWidget(ClientPanel());
    side->setObjectName("PicturePanel");
    side->setFixedWidth(319);
    auto* column = new QVBoxLayout(side);
    column->addWidget(new TPLSlopePicture(side));
    note_ = new QLabel(side);
    note_->setObjectName("NoteLabel");
    note_->setWordWrap(true);
    column->addWidget(note_);
    column->addStretch(1);
    if (auto* tablePanel = ClientPanel()->findChild<QWidget*>("TablePanel"))
        if (auto* row = qobject_cast<QHBoxLayout*>(tablePanel->layout()))
            row->addWidget(side);
    // Comes after the label is made, because SetLanguageTexts writes to note_ without testing it.
    SetLanguageTexts();
}

void TPLSlopeTableDlg::SetLanguageTexts()
{
    TPLGridPage::SetLanguageTexts();
    setWindowTitle(QString::fromStdString(UIText(SPLSlopeCaption)));
    note_->setText(QString::fromStdString(UIText(SPLSlopeNote)));
}

void TPLSlopeTableDlg::FillTable()
{
    // The columns are set up again on each fill, so they follow the interface language of that
    // moment.
    SetupSlopeColumns(Grid(), GetInterfaceLanguage());
    if (!project_) {
        Grid().SetRowCount(0);
        return;
    }
    FillSlopeGrid(Grid(), *project_->Slopes);
    for (int c = slName; c <= slHeight; ++c)
        FitColumn(c, 96);
}

void TPLSlopeTableDlg::InitNewRow()
{
    // Only a sole row, the first in a table that was empty, gets its starting values here.
    if (Grid().RowCount() == 1)
        InitSlopeRow(Grid(), 1);
}

void TPLSlopeTableDlg::AddRow()
{
    // The base must add the row first: with 3 rows before, the count is then 4 and row 4 is marked
    // as new.
    TPLGridPage::AddRow();
    MarkSlopeRowNew(Grid(), Grid().RowCount());
}

void TPLSlopeTableDlg::InsertRowAt(int Row)
{
    TPLGridPage::InsertRowAt(Row);
    // The copy below the row is the new slope; the row itself keeps its slope.
    MarkSlopeRowNew(Grid(), Row + 1);
}

void TPLSlopeTableDlg::StoreTable()
{
    std::vector<std::string> messages;
    StoreSlopeGrid(Grid(), *project_, messages);
    // Filled again from the stored slopes, so the grid matches the project before any message
    // opens.
    FillSlopeGrid(Grid(), *project_->Slopes);
    if (!messages.empty()) {
        std::string text;
        for (const std::string& m : messages)
            text += (text.empty() ? "" : "\r") + m;
        ShowMessageDialog(text, TMsgDlgType::mtInformation, mbOK, 0);
    }
}

void TPLSlopeTableDlg::ShowCurrentCell()
{
    const int row = CurrentRow();
    // A sole row without a name is still blank and gets the starting values; otherwise the name is
    // made unique.
    if (row == 1 && Grid().RowCount() == 1 && Grid().Cell(slName, 1).empty())
        InitSlopeRow(Grid(), 1);
    else
        Grid().MakeNameUnique(slName, row);
    RowChanged(row);
}

void TPLSlopeTableDlg::CellEdited(int Column, int Row)
{
    if (Column == slName)
        Grid().MakeNameUnique(slName, Row);
    RowChanged(Row);
}
