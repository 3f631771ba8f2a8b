#include "annex/search.h"

#include <QHash>
#include <QRegularExpression>

#include <algorithm>

#include "files/low_memory.h"

namespace annex {

namespace {

bool is_ascii(QStringView text) {
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x80; });
}

// A query word with the punctuation around it removed ("đùi," -> "đùi").
QStringView trim_punctuation(QStringView word) {
    static const QString around = QStringLiteral(",;:()\"'“”?!");
    while (!word.isEmpty() && around.contains(word.front()))
        word = word.mid(1);
    while (!word.isEmpty() && around.contains(word.back()))
        word.chop(1);
    return word;
}

// "III.1.2", "iii.1.2." or a bare numeral "XV", "xv", as the items' codes are written.
std::optional<QString> as_code(QStringView word) {
    static const QRegularExpression code(QStringLiteral("^([IVXLC]+)((?:\\.\\d+)*)\\.?$"),
                                         QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = code.match(word);
    if (!m.hasMatch())
        return std::nullopt;
    return m.captured(1).toUpper() + m.captured(2);
}

// A numeral alone ("vi", "XV") is a word too, and a common one: only a code with its
// parts ("III.1.2") is taken as a code without its chapter.
bool has_parts(QStringView word) {
    return word.size() > 1 && word.first(word.size() - 1).contains(u'.');
}

// Whether the needle starts a word of the haystack: "xuo" is in "gãy xương", "uong" is not.
bool starts_a_word(const QString& haystack, const QString& needle) {
    for (qsizetype at = haystack.indexOf(needle); at >= 0; at = haystack.indexOf(needle, at + 1)) {
        if (at == 0 || !haystack[at - 1].isLetterOrNumber())
            return true;
    }
    return false;
}

struct Word {
    QString exact; // lower case NFC, when typed with diacritics
    QString plain; // folded, when typed without
};

// Each character below U+2000 (Latin with Vietnamese's letters, combining marks) folded
// to its lower-case base letter, or 0 for a mark to drop.
const char16_t* fold_table() {
    static const std::vector<char16_t> table = [] {
        std::vector<char16_t> t(0x2000);
        for (char32_t u = 0; u < 0x2000; ++u) {
            QChar c(static_cast<char16_t>(u));
            if (c.isMark()) {
                t[u] = 0;
                continue;
            }
            while (c.decompositionTag() == QChar::Canonical)
                c = c.decomposition().front();
            if (c == u'đ' || c == u'Đ')
                c = QChar(u'd');
            t[u] = c.toLower().unicode();
        }
        return t;
    }();
    return table.data();
}

// What fold() makes of one UTF-16 unit: one unit, or 0 for a unit it drops.
char16_t fold_unit(const char16_t* table, QChar c) {
    const char16_t u = c.unicode();
    if (u < 0x2000)
        return table[u];
    return c.isMark() ? char16_t{0} : c.toLower().unicode();
}

// starts_a_word(fold(haystack), needle), folding as it goes: the index keeps one copy of
// each text, the one with diacritics, and a folded needle is matched in it.
bool starts_a_folded_word(const QString& haystack, const QString& needle) {
    if (needle.isEmpty())
        return true;
    const char16_t* table = fold_table();
    const char16_t first = needle.front().unicode();
    const qsizetype size = haystack.size();
    const QChar* h = haystack.constData();
    char16_t before = 0; // the folded unit before, 0 at the start
    for (qsizetype i = 0; i < size; ++i) {
        const char16_t f = fold_unit(table, h[i]);
        if (f == 0)
            continue;
        if (f == first && (before == 0 || !QChar(before).isLetterOrNumber())) {
            qsizetype k = 1;
            for (qsizetype j = i + 1; k < needle.size() && j < size; ++j) {
                const char16_t g = fold_unit(table, h[j]);
                if (g == 0)
                    continue;
                if (g != needle[k].unicode())
                    break;
                ++k;
            }
            if (k == needle.size())
                return true;
        }
        before = f;
    }
    return false;
}

} // namespace

QString fold(QStringView text) {
    const char16_t* table = fold_table();
    QString out;
    out.reserve(text.size());
    for (QChar c : text) {
        if (const char16_t f = fold_unit(table, c); f != 0)
            out.append(QChar(f));
    }
    return out;
}

