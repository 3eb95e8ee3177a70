/*
 * Edits the program settings passed in through four tabs of controls. The constructor only builds
 * and wires the widgets; FormShow copies the settings into them, and OkButtonClick copies them
 * back once the base dialog has accepted. The chosen languages are held in interfaceLanguage_ and
 * outputLanguage_ until then, since a combo row is not a language number. The working folder is
 * checked when focus leaves its edit field, by way of eventFilter.
 */
#include "MKProgramOptionsDlg.h"

#include <filesystem>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFileDialog>
#include <QFocusEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "MKDialogTypes.h"
#include "MKMainFormStrings.h"
#include "MKMessageDialog.h"
#include "MKNumbers.h"
#include "MKProgramSettings.h"
#include "MKWindowUtils.h"

namespace fs = std::filesystem;

namespace {

QString Q(const TSL& t)
{
    return QString::fromStdString(UIText(t));
}

// With the error code overload a failed query gives an empty string instead of an exception.
std::string CurrentFolder()
{
    std::error_code ec;
    return fs::current_path(ec).string();
}

} // namespace

TKProgramOptionsDlg::TKProgramOptionsDlg(TKProgramSettings& Settings, QWidget* parent)
    : TKDialog(parent), settings_(Settings)
{
    setObjectName("ProgramOptionsDlg");
    auto* layout = new QVBoxLayout(ClientPanel());
    layout->setContentsMargins(0, 0, 0, 0);
    Pages = new QTabWidget(ClientPanel());
    layout->addWidget(Pages);

    ViewPage = new QWidget;
    auto* view = new QVBoxLayout(ViewPage);
    StatusBarCheckBox = new QCheckBox(ViewPage);
    ToolbarCheckBox = new QCheckBox(ViewPage);
    TitlePanelCheckBox = new QCheckBox(ViewPage);
    view->addWidget(StatusBarCheckBox);
    view->addWidget(ToolbarCheckBox);
    view->addWidget(TitlePanelCheckBox);
    view->addStretch();

    GeneralPage = new QWidget;
    auto* general = new QGridLayout(GeneralPage);
    StartupGroup = new QGroupBox(GeneralPage);
    auto* startup = new QVBoxLayout(StartupGroup);
    NewProjectRadio = new QRadioButton(StartupGroup);
    LastUsedProjectRadio = new QRadioButton(StartupGroup);
    NoProjectRadio = new QRadioButton(StartupGroup);
    startup->addWidget(NewProjectRadio);
    startup->addWidget(LastUsedProjectRadio);
    startup->addWidget(NoProjectRadio);
    SaveGroup = new QGroupBox(GeneralPage);
    auto* save = new QVBoxLayout(SaveGroup);
    AlwaysSaveRadio = new QRadioButton(SaveGroup);
    AlwaysSaveAsRadio = new QRadioButton(SaveGroup);
    HaltOnWarningsCheckBox = new QCheckBox(SaveGroup);
    save->addWidget(AlwaysSaveRadio);
    save->addWidget(AlwaysSaveAsRadio);
    save->addWidget(HaltOnWarningsCheckBox);
    save->addStretch();
    EnterGroup = new QGroupBox(GeneralPage);
    auto* enter = new QVBoxLayout(EnterGroup);
    EnterDefaultRadio = new QRadioButton(EnterGroup);
    EnterNextRadio = new QRadioButton(EnterGroup);
    enter->addWidget(EnterDefaultRadio);
    enter->addWidget(EnterNextRadio);
    general->addWidget(StartupGroup, 0, 0);
    general->addWidget(SaveGroup, 0, 1);
    general->addWidget(EnterGroup, 1, 0, 1, 2);
    general->setRowStretch(2, 1);

    LocationsPage = new QWidget;
    auto* locations = new QVBoxLayout(LocationsPage);
    auto* folderLabel = new QLabel(LocationsPage);
    folderLabel->setObjectName("WorkingDirectoryLabel");
    auto* row = new QHBoxLayout;
    WorkingDirectoryEdit = new QLineEdit(LocationsPage);
    WorkingDirectoryEdit->setObjectName("WorkingDirectoryEdit");
    WorkingDirectoryEdit->setMinimumWidth(320);
    // Focus changes of the edit field reach eventFilter below, which starts the folder check.
    WorkingDirectoryEdit->installEventFilter(this);
    BrowseButton = new QPushButton("...", LocationsPage);
    BrowseButton->setObjectName("BrowseButton");
    BrowseButton->setFixedWidth(BrowseButton->fontMetrics().horizontalAdvance("...") + 24);
    row->addWidget(WorkingDirectoryEdit, 1);
    row->addWidget(BrowseButton);
    SaveLastUsedCheckBox = new QCheckBox(LocationsPage);
    locations->addWidget(folderLabel);
    locations->addLayout(row);
    locations->addWidget(SaveLastUsedCheckBox);
    locations->addStretch();
    folderLabel->setBuddy(WorkingDirectoryEdit);

    LanguagePage = new QWidget;
    auto* language = new QFormLayout(LanguagePage);
    InterfaceComboBox = new QComboBox(LanguagePage);
    OutputComboBox = new QComboBox(LanguagePage);
    // Both row labels start empty; SetLanguageTexts finds them again through labelForField, so
    // each combo must stay a field of this form layout.
    language->addRow(new QLabel(LanguagePage), InterfaceComboBox);
    language->addRow(new QLabel(LanguagePage), OutputComboBox);

    // Tab positions serve as fixed numbers elsewhere: SetLanguageTexts names tabs 0 to 3 and
    // FormShow shows or hides tab 3, so a new or moved tab means changing both.
    Pages->addTab(ViewPage, QString());
    Pages->addTab(GeneralPage, QString());
    Pages->addTab(LocationsPage, QString());
    Pages->addTab(LanguagePage, QString());

    connect(BrowseButton, &QPushButton::clicked, this, [this] { BrowseButtonClick(); });
    connect(SaveLastUsedCheckBox, &QCheckBox::clicked, this, [this] { SaveLastUsedCheckBoxClick(); });
    // The activated signal comes from a user's choice, not from setCurrentIndex, so filling the
    // combos leaves the held language alone. The row is looked up in the list: with languages 0
    // and 3 enabled, row 1 gives language 3.
    connect(InterfaceComboBox, &QComboBox::activated, this, [this](int i) {
        if (i >= 0 && i < static_cast<int>(interfaceLanguages_.size())) interfaceLanguage_ = interfaceLanguages_[i].first;
    });
    connect(OutputComboBox, &QComboBox::activated, this, [this](int i) {
        if (i >= 0 && i < static_cast<int>(outputLanguages_.size())) outputLanguage_ = outputLanguages_[i].first;
    });
    SetLanguageTexts();
}

