// Resident memory of the program with every window open once: at start (the main window
// shown), with all of them open (the viewer and the lookup having searched), and after they
// are closed again; each window's increment on opening (resident and heap in use); and a
// second round of opening and closing them all. Reported as counters in MiB; one
// iteration, since the figures are states, not speeds. The goal: all open at most 70 MiB,
// after closing within 10 MiB of the start.
#include <QApplication>
#include <QLineEdit>

#include <fstream>
#include <string>
#include <unistd.h>
#ifdef __GLIBC__
#include <malloc.h>
#endif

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
#include "support/resident_memory.h"
#include "support/scripted_dialogs.h"

namespace {

using korv_test::resident_mib;

// Of the resident pages, those backed by files (libraries, fonts, mapped data): the kernel
// may drop them at any time, and they are shared with other programs.
double file_resident_mib() {
    std::ifstream statm("/proc/self/statm");
    long total = 0;
    long resident = 0;
    long shared = 0;
    statm >> total >> resident >> shared;
    return static_cast<double>(shared) * static_cast<double>(sysconf(_SC_PAGESIZE)) /
           (1024.0 * 1024.0);
}

// The heap in use, apart from what malloc holds free: tells the program's own data from
// mappings, fonts and pages malloc has not handed back.
double heap_in_use_mib() {
#ifdef __GLIBC__
    const struct mallinfo2 info = mallinfo2();
    return static_cast<double>(info.uordblks + info.hblkhd) / (1024.0 * 1024.0);
#else
    return 0.0;
#endif
}

void settle() {
    for (int i = 0; i < 4; ++i) {
        QApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// Opens every window once, in the order a user might, calling `step` after each.
template <typename Step> void open_every_window(main_window::MainWindow* main, Step step) {
    main->show_steps();
    step("steps");
    main->open_advanced();
    step("formulas");
    if (auto* card = main->advanced_window()->findChild<formulas::BurnCard*>())
        card->open_full_window();
    step("burn_full");
    main->advanced_window()->open_measured_rates();
    step("scar_skin");
    main->open_circular();
    if (viewer::TT22Window* viewer = main->tt22_window()) {
        if (auto* query = viewer->findChild<QLineEdit*>(QStringLiteral("TT22Query")))
            query->setText(QStringLiteral("xương"));
        viewer->search();
    }
    step("viewer");
    main->open_lookup();
    if (lookup::LookupWindow* lookup = main->lookup_window()) {
        lookup->search_field()->setText(QStringLiteral("gãy xương"));
        lookup->flush_query();
    }
    step("lookup");
    main->edit_case_details();
    step("case_details");
}

void close_every_window(main_window::MainWindow* main) {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w != main && w->isVisible())
            w->close();
    settle();
}

void BM_EveryWindowOpenedAndClosed(benchmark::State& state) {
    test_support::ScriptedDialogs dialogs;
    dialogs.default_answer = true;
    for (auto _ : state) {
        auto* main = new main_window::MainWindow;
        main->show();
        settle();
        const double start = resident_mib();
        const double start_heap = heap_in_use_mib();
        const double start_file = file_resident_mib();

        // Each window's own increment: resident, and of that the heap in use.
        double last = start;
        double last_heap = start_heap;
        open_every_window(main, [&](const char* name) {
            settle();
            const double now = resident_mib();
            const double heap = heap_in_use_mib();
            state.counters[std::string(name) + "_MiB"] = now - last;
            state.counters[std::string(name) + "_heap_MiB"] = heap - last_heap;
            last = now;
            last_heap = heap;
        });
        const double all_open = resident_mib();
        close_every_window(main);
        const double after = resident_mib();
        state.counters["after_close_heap_MiB"] = heap_in_use_mib() - start_heap;
        state.counters["after_close_file_MiB"] = file_resident_mib() - start_file;

        // A second round: what windows opened again and closed again keep.
        open_every_window(main, [](const char*) { settle(); });
        const double all_open_again = resident_mib();
        close_every_window(main);
        const double after_again = resident_mib();

        state.counters["start_MiB"] = start;
        state.counters["all_open_MiB"] = all_open;
        state.counters["after_close_MiB"] = after;
        state.counters["windows_MiB"] = all_open - start;
        state.counters["kept_MiB"] = after - start;
        state.counters["all_open_again_MiB"] = all_open_again;
        state.counters["kept_again_MiB"] = after_again - start;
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
