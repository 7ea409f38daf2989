// Putting a window in front of the user and clicking the way a user does.
#pragma once

#include <QRadioButton>
#include <QTest>

// Shows Window and waits until it has the focus; use as QVERIFY(ShowActive(window)).
[[nodiscard]] inline bool ShowActive(QWidget& Window) {
    Window.show();
    Window.activateWindow();
    return QTest::qWaitForWindowActive(&Window);
}

// Clicks near the indicator, where a user aims, not at the centre of the text.
inline void ClickIndicator(QRadioButton* Radio) {
    QTest::mouseClick(Radio, Qt::LeftButton, {}, QPoint(6, Radio->height() / 2));
}
