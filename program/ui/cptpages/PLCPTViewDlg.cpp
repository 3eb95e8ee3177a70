/*
 * Shows a profile's CPT view and passes its events on to a drawing object that does the
 * calculating and painting. SetProject and SetProfileItem supply the data. The drawing holds a
 * plain pointer to the item, so methods that use it call SyncItem first to drop an item that no
 * longer exists. Messages raised while painting are shown later, and a timer clears the mouse hint
 * once the cursor has left the canvas.
 */
#include "PLCPTViewDlg.h"
#include "MKCommandTable.h"

#include <QApplication>
#include <QCursor>
#include <QMenu>
#include <QMouseEvent>
#include <QPointer>
#include <QTimer>
#include <QToolButton>
#include <QToolTip>

#include "MKMessageDialog.h"
#include "PLCPTData.h"
#include "PLCPTShowReducedValuesDlg.h"
#include "PLGeometry1DWithCPT.h"
#include "PLGlobals.h"
#include "PLGraphSettings.h"
#include "PLProjectSettingsPagedDlg.h"
#include "UIGraphCanvas.h"

// Hides the action and also the buttons showing it, since a QToolButton does not follow the
// visibility of its default action. A null action is ignored.
void HideToolButton(QWidget& Form, QAction* Action)
{
    if (!Action)
        return;
    Action->setVisible(false);
    for (QToolButton* button : Form.findChildren<QToolButton*>())
        if (button->defaultAction() == Action)
            button->hide();
}

TPLCPTViewDlg::TPLCPTViewDlg(QWidget* Owner, TPLGeometry1DWithCPTList* Profiles) : TKGraphForm(Owner)
{
    setObjectName("CPTViewDlg");
    setWindowTitle("View Profile");
    setWindowFlags(Qt::Widget);
    resize(672, 776);
    drawing_.Profiles = Profiles;
    if (HasProductGraphSettings())
        Settings = &CPTViewGraphSettings();
    HideToolButton(*this, SameScaleXYButton);
    MouseTimer = new QTimer(this);
    MouseTimer->setObjectName("MouseTimer");
    // Ten checks a second whether the cursor is still over the canvas.
    MouseTimer->setInterval(100);
    connect(MouseTimer, &QTimer::timeout, this, [this] { MouseTimerTimer(); });
    MouseTimer->start();
    CPTViewPopupMenu = new QMenu(this);
    CPTViewPopupMenu->setObjectName("CPTViewPopupMenu");
    ViewCPTValuesMenuItem = CPTViewPopupMenu->addAction("View CPT Values...");
    ViewCPTValuesMenuItem->setObjectName("ViewCPTValuesMenuItem");
    CPTViewPopupMenu->setDefaultAction(ViewCPTValuesMenuItem);
    TKCommandTable::Own(this).Add(ViewCPTValuesMenuItem, "CPTViewViewCPTValuesMenuItem", TKPageEffect::None, [this] { ViewCPTValuesMenuItemClick(); });
    // Works on the form passed in and captures nothing. The settings are applied to the view only
    // after the dialog is accepted.
    OnViewPreferences = [](TKGraphForm& Form) {
        TPLProjectSettingsPagedDlg dialog(&Form);
        dialog.HidePage(TPLProjectSettingsPagedDlg::TopViewFoundation);
        dialog.HidePage(TPLProjectSettingsPagedDlg::LoadSettlementCurve);
        dialog.SetInitialPage(TPLProjectSettingsPagedDlg::ViewCPTProfile);
        if (dialog.exec() == QDialog::Accepted)
            Form.ApplySettings();
    };
}

TPLCPTViewDlg::~TPLCPTViewDlg() = default;

void TPLCPTViewDlg::SetProject(TPLGlobals* Project)
{
    drawing_.Project = Project;
}

void TPLCPTViewDlg::FormShow()
{
    SyncItem();
    TKGraphForm::FormShow();
    // Clears the qc axis left from an earlier showing; the depth axis is computed before the
    // settings are applied and the zoom is reset.
    drawing_.QcAxisStart = drawing_.QcAxisEnd = 0.0;
    drawing_.ComputeDepthAxis();
    ApplySettings();
    Canvas()->setVisible(true);
    ResetZoom();
    // Mode 1 is also the one in which DrawingAreaMouseUp handles the right button itself.
    SetInputMode(1);
}

TPLCPTViewDrawing& TPLCPTViewDlg::SyncItem() const
{
    // Once the item is lost, the drawing's pointer to it would dangle, and the reduced copy made
    // for it no longer belongs to anything shown; both are cleared together.
    if (item_.Lost()) {
        item_.Reset();
        drawing_.Item = nullptr;
        drawing_.ReducedCPT.reset();
    }
    return drawing_;
}

