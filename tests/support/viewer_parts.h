/*
 * Lets tests reach the viewer window's widgets through Qt's object tree, without access to the
 * window's members. The named accessors go through part, which fixes both the object name and the
 * expected class; chapter_cards searches by class alone and reports no failure.
 */
#pragma once
// The viewer window's parts, found by their object names as any tool would find them.

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollArea>

#include <map>

#include <gtest/gtest.h>

#include "viewer/chapter_card.h"
#include "viewer/chapter_scrollbar.h"
#include "viewer/page_view.h"

namespace viewer_parts {

// findChild searches all levels and needs both the name and the class T to match, so a widget that
// keeps its name but changes to an unrelated class also gives null. EXPECT_NE does not end the
// test: the caller still receives the null pointer.
template <typename T> T* part(const QWidget* window, const char* name) {
    T* found = window->findChild<T*>(QLatin1String(name));
    EXPECT_NE(found, nullptr) << "no " << name;
    return found;
}

inline viewer::PageView* canvas(const QWidget* w) {
    return part<viewer::PageView>(w, "TT22Canvas");
}
inline QLineEdit* query_entry(const QWidget* w) {
    return part<QLineEdit>(w, "TT22Query");
}
inline QLabel* status(const QWidget* w) {
    return part<QLabel>(w, "TT22Status");
}
inline QLabel* zoom_label(const QWidget* w) {
    return part<QLabel>(w, "TT22Zoom");
}
inline QLabel* current_chapter_label(const QWidget* w) {
    return part<QLabel>(w, "TT22CurrentChapter");
}
inline QListWidget* other_list(const QWidget* w) {
    return part<QListWidget>(w, "TT22OtherHits");
}
inline QPushButton* lookup_button(const QWidget* w) {
    return part<QPushButton>(w, "TT22Lookup");
}
inline QScrollArea* chapter_canvas(const QWidget* w) {
    return part<QScrollArea>(w, "TT22ChapterCanvas");
}
inline QWidget* chapter_inner(const QWidget* w) {
    return part<QWidget>(w, "TT22ChapterInner");
}
inline viewer::BlueChapterScrollbar* chapter_scrollbar(const QWidget* w) {
    return part<viewer::BlueChapterScrollbar>(w, "TT22ChapterScrollbar");
}
// The chapter cards by the chapter names they show.
inline std::map<QString, viewer::RoundedChapterCard*> chapter_cards(const QWidget* w) {
    std::map<QString, viewer::RoundedChapterCard*> cards;
    // Two cards with the same text share one entry, which holds the later one found.
    for (viewer::RoundedChapterCard* card : w->findChildren<viewer::RoundedChapterCard*>())
        cards[card->text()] = card;
    return cards;
}

} // namespace viewer_parts
