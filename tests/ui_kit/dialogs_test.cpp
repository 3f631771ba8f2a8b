#include "ui_kit/dialogs.h"

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

#include <gtest/gtest.h>

#include "support/scripted_dialogs.h"
#include "engine/text_excerpt.h"

namespace {

// Presses the button whose text is `label` on the next modal message box.
void press_on_next_box(const QString& label, QStringList* seen) {
    // Must be queued before the call that opens the box, since that call blocks until the box
    // closes. `seen` is written through a pointer at that later time, so the list has to outlive
    // the box.
    QTimer::singleShot(0, [label, seen] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        for (QAbstractButton* b : box->buttons())
            seen->append(b->text());
        // The texts are all collected before this loop, because a click closes the box and returns
        // at once.
        for (QAbstractButton* b : box->buttons()) {
            if (b->text() == label) {
                b->click();
                return;
            }
        }
        // Without a matching label the box is still closed; otherwise its event loop would keep
        // the test waiting.
        box->reject();
    });
}

TEST(Dialogs, RealBoxesSpeakVietnamese) {
    QStringList seen;
    press_on_next_box(QStringLiteral("Không"), &seen);
    EXPECT_FALSE(ui_kit::ask_yes_no(nullptr, "Thoát", "?"));
    EXPECT_EQ(seen, (QStringList{"Có", "Không"}));

    // The helper appends, so a list used again for an exact comparison has to be emptied first.
    seen.clear();
    press_on_next_box(QStringLiteral("Có"), &seen);
    EXPECT_TRUE(ui_kit::ask_yes_no(nullptr, "Thoát", "?"));

    seen.clear();
    press_on_next_box(QStringLiteral("Đóng"), &seen);
    ui_kit::show_error(nullptr, "Lỗi", "x");
    EXPECT_EQ(seen, QStringList{"Đóng"});
}

// What a real box shows: its text label, whether that label reads markup, and where the
// box lies.
struct BoxSeen {
    // Set only once the callback has found a message box, so a test can tell an empty label from a
    // box that never came.
    bool shown = false;
    QString label_text;
    Qt::TextFormat format = Qt::AutoText;
    bool label_is_rich = false;
    QRect frame;
    // In global coordinates, to be compared with the screen's rectangle.
    QRect button;
};

void inspect_next_box(BoxSeen* seen) {
    QTimer::singleShot(0, [seen] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        seen->shown = true;
        // The object name QMessageBox gives its text label. If no such label is found, the fields
        // keep their defaults and the text comparison fails.
        if (auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"))) {
            seen->label_text = label->text();
            seen->format = label->textFormat();
            // A label showing markup keeps its text in a document of its own.
            seen->label_is_rich =
                label->textFormat() == Qt::RichText ||
                (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(label->text()));
        }
        seen->frame = box->frameGeometry();
        if (!box->buttons().isEmpty()) {
            QAbstractButton* b = box->buttons().first();
            seen->button = QRect(b->mapToGlobal(QPoint(0, 0)), b->size());
        }
        // Ends the box's event loop, so that the blocking call in the test returns.
        box->reject();
    });
}

TEST(Dialogs, RealBoxesShowMarkupAsTypedAndStayOnTheScreen) {
    // 32000 characters are shortened before they go into the message, which keeps the box low
    // enough for the screen check below.
    const QString long_quote = QStringLiteral("Không đọc được số từ chuỗi: '%1'")
                                   .arg(engine::quoted_excerpt(QString(32000, u'x')));
    for (const QString& text :
         {QStringLiteral("Không đọc được số từ chuỗi: '<b>5</b><img src=\"/tmp/x.png\">'"),
          QStringLiteral("<html><i>x</i></html>"), long_quote}) {
        SCOPED_TRACE(text.left(60).toStdString());
        BoxSeen seen;
        inspect_next_box(&seen);
        ui_kit::show_error(nullptr, QStringLiteral("Lỗi"), text);
        ASSERT_TRUE(seen.shown);
        EXPECT_EQ(seen.label_text, text);
        EXPECT_EQ(seen.format, Qt::PlainText);
        EXPECT_FALSE(seen.label_is_rich);
        const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
        EXPECT_LE(seen.frame.height(), screen.height());
        EXPECT_TRUE(screen.contains(seen.button)) << "the button is off the screen";
    }
}

