// Resident memory of the program with every window open once: at start (the main window
// shown), with all of them open (the viewer and the lookup having searched), and after they
// are closed again. Reported as counters in MiB; one iteration, since the figures are states,
// not speeds.
#include <QApplication>
#include <QLineEdit>

#include <fstream>
#include <unistd.h>

#include <benchmark/benchmark.h>

#include "viewer/tt22_window.h"
#include "formulas/advanced_window.h"
#include "formulas/burn_card.h"
#include "formulas/burn_full_window.h"
#include "imaging/image_threads.h"
#include "lookup/lookup_window.h"
#include "main_window/case_details_dialog.h"
#include "main_window/main_window.h"
#include "main_window/step_detail_window.h"
#include "support/scripted_dialogs.h"

namespace {

double resident_mib() {
    std::ifstream statm("/proc/self/statm");
    long total = 0;
    long resident = 0;
    statm >> total >> resident;
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) /
           (1024.0 * 1024.0);
}

void settle() {
    for (int i = 0; i < 4; ++i) {
        QApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

void BM_EveryWindowOpenedAndClosed(benchmark::State& state) {
    test_support::ScriptedDialogs dialogs;
    dialogs.default_answer = true;
    for (auto _ : state) {
        auto* main = new main_window::MainWindow;
        main->show();
        settle();
        const double start = resident_mib();

        main->show_steps();
        main->open_advanced();
        auto* card = main->advanced_window()->findChild<formulas::BurnCard*>();
        if (card != nullptr)
            card->open_full_window();
        main->advanced_window()->open_measured_rates();
        main->open_circular();
        if (viewer::TT22Window* viewer = main->tt22_window()) {
            if (auto* query = viewer->findChild<QLineEdit*>(QStringLiteral("TT22Query")))
                query->setText(QStringLiteral("xương"));
            viewer->search();
        }
        main->open_lookup();
        if (lookup::LookupWindow* lookup = main->lookup_window()) {
            lookup->search_field()->setText(QStringLiteral("gãy xương"));
            lookup->flush_query();
        }
        main->edit_case_details();
        settle();
        const double all_open = resident_mib();

        for (QWidget* w : QApplication::topLevelWidgets())
            if (w != main && w->isVisible())
                w->close();
        settle();
        const double after = resident_mib();

        state.counters["start_MiB"] = start;
        state.counters["all_open_MiB"] = all_open;
        state.counters["after_close_MiB"] = after;
        state.counters["windows_MiB"] = all_open - start;
        state.counters["kept_MiB"] = after - start;
        delete main;
        settle();
    }
}
BENCHMARK(BM_EveryWindowOpenedAndClosed)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

// As the program starts: bounded arenas, the image threads, then the probes.
int main(int argc, char** argv) {
    imaging::bound_memory_arenas();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    imaging::prepare_image_threads();
    imaging::probe_image_library();
    viewer::pdf_facility_available = viewer::probe_pdf_engine();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
