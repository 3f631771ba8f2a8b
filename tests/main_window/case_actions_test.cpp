/*
 * Drives the main window through its menu commands, keys and grid fields, then checks the model,
 * the files written and the dialogs raised. The dialogs are scripted: an answer or a file name has
 * to be queued before the action that asks for it, and with nothing queued a question counts as
 * closed and a file chooser as cancelled. What was shown and asked for adds up over a test, so
 * sizes and indices count from its start. The fixture's window and the alive pointer that watches
 * it are shared, so a test that destroys the window and goes on sets both again.
 */
#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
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

#include <functional>
#include <optional>

#include <gtest/gtest.h>

#include "case_model/case_format.h"
#include "case_model/recovery.h"
#include "main_window/case_details_dialog.h"
#include "main_window/injury_notes_dialog.h"
#include "main_window/main_window.h"
#include "main_window/skipped_fields.h"
#include "main_window/step_detail_window.h"
#include "support/data_home.h"
#include "support/qt_printers.h"
#include "report/working.h"
#include "support/annex_citation.h"
#include "support/sample_citation.h"
#include "support/scripted_dialogs.h"
#include "support/main_window_fixture.h"
#include "support/main_window_parts.h"

namespace {

using main_window::CaseCommand;
using main_window::MainButton;
using main_window::MainWindow;

using korv_test::arm_citation;

// A file that cannot be opened gives an empty array, just as an empty file does; compared with an
// encoded case, either one fails the check.
QByteArray read_case_bytes(const QString& file) {
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Delivers the deletions that deleteLater() has posted, for all objects. Without it a window that
// close() accepted would still exist when the test looks at alive, because such events otherwise
// wait for the event loop.
void run_deferred_deletes() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Each test has its own data folder, so the recovery file is its own.
class CaseActionsTest : public korv_test::MainWindowFixture {
protected:
    // The name is read as Latin-1, so names passed here have to keep to that range; Vietnamese
    // letters given as UTF-8 would come out garbled.
    QString path(const char* name) const { return dir.filePath(QLatin1String(name)); }
    // Read from the widgets and not from the model, so a check on it also covers the way from the
    // model to the screen.
    QStringList texts() const {
        QStringList t;
        for (const QLineEdit* f : korv_test::grid_fields(*window))
            t << f->text();
        return t;
    }
    // Fills the grid from its first field, one value each; an empty string empties its field, and
    // fields past the end of the list keep what they hold. The text is set as a program sets it,
    // which in Qt sends textChanged but not textEdited.
    void type_in_order(const QStringList& values) {
        for (qsizetype i = 0; i < values.size(); ++i)
            korv_test::grid_fields(*window).at(static_cast<std::size_t>(i))->setText(values[i]);
    }
    // Counts over the whole test so far, so it can also show that a question was not asked at all,
    // with a count of 0.
    qsizetype questions_titled(const QString& title) const {
        return std::count_if(dialogs.shown.begin(), dialogs.shown.end(),
                             [&](const test_support::ShownMessage& m) { return m.title == title; });
    }
};

TEST_F(CaseActionsTest, MenuBarHoldsEveryCommandWithItsShortcut) {
    struct Expected {
        CaseCommand which;
        const char* text;
        QKeySequence keys;
    };
    // An empty key sequence stands for a command without a shortcut, and the comparison below then
    // requires the action to have none. The ampersands are part of the expected text, so moving a
    // mnemonic to another letter fails here too.
    const Expected expected[] = {
        {CaseCommand::New, "&Vụ việc mới", QKeySequence(QStringLiteral("Ctrl+N"))},
        {CaseCommand::Save, "&Lưu", QKeySequence(QStringLiteral("Ctrl+S"))},
        {CaseCommand::SaveAs, "Lưu &thành…", QKeySequence(QStringLiteral("Ctrl+Shift+S"))},
        {CaseCommand::Open, "&Mở…", QKeySequence(QStringLiteral("Ctrl+O"))},
        {CaseCommand::Print, "&In", QKeySequence(QStringLiteral("Ctrl+P"))},
        {CaseCommand::ExportPdf, "&Xuất PDF", QKeySequence(QStringLiteral("Ctrl+Shift+P"))},
        {CaseCommand::ConclusionAlternatives, "&Kết luận ghi cả kết quả của cách tính khác",
         QKeySequence()},
        {CaseCommand::CaseDetails, "&Thông tin vụ việc…", QKeySequence(QStringLiteral("Ctrl+I"))},
        {CaseCommand::SortDescending, "&Sắp xếp giảm dần", QKeySequence()},
        {CaseCommand::OnRecords, "Giám định trên &hồ sơ", QKeySequence()},
        {CaseCommand::Quit, "Th&oát", QKeySequence(QStringLiteral("Ctrl+Q"))},
        {CaseCommand::InjuryTable, "&Bảng thương tích…", QKeySequence(QStringLiteral("Ctrl+B"))},
        {CaseCommand::InjuryNotes, "&Mô tả thương tích…", QKeySequence(QStringLiteral("F2"))},
    };
    // Gathers just the entries directly in each top menu. A command moved into a submenu would not
    // be found, and a top entry without a menu would be a null pointer here.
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
    // QRect::bottom() is the last row inside the rectangle, one less than y plus height, so a
    // panel that starts right under the menu bar passes.
    EXPECT_GE(window->panel()->y(), window->menu_bar()->geometry().bottom());
    EXPECT_LE(window->panel()->geometry().bottom(), window->height());

    // A real Ctrl+S in a grid field saves, asking for a name first.
    window->activateWindow();
    // Qt gives shortcuts only to the active window, so the key presses below would do nothing
    // before this.
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    const QString file = path("phim-tat.ctt");
    dialogs.queue_file_name(file);
    QTest::keyClick(korv_test::grid_fields(*window)[0], Qt::Key_S, Qt::ControlModifier);
    ASSERT_EQ(dialogs.file_requests.size(), 1U);
    EXPECT_EQ(dialogs.file_requests[0].first, ui_kit::FileAction::Save);
    EXPECT_TRUE(QFile::exists(file));
    // The case has just been saved, so no question about unsaved work comes first and the chooser
    // is the next thing asked. No name is queued for it, which cancels it.
    QTest::keyClick(korv_test::grid_fields(*window)[0], Qt::Key_O, Qt::ControlModifier);
    ASSERT_EQ(dialogs.file_requests.size(), 2U);
    EXPECT_EQ(dialogs.file_requests[1].first, ui_kit::FileAction::Open);

    // Alt with a menu's underlined letter opens it from the keyboard.
    QMenu* file_menu = window->menu_bar()->actions().front()->menu();
    QTest::keyClick(korv_test::grid_fields(*window)[0], Qt::Key_T, Qt::AltModifier);
    // The menu may open a moment after the key, so its visibility is polled for up to a second
    // instead of being checked once.
    EXPECT_TRUE(QTest::qWaitFor([file_menu] { return file_menu->isVisible(); }, 1000));
    file_menu->close();
}

TEST_F(CaseActionsTest, SkippedFieldsAreMarkedUntilEdited) {
    window->show();
    // Field 1 holds a letter O for a zero. Unreadable are "3O", "30%" and "nan", at indices 1, 4
    // and 8. Blank fields, -5 and 0 are left out of the total but get no mark, so just 30 and 20
    // count: 30 + 70 × 20/100 = 44.
    type_in_order({"30", "3O", "  ", "", "30%", "20", "-5", "0", "nan"});
    // The text stays the same; what this adds is a citation, so that field 4 has a tooltip of its
    // own for the skipped mark to cover and later give back.
    window->model().set_injury(4, QStringLiteral("30%"), arm_citation());
    window->button(MainButton::Total)->click();
    EXPECT_EQ(korv_test::result_label(*window)->text(), QStringLiteral("44.00 %"));
    const std::vector<int> marked{1, 4, 8};
    // Comparing each property with is_marked checks both ways: marked fields carry the property,
    // the tooltip and the description, and the others carry none of the three. The tenth field was
    // never typed in.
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
    // Setting text puts the cursor at its end, so Backspace removes the O and leaves "3". The mark
    // goes and the count falls from 3 to 2 with no new total asked for.
    QTest::keyClick(korv_test::grid_fields(*window)[1], Qt::Key_Backspace);
    EXPECT_FALSE(korv_test::grid_fields(*window)[1]->property("skipped").toBool());
    EXPECT_TRUE(korv_test::grid_fields(*window)[1]->toolTip().isEmpty());
    EXPECT_EQ(korv_test::skipped_label(*window)->text(), QStringLiteral("(bỏ qua 2 ô không đọc được)"));
    window->model().set_injury(4, QStringLiteral("25"), arm_citation());
    EXPECT_EQ(korv_test::grid_fields(*window)[4]->toolTip(), annex::citation_full(arm_citation()));
    // Emptying field 8 takes away the last of the three marks, after fields 1 and 4, and with none
    // left the label hides instead of showing a count of 0.
    window->model().set_injury(8, QString());
    EXPECT_FALSE(korv_test::skipped_label(*window)->isVisible());
    EXPECT_TRUE(dialogs.shown.empty());
}

TEST_F(CaseActionsTest, SaveAndOpenRestoreTheWholeCase) {
    // The [*] is Qt's placeholder for the modified mark. windowTitle() returns it as written,
    // whether or not an asterisk is on the screen, so the state itself is read from
    // isWindowModified().
    EXPECT_TRUE(window->windowTitle().contains(QStringLiteral("[*]")));
    EXPECT_FALSE(window->isWindowModified());
    // Texts that are not plain numbers are meant to survive as typed: a leading space, a letter O,
    // a decimal comma, a gap between fields and a character outside the basic Unicode plane.
    type_in_order({"63", " 3O", "41,5", "", "😀"});
    // The citation has to be one the annex holds, because reading a file marks any other as
    // outside the annex, and the comparison after reopening would then differ.
    window->model().set_injury(5, QStringLiteral("22"), korv_test::annex_arm_citation());
    case_model::CaseDetails details;
    details.full_name = QStringLiteral("Nguyễn Văn Ất");
    details.notes = QStringLiteral("dòng 1\ndòng 2");
    details.on_records = true;
    window->model().set_details(details);
    EXPECT_TRUE(window->isWindowModified());

    // Given without a suffix, to show that saving adds .ctt and that the model's path and the
    // title use the completed name.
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
    // Taken after the second save, so it includes the 5 typed in field 6; this is what the other
    // window has to read back.
    const case_model::CaseData saved = window->model().data();

    MainWindow other;
    dialogs.queue_file_name(file + QStringLiteral(".ctt"));
    other.command(CaseCommand::Open)->trigger();
    EXPECT_EQ(other.model().data(), saved);
    EXPECT_EQ(other.model().details(), details);
    EXPECT_EQ(other.model().citation(5), korv_test::annex_arm_citation());
    EXPECT_FALSE(other.isWindowModified());
    EXPECT_TRUE(dialogs.shown.empty());

    // A new case leaves nothing of this one behind, its details included.
    korv_test::grid_fields(other)[0]->setText(QStringLiteral("70"));
    dialogs.queue_choice(1);
    // Triggering a disabled action does nothing, so this is checked first to tell that apart from
    // a New that fails.
    ASSERT_TRUE(other.command(CaseCommand::New)->isEnabled());
    other.command(CaseCommand::New)->trigger();
    EXPECT_EQ(other.model().data(), case_model::CaseData{});
    EXPECT_TRUE(other.model().path().isEmpty());
    EXPECT_FALSE(other.isWindowModified());
    EXPECT_EQ(other.windowTitle(), QStringLiteral("Cộng Thương Tích[*]"));
    // Compared byte for byte with a fresh encoding of the saved data: neither the 70 typed in the
    // other window nor its New may reach the file.
    EXPECT_EQ(read_case_bytes(file + QStringLiteral(".ctt")),
              case_model::encode_case(saved)); // the file itself is untouched
}

TEST_F(CaseActionsTest, RefusedFileAndFailedSaveChangeNothing) {
    type_in_order({"63", "41"});
    const QString bad = path("hong.ctt");
    QFile f(bad);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // Well-formed JSON with the right format name, so the version number alone is the reason to
    // refuse it. The file is closed before the window reads it, so that the text is really written
    // out.
    f.write(R"({"format": "cong-thuong-tich/vu-viec", "version": 7})");
    f.close();
    dialogs.queue_choice(1); // Không lưu the current work
    dialogs.queue_file_name(bad);
    EXPECT_FALSE(window->open());
    // The first message is the question about unsaved work, answered by choice 1; the second is
    // the error.
    ASSERT_EQ(dialogs.shown.size(), 2U);
    EXPECT_EQ(dialogs.shown[1].kind, ui_kit::MessageKind::Error);
    EXPECT_EQ(dialogs.shown[1].title, QStringLiteral("Không mở được"));
    EXPECT_TRUE(dialogs.shown[1].text.contains(QStringLiteral("phiên bản mới hơn")));
    // Agreeing not to save does not empty the grid by itself. The old case is replaced only once
    // the new one has been read, so after a refusal the values and the modified state are still
    // there.
    EXPECT_EQ(texts().mid(0, 3), (QStringList{"63", "41", ""}));
    EXPECT_TRUE(window->isWindowModified());

    // The folder does not exist and saving does not create it.
    EXPECT_FALSE(window->save_to(path("khong-co/vu-viec.ctt")));
    ASSERT_EQ(dialogs.shown.size(), 3U);
    EXPECT_EQ(dialogs.shown[2].title, QStringLiteral("Không lưu được"));
    EXPECT_TRUE(dialogs.shown[2].text.contains(QStringLiteral("vẫn còn nguyên")));
    EXPECT_TRUE(window->isWindowModified());
    // A failed save must not leave its path in the model, or the next Ctrl+S would go to that same
    // place without asking for a name.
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
    // Closing with unsaved work asks one question only; a separate one titled "Thoát" must not
    // come on top of it.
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
    // close() only accepts the closing; the window object is destroyed when its posted deletion is
    // delivered here.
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
    // The file still holds the 30 that the first window saved, not the 40 that was discarded.
    EXPECT_EQ(case_model::read_case_file(file).value().fields[0],
              QStringLiteral("30"));
}

// Work that a copy wrote before it ended without closing.
void leave_work(const case_model::CaseData& data, const QString& case_path = QString()) {
    // The session ends when this function returns, and its file stays behind without a running
    // owner, which is what makes offer_recovery() take it for a crashed copy's. A failed ASSERT
    // here leaves only the helper, not the test.
    case_model::RecoverySession ended;
    ASSERT_TRUE(ended.write(data, case_path).ok());
}

// Returns bare file names, without the folder. Hidden files are listed too, so a recovery file
// whose name starts with a dot is still counted; a folder that does not exist gives an empty list.
QStringList recovery_files() {
    return QDir(case_model::recovery_folder())
        .entryList({QStringLiteral("*.ctt")}, QDir::Files | QDir::Hidden);
}

TEST_F(CaseActionsTest, RecoveryAfterACrash) {
    // Four fields end up filled, the unreadable "3O" among them. The recovery question later says
    // 4 injuries, so it counts what was entered and not what can be computed.
    type_in_order({"63", "3O", "22"});
    window->model().set_injury(3, QStringLiteral("41"), korv_test::annex_arm_citation());
    case_model::CaseDetails details;
    details.full_name = QStringLiteral("Nguyễn Văn Ất");
    details.decision_number = QStringLiteral("12/QĐ");
    window->model().set_details(details);
    const case_model::CaseData before = window->model().data();

    // The timer writes the recovery file while the work is unsaved.
    ASSERT_TRUE(window->recovery_timer()->isActive());
    // The interval is in milliseconds, so a crash costs about ten seconds of work at most. It is
    // shortened next so that a wait of 60 ms is enough for the timer to fire.
    EXPECT_LE(window->recovery_timer()->interval(), 10000);
    window->recovery_timer()->setInterval(5);
    QTest::qWait(60);
    // The path is asked of the window's own recovery session, so it has to be copied before the
    // window is deleted.
    const QString left_file = window->recovery().file_path();
    ASSERT_TRUE(QFile::exists(left_file));

    // The crash: the window is gone without closing.
    delete window;
    ASSERT_FALSE(alive);

    window = new MainWindow;
    alive = window;
    // Choice 0 is "Khôi phục", the first button of the recovery question. offer_recovery() returns
    // true here because work was restored; after a postponed or discarded offer it returns false.
    dialogs.queue_choice(0);
    EXPECT_TRUE(window->offer_recovery());
    ASSERT_EQ(dialogs.shown.size(), 1U);
    EXPECT_EQ(dialogs.shown[0].title, QStringLiteral("Khôi phục"));
    EXPECT_EQ(dialogs.shown[0].buttons, (QStringList{"Khôi phục", "Bỏ đi…", "Để sau"}));
    // The question names the work: whose it is, when it last changed, how many injuries.
    EXPECT_TRUE(dialogs.shown[0].text.contains(QStringLiteral("Vụ việc: Nguyễn Văn Ất")));
    EXPECT_TRUE(dialogs.shown[0].text.contains(
        QStringLiteral("Thay đổi lần cuối: ") +
        QFileInfo(left_file).lastModified().toString(QStringLiteral("HH:mm 'ngày' dd/MM/yyyy"))));
    EXPECT_TRUE(dialogs.shown[0].text.contains(QStringLiteral("Số thương tích: 4")));
    EXPECT_EQ(window->model().data(), before);
    // Restored work is still unsaved, so closing has to ask about it again.
    EXPECT_TRUE(window->isWindowModified());
    // The work is this copy's now, in its own file; the crashed copy's file is gone.
    EXPECT_FALSE(QFile::exists(left_file));
    // Exactly one file is left and it carries this window's name. If the crashed copy's file
    // stayed as well, the same work would be offered again at the next start.
    EXPECT_EQ(recovery_files(), QStringList{QFileInfo(window->recovery().file_path()).fileName()});

    // A clean quit removes it; the next start offers nothing.
    dialogs.queue_choice(1);
    EXPECT_TRUE(window->close());
    run_deferred_deletes();
    EXPECT_TRUE(recovery_files().isEmpty());
    MainWindow next;
    EXPECT_FALSE(next.offer_recovery());
    // One recovery question and one question about saving; the next window added none.
    EXPECT_EQ(dialogs.shown.size(), 2U);
}

TEST_F(CaseActionsTest, ClosingTheRecoveryQuestionKeepsTheWork) {
    case_model::CaseData left;
    left.fields[0] = QStringLiteral("35");
    leave_work(left);
    ASSERT_EQ(recovery_files().size(), 1);

    // Esc (the question closed, or "Để sau"): nothing restored, nothing lost.
    EXPECT_FALSE(window->offer_recovery());
    EXPECT_EQ(recovery_files().size(), 1);
    EXPECT_EQ(window->model().data(), case_model::CaseData{});
    // "Bỏ đi…" asks again; "Không" keeps it.
    dialogs.queue_choice(1);
    dialogs.queue_answer(false);
    EXPECT_FALSE(window->offer_recovery());
    // The closed question from before, the new one, and the confirmation, which is therefore at
    // index 2.
    ASSERT_EQ(dialogs.shown.size(), 3U);
    EXPECT_EQ(dialogs.shown[2].title, QStringLiteral("Bỏ việc chưa lưu"));
    EXPECT_EQ(recovery_files().size(), 1);
    // "Bỏ đi…" and "Có": gone.
    dialogs.queue_choice(1);
    dialogs.queue_answer(true);
    EXPECT_FALSE(window->offer_recovery());
    EXPECT_TRUE(recovery_files().isEmpty());
    EXPECT_EQ(window->model().data(), case_model::CaseData{});
}

TEST_F(CaseActionsTest, TwoCopiesKeepTheirOwnWork) {
    // Both windows live in this one process, so telling a running copy from an ended one cannot
    // rest on the process alone; each window has its own recovery session.
    MainWindow second;
    type_in_order({"63"});
    korv_test::grid_fields(second)[0]->setText(QStringLiteral("20"));
    // Called directly instead of waiting for the timer. The two files lie in the same folder, so
    // their names have to differ or one window would overwrite the other's work.
    window->write_recovery();
    second.write_recovery();
    EXPECT_EQ(recovery_files().size(), 2);
    // The other copy is running: its work is not offered as a crash's, nor touched.
    EXPECT_FALSE(second.offer_recovery());
    EXPECT_TRUE(dialogs.shown.empty());
    EXPECT_EQ(recovery_files().size(), 2);
    // A save in one copy leaves the other's file.
    dialogs.queue_file_name(path("mot.ctt"));
    ASSERT_TRUE(window->save());
    // Once the case is saved its recovery copy is out of date, so the save removes it, but only
    // the one of the window that saved.
    EXPECT_FALSE(QFile::exists(window->recovery().file_path()));
    EXPECT_TRUE(QFile::exists(second.recovery().file_path()));
}

TEST_F(CaseActionsTest, EveryEndedCopyIsOffered) {
    case_model::CaseData a;
    a.fields[0] = QStringLiteral("63");
    // Only this case has a person's name. The other is given a case path instead, so the two
    // questions have to name their work in different ways: by the person, or else by the file
    // name.
    a.details.full_name = QStringLiteral("Người A");
    case_model::CaseData b;
    b.fields[0] = QStringLiteral("20");
    b.fields[1] = QStringLiteral("10");
    leave_work(a);
    leave_work(b, path("vu-viec-b.ctt"));
    // Both are offered, one after the other, until one is restored.
    EXPECT_FALSE(window->offer_recovery());
    ASSERT_EQ(dialogs.shown.size(), 2U);
    // The texts are joined because the test does not fix which case is offered first.
    const QString both = dialogs.shown[0].text + dialogs.shown[1].text;
    EXPECT_TRUE(both.contains(QStringLiteral("Vụ việc: Người A")));
    EXPECT_TRUE(both.contains(QStringLiteral("Vụ việc: vu-viec-b.ctt")));
    EXPECT_TRUE(dialogs.shown[0].text.contains(QStringLiteral("Có 2 việc chưa lưu")));
    // Both files stay, to be offered at a later start.
    EXPECT_EQ(recovery_files().size(), 2);
}

TEST_F(CaseActionsTest, ARecoveredCaseKeepsItsFile) {
    const QString file = path("vu-viec.ctt");
    case_model::CaseData saved;
    saved.fields[0] = QStringLiteral("30");
    ASSERT_TRUE(case_model::write_case_file(file, saved).ok());
    ASSERT_TRUE(window->open_file(file));
    korv_test::grid_fields(*window)[1]->setText(QStringLiteral("12"));
    // By now the field has 12 while the case file still has only 30, so the recovery file holds
    // newer work than the file it belongs to.
    window->write_recovery();
    const case_model::CaseData before = window->model().data();
    delete window;

    window = new MainWindow;
    alive = window;
    dialogs.queue_choice(0);
    ASSERT_TRUE(window->offer_recovery());
    EXPECT_TRUE(dialogs.shown[0].text.contains(QDir::toNativeSeparators(file)));
    // The path comes back together with the data, while the modified state says that the file
    // itself is behind.
    EXPECT_EQ(window->model().path(), file);
    EXPECT_TRUE(window->windowTitle().startsWith(QStringLiteral("vu-viec.ctt[*]")));
    EXPECT_TRUE(window->isWindowModified());
    // Ctrl+S saves to it without asking for a name.
    window->command(CaseCommand::Save)->trigger();
    // The path was restored, so Save writes straight to it. Without it the user would be asked for
    // a name and could end up with two versions of one case.
    EXPECT_TRUE(dialogs.file_requests.empty());
    EXPECT_EQ(case_model::read_case_file(file).value(), before);
    EXPECT_FALSE(window->isWindowModified());
}

TEST_F(CaseActionsTest, ACitationNotInTheAnnexIsShownAsTheFilesClaim) {
    case_model::CaseData data;
    data.fields[0] = QStringLiteral("35");
    // Starts from a citation the annex holds and changes its id, code and text, so that the item
    // it names does not exist while its other parts look ordinary.
    annex::Citation invented = korv_test::annex_arm_citation();
    invented.item_id = QStringLiteral("7.IX.99.9");
    invented.code = QStringLiteral("IX.99.9");
    invented.text = QStringLiteral("Mục bịa ra");
    data.citations[0] = invented;
    data.fields[1] = QStringLiteral("63");
    // The unchanged citation beside it shows that the mark is set for one citation at a time and
    // not for the whole file.
    data.citations[1] = korv_test::annex_arm_citation();
    const QString file = path("bia.ctt");
    ASSERT_TRUE(case_model::write_case_file(file, data).ok());
    ASSERT_TRUE(window->open_file(file));
    ASSERT_TRUE(window->model().citation(0));
    EXPECT_TRUE(window->model().citation(0)->outside_annex);
    // The mark has to come first in the tooltip, so that the reader meets it before the wording of
    // the item.
    EXPECT_TRUE(korv_test::grid_fields(*window)[0]->toolTip().startsWith(annex::OUTSIDE_ANNEX_MARK));
    EXPECT_FALSE(korv_test::grid_fields(*window)[1]->toolTip().contains(annex::OUTSIDE_ANNEX_MARK));
    EXPECT_TRUE(korv_test::grid_fields(*window)[1]->toolTip().startsWith(QStringLiteral("Chương 7")));
}

TEST_F(CaseActionsTest, ChoosersProposeTheCasesName) {
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    const QString today = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
    struct Case {
        const char* name;
        QString full_name, date;
        QString proposed;
    };
    // Dates are read day first, with slashes or dots, or in ISO order, and come out as yyyy-MM-dd:
    // 1.2.2025 gives 2025-02-01. A missing or unreadable date becomes today. Spaces are trimmed
    // and runs of them joined, the slash, colon and question mark are dropped, and a case without
    // a person is called "Vụ việc".
    const std::vector<Case> cases{
        {"a person and a date", QStringLiteral("Nguyễn Văn Ất"), QStringLiteral("15/3/2025"),
         QStringLiteral("Nguyễn Văn Ất 2025-03-15")},
        {"no date", QStringLiteral(" Trần  Thị Bình "), QString(),
         QStringLiteral("Trần Thị Bình ") + today},
        {"a date that is not one", QStringLiteral("Lê C"), QStringLiteral("hôm qua"),
         QStringLiteral("Lê C ") + today},
        {"no person", QString(), QStringLiteral("2025-03-15"), QStringLiteral("Vụ việc 2025-03-15")},
        {"characters no file name holds", QStringLiteral("A/B: C?"), QStringLiteral("1.2.2025"),
         QStringLiteral("AB C 2025-02-01")},
    };
    for (const Case& c : cases) {
        case_model::CaseDetails details;
        details.full_name = c.full_name;
        details.assessment_date = c.date;
        EXPECT_EQ(main_window::proposed_case_name(details), c.proposed) << c.name;
    }

    case_model::CaseDetails details;
    details.full_name = QStringLiteral("Nguyễn Văn Ất");
    details.assessment_date = QStringLiteral("15/03/2025");
    window->model().set_details(details);
    // No name is queued for these two, so both choosers are cancelled; what counts is the path
    // each one proposed. The case still has no file after the first, so the PDF is proposed in the
    // documents folder too.
    window->command(CaseCommand::Save)->trigger();
    window->command(CaseCommand::ExportPdf)->trigger();
    // Once saved, the PDF is proposed beside the case file under its name.
    dialogs.queue_file_name(path("ho-so"));
    window->command(CaseCommand::SaveAs)->trigger();
    window->command(CaseCommand::ExportPdf)->trigger();
    // In order: Save, the first export, Save As and the second export. The last follows the case
    // file's folder and name, not the person's name in the details.
    ASSERT_EQ(dialogs.file_directories.size(), 4U);
    EXPECT_EQ(dialogs.file_directories[0], documents + QStringLiteral("/Nguyễn Văn Ất 2025-03-15.ctt"));
    EXPECT_EQ(dialogs.file_directories[1], documents + QStringLiteral("/Nguyễn Văn Ất 2025-03-15.pdf"));
    EXPECT_EQ(dialogs.file_directories[3], path("ho-so.pdf"));
}

// In typed order 3, 18, 12 and 5 give 3, then 97 × 18/100 = 17.46, then 79.54 × 12/100 = 9.54 once
// cut to two decimals, then 70 × 5/100 = 3.50: 33.50 in all.
TEST_F(CaseActionsTest, DescendingOrderMovesValuesWithTheirCitations) {
    type_in_order({"3", "abc", "", "18", "12", "", "5"});
    window->model().set_injury(3, QStringLiteral("18"), arm_citation());
    window->button(MainButton::Total)->click();
    EXPECT_EQ(korv_test::result_label(*window)->text(), QStringLiteral("33.50 %"));
    window->command(CaseCommand::SortDescending)->trigger();
    // Readable numbers come first, largest to smallest, then texts that are not numbers, then the
    // empty fields, so "abc" is kept and not dropped.
    EXPECT_EQ(texts().mid(0, 7), (QStringList{"18", "12", "5", "3", "abc", "", ""}));
    // The 18 moved from index 3 to 0 and took its citation along. One left at its old index would
    // now vouch for the 3.
    EXPECT_EQ(window->model().citation(0), arm_citation());
    for (int i = 1; i < 30; ++i)
        EXPECT_FALSE(window->model().citation(i)) << i;
    window->button(MainButton::Total)->click();
    // The same four values in the new order: 18, 9.84, then 72.16 × 5/100 = 3.608 cut to 3.60,
    // then 68.56 × 3/100 = 2.0568 cut to 2.05. Rounding instead of cutting would give 33.51, so
    // this fixes both the order and the cut.
    EXPECT_EQ(korv_test::result_label(*window)->text(), QStringLiteral("33.49 %"));
}

TEST_F(CaseActionsTest, CaseDetailsDialogEditsTheDetails) {
    window->show();
    main_window::CaseDetailsDialog* dialog = window->edit_case_details();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Thông tin vụ việc"));
    // The edits are reached by index: 0 is the person's full name and 5 the assessor. The size is
    // checked first, so that a missing field stops the test instead of reading past the end.
    ASSERT_EQ(dialog->line_edits().size(), 6U);
    dialog->line_edits()[0]->setText(QStringLiteral("Lê Thị C"));
    dialog->line_edits()[5]->setText(QStringLiteral("Phạm Văn D"));
    dialog->notes_edit()->setPlainText(QStringLiteral("ghi chú"));
    dialog->records_box()->setChecked(true);
    // The dialog works on its own fields until OK is pressed, so typing in it does not yet touch
    // the model.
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

// The organisation, the head's name and the kind of assessment have no field in this dialog. OK
// therefore has to start from the details already in the model; building them from the fields
// alone would wipe these three.
TEST_F(CaseActionsTest, CaseDetailsDialogKeepsTheDetailsItDoesNotShow) {
    case_model::CaseDetails details;
    details.organisation = QStringLiteral("Trung tâm Pháp y");
    details.head_name = QStringLiteral("Đỗ Văn E");
    details.kind = case_model::AssessmentKind::Additional;
    window->model().set_details(details);
    main_window::CaseDetailsDialog* dialog = window->edit_case_details();
    dialog->line_edits()[0]->setText(QStringLiteral("Lê Thị C"));
    dialog->ok_button()->click();
    // The expected value is the original with just the one edited field changed, so the comparison
    // covers all the others at once.
    details.full_name = QStringLiteral("Lê Thị C");
    EXPECT_EQ(window->model().details(), details);
}

// The final "-" sends the text to standard output, and -layout keeps it as it stands on the page,
// so that a formula stays on one line. If the tool does not start or takes more than 20 seconds
// the result is empty, which fails any check that some text is present.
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
    // Worked through: 63, then 37 × 41/100 = 15.17, making 78.17, then 21.83 × 22/100 = 4.8026,
    // cut to 4.80. The sum is 82.97, which rounds to the 83 that the printed page also spells out
    // in words.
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
    // The successful export and the print raised no message, so the failure is the first one
    // shown.
    ASSERT_EQ(dialogs.shown.size(), 1U);
    EXPECT_EQ(dialogs.shown[0].title, QStringLiteral("Không xuất được PDF"));
}

TEST_F(CaseActionsTest, ExportWritesTheConclusionAsPdfOrOdt) {
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        GTEST_SKIP() << "poppler-utils (scripts/install-deps.sh) is not installed";
    // 34 in the order typed, 33 in descending order.
    type_in_order({"18", "12", "3", "5"});
    case_model::CaseDetails details;
    details.conclusion_place = QStringLiteral("Huế");
    details.conclusion_date = QStringLiteral("15/3/2025");
    window->model().set_details(details);
    dialogs.queue_file_name(path("ket-luan"));
    ASSERT_TRUE(window->export_pdf());
    const QString exported = pdf_text(path("ket-luan.pdf"));
    EXPECT_TRUE(exported.contains(QStringLiteral("KẾT LUẬN GIÁM ĐỊNH PHÁP Y VỀ THƯƠNG TÍCH")));
    EXPECT_TRUE(exported.contains(QStringLiteral("Huế, ngày 15 tháng 3 năm 2025")));
    EXPECT_TRUE(exported.contains(QStringLiteral("Trang 1/")));
    // The other order's result is left out unless asked for. The checks above have already shown
    // that the text is not empty, so its absence here means something.
    EXPECT_FALSE(exported.contains(QStringLiteral("giảm dần")));

    // Chosen in the menu, the other order's result is added for reference.
    QAction* alternatives = window->command(CaseCommand::ConclusionAlternatives);
    ASSERT_TRUE(alternatives->isCheckable());
    // Triggering a checkable action flips it, so this turns the option on; it stays on for the
    // exports that follow.
    alternatives->trigger();
    dialogs.queue_file_name(path("ket-luan-khac.pdf"));
    ASSERT_TRUE(window->export_pdf());
    EXPECT_TRUE(pdf_text(path("ket-luan-khac.pdf"))
                    .contains(QStringLiteral("Nếu sắp xếp giảm dần: 33%")));

    // Chosen with the .odt suffix, the same document as editable text.
    dialogs.queue_file_name(path("ket-luan.odt"));
    ASSERT_TRUE(window->export_pdf());
    QFile odt(path("ket-luan.odt"));
    ASSERT_TRUE(odt.open(QIODevice::ReadOnly));
    // An ODT is a zip archive whose first entry is the uncompressed media type. With a 30-byte
    // header and the 8 letters of "mimetype" before it, the 39 characters end at byte 77, within
    // the 80 read.
    EXPECT_TRUE(odt.read(80).contains("application/vnd.oasis.opendocument.text"));
    EXPECT_FALSE(QFileInfo::exists(path("ket-luan.odt.pdf")));
    EXPECT_TRUE(dialogs.shown.empty());
}

TEST_F(CaseActionsTest, StepDetailCopiesTheWorkingAndShowsTheNotes) {
    // Chosen to lie on the border: 58, then 42 × 5/100 = 2.10, then 39.90 × 1/100 = 0.399. Cut to
    // 0.39 this makes 60.49 and so 60; rounded to 0.40 it makes 60.50 and so 61.
    type_in_order({"58", "5", "1"});
    window->model().set_injury(0, QStringLiteral("58"), arm_citation());
    auto* detail = window->show_steps();
    QPointer<main_window::StepDetailWindow> detail_alive = detail;
    const engine::Combination combination = engine::combine_backward(std::vector<double>{58, 5, 1});
    // The list has one citation for three injuries; the later ones have none. The text is built
    // here from the engine and the report, apart from the window, so the window's copy is compared
    // with something it did not make itself.
    const QString expected = report::working_text(combination, {arm_citation()});
    ASSERT_TRUE(expected.startsWith(QStringLiteral("T1 = 58%  — Chương 7")));

    EXPECT_TRUE(detail->notes_label()->isVisible());
    // Another rule's figure is named as an alternative, and the screen names the border
    // between 60 as cut and 61 rounding each step.
    EXPECT_TRUE(detail->notes_label()->text().startsWith(
        QStringLiteral("Phương án khác, không phải kết quả: nếu làm tròn (thay vì cắt bỏ) "
                       "đến 2 chữ số thập phân ở mỗi bước thì được %1%.")
            .arg(report::rounded_steps_integer(combination))));
    EXPECT_TRUE(detail->notes_label()->text().endsWith(QStringLiteral("ở hai phía của mốc 61%")));

    // Emptied first, so that text left by an earlier copy cannot pass for this one.
    QApplication::clipboard()->clear();
    EXPECT_EQ(detail->copy_button()->text(), QStringLiteral("Sao chép"));
    detail->copy_button()->click();
    // The clipboard owns this object and may replace it when its contents change, so it is fetched
    // again after the next copy instead of being kept.
    const QMimeData* mime = QApplication::clipboard()->mimeData();
    ASSERT_NE(mime, nullptr);
    EXPECT_EQ(mime->text(), expected);
    // The copy carries both forms: plain text for simple editors, and a table for programs that
    // accept HTML.
    EXPECT_TRUE(mime->hasHtml());
    EXPECT_TRUE(mime->html().contains(QStringLiteral("<table")));

    // Ctrl+C anywhere in the window copies the same.
    QApplication::clipboard()->clear();
    detail->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(detail));
    // Sent to the close button, which has no text of its own to copy, so it is the window's
    // shortcut that answers.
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

namespace {

TEST_F(CaseActionsTest, AnOpenedOrRecoveredCaseShowsItsResultAtOnce) {
    case_model::CaseData data;
    data.fields[0] = QStringLiteral("20");
    data.fields[1] = QStringLiteral("14");
    type_in_order({"20", "14"});
    // Saved from the typed fields, so the file holds the same two values as data, which the other
    // two ways of loading use directly.
    ASSERT_TRUE(window->save_to(path("vu-viec.ctt")));
    window->clear_all();
    ASSERT_EQ(korv_test::result_label(*window)->text(), QStringLiteral("0.00 %"));

    // Three ways in: through the window's file opening, through recovery, and straight through the
    // model. The last two call no method of the window, so its labels have to follow the model's
    // own changes. An ASSERT in one of these lambdas leaves only the lambda.
    const std::function<void()> replacements[] = {
        [&] { ASSERT_TRUE(window->open_file(path("vu-viec.ctt"))); },
        [&] { window->model().recover(data); },
        [&] { window->model().open(data, path("vu-viec.ctt")); },
    };
    for (const auto& replace : replacements) {
        // Back to nothing before each turn, or the 31 from the turn before could pass for a fresh
        // result. Expected each time: 20 + 80 × 14/100 = 31.20.
        window->model().clear();
        ASSERT_EQ(korv_test::final_label(*window)->text(), QStringLiteral("0 %"));
        replace();
        EXPECT_EQ(korv_test::final_label(*window)->text(), QStringLiteral("31 %"));
        EXPECT_EQ(korv_test::result_label(*window)->text(), QStringLiteral("31.20 %"));
    }
    // An empty case shows none.
    window->model().clear();
    EXPECT_EQ(korv_test::result_label(*window)->text(), QStringLiteral("0.00 %"));
}

} // namespace

namespace {

TEST_F(CaseActionsTest, F2InAFieldEditsThatInjurysNotesAndAnotherConclusionCountsWhole) {
    window->show();
    // 12.5 is typed on purpose: it stays a fraction as an ordinary value, and only another
    // conclusion's figure is taken whole.
    type_in_order({"20", "12.5"});
    case_model::InjuryNotes old;
    old.description = QStringLiteral("Sẹo cẳng tay trái");
    // Indices start at 0, so these notes belong to the second field, the one that gets the focus
    // below.
    window->model().set_notes(1, old);

    QLineEdit* second = korv_test::grid_fields(*window)[1];
    second->setFocus();
    QTest::keyClick(second, Qt::Key_F2);
    // The dialog was opened by the key and no call returned it, so it is looked up among the
    // window's children; null here means that F2 did nothing.
    auto* dialog = window->findChild<main_window::InjuryNotesDialog*>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->description_edit()->toPlainText(), old.description);
    EXPECT_FALSE(dialog->other_organisation_edit()->isEnabled());
    dialog->description_edit()->setPlainText(QStringLiteral("Sẹo cẳng tay trái 5 × 0,3 cm"));
    dialog->measurements_edit()->setText(QStringLiteral("5 × 0,3 cm"));
    // Ticking the box is what marks the injury as taken from another conclusion; until then the
    // fields that describe that conclusion cannot be edited.
    dialog->other_box()->setChecked(true);
    EXPECT_TRUE(dialog->other_organisation_edit()->isEnabled());
    dialog->other_organisation_edit()->setText(QStringLiteral("Trung tâm Pháp y tỉnh"));
    dialog->other_number_edit()->setText(QStringLiteral("45/KL"));
    dialog->other_date_edit()->setText(QStringLiteral("01/02/2025"));
    dialog->ok_button()->click();

    const case_model::InjuryNotes& notes = window->model().notes(1);
    EXPECT_EQ(notes.description, QStringLiteral("Sẹo cẳng tay trái 5 × 0,3 cm"));
    EXPECT_EQ(notes.measurements, QStringLiteral("5 × 0,3 cm"));
    // The other conclusion is optional, so its presence is asserted before it is read.
    ASSERT_TRUE(notes.other_conclusion);
    EXPECT_EQ(notes.other_conclusion->number, QStringLiteral("45/KL"));
    EXPECT_TRUE(window->isWindowModified());
    // The notes are also part of the data that gets saved, not just of what the window shows.
    EXPECT_EQ(window->model().data().notes[1], notes);

    // 20 then 13 (12.5 taken whole): 30.40 %, where 12.5 would give 30.00 %.
    window->compute_total();
    EXPECT_EQ(korv_test::result_label(*window)->text(), QStringLiteral("30.40 %"));
    // The steps list the 13 that was counted, not the 12.5 still typed in the field, so the
    // working agrees with the total.
    EXPECT_EQ(window->show_steps()->row_texts().first(),
              QStringLiteral("Dãy nhập: 20.00%  |  13.00%"));
}

} // namespace
