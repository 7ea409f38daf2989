#include "razg.h"

#include "application.h"
#include "boxes.h"
#include "fill_text.h"
#include "layout_font.h"
#include "result_text.h"
#include "tick.h"
#include "utf8_text.h"
#include "window_place.h"

#include <QClipboard>
#include <QFont>
#include <QGuiApplication>
#include <QMenu>
#include <QScreen>
#include <QStyle>
#include <QTimer>

#include <algorithm>
#include <stdexcept>

namespace {

// A caption's width follows its text, trailing spaces included, as the stored layout
// expects of every label.
void FitWidth(QLabel* label) {
    label->resize(label->fontMetrics().horizontalAdvance(label->text()), label->height());
}

void SetCaption(QLabel* label, const QString& text) {
    if (label->text() == text) return;  // nothing to repaint
    label->setText(text);
    FitWidth(label);
    // The longest advice runs past the window's edge; its tooltip shows it whole.
    const bool cutOff = label->geometry().right() >= label->parentWidget()->width();
    label->setToolTip(cutOff ? text : QString());
}

// A result the mouse can select, with a menu to copy it: the selection, or the whole
// result when nothing is selected. The texts are Qt's own, in its translation.
void OfferCopy(QLabel* label) {
    label->setFocusPolicy(Qt::NoFocus);  // a click to select keeps the keys in the input field
    label->setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(label, &QWidget::customContextMenuRequested, label, [label](const QPoint& at) {
        auto* menu = new QMenu(label);
        menu->setAttribute(Qt::WA_DeleteOnClose);
        QAction* copy =
            menu->addAction(QCoreApplication::translate("QWidgetTextControl", "&Copy"), label, [label] {
                QGuiApplication::clipboard()->setText(label->hasSelectedText() ? label->selectedText()
                                                                               : label->text().trimmed());
            });
        copy->setShortcut(QKeySequence::Copy);
        copy->setEnabled(!label->text().trimmed().isEmpty());
        menu->addAction(QCoreApplication::translate("QWidgetTextControl", "Select All"), label,
                        [label] { label->setSelection(0, int(label->text().size())); });
        menu->popup(label->mapToGlobal(at));
    });
}

}  // namespace

QStringList LayoutFontFamilies() {
    QStringList families;
    for (const std::string_view family : kLayoutFontFamilies) families << FromUtf8(family);
    return families;
}

QPoint WindowPlace(QSize Frame, const QRect& Screen, const QRect& Available) {
    const auto rect = [](const QRect& r) { return TScreenRect{r.x(), r.y(), r.width(), r.height()}; };
    const TWindowPlace place = ::WindowPlace(Frame.width(), Frame.height(), rect(Screen), rect(Available));
    return {place.Left, place.Top};
}

TForm1::TForm1(QWidget* Parent) : QWidget(Parent) {
    setupUi(this);
    // The form is written in the first language; each of its texts is the catalogue's, by
    // its key, in the language of the run. By key, not by the form's own text: one Russian
    // text may read otherwise in another place.
    for (const TFormTextPlace& place : kFormTextPlaces) {
        const QString name = QString::fromLatin1(place.Control);
        QObject* control =
            name == objectName() ? this : findChild<QObject*>(name, Qt::FindDirectChildrenOnly);
        if (!control || !control->setProperty(place.Property, FromUtf8(Text(place.Key))))
            throw std::logic_error(Fill(TText::FormErrorControl, {{"control", place.Control}}));
    }

    QFont font;
    font.setFamilies(LayoutFontFamilies());
    font.setPixelSize(kLayoutFontPixels);
    setFont(font);
    for (QLabel* label : findChildren<QLabel*>(Qt::FindDirectChildrenOnly)) {
        FitWidth(label);
        if (label->textInteractionFlags() & Qt::TextSelectableByMouse) OfferCopy(label);
    }

    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    setFixedSize(size());
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(WindowPlace(size(), screen->geometry(), screen->availableGeometry()));

    // Only the checked board is a Tab stop; the arrow keys move between the two.
    KeepCheckedRadioTheTabStop();
    connect(RadioButton1, &QRadioButton::toggled, this, &TForm1::KeepCheckedRadioTheTabStop);
    CSpinEdit1->setFocus(Qt::OtherFocusReason);

    // Where each result goes, found once: the tick runs ten times a second.
    for (std::size_t i = 0; i < kTickWrites.size(); ++i) {
        if (kTickWrites[i].Field == TResultField::HttMultiplier) continue;
        const QString name = FromUtf8(kTickWrites[i].Control);
        shownLabels_[i] = findChild<QLabel*>(name, Qt::FindDirectChildrenOnly);
        if (!shownLabels_[i])
            throw std::logic_error(Fill(TText::FormErrorControl, {{"control", kTickWrites[i].Control}}));
    }

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(100);
    connect(Timer1, &QTimer::timeout, this, [this] {
        // An exception must not cross Qt's signal machinery: hand it to the error box here.
        try {
            Timer1Timer();
        } catch (...) {
            TApplication::HandleException(std::current_exception());
        }
    });
    Timer1->start();
}

TForm1::~TForm1() = default;

void TForm1::KeepCheckedRadioTheTabStop() {
    for (QRadioButton* radio : {RadioButton1, RadioButton2})
        radio->setFocusPolicy(radio->isChecked() ? Qt::StrongFocus : Qt::ClickFocus);
}

void TForm1::Timer1Timer() { presenter_.Tick(*this, Calculate); }

TOverclockInput TForm1::ReadInputs() {
    return TickInput(RadioButton1->isChecked(), CSpinEdit2->Value(), CSpinEdit3->Value(),
                     CSpinEdit4->Value());
}

void TForm1::ResetPercent(int Percent) { CSpinEdit2->setValue(Percent); }

bool TForm1::ShowUnrealBox(std::string_view Message) {
    // Opened from the loop just after this tick, not inside it: Qt does not fire a timer
    // again while its handler runs, and the refresh must go on behind the box.
    QMetaObject::invokeMethod(
        this,
        [this, text = FromUtf8(Message)] {
            TBoxes::Current().ShowMessage(text);
            presenter_.UnrealBoxClosed();
        },
        Qt::QueuedConnection);
    return false;
}

void TForm1::SetMultiplier(std::int32_t Value) { CSpinEdit1->setValue(Value); }

void TForm1::SetResult(std::size_t Place, std::string_view Text) {
    SetCaption(shownLabels_[Place], FromUtf8(Text));
}
