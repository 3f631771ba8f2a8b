// Announced labels as screen readers see them: named by what they show, described by what
// they are, a refusal read as an alert. (That each change is spoken is seen on the bus, in
// main_window.announcements.)
#include <QAccessible>
#include <QLabel>

#include <gtest/gtest.h>

#include "ui_kit/accessibility.h"
#include "ui_kit/wrap_label.h"

namespace {

TEST(Announced, ALabelIsNamedByItsTextAndAlertsOnlyForARefusal) {
    QLabel plain;
    ui_kit::WrapLabel wrapping(QString(), 200);
    for (QLabel* label : {&plain, static_cast<QLabel*>(&wrapping)}) {
        SCOPED_TRACE(label->metaObject()->className());
        label->setAccessibleName(QStringLiteral("cũ"));
        ui_kit::make_announced(label, QStringLiteral("Kết quả"));
        QAccessibleInterface* heard = QAccessible::queryAccessibleInterface(label);
        ASSERT_NE(heard, nullptr);

        ui_kit::say(label, QStringLiteral("Tỷ lệ: 6%"));
        EXPECT_EQ(heard->role(), QAccessible::Notification);
        EXPECT_EQ(heard->text(QAccessible::Name), QStringLiteral("Tỷ lệ: 6%"));
        EXPECT_EQ(heard->text(QAccessible::Description), QStringLiteral("Kết quả"));
        EXPECT_EQ(label->textFormat(), Qt::PlainText);

        ui_kit::say(label, QStringLiteral("Chưa có diện tích để tính tỷ lệ."), true);
        EXPECT_EQ(heard->role(), QAccessible::AlertMessage);
        EXPECT_EQ(heard->text(QAccessible::Name),
                  QStringLiteral("Chưa có diện tích để tính tỷ lệ."));
        ui_kit::say(label, QStringLiteral("Tỷ lệ: 2%"));
        EXPECT_EQ(heard->role(), QAccessible::Notification);
    }
}

TEST(Announced, AnUnmarkedLabelKeepsQtsInterface) {
    QLabel label(QStringLiteral("Tổng"));
    QAccessibleInterface* plain = QAccessible::queryAccessibleInterface(&label);
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->role(), QAccessible::StaticText);
}

} // namespace
