/*
 * Shows one soil profile as a drawn column beside its layer table and keeps the two in step while
 * either is edited. Table edits arrive through the callbacks set in BuildEditor, mouse edits
 * through the drawing area's handlers and dropped materials through eventFilter. These paths
 * change the borrowed profile_ in place, put the state from before the change into history_ and
 * end in AfterProfileChange. Undo, Redo and UndoAllChanges write another state into the same
 * profile_ object and then reload the table. SetProfile has to come before editing, as the
 * handlers return early while profile_ is null.
 */
#include "MKGeometry1DInputGraph.h"
#include "MKCommandTable.h"

#include <algorithm>
#include <cmath>

#include <QAction>
#include <QCheckBox>
#include <QCursor>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QSplitter>
#include <QTimer>
#include <QVBoxLayout>

#include "MKDragDrop.h"
#include "MKGeometry1D.h"
#include "MKGeometry1DTableDlg.h"
#include "MKGeometrySettings.h"
#include "MKNumEdit.h"
#include "MKNumbers.h"
#include "MKProfileDrawing.h"
#include "MKSiteDataUIStrings.h"
#include "MKSoil.h"
#include "MKSoilList.h"
#include "MKStrings.h"
#include "MKWindowUtils.h"
#include "UIGraphCanvas.h"

namespace {

QString Q(const std::string& s)
{
    return QString::fromStdString(s);
}

// Any exception from DragDrop() becomes a null pointer here, which eventFilter treats like a drag
// that carries no material.
TKDragDrop* DragContext()
{
    try {
        return &DragDrop();
    } catch (...) {
        return nullptr;
    }
}

// The tool button's picture: a boundary line with a plus above it.
QIcon AddBoundaryIcon()
{
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setPen(QPen(Qt::black, 2));
    p.drawLine(1, 12, 15, 12);
    p.setPen(QPen(QColor(0, 120, 0), 2));
    p.drawLine(8, 2, 8, 9);
    p.drawLine(5, 5, 11, 5);
    return QIcon(pixmap);
}

// The program's placing cursor.
constexpr int kPlacingCursor = -91;

}  // namespace

TKGeometry1DInputGraph::TKGeometry1DInputGraph(QWidget* parent) : TKGraphForm(parent)
{
    setObjectName("KGeometry1DInputGraph");
    // The member ownSettings_ owns the object; Settings is only a plain pointer to it.
    ownSettings_ = std::make_unique<TKGeometry1DGraphSettings>();
    Settings = ownSettings_.get();
    BuildEditor();
}

TKGeometry1DInputGraph::~TKGeometry1DInputGraph()
{
    // The edits' handlers read this window's members: cut them before the members go (an edit
    // with the focus finishes its edit while the window's children are destroyed).
    for (QObject* child : findChildren<QObject*>())
        QObject::disconnect(child, nullptr, this, nullptr);
}

