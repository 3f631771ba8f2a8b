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

// A screen reader counts a scroll area's children, then asks for each; the window closing
// in between hides the scroll bars, and the children asked for past the new end must come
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
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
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

        window.hide();
        EXPECT_EQ(parts_of(iface), std::vector<QObject*>{area->viewport()});
        for (int index = 1; index <= counted; ++index)
            EXPECT_EQ(iface->child(index), nullptr) << "child " << index;
        EXPECT_EQ(iface->child(-1), nullptr);
    }
}

} // namespace
