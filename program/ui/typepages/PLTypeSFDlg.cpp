/*
 * Edits a shallow foundation type through radio buttons, two dimension edits and clickable
 * pictures, with a preview beside them. DataToForm copies the type into the controls, and
 * FormToData writes dimensions and kind back when an edit is finished or a kind is clicked. A new
 * shape takes another path: ShapeSFRadioGroupClick stores it in the type and then reloads the
 * form. While loading_ is set, the control handlers do nothing, so a half-filled form is not
 * written back.
 */
#include "PLTypeSFDlg.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

#include "MKNumEdit.h"
#include "PLBearingPileType.h"
#include "PLTypeEditorRules.h"
#include "PLTypeEditorStrings.h"
#include "PLTypeShapeDrawing.h"
#include "PLTypeShapeView.h"

namespace {
QString Q(const TSL& Text)
{
    return QString::fromStdString(UIText(Text));
}
} // namespace

TPLTypeSFDlg::TPLTypeSFDlg(QWidget* parent) : TPLTypeDlg(parent)
{
    setObjectName("TypeSFDlg");
    auto* main = new QHBoxLayout(ClientPanel());
    main->setContentsMargins(8, 8, 8, 8);

    // The pictures: round, rectangular, strip.
    const TSL* names[3] = {&SPLRound, &SPLRectangular, &SPLStrip};
    const char* panelNames[3] = {"RoundPanel", "RectPanel", "StripPanel"};
    // The index serves as picture tag, grid row and, further down, radio button id. DataToForm
    // uses FoundationShape as the same index, so the order of names must match the shape values.
    for (int shape = 0; shape < 3; ++shape) {
        TPLShapePanel* panel = AddShapePanel(shape, shape, 0, UIText(*names[shape]));
        panel->setObjectName(panelNames[shape]);
        panel->setFixedSize(80, 80);
        // Drawn once from example types, so the pictures do not follow the edited dimensions;
        // preview_ does.
        panel->Image()->SetShape(ExampleTypeOfShape(shape, true), shape, true);
    }
    ImagesPanel()->layout()->setAlignment(Qt::AlignTop);
    main->addWidget(ImagesPanel(), 0, Qt::AlignTop);

    auto* column = new QVBoxLayout;
    shapeGroup_ = new QGroupBox(Q(SPLShapeGroup), ClientPanel());
    shapeGroup_->setObjectName("ShapeSFRadioGroup");
    auto* shapeLayout = new QVBoxLayout(shapeGroup_);
    shapeRadio_ = new QButtonGroup(this);
    for (int shape = 0; shape < 3; ++shape) {
        auto* b = new QRadioButton(Q(*names[shape]), shapeGroup_);
        shapeLayout->addWidget(b);
        shapeRadio_->addButton(b, shape);
        shapeButtons_[static_cast<std::size_t>(shape)] = b;
    }
    column->addWidget(shapeGroup_);

    auto* dims = new QGroupBox(Q(SPLDimensionsGroup), ClientPanel());
    dims->setObjectName("MeasSFGroupBox");
    auto* grid = new QGridLayout(dims);
    for (int r = 0; r < 2; ++r) {
        const QString n = QString::number(r + 1);
        labels_[static_cast<std::size_t>(r)] = new QLabel(dims);
        labels_[static_cast<std::size_t>(r)]->setObjectName("Meas" + n + "SFLabel");
        auto* edit = new TNumEdit(dims);
        edit->setObjectName("Meas" + n + "SFNumEdit");
        edit->SetRange(AsFixed, 0, 1000, 12, 3);
        edit->setAlignment(Qt::AlignRight);
        edit->setMaximumWidth(110);
        edits_[static_cast<std::size_t>(r)] = edit;
        units_[static_cast<std::size_t>(r)] = new QLabel(Q(SPLUnitM), dims);
        labels_[static_cast<std::size_t>(r)]->setBuddy(edit);
        grid->addWidget(labels_[static_cast<std::size_t>(r)], r, 0);
        grid->addWidget(edit, r, 1);
        grid->addWidget(units_[static_cast<std::size_t>(r)], r, 2);
        // editingFinished comes on Return or loss of focus, not on every keystroke, so a
        // half-typed number does not reach the type.
        connect(edit, &QLineEdit::editingFinished, this, [this] {
            if (!loading_) FormToData();
        });
    }
    grid->setColumnStretch(3, 1);
    column->addWidget(dims);

    typeGroup_ = new QGroupBox(Q(SPLTypeGroup), ClientPanel());
    typeGroup_->setObjectName("TypeSFRadioGroup");
    auto* typeLayout = new QVBoxLayout(typeGroup_);
    typeRadio_ = new QButtonGroup(this);
    const TSL* kinds[2] = {&SPLPrefab, &SPLCastInPlace};
    for (int k = 0; k < 2; ++k) {
        auto* b = new QRadioButton(Q(*kinds[k]), typeGroup_);
        typeLayout->addWidget(b);
        typeRadio_->addButton(b, k);
        typeButtons_[static_cast<std::size_t>(k)] = b;
    }
    column->addWidget(typeGroup_);
    column->addStretch(1);
    main->addLayout(column);

    // The type drawn at its dimensions, as the top view of the foundation plan shows it.
    auto* plan = new QGroupBox(Q(SPLPlanGroup), ClientPanel());
    plan->setObjectName("FoundationPlanGroupBox");
    auto* planLayout = new QVBoxLayout(plan);
    preview_ = new TPLTypeShapeView(plan);
    preview_->setObjectName("FoundationPreview");
    preview_->setMinimumSize(220, 220);
    preview_->setMaximumSize(360, 360);
    planLayout->addWidget(preview_);
    planLayout->addStretch(1);
    main->addWidget(plan, 0, Qt::AlignTop);
    main->addStretch(1);

    // idClicked follows a user's click or click(), but not setChecked(), so DataToForm can check a
    // button without starting a shape change.
    connect(shapeRadio_, &QButtonGroup::idClicked, this, [this](int) {
        if (!loading_) ShapeSFRadioGroupClick();
    });
    connect(typeRadio_, &QButtonGroup::idClicked, this, [this](int) {
        if (!loading_) FormToData();
    });
    setTabOrder(shapeButtons_[0], edits_[0]);
    setTabOrder(edits_[0], edits_[1]);
    setTabOrder(edits_[1], typeButtons_[0]);
}

