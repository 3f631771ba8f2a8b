#include "main_window/field_guard.h"

#include <QLineEdit>
#include <QToolTip>
#include <QValidator>

#include <limits>

namespace main_window {

namespace {

// Invalid past the limit: the line edit then undoes the whole edit and reports it.
class LengthValidator final : public QValidator {
public:
    using QValidator::QValidator;
    State validate(QString& input, int&) const override {
        return input.size() > GRID_FIELD_MAX_CHARS ? Invalid : Acceptable;
    }
};

} // namespace

void guard_field_length(QLineEdit* field) {
    // Qt's own limit would cut first; the validator must see the whole text.
    field->setMaxLength(std::numeric_limits<int>::max());
    field->setValidator(new LengthValidator(field));
    QObject::connect(field, &QLineEdit::inputRejected, field, [field] {
        field->setProperty(FIELD_REFUSED_PROPERTY, true);
        field->setToolTip(FIELD_REFUSED_TEXT);
        QToolTip::showText(field->mapToGlobal(QPoint(0, field->height())), FIELD_REFUSED_TEXT,
                           field);
    });
    QObject::connect(field, &QLineEdit::textChanged, field, [field] {
        if (field->property(FIELD_REFUSED_PROPERTY).toBool()) {
            field->setProperty(FIELD_REFUSED_PROPERTY, false);
            field->setToolTip(QString());
        }
    });
}

} // namespace main_window
