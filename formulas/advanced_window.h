#pragma once
// The formulas window "CÔNG THỨC TỔNG HỢP".

#include <QWidget>

namespace formulas {

class AdvancedWindow : public QWidget {
    Q_OBJECT
public:
    explicit AdvancedWindow(QWidget* master);
};

} // namespace formulas
