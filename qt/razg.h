// The calculator's one window. Its controls come from razg.ui; Timer1 refreshes every
// result from the inputs ten times a second.
#pragma once

#include "overclock.h"
#include "presenter.h"
// moc reads this header without the form's: AUTOUIC writes ui_razg.h while moc may already be
// reading, and moc skips a header it cannot find, so its output (and the program's bytes)
// would depend on which of the two came first.
#ifndef Q_MOC_RUN
#include "ui_razg.h"
#endif

#include <QTimer>
#include <QWidget>

#include <array>

// The font families the window is laid out for, in order of preference.
QStringList LayoutFontFamilies();

// Where a window of Frame's size opens: centred on Screen, but with its top-left corner
// inside Available, the screen without its panels.
QPoint WindowPlace(QSize Frame, const QRect& Screen, const QRect& Available);

class TForm1 : public QWidget, public Ui::TForm1, private TFormView {
    Q_OBJECT
public:
    explicit TForm1(QWidget* Parent = nullptr);
    ~TForm1() override;

    QTimer* Timer1 = nullptr;

    // What a tick calls to compute; a test may put a faulty one in its place.
    TOverclockResult (*Calculate)(const TOverclockInput&) = &CalculateOverclock;

public slots:
    // One refresh: read the inputs, calculate, show the results.
    void Timer1Timer();

private:
    void KeepCheckedRadioTheTabStop();

    TOverclockInput ReadInputs() override;
    void ResetPercent(int Percent) override;
    bool ShowUnrealBox(std::string_view Message) override;
    void SetMultiplier(std::int32_t Value) override;
    void SetResult(std::size_t Place, std::string_view Text) override;

    // The label of each entry of kTickWrites; none for the multiplier, a spin field.
    std::array<QLabel*, kTickWrites.size()> shownLabels_{};
    TFormPresenter presenter_;
};
