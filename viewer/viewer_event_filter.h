#pragma once
// The viewer's application-wide filter: wheel turns that no widget under the pointer takes
// scroll its pages, and Ctrl with the keypad's plus, minus or equals does nothing in it.

#include <QObject>
#include <QPointer>

#include "pdf/wheel_steps.h"

class QWidget;

namespace viewer {

class PageView;

class ViewerEventFilter : public QObject {
    Q_OBJECT
public:
    // Installs itself on the application; `window` is the viewer, `pages` its page view.
    ViewerEventFilter(QWidget* window, PageView* pages);
    ~ViewerEventFilter() override;
    // Stops filtering (the viewer closes); safe to call more than once.
    void remove();

    bool eventFilter(QObject* receiver, QEvent* event) override;

private:
    bool swallow_keypad_zoom(QObject* receiver, QEvent* event);
    bool page_wheel(QObject* receiver, QEvent* event);

    QWidget* window_;
    QPointer<PageView> pages_;
    bool installed_ = false;
    bool redelivering_ = false;
    pdf::PageWheel vertical_wheel_;
    pdf::PageWheel horizontal_wheel_;
};

} // namespace viewer
