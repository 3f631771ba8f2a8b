// Runs the burn chart card and the chapter viewer in a process that can no longer create
// threads: started as the program starts, then held under an address-space limit (as
// `ulimit -v` does) smaller than the stack of one more pool thread. Prints what it did and exits 0
// when everything was drawn; a hang is the fault it exists to show.
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QThread>
#include <QThreadPool>

#include <cstdio>
#include <sys/resource.h>

#include "viewer/page_view.h"
#include "viewer/tt22_window.h"
#include "formulas/burn_card.h"
#include "formulas/burn_picture_view.h"
#include "imaging/image_threads.h"

namespace {

long vm_size_bytes() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmSize:"))
            return line.mid(7).trimmed().split(' ').first().toLong() * 1024;
    return -1;
}

// Whether a thread as the pool would make one now can start.
bool can_start_a_pool_thread() {
    QThread* t = QThread::create([] {});
    t->setStackSize(QThreadPool::globalInstance()->stackSize());
    t->start();
    const bool started = t->isRunning() || t->isFinished();
    t->wait();
    delete t;
    return started;
}

} // namespace

int main(int argc, char* argv[]) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: starved_helper <bong.png> <margin MiB>\n");
        return 2;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // What main() does before any window.
    std::printf("pool threads: %d\n", imaging::prepare_image_threads());
    imaging::probe_image_library();
    viewer::pdf_facility_available = viewer::probe_pdf_engine();

    // From now on a new pool thread asks for more address space than the limit leaves.
    QThreadPool::globalInstance()->setStackSize(1u << 30);
    const long margin = QByteArray(argv[2]).toLong() << 20;
    const rlimit limit{static_cast<rlim_t>(vm_size_bytes() + margin),
                       static_cast<rlim_t>(vm_size_bytes() + margin)};
    if (setrlimit(RLIMIT_AS, &limit) != 0 || can_start_a_pool_thread()) {
        std::printf("the limit does not keep threads from starting\n");
        return 3;
    }
    std::printf("threads refused\n");
    std::fflush(stdout);

    formulas::BurnCard card(nullptr, QString::fromLocal8Bit(argv[1]));
    card.resize(560, 460);
    card.show();
    QElapsedTimer waited;
    waited.start();
    const auto shown = [&card] {
        return card.view()->has_picture() && card.view()->tiles().rendered() > 0;
    };
    while (!shown() && waited.elapsed() < 5000) {
        QApplication::processEvents();
        QThread::msleep(5);
    }
    if (!shown()) {
        std::printf("burn chart not shown: %s\n", qPrintable(card.view()->message()));
        return 4;
    }
    (void)card.grab();
    std::printf("burn chart drawn\n");
    std::fflush(stdout);

    QWidget master;
    viewer::TT22Window* viewer = viewer::TT22Window::create(&master);
    if (viewer == nullptr)
        return 5;
    viewer->show();
    QApplication::processEvents();
    if (viewer->session().document() == nullptr) {
        std::printf("chapter not opened\n");
        return 5;
    }
    auto* pages = viewer->findChild<QWidget*>(QStringLiteral("TT22Canvas"));
    if (pages == nullptr)
        return 5;
    (void)pages->grab();
    std::printf("chapter page drawn\n");

    // Qt's own conversion of a large picture, outside the program's drawing code.
    QImage large(1500, 1500, QImage::Format_ARGB32);
    large.fill(Qt::red);
    if (large.convertToFormat(QImage::Format_RGB888).isNull())
        return 6;
    std::printf("ok\n");
    delete viewer;
    return 0;
}
