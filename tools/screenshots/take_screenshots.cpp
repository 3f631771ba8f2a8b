// Opens each window of the program as a user would, drives it a little through its
// own widgets, and saves what it shows. Usage: take_screenshots <output folder> [variant]
// A variant saves the main window, the formulas window and the chapter viewer only (and
// the step detail under "dark"), each
// name ending in "-<variant>": "dark" under a dark application palette, any other (run at
// QT_SCALE_FACTOR=2 or on a small screen) with the sizes the windows open with.
#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QEventLoop>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMouseEvent>
#include <QPalette>
#include <QPushButton>
#include <QTimer>

#include <cstdio>

#include "viewer/tt22_window.h"
#include "formulas/advanced_window.h"
#include "rate_cards/burn_tick_chart.h"
#include "rate_cards/measured_rates_window.h"
#include "lookup/lookup_window.h"
#include "main_window/case_details_dialog.h"
#include "main_window/injury_table_window.h"
#include "main_window/main_window.h"
#include "main_window/step_detail_window.h"
#include "report/case_sheet.h"
#include "imaging/image_threads.h"
#include "support/sample_citation.h"
#include "support/main_window_parts.h"

namespace {

// Set in main before the first picture is taken. save() and the printed sheet both build their
// paths from it.
QDir out_dir;
// Empty for a full run. Otherwise save() uses it both as a filter on the windows and as the end of
// the file name.
QString variant;

// Roles not set here keep the colours of the default palette. setColor without a group sets
// active, inactive and disabled alike, so disabled text is white too.
QPalette dark_palette() {
    QPalette p;
    const QColor window(0x20, 0x20, 0x24);
    const QColor base(0x2a, 0x2a, 0x2e);
    for (const auto role : {QPalette::Window, QPalette::AlternateBase, QPalette::ToolTipBase})
        p.setColor(role, window);
    for (const auto role : {QPalette::Base, QPalette::Button})
        p.setColor(role, base);
    for (const auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText,
                            QPalette::BrightText, QPalette::ToolTipText, QPalette::HighlightedText})
        p.setColor(role, Qt::white);
    p.setColor(QPalette::Highlight, QColor(0x3d, 0x7c, 0xc9));
    return p;
}

// Runs a nested event loop, so layouts, repaints and timers go on during the wait. A plain sleep
// would hold them up, and the picture would show the state before it.
void wait_ms(int ms) {
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

// Callers pass the plain name, such as "formulas.png". The filter compares that name, so the
// variant must not be in it yet. A picture that cannot be written is reported and the run goes on.
void save(QWidget* w, QString name) {
    // A variant (scale, small screen, dark palette) retakes only the windows that show it.
    static const QStringList in_variants = {
        QStringLiteral("main-window.png"), QStringLiteral("step-detail.png"),
        QStringLiteral("formulas.png"), QStringLiteral("viewer-search.png"),
        QStringLiteral("lookup.png"), QStringLiteral("injury-table.png")};
    if (!variant.isEmpty() && !in_variants.contains(name))
        return;
    // Lets the changes made just before the call reach the screen. It comes after the filter, so
    // skipped pictures cost no time.
    wait_ms(250);
    // With the variant "dark", "formulas.png" becomes "formulas-dark.png", which keeps the
    // pictures of a full run from being overwritten.
    if (!variant.isEmpty())
        name.replace(QStringLiteral(".png"), QStringLiteral("-%1.png").arg(variant));
    const QString path = out_dir.filePath(name);
    // grab() renders the widget itself, without the window frame, so another window lying over it
    // does not matter and a single card can be saved as well.
    if (!w->grab().save(path))
        std::fprintf(stderr, "could not save %s\n", qPrintable(path));
    else
        std::printf("saved %s\n", qPrintable(path));
}

// Presses the widget whose text is `text`: buttons are clicked, labels dressed as
// buttons act on a left press.
bool press(QWidget* root, const QString& text, int nth = 0) {
    // nth falls by one only when the text matches. With nth = 2 the first match leaves 1, the
    // second leaves 0 and the third is clicked. The return value tells that a match was found;
    // click() does nothing on a disabled button, yet the result is still true.
    for (QAbstractButton* b : root->findChildren<QAbstractButton*>()) {
        if (b->text() == text && nth-- == 0) {
            b->click();
            return true;
        }
    }
    // The count goes on from the buttons: with nth = 1 and one matching button, the first matching
    // label is pressed.
    for (QLabel* l : root->findChildren<QLabel*>()) {
        if (l->text() == text && nth-- == 0) {
            // The middle of the label, in its own coordinates; the events also carry the same
            // point on the screen.
            const QPointF at(l->width() / 2.0, l->height() / 2.0);
            QMouseEvent down(QEvent::MouseButtonPress, at, l->mapToGlobal(at), Qt::LeftButton,
                             Qt::LeftButton, Qt::NoModifier);
            // sendEvent delivers at once, so whatever the label does on a press has been done
            // before the release is built.
            QApplication::sendEvent(l, &down);
            QMouseEvent up(QEvent::MouseButtonRelease, at, l->mapToGlobal(at), Qt::LeftButton,
                           Qt::NoButton, Qt::NoModifier);
            QApplication::sendEvent(l, &up);
            return true;
        }
    }
    // Most callers ignore the result, so this line is often the only sign that a caption in the
    // program no longer matches the one used here.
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

// The title must match in full. Hidden windows are passed over, so a window has to be shown before
// it is looked for; null when none fits.
QWidget* window_titled(const QString& title) {
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w->isVisible() && w->windowTitle() == title)
            return w;
    }
    return nullptr;
}

} // namespace

