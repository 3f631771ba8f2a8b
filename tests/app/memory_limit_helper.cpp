// Starts as the program does under an address-space limit (as `ulimit -v` sets one) and opens
// every window once, searching in the viewer and the lookup. The pool is first told the
// machine has many cores, so the limit must hold whatever this machine has. Prints what it
// opened and "ok" at the end; an abort or a window that does not open is the fault.
#include <QApplication>
#include <QLineEdit>
#include <QThreadPool>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sys/resource.h>

#include "annex/results_model.h"
#include "viewer/tt22_window.h"
#include "formulas/advanced_window.h"
#include "formulas/burn_card.h"
#include "formulas/burn_full_window.h"
#include "imaging/image_threads.h"
#include "main_window/case_details_dialog.h"
#include "main_window/main_window.h"
#include "main_window/step_detail_window.h"
#include "support/scripted_dialogs.h"

namespace {

void say(const char* what) {
    std::printf("%s\n", what);
    std::fflush(stdout);
}

void settle() {
    for (int i = 0; i < 3; ++i)
        QApplication::processEvents();
}

// The address space in use now, in bytes.
rlim_t address_space() {
    std::FILE* status = std::fopen("/proc/self/status", "r");
    if (status == nullptr)
        return 0;
    char line[256];
    unsigned long kib = 0;
    while (std::fgets(line, sizeof line, status) != nullptr)
        if (std::sscanf(line, "VmSize: %lu kB", &kib) == 1)
            break;
    std::fclose(status);
    return static_cast<rlim_t>(kib) << 10;
}

// With the viewer and the lookup open, the limit is set `headroom` MiB above what is in
// use, and both search: each finds or says the memory ran out, and the program goes on.
int search_starved(int argc, char* argv[], long headroom) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    imaging::bound_memory_arenas();
    QApplication app(argc, argv);
    imaging::prepare_image_threads();
    viewer::pdf_facility_available = viewer::probe_pdf_engine();
    test_support::ScriptedDialogs dialogs;
    auto* main = new main_window::MainWindow;
    main->show();
    main->open_circular();
    main->open_lookup();
    viewer::TT22Window* viewer = main->tt22_window();
    lookup::LookupWindow* lookup = main->lookup_window();
    if (viewer == nullptr || lookup == nullptr)
        return 10;
    auto* query = viewer->findChild<QLineEdit*>(QStringLiteral("TT22Query"));
    settle();
    // Only the soft limit, which the helper may raise again.
    rlimit as{};
    if (getrlimit(RLIMIT_AS, &as) != 0)
        return 3;
    const rlimit unlimited = as;
    const rlim_t limit = static_cast<rlim_t>(static_cast<long>(address_space()) + (headroom << 20));
    as.rlim_cur = std::min(limit, as.rlim_max);
    std::printf("limit %lu MiB\n", static_cast<unsigned long>(limit >> 20));
    if (setrlimit(RLIMIT_AS, &as) != 0)
        return 3;
    query->setText(QStringLiteral("xương"));
    viewer->search();
    settle();
    std::printf("viewer: %zu hits, %zu in other chapters\n", viewer->session().hits().size(),
                viewer->session().other_hits().size());
    lookup->search_field()->setText(QStringLiteral("gãy xương"));
    lookup->flush_query();
    settle();
    std::printf("lookup: %d results\n", lookup->model().rowCount());
    for (const auto& shown : dialogs.shown)
        std::printf("told: %s\n", qPrintable(shown.text));
    // With the memory back, every chapter is searched again: none was taken for damaged.
    if (setrlimit(RLIMIT_AS, &unlimited) != 0)
        return 3;
    viewer->search();
    std::printf("again: %zu hits, %zu in other chapters\n", viewer->session().hits().size(),
                viewer->session().other_hits().size());
    say("ok");
    std::_Exit(0);
}

} // namespace

int main(int argc, char* argv[]) {
    if (argc == 3 && std::strcmp(argv[1], "search") == 0)
        return search_starved(argc, argv, std::atol(argv[2]));
    if (argc != 2) {
        std::fprintf(stderr, "usage: memory_limit_helper <limit MiB> | search <headroom MiB>\n");
        return 2;
    }
    const rlim_t limit = static_cast<rlim_t>(std::atol(argv[1])) << 20;
    const rlimit as{limit, limit};
    if (setrlimit(RLIMIT_AS, &as) != 0)
        return 3;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // What main() does first.
    imaging::bound_memory_arenas();
    QApplication app(argc, argv);
    QThreadPool::globalInstance()->setMaxThreadCount(64);
    std::printf("pool threads: %d\n", imaging::prepare_image_threads());
    imaging::probe_image_library();
    viewer::pdf_facility_available = viewer::probe_pdf_engine();
    test_support::ScriptedDialogs dialogs;
    dialogs.default_answer = true;

    auto* main = new main_window::MainWindow;
    main->show();
    settle();
    say("main window");
    if (main->show_steps() == nullptr)
        return 4;
    settle();
    say("step detail");
    main->open_advanced();
    formulas::AdvancedWindow* advanced = main->advanced_window();
    if (advanced == nullptr)
        return 5;
    settle();
    auto* card = advanced->findChild<formulas::BurnCard*>();
    if (card == nullptr || card->open_full_window() == nullptr)
        return 5;
    settle();
    say("formulas and burn chart");
    if (advanced->open_measured_rates() == nullptr)
        return 6;
    settle();
    say("scar and skin area");
    main->open_circular();
    viewer::TT22Window* viewer = main->tt22_window();
    if (viewer == nullptr || viewer->session().document() == nullptr)
        return 7;
    auto* query = viewer->findChild<QLineEdit*>(QStringLiteral("TT22Query"));
    if (query == nullptr)
        return 7;
    query->setText(QStringLiteral("xương"));
    viewer->search();
    settle();
    say("viewer searched");
    main->open_lookup();
    lookup::LookupWindow* lookup = main->lookup_window();
    if (lookup == nullptr)
        return 8;
    lookup->search_field()->setText(QStringLiteral("gãy xương"));
    lookup->flush_query();
    settle();
    say("lookup searched");
    if (main->edit_case_details() == nullptr)
        return 9;
    settle();
    say("case details");
    for (const auto& shown : dialogs.shown)
        std::printf("message: %s\n", qPrintable(shown.text));
    say("ok");
    std::_Exit(0); // the windows' teardown is not what is measured
}
