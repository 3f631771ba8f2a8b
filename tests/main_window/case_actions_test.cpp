#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <optional>

#include <gtest/gtest.h>

#include "case_model/case_format.h"
#include "case_model/recovery.h"
#include "main_window/case_details_dialog.h"
#include "main_window/main_window.h"
#include "main_window/skipped_fields.h"
#include "main_window/step_detail_window.h"
#include "support/data_home.h"
#include "support/qt_printers.h"
#include "report/working.h"
#include "support/sample_citation.h"
#include "support/scripted_dialogs.h"
#include "support/main_window_parts.h"

namespace {

using main_window::CaseCommand;
using main_window::MainButton;
using main_window::MainWindow;

using korv_test::arm_citation;

QByteArray read_case_bytes(const QString& file) {
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void run_deferred_deletes() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Each test has its own data folder, so the recovery file is its own.
class CaseActionsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        data_home.emplace(dir.filePath(QStringLiteral("data")));
        window = new MainWindow;
        alive = window;
    }
    void TearDown() override {
        delete alive.data();
        data_home.reset();
    }
    QString path(const char* name) const { return dir.filePath(QLatin1String(name)); }
    QStringList texts() const {
        QStringList t;
        for (const QLineEdit* f : korv_test::grid_fields(*window))
            t << f->text();
        return t;
    }
    void type_in_order(const QStringList& values) {
        for (qsizetype i = 0; i < values.size(); ++i)
            korv_test::grid_fields(*window).at(static_cast<std::size_t>(i))->setText(values[i]);
    }
    qsizetype questions_titled(const QString& title) const {
        return std::count_if(dialogs.shown.begin(), dialogs.shown.end(),
                             [&](const test_support::ShownMessage& m) { return m.title == title; });
    }

    QTemporaryDir dir;
    std::optional<korv_test::ScopedDataHome> data_home;
    test_support::ScriptedDialogs dialogs;
    MainWindow* window = nullptr; // valid while `alive` is set
    QPointer<MainWindow> alive;
};

TEST_F(CaseActionsTest, MenuBarHoldsEveryCommandWithItsShortcut) {
    struct Expected {
        CaseCommand which;
        const char* text;
        QKeySequence keys;
    };
    const Expected expected[] = {
        {CaseCommand::New, "Vụ việc mới", QKeySequence(QStringLiteral("Ctrl+N"))},
        {CaseCommand::Save, "Lưu", QKeySequence(QStringLiteral("Ctrl+S"))},
        {CaseCommand::SaveAs, "Lưu thành…", QKeySequence(QStringLiteral("Ctrl+Shift+S"))},
        {CaseCommand::Open, "Mở…", QKeySequence(QStringLiteral("Ctrl+O"))},
        {CaseCommand::Print, "In", QKeySequence(QStringLiteral("Ctrl+P"))},
        {CaseCommand::ExportPdf, "Xuất PDF", QKeySequence()},
        {CaseCommand::CaseDetails, "Thông tin vụ việc…", QKeySequence()},
        {CaseCommand::SortDescending, "Sắp xếp giảm dần", QKeySequence()},
        {CaseCommand::OnRecords, "Giám định trên hồ sơ", QKeySequence()},
    };
    QList<QAction*> in_menus;
    for (QAction* top : window->menu_bar()->actions()) {
        in_menus += top->menu()->actions();
        // A screen reader names the open menu by its title, without the mnemonic.
        EXPECT_EQ(QAccessible::queryAccessibleInterface(top->menu())->text(QAccessible::Name),
                  QString(top->text()).remove(QLatin1Char('&')));
    }
    for (const Expected& e : expected) {
        QAction* action = window->command(e.which);
        EXPECT_EQ(action->text(), QString::fromUtf8(e.text));
        EXPECT_EQ(action->shortcut(), e.keys) << e.text;
        EXPECT_TRUE(in_menus.contains(action)) << e.text;
    }
    // The design's panel stays whole below the menu bar.
    window->show();
    EXPECT_GE(window->panel()->y(), window->menu_bar()->geometry().bottom());
    EXPECT_LE(window->panel()->geometry().bottom(), window->height());

    // A real Ctrl+S in a grid field saves, asking for a name first.
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    const QString file = path("phim-tat.ctt");
    dialogs.queue_file_name(file);
    QTest::keyClick(korv_test::grid_fields(*window)[0], Qt::Key_S, Qt::ControlModifier);
    ASSERT_EQ(dialogs.file_requests.size(), 1U);
    EXPECT_EQ(dialogs.file_requests[0].first, ui_kit::FileAction::Save);
    EXPECT_TRUE(QFile::exists(file));
    QTest::keyClick(korv_test::grid_fields(*window)[0], Qt::Key_O, Qt::ControlModifier);
    ASSERT_EQ(dialogs.file_requests.size(), 2U);
    EXPECT_EQ(dialogs.file_requests[1].first, ui_kit::FileAction::Open);

    // Alt with a menu's underlined letter opens it from the keyboard.
    QMenu* file_menu = window->menu_bar()->actions().front()->menu();
    QTest::keyClick(korv_test::grid_fields(*window)[0], Qt::Key_T, Qt::AltModifier);
    EXPECT_TRUE(QTest::qWaitFor([file_menu] { return file_menu->isVisible(); }, 1000));
    file_menu->close();
}

