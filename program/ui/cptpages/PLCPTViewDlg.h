// The CPT view: one soil profile of the project beside its CPT, as a graph window (zoom, pan,
// print, preview and export of the graph window). It is never a window of its own: a page
// creates it, docks it into one of its panels and tells it which profile to show.
//
//   auto* view = new TPLCPTViewDlg(panel, project.Profiles.get());
//   view->SetProject(&project);
//   view->SetViewKind(2);               // 0 profile, 1 pressures, 2 excavation
//   panel->layout()->addWidget(view);
//   view->show();
//   view->SetProfileItem(item);
//
// Messages that a paint meets (a CPT of void rows only, an excavation level below the CPT) are
// shown once after the paint, never inside it. In the excavation kind the context menu offers
// "View CPT Values...", the list of the reduced qc values.
#pragma once

#include "MKItemRef.h"
#include "PLCPTViewDrawing.h"
#include "UIGraphForm.h"

class QMenu;
class QTimer;
class TPLGeometry1DWithCPT;
class TPLGeometry1DWithCPTList;
class TPLGlobals;

// A tool button of a graph window hidden with its action (a hidden action alone leaves its button).
void HideToolButton(QWidget& Form, QAction* Action);

class TPLCPTViewDlg : public TKGraphForm {
public:
    TPLCPTViewDlg(QWidget* Owner, TPLGeometry1DWithCPTList* Profiles);
    ~TPLCPTViewDlg() override;

    TPLCPTViewDrawing& Drawing() { return SyncItem(); }
    const TPLCPTViewDrawing& Drawing() const { return SyncItem(); }
    // The project whose model and options the view follows (may be null).
    void SetProject(TPLGlobals* Project);
    // The hosts store the current profile list again before a refresh.
    void SetProfiles(TPLGeometry1DWithCPTList* Profiles) { drawing_.Profiles = Profiles; }
    TPLGeometry1DWithCPTList* Profiles() const { return drawing_.Profiles; }
    void SetViewKind(int Kind) { drawing_.ViewKind = Kind; }
    int ViewKind() const { return drawing_.ViewKind; }

    // Keeps the item and draws it again. The view holds the item by a reference that knows when
    // the item is freed (a deletion from the tree): it then draws no profile until it is given
    // one again.
    void SetProfileItem(TPLGeometry1DWithCPT* Item);
    TPLGeometry1DWithCPT* ProfileItem() const { return SyncItem().Item; }
    // The level axis again, the reduced CPT rebuilt; the caller repaints.
    void RefreshExcavationView();

    void CalculateLimits() override;
    void DrawingAreaPaint(TKGraphSurface& g) override;
    void DrawingAreaMouseMove(QMouseEvent* event) override;
    void DrawingAreaMouseUp(QMouseEvent* event) override;
    void PaintOutputDrawing(QPainter& painter, const QRectF& area) override;

    void MouseTimerTimer();
    void ViewCPTValuesMenuItemClick();
    // The dialog "Reduced CPT Values" runs through this when set (tests answer it).
    std::function<void(QDialog&)> RunReducedValuesDialog;

    QMenu* CPTViewPopupMenu = nullptr;
    QAction* ViewCPTValuesMenuItem = nullptr;
    QTimer* MouseTimer = nullptr;
    bool HintCleared = true;

protected:
    void FormShow() override;

private:
    void ShowPendingMessages();
    // The drawing, having let go of an item that was freed since it was set.
    TPLCPTViewDrawing& SyncItem() const;
    mutable TPLCPTViewDrawing drawing_;
    mutable TKItemRef<TPLGeometry1DWithCPT> item_;
    bool messagesQueued_ = false;
};