QString lower_nfc(QStringView text) {
    if (is_ascii(text))
        return text.toString().toLower();
    return text.toString().normalized(QString::NormalizationForm_C).toLower();
}

bool has_diacritics(QStringView word) {
    return !is_ascii(word) && fold(word) != lower_nfc(word);
}

const SearchIndex& Annex::search_index() const {
    std::call_once(lazy_->once, [this] {
        std::vector<SearchIndex::Entry>& entries = lazy_->index.entries;
        entries.reserve(items_.size());
        // Siblings share their path: fold each path once. The headings' texts only: a code
        // is no word ("VII" of "VII.4" is not the nerve "số VII").
        QHash<QString, QString> paths;
        for (const Item& item : items_) {
            QString path;
            for (const PathEntry& p : item.path)
                path += p.text + QLatin1Char('\n');
            auto it = paths.constFind(path);
            if (it == paths.constEnd())
                it = paths.insert(path, lower_nfc(path));
            entries.push_back({lower_nfc(item.text), *it});
        }
    });
    return lazy_->index;
}

std::vector<Hit> search(const Annex& annex, QStringView query) {
    files::memory_fault_point(files::HeavyWork::Search);
    std::vector<Hit> hits;
    // Words are split at any white space (a non-breaking space pasted from elsewhere too)
    // and at dashes: "gãy-xương" is "gãy xương".
    QList<QStringView> tokens;
    qsizetype start = -1;
    for (qsizetype i = 0; i <= query.size(); ++i) {
        const bool gap = i == query.size() || query[i].isSpace() ||
                         query[i].category() == QChar::Punctuation_Dash;
        if (!gap && start < 0)
            start = i;
        if (gap && start >= 0) {
            const QStringView w = trim_punctuation(query.mid(start, i - start));
            if (!w.isEmpty())
                tokens.push_back(w);
            start = -1;
        }
    }
    if (tokens.isEmpty())
        return hits;
    const std::vector<Item>& items = annex.items();

    // A code, alone or after its chapter's number.
    {
        int chapter = 0;
        std::optional<QString> code;
        if (tokens.size() == 1) {
            if (has_parts(tokens[0]))
                code = as_code(tokens[0]);
        } else if (tokens.size() == 2) {
            bool ok = false;
            const int n = tokens[0].toInt(&ok);
            if (ok && n >= 1 && n <= 12) {
                chapter = n;
                code = as_code(tokens[1]);
            }
        }
        if (code) {
            for (std::size_t i = 0; i < items.size(); ++i) {
                if (items[i].code == *code && (chapter == 0 || items[i].chapter == chapter))
                    hits.push_back({static_cast<int>(i), true});
            }
            if (!hits.empty())
                return hits;
        }
    }

    std::vector<Word> words;
    words.reserve(static_cast<std::size_t>(tokens.size()));
    for (QStringView t : tokens) {
        // "xương." at the end of a sentence is "xương".
        while (t.endsWith(u'.'))
            t.chop(1);
        if (t.isEmpty())
            continue;
        if (has_diacritics(t))
            words.push_back({lower_nfc(t), QString()});
        else
            words.push_back({QString(), fold(t)});
    }
    if (words.empty())
        return hits;
    const SearchIndex& index = annex.search_index();
    std::vector<Hit> path_only;
    for (std::size_t i = 0; i < index.entries.size(); ++i) {
        const SearchIndex::Entry& e = index.entries[i];
        bool all = true;
        bool all_in_text = true;
        for (const Word& w : words) {
            const bool in_text = w.plain.isEmpty() ? starts_a_word(e.text, w.exact)
                                                   : starts_a_folded_word(e.text, w.plain);
            if (in_text)
                continue;
            all_in_text = false;
            const bool in_path = w.plain.isEmpty() ? starts_a_word(e.path, w.exact)
                                                   : starts_a_folded_word(e.path, w.plain);
            if (!in_path) {
                all = false;
                break;
            }
        }
        if (!all)
            continue;
        if (all_in_text)
            hits.push_back({static_cast<int>(i), true});
        else
            path_only.push_back({static_cast<int>(i), false});
    }
    hits.insert(hits.end(), path_only.begin(), path_only.end());
    return hits;
}

} // namespace annex