TPLTypeSFDlg::~TPLTypeSFDlg()
{
    DisconnectControls();
}

int TPLTypeSFDlg::SelectedShape() const
{
    // checkedId() is -1 while no button is checked; the rectangle is then assumed, the same
    // fallback as in DataToForm.
    const int id = shapeRadio_->checkedId();
    return id < 0 ? static_cast<int>(fsRect) : id;
}

void TPLTypeSFDlg::FormShow()
{
    TPLTypeDlg::FormShow();
    DataToForm();
}

void TPLTypeSFDlg::ShowRows(int Shape)
{
    const TPLDimensionRows rows = FoundationDimensionRows(Shape);
    // Hiding a row leaves the number in its edit, and FormToData still passes it on. Caption is
    // dereferenced only for rows in use.
    for (std::size_t r = 0; r < 2; ++r) {
        const bool used = rows[r].Used;
        labels_[r]->setVisible(used);
        edits_[r]->setVisible(used);
        units_[r]->setVisible(used);
        if (used) labels_[r]->setText(QString::fromStdString(UIText(*rows[r].Caption)));
    }
}

void TPLTypeSFDlg::UpdatePreview()
{
    if (TPLBearingPileType* t = PileType()) preview_->SetShape(*t, t->FoundationShape, true);
}

void TPLTypeSFDlg::DataToForm()
{
    TPLTypeDlg::DataToForm();
    TPLBearingPileType* t = PileType();
    // Without a type the controls keep what they last showed; the write paths make the same test,
    // so those values go nowhere.
    if (!t) return;
    loading_ = true;
    // A stored shape beyond fsStrip is shown as a rectangle: a value of 7, for example, would
    // otherwise index past the three shape buttons. The type itself is not changed here.
    const int shape = t->FoundationShape <= fsStrip ? static_cast<int>(t->FoundationShape) : static_cast<int>(fsRect);
    shapeButtons_[static_cast<std::size_t>(shape)]->setChecked(true);
    const TPLDimensionValues v = GetFoundationDimensions(*t, shape);
    edits_[0]->SetValue(v[0]);
    edits_[1]->SetValue(v[1]);
    // Any kind other than 1 checks the first button, and the next FormToData then stores it as 0.
    typeButtons_[t->FoundationKind == 1 ? 1 : 0]->setChecked(true);
    SelectShapePanel(ShapePanel(shape));
    ShowRows(shape);
    UpdatePreview();
    loading_ = false;
}

void TPLTypeSFDlg::FormToData()
{
    TPLTypeDlg::FormToData();
    TPLBearingPileType* t = PileType();
    if (!t) return;
    t->Kind = tkShallowFoundation;
    const int shape = SelectedShape();
    // Must be taken before the dimensions are stored; afterwards both labels would be equal and
    // the name would no longer follow an edit.
    const std::string before = ProgramDefinedTypeLabel(*t, true);
    // The array takes five values, but this form has only two edits, so the last three are passed
    // as 0.
    SetFoundationDimensions(*t, shape, {edits_[0]->Value(), edits_[1]->Value(), 0, 0, 0});
    // The name follows the shape and its dimensions when they changed, not when the page was
    // only looked at.
    if (ProgramDefinedTypeLabel(*t, true) != before)
        RebuildProgramDefinedName(true);
    // Stored after the label comparison, so switching the kind does not itself cause a rename.
    // With no button checked the id is -1, which gives 0.
    t->FoundationKind = static_cast<std::uint8_t>(typeRadio_->checkedId() == 1 ? 1 : 0);
    UpdatePreview();
}

void TPLTypeSFDlg::ShapeSFRadioGroupClick()
{
    TPLBearingPileType* t = PileType();
    if (!t) return;
    // Must come before DataToForm, which takes the shape from the type and would otherwise check
    // the old button again. Clicking the first button, for instance, stores 0, and the reload then
    // fetches the dimensions and row captions of shape 0. FormToData is not called, so numbers
    // shown for the old shape are not written to the new one.
    t->FoundationShape = static_cast<std::uint8_t>(SelectedShape());
    DataToForm();
    SelectShapePanel(ShapePanel(t->FoundationShape));
    RebuildProgramDefinedName(true);
}

void TPLTypeSFDlg::ImageClick(TPLShapePanel* Panel)
{
    if (!Panel) return;
    // click() rather than setChecked(), because only a click emits idClicked and so reaches
    // ShapeSFRadioGroupClick, which stores the shape and moves the frame. The tag is a valid index
    // because the constructor numbered pictures and buttons alike from 0 to 2.
    shapeButtons_[static_cast<std::size_t>(Panel->Tag())]->click();
}
