/*
 * Presents the spin field to assistive technology as a value, a text and an editable text at once.
 * Value and text writes go through the field's own entry points, which take them only while its
 * editor is enabled; the step actions call stepBy and work without that. Selection and cursor
 * calls act directly on the inner line edit. No copy of the text or value is kept here, so answers
 * follow what the field shows.
 */
#include "cspinedit_accessible.h"

#include "cspinedit.h"

#include <QFontMetrics>
#include <QLineEdit>

#include <algorithm>
#include <optional>

TCSpinEditAccessible::TCSpinEditAccessible(TCSpinEdit* Field)
    : QAccessibleWidget(Field, QAccessible::SpinBox) {}

void TCSpinEditAccessible::Install() {
    // A local static is initialised once, so the factory is registered a single time however many
    // fields are built. Returning null for other objects leaves them to Qt's other factories.
    static const bool installed = [] {
        QAccessible::installFactory([](const QString&, QObject* object) -> QAccessibleInterface* {
            auto* field = qobject_cast<TCSpinEdit*>(object);
            return field ? new TCSpinEditAccessible(field) : nullptr;
        });
        return true;
    }();
    (void)installed;
}

TCSpinEdit* TCSpinEditAccessible::Field() const { return static_cast<TCSpinEdit*>(widget()); }

// The spin box's lineEdit() is protected, so the editor is looked up as a child widget.
QLineEdit* TCSpinEditAccessible::Editor() const { return Field()->findChild<QLineEdit*>(); }

QString TCSpinEditAccessible::text(QAccessible::Text Kind) const {
    if (Kind == QAccessible::Value) return Field()->text();
    return QAccessibleWidget::text(Kind);
}

void* TCSpinEditAccessible::interface_cast(QAccessible::InterfaceType Type) {
    // The result is a void pointer, so each cast matters: every base interface has its own address
    // inside the object, and a plain this could point at the wrong one.
    switch (Type) {
        case QAccessible::ValueInterface:
            return static_cast<QAccessibleValueInterface*>(this);
        case QAccessible::TextInterface:
            return static_cast<QAccessibleTextInterface*>(this);
        case QAccessible::EditableTextInterface:
            return static_cast<QAccessibleEditableTextInterface*>(this);
        default:
            return QAccessibleWidget::interface_cast(Type);
    }
}

QStringList TCSpinEditAccessible::actionNames() const {
    QStringList names = QAccessibleWidget::actionNames();
    // Stepping is offered only when it would work. A disabled editor does not matter here, since
    // isReadOnly asks the spin box itself.
    if (Field()->isEnabled() && !Field()->isReadOnly()) names << increaseAction() << decreaseAction();
    return names;
}

void TCSpinEditAccessible::doAction(const QString& Action) {
    // stepBy checks for read-only but not for a disabled field, so that is checked here.
    if (!Field()->isEnabled()) return;
    if (Action == increaseAction())
        Field()->stepBy(1);
    else if (Action == decreaseAction())
        Field()->stepBy(-1);
    else
        QAccessibleWidget::doAction(Action);
}

QStringList TCSpinEditAccessible::keyBindingsForAction(const QString& Action) const {
    if (Action == increaseAction()) return {QStringLiteral("Up")};
    if (Action == decreaseAction()) return {QStringLiteral("Down")};
    return QAccessibleWidget::keyBindingsForAction(Action);
}

// Unlike the Value text above, this goes through Value(), so text that is not an integer is
// replaced by the minimum.
QVariant TCSpinEditAccessible::currentValue() const { return Field()->Value(); }
void TCSpinEditAccessible::setCurrentValue(const QVariant& Value) {
    bool ok = false;
    const int value = Value.toInt(&ok);
    // A value that does not convert is passed on as empty: an enabled editor ignores it, a
    // disabled one beeps.
    Field()->WriteFromAssistiveTechnology(ok ? std::optional<int>(value) : std::nullopt);
}
QVariant TCSpinEditAccessible::maximumValue() const { return Field()->MaxValue(); }
QVariant TCSpinEditAccessible::minimumValue() const { return Field()->MinValue(); }
QVariant TCSpinEditAccessible::minimumStepSize() const { return Field()->Increment(); }