TKProgramOptionsDlg::~TKProgramOptionsDlg() = default;

void TKProgramOptionsDlg::SetLanguageTexts()
{
    TKDialog::SetLanguageTexts();
    // Until the constructor has created the pages there is nothing to label.
    if (!Pages) return;
    setWindowTitle(Q(SKOptionsCaption));
    Pages->setTabText(0, Q(SKOptionsView));
    Pages->setTabText(1, Q(SKOptionsGeneral));
    Pages->setTabText(2, Q(SKOptionsLocations));
    Pages->setTabText(3, Q(SKOptionsLanguage));
    StatusBarCheckBox->setText(Q(SKOptionsStatusBar));
    ToolbarCheckBox->setText(Q(SKOptionsToolbar));
    TitlePanelCheckBox->setText(Q(SKOptionsTitlePanel));
    StartupGroup->setTitle(Q(SKOptionsStartupWith));
    NewProjectRadio->setText(Q(SKOptionsNewProject));
    LastUsedProjectRadio->setText(Q(SKOptionsLastUsedProject));
    NoProjectRadio->setText(Q(SKOptionsNoProject));
    SaveGroup->setTitle(Q(SKOptionsSaveOnCalculation));
    AlwaysSaveRadio->setText(Q(SKOptionsAlwaysSave));
    AlwaysSaveAsRadio->setText(Q(SKOptionsAlwaysSaveAs));
    HaltOnWarningsCheckBox->setText(Q(SKOptionsHaltOnWarnings));
    EnterGroup->setTitle(Q(SKOptionsEnterKey));
    EnterDefaultRadio->setText(Q(SKOptionsEnterDefault));
    EnterNextRadio->setText(Q(SKOptionsEnterNext));
    if (auto* label = LocationsPage->findChild<QLabel*>("WorkingDirectoryLabel")) label->setText(Q(SKOptionsWorkingDirectory));
    SaveLastUsedCheckBox->setText(Q(SKOptionsSaveLastUsed));
    auto* form = static_cast<QFormLayout*>(LanguagePage->layout());
    static_cast<QLabel*>(form->labelForField(InterfaceComboBox))->setText(Q(SKOptionsInterfaceLanguage));
    static_cast<QLabel*>(form->labelForField(OutputComboBox))->setText(Q(SKOptionsOutputLanguage));
}

