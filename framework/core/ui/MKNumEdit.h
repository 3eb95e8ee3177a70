// The single-line edit for one number that nearly every dialog uses.
//
// It takes only what its value type allows (a character that makes the text invalid is removed
// again with a beep), keeps Value in step with the text, narrows its range once to what its
// length and digits can show, and checks the range on entering, on Enter and on leaving: a value
// beyond a bound becomes that bound and the edit beeps. On Enter and on leaving (and before OK or
// a store) it also keeps the focus and says so in a message box that names the field, the value,
// the range and the value it took, so that a machine without sound shows the change too; on
// entering, the bound is shown selected in the edit the user has just entered. A check that changed the value refuses every further check of the
// same gesture (the click in the tree, on OK or on a menu that caused it stops there); the next
// gesture finds the bound and goes on. It can show a blank state
// that stands for several different values (the list dialog), and Up and Down move to designated
// neighbour edits. The numeric keypad's decimal key types the program's decimal separator.
#pragma once

#include <QLineEdit>
#include <QPointer>
#include <string>

#include "MKForm.h"
#include "MKNumEditRules.h"

class TCustomNumEdit : public QLineEdit, public TKValueEdit {
public:
    explicit TCustomNumEdit(QWidget* parent = nullptr);
    ~TCustomNumEdit() override;

    TValueTypeSet ValueType() const { return range_.ValueType; }
    void SetValueType(TValueTypeSet type);
    int MaxLength() const { return range_.MaxLength; }
    void SetMaxLength(int value) { range_.MaxLength = value; }
    int MaxDigit() const { return range_.MaxDigit; }
    void SetMaxDigit(int value) { range_.MaxDigit = value; }
    double MinValue() const { return range_.MinValue; }
    void SetMinValue(double value) { range_.MinValue = value; }
    double MaxValue() const { return range_.MaxValue; }
    void SetMaxValue(double value) { range_.MaxValue = value; }
    // Type, bounds, length and digits at once (a form sets them before the edit is first used).
    void SetRange(TValueTypeSet type, double minimum, double maximum, int maxLength, int maxDigit);
    const TKNumEditRange& Range() const { return range_; }
    bool RangeNarrowed() const { return rangeNarrowed_; }

    double Value() const { return value_; }
    void SetValue(double value);

    TCustomNumEdit* FocusOnUp = nullptr;
    TCustomNumEdit* FocusOnDown = nullptr;
    bool KeypadDecimalLocal = true;
    bool HideValueWhenDisabled() const { return hideValueWhenDisabled_; }
    void SetHideValueWhenDisabled(bool value);

    // The blank state: the text is hidden; it stands for differing values.
    bool Blank() const { return blank_; }
    void SetBlank(bool value);
    bool BlankAllowed = false;

    std::string QuantityName;
    // QuantityName, else the object name before its first "NumEdit", else ''.
    std::string GetQuantityName() const;

    // Checks the value (on leaving the edit and before OK): an empty text becomes "0" (a
    // blank-allowed edit turns blank instead and passes); a value beyond a bound becomes the
    // bound, the edit takes the focus back, beeps and says so, and the result is false (also for
    // a further check in the same gesture).
    bool ValidateValue() override;
    // Text typed since the value was last checked.
    bool HasUncheckedInput() const override { return typedUnchecked_; }
    // Whether the text stands for a value within the range, as the range check would find it;
    // changes nothing (a quiet check, TKQuietValueChecks).
    bool IsInRange() const;
    // The range check itself (narrows the range first): false when the value was clamped. It
    // says nothing; ClampedMessage tells what the last clamp did.
    bool CheckRange();
    // The message of the last clamp: the field, the value as it stood, the range and the bound.
    std::string ClampedMessage() const;
    // The field's name in messages: QuantityName, else the text of the label that names this
    // edit (its buddy; '&', a trailing ':' and a trailing "[unit]" left out), else ''.
    std::string FieldCaption() const;

    // The text of the current value.
    void UpdateText();

protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void TextEdited();
    // A clamp has happened: the message box, and the rest of the gesture refused.
    void SayClamped();
    void UpdateBlank();
    void UpdateColor();
    void ShowValue();
    char Separator() const;

    TKNumEditRange range_;
    bool rangeNarrowed_ = false;
    double value_ = 0;
    bool blank_ = false;
    bool hideValueWhenDisabled_ = false;
    bool updating_ = false;
    bool entered_ = false;
    bool typedUnchecked_ = false;
    bool clampedInGesture_ = false;
    std::string clampedFrom_;  // the text the last clamp replaced
};

class TNumEdit : public TCustomNumEdit {
public:
    using TCustomNumEdit::TCustomNumEdit;
};
