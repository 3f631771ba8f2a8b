#include "ui_kit/accessibility.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QLabel>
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

void expose_as_frame(QWidget* window) {
    static const bool installed = [] {
        QAccessible::installFactory(frame_interface);
        return true;
    }();
    (void)installed;
    window->setProperty(FRAME_PROPERTY, true);
}

void name_by_text(QLabel* label, const QString& what) {
    // Qt names a label by its text unless an accessible name is set.
    label->setAccessibleName(QString());
    label->setAccessibleDescription(what);
}

} // namespace ui_kit
