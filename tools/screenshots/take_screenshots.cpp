// Opens each window of the program as a user would, drives it a little through its
// own widgets, and saves what it shows. Usage: take_screenshots <output folder>
#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMouseEvent>
#include <QPushButton>
#include <QTimer>

#include <cstdio>

#include "document_viewer/tt22_window.h"
#include "formulas/advanced_window.h"
#include "lookup/lookup_window.h"
#include "main_window/main_window.h"
#include "main_window/step_detail_window.h"
#include "shell/startup.h"

namespace {

QDir out_dir;

void wait_ms(int ms) {
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

void save(QWidget* w, const QString& name) {
    wait_ms(250);
    const QString path = out_dir.filePath(name);
    if (!w->grab().save(path))
        std::fprintf(stderr, "could not save %s\n", qPrintable(path));
    else
        std::printf("saved %s\n", qPrintable(path));
}

// Presses the widget whose text is `text`: buttons are clicked, labels dressed as
// buttons act on a left press.
bool press(QWidget* root, const QString& text, int nth = 0) {
    for (QAbstractButton* b : root->findChildren<QAbstractButton*>()) {
        if (b->text() == text && nth-- == 0) {
            b->click();
            return true;
        }
    }
    for (QLabel* l : root->findChildren<QLabel*>()) {
        if (l->text() == text && nth-- == 0) {
            const QPointF at(l->width() / 2.0, l->height() / 2.0);
            QMouseEvent down(QEvent::MouseButtonPress, at, l->mapToGlobal(at), Qt::LeftButton,
                             Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(l, &down);
            QMouseEvent up(QEvent::MouseButtonRelease, at, l->mapToGlobal(at), Qt::LeftButton,
                           Qt::NoButton, Qt::NoModifier);
            QApplication::sendEvent(l, &up);
            return true;
        }
    }
    std::fprintf(stderr, "no control \"%s\"\n", qPrintable(text));
    return false;
}

template <typename T> T* newest_window() {
    T* found = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (auto* t = qobject_cast<T*>(w); t != nullptr && t->isVisible())
            found = t;
    }
    return found;
}

QWidget* window_titled(const QString& title) {
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w->isVisible() && w->windowTitle() == title)
            return w;
    }
    return nullptr;
}

} // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    out_dir = QDir(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("docs"));
    out_dir.mkpath(QStringLiteral("."));
    shell::probe_image_library();
    shell::PDF_FACILITY_AVAILABLE = document_viewer::probe_pdf_engine();

    main_window::MainWindow main;
    main.show();
    const double values[] = {30, 20, 12.5, 9.87, 33};
    for (std::size_t i = 0; i < std::size(values); ++i)
        main.entries()[i]->setText(QString::number(values[i]));
    main.tinh_cong_lui();
    save(&main, QStringLiteral("main-window.png"));

    if (auto* detail = main.hien_thi_chi_tiet())
        save(detail, QStringLiteral("step-detail.png"));

    main.mo_tinh_nang_cao();
    if (formulas::AdvancedWindow* adv = main.advanced_window()) {
        adv->resize(1280, 820);
        wait_ms(300);
        for (int card = 0; card < 5; ++card)
            press(adv, QStringLiteral("TÍNH"), card);
        save(adv, QStringLiteral("formulas.png"));
        adv->resize(adv->minimumSize());
        wait_ms(300);
        save(adv, QStringLiteral("formulas-min.png"));
        adv->resize(1280, 820);
        wait_ms(300);
        if (press(adv, QStringLiteral("Mở lớn"))) {
            wait_ms(400);
            if (QWidget* full =
                    window_titled(QStringLiteral("% BỎNG THEO VÙNG CƠ THỂ - XEM LỚN"))) {
                press(full, QStringLiteral("+"));
                save(full, QStringLiteral("burn-viewer.png"));
                full->close();
            }
        }
    }

    main.mo_thong_tu_22();
    if (document_viewer::TT22Window* viewer = main.tt22_window()) {
        wait_ms(300);
        save(viewer, QStringLiteral("viewer.png"));
        if (auto* field = viewer->findChild<QLineEdit*>()) {
            field->setText(QStringLiteral("xương"));
            press(viewer, QStringLiteral("Tìm kiếm"));
            press(viewer, QStringLiteral("▶"));
            save(viewer, QStringLiteral("viewer-search.png"));
            // A query found only in other chapters: their hits listed under the pages.
            field->setText(QStringLiteral("gay co xuong dui"));
            press(viewer, QStringLiteral("Tìm kiếm"));
            save(viewer, QStringLiteral("viewer-other-chapters.png"));
        }
    }

    // The lookup: a query typed key by key, a result picked by keyboard, a value added.
    main.xoa_tat_ca();
    main.entries()[0]->setText(QStringLiteral("20"));
    main.mo_tra_cuu();
    if (lookup::LookupWindow* lookup = main.lookup_window()) {
        const auto add = [&](const QString& query, int downs, const QString& value) {
            lookup->search_field()->setFocus();
            lookup->search_field()->selectAll();
            for (const QChar c : query) {
                QKeyEvent press_key(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
                QApplication::sendEvent(lookup->search_field(), &press_key);
            }
            wait_ms(50);
            const auto key = [&](QWidget* to, int k) {
                QKeyEvent e(QEvent::KeyPress, k, Qt::NoModifier);
                QApplication::sendEvent(to, &e);
            };
            for (int i = 0; i < downs; ++i)
                key(lookup->search_field(), Qt::Key_Down);
            key(lookup->search_field(), Qt::Key_Return);
            lookup->value_field()->setText(value);
            key(lookup->value_field(), Qt::Key_Return);
        };
        add(QStringLiteral("gay than xuong canh tay can lien tot"), 0, QStringLiteral("13"));
        add(QStringLiteral("gay co xuong dui"), 2, QStringLiteral("33"));
        save(lookup, QStringLiteral("lookup.png"));
        lookup->value_field()->setText(QStringLiteral("40"));
        press(lookup, QStringLiteral("Thêm vào bảng"));
        save(lookup, QStringLiteral("lookup-out-of-range.png"));
        main.tinh_cong_lui();
        if (auto* detail = main.hien_thi_chi_tiet())
            save(detail, QStringLiteral("step-detail-citations.png"));
        press(lookup, QStringLiteral("Xem trong Thông Tư"));
        if (document_viewer::TT22Window* viewer = main.tt22_window())
            save(viewer, QStringLiteral("viewer-passage.png"));
    }
    return 0;
}
