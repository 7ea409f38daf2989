// Where a spin field's arrows are, found from the style as a user's pointer would find them.
#pragma once

#include "cspinedit.h"

#include <QStyleOptionSpinBox>
#include <QTest>

inline QPoint ArrowCentre(TCSpinEdit* Spin, QStyle::SubControl Arrow) {
    QStyleOptionSpinBox option;
    option.initFrom(Spin);
    option.subControls = QStyle::SC_SpinBoxUp | QStyle::SC_SpinBoxDown | QStyle::SC_SpinBoxEditField;
    option.buttonSymbols = Spin->buttonSymbols();
    option.frame = Spin->hasFrame();
    return Spin->style()->subControlRect(QStyle::CC_SpinBox, &option, Arrow, Spin).center();
}

inline void ClickArrow(TCSpinEdit* Spin, QStyle::SubControl Arrow) {
    QTest::mouseClick(Spin, Qt::LeftButton, {}, ArrowCentre(Spin, Arrow));
}
