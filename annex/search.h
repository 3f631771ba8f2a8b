#pragma once
// Searching the annex items by words (in any order, diacritics optional) or by code.

#include <QString>
#include <QStringView>

#include <vector>

#include "annex/annex_data.h"

namespace annex {

struct Hit {
    int item = 0;         // index into Annex::items()
    bool in_text = false; // every word is in the item's own text (not only in its path)
};

// Items whose text or headings hold every word of the query (each at the start of one of
// their words, so that a word being typed already finds; case, diacritics left out and
// dashes between words do not matter), those with every word in their own text first, each
// group in chapter and source order. Codes are no words: only a query that is a code
// ("III.1.2", "7 III.1.2", "10 xv") finds the items of that code instead. A numeral alone
// ("vi") is a word.
std::vector<Hit> search(const Annex& annex, QStringView query);

// Lower case without diacritics ("Gãy Đùi" -> "gay dui"), NFC or NFD alike.
QString fold(QStringView text);
// Lower case NFC with the diacritics kept: what a word typed with diacritics is matched in.
QString lower_nfc(QStringView text);
// Whether the word carries a diacritic (or "đ"), so it is matched exactly.
bool has_diacritics(QStringView word);

} // namespace annex
