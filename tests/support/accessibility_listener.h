// Hears what a screen reader hears. Qt passes accessibility events on only while the
// platform's accessibility bridge is active, and on the offscreen platform nothing ever
// switches it on; this does, through Qt's platform interface, for as long as it lives.
#pragma once

#include <QtGui/private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>
#include <QAccessible>
#include <QList>

class TAccessibilityListener {
public:
    TAccessibilityListener() {
        current() = this;
        if (QPlatformAccessibility* bridge = Bridge()) bridge->setActive(true);
        QAccessible::installUpdateHandler([](QAccessibleEvent* event) {
            if (event->type() == QAccessible::ValueChanged)
                current()->Values << static_cast<QAccessibleValueChangeEvent*>(event)->value();
        });
    }
    ~TAccessibilityListener() {
        QAccessible::installUpdateHandler(nullptr);
        if (QPlatformAccessibility* bridge = Bridge()) bridge->setActive(false);
        current() = nullptr;
    }
    TAccessibilityListener(const TAccessibilityListener&) = delete;
    TAccessibilityListener& operator=(const TAccessibilityListener&) = delete;

    bool Listening() const { return QAccessible::isActive(); }

    // Every value-change event heard, with the value it announced.
    QList<QVariant> Values;

private:
    static QPlatformAccessibility* Bridge() {
        return QGuiApplicationPrivate::platformIntegration()->accessibility();
    }
    static TAccessibilityListener*& current() {
        static TAccessibilityListener* listener = nullptr;
        return listener;
    }
};
