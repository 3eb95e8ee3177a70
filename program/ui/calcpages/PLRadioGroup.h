// A titled group of radio buttons with one chosen entry (or none), as the calculation pages use
// them: the entries can be replaced at any time, ItemIndex -1 clears the choice, and a click of
// the user (not a change in code) runs OnClick. Controls that belong to the group (the CPT test
// level of the verification group, the Start button) go into ExtraLayout below the entries.
#pragma once

#include <functional>

#include <QGroupBox>
#include <QStringList>

class QButtonGroup;
class QRadioButton;
class QVBoxLayout;

class TPLRadioGroup : public QGroupBox {
public:
    explicit TPLRadioGroup(const QString& Caption, QWidget* parent = nullptr);

    void SetItems(const QStringList& Items);
    void Clear() { SetItems({}); }
    int Count() const;
    QRadioButton* Button(int Index) const;
    // -1 when no entry is chosen.
    int ItemIndex() const;
    void SetItemIndex(int Index);
    QVBoxLayout* ExtraLayout() const { return extra_; }

    std::function<void()> OnClick;

private:
    QButtonGroup* group_ = nullptr;
    QVBoxLayout* buttons_ = nullptr;
    QVBoxLayout* extra_ = nullptr;
};
