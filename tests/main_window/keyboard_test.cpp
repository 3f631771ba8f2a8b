// The main window by keyboard alone: Enter computes, every button and menu item has its
// letter, the commands without one get shortcuts, the case-details labels reach their fields.
#include "main_window/main_window.h"

#include <QApplication>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QSet>
#include <QTabWidget>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include "main_window/case_details_dialog.h"
#include "support/main_window_parts.h"
#include "support/scripted_dialogs.h"

namespace {

using main_window::CaseCommand;
using main_window::MainButton;
using main_window::MainWindow;

// Written out by hand, so a new button gets the checks on its letter and tooltip only once it is
// added here.
constexpr MainButton ALL_BUTTONS[] = {MainButton::Total,    MainButton::ClearAll,
                                      MainButton::Steps,    MainButton::Advanced,
                                      MainButton::Circular, MainButton::Lookup};

// Gives the key sequence of the letter after "&", such as Alt+R for "T&ra Cứu", in the form shown
// to the user. A text without "&" gives an empty string, which the tests take to mean that it has
// no letter.
QString keys_of(const QString& text) {
    return QKeySequence::mnemonic(text).toString(QKeySequence::NativeText);
}

// Each test gets its own active window, because focus and shortcuts do not work in an inactive
// one.
class KeyboardTest : public ::testing::Test {
protected:
    void SetUp() override {
        window = new MainWindow;
        alive = window;
        window->show();
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    }
    // Deleting through the QPointer is harmless if the window has already gone, as it then holds
    // null. This runs before the members are destroyed, so `dialogs` still exists while the window
    // is taken down.
    void TearDown() override { delete alive.data(); }

    QLineEdit* field(std::size_t i) const { return korv_test::grid_fields(*window).at(i); }
    QString result() const { return korv_test::result_label(*window)->text(); }

    test_support::ScriptedDialogs dialogs;
    MainWindow* window = nullptr;
    QPointer<MainWindow> alive;
};

// The button's outcome is recorded first and then used as the expected value for both Enter keys,
// so the test does not depend on how the total is calculated.
TEST_F(KeyboardTest, EnterInAGridFieldComputesAsTheTotalButtonDoes) {
    field(0)->setText(QStringLiteral("30"));
    field(1)->setText(QStringLiteral("20"));
    field(2)->setText(QStringLiteral("3O")); // a typo: marked, as the button marks it
    window->button(MainButton::Total)->click();
    const QString by_button = result();
    const QString skipped_by_button = korv_test::skipped_label(*window)->text();
    // If the button had left the starting text in place, a key that did nothing would match it, so
    // the comparison needs a result that differs from it.
    ASSERT_NE(by_button, QStringLiteral("0.00 %"));
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter}) {
        SCOPED_TRACE(key);
        // Clearing puts the result back to its start, so an equal text afterwards can only come
        // from a new calculation by the key.
        window->clear_all();
        ASSERT_EQ(result(), QStringLiteral("0.00 %"));
        field(0)->setText(QStringLiteral("30"));
        field(1)->setText(QStringLiteral("20"));
        field(2)->setText(QStringLiteral("3O"));
        field(1)->setFocus();
        // Key_Enter is the key of the numeric pad and Key_Return the main one. The pad's key is
        // sent with the keypad modifier, as a real keyboard would send it.
        QTest::keyClick(field(1), key, key == Qt::Key_Enter ? Qt::KeypadModifier
                                                             : Qt::NoModifier);
        EXPECT_EQ(result(), by_button);
        EXPECT_EQ(korv_test::skipped_label(*window)->text(), skipped_by_button);
        // The focus stays in the field, so typing goes on there.
        EXPECT_EQ(QApplication::focusWidget(), field(1));
    }
}

TEST_F(KeyboardTest, SixButtonsHaveTheirOwnLettersShownInTheirTooltips) {
    QSet<QString> letters;
    // Menu titles and buttons answer to the same kind of key in one window, so the titles' letters
    // are collected first and a button that repeats one fails. Each button then adds its own
    // letter for the buttons after it.
    for (QAction* top : window->menu_bar()->actions())
        letters.insert(keys_of(top->text()));
    for (const MainButton which : ALL_BUTTONS) {
        QPushButton* b = window->button(which);
        const QString keys = keys_of(b->text());
        SCOPED_TRACE(b->text().toStdString());
        ASSERT_FALSE(keys.isEmpty());
        EXPECT_FALSE(letters.contains(keys)) << "shared with a menu or another button";
        letters.insert(keys);
        // The tooltip must contain the same native form that keys_of() returns, not just the bare
        // letter.
        EXPECT_TRUE(b->toolTip().contains(keys)) << b->toolTip().toStdString();
        // The name read aloud has no "&".
        EXPECT_FALSE(QString(b->text()).remove(QLatin1Char('&')).isEmpty());
    }
    // The letter presses the button from a grid field.
    field(0)->setText(QStringLiteral("25"));
    field(0)->setFocus();
    const QKeySequence total = QKeySequence::mnemonic(window->button(MainButton::Total)->text());
    QSignalSpy clicked(window->button(MainButton::Total), &QPushButton::clicked);
    QTest::keySequence(field(0), total);
    // Pressing a button by its letter animates the press, and clicked follows a moment later. The
    // count covers a signal that has already come, since wait() alone would look only for a
    // further one.
    EXPECT_TRUE(clicked.count() == 1 || clicked.wait(1000));
    EXPECT_EQ(result(), QStringLiteral("25.00 %"));
}