TEST_F(CaseActionsTest, SkippedFieldsAreMarkedUntilEdited) {
    window->show();
    type_in_order({"30", "3O", "  ", "", "30%", "20", "-5", "0", "nan"});
    window->model().set_injury(4, QStringLiteral("30%"), arm_citation());
    window->button(MainButton::Total)->click();
    EXPECT_EQ(korv_test::result_label(*window)->text(), QStringLiteral("44.00 %"));
    const std::vector<int> marked{1, 4, 8};
    for (int i = 0; i < 10; ++i) {
        QLineEdit* field = korv_test::grid_fields(*window)[static_cast<std::size_t>(i)];
        const bool is_marked = std::find(marked.begin(), marked.end(), i) != marked.end();
        EXPECT_EQ(field->property("skipped").toBool(), is_marked) << i;
        EXPECT_EQ(field->toolTip() == main_window::SKIPPED_TOOLTIP, is_marked) << i;
        EXPECT_EQ(field->accessibleDescription() == main_window::SKIPPED_TOOLTIP, is_marked) << i;
    }
    EXPECT_TRUE(korv_test::skipped_label(*window)->isVisible());
    EXPECT_EQ(korv_test::skipped_label(*window)->text(), QStringLiteral("(bỏ qua 3 ô không đọc được)"));
    // The mark is drawn: the field's left border is red.
    const QImage shot = korv_test::grid_fields(*window)[1]->grab().toImage();
    const QColor edge = shot.pixelColor(0, shot.height() / 2);
    EXPECT_GT(edge.red(), 180);
    EXPECT_LT(edge.green(), 80);

    // Editing a field removes its mark; a cited field gets its citation back as its tooltip.
    korv_test::grid_fields(*window)[1]->setFocus();
    QTest::keyClick(korv_test::grid_fields(*window)[1], Qt::Key_Backspace);
    EXPECT_FALSE(korv_test::grid_fields(*window)[1]->property("skipped").toBool());
    EXPECT_TRUE(korv_test::grid_fields(*window)[1]->toolTip().isEmpty());
    EXPECT_EQ(korv_test::skipped_label(*window)->text(), QStringLiteral("(bỏ qua 2 ô không đọc được)"));
    window->model().set_injury(4, QStringLiteral("25"), arm_citation());
    EXPECT_EQ(korv_test::grid_fields(*window)[4]->toolTip(), annex::citation_full(arm_citation()));
    window->model().set_injury(8, QString());
    EXPECT_FALSE(korv_test::skipped_label(*window)->isVisible());
    EXPECT_TRUE(dialogs.shown.empty());
}

