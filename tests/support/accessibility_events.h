#pragma once
// Records the accessibility events the program sends while a test runs, as a screen
// reader's bridge would receive them.

#include <QAccessible>
#include <QObject>
#include <QPointer>
#include <QTest>

#include <vector>

namespace test_support {

// Whether the bridge came on: it does once it reaches the accessibility bus, and without it
// Qt sends nothing, so nothing a test checks could fail.
inline bool wait_for_bridge() {
    for (int i = 0; i < 100 && !QAccessible::isActive(); ++i)
        QTest::qWait(50);
    return QAccessible::isActive();
}

class AccessibilityEvents {
public:
    // Qt sends nothing while no bridge is active (the offscreen platform has none): run on a
    // real screen with the bridge on, and see that QAccessible::isActive() holds.
    AccessibilityEvents() {
        events().clear();
        QAccessible::installUpdateHandler(record);
    }
    ~AccessibilityEvents() { QAccessible::installUpdateHandler(nullptr); }
    AccessibilityEvents(const AccessibilityEvents&) = delete;
    AccessibilityEvents& operator=(const AccessibilityEvents&) = delete;

    void clear() { events().clear(); }
    // Events of `type` sent for `object` itself.
    int count(QAccessible::Event type, const QObject* object) const {
        int n = 0;
        for (const Sent& s : events())
            n += s.type == type && s.object == object ? 1 : 0;
        return n;
    }

private:
    struct Sent {
        QAccessible::Event type;
        QPointer<QObject> object;
    };
    static std::vector<Sent>& events() {
        static std::vector<Sent> sent;
        return sent;
    }
    static void record(QAccessibleEvent* event) {
        events().push_back({event->type(), event->object()});
    }
};

} // namespace test_support
