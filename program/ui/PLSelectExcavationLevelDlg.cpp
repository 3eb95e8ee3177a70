/*
 * Lists the project's profiles with their levels and, on OK, gives the excavation level of the
 * chosen row to all of them. The rows are computed once at construction and the list items are
 * added in the same order, so an item's position is also its index in rows_.
 */
#include "PLSelectExcavationLevelDlg.h"

#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "MKVersionInfo.h"
#include "PLGeometry1D.h"
#include "PLGeometry1DWithCPTList.h"
#include "PLGlobals.h"

TPLSelectExcavationLevelDlg::TPLSelectExcavationLevelDlg(TPLGlobals& Project, QWidget* parent)
    : TKDialog(parent), project_(Project), rows_(ExcavationLevelRows(Project))
{
    setObjectName("SelectExcavationLevelDlg");
    setWindowTitle("Select Excavation Level");
    // With CustomizeWindowHint the title bar gets only what is named, so it has no close button,
    // in line with the hidden Cancel button.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    CancelButton()->hide();
    SetCancelRole(nullptr);
    auto* layout = new QVBoxLayout(ClientPanel());
    const std::string product = HasVersionInfo() ? VersionInfo().GetProductName() : std::string("Pylora");
    const std::string version = HasVersionInfo() ? VersionInfo().GetMajorMinorText() : std::string();
    help_ = new QLabel(QString::fromStdString(ExcavationLevelInfoText(product, version)), ClientPanel());
    help_->setObjectName("HelpText");
    help_->setWordWrap(true);
    help_->setFrameShape(QFrame::StyledPanel);
    help_->setMargin(6);
    help_->setAutoFillBackground(true);
    help_->setBackgroundRole(QPalette::ToolTipBase);
    layout->addWidget(help_);
    list_ = new QTreeWidget(ClientPanel());
    list_->setObjectName("ProfileListBox");
    list_->setRootIsDecorated(false);
    list_->setHeaderLabels({"Profile Name", "Surface", "Depth", "Level"});
    list_->header()->resizeSection(0, 150);
    for (int c = 1; c < 4; ++c)
        list_->header()->resizeSection(c, 60);
    for (const TPLExcavationLevelRow& r : rows_) {
        auto* item = new QTreeWidgetItem(list_, {QString::fromStdString(r.Name), QString::fromStdString(r.Surface),
                                                 QString::fromStdString(r.Depth), QString::fromStdString(r.Level)});
        for (int c = 1; c < 4; ++c)
            item->setTextAlignment(c, Qt::AlignRight | Qt::AlignVCenter);
    }
    // The first row is preselected, so OK without a click applies that row's level.
    if (list_->topLevelItemCount() > 0)
        list_->setCurrentItem(list_->topLevelItem(0));
    layout->addWidget(list_);
    resize(420, 300);
}

std::optional<double> TPLSelectExcavationLevelDlg::SelectedLevel() const
{
    const int row = list_->indexOfTopLevelItem(list_->currentItem());
    // indexOfTopLevelItem gives -1 if there is no current item, as in an empty list; the result is
    // then empty.
    if (row < 0 || row >= static_cast<int>(rows_.size()))
        return std::nullopt;
    return rows_[static_cast<std::size_t>(row)].ExcavationLevel;
}

void TPLSelectExcavationLevelDlg::OkButtonClick()
{
    const std::optional<double> level = SelectedLevel();
    // The level goes to each profile, not just the selected one, and null entries are skipped.
    // Without a level or a profile list nothing changes, yet the dialog still closes as accepted.
    if (level && project_.Profiles)
        for (int i = 0; i < project_.Profiles->Count(); ++i)
            if (TPLGeometry1D* p = project_.Profiles->GetProfile(i))
                p->SetExcavationLevel(*level);
    accept();
}
