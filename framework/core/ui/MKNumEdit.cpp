#include "MKNumEdit.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QTimer>

#include "MKMessageDialog.h"
#include "MKNumbers.h"
#include "MKRangeMessages.h"
#include "MKUtils.h"
#include "MKWindowUtils.h"

TCustomNumEdit::TCustomNumEdit(QWidget* parent) : QLineEdit(parent)
{
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    setText("0");
    connect(this, &QLineEdit::textEdited, this, [this] { TextEdited(); });
}

TCustomNumEdit::~TCustomNumEdit() = default;

char TCustomNumEdit::Separator() const
{
    return GetDecimalSeparator();
}

void TCustomNumEdit::SetValueType(TValueTypeSet type)
{
    range_.ValueType = type;
    UpdateText();
}

void TCustomNumEdit::SetRange(TValueTypeSet type, double minimum, double maximum, int maxLength, int maxDigit)
{
    range_ = {type, maxLength, maxDigit, minimum, maximum};
    UpdateText();
}

void TCustomNumEdit::SetValue(double value)
{
    value_ = value;
    UpdateText();
}

void TCustomNumEdit::SetHideValueWhenDisabled(bool value)
{
    hideValueWhenDisabled_ = value;
    UpdateBlank();
}

void TCustomNumEdit::SetBlank(bool value)
{
    blank_ = value;
    UpdateText();
    update();
}

std::string TCustomNumEdit::GetQuantityName() const
{
    if (!QuantityName.empty()) return QuantityName;
    const std::string name = objectName().toStdString();
    const auto pos = name.find("NumEdit");
    return pos == std::string::npos ? std::string() : name.substr(0, pos);
}

std::string TCustomNumEdit::FieldCaption() const
{
    if (!QuantityName.empty()) return QuantityName;
    // The label that names the edit, in the window the edit is in.
    const QWidget* top = window();
    for (const QLabel* label : top->findChildren<QLabel*>()) {
        if (label->buddy() != this) continue;
        std::string caption = Trim(RemoveChar(label->text().toStdString(), '&'));
        if (!caption.empty() && caption.back() == ':') caption = Trim(caption.substr(0, caption.size() - 1));
        if (!caption.empty() && caption.back() == ']') {
            const auto open = caption.rfind('[');
            if (open != std::string::npos) caption = Trim(caption.substr(0, open));
        }
        return caption;
    }
    return {};
}

std::string TCustomNumEdit::ClampedMessage() const
{
    const auto shown = [this](double v) {
        return FormatNumValue(range_.ValueType, v, range_.MaxLength, range_.MaxDigit, Separator());
    };
    return ValueClampedMessage(clampedFrom_, FieldCaption(), shown(range_.MinValue), shown(range_.MaxValue),
                               shown(value_));
}

void TCustomNumEdit::SayClamped()
{
    // Heard and seen: the beep, and the message where the user looks.
    TKWindowUtils::Beep();
    const QPointer<TCustomNumEdit> self(this);
    ShowMessageDialog(ClampedMessage(), TMsgDlgType::mtWarning, mbOK, 0);
    if (!self) return;
    // The command whose gesture left the edit stops as well; the next one finds the bound.
    clampedInGesture_ = true;
    QTimer::singleShot(0, this, [this] { clampedInGesture_ = false; });
}

void TCustomNumEdit::UpdateText()
{
    UpdateBlank();
    UpdateColor();
    ShowValue();
}

void TCustomNumEdit::ShowValue()
{
    updating_ = true;
    setText(QString::fromStdString(
        FormatNumValue(range_.ValueType, value_, range_.MaxLength, range_.MaxDigit, Separator())));
    updating_ = false;
}

void TCustomNumEdit::UpdateBlank()
{
    setEchoMode((hideValueWhenDisabled_ && !isEnabled()) || blank_ ? QLineEdit::NoEcho : QLineEdit::Normal);
}

void TCustomNumEdit::UpdateColor()
{
    QPalette pal = palette();
    pal.setColor(QPalette::Base, isReadOnly() ? pal.color(QPalette::Button) : QPalette().color(QPalette::Base));
    setPalette(pal);
}

void TCustomNumEdit::TextEdited()
{
    if (updating_) return;
    // Blanks at either end go; a character that makes the text invalid is taken back, one
    // before the caret at a time, until the text is valid again.
    QString typed = text().trimmed();
    int cursor = std::min(cursorPosition(), static_cast<int>(typed.size()));
    bool rejected = false;
    while (!IsValidNumText(range_.ValueType, typed.toStdString(), Separator())) {
        rejected = true;
        if (cursor > 0) {
            typed.remove(cursor - 1, 1);
            --cursor;
        } else {
            typed.chop(1);
        }
        if (typed.isEmpty()) break;
    }
    if (rejected) TKWindowUtils::Beep();
    if (typed != text()) {
        updating_ = true;
        setText(typed);
        setCursorPosition(cursor);
        updating_ = false;
    }
    value_ = NumTextToValue(range_.ValueType, typed.toStdString(), Separator());
    typedUnchecked_ = true;
}