// Loads the controls from the settings at each showing, so edits left from a cancelled one are
// dropped. The language numbers must be taken over before FillLanguageCombos, which selects rows
// by them, and the tab's visibility can be decided only once the combos are filled.
void TKProgramOptionsDlg::FormShow()
{
    TKDialog::FormShow();
    const TKProgramSettings& s = settings_;
    HaltOnWarningsCheckBox->setVisible(s.HaltOnWarningsOffered);
    if (s.HaltOnWarningsOffered) HaltOnWarningsCheckBox->setChecked(s.HaltOnWarnings);
    Pages->setCurrentIndex(0);
    interfaceLanguage_ = s.InterfaceLanguage;
    outputLanguage_ = s.OutputLanguage;
    StatusBarCheckBox->setChecked(s.ShowStatusbar);
    ToolbarCheckBox->setChecked(s.ShowToolbar);
    TitlePanelCheckBox->setChecked(s.ShowTitlepanel);
    // A start-up value outside 0..2 checks no button.
    for (QRadioButton* r : {NewProjectRadio, LastUsedProjectRadio, NoProjectRadio}) {
        // The checked button of an exclusive group can't be unchecked from code, so exclusivity is
        // lifted while it is cleared.
        r->setAutoExclusive(false);
        r->setChecked(false);
        r->setAutoExclusive(true);
    }
    // OkButtonClick writes back the same numbers: 2 for a new project, 1 for the last used one, 0
    // for none.
    if (s.ProjectOnStartup == 2) NewProjectRadio->setChecked(true);
    if (s.ProjectOnStartup == 1) LastUsedProjectRadio->setChecked(true);
    if (s.ProjectOnStartup == 0) NoProjectRadio->setChecked(true);
    (s.SaveOnCalculation == 1 ? AlwaysSaveAsRadio : AlwaysSaveRadio)->setChecked(true);
    (s.WindowsStyleEnterKey ? EnterDefaultRadio : EnterNextRadio)->setChecked(true);
    SaveLastUsedCheckBox->setChecked(s.SaveCurrentDirAsWorkingDir);
    // With the box ticked the field shows the current folder of the process, not the stored one.
    WorkingDirectoryEdit->setText(
        QString::fromStdString(s.SaveCurrentDirAsWorkingDir ? CurrentFolder() : s.WorkingDirectory));
    UpdateWorkingDirectoryControls();
    FillLanguageCombos();
    Pages->setTabVisible(3, IsLanguagePageShown());
}

// The page is of use only if one of the combos offers a choice: row counts of 1 and 2 show it, 1
// and 1 hide it.
bool TKProgramOptionsDlg::IsLanguagePageShown() const
{
    return InterfaceComboBox->count() >= 2 || OutputComboBox->count() >= 2;
}

// Offers just the enabled ones of languages 0 to 4. Each list and its combo must keep the same
// order, as the activated handlers use the row as an index into the list.
void TKProgramOptionsDlg::FillLanguageCombos()
{
    interfaceLanguages_.clear();
    outputLanguages_.clear();
    for (int i = 0; i < 5; ++i) {
        if (settings_.IsInterfaceLanguageEnabled(i)) interfaceLanguages_.emplace_back(i, settings_.GetInterfaceLanguageName(i));
        if (settings_.IsOutputLanguageEnabled(i)) outputLanguages_.emplace_back(i, settings_.GetOutputLanguageName(i));
    }
    auto fill = [](QComboBox* Combo, const std::vector<std::pair<int, std::string>>& List, int Selected) {
        Combo->clear();
        for (const auto& [index, name] : List) {
            Combo->addItem(QString::fromStdString(name));
            // The row just added is the last, hence count minus 1. If the held language is not
            // enabled, no row matches and the held number stays unchanged.
            if (index == Selected) Combo->setCurrentIndex(Combo->count() - 1);
        }
    };
    fill(InterfaceComboBox, interfaceLanguages_, interfaceLanguage_);
    fill(OutputComboBox, outputLanguages_, outputLanguage_);
}