TEST_F(CaseActionsTest, SaveAndOpenRestoreTheWholeCase) {
    EXPECT_TRUE(window->windowTitle().contains(QStringLiteral("[*]")));
    EXPECT_FALSE(window->isWindowModified());
    type_in_order({"63", " 3O", "41,5", "", "😀"});
    window->model().set_injury(5, QStringLiteral("22"), arm_citation());
    case_model::CaseDetails details;
    details.full_name = QStringLiteral("Nguyễn Văn Ất");
    details.notes = QStringLiteral("dòng 1\ndòng 2");
    details.on_records = true;
    window->model().set_details(details);
    EXPECT_TRUE(window->isWindowModified());

    const QString file = path("vu-viec");
    dialogs.queue_file_name(file);
    window->command(CaseCommand::Save)->trigger();
    EXPECT_EQ(window->model().path(), file + QStringLiteral(".ctt"));
    EXPECT_FALSE(window->isWindowModified());
    EXPECT_TRUE(window->windowTitle().startsWith(QStringLiteral("vu-viec.ctt[*]")));
    // Saving again goes to the same file without asking.
    korv_test::grid_fields(*window)[6]->setText(QStringLiteral("5"));
    window->command(CaseCommand::Save)->trigger();
    EXPECT_EQ(dialogs.file_requests.size(), 1U);
    const case_model::CaseData saved = window->model().data();

    MainWindow other;
    dialogs.queue_file_name(file + QStringLiteral(".ctt"));
    other.command(CaseCommand::Open)->trigger();
    EXPECT_EQ(other.model().data(), saved);
    EXPECT_EQ(other.model().details(), details);
    EXPECT_EQ(other.model().citation(5), arm_citation());
    EXPECT_FALSE(other.isWindowModified());
    EXPECT_TRUE(dialogs.shown.empty());

    // A new case leaves nothing of this one behind, its details included.
    korv_test::grid_fields(other)[0]->setText(QStringLiteral("70"));
    dialogs.queue_choice(1);
    ASSERT_TRUE(other.command(CaseCommand::New)->isEnabled());
    other.command(CaseCommand::New)->trigger();
    EXPECT_EQ(other.model().data(), case_model::CaseData{});
    EXPECT_TRUE(other.model().path().isEmpty());
    EXPECT_FALSE(other.isWindowModified());
    EXPECT_EQ(other.windowTitle(), QStringLiteral("Cộng Thương Tích[*]"));
    EXPECT_EQ(read_case_bytes(file + QStringLiteral(".ctt")),
              case_model::encode_case(saved)); // the file itself is untouched
}

TEST_F(CaseActionsTest, RefusedFileAndFailedSaveChangeNothing) {
    type_in_order({"63", "41"});
    const QString bad = path("hong.ctt");
    QFile f(bad);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(R"({"format": "cong-thuong-tich/vu-viec", "version": 7})");
    f.close();
    dialogs.queue_choice(1); // Không lưu the current work
    dialogs.queue_file_name(bad);
    EXPECT_FALSE(window->open());
    ASSERT_EQ(dialogs.shown.size(), 2U);
    EXPECT_EQ(dialogs.shown[1].kind, ui_kit::MessageKind::Error);
    EXPECT_EQ(dialogs.shown[1].title, QStringLiteral("Không mở được"));
    EXPECT_TRUE(dialogs.shown[1].text.contains(QStringLiteral("phiên bản mới hơn")));
    EXPECT_EQ(texts().mid(0, 3), (QStringList{"63", "41", ""}));
    EXPECT_TRUE(window->isWindowModified());

    EXPECT_FALSE(window->save_to(path("khong-co/vu-viec.ctt")));
    ASSERT_EQ(dialogs.shown.size(), 3U);
    EXPECT_EQ(dialogs.shown[2].title, QStringLiteral("Không lưu được"));
    EXPECT_TRUE(dialogs.shown[2].text.contains(QStringLiteral("vẫn còn nguyên")));
    EXPECT_TRUE(window->isWindowModified());
    EXPECT_TRUE(window->model().path().isEmpty());
    EXPECT_EQ(texts().mid(0, 2), (QStringList{"63", "41"}));
}

TEST_F(CaseActionsTest, UnsavedWorkAsksSaveDiscardOrCancel) {
    const QString save_title = QStringLiteral("Lưu thay đổi");
    window->show();
    korv_test::grid_fields(*window)[0]->setText(QStringLiteral("30"));

    // Huỷ: nothing happens, not even the file chooser.
    dialogs.queue_choice(2);
    EXPECT_FALSE(window->open());
    EXPECT_TRUE(dialogs.file_requests.empty());
    dialogs.queue_choice(2);
    EXPECT_FALSE(window->close());
    EXPECT_EQ(questions_titled(save_title), 2);
    EXPECT_EQ(dialogs.shown.back().buttons, (QStringList{"Lưu", "Không lưu", "Huỷ"}));
    EXPECT_EQ(questions_titled(QStringLiteral("Thoát")), 0);
    ASSERT_TRUE(alive);

    // Lưu, then the name is cancelled: the window stays.
    dialogs.queue_choice(0);
    EXPECT_FALSE(window->close());
    ASSERT_TRUE(alive);

    // Lưu with a name: saved, then the window goes without a second question.
    const QString file = path("truoc-khi-thoat.ctt");
    dialogs.queue_choice(0);
    dialogs.queue_file_name(file);
    EXPECT_TRUE(window->close());
    run_deferred_deletes();
    EXPECT_FALSE(alive);
    EXPECT_EQ(case_model::read_case_file(file).value().fields[0],
              QStringLiteral("30"));
    EXPECT_EQ(questions_titled(QStringLiteral("Thoát")), 0);

    // Không lưu: the window goes and nothing is written.
    window = new MainWindow;
    alive = window;
    window->show();
    korv_test::grid_fields(*window)[0]->setText(QStringLiteral("40"));
    dialogs.queue_choice(1);
    EXPECT_TRUE(window->close());
    run_deferred_deletes();
    EXPECT_FALSE(alive);
    EXPECT_EQ(case_model::read_case_file(file).value().fields[0],
              QStringLiteral("30"));
}

