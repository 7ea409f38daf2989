// The window in the test-only pseudo-language, where every text from the catalogue is marked
// with ⟦ ⟧: a text it shows, or names to a screen reader, without the marks was not taken
// from the catalogue. The captions a longer language would push into their fields are listed.
#include "application.h"
#include "form_layout.h"
#include "language.h"
#include "razg.h"

#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QTest>

class TPseudoLanguageTest : public QObject {
    Q_OBJECT
private slots:
    void everyTextIsTheCatalogues() {
        TForm1 form;
        form.Timer1->stop();
        QStringList unmarked;
        const auto check = [&](const QString& where, const QString& text) {
            if (!text.trimmed().isEmpty() && !text.contains(u'⟦'))
                unmarked << where + QStringLiteral(": ") + text;
        };
        for (const int percent : {30, 100}) {
            form.CSpinEdit2->setValue(percent);
            form.Timer1Timer();
            check(QStringLiteral("the title"), form.windowTitle());
            for (const QWidget* widget : form.findChildren<QWidget*>()) {
                const QString name = widget->objectName();
                if (const auto* label = qobject_cast<const QLabel*>(widget)) check(name, label->text());
                if (const auto* group = qobject_cast<const QGroupBox*>(widget)) check(name, group->title());
                if (const auto* radio = qobject_cast<const QRadioButton*>(widget)) check(name, radio->text());
                check(name + QStringLiteral(" (its name)"), widget->accessibleName());
                check(name + QStringLiteral(" (its description)"), widget->accessibleDescription());
            }
        }
        QVERIFY2(unmarked.isEmpty(), qPrintable(unmarked.join(u'\n')));
    }

    // Not a failure: where a language a third longer than English would not fit.
    void theCaptionsThatWouldOverflowAreListed() {
        TForm1 form;
        form.Timer1->stop();
        for (const int percent : {30, 100}) {
            form.CSpinEdit2->setValue(percent);
            form.Timer1Timer();
            const QString overflows = Overlaps(form);
            qInfo("at %d %%: %s", percent, overflows.isEmpty() ? "everything fits" : qPrintable(overflows));
        }
    }
};

int main(int argc, char* argv[]) {
    TApplication app(argc, argv);
    app.UseLanguage(ChosenLanguage("qps").value());
    TPseudoLanguageTest test;
    return QTest::qExec(&test, argc, argv);
}
#include "pseudo_test.moc"
