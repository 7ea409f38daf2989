/*
 * Presents TCSpinEdit to assistive technology as a spin box with a value, an editable text and
 * step actions. Value and range come from the field itself, while reading text, the caret and
 * selections is passed on to the accessible interface of the line edit inside it. Changes of the
 * value or text go back through the field's own functions for assistive technology, not straight
 * into the editor. Install must have run before Qt is asked for a field's interface, or Qt does
 * not know this class.
 */
#include "cspinedit_accessible.h"

#include "cspinedit.h"

#include <QLineEdit>

#include <algorithm>
#include <optional>

TCSpinEditAccessible::TCSpinEditAccessible(TCSpinEdit* Field)
    : QAccessibleWidget(Field, QAccessible::SpinBox) {}

void TCSpinEditAccessible::Install() {
    // The static's initialiser runs once however often Install is called, so the factory is
    // registered a single time.
    static const bool installed = [] {
        QAccessible::installFactory([](const QString&, QObject* object) -> QAccessibleInterface* {
            auto* field = qobject_cast<TCSpinEdit*>(object);
            // Null for any other object lets Qt go on to its other factories.
            return field ? new TCSpinEditAccessible(field) : nullptr;
        });
        return true;
    }();
    (void)installed;
}

// The cast needs no check, since the constructor accepts nothing but a TCSpinEdit.
TCSpinEdit* TCSpinEditAccessible::Field() const { return static_cast<TCSpinEdit*>(widget()); }

// The editor's interface is looked up on each call, so no pointer to it is kept here that could
// outlive it.
QAccessibleTextInterface* TCSpinEditAccessible::EditorText() const {
    QAccessibleInterface* editor = QAccessible::queryAccessibleInterface(Field()->findChild<QLineEdit*>());
    return editor ? editor->textInterface() : nullptr;
}

QString TCSpinEditAccessible::text(QAccessible::Text Kind) const {
    // The value is the text as it stands in the field, which may be half typed; currentValue gives
    // the number.
    if (Kind == QAccessible::Value) return Field()->text();
    return QAccessibleWidget::text(Kind);
}

// The caller gets a void pointer and reads it as the interface it asked for. Each case must
// therefore cast to exactly that base, because the bases lie at different addresses within the
// object and a plain this would point to the wrong one.
void* TCSpinEditAccessible::interface_cast(QAccessible::InterfaceType Type) {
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
    // The step actions are offered only while the user could change the field as well.
    if (Field()->isEnabled() && !Field()->isReadOnly()) names << increaseAction() << decreaseAction();
    return names;
}

// A disabled field ignores every action, including those of the base class.
void TCSpinEditAccessible::doAction(const QString& Action) {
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

QVariant TCSpinEditAccessible::currentValue() const { return Field()->Value(); }
void TCSpinEditAccessible::setCurrentValue(const QVariant& Value) {
    bool ok = false;
    const int value = Value.toInt(&ok);
    // A value that does not convert is passed on as none, so that it is not taken for the 0 that
    // toInt returns on failure.
    Field()->WriteFromAssistiveTechnology(ok ? std::optional<int>(value) : std::nullopt);
}
QVariant TCSpinEditAccessible::maximumValue() const { return Field()->MaxValue(); }
QVariant TCSpinEditAccessible::minimumValue() const { return Field()->MinValue(); }
QVariant TCSpinEditAccessible::minimumStepSize() const { return Field()->Increment(); }

// Deleting is replacing with nothing and inserting is replacing an empty range, so all three edits
// share the clamping and the single write in replaceText.
void TCSpinEditAccessible::deleteText(int StartOffset, int EndOffset) {
    replaceText(StartOffset, EndOffset, {});
}
void TCSpinEditAccessible::insertText(int Offset, const QString& Text) { replaceText(Offset, Offset, Text); }
void TCSpinEditAccessible::replaceText(int StartOffset, int EndOffset, const QString& Text) {
    QString text = Field()->text();
    // Offsets outside the text are pulled in, and the end is never before the start. In "1800",
    // replacing 1 to 9 with "9" clamps the end to 4 and gives "19"; a reversed range becomes an
    // insertion at its start.
    const qsizetype start = std::clamp<qsizetype>(StartOffset, 0, text.size());
    const qsizetype end = std::clamp<qsizetype>(EndOffset, start, text.size());
    Field()->WriteTextFromAssistiveTechnology(text.replace(start, end - start, Text));
}

// Reading goes to the editor, which holds the text.
void TCSpinEditAccessible::selection(int SelectionIndex, int* StartOffset, int* EndOffset) const {
    EditorText()->selection(SelectionIndex, StartOffset, EndOffset);
}
int TCSpinEditAccessible::selectionCount() const { return EditorText()->selectionCount(); }
// Selections and the caret are also set directly on the editor, as they leave the text unchanged.
void TCSpinEditAccessible::addSelection(int StartOffset, int EndOffset) {
    EditorText()->addSelection(StartOffset, EndOffset);
}
void TCSpinEditAccessible::removeSelection(int SelectionIndex) {
    EditorText()->removeSelection(SelectionIndex);
}
void TCSpinEditAccessible::setSelection(int SelectionIndex, int StartOffset, int EndOffset) {
    EditorText()->setSelection(SelectionIndex, StartOffset, EndOffset);
}
int TCSpinEditAccessible::cursorPosition() const { return EditorText()->cursorPosition(); }
void TCSpinEditAccessible::setCursorPosition(int Position) { EditorText()->setCursorPosition(Position); }
QString TCSpinEditAccessible::text(int StartOffset, int EndOffset) const {
    return EditorText()->text(StartOffset, EndOffset);
}
// The editor finds the boundary and fills in both offsets; the same holds for the two functions
// after this one.
QString TCSpinEditAccessible::textBeforeOffset(int Offset, QAccessible::TextBoundaryType Boundary,
                                               int* StartOffset, int* EndOffset) const {
    return EditorText()->textBeforeOffset(Offset, Boundary, StartOffset, EndOffset);
}
QString TCSpinEditAccessible::textAfterOffset(int Offset, QAccessible::TextBoundaryType Boundary,
                                              int* StartOffset, int* EndOffset) const {
    return EditorText()->textAfterOffset(Offset, Boundary, StartOffset, EndOffset);
}
QString TCSpinEditAccessible::textAtOffset(int Offset, QAccessible::TextBoundaryType Boundary,
                                           int* StartOffset, int* EndOffset) const {
    return EditorText()->textAtOffset(Offset, Boundary, StartOffset, EndOffset);
}
int TCSpinEditAccessible::characterCount() const { return EditorText()->characterCount(); }
// Qt gives and takes these positions in screen coordinates, so nothing has to be translated
// between the editor and the field.
QRect TCSpinEditAccessible::characterRect(int Offset) const { return EditorText()->characterRect(Offset); }
int TCSpinEditAccessible::offsetAtPoint(const QPoint& Point) const {
    return EditorText()->offsetAtPoint(Point);
}
void TCSpinEditAccessible::scrollToSubstring(int StartIndex, int EndIndex) {
    EditorText()->scrollToSubstring(StartIndex, EndIndex);
}
QString TCSpinEditAccessible::attributes(int Offset, int* StartOffset, int* EndOffset) const {
    return EditorText()->attributes(Offset, StartOffset, EndOffset);
}
