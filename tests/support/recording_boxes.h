// Stands in for the real modal boxes and the beep while it lives, and records them.
// A box can be held "open" for a while: the nested event loop then runs as under a real
// modal box, so timers keep firing behind it.
#pragma once

#include "boxes.h"

#include <QEventLoop>
#include <QStringList>
#include <QTimer>

#include <algorithm>

class TRecordingBoxes : public TBoxes {
public:
    TRecordingBoxes() { TBoxes::Install(this); }
    ~TRecordingBoxes() override { TBoxes::Install(nullptr); }

    void ShowMessage(const QString& Text) override {
        Messages << Text;
        HoldOpen();
    }
    void ShowError(const QString& Text) override {
        Errors << Text;
        HoldOpen();
    }
    void Beep() override { ++Beeps; }

    QStringList Messages;
    QStringList Errors;
    int Beeps = 0;
    int HoldOpenMs = 0;
    int MostOpenAtOnce = 0;
    int OpenNow() const { return open_; }

private:
    void HoldOpen() {
        MostOpenAtOnce = std::max(MostOpenAtOnce, ++open_);
        if (HoldOpenMs > 0) {
            QEventLoop loop;
            QTimer::singleShot(HoldOpenMs, &loop, &QEventLoop::quit);
            loop.exec();
        }
        --open_;
    }
    int open_ = 0;
};
