#include "PLInputForm.h"
#include "MKCommandTable.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QTabBar>
#include <QMouseEvent>
#include <QKeyEvent>
#include <QPointer>
#include <QStackedWidget>
#include <QTabWidget>
#include <QVBoxLayout>

#include "MKObject.h"
#include "PLDefaultForm.h"
#include "PLFoundationModel.h"
#include "PLCPTData.h"
#include "PLGeometry1D.h"
#include "PLGeometry1DWithCPT.h"
#include "PLGlobals.h"
#include "PLProjectDescriptionForm.h"
#include "PLRunIdentification.h"
#include "UIGraphForm.h"

namespace {

using K = TPLInputPageKind;

std::array<TPLInputForm::TPageFactory, kInputPageKindCount>& Factories()
{
    static std::array<TPLInputForm::TPageFactory, kInputPageKindCount> factories;
    return factories;
}

int TabOf(K Kind)
{
    switch (Kind) {
    case K::Layers: return 0;
    case K::AdditionalData: return 1;
    case K::SummaryPressures: return 2;
    default: return -1;
    }
}

} // namespace

void TPLInputForm::SetPageFactory(TPLInputPageKind Kind, TPageFactory Factory)
{
    Factories()[static_cast<std::size_t>(Kind)] = std::move(Factory);
}

void TPLInputForm::ResetPageFactories()
{
    for (auto& f : Factories())
        f = nullptr;
}

TPLInputForm::TPLInputForm(QWidget* parent) : TKPageTabForm(parent)
{
    setObjectName("InputForm");
    setWindowTitle("Input");
    QTabWidget* tabs = MainPageControl();
    const char* sheets[] = {"ProfileLayersTabSheet", "AdditionalInputTabSheet", "SummaryPressuresTabSheet"};
    const char* captions[] = {"Layers", "Additional Data", "Summary Pressures"};
    for (int i = 0; i < 3; ++i) {
        auto* sheet = new QWidget(tabs);
        sheet->setObjectName(sheets[i]);
        auto* l = new QVBoxLayout(sheet);
        l->setContentsMargins(0, 0, 0, 0);
        tabs->addTab(sheet, captions[i]);
        tabSheets_[static_cast<std::size_t>(i)] = sheet;
    }
    tabs->hide();
    connect(tabs, &QTabWidget::currentChanged, this, [this](int i) { TabChanged(i); });
    // The page is asked before another of its tabs comes forward (by the mouse, Ctrl+Tab or the
    // wheel), not after: a refusal then shows over the page that holds the value, as typed.
    tabs->installEventFilter(this);
    tabs->tabBar()->installEventFilter(this);
    // Ctrl+PgDown and Ctrl+PgUp from anywhere on the page, a cell's editor included: the page is
    // asked, then the next tab comes. Ctrl+Tab and Ctrl+Shift+Tab are the main window's keys (the
    // next child window), which step through these tabs first.
    TKCommandTable& commands = TKCommandTable::Own(this);
    auto tabKey = [&](const char* Name, int Step, QList<QKeySequence> Keys) {
        auto* action = new QAction(this);
        action->setObjectName(Name);
        action->setShortcuts(Keys);
        action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        addAction(action);
        commands.Add(action, Name, TKPageEffect::None, [this, Step] { StepTab(Step); });
    };
    tabKey("NextTabAction", 1, {QKeySequence(Qt::CTRL | Qt::Key_PageDown)});
    tabKey("PreviousTabAction", -1, {QKeySequence(Qt::CTRL | Qt::Key_PageUp)});
    // A page that edits one item of a list names it: its caption, shown above it.
    pageCaption_ = new QLabel(this);
    pageCaption_->setObjectName("PageCaptionLabel");
    QFont bold = pageCaption_->font();
    bold.setBold(true);
    pageCaption_->setFont(bold);
    pageCaption_->setContentsMargins(4, 2, 4, 2);
    pageCaption_->hide();
    layout()->addWidget(pageCaption_);
    installEventFilter(this);
    host_ = new QStackedWidget(this);
    host_->setObjectName("PageHost");
    layout()->addWidget(host_);
}