void TKGeometry1DInputGraph::BuildEditor()
{
    // The drawing area and the right panel share a splitter.
    auto* middle = static_cast<QBoxLayout*>(layout()->itemAt(0)->layout());
    splitter_ = new QSplitter(Qt::Horizontal, this);
    splitter_->setObjectName("Splitter");
    splitter_->setChildrenCollapsible(false);
    // The base form's first layout item must be a box layout that holds the canvas. The call hands
    // back the canvas's old layout item, which then belongs to the caller and is deleted here. The
    // canvas itself lives on and moves into the splitter.
    delete middle->replaceWidget(Canvas(), splitter_);
    splitter_->addWidget(Canvas());

    auto* right = new QWidget(splitter_);
    right->setObjectName("RightPanel");
    rightLayout_ = new QVBoxLayout(right);
    rightLayout_->setContentsMargins(2, 2, 2, 2);
    tablePanel_ = new QWidget(right);
    tablePanel_->setObjectName("TablePanel");
    auto* tableLayout = new QVBoxLayout(tablePanel_);
    tableLayout->setContentsMargins(0, 0, 0, 0);
    table_ = new TKGeometry1DTableDlg(tablePanel_);
    // Docked without its bottom panel: a bottom at or above the last top then moves below it.
    table_->SetBottomPanelVisible(false);
    tableLayout->addWidget(table_);
    rightLayout_->addWidget(tablePanel_, 1);

    PhreaticLevelGroup = new QGroupBox(right);
    PhreaticLevelGroup->setObjectName("PhreaticLevelGroupBox");
    auto* phreatic = new QHBoxLayout(PhreaticLevelGroup);
    PhreaticCheckBox = new QCheckBox(PhreaticLevelGroup);
    PhreaticCheckBox->setObjectName("PhreaticLevelCheckBox");
    PhreaticLevelEdit = new TNumEdit(PhreaticLevelGroup);
    PhreaticLevelEdit->setObjectName("PhreaticLevelNumEdit");
    PhreaticLevelEdit->SetRange(TValueTypeSet::AsFixed, -99999999.999, 99999999.999, 13, decimals_);
    PhreaticLevelEdit->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // The edit stays disabled until ShowPhreaticLevel finds a profile that has a phreatic level.
    PhreaticLevelEdit->setEnabled(false);
    phreatic->addWidget(PhreaticCheckBox);
    phreatic->addWidget(PhreaticLevelEdit);
    phreatic->addWidget(new QLabel("[m]", PhreaticLevelGroup));
    rightLayout_->addWidget(PhreaticLevelGroup);

    auto* buttons = new QHBoxLayout;
    UndoButton = new QPushButton(right);
    UndoButton->setObjectName("UndoButton");
    RedoButton = new QPushButton(right);
    RedoButton->setObjectName("RedoButton");
    UndoAllButton = new QPushButton(right);
    UndoAllButton->setObjectName("UndoAllButton");
    for (QPushButton* b : {UndoButton, RedoButton, UndoAllButton}) {
        b->setEnabled(false);
        // Without this, Enter pressed in an edit field could trigger one of these buttons when the
        // form is shown as a dialog.
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    rightLayout_->addLayout(buttons);
    splitter_->addWidget(right);
    // Extra width goes to the drawing when the window grows; the right panel keeps its own.
    splitter_->setStretchFactor(0, 1);
    splitter_->setStretchFactor(1, 0);

    AddBoundaryButton = new QAction(AddBoundaryIcon(), QString(), this);
    AddBoundaryButton->setObjectName("AddBoundaryToolButton");
    AddBoundaryButton->setCheckable(true);
    AddEditButton(AddBoundaryButton);
    TKCommandTable::Own(this).Add(AddBoundaryButton, "LayersAddBoundary", TKPageEffect::None, [this] {
        // The checked state is read when the command runs: a pressed button starts placing a
        // boundary, a released one returns to mode 1.
        const bool down = AddBoundaryButton->isChecked();
        try {
            SetInputMode(down ? kAddBoundaryMode : 1);
        } catch (const std::exception& e) {
            TKWindowUtils::ShowException(e);
        }
    });

    // Wraps a handler so that an exception is shown to the user here. Qt does not support
    // exceptions that leave a slot, so the handlers connected below go through it.
    auto guarded = [](auto f) {
        return [f] {
            try {
                f();
            } catch (const std::exception& e) {
                TKWindowUtils::ShowException(e);
            }
        };
    };
    // The page's buttons that change the profile are commands of its own table.
    TKCommandTable::Own(this).Add(UndoButton, "Geometry1DUndoButton", TKPageEffect::None, guarded([this] { Undo(); }));
    TKCommandTable::Own(this).Add(RedoButton, "Geometry1DRedoButton", TKPageEffect::None, guarded([this] { Redo(); }));
    TKCommandTable::Own(this).Add(UndoAllButton, "Geometry1DUndoAllButton", TKPageEffect::None,
                                  guarded([this] { UndoAllChanges(); }));
    // The clicked signal comes from the user only. Setting the box from code, as ShowPhreaticLevel
    // does, does not emit it.
    connect(PhreaticCheckBox, &QCheckBox::clicked, this, guarded([this] { PhreaticCheckBoxClick(); }));
    // This signal comes on Enter and on loss of focus, also when nothing was typed, which is why
    // ApplyPhreaticLevel compares before it reports a change.
    connect(PhreaticLevelEdit, &QLineEdit::editingFinished, this, guarded([this] { ApplyPhreaticLevel(); }));

    // The table's notifications change the profile, each with an undo state.
    table_->OnMaterialChanged = [this](TKGeometry1DTableDlg&, int i, const std::string& name) { MaterialChanged(i, name); };
    table_->OnBoundaryChanged = [this](TKGeometry1DTableDlg&, int i, double level) { BoundaryChanged(i, level); };
    table_->OnLayerDeleted = [this](TKGeometry1DTableDlg&, int i) { LayerDeleted(i); };
    table_->OnLayerInserted = [this](TKGeometry1DTableDlg&, int i, const std::string& m, double top, double ppTop,
                                     double ppBottom, double ocr) { LayerInserted(i, m, top, ppTop, ppBottom, ocr); };
    table_->OnChanged = [this] { UpdateAddBoundaryButton(); };

    Canvas()->setAcceptDrops(true);
    // Drag and drop events reach the canvas, not this form, so eventFilter picks them up there.
    Canvas()->installEventFilter(this);
    // Without tracking, Qt sends move events only while a button is held, and the level display,
    // the split cursor and the hint would not follow the mouse.
    Canvas()->setMouseTracking(true);
    mouseTimer_ = new QTimer(this);
    mouseTimer_->setObjectName("MouseTimer");
    mouseTimer_->setInterval(100);
    connect(mouseTimer_, &QTimer::timeout, this, [this] { MouseTimer(); });
    mouseTimer_->start();
    resize(820, 560);
}

// ---- Binding ---------------------------------------------------------------------------------------

std::unique_ptr<TKGeometry1DBase> TKGeometry1DInputGraph::CopyOfProfile() const
{
    if (!profile_) return nullptr;
    std::unique_ptr<TKObject> object = profile_->NewInstance();
    // NewInstance hands over a plain TKObject, and the cast to the geometry type is not checked at
    // run time. The profile's NewInstance therefore has to create a TKGeometry1DBase or a class
    // derived from it. Without a profile the result is null, which UndoAllChanges tests for.
    std::unique_ptr<TKGeometry1DBase> copy(static_cast<TKGeometry1DBase*>(object.release()));
    copy->Assign(*profile_);
    return copy;
}

void TKGeometry1DInputGraph::SetProfile(TKGeometry1D* profile)
{
    profile_ = profile;
    table_->SetProfile(profile);
    // The saved states belong to the former profile and must not be written into the new one. The
    // fresh copy becomes the state that UndoAllChanges returns to, and its button stays off until
    // PushUndo records a first change.
    history_.Clear();
    openingCopy_ = CopyOfProfile();
    rememberedPhreatic_ = profile ? profile->PhreaticLevel : 0.0;
    UpdateUndoButtons();
    UndoAllButton->setEnabled(false);
}

void TKGeometry1DInputGraph::SetSoilList(TKSoilList* list)
{
    soilList_ = list;
    table_->SetSoilList(list);
}

void TKGeometry1DInputGraph::SetMaxLayerCount(int count)
{
    table_->SetMaxRows(count);
    UpdateAddBoundaryButton();
}

void TKGeometry1DInputGraph::SetPhreaticLevelVisible(bool on)
{
    PhreaticLevelGroup->setVisible(on);
}

void TKGeometry1DInputGraph::UpdateAddBoundaryButton()
{
    // With a maximum of 20 rows, the button goes off at the 20th. Taking the check mark away does
    // not itself change the input mode here; DrawingAreaMouseUp tests the button again before it
    // adds a boundary and then falls back to mode 1.
    const bool room = table_->Grid().RowCount() < table_->MaxRows();
    AddBoundaryButton->setEnabled(room);
    if (!room) AddBoundaryButton->setChecked(false);
}

void TKGeometry1DInputGraph::SetLanguageTexts()
{
    TKGraphForm::SetLanguageTexts();
    PhreaticLevelGroup->setTitle(Q(UIText(SGeo1DPhreaticLevel)));
    PhreaticCheckBox->setText(Q(UIText(SGeo1DDefinePhreaticLevel)));
    UndoButton->setText(Q(UIText(SGeo1DUndo)));
    RedoButton->setText(Q(UIText(SGeo1DRedo)));
    UndoAllButton->setText(Q(UIText(SGeo1DUndoAll)));
    AddBoundaryButton->setToolTip(Q(UIText(SGeo1DAddBoundary)));
}

void TKGeometry1DInputGraph::DataToForm()
{
    TKGraphForm::DataToForm();
    table_->SetProfile(profile_);
    table_->DataToForm();
    ShowPhreaticLevel();
    RefreshLimits();
    UpdateAddBoundaryButton();
}

void TKGeometry1DInputGraph::FormToData()
{
    TKGraphForm::FormToData();
    table_->FormToData();
}

bool TKGeometry1DInputGraph::ValidateInput()
{
    if (!TKGraphForm::ValidateInput()) return false;
    // With CloseCheck off, the table is told to pass over its next order check and the input is
    // accepted without asking the table. Otherwise the table's own validation decides.
    if (!CloseCheck) {
        table_->SuppressNextOrderCheck();
        return true;
    }
    return table_->ValidateInput();
}

void TKGeometry1DInputGraph::FormShow()
{
    TKGraphForm::FormShow();
    UpdateCoordinatePanels();
}

void TKGeometry1DInputGraph::AfterShow()
{
    TKGraphForm::AfterShow();
    if (!openingCopy_) openingCopy_ = CopyOfProfile();
    // Shown again (its window brought forward again) over a refused value that the table keeps,
    // the page keeps what was typed: the stored levels would replace it without a word.
    if (!table_->Grid().HasKeptCells()) ShowPhreaticLevel();
    SetInputMode(1);
    // The right side gets 380 pixels and the drawing the rest, but at least 200. A width of 820
    // gives 440 and 380; a width of 500 would leave 120, so 200 is asked for and the splitter
    // scales both to fit.
    splitter_->setSizes({std::max(200, width() - 380), 380});
}

// ---- Undo -----------------------------------------------------------------------------------------

void TKGeometry1DInputGraph::PushUndo(const TKGeometry1DBase& state)
{
    // Callers pass the state from before their change. Calling this after the change would make
    // Undo restore what is already there.
    history_.Push(state);
    UpdateUndoButtons();
    UndoAllButton->setEnabled(true);
}

void TKGeometry1DInputGraph::UpdateUndoButtons()
{
    UndoButton->setEnabled(history_.CanUndo());
    RedoButton->setEnabled(history_.CanRedo());
}

// Common end of a profile edit. The table is not refilled and the limits are not recalculated
// here, so a caller that needs either does it itself.
void TKGeometry1DInputGraph::AfterProfileChange()
{
    Canvas()->Invalidate();
    Canvas()->update();
    UpdateAddBoundaryButton();
    if (OnChanged) OnChanged();
}

void TKGeometry1DInputGraph::Undo()
{
    // The history writes into the existing profile object, so pointers to it stay valid. When
    // there is nothing to undo, the call returns false and OnChanged is not called.
    if (!profile_ || !history_.Undo(*profile_)) return;
    // This fills more than the phreatic controls: it also reloads the table, which would otherwise
    // still show the levels from before the step.
    ShowPhreaticLevel();
    UpdateUndoButtons();
    AfterProfileChange();
}

void TKGeometry1DInputGraph::Redo()
{
    if (!profile_ || !history_.Redo(*profile_)) return;
    ShowPhreaticLevel();
    UpdateUndoButtons();
    AfterProfileChange();
}

void TKGeometry1DInputGraph::UndoAllChanges()
{
    if (!profile_ || !openingCopy_) return;
    // The current state is saved first, so that Undo can take back the undo-all itself. PushUndo
    // switches the undo-all button on, which is why it is switched off only at the very end.
    PushUndo(*profile_);
    profile_->Assign(*openingCopy_);
    ShowPhreaticLevel();
    AfterProfileChange();
    UndoAllButton->setEnabled(false);
}

// ---- Table notifications ----------------------------------------------------------------------------

void TKGeometry1DInputGraph::MaterialChanged(int index, const std::string& name)
{
    if (!profile_ || index < 0 || index >= profile_->GetLayerCount()) return;
    PushUndo(*profile_);
    profile_->SetMaterialName(index, name);
    AfterProfileChange();
}

void TKGeometry1DInputGraph::BoundaryChanged(int index, double level)
{
    // An index equal to the layer count is valid here and stands for the bottom of the profile.
    // With 3 layers, 0 to 2 are tops and 3 is the bottom.
    if (!profile_ || index < 0 || index > profile_->GetLayerCount()) return;
    PushUndo(*profile_);
    const double bottom = profile_->BottomLevel;
    ApplyBoundaryChange(*profile_, index, level);
    // Changing another boundary can move the bottom along with it. The table does not know of
    // that, so its bottom entry is set from the profile. When the bottom itself was edited, the
    // table is left as it is.
    if (profile_->BottomLevel != bottom && index < profile_->GetLayerCount())
        table_->SetTopInTable(profile_->GetLayerCount(), profile_->BottomLevel);
    AfterProfileChange();
}

void TKGeometry1DInputGraph::LayerDeleted(int index)
{
    if (!profile_ || index < 0 || index >= profile_->GetLayerCount()) return;
    PushUndo(*profile_);
    ApplyLayerDeletion(*profile_, index);
    AfterProfileChange();
}

void TKGeometry1DInputGraph::LayerInserted(int index, const std::string& material, double top, double porePressureTop,
                                           double porePressureBottom, double ocr)
{
    // While DrawingAreaMouseUp adds a layer to both the profile and the table, inserting_ is set.
    // A notification from the table's new row is then ignored, as it would insert the same layer a
    // second time.
    if (inserting_ || !profile_ || index < 0 || index > profile_->GetLayerCount()) return;
    PushUndo(*profile_);
    ApplyLayerInsertion(*profile_, index, material, top, porePressureTop, porePressureBottom, ocr);
    AfterProfileChange();
}

void TKGeometry1DInputGraph::RefreshTable()
{
    table_->DataToForm();
}

void TKGeometry1DInputGraph::RefreshLimits()
{
    CalculateLimits();
    UpdateLimits();
    // The horizontal view kept by ZoomLimits is put back after the limits have been updated.
    RestoreHorizontalView();
    Canvas()->Invalidate();
    Canvas()->update();
}

// ---- Phreatic level -------------------------------------------------------------------------------------

void TKGeometry1DInputGraph::ShowPhreaticLevel()
{
    if (!profile_) return;
    // The flag makes PhreaticCheckBoxClick and ApplyPhreaticLevel return at once while the
    // controls are being filled from the profile.
    fillingPhreatic_ = true;
    PhreaticCheckBox->setChecked(profile_->HasPhreaticLevel);
    PhreaticLevelEdit->SetValue(profile_->PhreaticLevel);
    PhreaticLevelEdit->setEnabled(profile_->HasPhreaticLevel);
    fillingPhreatic_ = false;
    RefreshTable();
    Canvas()->Invalidate();
    Canvas()->update();
}

void TKGeometry1DInputGraph::PhreaticCheckBoxClick()
{
    if (fillingPhreatic_ || !profile_) return;
    const bool on = PhreaticCheckBox->isChecked();
    // Switching off remembers the typed level and puts the profile's level at its bottom;
    // switching on brings the remembered one back. With a level of -1.5 and a bottom of -10, the
    // edit shows -10 after switching off and -1.5 after switching on again. Before the first
    // switch, the remembered value is the one SetProfile read.
    if (on) {
        PhreaticLevelEdit->SetValue(rememberedPhreatic_);
        profile_->PhreaticLevel = rememberedPhreatic_;
    } else {
        rememberedPhreatic_ = PhreaticLevelEdit->Value();
        profile_->PhreaticLevel = profile_->BottomLevel;
        PhreaticLevelEdit->SetValue(profile_->BottomLevel);
    }
    profile_->HasPhreaticLevel = on;
    PhreaticLevelEdit->setEnabled(on);
    AfterProfileChange();
}

void TKGeometry1DInputGraph::ApplyPhreaticLevel()
{
    if (fillingPhreatic_ || !profile_) return;
    bool changed = false;
    if (PhreaticCheckBox->isChecked() != profile_->HasPhreaticLevel) {
        profile_->HasPhreaticLevel = PhreaticCheckBox->isChecked();
        changed = true;
    }
    if (PhreaticLevelEdit->Value() != profile_->PhreaticLevel) {
        profile_->PhreaticLevel = PhreaticLevelEdit->Value();
        changed = true;
    }
    if (changed) AfterProfileChange();
}

// ---- View ----------------------------------------------------------------------------------------------

void TKGeometry1DInputGraph::ApplySettings()
{
    // The profile's column has no horizontal scale worth a ruler.
    ActiveSettings().HorizontalRuler = false;
    TKGraphForm::ApplySettings();
}

void TKGeometry1DInputGraph::CalculateLimits()
{
    TKGraphForm::CalculateLimits();
    if (!profile_) return;
    double low = profile_->GetLowestLevel(), high = profile_->GetHighestLevel();
    // A phreatic level above the surface or below the bottom widens the limits, so that its line
    // stays in view. With layers from -10 to 0 and a level of 1, the range becomes -10 to 1.
    if (profile_->HasPhreaticLevel) {
        low = std::min(low, profile_->PhreaticLevel);
        high = std::max(high, profile_->PhreaticLevel);
    }
    // A profile without height would give an empty range to scale by. With both levels at -2, the
    // range becomes -3 to -2.
    if (high - low < 0.001) low = high - 1.0;
    Limits = {profile_->ColumnLeft, low, profile_->ColumnRight, high};
}

void TKGeometry1DInputGraph::ZoomLimits()
{
    TKGraphForm::ZoomLimits();
    // Zooming to the limits sets the horizontal extent that later zooming has to keep.
    // RestoreHorizontalView does nothing until this has happened once.
    keptLeft_ = Surface().WViewLeft();
    keptRight_ = Surface().WViewRight();
    keepHorizontal_ = true;
}

void TKGeometry1DInputGraph::RestoreHorizontalView()
{
    if (!keepHorizontal_) return;
    TKWorldRect view = Surface().View();
    // The values were read from the surface itself, so an exact comparison is enough to skip
    // SetView when the sides have not moved.
    if (view.Left == keptLeft_ && view.Right == keptRight_) return;
    view.Left = keptLeft_;
    view.Right = keptRight_;
    SetView(view);
}

void TKGeometry1DInputGraph::ZoomAtPoint(double /*x*/, double y)
{
    // Only the height is zoomed, since the column has no meaningful horizontal scale; the x of the
    // point is therefore not used.
    Surface().ZoomVerticalAt(y);
    RestoreHorizontalView();
    Canvas()->Invalidate();
    Canvas()->update();
}

void TKGeometry1DInputGraph::DrawingAreaAfterZoom()
{
    TKGraphForm::DrawingAreaAfterZoom();
    RestoreHorizontalView();
}

bool TKGeometry1DInputGraph::FormMouseWheel(QWheelEvent* event)
{
    const bool handled = TKGraphForm::FormMouseWheel(event);
    RestoreHorizontalView();
    return handled;
}

void TKGeometry1DInputGraph::UpdateCoordinatePanels()
{
    // Both conditions have to hold: MouseTimer clears mouseOverArea_ once the pointer has left,
    // and the last level then disappears from the panel.
    if (Canvas()->HasMousePosition() && mouseOverArea_) {
        const double level = Canvas()->MouseWorldY();
        InfoPanel(0)->setText(
            Q(UIText(SGeo1DLevel) + Trim(FloatToStrF(level, ffFixed, 13, decimals_, GetDecimalSeparator())) + " [m]"));
    } else {
        InfoPanel(0)->clear();
    }
    InfoPanel(1)->clear();
}

void TKGeometry1DInputGraph::SetInputMode(int mode)
{
    if (mode == kAddBoundaryMode) {
        TKGraphForm::SetInputMode(1);
        TKGraphForm::SetInputMode(kAddBoundaryMode);
        for (QAction* a : {SelectButton, PanButton, ZoomInButton, ZoomOutButton, ZoomAreaButton, DistanceRulerButton})
            if (a) a->setChecked(false);
        AddBoundaryButton->setChecked(true);
        Canvas()->SetCursorId(kPlacingCursor);
        InfoPanel(2)->setText(Q(UIText(SGeo1DAddBoundary)));
        return;
    }
    // Any other mode ends the placing, so its button is released before the base class takes over.
    AddBoundaryButton->setChecked(false);
    TKGraphForm::SetInputMode(mode);
}

void TKGeometry1DInputGraph::DrawingAreaPaint(TKGraphSurface& g)
{
    TKGraphForm::DrawingAreaPaint(g);
    if (profile_) DrawProfile(g, *profile_, false, -1);
}

// ---- Mouse -----------------------------------------------------------------------------------------------

bool TKGeometry1DInputGraph::PixelInColumn(QPoint pixel) const
{
    if (!profile_) return false;
    const double left = Canvas()->WorldToWidget(profile_->ColumnLeft, 0).x();
    const double right = Canvas()->WorldToWidget(profile_->ColumnRight, 0).x();
    // Taking the smaller and larger side makes the test independent of the axis direction. A pixel
    // exactly on a side counts as outside.
    return pixel.x() > std::min(left, right) && pixel.x() < std::max(left, right);
}

int TKGeometry1DInputGraph::BoundaryAtPixel(QPoint pixel) const
{
    if (!profile_ || !PixelInColumn(pixel)) return kNoBoundary;
    // Levels are rounded to whole pixel rows, so the grip is the same at any zoom: a top on row
    // 120 is caught from row 119 to row 121. Tops are tested from the first layer down and before
    // the phreatic level, so a top wins where both share a row. The bottom of the profile is not
    // tested.
    auto row = [this](double level) { return static_cast<int>(std::lround(Canvas()->WorldToWidget(0, level).y())); };
    for (int i = 0; i < profile_->GetLayerCount(); ++i)
        if (std::abs(row(profile_->GetTopLevel(i)) - pixel.y()) <= 1) return i;
    // The phreatic level is a handle also while it is switched off.
    if (std::abs(row(profile_->PhreaticLevel) - pixel.y()) <= 1) return kPhreaticBoundary;
    return kNoBoundary;
}

void TKGeometry1DInputGraph::DrawingAreaMouseDown(QMouseEvent* event)
{
    TKGraphForm::DrawingAreaMouseDown(event);
    if (!profile_ || InputMode() != 1 || event->button() != Qt::LeftButton) return;
    const QPoint pixel = event->position().toPoint();
    const int boundary = BoundaryAtPixel(pixel);
    if (boundary != kNoBoundary) {
        dragged_ = boundary;
        // The copy is taken before the first move, so that EndDrag can save a whole drag as one
        // undo step instead of one for each mouse move.
        dragStartCopy_ = CopyOfProfile();
        lastDragPixel_ = pixel.y();
    }
    if (boundary >= 0) {
        // The selected row follows the boundary that was caught; the index is kept within the
        // existing layers.
        table_->SelectLayer(std::min(boundary, profile_->GetLayerCount() - 1));
    } else {
        const int layer = profile_->LayerAtPoint(Canvas()->WidgetToWorldX(pixel.x()), Canvas()->WidgetToWorldY(pixel.y()));
        table_->SelectLayer(layer);
    }
}

void TKGeometry1DInputGraph::EndDrag(bool pushUndo)
{
    if (dragged_ == kNoBoundary) return;
    const int boundary = dragged_;
    // The drag is marked as ended before anything else runs, so a handler called from
    // AfterProfileChange no longer finds one in progress.
    dragged_ = kNoBoundary;
    if (pushUndo && dragStartCopy_ && profile_) {
        const double before = boundary == kPhreaticBoundary ? dragStartCopy_->PhreaticLevel
                                                            : dragStartCopy_->GetBoundaryLevel(boundary);
        const double after =
            boundary == kPhreaticBoundary ? profile_->PhreaticLevel : profile_->GetBoundaryLevel(boundary);
        // A press and release without movement leaves both levels equal and adds no undo state.
        if (before != after) PushUndo(*dragStartCopy_);
    }
    dragStartCopy_.reset();
    AfterProfileChange();
}

void TKGeometry1DInputGraph::DrawingAreaMouseMove(QMouseEvent* event)
{
    TKGraphForm::DrawingAreaMouseMove(event);
    mouseOverArea_ = true;
    UpdateCoordinatePanels();
    if (!profile_ || InputMode() != 1) return;
    const QPoint pixel = event->position().toPoint();
    if (dragged_ != kNoBoundary) {
        // Leaving the column ends the drag where it got to; it can be undone.
        if (!PixelInColumn(pixel)) {
            EndDrag(true);
            return;
        }
        double level = Canvas()->WidgetToWorldY(pixel.y());
        if (profile_->MoveBoundary(dragged_, level)) {
            lastDragPixel_ = pixel.y();
            Canvas()->Invalidate();
            // The canvas is painted at once instead of on the next pass of the event loop, so the
            // line keeps up with the mouse. A move that the profile refuses changes neither the
            // drawing nor the table.
            Canvas()->repaint();
            if (dragged_ == kPhreaticBoundary) PhreaticLevelEdit->SetValue(level);
            else table_->SetTopInTable(dragged_, level);
        }
        return;
    }
    const int boundary = BoundaryAtPixel(pixel);
    overBoundary_ = boundary != kNoBoundary;
    if (overBoundary_) Canvas()->setCursor(Qt::SplitVCursor);
    else if (!(event->buttons() & Qt::LeftButton)) Canvas()->SetCursorId(Canvas()->CursorId());
    // The hint: the material and the thickness of the layer under the mouse.
    std::string hint;
    const double x = Canvas()->WidgetToWorldX(pixel.x()), y = Canvas()->WidgetToWorldY(pixel.y());
    const int layer = profile_->LayerAtPoint(x, y);
    // A layer whose material has no soil gets no hint. For a top of -2 and a bottom of -5.5, the
    // thickness shown is 3.5.
    if (layer >= 0 && PixelInColumn(pixel) && profile_->GetLayerSoil(layer)) {
        const double thickness = profile_->GetTopLevel(layer) - profile_->GetLayerBottom(layer);
        hint = profile_->GetMaterialName(layer) + "\n" +
               FormatSep(GetDecimalSeparator(), UIText(SGeo1DLayerThickness), {thickness});
    }
    // The tool tip is set only when its text changes, not on each mouse move within the same
    // layer.
    if (hint != hint_) {
        hint_ = hint;
        Canvas()->setToolTip(Q(hint));
    }
}

void TKGeometry1DInputGraph::DrawingAreaMouseUp(QMouseEvent* event)
{
    TKGraphForm::DrawingAreaMouseUp(event);
    if (!profile_) return;
    // A drag ends here whichever button is released, and its release must not also place a new
    // boundary.
    if (dragged_ != kNoBoundary) {
        EndDrag(true);
        return;
    }
    if (InputMode() != kAddBoundaryMode || event->button() != Qt::LeftButton) return;
    // The row count may have changed since the mode was chosen, so the room is tested again at the
    // click.
    UpdateAddBoundaryButton();
    if (!AddBoundaryButton->isEnabled()) {
        SetInputMode(1);
        return;
    }
    const QPoint pixel = event->position().toPoint();
    const double x = Canvas()->WidgetToWorldX(pixel.x()), y = Canvas()->WidgetToWorldY(pixel.y());
    const TKWorldRect& limits = Surface().Limits;
    // A click on or outside the limits adds nothing, and the placing mode stays on for another
    // try.
    if (x > limits.Left && x < limits.Right && y > std::min(limits.Top, limits.Bottom) &&
        y < std::max(limits.Top, limits.Bottom)) {
        PushUndo(*profile_);
        const std::string material = TKSoilList::UndeterminedSoilName();
        // The flag has to be up before the table row is inserted; see LayerInserted.
        inserting_ = true;
        const int index = profile_->AddBoundary(material, y);
        double top = y;
        // If the bottom now lies at the clicked level and the new layer is the last, the click set
        // the bottom of that layer and not its top. The table then needs the top that the profile
        // holds.
        if (profile_->BottomLevel == y && index == profile_->GetLayerCount() - 1) top = profile_->GetTopLevel(index);
        table_->InsertTableRow(index, material, top, 0.0, 0.0, 1.0);
        table_->SetTopInTable(profile_->GetLayerCount(), profile_->BottomLevel);
        inserting_ = false;
        // The new layer's OCR as the table shows it.
        profile_->SetOCRValue(index, 1.0);
        AfterProfileChange();
    }
}

void TKGeometry1DInputGraph::MouseTimer()
{
    if (!mouseOverArea_) return;
    // Move events stop once the pointer is outside the canvas, so the position is polled every 100
    // milliseconds instead. During a drag the state is kept, because the mouse may then run past
    // the edge.
    const QPoint local = Canvas()->mapFromGlobal(QCursor::pos());
    if (Canvas()->rect().contains(local) || dragged_ != kNoBoundary) return;
    mouseOverArea_ = false;
    if (overBoundary_) {
        overBoundary_ = false;
        Canvas()->SetCursorId(Canvas()->CursorId());
    }
    UpdateCoordinatePanels();
}

// ---- Dropping materials ------------------------------------------------------------------------------------

bool TKGeometry1DInputGraph::DropMaterialAt(double x, double level, const std::string& name)
{
    if (!profile_) return false;
    const int layer = profile_->LayerAtPoint(x, level);
    if (layer < 0) return false;
    // The undo state is saved only once a layer has been found, so a drop beside the column leaves
    // the history unchanged.
    PushUndo(*profile_);
    profile_->SetMaterialName(layer, name);
    table_->SetRowMaterial(layer, name);
    AfterProfileChange();
    return true;
}

bool TKGeometry1DInputGraph::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == Canvas() && profile_) {
        const auto type = event->type();
        if (type == QEvent::DragEnter || type == QEvent::DragMove || type == QEvent::Drop) {
            // Drag enter and drag move events derive from QDropEvent in Qt, so this one cast
            // serves all three types.
            auto* drop = static_cast<QDropEvent*>(event);
            TKDragDrop* dd = DragContext();
            const QPointF p = drop->position();
            const double x = Canvas()->WidgetToWorldX(p.x()), y = Canvas()->WidgetToWorldY(p.y());
            const bool accept = dd && dd->Kind == "Material" && profile_->LayerAtPoint(x, y) >= 0;
            // A material is accepted on entering even where there is no layer. Qt sends no move
            // events to a widget that refused the enter event, so a drag coming in beside the
            // column could otherwise never be dropped on it.
            if (type == QEvent::DragEnter && dd && dd->Kind == "Material") {
                drop->acceptProposedAction();
                return true;
            }
            if (!accept) {
                drop->ignore();
                return true;
            }
            drop->acceptProposedAction();
            if (type == QEvent::Drop) {
                // The name is copied before the drop changes anything, as the drag data is shared
                // and is cleared afterwards. The clearing also happens when the drop failed and
                // its exception was shown.
                const std::string name = dd->Name;
                try {
                    DropMaterialAt(x, y, name);
                } catch (const std::exception& e) {
                    TKWindowUtils::ShowException(e);
                }
                dd->Clear();
            }
            // Returning true stops the event here, so the canvas does not handle the drag a second
            // time.
            return true;
        }
    }
    return TKGraphForm::eventFilter(watched, event);
}
