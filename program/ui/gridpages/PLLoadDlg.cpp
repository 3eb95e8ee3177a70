/*
 * Shows and edits one load: vertical and horizontal design loads with their eccentricities for two
 * limit states, plus the angle to the longitudinal axis. BindToProject picks the load, DataToForm
 * copies its fields into the edits and FormToData writes the edits back through the load's
 * setters. The page only points at the load and does not delete it, so it must be bound again when
 * the project's objects are replaced. With no load bound the page still shows, but no values are
 * copied either way. Edits with a 1 in their name belong to the ULS row, those with a 2 to the SLS
 * row.
 */
#include "PLLoadDlg.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "MKNumEdit.h"
#include "PLGridPagesStrings.h"
#include "PLGlobals.h"
#include "PLLoads.h"

namespace {

QString Q(const std::string& Text)
{
    return QString::fromStdString(Text);
}

// The range is not set here; SetupEdits gives each edit its own.
TNumEdit* NewEdit(QWidget* Parent, const char* Name)
{
    auto* e = new TNumEdit(Parent);
    e->setObjectName(Name);
    e->setAlignment(Qt::AlignRight);
    e->setMinimumWidth(100);
    return e;
}

// Wrapped text has no firm width of its own, so the minimum keeps long headings from being
// squeezed into many lines. Bottom alignment puts short and long headings alike right above the
// edits.
QLabel* Heading(QWidget* Parent)
{
    auto* l = new QLabel(Parent);
    l->setWordWrap(true);
    l->setAlignment(Qt::AlignHCenter | Qt::AlignBottom);
    l->setMinimumWidth(150);
    return l;
}

} // namespace

TPLLoadDlg::TPLLoadDlg(QWidget* Parent) : TKDialog(Parent)
{
    setObjectName("PLLoadDlg");
    setWindowFlags(Qt::Widget);
    SetButtonPanelVisible(false);
    auto* main = new QVBoxLayout(ClientPanel());
    note_ = new QLabel(ClientPanel());
    note_->setObjectName("NoteLabel");
    main->addWidget(note_);

    vertical_ = new QGroupBox(ClientPanel());
    vertical_->setObjectName("VerticalLoadGroupBox");
    auto* v = new QGridLayout(vertical_);
    headings_[0] = Heading(vertical_);
    headings_[1] = Heading(vertical_);
    headings_[2] = Heading(vertical_);
    v->addWidget(headings_[0], 0, 1);
    v->addWidget(headings_[1], 0, 2);
    v->addWidget(headings_[2], 0, 3);
    // Labels 0 and 1 belong to the vertical group, 2 and 3 to the horizontal one; even numbers are
    // ULS and odd ones SLS, which SetLanguageTexts relies on.
    rowLabels_[0] = new QLabel(vertical_);
    rowLabels_[1] = new QLabel(vertical_);
    Eb1NumEdit = NewEdit(vertical_, "Eb1NumEdit");
    El1NumEdit = NewEdit(vertical_, "El1NumEdit");
    Fsvd1NumEdit = NewEdit(vertical_, "Fsvd1NumEdit");
    Eb2NumEdit = NewEdit(vertical_, "Eb2NumEdit");
    El2NumEdit = NewEdit(vertical_, "El2NumEdit");
    Fsvd2NumEdit = NewEdit(vertical_, "Fsvd2NumEdit");
    v->addWidget(rowLabels_[0], 1, 0);
    v->addWidget(Eb1NumEdit, 1, 1);
    v->addWidget(El1NumEdit, 1, 2);
    v->addWidget(Fsvd1NumEdit, 1, 3);
    v->addWidget(rowLabels_[1], 2, 0);
    v->addWidget(Eb2NumEdit, 2, 1);
    v->addWidget(El2NumEdit, 2, 2);
    v->addWidget(Fsvd2NumEdit, 2, 3);
    // Column 4 is empty and takes the spare width, so the edits stay together at the left.
    v->setColumnStretch(4, 1);
    main->addWidget(vertical_);

    horizontal_ = new QGroupBox(ClientPanel());
    horizontal_->setObjectName("HorizontalLoadGroupBox");
    auto* h = new QGridLayout(horizontal_);
    headings_[3] = Heading(horizontal_);
    headings_[4] = Heading(horizontal_);
    h->addWidget(headings_[3], 0, 1);
    h->addWidget(headings_[4], 0, 2);
    rowLabels_[2] = new QLabel(horizontal_);
    rowLabels_[3] = new QLabel(horizontal_);
    Eh1NumEdit = NewEdit(horizontal_, "Eh1NumEdit");
    Fshd1NumEdit = NewEdit(horizontal_, "Fshd1NumEdit");
    Eh2NumEdit = NewEdit(horizontal_, "Eh2NumEdit");
    Fshd2NumEdit = NewEdit(horizontal_, "Fshd2NumEdit");
    h->addWidget(rowLabels_[2], 1, 0);
    h->addWidget(Eh1NumEdit, 1, 1);
    h->addWidget(Fshd1NumEdit, 1, 2);
    h->addWidget(rowLabels_[3], 2, 0);
    h->addWidget(Eh2NumEdit, 2, 1);
    h->addWidget(Fshd2NumEdit, 2, 2);
    kappa_ = new QLabel(horizontal_);
    KappaNumEdit = NewEdit(horizontal_, "KappaNumEdit");
    kappa_->setBuddy(KappaNumEdit);
    // The label spans two columns to put the angle in column 2, under the horizontal design loads.
    h->addWidget(kappa_, 3, 0, 1, 2);
    h->addWidget(KappaNumEdit, 3, 2);
    h->setColumnStretch(4, 1);
    main->addWidget(horizontal_);
    main->addStretch(1);

    // The tab order follows the rows.
    QWidget::setTabOrder(Eb1NumEdit, El1NumEdit);
    QWidget::setTabOrder(El1NumEdit, Fsvd1NumEdit);
    QWidget::setTabOrder(Fsvd1NumEdit, Eb2NumEdit);
    QWidget::setTabOrder(Eb2NumEdit, El2NumEdit);
    QWidget::setTabOrder(El2NumEdit, Fsvd2NumEdit);
    QWidget::setTabOrder(Fsvd2NumEdit, Eh1NumEdit);
    QWidget::setTabOrder(Eh1NumEdit, Fshd1NumEdit);
    QWidget::setTabOrder(Fshd1NumEdit, Eh2NumEdit);
    QWidget::setTabOrder(Eh2NumEdit, Fshd2NumEdit);
    QWidget::setTabOrder(Fshd2NumEdit, KappaNumEdit);
    SetupEdits();
    SetLanguageTexts();
}