void TPLInputForm::UpdatePageCaption()
{
    const bool item = currentPage_ && (currentKind_ == K::PileType || currentKind_ == K::FoundationType ||
                                       currentKind_ == K::Load);
    TKObject* shown = CurrentItem();
    pageCaption_->setText(item && shown ? QString::fromStdString(shown->GetName()) : QString());
    pageCaption_->setVisible(item && shown);
}

bool TPLInputForm::AskToLeaveTab()
{
    if (!currentPage_ || !project_ || SuspendCommit)
        return true;
    return OnLeavePage ? OnLeavePage() : ValidateInput();
}

bool TPLInputForm::StepTab(int Step)
{
    QTabWidget* tabs = MainPageControl();
    const int count = tabs->count();
    if (!tabs->isVisible() || count < 2)
        return false;
    const int current = tabs->currentIndex();
    for (int i = 1; i < count; ++i) {
        const int at = ((current + Step * i) % count + count) % count;
        if (!tabs->isTabEnabled(at))
            continue;
        if (AskToLeaveTab())
            tabs->setCurrentIndex(at);
        return true;
    }
    return false;
}

bool TPLInputForm::TabGestureAllowed(QObject* Watched, QEvent* Event)
{
    QTabWidget* tabs = MainPageControl();
    QTabBar* bar = tabs->tabBar();
    if (!tabs->isVisible() || tabReverting_ || (Watched != tabs && Watched != bar))
        return true;
    const int current = tabs->currentIndex();
    int target = current;
    switch (Event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick: {
        if (Watched != bar)
            return true;
        auto* e = static_cast<QMouseEvent*>(Event);
        if (e->button() != Qt::LeftButton)
            return true;
        target = bar->tabAt(e->position().toPoint());
        break;
    }
    case QEvent::KeyPress: {
        auto* e = static_cast<QKeyEvent*>(Event);
        const bool control = e->modifiers() & Qt::ControlModifier;
        const int key = e->key();
        const int count = tabs->count();
        if (count < 2)
            return true;
        int step = 0;
        if (control && (key == Qt::Key_Tab || key == Qt::Key_PageDown))
            step = (e->modifiers() & Qt::ShiftModifier) ? -1 : 1;
        else if (control && (key == Qt::Key_Backtab || key == Qt::Key_PageUp))
            step = -1;
        else if (Watched == bar && !control && (key == Qt::Key_Left || key == Qt::Key_Right))
            step = key == Qt::Key_Left ? -1 : 1;
        if (step == 0)
            return true;
        for (int i = 1; i < count; ++i) {
            const int at = ((current + step * i) % count + count) % count;
            if (tabs->isTabEnabled(at)) {
                target = at;
                break;
            }
        }
        break;
    }
    case QEvent::Wheel:
        // Where the wheel takes the tabs depends on the style: any turn asks the page.
        if (Watched != bar)
            return true;
        target = -2;
        break;
    default:
        return true;
    }
    if (target == -1 || target == current)
        return true;
    return AskToLeaveTab();
}

bool TPLInputForm::eventFilter(QObject* Watched, QEvent* Event)
{
    if (!TabGestureAllowed(Watched, Event))
        return true;
    // The item renamed (by the tree, by its page) re-captions the page and this window.
    if (Event->type() == QEvent::WindowTitleChange && (Watched == this || (currentPage_ && Watched == currentPage_)))
        UpdatePageCaption();
    return TKPageTabForm::eventFilter(Watched, Event);
}

TPLInputForm::~TPLInputForm() = default;

TPLModel TPLInputForm::Model() const
{
    return project_ && project_->FoundationModel ? project_->FoundationModel->GetModel() : TPLModel::BearingPiles;
}

