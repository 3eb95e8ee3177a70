/*
 * Runs the shape, dimension and validation half of an editor for one pile type, with a bearing and
 * a tension variant chosen by TensionPiles. The controls are built once, in the constructor. After
 * that, DataToForm copies the type into the fields, FormToData copies the fields back, and a new
 * shape or pile type is written to the type and followed by a reload. A reload overwrites the
 * edits, so typed values have to be stored before it. While loading_ is set the handlers do
 * nothing, which keeps a half-filled form from being written back.
 */
#include "PLTypeBPDlg.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "MKMessageDialog.h"
#include "MKNumEdit.h"
#include "MKValidationError.h"
#include "PLBearingPileType.h"
#include "PLTypeEditorRules.h"
#include "PLTypeEditorStrings.h"
#include "PLTypeShapeDrawing.h"
#include "PLTypeShapeView.h"

namespace {
// Qt reads a std::string as UTF-8 here, so UIText has to deliver UTF-8.
QString Q(const TSL& Text)
{
    return QString::fromStdString(UIText(Text));
}
} // namespace

// The pictures stand three to a row in the order of ShapeTagGridOrder, so place and tag are
// separate things: index 4 lands in row 1, column 1, whatever its tag. The handlers are connected
// only after both groups are built, because ConnectFactorHandlers uses widgets from either side.
TPLTypeBPDlg::TPLTypeBPDlg(QWidget* parent) : TPLTypeDlg(parent)
{
    setObjectName("TypeBPDlg");
    auto* main = new QHBoxLayout(ClientPanel());
    main->setContentsMargins(8, 8, 8, 8);

    const auto& order = ShapeTagGridOrder();
    for (int i = 0; i < kPileShapeTagCount; ++i) {
        const int tag = order[static_cast<std::size_t>(i)];
        // The panels start with the bearing-pile shapes; BindToProject replaces the one with tag 2
        // once the kind of project is known.
        const int shape = PileShapeOfTag(tag, false);
        TPLShapePanel* panel =
            AddShapePanel(tag, i / 3, i % 3, TPLBearingPileType::GetShapeName(shape, GetInterfaceLanguage()));
        panel->Image()->SetShape(ExampleTypeOfShape(shape, false), shape, false);
    }
    ImagesPanel()->layout()->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    main->addWidget(ImagesPanel(), 0, Qt::AlignTop);

    auto* column = new QVBoxLayout;
    BuildShapeAndDimensions(column);
    BuildBearingGroup(column);
    BuildTensionGroup(column);
    column->addStretch(1);
    main->addLayout(column, 1);
    ConnectFactorHandlers();
    tensionGroup_->hide();
}

// Disconnects while the members of this class still exist; Qt deletes the child widgets later, in
// the base destructor.
TPLTypeBPDlg::~TPLTypeBPDlg()
{
    DisconnectControls();
}

void TPLTypeBPDlg::BuildShapeAndDimensions(QVBoxLayout* Column)
{
    auto* top = new QHBoxLayout;
    shapeGroup_ = new QGroupBox(Q(SPLPileShapeGroup), ClientPanel());
    shapeGroup_->setObjectName("PileShapeGroupBox");
    auto* shapeLayout = new QVBoxLayout(shapeGroup_);
    shapeView_ = new TPLTypeShapeView(shapeGroup_);
    shapeView_->setObjectName("PileShapeBitBtn");
    shapeView_->setMinimumSize(200, 170);
    shapeLayout->addWidget(shapeView_, 1);
    shapeName_ = new QLabel(shapeGroup_);
    shapeName_->setObjectName("PileShapeLabel");
    shapeName_->setAlignment(Qt::AlignCenter);
    shapeLayout->addWidget(shapeName_);
    top->addWidget(shapeGroup_, 1);

    dimsGroup_ = new QGroupBox(Q(SPLDimensionsGroup), ClientPanel());
    dimsGroup_->setObjectName("MeasBPGroupBox");
    auto* grid = new QGridLayout(dimsGroup_);
    for (int r = 0; r < kDimensionRowCount; ++r) {
        const QString n = QString::number(r + 1);
        const auto i = static_cast<std::size_t>(r);
        measLabels_[i] = new QLabel(dimsGroup_);
        measLabels_[i]->setObjectName("Meas" + n + "BPLabel");
        meas_[i] = new TNumEdit(dimsGroup_);
        meas_[i]->setObjectName("Meas" + n + "BPNumEdit");
        // A provisional range: SetDimensionFormats replaces it for the rows that a shape uses.
        meas_[i]->SetRange(AsFixed, 0, 100, 12, 3);
        meas_[i]->setAlignment(Qt::AlignRight);
        meas_[i]->setMaximumWidth(110);
        measLabels_[i]->setBuddy(meas_[i]);
        measUnits_[i] = new QLabel(dimsGroup_);
        measUnits_[i]->setObjectName("Meas" + n + "BPUnitLabel");
        grid->addWidget(measLabels_[i], r, 0);
        grid->addWidget(meas_[i], r, 1);
        grid->addWidget(measUnits_[i], r, 2);
        connect(meas_[i], &QLineEdit::editingFinished, this, [this] {
            if (!loading_) MeasNumEditExit();
        });
    }
    grid->setRowStretch(kDimensionRowCount, 1);
    top->addWidget(dimsGroup_, 1);
    Column->addLayout(top);
}