void TPLLoadDlg::BindToProject(TPLGlobals* Project, TKObject* Item, TPLModel)
{
    // Gives null both for no Item and for an Item that is not a load; either way the search by
    // name below gets its turn.
    auto* load = dynamic_cast<TPLLoad*>(Item);
    // Bound again without an item (the project root was replaced): the load of the caption's
    // name in the new root, so that the page never holds a load of the old one.
    if (!load && Project && Project->Loads)
        load = dynamic_cast<TPLLoad*>(Project->Loads->FindByName(windowTitle().toStdString()));
    SetLoad(load);
}

void TPLLoadDlg::SetLoad(TPLLoad* Load)
{
    // Load may be null, which lets go of the old one. The title then stays as it was, because
    // BindToProject searches by it.
    load_ = Load;
    if (Load)
        setWindowTitle(Q(Load->GetName()));
}

void TPLLoadDlg::SetupEdits()
{
    // The angle is in degrees and eccentricities run to 100 m either way. Loads can't go below
    // zero, so a direction can't be entered as a sign.
    KappaNumEdit->SetRange(AsFixed, 0, 90, 9, 2);
    for (TNumEdit* e : {Eh1NumEdit, Eh2NumEdit, Eb1NumEdit, Eb2NumEdit, El1NumEdit, El2NumEdit})
        e->SetRange(AsFixed, -100, 100, 9, 2);
    for (TNumEdit* e : {Fshd1NumEdit, Fshd2NumEdit, Fsvd1NumEdit, Fsvd2NumEdit})
        e->SetRange(AsFixed, 0, 10000000, 11, 2);
}

void TPLLoadDlg::FormShow()
{
    TKDialog::FormShow();
    SetupEdits();
    // With a load bound, this fills the edits from it again, over anything typed but not yet
    // stored.
    DataToForm();
}

void TPLLoadDlg::DataToForm()
{
    TKDialog::DataToForm();
    // The ranges come first so that they are in force when the values arrive.
    SetupEdits();
    if (!load_)
        return;
    const TPLLoad& l = *load_;
    KappaNumEdit->SetValue(l.AngleOfLoad);
    Eh1NumEdit->SetValue(l.EccentricityToFoundationLevelULS);
    Eh2NumEdit->SetValue(l.EccentricityToFoundationLevelSLS);
    Fshd1NumEdit->SetValue(l.HorizontalLoadULS);
    Fshd2NumEdit->SetValue(l.HorizontalLoadSLS);
    Eb1NumEdit->SetValue(l.EccentricityLatitudinalULS);
    Eb2NumEdit->SetValue(l.EccentricityLatitudinalSLS);
    El1NumEdit->SetValue(l.EccentricityLongitudinalULS);
    El2NumEdit->SetValue(l.EccentricityLongitudinalSLS);
    Fsvd1NumEdit->SetValue(l.VerticalLoadULS);
    Fsvd2NumEdit->SetValue(l.VerticalLoadSLS);
}