TKForm* TPLInputForm::Ensure(TPLInputPageKind Kind)
{
    const auto k = static_cast<std::size_t>(Kind);
    if (pages_[k])
        return pages_[k];
    const int tab = TabOf(Kind);
    QWidget* parent = tab >= 0 ? tabSheets_[static_cast<std::size_t>(tab)] : host_;
    TKForm* page = nullptr;
    if (Factories()[k])
        page = Factories()[k](parent);
    if (!page) {
        if (Kind == K::ItemList)
            page = new TPLDefaultForm(parent);
        else if (Kind == K::Description) {
            auto* description = new TPLProjectDescriptionForm(parent);
            description->OnTitleBlockChanged = [this] {
                if (OnTitleBlockChanged)
                    OnTitleBlockChanged();
            };
            page = description;
        }
        else
            page = new TKForm(parent); // a kind no part of the program has installed: an empty page
    }
    page->setParent(parent);
    page->setWindowFlags(Qt::Widget);
    page->installEventFilter(this);
    if (tab >= 0)
        parent->layout()->addWidget(page);
    else
        host_->addWidget(page);
    pages_[k] = page;
    return page;
}

void TPLInputForm::ApplyGraphSettings()
{
    ItemsChanged();
    for (TKForm* page : pages_) {
        if (!page)
            continue;
        // The drawings embedded in the page (no meta-object of their own: found by their type).
        QList<QWidget*> widgets = page->findChildren<QWidget*>();
        widgets.prepend(page);
        for (QWidget* widget : widgets)
            if (auto* graph = dynamic_cast<TKGraphForm*>(widget)) {
                graph->ApplySettings();
                graph->RefreshDrawing();
            }
    }
}

TPLDefaultForm* TPLInputForm::ItemList() const
{
    return dynamic_cast<TPLDefaultForm*>(Page(K::ItemList));
}

TPLProjectDescriptionForm* TPLInputForm::Description() const
{
    return dynamic_cast<TPLProjectDescriptionForm*>(Page(K::Description));
}

void TPLInputForm::Bind(TKForm* Page, TKObject* Item)
{
    if (auto* binding = dynamic_cast<TPLInputPageBinding*>(Page))
        binding->BindToProject(project_, Item, Model());
    if (auto* description = dynamic_cast<TPLProjectDescriptionForm*>(Page))
        description->SetRunIdentification(project_ ? project_->RunIdentification.get() : nullptr);
}

void TPLInputForm::ShowPage(TKForm* Page, TPLInputPageKind Kind)
{
    if (currentPage_ && currentPage_ != Page)
        currentPage_->hide();
    currentPage_ = Page;
    currentKind_ = Kind;
    const bool inTab = TabOf(Kind) >= 0;
    MainPageControl()->setVisible(inTab);
    host_->setVisible(!inTab);
    if (!inTab)
        host_->setCurrentWidget(Page);
    Page->show();
    UpdatePageCaption();
    if (OnPageChanged)
        OnPageChanged();
}

void TPLInputForm::ShowHostPage(TPLInputPageKind Kind, TKObject* Item)
{
    TKForm* page = Ensure(Kind);
    currentItem_ = Item;
    Bind(page, Item);
    ShowPage(page, Kind);
    DataToForm();
}

void TPLInputForm::ShowProfile(TPLGeometry1DWithCPT* Item)
{
    SetHintText(std::string());
    int tab = MainPageControl()->currentIndex();
    if (tab < 0)
        tab = 0;
    const K kind = tab == 0 ? K::Layers : tab == 1 ? K::AdditionalData : K::SummaryPressures;
    if (kind != K::Layers && Page(K::Layers))
        Page(K::Layers)->FormToData();
    TKForm* page = Ensure(kind);
    currentProfile_ = Item;
    currentItem_ = Item;
    Bind(page, Item);
    ShowPage(page, kind);
    lastTab_ = tab;
    page->DataToForm();
}

void TPLInputForm::ShowMaterials() { ShowHostPage(K::Materials); }
void TPLInputForm::ShowConstructionSequence() { ShowHostPage(K::ConstructionSequence); }
void TPLInputForm::ShowSlopes() { ShowHostPage(K::Slopes); }

void TPLInputForm::ShowPileProperties(TPLModel Model)
{
    if (Model == TPLModel::BearingPiles)
        ShowHostPage(K::PilePropertiesBP);
    else if (Model == TPLModel::TensionPiles)
        ShowHostPage(K::PilePropertiesTP);
}