// Each stage leaves its state to the next: the main window stays open throughout, and its model
// receives what the other windows are made to do. Reorder stages with care, since later pictures
// depend on the fields, flags and windows left by earlier ones.
int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    out_dir = QDir(args.size() > 1 ? args[1] : QStringLiteral("docs"));
    // Creates the output folder itself, with any missing parents; QPixmap::save would not create
    // it.
    out_dir.mkpath(QStringLiteral("."));
    variant = args.size() > 2 ? args[2] : QString();
    const bool all = variant.isEmpty();
    // Set before any window is built, so that widgets which read the palette in their constructors
    // get the dark one.
    if (variant == QLatin1String("dark"))
        QApplication::setPalette(dark_palette());
    imaging::probe_image_library();
    viewer::pdf_facility_available = viewer::probe_pdf_engine();

    main_window::MainWindow main;
    // No recovery file from a picture-taking run.
    main.recovery_timer()->stop();
    main.show();
    const double values[] = {30, 20, 12.5, 9.87, 33};
    // Fills fields 0 to 4. Field 5, at index std::size(values), stays empty for the typo entered
    // further down.
    for (std::size_t i = 0; i < std::size(values); ++i)
        korv_test::grid_fields(main)[i]->setText(QString::number(values[i]));
    main.compute_total();
    save(&main, QStringLiteral("main-window.png"));

    // The name "step-detail.png" passes the filter in save() for any variant; this test is what
    // limits it to a full run and "dark".
    if (all || variant == QLatin1String("dark")) {
        if (auto* detail = main.show_steps())
            save(detail, QStringLiteral("step-detail.png"));
    }

    // A typo beside them, marked after "Tính Tổng".
    korv_test::grid_fields(main)[std::size(values)]->setText(QStringLiteral("3O"));
    main.compute_total();
    save(&main, QStringLiteral("main-window-skipped.png"));
    // Emptied so that the typo does not stay in the case. The total is not computed again here.
    korv_test::grid_fields(main)[std::size(values)]->clear();

    // A case whose order changes the whole number, with a cited step and its details.
    const annex::Citation arm = korv_test::arm_citation();
    // Citations go by the same index as fields: entry 0 belongs to the value in field 0, and its
    // rate text is set to the same 18.
    case_model::CaseData cited;
    cited.fields[0] = QStringLiteral("18");
    cited.fields[1] = QStringLiteral("12");
    cited.fields[2] = QStringLiteral("3");
    cited.fields[3] = QStringLiteral("5");
    cited.citations[0] = arm;
    cited.citations[0]->rate_text = QStringLiteral("18");
    cited.details.full_name = QStringLiteral("Nguyễn Văn A");
    cited.details.birth_year = QStringLiteral("1985");
    cited.details.sex = QStringLiteral("Nam");
    cited.details.decision_number = QStringLiteral("123/QĐ-CSĐT");
    cited.details.assessment_date = QStringLiteral("21/12/2026");
    cited.details.assessor = QStringLiteral("Trần Thị B");
    cited.details.on_records = true;
    {
        // A second window with its own model, so the case in the first one is left alone. It is
        // destroyed at the end of this block.
        main_window::MainWindow second;
        second.recovery_timer()->stop();
        second.model().open(cited, QString());
        second.show();
        if (auto* detail = second.show_steps()) {
            save(detail, QStringLiteral("step-detail-notes.png"));
            delete detail;
        }
        report::SheetContent sheet;
        // Values and citations are both read back from the model once the case is open, so the
        // sheet is built from what the program made of the texts. Only the details come straight
        // from the case.
        const std::vector<double> read = second.model().values();
        sheet.combination = engine::combine_backward(read);
        sheet.citations = second.model().citations_of_values();
        sheet.details = cited.details;
        // A fixed day, the same as the assessment date above, so the sheet does not change with
        // the day of the run.
        sheet.date = QDate(2026, 12, 21);
        // scripts/screenshots.sh turns it into a picture and removes it.
        const QString sheet_path = out_dir.filePath(QStringLiteral("printed-sheet.pdf"));
        // This does not go through save(), so a variant run writes the sheet too, under the same
        // name without a suffix.
        if (const files::Status written = report::write_sheet_pdf(sheet_path, sheet); !written)
            std::fprintf(stderr, "%s\n", qPrintable(written.reason()));
    }

    main.open_advanced();
    if (formulas::AdvancedWindow* adv = main.advanced_window()) {
        // Only a full run sets the size. A variant has to show the size the window opens with.
        if (all)
            adv->resize(1280, 820);
        wait_ms(300);
        // The cards share one caption, so the number picks the button: 0 to 4, in the order
        // findChildren returns them.
        for (int card = 0; card < 5; ++card)
            press(adv, QStringLiteral("TÍNH"), card);
        save(adv, QStringLiteral("formulas.png"));
    }
    if (formulas::AdvancedWindow* adv = main.advanced_window(); adv != nullptr && all) {
        // The smallest size the window allows, to show how the cards fit there. The usual size is
        // restored before the next step.
        adv->resize(adv->minimumSize());
        wait_ms(300);
        save(adv, QStringLiteral("formulas-min.png"));
        adv->resize(1280, 820);
        wait_ms(300);
        if (press(adv, QStringLiteral("Mở lớn"))) {
            wait_ms(400);
            // The enlarged chart is looked up among the top-level windows, after a wait that gives
            // it time to become visible.
            if (QWidget* full =
                    window_titled(QStringLiteral("% BỎNG THEO VÙNG CƠ THỂ - XEM LỚN"))) {
                press(full, QStringLiteral("+"));
                save(full, QStringLiteral("burn-viewer.png"));
                full->close();
            }
        }
        // The cast gives null for no window or one of another type, and the pictures of the rate
        // cards are then left out.
        if (auto* rates =
                qobject_cast<rate_cards::MeasuredRatesWindow*>(adv->open_measured_rates())) {
            rates->resize(1540, 940);
            wait_ms(300);
            // A face scar of 4 cm × 0,4 cm, and a burn of the front trunk and one arm.
            press(rates->scar_card(), QStringLiteral("TÍNH"));
            // The card has been computed once with the region it opened with; it is computed again
            // after this change. The object name must match the one given in the card, as the
            // pointer is used directly.
            rates->scar_card()
                ->findChild<QComboBox*>(QStringLiteral("scar_region"))
                ->setCurrentIndex(1);
            press(rates->scar_card(), QStringLiteral("TÍNH"));
            rate_cards::BurnTickChart* chart = rates->tick_panel()->chart();
            chart->set_ticked(1, true);
            chart->set_ticked(2, true);
            chart->set_ticked(11, true);
            chart->setFocus();
            // The current region is set apart from the ticks: 1, 2 and 11 are ticked, and 2 is
            // also the current one.
            chart->set_current_region(2);
            press(rates->skin_card(), QStringLiteral("TÍNH"));
            // A part that had lost its function, in a case assessed on records.
            rates->item_card()
                ->findChild<QCheckBox*>(QStringLiteral("item_lost_function"))
                ->setChecked(true);
            // The flag belongs to the case, so it is set on the main window's model, and before
            // the item card is computed.
            main.model().set_on_records(true);
            press(rates->item_card(), QStringLiteral("TÍNH"));
            // Taken only after all the cards are computed, so the window and the separate card
            // pictures show the same results.
            save(rates, QStringLiteral("measured-rates.png"));
            save(rates->scar_card(), QStringLiteral("scar-card.png"));
            save(rates->item_card(), QStringLiteral("item-factor-card.png"));
            save(rates->skin_card(), QStringLiteral("skin-area-card.png"));
            save(rates->tick_panel(), QStringLiteral("burn-tick-chart.png"));
            // A face scar of 2 palms by Chương 9 mục III.1, its rate chosen in 11-15.
            auto* skin = rates->skin_card();
            skin->findChild<QComboBox*>(QStringLiteral("skin_method"))->setCurrentIndex(1);
            skin->findChild<QLineEdit*>(QStringLiteral("skin_palms"))->setText(QStringLiteral("2"));
            skin->findChild<QComboBox*>(QStringLiteral("skin_item"))->setCurrentIndex(3);
            // Undoes the flag set for the item card, before the rate is entered and this card is
            // computed.
            main.model().set_on_records(false);
            skin->findChild<QLineEdit*>(QStringLiteral("skin_rate"))->setText(QStringLiteral("13"));
            press(skin, QStringLiteral("TÍNH"));
            wait_ms(200);
            save(skin, QStringLiteral("skin-face-neck-card.png"));
            main.model().set_on_records(false);
            rates->close();
        }
    }

    main.open_circular();
    if (viewer::TT22Window* viewer = main.tt22_window()) {
        wait_ms(300);
        if (all)
            save(viewer, QStringLiteral("viewer.png"));
        // Takes the first line edit found in the viewer as its search field, so one placed ahead
        // of it would be used instead.
        if (auto* field = viewer->findChild<QLineEdit*>()) {
            field->setText(QStringLiteral("xương"));
            press(viewer, QStringLiteral("Tìm kiếm"));
            press(viewer, QStringLiteral("▶"));
            save(viewer, QStringLiteral("viewer-search.png"));
            // A query found only in other chapters: their hits listed under the pages.
            field->setText(QStringLiteral("gay co xuong dui"));
            press(viewer, QStringLiteral("Tìm kiếm"));
            // Not among the variant names, so a variant run does the search but saves no picture
            // of it.
            save(viewer, QStringLiteral("viewer-other-chapters.png"));
        }
    }

    // The lookup: a query typed key by key, a result picked by keyboard, a value added.
    main.clear_all();
    // One value is typed by hand before any is taken from the lookup, so the case holds both
    // kinds.
    korv_test::grid_fields(main)[0]->setText(QStringLiteral("20"));
    main.open_lookup();
    if (lookup::LookupWindow* lookup = main.lookup_window()) {
        // Types the query, presses Down the given number of times, picks with Return, then enters
        // the value and presses Return again. With downs = 0 it takes whichever result is current
        // when the typing ends.
        const auto add = [&](const QString& query, int downs, const QString& value) {
            lookup->search_field()->setFocus();
            // The first key typed replaces the selected text; without this the second query would
            // be appended to the first.
            lookup->search_field()->selectAll();
            for (const QChar c : query) {
                // One event per character, so the field changes step by step as under a keyboard.
                // The line edit inserts the event's text, which is why the key code can be 0.
                QKeyEvent press_key(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
                QApplication::sendEvent(lookup->search_field(), &press_key);
            }
            // Gives the work started by the typing time to finish before the keys choose a result.
            wait_ms(50);
            // Sends to the named widget directly, so it does not depend on which window the system
            // has made active.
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
        // No new search comes before this value, and it is entered with the button where add()
        // uses Return.
        lookup->value_field()->setText(QStringLiteral("40"));
        press(lookup, QStringLiteral("Thêm vào bảng"));
        save(lookup, QStringLiteral("lookup-out-of-range.png"));
        // Brings the total up to date with the values from the lookup before the steps are shown.
        main.compute_total();
        if (auto* detail = main.show_steps())
            save(detail, QStringLiteral("step-detail-citations.png"));
        if (QWidget* table = main.open_injury_table())
            save(table, QStringLiteral("injury-table.png"));
        // The call has to return with the dialog still open; if it waited for an answer, there
        // would be nothing left to save.
        if (QDialog* details = main.edit_case_details()) {
            save(details, QStringLiteral("case-details.png"));
            details->close();
        }
        press(lookup, QStringLiteral("Xem trong Thông Tư"));
        if (viewer::TT22Window* viewer = main.tt22_window())
            save(viewer, QStringLiteral("viewer-passage.png"));
    }
    return 0;
}