void TPLTypeBPDlg::BindToProject(TPLGlobals* Project, TKObject* Item, TPLModel Model)
{
    // Set before the base call, so that a virtual method reached from there already sees the right
    // side.
    TensionPiles = Model == TPLModel::TensionPiles;
    TPLTypeDlg::BindToProject(Project, Item, Model);
    // The section's picture stands for the user-defined shape in a tension-pile project.
    if (TPLShapePanel* p = ShapePanel(2)) {
        const int shape = PileShapeOfTag(2, TensionPiles);
        p->setToolTip(QString::fromStdString(TPLBearingPileType::GetShapeName(shape, GetInterfaceLanguage())));
        p->Image()->SetShape(ExampleTypeOfShape(shape, false), shape, false);
    }
}

void TPLTypeBPDlg::FormShow()
{
    TPLTypeDlg::FormShow();
    bearingGroup_->setVisible(!TensionPiles);
    tensionGroup_->setVisible(TensionPiles);
    DataToForm();
}

// Without a type, or with a shape that has no tag, the result is 0 and not -1, so it can go
// straight into the list lookups.
int TPLTypeBPDlg::CurrentTag() const
{
    const TPLBearingPileType* t = PileType();
    const int tag = t ? ShapeTagOfPileShape(t->Shape) : -1;
    return tag < 0 ? 0 : tag;
}

// Refills the list for one shape tag. The prompt takes index 0, so the first pile type code stands
// at index 1. The caller selects the entry afterwards, as the refill drops the old selection.
void TPLTypeBPDlg::FillPileTypeList(QComboBox* Combo, int Tag)
{
    const bool was = Combo->blockSignals(true);
    Combo->clear();
    Combo->addItem(Q(SPLSelectType));
    for (int code : PileTypeListCodes(Tag, TensionPiles))
        Combo->addItem(QString::fromStdString(TPLBearingPileType::GetPileTypeName(code, GetInterfaceLanguage())));
    Combo->blockSignals(was);
}

// Needs a bound type; DataToForm tests for null before calling this.
void TPLTypeBPDlg::SelectShape(int Shape)
{
    TPLBearingPileType* t = PileType();
    SelectShapePanel(ShapePanel(ShapeTagOfPileShape(Shape)));
    t->Shape = static_cast<std::uint8_t>(Shape);
    RebuildProgramDefinedName(false);
}

// Has to run before the values are set, as it does in DataToForm, so that a value meets the limits
// and decimals of its own shape and not those of the shape shown before.
void TPLTypeBPDlg::SetDimensionFormats(int Shape)
{
    const TPLDimensionRows rows = PileDimensionRows(Shape);
    for (std::size_t r = 0; r < rows.size(); ++r) {
        if (!rows[r].Used) continue;
        meas_[r]->SetRange(AsFixed, 0, rows[r].MaxValue, 12, rows[r].MaxDigit);
        measUnits_[r]->setText(Q(*rows[r].Unit));
    }
}

// An unused row is hidden and keeps its old caption; a used row can still be shown disabled.
void TPLTypeBPDlg::ShowDimensionRows(int Shape)
{
    const TPLDimensionRows rows = PileDimensionRows(Shape);
    for (std::size_t r = 0; r < rows.size(); ++r) {
        measLabels_[r]->setVisible(rows[r].Used);
        meas_[r]->setVisible(rows[r].Used);
        measUnits_[r]->setVisible(rows[r].Used);
        meas_[r]->setEnabled(rows[r].Enabled);
        if (rows[r].Used) measLabels_[r]->setText(Q(*rows[r].Caption));
    }
}

void TPLTypeBPDlg::UpdatePicture()
{
    const TPLBearingPileType* t = PileType();
    if (!t) return;
    shapeView_->SetShape(*t, t->Shape, false);
    shapeName_->setText(QString::fromStdString(TPLBearingPileType::GetShapeName(t->Shape, GetInterfaceLanguage())));
}

