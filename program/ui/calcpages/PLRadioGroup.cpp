/*
 * Keeps each radio button's id equal to its position in the item list, so the button group itself
 * holds the choice and no index is stored beside it.
 */
#include "PLRadioGroup.h"

#include <QButtonGroup>
#include <QRadioButton>
#include <QVBoxLayout>

TPLRadioGroup::TPLRadioGroup(const QString& Caption, QWidget* parent) : QGroupBox(Caption, parent)
{
    auto* layout = new QVBoxLayout(this);
    buttons_ = new QVBoxLayout;
    extra_ = new QVBoxLayout;
    layout->addLayout(buttons_);
    layout->addLayout(extra_);
    group_ = new QButtonGroup(this);
    connect(group_, &QButtonGroup::buttonClicked, this, [this](QAbstractButton*) {
        if (OnClick) OnClick();
    });
}

void TPLRadioGroup::SetItems(const QStringList& Items)
{
    // buttons() returns a copy of the list, so removing buttons from the group inside the loop
    // does not disturb it.
    for (QAbstractButton* b : group_->buttons()) {
        group_->removeButton(b);
        delete b;
    }
    for (int i = 0; i < Items.size(); ++i) {
        auto* b = new QRadioButton(Items[i], this);
        group_->addButton(b, i);
        buttons_->addWidget(b);
    }
}

int TPLRadioGroup::Count() const
{
    return static_cast<int>(group_->buttons().size());
}

QRadioButton* TPLRadioGroup::Button(int Index) const
{
    return qobject_cast<QRadioButton*>(group_->button(Index));
}

int TPLRadioGroup::ItemIndex() const
{
    return group_->checkedId();
}

void TPLRadioGroup::SetItemIndex(int Index)
{
    if (QAbstractButton* b = group_->button(Index)) {
        b->setChecked(true);
        return;
    }
    // An exclusive group refuses to uncheck its checked button, so exclusivity is off while the
    // choice is cleared.
    group_->setExclusive(false);
    for (QAbstractButton* b : group_->buttons())
        b->setChecked(false);
    group_->setExclusive(true);
}
