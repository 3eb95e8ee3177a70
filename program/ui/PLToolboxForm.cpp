/*
 * Lists the names of the project's soils and hands a pressed one to the drag-and-drop context.
 * SetSoilList must come before FillMaterials, which otherwise leaves the list as it is. A press
 * puts the list in single selection; the timer waits until the context holds nothing, then clears
 * the highlight. The selection mode is the flag between the two: single means that a highlight may
 * still have to go.
 */
#include "PLToolboxForm.h"

#include <QListWidget>
#include <QTimer>
#include <QVBoxLayout>

#include "MKDragDrop.h"
#include "MKSoil.h"
#include "MKSoilList.h"

namespace {
TKDragDrop* Context()
{
    try {
        return &DragDrop();
    } catch (const std::exception&) {
        return nullptr; // no graph start-up (a window test): nothing is dragged
    }
}
} // namespace

TPLToolboxForm::TPLToolboxForm(QWidget* parent) : TKForm(parent)
{
    setObjectName("ToolboxForm");
    setWindowFlags(Qt::Widget);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    list_ = new QListWidget(this);
    list_->setObjectName("MaterialsListBox");
    list_->setDragEnabled(true);
    list_->setMouseTracking(true);
    layout->addWidget(list_);
    connect(list_, &QListWidget::itemPressed, this, [this](QListWidgetItem*) { MaterialsListBoxClick(); });
    // Qt sends itemEntered only with mouse tracking on. The soil is looked up by name on entry, so
    // the hint shows its parameters as they are now.
    connect(list_, &QListWidget::itemEntered, this, [this](QListWidgetItem* item) {
        const auto* soil = soils_ && item ? dynamic_cast<const TKSoil*>(soils_->FindByName(item->text().toStdString()))
                                          : nullptr;
        item->setToolTip(soil ? QString::fromStdString(soil->GetParameterSummary(true)) : QString());
    });
    timer_ = new QTimer(this);
    timer_->setObjectName("ResetItemIndexTimer");
    timer_->setInterval(100);
    connect(timer_, &QTimer::timeout, this, [this] { ResetItemIndexTimerTimer(); });
    timer_->start();
}

void TPLToolboxForm::FillMaterials()
{
    if (!soils_)
        return;
    list_->clear();
    for (int i = 0; i < soils_->Count(); ++i)
        list_->addItem(QString::fromStdString(soils_->GetItem(i)->GetName()));
}

void TPLToolboxForm::MaterialsListBoxClick()
{
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    TKDragDrop* dd = Context();
    if (!dd)
        return;
    if (QListWidgetItem* item = list_->currentItem())
        dd->SetItem("Material", item->text().toStdString());
    else
        dd->Clear();
}

void TPLToolboxForm::ResetItemIndexTimerTimer()
{
    TKDragDrop* dd = Context();
    const bool pending = dd && !dd->Kind.empty();
    if (pending || list_->selectionMode() != QAbstractItemView::SingleSelection)
        return;
    // Leaving single selection makes later ticks return early until the next press.
    list_->setSelectionMode(QAbstractItemView::MultiSelection);
    list_->clearSelection();
    list_->setCurrentRow(-1, QItemSelectionModel::NoUpdate);
}