void TPLCPTViewDlg::SetProfileItem(TPLGeometry1DWithCPT* Item)
{
    item_ = Item;
    drawing_.Item = Item;
    // A step of 0 or less means that the depth axis has not been computed yet, as when an item is
    // set before the form is shown.
    if (drawing_.Depth.Step <= 0.0)
        drawing_.ComputeDepthAxis();
    RefreshDrawing();
}

void TPLCPTViewDlg::RefreshExcavationView()
{
    SyncItem();
    drawing_.RefreshExcavationView();
}

void TPLCPTViewDlg::CalculateLimits()
{
    SyncItem();
    drawing_.CalculateLimits();
    Limits = drawing_.SurfaceLimits();
}

void TPLCPTViewDlg::DrawingAreaPaint(TKGraphSurface& g)
{
    SyncItem();
    TKGraphForm::DrawingAreaPaint(g);
    // Read at each paint, so a changed setting shows at the next repaint.
    if (HasProductGraphSettings())
        drawing_.UserDefinedMaterialNames = CPTProfileGraphSettings().UserDefinedMaterialNamesOn;
    drawing_.Paint(g);
    // A modal message box inside a paint event would run an event loop and could start another
    // paint. The call is therefore queued until painting is over, and the flag keeps repeated
    // paints from queueing it again.
    if (drawing_.HasMessages() && !messagesQueued_) {
        messagesQueued_ = true;
        QMetaObject::invokeMethod(this, [this] { ShowPendingMessages(); }, Qt::QueuedConnection);
    }
}

void TPLCPTViewDlg::ShowPendingMessages()
{
    // Reset before the boxes open, so that a repaint behind an open box can queue its own new
    // messages.
    messagesQueued_ = false;
    for (const std::string& message : drawing_.TakeMessages()) {
        const bool error = message.find(kReducedValuesNotShown) != std::string::npos;
        ShowMessageDialog(message, error ? TMsgDlgType::mtError : TMsgDlgType::mtInformation, mbOK);
    }
}

void TPLCPTViewDlg::PaintOutputDrawing(QPainter& painter, const QRectF& area)
{
    SyncItem();
    // The flag must be cleared on each way out, or the next paint on screen would still count as
    // printing. An exception is passed on after that.
    drawing_.Printing = true;
    try {
        TKGraphForm::PaintOutputDrawing(painter, area);
    } catch (...) {
        drawing_.Printing = false;
        throw;
    }
    drawing_.Printing = false;
}

void TPLCPTViewDlg::DrawingAreaMouseMove(QMouseEvent* event)
{
    SyncItem();
    TKGraphForm::DrawingAreaMouseMove(event);
    const std::string hint = drawing_.MouseHint(Canvas()->MouseWorldX(), Canvas()->MouseWorldY());
    Canvas()->setToolTip(QString::fromStdString(hint));
    SetHintControl(Canvas());
    SetHintText(hint);
    // Arms MouseTimerTimer, which does nothing while this is true.
    HintCleared = false;
}

void TPLCPTViewDlg::DrawingAreaMouseUp(QMouseEvent* event)
{
    // In mode 1, on an idle canvas with a view kind other than 0, the right button stops here:
    // kind 2 opens the menu and another kind, such as 1, does nothing. Other cases go to the base
    // class.
    if (event->button() == Qt::RightButton && InputMode() == 1 && !Canvas()->IsBusy() && ViewKind() != 0) {
        if (ViewKind() == 2)
            CPTViewPopupMenu->popup(event->globalPosition().toPoint());
        return;
    }
    TKGraphForm::DrawingAreaMouseUp(event);
}

void TPLCPTViewDlg::MouseTimerTimer()
{
    if (HintCleared)
        return;
    // Asks for the widget under the cursor instead of waiting for a mouse move, since the canvas
    // gets no more moves once the cursor is outside it.
    QWidget* under = QApplication::widgetAt(QCursor::pos());
    if (under == Canvas())
        return;
    SetHintText(std::string());
    SetHintControl(nullptr);
    Canvas()->setToolTip(QString());
    HintCleared = true;
}

void TPLCPTViewDlg::ViewCPTValuesMenuItemClick()
{
    SyncItem();
    // The reduced copy exists only at times, so without one the command does nothing.
    if (!drawing_.ReducedCPT)
        return;
    TPLCPTShowReducedValuesDlg dialog(this);
    dialog.SetCPT(drawing_.ReducedCPT.get());
    // A function set here takes the place of exec, so the dialog can be run without waiting for a
    // user.
    if (RunReducedValuesDialog)
        RunReducedValuesDialog(dialog);
    else
        dialog.exec();
}
