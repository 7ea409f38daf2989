// What assistive technology sees of a TCSpinEdit: a spin box with its value, limits and step,
// its text to read, and the Increase and Decrease actions, which step as the arrows do.
// Writes follow the field's rule for typing: taken only when its editor is enabled, else
// refused with a beep.
#pragma once

#include <QAccessibleWidget>

class QLineEdit;

class TCSpinEdit;

class TCSpinEditAccessible : public QAccessibleWidget,
                             public QAccessibleValueInterface,
                             public QAccessibleTextInterface,
                             public QAccessibleEditableTextInterface {
public:
    explicit TCSpinEditAccessible(TCSpinEdit* Field);

    // Makes Qt ask this class for every TCSpinEdit; once per process.
    static void Install();

    QString text(QAccessible::Text Kind) const override;
    void* interface_cast(QAccessible::InterfaceType Type) override;

    QStringList actionNames() const override;
    void doAction(const QString& Action) override;
    QStringList keyBindingsForAction(const QString& Action) const override;

    QVariant currentValue() const override;
    void setCurrentValue(const QVariant& Value) override;
    QVariant maximumValue() const override;
    QVariant minimumValue() const override;
    QVariant minimumStepSize() const override;

    void selection(int SelectionIndex, int* StartOffset, int* EndOffset) const override;
    int selectionCount() const override;
    void addSelection(int StartOffset, int EndOffset) override;
    void removeSelection(int SelectionIndex) override;
    void setSelection(int SelectionIndex, int StartOffset, int EndOffset) override;
    int cursorPosition() const override;
    void setCursorPosition(int Position) override;
    QString text(int StartOffset, int EndOffset) const override;
    int characterCount() const override;
    QRect characterRect(int Offset) const override;
    int offsetAtPoint(const QPoint& Point) const override;
    void scrollToSubstring(int StartIndex, int EndIndex) override;
    QString attributes(int Offset, int* StartOffset, int* EndOffset) const override;

    void deleteText(int StartOffset, int EndOffset) override;
    void insertText(int Offset, const QString& Text) override;
    void replaceText(int StartOffset, int EndOffset, const QString& Text) override;

private:
    TCSpinEdit* Field() const;
    // The editor holds the text. Qt gives a spin box's editor no accessible text of its own,
    // so this interface reads it through the editor's public API.
    QLineEdit* Editor() const;
};
