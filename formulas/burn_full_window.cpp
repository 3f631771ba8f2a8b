/*
 * Shows the burn picture large in a window of its own, with zoom buttons, a hint and keyboard
 * control. The constructor builds the header and the view first and then opens the picture; on
 * success it sets loaded_ and adds the buttons, the hint and the link to the zoom label. Key
 * presses are first matched as zoom or close commands, and the rest go to pan_by_key, which drives
 * the view's scroll bars.
 */
#include "formulas/burn_full_window.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPalette>
#include <QScreen>
#include <QScrollBar>
#include <QVBoxLayout>

#include <algorithm>

#include "ui_kit/card_style.h"
#include "imaging/burn_geometry.h"
#include "imaging/burn_picture.h"
#include "formulas/burn_picture_view.h"
#include "ui_kit/card_kit.h"
#include "imaging/fonts.h"
#include "ui_kit/theme.h"
#include "imaging/image_threads.h"
#include "ui_kit/window_setup.h"

namespace formulas {

// A dialog-type window: on X11 Qt writes the transient link (WM_TRANSIENT_FOR) only for
// those, and the window manager then keeps the viewer above the formulas window.
BurnFullWindow::BurnFullWindow(QWidget* owner, const QString& image_path)
    : QWidget(owner, Qt::Dialog | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint) {
    // No sizes are given here; place_on_screen sets them from the screen.
    ui_kit::set_up_window(this, {QStringLiteral("% BỎNG THEO VÙNG CƠ THỂ - XEM LỚN"),
                                 QStringLiteral("burn_full_window"), {}, {}});
    QPalette pal;
    // Child widgets inherit these roles, so a view painting with Base or a button painting with
    // Button matches the page unless it is styled otherwise.
    for (QPalette::ColorRole role : {QPalette::Window, QPalette::Base, QPalette::Button})
        pal.setColor(role, QColor(QLatin1String(ui_kit::theme::COL_PAGE)));
    setPalette(pal);
    setAutoFillBackground(true);
    place_on_screen();

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    auto* header = new QFrame(this);
    header->setObjectName(QStringLiteral("burn_full_header"));
    ui_kit::set_card_role(header, "card");
    auto* header_row = new QHBoxLayout(header);
    header_row->setContentsMargins(0, 0, 0, 0);
    header_row->setSpacing(0);
    auto* title = new QLabel(QStringLiteral("% BỎNG THEO VÙNG CƠ THỂ"), header);
    ui_kit::set_card_role(title, "heading");
    title->setContentsMargins(14, 10, 14, 10);
    header_row->addWidget(title);
    header_row->addStretch(1);
    // Holds the zoom label alone at first; the buttons are inserted in front of it once the
    // picture has opened.
    auto* group = new QHBoxLayout;
    group->setContentsMargins(12, 8, 12, 8);
    group->setSpacing(0);
    zoom_label_ = new QLabel(QStringLiteral("Vừa khung"), header);
    zoom_label_->setObjectName(QStringLiteral("zoom_text"));
    ui_kit::set_card_role(zoom_label_, "text");
    group->addWidget(zoom_label_);
    header_row->addLayout(group);

    auto* header_box = new QVBoxLayout;
    header_box->setContentsMargins(12, 12, 12, 8);
    header_box->addWidget(header);
    column->addLayout(header_box);

    auto* viewer_box = new QVBoxLayout;
    viewer_box->setContentsMargins(12, 0, 12, 12);
    view_ = new BurnPictureView(this, imaging::BURN_VIEWER_LIMITS);
    viewer_box->addWidget(view_);
    column->addLayout(viewer_box, 1);

    const bool resampled = imaging::image_library_available;
    // One text serves every failure here, a missing file included, because BurnCard probes for
    // that before creating the viewer. A file that vanishes in between is reported by its reason.
    if (const std::optional<files::Failure> failed = view_->open_picture(image_path, resampled)) {
        // Stays as drawn now: no buttons, hint, keys or canvas handlers.
        view_->set_handlers_enabled(false);
        view_->show_message(imaging::burn_unreadable_text(failed->reason), QPoint(24, 24),
                              imaging::ui_font(11, true), 520);
        return;
    }
    loaded_ = true;

    // The next free slot in group. Each button and the gap after it take one slot apiece: the
    // first button goes to 0 and its gap to 1, the second button to 2. After four buttons the zoom
    // label has moved from 0 to 8 and stays last.
    int at = 0;
    const auto add_button = [&](const QString& text, std::function<void()> command, bool primary,
                                int width) {
        group->insertWidget(at++,
                            ui_kit::card_button(header, text, std::move(command), primary, width));
        group->insertSpacing(at++, 8);
    };
    add_button(
        QStringLiteral("\u2212"), [this] { view_->zoom_out(); }, false, 3);
    add_button(
        QStringLiteral("+"), [this] { view_->zoom_in(); }, true, 3);
    add_button(
        QStringLiteral("Vừa khung"), [this] { view_->zoom_fit(); }, false, 0);
    add_button(
        QStringLiteral("Đóng"), [this] { close(); }, false, 0);

    auto* hint = new QLabel(QStringLiteral("Gợi ý: kéo chuột để di chuyển ảnh; Ctrl + lăn "
                                           "chuột để phóng to, thu nhỏ; hoặc dùng nút + / \u2212 / "
                                           "Vừa khung."),
                            this);
    hint->setObjectName(QStringLiteral("burn_full_hint"));
    ui_kit::set_card_role(hint, "pageText");
    auto* hint_box = new QVBoxLayout;
    hint_box->setContentsMargins(12, 0, 12, 10);
    hint_box->addWidget(hint);
    column->addLayout(hint_box);

    // Connected after open_picture, so the label keeps its starting "Vừa khung" until the zoom
    // text next changes.
    connect(view_, &BurnPictureView::zoom_label_changed, zoom_label_, &QLabel::setText);
}

void BurnFullWindow::place_on_screen() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    // With no screen to measure, a fixed square is used and its position is left to the window
    // system.
    if (screen == nullptr || screen->size().isEmpty()) {
        setMinimumSize(720, 720);
        resize(860, 860);
        return;
    }
    const QRect work_area = screen->availableGeometry();
    const QRect g = imaging::burn_viewer_geometry(screen->geometry(), work_area);
    // Square like the window: the design's 720 unless the screen holds less.
    const int min_side = std::min(720, g.width());
    // A minimum above the size set next would win over it, so it is capped by the computed width:
    // 900 gives a minimum of 720, while 600 gives 600.
    setMinimumSize(min_side, min_side);
    resize(g.size());
    // move() places the outer frame, as a window manager geometry "+x+y" does.
    move(g.topLeft());
}

