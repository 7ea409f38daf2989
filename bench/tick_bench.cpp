// Cost of one refresh tick of the real window, offscreen, paint included: once with the
// same inputs as the tick before, once with an input that changed since.
#include "razg.h"

#include <QApplication>
#include <QTest>

#include <benchmark/benchmark.h>

namespace {

TForm1* Window() {
    static TForm1* form = [] {
        auto* f = new TForm1;
        f->Timer1->stop();  // ticks run only when the benchmark says so
        f->show();
        if (!QTest::qWaitForWindowExposed(f)) qFatal("the window did not show");
        f->Timer1Timer();
        QCoreApplication::processEvents();
        return f;
    }();
    return form;
}

void BM_Tick_Unchanged(benchmark::State& state) {
    TForm1* form = Window();
    form->CSpinEdit2->setValue(30);
    form->Timer1Timer();
    QCoreApplication::processEvents();
    for (auto _ : state) {
        form->Timer1Timer();
        QCoreApplication::processEvents();
    }
}
BENCHMARK(BM_Tick_Unchanged)->Unit(benchmark::kMicrosecond);

void BM_Tick_Changed(benchmark::State& state) {
    TForm1* form = Window();
    int percent = 30;
    for (auto _ : state) {
        percent = percent == 30 ? 80 : 30;  // every output changes between these two
        form->CSpinEdit2->setValue(percent);
        form->Timer1Timer();
        QCoreApplication::processEvents();
    }
}
BENCHMARK(BM_Tick_Changed)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
