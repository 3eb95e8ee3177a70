/*
 * Ties a type editor to a project and to the type it edits. BindToProject stores the project,
 * settles on a type and hands it to SetPileType; later work asks PileType, which searches the
 * project's lists again on every call. Pictures added by AddShapePanel report clicks to the
 * virtual ImageClick, so a derived editor can route them its own way. RebuildProgramDefinedName
 * brings the name and the window title up to date after an edit.
 */
#include "PLTypeDlg.h"

#include <QGridLayout>
#include <QLabel>

#include "MKNumEdit.h"
#include "MKValidationError.h"
#include "PLBearingPileType.h"
#include "PLBearingPileTypeList.h"
#include "PLGlobals.h"
#include "PLTypeSFList.h"
#include "PLTypeTPList.h"
#include "PLTypeEditorRules.h"
#include "PLTypeEditorStrings.h"
#include "PLTypeShapeView.h"

TPLTypeDlg::TPLTypeDlg(QWidget* parent) : TKDialog(parent)
{
    setWindowTitle(QString::fromStdString(UIText(SPLTypesCaption)));
    SetButtonPanelVisible(false);
    imagesPanel_ = new QWidget(ClientPanel());
    imagesPanel_->setObjectName("ImagesPanel");
    imagesPanel_->setAutoFillBackground(true);
    QPalette p = imagesPanel_->palette();
    p.setColor(QPalette::Window, p.color(QPalette::Base));
    imagesPanel_->setPalette(p);
    // AddShapePanel casts this widget's layout to QGridLayout without a check, so the layout must
    // stay a grid.
    auto* grid = new QGridLayout(imagesPanel_);
    grid->setContentsMargins(4, 4, 4, 4);
    grid->setSpacing(2);
}

TPLTypeDlg::~TPLTypeDlg()
{
    DisconnectControls();
}

void TPLTypeDlg::DisconnectControls()
{
    for (QObject* child : findChildren<QObject*>()) {
        QObject::disconnect(child, nullptr, this, nullptr);
        child->removeEventFilter(this);
    }
    // OnClick is a plain callback, not a signal, so the disconnect above does not reach it.
    for (TPLShapePanel* p : shapePanels_)
        p->OnClick = nullptr;
}

void TPLTypeDlg::SetPileType(TPLBearingPileType* Type)
{
    pileType_ = Type;
    // A null type leaves the old title standing; BindToProject reads the title as the previous
    // type's name, so clearing it here would end the rebinding by name.
    if (pileType_) setWindowTitle(QString::fromStdString(pileType_->GetName()));
}

TPLBearingPileType* TPLTypeDlg::PileType() const
{
    if (!pileType_ || !project_) return pileType_.Get();
    // The lists are searched whatever model_ says, and a list that does not exist is skipped.
    for (const TKList* list : {static_cast<const TKList*>(project_->BearingPileTypes.get()),
                               static_cast<const TKList*>(project_->TensionPileTypes.get()),
                               static_cast<const TKList*>(project_->ShallowFoundationTypes.get())})
        if (list && list->IndexOfItem(pileType_.Get()) >= 0) return pileType_.Get();
    return nullptr;
}

void TPLTypeDlg::BindToProject(TPLGlobals* Project, TKObject* Item, TPLModel Model)
{
    // Bound again without an item (the project root was replaced): the type of the same name in
    // the new project's list of the model, when there is one.
    auto* type = dynamic_cast<TPLBearingPileType*>(Item);
    const std::string previous = !type && pileType_ ? windowTitle().toStdString() : std::string();
    // Must precede TypeList(), which reads project_; otherwise the name would be looked up in the
    // project bound before.
    project_ = Project;
    model_ = Model;
    if (!type && Project && !previous.empty())
        if (TKList* list = TypeList()) type = dynamic_cast<TPLBearingPileType*>(list->FindByName(previous));
    SetPileType(type);
}

TKList* TPLTypeDlg::TypeList() const
{
    return project_ ? project_->GetTypeList() : nullptr;
}

TPLShapePanel* TPLTypeDlg::AddShapePanel(int Tag, int Row, int Column, const std::string& Hint)
{
    auto* panel = new TPLShapePanel(Tag, imagesPanel_);
    panel->setToolTip(QString::fromStdString(Hint));
    panel->OnClick = [this](TPLShapePanel* Panel) { ImageClick(Panel); };
    static_cast<QGridLayout*>(imagesPanel_->layout())->addWidget(panel, Row, Column);
    shapePanels_.push_back(panel);
    return panel;
}

TPLShapePanel* TPLTypeDlg::ShapePanel(int Tag) const
{
    for (TPLShapePanel* p : shapePanels_)
        if (p->Tag() == Tag) return p;
    return nullptr;
}

void TPLTypeDlg::SelectShapePanel(TPLShapePanel* Panel)
{
    // A null Panel matches no entry and so removes the frame from every picture.
    for (TPLShapePanel* p : shapePanels_) {
        p->SetFramed(p == Panel);
        if (p == Panel) p->raise();
    }
}

TPLShapePanel* TPLTypeDlg::GetSelectedShapePanel() const
{
    for (TPLShapePanel* p : shapePanels_)
        if (p->Framed()) return p;
    return nullptr;
}

void TPLTypeDlg::ImageClick(TPLShapePanel* Panel)
{
    SelectShapePanel(Panel);
}

bool TPLTypeDlg::CheckDimensions(const TCustomNumEdit* SmallEdit, const TCustomNumEdit* LargeEdit,
                                 const QLabel* SmallLabel, const QLabel* LargeLabel, bool HalfOf)
{
    const std::string message =
        DimensionCheckMessage(SmallEdit->Value(), LargeEdit->Value(), SmallLabel->text().toStdString(),
                              LargeLabel->text().toStdString(), HalfOf);
    // An empty message means the check passed, so the result is true or an exception, never false.
    if (!message.empty()) throw EValidationError(message);
    return true;
}

void TPLTypeDlg::RebuildProgramDefinedName(bool ShallowFoundation)
{
    // Passing this check is what permits the direct use of pileType_ below.
    if (!PileType()) return;
    const std::string old = pileType_->GetName();
    // Read together with the old name before the rename, as both describe the state the followers
    // must be updated from.
    const bool external = static_cast<bool>(pileType_->OnNameChanged);
    if (!RenameProgramDefinedType(*pileType_, ShallowFoundation, TypeList())) return;
    if (!external) {
        // No main window listens: the calculation control's entries follow here.
        if (project_) project_->RenameCalcControlTypes(old, pileType_->GetName());
        if (OnTypeRenamed) OnTypeRenamed(old, pileType_->GetName());
    }
    setWindowTitle(QString::fromStdString(pileType_->GetName()));
}
