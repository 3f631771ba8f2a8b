#pragma once
// A citation exactly as the annex data states the item, for tests where a case file's
// citations are checked against the annex.

#include "annex/annex_data.h"
#include "annex/citation.h"

namespace korv_test {

// Chương 7, mục III.1.2 (the arm cut off from its middle third down), as in the annex.
inline annex::Citation annex_arm_citation() {
    return annex::citation_of(*annex::Annex::builtin().find(QStringLiteral("7.III.1.2")));
}

} // namespace korv_test
