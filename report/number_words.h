#pragma once
// Whole percentages written out in Vietnamese words, as a written conclusion states them.

#include <QString>

namespace report {

// 0..100 in lower-case words: "không", "mười lăm", "hai mươi mốt", "một trăm".
// Empty for a number outside 0..100.
QString number_words(int n);
// number_words(n) + " phần trăm".
QString percent_words(int n);

} // namespace report