void TPLInputForm::ShowFoundationPlan() { ShowHostPage(K::FoundationPlan); }

void TPLInputForm::ShowType(TKObject* Type, TPLModel Model)
{
    ShowHostPage(Model == TPLModel::ShallowFoundations ? K::FoundationType : K::PileType, Type);
}

void TPLInputForm::ShowLoad(TKObject* Load) { ShowHostPage(K::Load, Load); }
void TPLInputForm::ShowCalculation() { ShowHostPage(K::Calculation); }

void TPLInputForm::ShowTopView()
{
    if (project_)
        project_->SetTypeKinds();
    ShowHostPage(K::TopView);
}

void TPLInputForm::ShowExcavation() { ShowHostPage(K::Excavation); }

void TPLInputForm::ShowItemList(QTreeWidgetItem* Node, const std::string& Text)
{
    auto* list = static_cast<TPLDefaultForm*>(Ensure(K::ItemList));
    list->OnAllowAction = OnAllowTreeAction;
    list->OnAction = OnTreeAction;
    list->SetNode(Node);
    list->SetMessage(Text);
    currentItem_ = nullptr;
    ShowPage(list, K::ItemList);
    list->ShowItems();
}

void TPLInputForm::ShowDescription()
{
    TKForm* page = Ensure(K::Description);
    currentItem_ = nullptr;
    Bind(page, nullptr);
    ShowPage(page, K::Description);
    page->DataToForm();
}

void TPLInputForm::DataToForm()
{
    TKPageTabForm::DataToForm();
    ItemsChanged();
    if (!currentPage_)
        return;
    Bind(currentPage_, currentItem_.Get());
    currentPage_->DataToForm();
}

void TPLInputForm::ItemsChanged()
{
    const bool lost = currentItem_.Lost() || currentProfile_.Lost();
    if (lost) {
        currentItem_.Reset();
        currentProfile_.Reset();
        if (MainPageControl()->currentIndex() != 0) {
            tabReverting_ = true;
            MainPageControl()->setCurrentIndex(0);
            tabReverting_ = false;
        }
        lastTab_ = 0;
    }
    // Each page lets go of what it reached through a freed item (the project itself may be
    // gone already while the editor closes: nothing here reads it).
    for (TKForm* page : pages_)
        if (auto* binding = dynamic_cast<TPLInputPageBinding*>(page))
            binding->ItemsChanged();
}

void TPLInputForm::FormToData()
{
    TKPageTabForm::FormToData();
    ItemsChanged();
    if (!currentPage_ || SuspendCommit || !project_)
        return;
    currentPage_->FormToData();
    if (currentKind_ == K::Layers)
        if (TPLGeometry1DWithCPT* item = currentProfile_.Get())
            if (item->Profile) {
                // The layers' materials again, and the CPT stands where the profile was placed:
                // the top view, its limits, the pile grid's defaults and the kernel read it there.
                item->Profile->RefreshLayerMaterials();
                if (item->CPT) {
                    item->CPT->XLocal = item->Profile->X;
                    item->CPT->YLocal = item->Profile->Y;
                }
            }
    if (currentKind_ == K::ConstructionSequence)
        project_->ApplyTimeOrderToCPTs();
    if (currentKind_ == K::Layers || currentKind_ == K::ConstructionSequence || currentKind_ == K::AdditionalData ||
        currentKind_ == K::Excavation)
        project_->SyncCalcControlProfiles();
}

bool TPLInputForm::ValidateInput()
{
    ItemsChanged();
    const bool own = TKPageTabForm::ValidateInput();
    if (!currentPage_ || SuspendCommit || !project_)
        return own;
    return own && currentPage_->ValidateInput();
}

TKGraphForm* TPLInputForm::GetPrintableGraph() const
{
    auto* page = dynamic_cast<TPLPrintableGraphPage*>(currentPage_);
    return page ? page->GetPrintableGraph() : nullptr;
}

void TPLInputForm::ExportClipboardActionExecute()
{
    if (TKGraphForm* graph = GetPrintableGraph()) graph->ExportClipboardActionExecute();
}