TEST_F(CaseActionsTest, RecoveryAfterACrash) {
    type_in_order({"63", "3O", "22"});
    window->model().set_injury(3, QStringLiteral("41"), arm_citation());
    case_model::CaseDetails details;
    details.decision_number = QStringLiteral("12/QĐ");
    window->model().set_details(details);
    const case_model::CaseData before = window->model().data();

    // The timer writes the recovery file while the work is unsaved.
    ASSERT_TRUE(window->recovery_timer()->isActive());
    EXPECT_LE(window->recovery_timer()->interval(), 10000);
    window->recovery_timer()->setInterval(5);
    QTest::qWait(60);
    ASSERT_TRUE(QFile::exists(case_model::recovery_file_path()));

    // The crash: the window is gone without closing.
    delete window;
    ASSERT_FALSE(alive);

    window = new MainWindow;
    alive = window;
    dialogs.queue_answer(true);
    EXPECT_TRUE(window->offer_recovery());
    ASSERT_EQ(dialogs.shown.size(), 1U);
    EXPECT_EQ(dialogs.shown[0].title, QStringLiteral("Khôi phục"));
    EXPECT_EQ(window->model().data(), before);
    EXPECT_TRUE(window->isWindowModified());

    // A clean quit removes it; the next start offers nothing.
    dialogs.queue_choice(1);
    EXPECT_TRUE(window->close());
    run_deferred_deletes();
    EXPECT_FALSE(QFile::exists(case_model::recovery_file_path()));
    MainWindow next;
    EXPECT_FALSE(next.offer_recovery());
    EXPECT_EQ(dialogs.shown.size(), 2U);

    // Declining the offer drops the file.
    ASSERT_TRUE(case_model::write_recovery(before).ok());
    dialogs.queue_answer(false);
    EXPECT_FALSE(next.offer_recovery());
    EXPECT_FALSE(QFile::exists(case_model::recovery_file_path()));
    EXPECT_EQ(next.model().data(), case_model::CaseData{});
}

TEST_F(CaseActionsTest, DescendingOrderMovesValuesWithTheirCitations) {
    type_in_order({"3", "abc", "", "18", "12", "", "5"});
    window->model().set_injury(3, QStringLiteral("18"), arm_citation());
    window->button(MainButton::Total)->click();
    EXPECT_EQ(korv_test::result_label(*window)->text(), QStringLiteral("33.50 %"));
    window->command(CaseCommand::SortDescending)->trigger();
    EXPECT_EQ(texts().mid(0, 7), (QStringList{"18", "12", "5", "3", "abc", "", ""}));
    EXPECT_EQ(window->model().citation(0), arm_citation());
    for (int i = 1; i < 30; ++i)
        EXPECT_FALSE(window->model().citation(i)) << i;
    window->button(MainButton::Total)->click();
    EXPECT_EQ(korv_test::result_label(*window)->text(), QStringLiteral("33.49 %"));
}

TEST_F(CaseActionsTest, CaseDetailsDialogEditsTheDetails) {
    window->show();
    main_window::CaseDetailsDialog* dialog = window->edit_case_details();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Thông tin vụ việc"));
    ASSERT_EQ(dialog->line_edits().size(), 6U);
    dialog->line_edits()[0]->setText(QStringLiteral("Lê Thị C"));
    dialog->line_edits()[5]->setText(QStringLiteral("Phạm Văn D"));
    dialog->notes_edit()->setPlainText(QStringLiteral("ghi chú"));
    dialog->records_box()->setChecked(true);
    EXPECT_FALSE(window->isWindowModified());
    dialog->ok_button()->click();
    EXPECT_EQ(window->model().details().full_name, QStringLiteral("Lê Thị C"));
    EXPECT_EQ(window->model().details().assessor, QStringLiteral("Phạm Văn D"));
    EXPECT_EQ(window->model().details().notes, QStringLiteral("ghi chú"));
    EXPECT_TRUE(window->model().details().on_records);
    EXPECT_TRUE(window->isWindowModified());

    // Reopened, it shows them; cancelled, nothing changes.
    dialog = window->edit_case_details();
    EXPECT_EQ(dialog->line_edits()[0]->text(), QStringLiteral("Lê Thị C"));
    EXPECT_TRUE(dialog->records_box()->isChecked());
    dialog->line_edits()[0]->clear();
    dialog->reject();
    EXPECT_EQ(window->model().details().full_name, QStringLiteral("Lê Thị C"));
}

