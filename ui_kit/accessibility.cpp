#include "ui_kit/accessibility.h"

#include <QAbstractScrollArea>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QLabel>
#include <QPoint>
#include <QRect>
#include <QScrollBar>
#include <QString>
#include <QWidget>

namespace ui_kit {

namespace {

constexpr const char* FRAME_PROPERTY = "korv_accessible_frame";

QAccessibleInterface* frame_interface(const QString& key, QObject* object) {
    auto* widget = qobject_cast<QWidget*>(object);
    // Only for the most derived class's key, so that nothing else is asked twice.
    if (widget == nullptr || key != QLatin1String(widget->metaObject()->className()) ||
        !widget->property(FRAME_PROPERTY).toBool())
        return nullptr;
    // QAccessibleWidget names a window by its title.
    return new QAccessibleWidget(widget, QAccessible::Window);
}

// Qt 6.4's own scroll-area interface answers child(i) without checking i: it reads past
// the end of its list of parts. That list shrinks whenever a scroll bar hides, and closing
// a window hides them all, so a screen reader that counted the children just before and
// asks for the last one just after crashes the program. This one answers nothing for a
// child that has gone, and is otherwise the same: the viewport, each shown scroll bar's
// holder, the corner widget if shown.
class ScrollAreaInterface : public QAccessibleWidget {
public:
    explicit ScrollAreaInterface(QAbstractScrollArea* area)
        : QAccessibleWidget(area, QAccessible::Client) {}

    bool isValid() const override {
        return QAccessibleWidget::isValid() && area() != nullptr && area()->viewport() != nullptr;
    }

    int childCount() const override { return static_cast<int>(parts().size()); }

    QAccessibleInterface* child(int index) const override {
        const QWidgetList list = parts();
        if (index < 0 || index >= list.size())
            return nullptr;
        return QAccessible::queryAccessibleInterface(list.at(index));
    }

    int indexOfChild(const QAccessibleInterface* child) const override {
        if (child == nullptr)
            return -1;
        return static_cast<int>(parts().indexOf(qobject_cast<QWidget*>(child->object())));
    }

    QAccessibleInterface* childAt(int x, int y) const override {
        if (area() == nullptr || !area()->isVisible())
            return nullptr;
        for (QWidget* part : parts()) {
            if (QRect(part->mapToGlobal(QPoint(0, 0)), part->size()).contains(x, y))
                return QAccessible::queryAccessibleInterface(part);
        }
        return nullptr;
    }

private:
    QAbstractScrollArea* area() const { return qobject_cast<QAbstractScrollArea*>(object()); }

    QWidgetList parts() const {
        QWidgetList list;
        QAbstractScrollArea* a = area();
        if (a == nullptr)
            return list;
        if (QWidget* viewport = a->viewport())
            list << viewport;
        // A bar counts only inside the holder Qt made for it.
        const struct {
            QScrollBar* bar = nullptr;
            QLatin1String holder;
        } bars[] = {{a->horizontalScrollBar(), QLatin1String("qt_scrollarea_hcontainer")},
                    {a->verticalScrollBar(), QLatin1String("qt_scrollarea_vcontainer")}};
        for (const auto& [bar, holder] : bars) {
            if (bar != nullptr && bar->isVisible() && bar->parentWidget() != nullptr &&
                bar->parentWidget()->objectName() == holder)
                list << bar->parentWidget();
        }
        if (QWidget* corner = a->cornerWidget(); corner != nullptr && corner->isVisible())
            list << corner;
        return list;
    }
};

QAccessibleInterface* scroll_area_interface(const QString& key, QObject* object) {
    // The two keys Qt's own factory answers with its scroll-area interface; the views with
    // interfaces of their own (text edits, lists, tables) are answered under their own key
    // first, since the class hierarchy is walked from the most derived.
    if (key != QLatin1String("QScrollArea") && key != QLatin1String("QAbstractScrollArea"))
        return nullptr;
    auto* area = qobject_cast<QAbstractScrollArea*>(object);
    return area != nullptr ? new ScrollAreaInterface(area) : nullptr;
}

// The property that marks a label whose changes are announced: "alert" for a refusal,
// "notice" for the rest.
constexpr const char* ANNOUNCED = "korv_announced";

// A label read as an alert or a notification, named by what it shows.
class AnnouncedLabel : public QAccessibleWidget {
public:
    explicit AnnouncedLabel(QLabel* label)
        : QAccessibleWidget(label, QAccessible::Notification) {}
    QAccessible::Role role() const override {
        return widget()->property(ANNOUNCED).toString() == QLatin1String("alert")
                   ? QAccessible::AlertMessage
                   : QAccessible::Notification;
    }
    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name)
            return static_cast<const QLabel*>(widget())->text();
        return QAccessibleWidget::text(t);
    }
};

QAccessibleInterface* announced_label(const QString& key, QObject* object) {
    auto* label = qobject_cast<QLabel*>(object);
    // Only for the most derived class's key, so that nothing else is asked twice.
    if (label == nullptr || key != QLatin1String(label->metaObject()->className()) ||
        !label->property(ANNOUNCED).isValid())
        return nullptr;
    return new AnnouncedLabel(label);
}

} // namespace

void make_announced(QLabel* label, const QString& what) {
    static const bool installed = [] {
        QAccessible::installFactory(announced_label);
        return true;
    }();
    (void)installed;
    label->setTextFormat(Qt::PlainText);
    label->setProperty(ANNOUNCED, QStringLiteral("notice"));
    // A label given its text when made has had Qt's interface made already: that one goes,
    // and the next query makes the announced one.
    if (QAccessibleInterface* made = QAccessible::queryAccessibleInterface(label);
        made != nullptr && dynamic_cast<AnnouncedLabel*>(made) == nullptr)
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(made));
    // Described, not named: the name is what the label shows now.
    label->setAccessibleName(QString());
    label->setAccessibleDescription(what);
}

void announce(QLabel* label, bool alert) {
    label->setProperty(ANNOUNCED, alert ? QStringLiteral("alert") : QStringLiteral("notice"));
    if (label->text().isEmpty())
        return;
    // AT-SPI presents a notification or alert that shows itself; the other bridges take the
    // alert event.
    QAccessibleEvent shown(label, QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&shown);
    QAccessibleEvent spoken(label, QAccessible::Alert);
    QAccessible::updateAccessibility(&spoken);
}

void say(QLabel* label, const QString& text, bool alert) {
    label->setText(text);
    announce(label, alert);
}

void install_accessible_interfaces() {
    // Factories installed later are asked first: these come before Qt's own.
    static const bool installed = [] {
        QAccessible::installFactory(scroll_area_interface);
        QAccessible::installFactory(frame_interface);
        return true;
    }();
    (void)installed;
}

void expose_as_frame(QWidget* window) {
    install_accessible_interfaces();
    window->setProperty(FRAME_PROPERTY, true);
}

void name_by_text(QLabel* label, const QString& what) {
    // Qt names a label by its text unless an accessible name is set.
    label->setAccessibleName(QString());
    label->setAccessibleDescription(what);
}

} // namespace ui_kit