void TCSpinEditAccessible::deleteText(int StartOffset, int EndOffset) {
    // Deleting is replacing with nothing, and inserting is replacing an empty range, so both share
    // the clamping and the refusal in replaceText.
    replaceText(StartOffset, EndOffset, {});
}
void TCSpinEditAccessible::insertText(int Offset, const QString& Text) { replaceText(Offset, Offset, Text); }
void TCSpinEditAccessible::replaceText(int StartOffset, int EndOffset, const QString& Text) {
    QString text = Field()->text();
    const qsizetype start = std::clamp<qsizetype>(StartOffset, 0, text.size());
    // The end is clamped from start upwards, so a reversed range becomes empty. Replacing 1 to 9
    // of "120" with "5" uses 1 to 3 and writes "15" as the whole new text.
    const qsizetype end = std::clamp<qsizetype>(EndOffset, start, text.size());
    Field()->WriteTextFromAssistiveTechnology(text.replace(start, end - start, Text));
}

void TCSpinEditAccessible::selection(int SelectionIndex, int* StartOffset, int* EndOffset) const {
    const QLineEdit* editor = Editor();
    // A line edit has one selection at most, so any index but 0 reports an empty range.
    const bool any = SelectionIndex == 0 && editor->hasSelectedText();
    *StartOffset = any ? editor->selectionStart() : 0;
    *EndOffset = any ? editor->selectionEnd() : 0;
}
int TCSpinEditAccessible::selectionCount() const { return Editor()->hasSelectedText() ? 1 : 0; }
void TCSpinEditAccessible::addSelection(int StartOffset, int EndOffset) {
    setSelection(0, StartOffset, EndOffset);
}
void TCSpinEditAccessible::removeSelection(int SelectionIndex) {
    if (SelectionIndex == 0) Editor()->deselect();
}
void TCSpinEditAccessible::setSelection(int SelectionIndex, int StartOffset, int EndOffset) {
    if (SelectionIndex != 0) return;
    const int size = characterCount();
    const int start = std::clamp(StartOffset, 0, size);
    // QLineEdit takes a start and a length, not an end: offsets 1 to 3 become start 1, length 2.
    Editor()->setSelection(start, std::clamp(EndOffset, start, size) - start);
}
int TCSpinEditAccessible::cursorPosition() const { return Editor()->cursorPosition(); }
void TCSpinEditAccessible::setCursorPosition(int Position) {
    Editor()->setCursorPosition(std::clamp(Position, 0, characterCount()));
}
QString TCSpinEditAccessible::text(int StartOffset, int EndOffset) const {
    const QString text = Editor()->text();
    const qsizetype start = std::clamp<qsizetype>(StartOffset, 0, text.size());
    // A negative end means the end of the text: 1 to -1 of "120" gives "20".
    const qsizetype end = EndOffset < 0 ? text.size() : std::clamp<qsizetype>(EndOffset, start, text.size());
    return text.mid(start, end - start);
}
int TCSpinEditAccessible::characterCount() const { return int(Editor()->text().size()); }
QRect TCSpinEditAccessible::characterRect(int Offset) const {
    const QLineEdit* editor = Editor();
    const QString text = editor->text();
    if (Offset < 0 || Offset >= text.size()) return {};
    // The editor's text is one short run: where it starts is found from the cursor's place.
    const QFontMetrics metrics = editor->fontMetrics();
    const QRect cursor = editor->inputMethodQuery(Qt::ImCursorRectangle).toRect();
    // With "120", the cursor after two characters at x 30 and digits 8 wide, the text starts at 30
    // - 16 = 14 and the character at offset 1 at 22. Working back from the cursor also accounts
    // for margins and alignment.
    const int x = cursor.left() - metrics.horizontalAdvance(text.left(editor->cursorPosition()));
    const QRect local(x + metrics.horizontalAdvance(text.left(Offset)), cursor.top(),
                      metrics.horizontalAdvance(text.at(Offset)), metrics.height());
    // Accessibility clients expect screen coordinates; only the corner needs mapping, as the size
    // stays the same.
    return QRect(editor->mapToGlobal(local.topLeft()), local.size());
}
int TCSpinEditAccessible::offsetAtPoint(const QPoint& Point) const {
    QLineEdit* editor = Editor();
    const QPoint local = editor->mapFromGlobal(Point);
    // cursorPositionAt gives the nearest position even for a point outside, so the bounds are
    // tested first.
    return editor->rect().contains(local) ? editor->cursorPositionAt(local) : -1;
}
void TCSpinEditAccessible::scrollToSubstring(int, int) {}  // the text always fits
// The offset just past the last character is accepted, as the cursor can stand there: for "120", 3
// gives the run 0 to 3, while 4 gives -1 and -1.
QString TCSpinEditAccessible::attributes(int Offset, int* StartOffset, int* EndOffset) const {
    // One run without attributes of its own.
    *StartOffset = Offset < 0 || Offset > characterCount() ? -1 : 0;
    *EndOffset = *StartOffset < 0 ? -1 : characterCount();
    return {};
}
