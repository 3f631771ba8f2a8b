#include "ui_kit/window_setup.h"

#include <QBackingStore>
#include <QCoreApplication>
#include <QEvent>
#include <QFont>
#include <QTimer>
#include <QWidget>

#include "files/low_memory.h"
#include "imaging/image_threads.h"
#include "ui_kit/accessibility.h"
#include "ui_kit/screen_fit.h"
#include "ui_kit/window_icon.h"

namespace ui_kit {

void release_closed_window_memory() {
    // Qt's font cache keeps the engine and glyphs of every font and size any window drew
    // with, and each engine its font file mapped, until the program ends. Emptied, it
    // keeps what live fonts still hold; they make their glyphs again when they next draw.
    QFont::cleanup();
    imaging::release_freed_memory();
}

void set_up_window(QWidget* window, const WindowSetup& setup) {
    // A window is made at the user's request: a test may have its making run out of memory.
    files::memory_fault_point(files::HeavyWork::OpenWindow);
    expose_as_frame(window);
    window->setAttribute(Qt::WA_DeleteOnClose);
    // Once the closed window's children are gone too.
    QObject::connect(window, &QObject::destroyed, QCoreApplication::instance(), [] {
        QTimer::singleShot(0, QCoreApplication::instance(), &release_closed_window_memory);
    });
    apply_window_icon(window);
    if (!setup.object_name.isEmpty())
        window->setObjectName(setup.object_name);
    window->setWindowTitle(setup.title);
    if (!setup.design.isEmpty())
        fit_to_screen(window, setup.design, setup.minimum);
}

namespace {

// A child of its window, so the timer below never outlives the window.
class PixelReleaser final : public QObject {
public:
    explicit PixelReleaser(QWidget* window)
        : QObject(window)
        , window_(*window) {
        window->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == &window_ && event->type() == QEvent::Hide && !event->spontaneous()) {
            // After the hide has run its course; a window shown again at once keeps its pixels.
            QTimer::singleShot(0, this, [this] {
                if (window_.isVisible())
                    return;
                if (QBackingStore* store = window_.backingStore())
                    store->resize(QSize(1, 1));
                release_closed_window_memory();
            });
        }
        return false;
    }

private:
    QWidget& window_;
};

} // namespace

void release_pixels_when_hidden(QWidget* window) {
    if (window != nullptr)
        new PixelReleaser(window);
}

void bring_back(QWidget* window) {
    if (window == nullptr)
        return;
    if (window->isMinimized())
        window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
    if (window->isHidden())
        window->show();
    window->raise();
    window->activateWindow();
}

} // namespace ui_kit
