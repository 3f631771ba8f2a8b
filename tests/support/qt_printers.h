#pragma once
// Readable gtest output for Qt strings and step rows.

#include <QString>

#include <ostream>

#include "main_window/step_rows.h"

inline void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}

namespace main_window {
inline void PrintTo(const StepRow& r, std::ostream* os) {
    *os << '{' << r.text.toStdString() << (r.bold ? ", bold, " : ", normal, ") << r.fg.toStdString()
        << ", " << r.bg.toStdString();
    if (r.step > 0)
        *os << ", step " << r.step;
    *os << '}';
}
} // namespace main_window