void TKProgramOptionsDlg::UpdateWorkingDirectoryControls()
{
    const bool manual = !SaveLastUsedCheckBox->isChecked();
    WorkingDirectoryEdit->setEnabled(manual);
    BrowseButton->setEnabled(manual);
}

void TKProgramOptionsDlg::SaveLastUsedCheckBoxClick()
{
    UpdateWorkingDirectoryControls();
}

void TKProgramOptionsDlg::BrowseButtonClick()
{
    const QString folder =
        QFileDialog::getExistingDirectory(this, Q(SKOptionsSelectWorkingDirectory), WorkingDirectoryEdit->text());
    // A cancelled folder dialog returns an empty string, and the old text then stays.
    if (!folder.isEmpty()) WorkingDirectoryEdit->setText(folder);
}

// Returns false after reporting a missing folder and taking the focus back. An empty field passes,
// and so does a move to Cancel or Browse, so the user can give up or pick another folder without a
// message first.
bool TKProgramOptionsDlg::WorkingDirectoryEditExit(QWidget* Next)
{
    const std::string text = WorkingDirectoryEdit->text().toStdString();
    if (text.empty() || Next == CancelButton() || Next == BrowseButton) return true;
    std::error_code ec;
    // This overload throws nothing: a path that can't be queried counts as not being a folder.
    if (fs::is_directory(text, ec)) return true;
    // The message box and setFocus move the focus themselves; the flag keeps eventFilter from
    // starting a second check meanwhile.
    checkingFolder_ = true;
    TKWindowUtils::Beep();
    ShowMessageDialog(FormatPoint(UIText(SKOptionsFolderMissing), {text}), TMsgDlgType::mtInformation, mbOK);
    WorkingDirectoryEdit->setFocus();
    checkingFolder_ = false;
    return false;
}

// Only watches: the event goes on to the base in either case. When FocusOut arrives, focusWidget
// already names the widget that gains the focus, which the check needs to recognise Cancel and
// Browse.
bool TKProgramOptionsDlg::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == WorkingDirectoryEdit && event->type() == QEvent::FocusOut && !checkingFolder_) {
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        // Switching to another window or opening a popup, such as the field's context menu, does
        // not count as leaving the field.
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
            WorkingDirectoryEditExit(QApplication::focusWidget());
    }
    return TKDialog::eventFilter(watched, event);
}

void TKProgramOptionsDlg::OkButtonClick()
{
    TKDialog::OkButtonClick();
    // The base sets the result, so anything but mrOk means that the dialog was not accepted and
    // the settings must stay untouched.
    if (result() != mrOk) return;
    TKProgramSettings& s = settings_;
    s.SetInterfaceLanguage(interfaceLanguage_);
    s.SetOutputLanguage(outputLanguage_);
    s.ShowStatusbar = StatusBarCheckBox->isChecked();
    s.ShowToolbar = ToolbarCheckBox->isChecked();
    s.ShowTitlepanel = TitlePanelCheckBox->isChecked();
    // If no button is checked, the stored value survives: a start-up value of 5 checks nothing in
    // FormShow and is still 5 here.
    if (NoProjectRadio->isChecked()) s.ProjectOnStartup = 0;
    if (NewProjectRadio->isChecked()) s.ProjectOnStartup = 2;
    if (LastUsedProjectRadio->isChecked()) s.ProjectOnStartup = 1;
    s.WindowsStyleEnterKey = EnterDefaultRadio->isChecked();
    s.SaveOnCalculation = AlwaysSaveAsRadio->isChecked() ? 1 : 0;
    s.SaveCurrentDirAsWorkingDir = SaveLastUsedCheckBox->isChecked();
    s.WorkingDirectory = WorkingDirectoryEdit->text().toStdString();
    // A folder entered by hand also becomes the current folder of the process at once. A failure
    // is not reported and leaves the current folder as it was.
    if (!s.SaveCurrentDirAsWorkingDir && !s.WorkingDirectory.empty()) {
        std::error_code ec;
        fs::current_path(s.WorkingDirectory, ec);
    }
    // When the option is not offered, its box is hidden and was never loaded from the settings, so
    // its state must not overwrite the stored value.
    if (s.HaltOnWarningsOffered) s.HaltOnWarnings = HaltOnWarningsCheckBox->isChecked();
}