bool TCustomNumEdit::CheckRange()
{
    if (!rangeNarrowed_) {
        NarrowRange(range_);
        rangeNarrowed_ = true;
    }
    // A text that still shows the value set keeps that value as it is: a check of an edit the
    // user did not change never rounds what it was given to the digits it shows.
    typedUnchecked_ = false;
    const std::string typed = text().trimmed().toStdString();
    if (typed != FormatNumValue(range_.ValueType, value_, range_.MaxLength, range_.MaxDigit, Separator()))
        value_ = NumTextToValue(range_.ValueType, typed, Separator());
    const std::string shownMin =
        FormatNumValue(range_.ValueType, range_.MinValue, range_.MaxLength, range_.MaxDigit, Separator());
    const std::string shownMax =
        FormatNumValue(range_.ValueType, range_.MaxValue, range_.MaxLength, range_.MaxDigit, Separator());
    ShowValue();
    const std::string shown = text().toStdString();
    const std::string from = typed.empty() || typed == shown ? shown : typed;
    if (value_ < range_.MinValue && shown != shownMin) {
        clampedFrom_ = from;
        value_ = range_.MinValue;
        ShowValue();
        return false;
    }
    if (value_ > range_.MaxValue && shown != shownMax) {
        clampedFrom_ = from;
        value_ = range_.MaxValue;
        ShowValue();
        return false;
    }
    return true;
}

bool TCustomNumEdit::IsInRange() const
{
    TKNumEditRange r = range_;
    if (!rangeNarrowed_) NarrowRange(r);
    const auto shown = [&](double v) { return FormatNumValue(r.ValueType, v, r.MaxLength, r.MaxDigit, Separator()); };
    std::string typed = text().trimmed().toStdString();
    if (typed.empty()) typed.push_back('0');
    const double value = typed == shown(value_) ? value_ : NumTextToValue(r.ValueType, typed, Separator());
    const std::string text = shown(value);
    return !(value < r.MinValue && text != shown(r.MinValue)) && !(value > r.MaxValue && text != shown(r.MaxValue));
}

bool TCustomNumEdit::ValidateValue()
{
    if (BlankAllowed && text().trimmed().isEmpty()) {
        SetBlank(true);
        return true;
    }
    if (blank_ && BlankAllowed) return true;
    if (TKQuietValueChecks::Active()) return !clampedInGesture_ && IsInRange();
    if (text().trimmed().isEmpty()) {
        updating_ = true;
        setText("0");
        updating_ = false;
    }
    const bool inRange = CheckRange();
    if (inRange && !clampedInGesture_) return true;
    if (focusPolicy() != Qt::NoFocus && isEnabled() && isVisible()) setFocus(Qt::OtherFocusReason);
    if (!inRange) SayClamped();
    return false;
}

void TCustomNumEdit::focusInEvent(QFocusEvent* event)
{
    entered_ = true;
    if (blank_) {
        blank_ = false;
        UpdateBlank();
        selectAll();
    }
    // A value the program set beyond the range shows the bound, selected, as the edit is
    // entered: the change is in front of the user, who typed nothing. Text the user typed and no
    // check has seen (the focus back from a menu or a box) waits for the check that says so.
    if (!typedUnchecked_ && !CheckRange()) {
        selectAll();
        TKWindowUtils::Beep();
    }
    QLineEdit::focusInEvent(event);
}

void TCustomNumEdit::focusOutEvent(QFocusEvent* event)
{
    // A window losing its activation takes the focus away for a moment only; the value is checked
    // when the focus moves to another control.
    // A focus change that another edit's refusal turned around can take the focus from an edit
    // that never had it; only an edit that was entered is checked.
    const bool entered = entered_;
    if (event->reason() != Qt::ActiveWindowFocusReason && event->reason() != Qt::PopupFocusReason) {
        entered_ = false;
        if (entered && !ValidateValue()) entered_ = true;
    }
    QLineEdit::focusOutEvent(event);
}

void TCustomNumEdit::keyPressEvent(QKeyEvent* event)
{
    const int key = event->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        if (!CheckRange()) {
            selectAll();
            SayClamped();
        }
        event->accept();
        return;
    }
    if (key == Qt::Key_Up || key == Qt::Key_Down) {
        TCustomNumEdit* target = key == Qt::Key_Up ? FocusOnUp : FocusOnDown;
        auto canFocus = [](QWidget* w) { return w && w->isEnabled() && w->isVisible() && w->focusPolicy() != Qt::NoFocus; };
        if (target && !canFocus(target)) target = key == Qt::Key_Up ? target->FocusOnUp : target->FocusOnDown;
        if (canFocus(target)) target->setFocus(Qt::OtherFocusReason);
        event->accept();
        return;
    }
    if (KeypadDecimalLocal && (event->modifiers() & Qt::KeypadModifier) &&
        (key == Qt::Key_Period || key == Qt::Key_Comma)) {
        const QString separator(QChar::fromLatin1(Separator()));
        QKeyEvent replaced(event->type(), separator == "." ? Qt::Key_Period : Qt::Key_Comma, Qt::NoModifier, separator);
        QLineEdit::keyPressEvent(&replaced);
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void TCustomNumEdit::changeEvent(QEvent* event)
{
    QLineEdit::changeEvent(event);
    if (event->type() == QEvent::EnabledChange) UpdateBlank();
    if (event->type() == QEvent::ReadOnlyChange) UpdateColor();
}
