#pragma once
// Mnemonics for labels built from data (the case-details form): each gets a letter of its
// own, so Alt and that letter reaches its field.

#include <QString>

namespace ui_kit {

// `text` with "&" before the first letter not in `taken` (upper case; the letter chosen is
// added): word-initial letters first, then any other. Only A–Z and 0–9, which every keyboard
// types without a dead key. `text` is returned unchanged when every letter is taken or it
// already has a mnemonic.
QString with_mnemonic(const QString& text, QString& taken);

} // namespace ui_kit