void TPLTypeBPDlg::DataToForm()
{
    TPLTypeDlg::DataToForm();
    TPLBearingPileType* t = PileType();
    if (!t) return;
    loading_ = true;
    SelectShape(t->Shape);
    const int tag = CurrentTag();
    if (TensionPiles) {
        FillPileTypeList(alphaTSand_, tag);
        LoadTensionSide();
    } else {
        FillPileTypeList(mainType_, tag);
        mainType_->setCurrentIndex(ListIndexOfPileTypeCode(tag, false, t->PileType));
        mainType_->setToolTip(t->PileType == 8 ? Q(SPLNoLongerInNEN) : QString());
        LoadBearingSide();
    }
    SetDimensionFormats(t->Shape);
    const TPLDimensionValues v = GetPileDimensions(*t, t->Shape);
    for (std::size_t r = 0; r < v.size(); ++r)
        meas_[r]->SetValue(v[r]);
    LastShapeTag = tag;
    UpdatePicture();
    // The check boxes are loaded before UpdateControls, which reads them to decide which factor
    // fields are visible.
    if (!TensionPiles) LoadBearingChecks();
    UpdateControls();
    loading_ = false;
}

void TPLTypeBPDlg::FormToData()
{
    TPLTypeDlg::FormToData();
    TPLBearingPileType* t = PileType();
    if (!t) return;
    t->Kind = TensionPiles ? tkTensionPile : tkBearingPile;
    // Taken before the dimensions are stored. Taken after SetPileDimensions it would equal the
    // label it is compared with, and the name would not be rebuilt.
    const std::string before = ProgramDefinedTypeLabel(*t, false);
    if (TensionPiles)
        StoreTensionSide();
    else
        StoreBearingSide();
    TPLDimensionValues v{};
    for (std::size_t r = 0; r < v.size(); ++r)
        v[r] = meas_[r]->Value();
    SetPileDimensions(*t, t->Shape, v);
    // The name follows the shape and its dimensions when they changed, not when the page was
    // only looked at.
    if (ProgramDefinedTypeLabel(*t, false) != before)
        RebuildProgramDefinedName(false);
    UpdatePicture();
}

// FormToData comes first so that typed dimensions are stored under the old shape; once t->Shape
// has changed they would go to the new one. With LastShapeTag at 2, a click on tag 2 stores and
// stops there, while a click on tag 5 changes the shape and reloads.
void TPLTypeBPDlg::ImageClick(TPLShapePanel* Panel)
{
    TPLBearingPileType* t = PileType();
    if (!Panel || !t) return;
    FormToData();
    TPLTypeDlg::ImageClick(Panel);
    if (Panel->Tag() == LastShapeTag) return;
    t->Shape = static_cast<std::uint8_t>(PileShapeOfTag(Panel->Tag(), TensionPiles));
    LastShapeTag = Panel->Tag();
    DataToForm();
}

// Does not store the edits itself: eventFilter did so when the list took the focus, and DataToForm
// then reloads them for the new pile type.
void TPLTypeBPDlg::MainTypeComboBoxChange()
{
    TPLBearingPileType* t = PileType();
    if (!t) return;
    t->PileType = static_cast<std::uint8_t>(PileTypeCodeOfListIndex(CurrentTag(), false, mainType_->currentIndex()));
    DataToForm();
}

void TPLTypeBPDlg::MeasNumEditExit()
{
    // Store first: RefreshOverruleFields reads the factors back from the type.
    FormToData();
    RefreshOverruleFields();
}

// Checks what the fields show, not what the type holds. The captions go along as labels for the
// fault, and the pile type code comes from the list of the active side.
void TPLTypeBPDlg::CheckInput()
{
    const TPLBearingPileType* t = PileType();
    if (!t) return;
    TPLDimensionValues v{};
    std::array<std::string, kDimensionRowCount> labels;
    for (std::size_t r = 0; r < v.size(); ++r) {
        v[r] = meas_[r]->Value();
        labels[r] = measLabels_[r]->text().toStdString();
    }
    QComboBox* list = TensionPiles ? alphaTSand_ : mainType_;
    const int code = PileTypeCodeOfListIndex(CurrentTag(), TensionPiles, list->currentIndex());
    const TPLInputFault fault = CheckPileTypeInput(t->Shape, code, v, labels);
    if (!fault.Failed()) return;
    // A row of 0 or more points at a dimension; a negative row means that the fault lies in the
    // pile type list.
    if (fault.Row >= 0) {
        TNumEdit* edit = meas_[static_cast<std::size_t>(fault.Row)];
        edit->setFocus(Qt::OtherFocusReason);
        edit->selectAll();
    } else {
        // The focus event of the list passes through eventFilter, so FormToData can run before the
        // exception is thrown.
        list->setFocus(Qt::OtherFocusReason);
    }
    throw EValidationError(fault.Message);
}

// Turns the exception of CheckInput into a message and a false result; other exception types pass
// through.
bool TPLTypeBPDlg::ValidateInput()
{
    if (!TPLTypeDlg::ValidateInput()) return false;
    try {
        CheckInput();
    } catch (const EValidationError& e) {
        ShowMessageDialog(e.what(), TMsgDlgType::mtWarning, mbOK);
        return false;
    }
    return true;
}