// Returns whether the key was used, so that the caller can pass on the others. Ctrl+Left is
// refused, but an arrow on the numeric pad carries KeypadModifier and still pans.
bool BurnFullWindow::pan_by_key(int key, Qt::KeyboardModifiers modifiers) {
    if (modifiers & ~Qt::KeypadModifier)
        return false;
    QScrollBar* h = view_->hbar();
    QScrollBar* v = view_->vbar();
    switch (key) {
    case Qt::Key_Left:
        // triggerAction moves by the bar's own step and stops at its range, so at the picture's
        // edge the key counts as used though nothing moves.
        h->triggerAction(QAbstractSlider::SliderSingleStepSub);
        return true;
    case Qt::Key_Right:
        h->triggerAction(QAbstractSlider::SliderSingleStepAdd);
        return true;
    case Qt::Key_Up:
        v->triggerAction(QAbstractSlider::SliderSingleStepSub);
        return true;
    case Qt::Key_Down:
        v->triggerAction(QAbstractSlider::SliderSingleStepAdd);
        return true;
    case Qt::Key_PageUp:
        v->triggerAction(QAbstractSlider::SliderPageStepSub);
        return true;
    case Qt::Key_PageDown:
        v->triggerAction(QAbstractSlider::SliderPageStepAdd);
        return true;
    default:
        return false;
    }
}

void BurnFullWindow::keyPressEvent(QKeyEvent* event) {
    // Without a picture there is nothing to zoom or pan, so each key takes the default path.
    if (!loaded_) {
        QWidget::keyPressEvent(event);
        return;
    }
    switch (imaging::burn_viewer_key(event->key(), event->text())) {
    case imaging::BurnKey::ZoomIn:
        view_->zoom_in();
        break;
    case imaging::BurnKey::ZoomOut:
        view_->zoom_out();
        break;
    case imaging::BurnKey::Close:
        close();
        break;
    case imaging::BurnKey::None:
        // An unused key goes to the base class, which normally ignores it. The return is needed
        // because accept() below would mark the key as handled and keep it from going further.
        if (!pan_by_key(event->key(), event->modifiers())) {
            QWidget::keyPressEvent(event);
            return;
        }
        break;
    }
    event->accept();
}

} // namespace formulas
