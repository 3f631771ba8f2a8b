#pragma once
// The item the tests and the screenshots cite when any real item will do.

#include "annex/citation.h"

namespace korv_test {

// Chương 7, mục III.1.2: an arm cut off at its middle third, rated 61 - 65%.
inline annex::Citation arm_citation() {
    annex::Citation c;
    c.item_id = QStringLiteral("7.III.1.2");
    c.chapter = 7;
    c.code = QStringLiteral("III.1.2");
    c.text = QStringLiteral("Cụt 1/3 giữa cánh tay");
    c.rate_text = QStringLiteral("61 - 65");
    return c;
}

} // namespace korv_test