TEST(Dialogs, QuotedTextIsCutWithAnEllipsis) {
    using engine::quoted_excerpt;
    EXPECT_EQ(quoted_excerpt(u"xương sọ"), QStringLiteral("xương sọ"));
    // The limit is inclusive: a text of exactly that length stays as it is, and one character more
    // brings the ellipsis. The ellipsis is not counted, so a limit of 3 gives three digits and the
    // sign.
    const QString exact(engine::QUOTE_MAX_CHARS, u'a');
    EXPECT_EQ(quoted_excerpt(exact), exact);
    EXPECT_EQ(quoted_excerpt(QString(exact + u'b')), exact + QChar(0x2026));
    EXPECT_EQ(quoted_excerpt(QString(32000, u'5'), 3), QStringLiteral("555…"));
    // A character outside the BMP is kept whole or dropped whole.
    const QString emoji = QString::fromUcs4(U"ab\U0001F600c");
    // The emoji is two UTF-16 units, the third and fourth of the string. A limit of 3 would split
    // the pair, so only "ab" stays; a limit of 4 takes it whole and drops the "c".
    EXPECT_EQ(quoted_excerpt(emoji, 3), QStringLiteral("ab…"));
    EXPECT_EQ(quoted_excerpt(emoji, 4), QString::fromUcs4(U"ab\U0001F600…"));
}

TEST(Dialogs, ScriptedProviderRecordsAndAnswers) {
    test_support::ScriptedDialogs dialogs;
    // One answer for two questions: the first takes it, and the second finds the queue empty and
    // gets false.
    dialogs.queue_answer(true);
    EXPECT_TRUE(ui_kit::ask_yes_no(nullptr, "T", "Q1"));
    EXPECT_FALSE(ui_kit::ask_yes_no(nullptr, "T", "Q2"));
    ui_kit::show_warning(nullptr, "Thiếu ảnh", "W");
    ASSERT_EQ(dialogs.shown.size(), 3U);
    EXPECT_EQ(dialogs.shown[2].kind, ui_kit::MessageKind::Warning);
    EXPECT_EQ(dialogs.shown[2].title, "Thiếu ảnh");
}

TEST(Dialogs, SaveQuestionHasThreeVietnameseButtons) {
    QStringList seen;
    press_on_next_box(QStringLiteral("Không lưu"), &seen);
    EXPECT_EQ(ui_kit::ask_save_changes(nullptr, "Lưu", "?"), ui_kit::SaveChoice::Discard);
    EXPECT_EQ(seen, (QStringList{"Lưu", "Không lưu", "Huỷ"}));
    press_on_next_box(QStringLiteral("Lưu"), &seen);
    EXPECT_EQ(ui_kit::ask_save_changes(nullptr, "Lưu", "?"), ui_kit::SaveChoice::Save);
    // Closing the box by Escape or its title bar is "Huỷ": nothing is lost.
    press_on_next_box(QStringLiteral("(none)"), &seen);
    // No button has this label, so the helper falls through to reject().
    EXPECT_EQ(ui_kit::ask_save_changes(nullptr, "Lưu", "?"), ui_kit::SaveChoice::Cancel);

    test_support::ScriptedDialogs dialogs;
    // Index 0 is the first button, "Lưu". The second question has no queued choice left and comes
    // back as Cancel.
    dialogs.queue_choice(0);
    EXPECT_EQ(ui_kit::ask_save_changes(nullptr, "Lưu", "Q"), ui_kit::SaveChoice::Save);
    EXPECT_EQ(ui_kit::ask_save_changes(nullptr, "Lưu", "Q"), ui_kit::SaveChoice::Cancel);
    ASSERT_EQ(dialogs.shown.size(), 2U);
    EXPECT_EQ(dialogs.shown[0].buttons, (QStringList{"Lưu", "Không lưu", "Huỷ"}));
}

} // namespace
