// Where the form's controls paint, and which of them run into each other: the layout checks
// of the window in every language.
#pragma once

#include "razg.h"

#include <QFontMetrics>
#include <QLabel>
#include <QRadioButton>
#include <QStringList>

// What a control paints: a label its text's ink, a radio button its button and text.
inline QRect PaintedRect(const QWidget* widget) {
    if (const auto* label = qobject_cast<const QLabel*>(widget)) {
        const QFontMetrics metrics(label->font());
        if (label->text().trimmed().isEmpty()) return {};  // spaces paint nothing
        // The line is centred in the label's height; the ink is what shows of it.
        const int baseline = (label->height() - metrics.height()) / 2 + metrics.ascent();
        return metrics.tightBoundingRect(label->text()).translated(label->pos() + QPoint(0, baseline));
    }
    if (const auto* radio = qobject_cast<const QRadioButton*>(widget))
        return {radio->pos(), radio->sizeHint().boundedTo(QSize(QWIDGETSIZE_MAX, radio->height()))};
    return widget->geometry();
}

// "A overlaps B" and "A leaves the window", joined by "; "; empty when the layout holds.
inline QString Overlaps(const TForm1& form) {
    QStringList found;
    const QList<QWidget*> widgets = form.findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    for (const QWidget* a : widgets) {
        const QRect ra = PaintedRect(a);
        if (ra.isEmpty()) continue;
        // The cooling advice may run past the right edge, as the layout was drawn.
        if (a->objectName() != u"Label8" && !form.rect().contains(ra))
            found << a->objectName() + QStringLiteral(" leaves the window");
        for (const QWidget* b : widgets) {
            if (a >= b) continue;
            // The board frame lies beneath its two radio buttons on purpose.
            const bool frameAndRadio = (a == form.RadioGroup1 && qobject_cast<const QRadioButton*>(b)) ||
                                       (b == form.RadioGroup1 && qobject_cast<const QRadioButton*>(a));
            if (!frameAndRadio && ra.intersects(PaintedRect(b)))
                found << a->objectName() + QStringLiteral(" overlaps ") + b->objectName();
        }
    }
    return found.join(u"; ");
}