void TPLLoadDlg::FormToData()
{
    TKDialog::FormToData();
    if (!load_)
        return;
    TPLLoad& l = *load_;
    // Each value is written whether or not the user changed it. The pairs of edit and field mirror
    // those in DataToForm; a pair crossed in only one of the two would swap values between the
    // limit states.
    l.SetAngleOfLoad(KappaNumEdit->Value());
    l.SetEccentricityToFoundationLevelULS(Eh1NumEdit->Value());
    l.SetEccentricityToFoundationLevelSLS(Eh2NumEdit->Value());
    l.SetHorizontalLoadULS(Fshd1NumEdit->Value());
    l.SetHorizontalLoadSLS(Fshd2NumEdit->Value());
    l.SetEccentricityLatitudinalULS(Eb1NumEdit->Value());
    l.SetEccentricityLatitudinalSLS(Eb2NumEdit->Value());
    l.SetEccentricityLongitudinalULS(El1NumEdit->Value());
    l.SetEccentricityLongitudinalSLS(El2NumEdit->Value());
    l.SetVerticalLoadULS(Fsvd1NumEdit->Value());
    l.SetVerticalLoadSLS(Fsvd2NumEdit->Value());
}

void TPLLoadDlg::SetLanguageTexts()
{
    TKDialog::SetLanguageTexts();
    // A bound load's name stays in the title on a language change, since BindToProject uses it as
    // the search key; only the general caption is translated.
    if (!load_)
        setWindowTitle(Q(UIText(SPLLoadsCaption)));
    note_->setText(Q(UIText(SPLLoadStripNote)));
    vertical_->setTitle(Q(UIText(SPLVerticalLoad)));
    horizontal_->setTitle(Q(UIText(SPLHorizontalLoad)));
    headings_[0]->setText(Q(UIText(SPLEccentricityW) + " [m]"));
    headings_[1]->setText(Q(UIText(SPLEccentricityL) + " [m]"));
    headings_[2]->setText(Q(UIText(SPLDesignLoadKN) + " [kN]"));
    headings_[3]->setText(Q(UIText(SPLEccentricityH) + " [m]"));
    headings_[4]->setText(Q(UIText(SPLDesignLoadKN) + " [kN]"));
    kappa_->setText(Q(UIText(SPLKappa) + " [deg]"));
    for (int i : {0, 2})
        rowLabels_[i]->setText(Q(UIText(SPLLoadLimitStateULS)));
    for (int i : {1, 3})
        rowLabels_[i]->setText(Q(UIText(SPLLoadLimitStateSLS)));
    // The names a message about an edit gives it: the column's heading and the row's limit
    // state (kappa is named by its label).
    const auto name = [](const TSL& Heading, const TSL& Row, const TSL* Group) {
        // With a group this gives "Vertical load: Design load, Limit state EQU/STR/GEO"; without
        // one the part up to the colon is left out.
        return (Group ? UIText(*Group) + ": " : std::string()) + UIText(Heading) + ", " + UIText(Row);
    };
    Eb1NumEdit->QuantityName = name(SPLEccentricityW, SPLLoadLimitStateULS, nullptr);
    Eb2NumEdit->QuantityName = name(SPLEccentricityW, SPLLoadLimitStateSLS, nullptr);
    El1NumEdit->QuantityName = name(SPLEccentricityL, SPLLoadLimitStateULS, nullptr);
    El2NumEdit->QuantityName = name(SPLEccentricityL, SPLLoadLimitStateSLS, nullptr);
    // Both groups have a column headed "Design load", so these names need the group to tell them
    // apart; the eccentricity headings differ already.
    Fsvd1NumEdit->QuantityName = name(SPLDesignLoadKN, SPLLoadLimitStateULS, &SPLVerticalLoad);
    Fsvd2NumEdit->QuantityName = name(SPLDesignLoadKN, SPLLoadLimitStateSLS, &SPLVerticalLoad);
    Eh1NumEdit->QuantityName = name(SPLEccentricityH, SPLLoadLimitStateULS, nullptr);
    Eh2NumEdit->QuantityName = name(SPLEccentricityH, SPLLoadLimitStateSLS, nullptr);
    Fshd1NumEdit->QuantityName = name(SPLDesignLoadKN, SPLLoadLimitStateULS, &SPLHorizontalLoad);
    Fshd2NumEdit->QuantityName = name(SPLDesignLoadKN, SPLLoadLimitStateSLS, &SPLHorizontalLoad);
}
