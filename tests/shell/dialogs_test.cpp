/*
 * Drives the shell's message boxes first as real QMessageBox windows, then through a
 * ScriptedDialogs object that answers from a queue and records each question. For a real box the
 * press is scheduled before the question is asked, because the asking call returns only once the
 * box has closed. Once a ScriptedDialogs exists in a test, the questions are answered without a
 * press.
 */
#include "shell/dialogs.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

#include "support/scripted_dialogs.h"

namespace {

// Presses the button whose text is `label` on the next modal message box.
void press_on_next_box(const QString& label, QStringList* seen) {
    // The zero timer cannot fire until an event loop runs, and the first to run is the box's own.
    // `seen` is a bare pointer, so its list must outlive the box.
    QTimer::singleShot(0, [label, seen] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        // A failed ASSERT here leaves the lambda, not the test that scheduled it.
        ASSERT_NE(box, nullptr);
        // All texts are collected before the click, so `seen` is complete even when the first
        // button matches.
        for (QAbstractButton* b : box->buttons())
            seen->append(b->text());
        for (QAbstractButton* b : box->buttons()) {
            if (b->text() == label) {
                b->click();
                return;
            }
        }
        // With no matching button the box must still be closed, or the test would hang in it.
        box->reject();
    });
}

TEST(Dialogs, RealBoxesSpeakVietnamese) {
    QStringList seen;
    press_on_next_box(QStringLiteral("Không"), &seen);
    EXPECT_FALSE(shell::ask_yes_no(nullptr, "Thoát", "?"));
    EXPECT_EQ(seen, (QStringList{"Có", "Không"}));

    seen.clear();
    press_on_next_box(QStringLiteral("Có"), &seen);
    EXPECT_TRUE(shell::ask_yes_no(nullptr, "Thoát", "?"));

    seen.clear();
    press_on_next_box(QStringLiteral("Đóng"), &seen);
    shell::show_error(nullptr, "Lỗi", "x");
    EXPECT_EQ(seen, QStringList{"Đóng"});
}

TEST(Dialogs, ScriptedProviderRecordsAndAnswers) {
    test_support::ScriptedDialogs dialogs;
    dialogs.queue_answer(true);
    EXPECT_TRUE(shell::ask_yes_no(nullptr, "T", "Q1"));
    // Q1 used up the one queued answer; with the queue empty a yes/no question gets false.
    EXPECT_FALSE(shell::ask_yes_no(nullptr, "T", "Q2"));
    shell::show_warning(nullptr, "Thiếu ảnh", "W");
    // Fatal, because the lines below index element 2.
    ASSERT_EQ(dialogs.shown.size(), 3U);
    EXPECT_EQ(dialogs.shown[2].kind, shell::MessageKind::Warning);
    EXPECT_EQ(dialogs.shown[2].title, "Thiếu ảnh");
}

TEST(Dialogs, SaveQuestionHasThreeVietnameseButtons) {
    QStringList seen;
    press_on_next_box(QStringLiteral("Không lưu"), &seen);
    EXPECT_EQ(shell::ask_save_changes(nullptr, "Lưu", "?"), shell::SaveChoice::Discard);
    EXPECT_EQ(seen, (QStringList{"Lưu", "Không lưu", "Huỷ"}));
    // `seen` is not cleared from here on: it keeps growing, but is not compared again.
    press_on_next_box(QStringLiteral("Lưu"), &seen);
    EXPECT_EQ(shell::ask_save_changes(nullptr, "Lưu", "?"), shell::SaveChoice::Save);
    // Closing the box by Escape or its title bar is "Huỷ": nothing is lost.
    press_on_next_box(QStringLiteral("(none)"), &seen);
    EXPECT_EQ(shell::ask_save_changes(nullptr, "Lưu", "?"), shell::SaveChoice::Cancel);

    test_support::ScriptedDialogs dialogs;
    dialogs.queue_choice(0);
    EXPECT_EQ(shell::ask_save_changes(nullptr, "Lưu", "Q"), shell::SaveChoice::Save);
    // Choice 0 was the first button, Save; the empty queue now gives Cancel.
    EXPECT_EQ(shell::ask_save_changes(nullptr, "Lưu", "Q"), shell::SaveChoice::Cancel);
    ASSERT_EQ(dialogs.shown.size(), 2U);
    EXPECT_EQ(dialogs.shown[0].buttons, (QStringList{"Lưu", "Không lưu", "Huỷ"}));
}

} // namespace
