/*
 * Puts the burn picture in a card under a toolbar that zooms it, refits it or opens it large.
 * BurnPictureView handles the picture, and its signals update the zoom label and open the large
 * window on a double click. The path is settled once in the constructor and used again by
 * open_full_window, so the card and its viewers name the same file.
 */
#include "formulas/burn_card.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "ui_kit/card_style.h"
#include "formulas/burn_full_window.h"
#include "imaging/burn_picture.h"
#include "formulas/burn_picture_view.h"
#include "ui_kit/card_kit.h"
#include "ui_kit/dialogs.h"
#include "imaging/fonts.h"
#include "files/resource_paths.h"
#include "imaging/image_threads.h"
#include "files/file_probe.h"

namespace formulas {

BurnCard::BurnCard(QWidget* parent, const QString& image_path)
    : QWidget(parent) {
    setObjectName(QStringLiteral("burn_card"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    ui_kit::add_card_title(this, QStringLiteral("% BỎNG THEO VÙNG CƠ THỂ"),
                QStringLiteral(
                    "Ảnh vừa khung; nhấp đúp vào ảnh để mở cửa sổ lớn và phóng to trực tiếp"));

    auto* toolbar = new QHBoxLayout;
    toolbar->setContentsMargins(16, 0, 16, 8);
    toolbar->setSpacing(0);
    // The handlers read view_ when clicked; at this point it is still null and is created below
    // the toolbar.
    toolbar->addWidget(ui_kit::card_button(
        this, QStringLiteral("\u2212"), [this] { view_->zoom_out(); }, false, 3));
    toolbar->addSpacing(6);
    toolbar->addWidget(ui_kit::card_button(
        this, QStringLiteral("+"), [this] { view_->zoom_in(); }, true, 3));
    toolbar->addSpacing(6);
    toolbar->addWidget(ui_kit::card_button(
        this, QStringLiteral("Vừa khung"), [this] { view_->zoom_fit(); }, false));
    toolbar->addSpacing(8);
    toolbar->addWidget(ui_kit::card_button(
        this, QStringLiteral("Mở lớn"), [this] { open_full_window(); }, true));
    toolbar->addSpacing(10);
    zoom_label_ = new QLabel(QStringLiteral("Vừa khung"), this);
    zoom_label_->setObjectName(QStringLiteral("burn_zoom_label"));
    ui_kit::set_card_role(zoom_label_, "text");
    toolbar->addWidget(zoom_label_);
    toolbar->addStretch(1);
    column->addLayout(toolbar);

    auto* viewer = new QVBoxLayout;
    viewer->setContentsMargins(16, 0, 16, 14);
    view_ = new BurnPictureView(this, imaging::BURN_CARD_LIMITS);
    viewer->addWidget(view_);
    column->addLayout(viewer, 1);

    // Connected before the picture is opened, so that a zoom text sent during loading also reaches
    // the label.
    connect(view_, &BurnPictureView::zoom_label_changed, zoom_label_, &QLabel::setText);
    connect(view_, &BurnPictureView::double_clicked, this,
            [this] { open_full_window(); });

    // resource_path gives a path even when no file is there, so image_path_ may name a missing
    // file; the failure's missing flag then selects the text below.
    image_path_ =
        image_path.isEmpty() ? files::resource_path(imaging::BURN_PICTURE_NAME) : image_path;
    const QFont font = imaging::ui_font(10, true);
    const bool resampled = imaging::image_library_available;
    if (const std::optional<files::Failure> failed = view_->open_picture(image_path_, resampled)) {
        view_->show_message(failed->missing ? imaging::BURN_MISSING_TEXT
                                            : imaging::burn_unreadable_text(failed->reason),
                                   QPoint(20, 20), font, 320);
        return;
    }
}

// Probes the path at every call, since the file may have gone after the card was built.
BurnFullWindow* BurnCard::open_full_window() {
    const QString path =
        image_path_.isEmpty() ? files::resource_path(imaging::BURN_PICTURE_NAME) : image_path_;
    if (files::probe_file(path) == files::FileKind::Missing) {
        ui_kit::show_warning(window(), imaging::BURN_MISSING_TITLE, imaging::BURN_MISSING_TEXT);
        return nullptr;
    }
    // Stays null when the constructor runs out of memory. The card keeps no pointer to the viewer,
    // so each call makes another one.
    BurnFullWindow* viewer = nullptr;
    ui_kit::within_memory(window(), files::HeavyWork::OpenWindow, [&] {
        viewer = new BurnFullWindow(window(), path);
        viewer->show();
    });
    return viewer;
}

} // namespace formulas
