#include "ui_kit/accessibility.h"

#include <QAbstractScrollArea>
#include <QAccessible>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

// What a screen reader reads of a scroll area: its parts in order, each found again by
// index.
std::vector<QObject*> parts_of(QAccessibleInterface* iface) {
    std::vector<QObject*> parts;
    for (int i = 0; i < iface->childCount(); ++i) {
        QAccessibleInterface* child = iface->child(i);
        parts.push_back(child != nullptr ? child->object() : nullptr);
        if (child != nullptr) {
            EXPECT_EQ(iface->indexOfChild(child), i);
        }
    }
    return parts;
}

// A screen reader counts a scroll area's children, then asks for each; the scroll bars
// hiding in between leave fewer, and the children asked for past the new end must come
// back empty instead of being read from beyond the list.
TEST(ScrollAreaAccessible, ChildrenGoneWithTheScrollBarsAreAnsweredWithNothing) {
    ui_kit::install_accessible_interfaces();
    const struct {
        const char* kind;
        std::function<QAbstractScrollArea*(QWidget*)> make;
    } cases[] = {
        {"a scroll area of rows",
         [](QWidget* parent) {
             auto* area = new QScrollArea(parent);
             auto* rows = new QWidget;
             auto* layout = new QVBoxLayout(rows);
             for (int i = 0; i < 40; ++i) {
                 auto* row = new QLabel(QStringLiteral("Dòng %1 của danh sách").arg(i), rows);
                 row->setWordWrap(true);
                 layout->addWidget(row);
             }
             area->setWidget(rows);
             return area;
         }},
        {"a view drawn by itself",
         [](QWidget* parent) {
             return new QAbstractScrollArea(parent);
         }},
    };
    // The bars go with the window, or while it stays (the content has come to fit).
    const struct {
        const char* how;
        std::function<void(QWidget*, QAbstractScrollArea*)> hide_bars;
    } goings[] = {
        {"the window closes",
         [](QWidget* window, QAbstractScrollArea*) {
             window->hide();
         }},
        {"the bars are no longer needed",
         [](QWidget*, QAbstractScrollArea* area) {
             area->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
             area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
         }},
    };
    for (const auto& c : cases) {
        for (const auto& going : goings) {
            SCOPED_TRACE(std::string(c.kind) + ", " + going.how);
            QWidget window;
            window.resize(300, 200);
            auto* layout = new QVBoxLayout(&window);
            QAbstractScrollArea* area = c.make(&window);
            area->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
            area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
            layout->addWidget(area);
            window.show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

            QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(area);
            ASSERT_NE(iface, nullptr);
            EXPECT_EQ(iface->role(), QAccessible::Client);
            const std::vector<QObject*> shown{area->viewport(),
                                              area->horizontalScrollBar()->parentWidget(),
                                              area->verticalScrollBar()->parentWidget()};
            EXPECT_EQ(parts_of(iface), shown);
            const int counted = iface->childCount();

            going.hide_bars(&window, area);
            EXPECT_EQ(parts_of(iface), std::vector<QObject*>{area->viewport()});
            for (int index = 1; index <= counted; ++index)
                EXPECT_EQ(iface->child(index), nullptr) << "child " << index;
            EXPECT_EQ(iface->child(-1), nullptr);
        }
    }
}

} // namespace