void TPLInputForm::ExportActionExecute()
{
    if (TKGraphForm* graph = GetPrintableGraph()) graph->ExportActionExecute();
}

void TPLInputForm::PrintActionExecute()
{
    if (TKGraphForm* graph = GetPrintableGraph()) graph->PrintActionExecute();
}

void TPLInputForm::PreviewActionExecute()
{
    if (TKGraphForm* graph = GetPrintableGraph()) graph->PreviewActionExecute();
}

void TPLInputForm::SetPrintFromPreview(bool allowed)
{
    if (TKGraphForm* graph = GetPrintableGraph()) graph->SetPrintFromPreview(allowed);
}

void TPLInputForm::SetPreviewPageSetup(std::function<void()> pageSetup)
{
    if (TKGraphForm* graph = GetPrintableGraph()) graph->SetPreviewPageSetup(std::move(pageSetup));
}

void TPLInputForm::ApplySystemColours()
{
    // The graph windows embedded in the pages (no meta-object of their own: by their type).
    for (QWidget* widget : findChildren<QWidget*>())
        if (auto* graph = dynamic_cast<TKGraphForm*>(widget)) graph->ApplySystemColours();
}

bool TPLInputForm::IsLayersPageVisible() const
{
    const TKForm* layers = Page(K::Layers);
    return layers && layers->isVisible();
}

void TPLInputForm::RebindToProject(TPLGlobals* Project)
{
    project_ = Project;
    for (TKForm* page : pages_)
        if (page && page != currentPage_)
            Bind(page, nullptr);
    if (currentPage_) {
        currentItem_.Reset();
        currentProfile_.Reset();
        Bind(currentPage_, nullptr);
        currentPage_->DataToForm();
    }
}

void TPLInputForm::ReleasePages()
{
    // The project the pages showed may be gone: no edit of theirs stores anything from here on
    // (hiding a page moves the focus, and its edit would finish into freed items).
    for (TKForm* page : pages_)
        if (page)
            for (QObject* child : page->findChildren<QObject*>())
                QObject::disconnect(child, nullptr, page, nullptr);
    for (TKForm*& page : pages_) {
        if (page) {
            page->hide();
            page->deleteLater();
        }
        page = nullptr;
    }
    currentPage_ = nullptr;
}

bool TPLInputForm::MainPageControlChanging(int NewIndex)
{
    if (lastTab_ == 0 && NewIndex != 0 && currentKind_ == K::Layers)
        return ValidateInput();
    return true;
}

void TPLInputForm::TabChanged(int Index)
{
    if (tabReverting_ || Index < 0 || !MainPageControl()->isVisible())
        return;
    if (!MainPageControlChanging(Index)) {
        tabReverting_ = true;
        MainPageControl()->setCurrentIndex(lastTab_);
        tabReverting_ = false;
        return;
    }
    lastTab_ = Index;
    ItemsChanged();
    if (TPLGeometry1DWithCPT* profile = currentProfile_.Get())
        ShowProfile(profile);
}

void TPLInputForm::closeEvent(QCloseEvent* event)
{
    if (project_ && !closedForGood_) {
        // With an owner (the main window) the owner's close query decides: the user's close asks
        // its gate (the page's check, then its store), and the project's closing, which asked
        // its gate already, closes the editor without asking again, so that the editor never
        // stays open over a project that goes. Without one the editor asks its page itself.
        if (!OnCloseQuery) {
            if (!ValidateInput()) {
                event->ignore();
                return;
            }
            FormToData();
        }
        // The edit with the focus finishes now, while the project lives: closing may free the
        // project, and the focus would otherwise leave the edit only when the pages go.
        if (QWidget* focused = QApplication::focusWidget(); focused && isAncestorOf(focused))
            focused->clearFocus();
    }
    const QPointer<TPLInputForm> self(this);
    TKPageTabForm::closeEvent(event);
    if (!self)
        return;
    if (event->isAccepted() && !closedForGood_) {
        closedForGood_ = true;
        if (OnClosed)
            OnClosed();
        ReleasePages();
    }
}
