#pragma once
// Fonts of the program: Segoe UI (Consolas for result boxes) where installed, with
// fallbacks that cover Vietnamese everywhere else.

#include <QFont>
#include <QString>
#include <QStringList>

namespace imaging {

// Registers the fonts shipped in a "fonts" folder of the first of `dirs` that has one (the
// Windows program ships DejaVu there, so its windows never depend on what is installed).
// Returns how many font files were added.
int load_shipped_fonts(const QStringList& dirs);

// Family list for a proportional UI font, best first.
QStringList ui_font_families();
// Family list for the monospaced result font, best first.
QStringList mono_font_families();

QFont ui_font(int point_size, bool bold = false);

// Width of `chars` characters of `font`, counted as its digit zero, as a field or button
// that is so many characters wide is measured.
int char_width(const QFont& font, int chars);
QFont mono_font(int point_size, bool bold = false);

// The same families as a style-sheet `font-family` value, quoted and comma separated.
QString css_font_family(bool mono = false);
// A complete style-sheet font declaration, e.g. `font-family: ...; font-size: 10pt; font-weight:
// bold;`.
QString css_font(int point_size, bool bold = false, bool mono = false);

} // namespace imaging