QString pdf_text(const QString& file) {
    QProcess process;
    process.start(QStringLiteral("pdftotext"),
                  {QStringLiteral("-enc"), QStringLiteral("UTF-8"), QStringLiteral("-layout"), file,
                   QStringLiteral("-")});
    if (!process.waitForFinished(20000))
        return {};
    return QString::fromUtf8(process.readAllStandardOutput());
}

TEST_F(CaseActionsTest, PdfExportAndPrintHoldTheWorking) {
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        GTEST_SKIP() << "poppler-utils (scripts/install-deps.sh) is not installed";
    type_in_order({"63", "41", "22"});
    case_model::CaseDetails details;
    details.full_name = QStringLiteral("Nguyễn Văn Ất");
    window->model().set_details(details);
    const QString file = path("ket-qua");
    dialogs.queue_file_name(file);
    ASSERT_TRUE(window->export_pdf());
    const QString exported = pdf_text(file + QStringLiteral(".pdf"));
    EXPECT_TRUE(exported.contains(QStringLiteral("T3 = (100 − 78,17) × 22/100 = 4,80%")));
    EXPECT_TRUE(exported.contains(QStringLiteral("Họ và tên: Nguyễn Văn Ất")));

    // The printer gets the same page.
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path("in.pdf"));
    ASSERT_TRUE(window->print_to(printer));
    const QString printed = pdf_text(path("in.pdf"));
    EXPECT_TRUE(printed.contains(QStringLiteral("T3 = (100 − 78,17) × 22/100 = 4,80%")));
    EXPECT_TRUE(
        printed.contains(QStringLiteral("Làm tròn: 83% (bằng chữ: tám mươi ba phần trăm)")));

    dialogs.queue_file_name(path("khong-co/ket-qua.pdf"));
    EXPECT_FALSE(window->export_pdf());
    ASSERT_EQ(dialogs.shown.size(), 1U);
    EXPECT_EQ(dialogs.shown[0].title, QStringLiteral("Không xuất được PDF"));
}

TEST_F(CaseActionsTest, StepDetailCopiesTheWorkingAndShowsTheNotes) {
    type_in_order({"58", "5", "1"});
    window->model().set_injury(0, QStringLiteral("58"), arm_citation());
    auto* detail = window->show_steps();
    QPointer<main_window::StepDetailWindow> detail_alive = detail;
    const engine::Combination combination = engine::combine_backward(std::vector<double>{58, 5, 1});
    const QString expected = report::working_text(combination, {arm_citation()});
    ASSERT_TRUE(expected.startsWith(QStringLiteral("T1 = 58%  — Chương 7")));

    EXPECT_TRUE(detail->notes_label()->isVisible());
    EXPECT_EQ(detail->notes_label()->text(), report::rule_notes(combination).join('\n'));

    QApplication::clipboard()->clear();
    EXPECT_EQ(detail->copy_button()->text(), QStringLiteral("Sao chép"));
    detail->copy_button()->click();
    const QMimeData* mime = QApplication::clipboard()->mimeData();
    ASSERT_NE(mime, nullptr);
    EXPECT_EQ(mime->text(), expected);
    EXPECT_TRUE(mime->hasHtml());
    EXPECT_TRUE(mime->html().contains(QStringLiteral("<table")));

    // Ctrl+C anywhere in the window copies the same.
    QApplication::clipboard()->clear();
    detail->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(detail));
    QTest::keyClick(detail->close_button(), Qt::Key_C, Qt::ControlModifier);
    ASSERT_NE(QApplication::clipboard()->mimeData(), nullptr);
    EXPECT_EQ(QApplication::clipboard()->mimeData()->text(), expected);
    detail->close();

    // Without a note the notes stay hidden.
    window->model().set_injury(0, QStringLiteral("63"));
    window->model().set_injury(1, QStringLiteral("41"));
    window->model().set_injury(2, QStringLiteral("22"));
    detail = window->show_steps();
    EXPECT_FALSE(detail->notes_label()->isVisible());
    detail->close();
}

} // namespace