TEST_F(KeyboardTest, EveryMenuItemHasALetterOfItsOwnInItsMenu) {
    QSet<QString> titles;
    for (QAction* top : window->menu_bar()->actions()) {
        const QString title_keys = keys_of(top->text());
        EXPECT_FALSE(title_keys.isEmpty()) << top->text().toStdString();
        EXPECT_FALSE(titles.contains(title_keys)) << top->text().toStdString();
        titles.insert(title_keys);
        // Letters of items matter only while their menu is open, so each menu starts with an empty
        // set and two menus may use the same letter.
        QSet<QString> in_menu;
        for (QAction* item : top->menu()->actions()) {
            if (item->isSeparator())
                continue;
            const QString keys = keys_of(item->text());
            EXPECT_FALSE(keys.isEmpty()) << item->text().toStdString();
            EXPECT_FALSE(in_menu.contains(keys)) << item->text().toStdString();
            in_menu.insert(keys);
        }
        // The set holds distinct letters, so this asks for at least three lettered items and keeps
        // an empty menu from passing unnoticed.
        EXPECT_GE(in_menu.size(), 3);
    }
}

TEST_F(KeyboardTest, ExportAndCaseDetailsShortcutsWorkFromAGridField) {
    for (const CaseCommand which : {CaseCommand::ExportPdf, CaseCommand::CaseDetails})
        EXPECT_FALSE(window->command(which)->shortcut().isEmpty());
    field(0)->setText(QStringLiteral("12"));
    field(0)->setFocus();
    // The scripted dialogs record the request for a file, so the test can read its kind and title
    // without a real file dialog.
    QTest::keySequence(field(0), window->command(CaseCommand::ExportPdf)->shortcut());
    ASSERT_EQ(dialogs.file_requests.size(), 1u);
    EXPECT_EQ(dialogs.file_requests[0].first, ui_kit::FileAction::Save);
    EXPECT_EQ(dialogs.file_requests[0].second, QStringLiteral("Xuất PDF"));
    // The field kept its text: the keys went to the command, not into the field.
    EXPECT_EQ(field(0)->text(), QStringLiteral("12"));

    QTest::keySequence(field(0), window->command(CaseCommand::CaseDetails)->shortcut());
    // The dialog is looked for straight after the keys, which works because opening it does not
    // block the caller.
    auto* details = window->findChild<main_window::CaseDetailsDialog*>();
    ASSERT_NE(details, nullptr);
    EXPECT_TRUE(details->isVisible());
    details->reject();
}

TEST_F(KeyboardTest, CaseDetailsLabelsHaveLettersThatReachTheirFields) {
    main_window::CaseDetailsDialog dialog(case_model::CaseDetails{});
    dialog.show();
    dialog.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    auto* tabs = dialog.findChild<QTabWidget*>();
    ASSERT_NE(tabs, nullptr);
    int labels = 0;
    // Each section's letters are its own.
    for (int tab = 0; tab < tabs->count(); ++tab) {
        // A label's letter works only while it is visible, so each section has to be brought to
        // the front before its labels are tried.
        tabs->setCurrentIndex(tab);
        QSet<QString> letters;
        for (QLabel* label : tabs->widget(tab)->findChildren<QLabel*>()) {
            // A label without a buddy leads to no field and needs no letter. The count at the end
            // makes sure that a field's label has not been skipped here for lack of a buddy.
            if (label->buddy() == nullptr)
                continue;
            ++labels;
            SCOPED_TRACE(label->text().toStdString());
            const QKeySequence keys = QKeySequence::mnemonic(label->text());
            ASSERT_FALSE(keys.isEmpty());
            EXPECT_FALSE(letters.contains(keys.toString())) << "shared with another label";
            letters.insert(keys.toString());
            // The keys go to the dialog and not to the field, so it is the label that has to move
            // the focus to its buddy.
            QTest::keySequence(&dialog, keys);
            EXPECT_EQ(QApplication::focusWidget(), label->buddy());
            // The field's name read aloud is the label without "&" and colon.
            EXPECT_EQ(label->buddy()->accessibleName() + QLatin1Char(':'),
                      QString(label->text()).remove(QLatin1Char('&')));
        }
    }
    // Every detail of the form, and the kind of assessment, has a label that reaches it.
    EXPECT_EQ(labels, static_cast<int>(case_model::detail_fields().size()) + 1);
}

} // namespace
