// An integer field with an up/down arrow pair whose text the user cannot edit unless
// EditorEnabled is set: the value changes only through the arrows, the Up and Down keys
// and program writes.
#pragma once

#include "arrow_repeat.h"
#include "spin_rules.h"

#include <QAbstractSpinBox>
#include <QBasicTimer>
#include <QStyle>

#include <optional>

class TCSpinEdit : public QAbstractSpinBox {
    Q_OBJECT
    Q_PROPERTY(int MinValue READ MinValue WRITE setMinValue)
    Q_PROPERTY(int MaxValue READ MaxValue WRITE setMaxValue)
    Q_PROPERTY(int Increment READ Increment WRITE setIncrement)
    Q_PROPERTY(int Value READ Value WRITE setValue USER true)
    Q_PROPERTY(bool EditorEnabled READ EditorEnabled WRITE setEditorEnabled)
    // The names scripts ask a spin box for; assistive technology gets TCSpinEditAccessible.
    Q_PROPERTY(int value READ Value STORED false DESIGNABLE false)
    Q_PROPERTY(int minimum READ MinValue STORED false DESIGNABLE false)
    Q_PROPERTY(int maximum READ MaxValue STORED false DESIGNABLE false)
    Q_PROPERTY(int singleStep READ Increment STORED false DESIGNABLE false)
    Q_PROPERTY(int stepSize READ Increment STORED false DESIGNABLE false)

public:
    // How long an arrow must be held before it repeats, and how often it repeats then.
    static constexpr int RepeatDelayMs = TArrowRepeat::RepeatDelayMs;
    static constexpr int RepeatIntervalMs = TArrowRepeat::RepeatIntervalMs;

    explicit TCSpinEdit(QWidget* Parent = nullptr);

    int MinValue() const { return range_.MinValue; }
    int MaxValue() const { return range_.MaxValue; }
    int Increment() const { return range_.Increment; }
    bool EditorEnabled() const { return editorEnabled_; }

    // The shown text as a number. Text that is not an integer is replaced by MinValue,
    // which is then returned.
    int Value() const;

    void setMinValue(int MinValue);
    void setMaxValue(int MaxValue);
    void setIncrement(int Increment);
    void setEditorEnabled(bool Enabled);

    void stepBy(int Steps) override;
    QValidator::State validate(QString& Input, int& Pos) const override;

public slots:
    // Clamps to MinValue..MaxValue (unless the two are equal) and shows the result.
    void setValue(int Value);

protected:
    StepEnabled stepEnabled() const override;
    void initStyleOption(QStyleOptionSpinBox* Option) const override;
    void keyPressEvent(QKeyEvent* Event) override;
    void focusOutEvent(QFocusEvent* Event) override;
    void mousePressEvent(QMouseEvent* Event) override;
    void mouseMoveEvent(QMouseEvent* Event) override;
    void mouseReleaseEvent(QMouseEvent* Event) override;
    void wheelEvent(QWheelEvent* Event) override;
    void contextMenuEvent(QContextMenuEvent* Event) override;
    void timerEvent(QTimerEvent* Event) override;
    void changeEvent(QEvent* Event) override;

private:
    QStyle::SubControl ArrowAt(const QPoint& Pos) const;
    void StepArrow(int Direction);
    void CancelPress();
    void ScheduleRepeat();
    // Shows Text as the field's own write, which the guard on the editor lets through.
    void Show(const QString& Text) const;
    void RefuseForeignEdit();
    // Writes through assistive technology's Value and EditableText interfaces: taken as an
    // enabled editor takes typing, else refused with a beep unless they change nothing.
    // No value means one that is not an integer.
    friend class TCSpinEditAccessible;
    void WriteFromAssistiveTechnology(std::optional<int> Value);
    void WriteTextFromAssistiveTechnology(const QString& Text);

    TSpinRange range_;
    bool editorEnabled_ = true;
    // What the field itself last showed; an edit from any other route is undone to it.
    mutable QString shownText_;
    mutable bool writing_ = false;
    QStyle::SubControl pressedArrow_ = QStyle::SC_None;
    TArrowRepeat repeat_;
    QBasicTimer repeatTimer_;
};
