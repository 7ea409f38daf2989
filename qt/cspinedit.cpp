/*
 * A spin field that keeps its number as the text of its line edit: Value parses that text, and
 * setValue clamps a number and writes it back. Show raises writing_ around its write, so that
 * RefuseForeignEdit, called on each text change, can tell the field's own writes from foreign ones
 * and undo the latter while the editor is disabled. Arrow presses go through repeat_, which
 * decides when a step is due, while repeatTimer_ only wakes the field at that time. Keys, arrows
 * and repeats all end in stepBy.
 */
#include "cspinedit.h"

#include "boxes.h"
#include "cspinedit_accessible.h"

#include <QAccessible>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QStyleOptionSpinBox>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <optional>
#include <utility>

namespace {

// Shortcuts such as Ctrl+C do not count as typing, but Shift does not stop a key from counting.
// Backspace, Return and Enter are listed by key because their text is not printable.
bool IsTyping(const QKeyEvent* event) {
    if (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return false;
    switch (event->key()) {
        case Qt::Key_Backspace:
        case Qt::Key_Return:
        case Qt::Key_Enter:
            return true;
        default:
            return !event->text().isEmpty() && event->text().front().isPrint();
    }
}

std::optional<int> ParseInt(const QString& text) {
    return ParseSpinText(std::u16string_view(QStringView(text).utf16(), std::size_t(text.size())));
}

// A steady clock, so that setting the system time cannot stall or hurry a held arrow.
std::int64_t NowMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

}  // namespace

TCSpinEdit::TCSpinEdit(QWidget* Parent) : QAbstractSpinBox(Parent) {
    TCSpinEditAccessible::Install();
    setAccelerated(false);
    Show(QStringLiteral("0"));
    setEditorEnabled(true);
    // Keys and the clipboard stop at the read-only editor; whatever else edits its text
    // directly (a script, the editor's own accessible interface) is caught here.
    connect(lineEdit(), &QLineEdit::textChanged, this, &TCSpinEdit::RefuseForeignEdit);
}

void TCSpinEdit::Show(const QString& Text) const {
    // setText emits textChanged before it returns, so the flag must be up first. Restoring the
    // outer value, not false, keeps it up when one Show runs inside another.
    const bool outer = std::exchange(writing_, true);
    lineEdit()->setText(Text);
    shownText_ = Text;
    writing_ = outer;
}

void TCSpinEdit::RefuseForeignEdit() {
    // An enabled editor takes any edit; setEditorEnabled notes the text it is left with.
    if (writing_ || editorEnabled_ || lineEdit()->text() == shownText_) return;
    Show(shownText_);
    TBoxes::Current().Beep();
}

void TCSpinEdit::WriteFromAssistiveTechnology(std::optional<int> Value) {
    if (editorEnabled_) {
        if (Value) setValue(*Value);
        return;
    }
    // An empty Value never equals the number shown, so a write that holds no number beeps too.
    if (Value != this->Value()) TBoxes::Current().Beep();
}

void TCSpinEdit::WriteTextFromAssistiveTechnology(const QString& Text) {
    if (editorEnabled_)
        lineEdit()->setText(Text);
    else if (Text != lineEdit()->text())
        TBoxes::Current().Beep();
}

// Reading can also write: with MinValue 1 and an empty text, the field shows 1 and returns 1. A
// readable number is returned as it stands, even outside the range.
int TCSpinEdit::Value() const {
    if (const std::optional<int> shown = ParseInt(lineEdit()->text())) return *shown;
    Show(QString::number(range_.MinValue));
    return range_.MinValue;
}

void TCSpinEdit::setValue(int Value) {
    const int value = ClampSpin(range_, Value);
    const QString text = QString::number(value);
    // An equal write must not repaint: the window writes its outputs ten times a second.
    if (lineEdit()->text() == text) return;
    Show(text);
    update();  // the arrows' enabled state follows the value
    // Sent after the write, so that a screen reader asking for the value in reply finds the new
    // one.
    QAccessibleValueChangeEvent event(this, value);
    QAccessible::updateAccessibility(&event);
}

// The number shown is not clamped here; one outside the new bound stays until the next setValue or
// loss of focus.
void TCSpinEdit::setMinValue(int MinValue) {
    range_.MinValue = MinValue;
    update();
}

void TCSpinEdit::setMaxValue(int MaxValue) {
    range_.MaxValue = MaxValue;
    update();
}

void TCSpinEdit::setIncrement(int Increment) { range_.Increment = Increment; }

void TCSpinEdit::setEditorEnabled(bool Enabled) {
    editorEnabled_ = Enabled;
    shownText_ = lineEdit()->text();
    // Read-only also shuts out paste, cut, drops and input methods, not only keys.
    lineEdit()->setReadOnly(!Enabled);
}

void TCSpinEdit::stepBy(int Steps) {
    // This is the spin box's own flag, which setEditorEnabled leaves alone: it makes only the line
    // edit read-only, so arrows and keys still step a field whose editor is disabled.
    if (isReadOnly()) return;
    setValue(StepSpin(range_, Value(), Steps));
    if (hasFocus()) selectAll();
}

QValidator::State TCSpinEdit::validate(QString& Input, int&) const {
    if (ParseInt(Input)) return QValidator::Acceptable;
    // An empty text or a lone sign is let through as the beginning of a number such as -5. Range
    // is not checked here, since focusOutEvent clamps.
    if (Input.isEmpty() || Input == u"-" || Input == u"+") return QValidator::Intermediate;
    return QValidator::Invalid;
}

QAbstractSpinBox::StepEnabled TCSpinEdit::stepEnabled() const {
    if (isReadOnly()) return StepNone;
    // Parses the text directly instead of calling Value(), which would rewrite an unreadable text
    // in the middle of the user's typing.
    const TArrowsEnabled arrows = ArrowsEnabled(range_, ParseInt(lineEdit()->text()));
    StepEnabled enabled = StepNone;
    if (arrows.Up) enabled |= StepUpEnabled;
    if (arrows.Down) enabled |= StepDownEnabled;
    return enabled;
}

void TCSpinEdit::initStyleOption(QStyleOptionSpinBox* Option) const {
    QAbstractSpinBox::initStyleOption(Option);
    if (repeat_.Sunken()) {
        Option->activeSubControls = pressedArrow_;
        Option->state |= QStyle::State_Sunken;
    }
}

void TCSpinEdit::keyPressEvent(QKeyEvent* Event) {
    switch (Event->key()) {
        case Qt::Key_Up:
            stepBy(1);
            Event->accept();
            return;
        case Qt::Key_Down:
            stepBy(-1);
            Event->accept();
            return;
        // Passed on, these keys would make QAbstractSpinBox step by ten.
        case Qt::Key_PageUp:
        case Qt::Key_PageDown:
            Event->accept();  // only Up and Down step this field
            return;
        default:
            break;
    }
    if (!editorEnabled_ && IsTyping(Event)) {
        TBoxes::Current().Beep();
        Event->accept();
        return;
    }
    // Everything else (cursor keys, copy, select all) goes to the read-only editor.
    QAbstractSpinBox::keyPressEvent(Event);
}

void TCSpinEdit::focusOutEvent(QFocusEvent* Event) {
    CancelPress();
    QAbstractSpinBox::focusOutEvent(Event);
    // Value() first replaces a text that is no number, then the range is applied: with MaxValue
    // 100, a typed 500 becomes 100.
    const int value = Value();
    if (ClampSpin(range_, value) != value) setValue(value);
}

QStyle::SubControl TCSpinEdit::ArrowAt(const QPoint& Pos) const {
    QStyleOptionSpinBox option;
    initStyleOption(&option);
    // The style decides where the arrows lie, so the hit test follows whatever style is in use;
    // the frame and the text area give SC_None.
    const QStyle::SubControl hit = style()->hitTestComplexControl(QStyle::CC_SpinBox, &option, Pos, this);
    return hit == QStyle::SC_SpinBoxUp || hit == QStyle::SC_SpinBoxDown ? hit : QStyle::SC_None;
}

void TCSpinEdit::StepArrow(int Direction) {
    if (Direction != 0) stepBy(Direction);
}

// May be called with no press under way; it then repaints nothing.
void TCSpinEdit::CancelPress() {
    repeatTimer_.stop();
    repeat_.Cancel();
    if (pressedArrow_ == QStyle::SC_None) return;
    pressedArrow_ = QStyle::SC_None;
    update();
}

void TCSpinEdit::ScheduleRepeat() {
    if (const std::optional<std::int64_t> due = repeat_.NextDueMs())
        repeatTimer_.start(int(std::max<std::int64_t>(0, *due - NowMs())), Qt::PreciseTimer, this);
    else
        repeatTimer_.stop();
}

// An arrow steps when released over it, and repeats while held (after RepeatDelayMs,
// then every RepeatIntervalMs) as long as the pointer stays on it.
void TCSpinEdit::mousePressEvent(QMouseEvent* Event) {
    const QStyle::SubControl arrow = ArrowAt(Event->position().toPoint());
    // A press while an arrow is already held is ignored, so one press is tracked at a time.
    if (Event->button() != Qt::LeftButton || arrow == QStyle::SC_None || pressedArrow_ != QStyle::SC_None ||
        isReadOnly()) {
        Event->ignore();
        return;
    }
    if (focusPolicy() & Qt::ClickFocus) setFocus(Qt::MouseFocusReason);
    pressedArrow_ = arrow;
    repeat_.Press(arrow == QStyle::SC_SpinBoxUp ? 1 : -1, NowMs());
    ScheduleRepeat();
    update();
    Event->accept();
}

void TCSpinEdit::mouseMoveEvent(QMouseEvent* Event) {
    if (pressedArrow_ == QStyle::SC_None) {
        QAbstractSpinBox::mouseMoveEvent(Event);  // hover highlight
        return;
    }
    const bool sunken = repeat_.Sunken();
    repeat_.Move(ArrowAt(Event->position().toPoint()) == pressedArrow_);
    if (repeat_.Sunken() != sunken) update();
    Event->accept();
}

void TCSpinEdit::mouseReleaseEvent(QMouseEvent* Event) {
    if (Event->button() != Qt::LeftButton || pressedArrow_ == QStyle::SC_None) {
        Event->ignore();
        return;
    }
    // Release must come before CancelPress, which resets repeat_ and pressedArrow_, both needed to
    // work out the step.
    const int step = repeat_.Release(ArrowAt(Event->position().toPoint()) == pressedArrow_);
    CancelPress();
    StepArrow(step);
    Event->accept();
}

void TCSpinEdit::timerEvent(QTimerEvent* Event) {
    // The base class runs timers of its own, which must still reach it.
    if (Event->timerId() != repeatTimer_.timerId()) {
        QAbstractSpinBox::timerEvent(Event);
        return;
    }
    const int step = repeat_.Elapse(NowMs());
    ScheduleRepeat();
    StepArrow(step);
}

// Ignored, so the wheel leaves the number alone and the event can go on to the parent, such as a
// scrolling area.
void TCSpinEdit::wheelEvent(QWheelEvent* Event) { Event->ignore(); }

void TCSpinEdit::contextMenuEvent(QContextMenuEvent* Event) {
    // The editor's own menu, without the spin box's step entries: copy and select all
    // stay, and a read-only editor disables cut, paste and delete.
    QMenu* menu = lineEdit()->createStandardContextMenu();
    // popup() returns while the menu is still open, so the menu cannot be deleted here and does it
    // itself on closing.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(Event->globalPos());
    Event->accept();
}

void TCSpinEdit::changeEvent(QEvent* Event) {
    // A disabled widget gets no mouse release, so a held arrow would otherwise stay pressed and go
    // on repeating.
    if (Event->type() == QEvent::EnabledChange && !isEnabled()) CancelPress();
    QAbstractSpinBox::changeEvent(Event);
}
