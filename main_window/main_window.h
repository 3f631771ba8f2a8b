#pragma once
// The program's first window: the grid of 30 injury percentages.

#include <QWidget>

namespace main_window {

class MainWindow : public QWidget {
    Q_OBJECT
public:
    explicit MainWindow(QWidget* parent = nullptr);
};

} // namespace main_window
