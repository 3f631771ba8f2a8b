// The compiled-in item table against the official Markdown it is read from.
#include "annex/annex_data.h"

#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "annex/item_io.h"

namespace {

// Chapter 7 is read from chuong-07.md. A file that cannot be opened records a failure and yields
// an empty text, because a function that returns a value cannot use ASSERT.
QString source_text(int chapter) {
    QFile f(QDir(QStringLiteral(KORV_CHAPTER_SOURCES))
                .filePath(QStringLiteral("chuong-%1.md").arg(chapter, 2, 10, QLatin1Char('0'))));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << f.fileName().toStdString();
    return QString::fromUtf8(f.readAll());
}

// Rows of the chapter's tables counted straight from the Markdown: each row of the annex
// table with an item number is an item, and so is each cell of the eyesight grid, whose
// section heading is one more.
int rows_in_source(int chapter) {
    int count = 0;
    // The first row of eleven cells holds the grid's column labels and counts nothing; each later
    // one has a row label and ten rates, so it adds 10.
    bool grid_header_seen = false;
    for (const QString& raw : source_text(chapter).split(u'\n')) {
        const QString line = raw.trimmed();
        // The grid's heading is a bold line outside any table. It does not start with a bar, so
        // the next test drops it and it is counted once.
        if (line.startsWith(QStringLiteral("**XV.")))
            ++count;
        // The rule under a table's header also has cells, and its first one is not empty, so it
        // would pass for an item if it were not skipped here.
        if (!line.startsWith(u'|') || line.startsWith(QStringLiteral("| ---")))
            continue;
        // Cuts the outer bars first, so that they make no empty cells: "| 1 | x | 5 |" splits into
        // exactly three.
        QStringList cells = line.mid(1, line.size() - 2).split(u'|');
        const QString first = cells[0].trimmed();
        // A three-cell row with an empty first cell has no number of its own and is no item; "Mục"
        // marks the column titles.
        if (cells.size() == 3 && !first.isEmpty() && first != QStringLiteral("Mục"))
            ++count;
        if (cells.size() == 11) {
            if (grid_header_seen)
                count += 10;
            grid_header_seen = true;
        }
    }
    return count;
}

// NaN is unequal even to itself, so the tests ask std::isnan and never compare with this value.
constexpr double NONE = std::numeric_limits<double>::quiet_NaN();

// One expected row of the table. The texts are UTF-8 and are compared whole, so a change of a
// single space or dash in the data shows up.
struct Sample {
    // The chapter, a point and the code. A grid cell adds ":row-column" to the code XV, and the
    // second of two rows with the same printed code ends in "~2".
    const char* id;
    const char* code;
    const char* text;
    // As printed, with the source's uneven spacing and dashes ("61 -65", "26 – 30") and its
    // decimal comma; min and max hold the same rate as numbers.
    const char* rate_text;
    double min, max;  // NONE when the row has no rate
    // Only the enclosing rows, not the row itself, so a top-level row such as 10.I has an empty
    // path.
    const char* path; // codes, outermost first, joined by " > "
    bool heading;
};

// Read by hand from the Markdown of each chapter.
const Sample SAMPLES[] = {
    {"1.I", "I", "Tổn thương xương sọ", "", NONE, NONE, "", true},
    {"1.V.2.10", "V.2.10", "Liệt hai tay hoặc hai chân mức độ nặng", "75 - 77", 75, 77, "V > V.2",
     false},
    {"2.I.1", "I.1", "Vết thương thành tim", "", NONE, NONE, "I", true},
    {"3.II.4", "II.4", "Gãy một xương sườn từ hai điểm trở lên, can xấu", "3,5", 3.5, 3.5, "II",
     false},
    {"3.III.8", "III.8",
     "Tổn thương màng phổi di chứng dày dính màng phổi lớn hơn 1/2 diện tích hai phế trường hoặc "
     "lớn hơn diện tích một phế trường",
     "26 – 30", 26, 30, "III", false},
    // The source writes the item number "1" without its point.
    {"4.I.1", "I.1",
     "Khâu lỗ thủng thực quản một đến hai lỗ không gây di chứng ảnh hưởng đến ăn uống", "26-30", 26,
     30, "I", false},
    {"5.I", "I", "Tổn thương thận", "", NONE, NONE, "", true},
    {"6.I", "I", "Tổn thương tuyến yên", "", NONE, NONE, "", true},
    {"7.III.1.2", "III.1.2", "Đường cắt 1/3 giữa cánh tay trở xuống", "61 -65", 61, 65,
     "III > III.1", false},
    {"7.II.2.2", "II.2.2",
     "Mức độ hạn chế các động tác rất nhiều, kèm theo teo cơ (hạn chế 3 - 5/7 động tác)", "21 -25",
     21, 25, "II > II.2", false},
    {"7.VII.10", "VII.10", "Gãy thân xương đùi", "", NONE, NONE, "VII", true},
    // Written "8.1. 1." and "2.2 ." in the source.
    {"7.VI.8.1.1", "VI.8.1.1", "Khớp bàn - ngón", "4-6", 4, 6, "VI > VI.8 > VI.8.1", false},
    {"7.VIII.2.2", "VIII.2.2", "Tầm vận động từ 0° đến 90°", "16-20", 16, 20, "VIII > VIII.2",
     false},
    {"8.I.1", "I.1", "Sẹo nhỏ", "1", 1, 1, "I", false},
    {"8.V", "V", "Tổn thương da không để lại sẹo nhưng để lại vết biến đổi rối loạn sắc tố da",
     "0,5 - 1", 0.5, 1, "", false},
    {"9.I", "I", "Sẹo bỏng không ảnh hưởng đến điều tiết và thẩm mỹ", "", NONE, NONE, "", true},
    {"10.I", "I", "Khoét bỏ nhãn cầu 1 bên", "51-55", 51, 55, "", false},
    {"10.XV", "XV", "TỶ LỆ % TTCT DO GIẢM THỊ LỰC VÌ TỔN THƯƠNG THỰC THỂ CƠ QUAN THỊ GIÁC", "",
     NONE, NONE, "", true},
    {"10.XV:1-1", "XV", "Thị lực một mắt 10/10 - 8/10, mắt kia 10/10 - 8/10", "0", 0, 0, "XV",
     false},
    {"10.XV:9-3", "XV", "Thị lực một mắt dưới 1/20, mắt kia 5/10", "41", 41, 41, "XV", false},
    {"10.XV:3-9", "XV", "Thị lực một mắt 5/10, mắt kia dưới 1/20", "41", 41, 41, "XV", false},
    {"10.XV:10-10", "XV", "Thị lực một mắt ST(-), mắt kia ST(-)", "87", 87, 87, "XV", false},
    {"11.II.1.2.2", "II.1.2.2", "Răng hàm nhỏ (số 4, 5)", "1,5", 1.5, 1.5, "II > II.1 > II.1.2",
     false},
    // Two items "5.2" in the printed text: both kept, told apart by their ids.
    {"12.I.5.2", "I.5.2", "Mất ít hơn 1/3 vành tai hoặc sẹo co rúm", "6-10", 6, 10, "I > I.5",
     false},
    {"12.I.5.2~2", "I.5.2", "Mất từ 1/3 đến 2/3 vành tai.", "11-15", 11, 15, "I > I.5", false},
    {"12.II", "II", "Mũi xoang", "", NONE, NONE, "", true},
};

// Gives the form of Sample::path: a row inside III and III.1 yields "III > III.1", and one with no
// enclosing row yields the empty text.
QString path_codes(const annex::Item& item) {
    QStringList codes;
    for (const annex::PathEntry& p : item.path)
        codes.push_back(p.code);
    return codes.join(QStringLiteral(" > "));
}

// Notes are matched by their opening words, so the tests need not repeat them whole; any position
// in the list will do.
bool has_note_starting(const annex::Item& item, const QString& start) {
    return std::any_of(item.notes.begin(), item.notes.end(),
                       [&](const QString& n) { return n.startsWith(start); });
}

} // namespace

// The expected counts come from the Markdown itself, not from fixed numbers, so a row dropped or
// doubled in the compiled table shows as a difference in its own chapter.
TEST(AnnexData, EveryRowOfEveryChapterInSourceOrder) {
    const annex::Annex& annex = annex::Annex::builtin();
    int total = 0;
    for (int chapter = 1; chapter <= 12; ++chapter) {
        const auto n = std::count_if(annex.items().begin(), annex.items().end(),
                                     [&](const annex::Item& i) { return i.chapter == chapter; });
        EXPECT_EQ(n, rows_in_source(chapter)) << "chapter " << chapter;
        total += rows_in_source(chapter);
    }
    // The loop above looks at chapters 1 to 12 only; the total also catches an item filed under
    // any other chapter.
    EXPECT_EQ(static_cast<int>(annex.items().size()), total);
    // Chapter order, then the order of the source lines.
    for (std::size_t i = 1; i < annex.items().size(); ++i) {
        const annex::Item& a = annex.items()[i - 1];
        const annex::Item& b = annex.items()[i];
        // Equal lines are allowed within a chapter, because one grid row of the source yields ten
        // items.
        EXPECT_TRUE(a.chapter < b.chapter || (a.chapter == b.chapter && a.line <= b.line))
            << a.id.toStdString() << " before " << b.id.toStdString();
    }
}

TEST(AnnexData, SampleItemsOfEveryChapterAsInTheSource) {
    const annex::Annex& annex = annex::Annex::builtin();
    for (const Sample& s : SAMPLES) {
        SCOPED_TRACE(s.id);
        const annex::Item* item = annex.find(QString::fromUtf8(s.id));
        // The item is dereferenced from here on, so an unknown id must end the test and not merely
        // be recorded.
        ASSERT_NE(item, nullptr);
        // The part of the id before its first point is the chapter: "10.XV:9-3" gives 10.
        EXPECT_EQ(item->chapter, QString::fromUtf8(s.id).section(u'.', 0, 0).toInt());
        EXPECT_EQ(item->code, QString::fromUtf8(s.code));
        EXPECT_EQ(item->text.toStdString(), s.text);
        EXPECT_EQ(item->rate_text, QString::fromUtf8(s.rate_text));
        // Checked in both directions: a heading that gained a rate fails just as a rated row that
        // lost its own.
        EXPECT_EQ(item->has_rate(), !std::isnan(s.min));
        if (item->has_rate()) {
            EXPECT_EQ(*item->rate_min, s.min);
            EXPECT_EQ(*item->rate_max, s.max);
        }
        EXPECT_EQ(path_codes(*item), QString::fromUtf8(s.path));
        EXPECT_EQ(item->heading, s.heading);
        EXPECT_GE(item->page, 1);
        // The line points at the row: its text (the first of its lines) is on it.
        const QString line =
            source_text(item->chapter).split(u'\n').value(item->line - 1).replace("<br>", "\n");
        // A cell's text is put together from its row and column labels, so no source line contains
        // it. For the other rows the first line of the text is enough, with each <br> of the
        // source already turned into a line break.
        if (!item->id.contains(u':')) {
            EXPECT_TRUE(line.contains(item->text.section(u'\n', 0, 0))) << line.toStdString();
        }
    }
}

TEST(AnnexData, PathsCarryTheTextsOfTheEnclosingRows) {
    const annex::Item* item = annex::Annex::builtin().find(u"7.III.1.2");
    ASSERT_NE(item, nullptr);
    // The size must hold before the two entries are indexed.
    ASSERT_EQ(item->path.size(), 2u);
    // The outermost row comes first, and each entry carries the text of its row as well as its
    // code.
    EXPECT_EQ(item->path[0], (annex::PathEntry{QStringLiteral("III"), QStringLiteral("Cánh tay")}));
    EXPECT_EQ(item->path[1],
              (annex::PathEntry{QStringLiteral("III.1"), QStringLiteral("Cụt một cánh tay")}));
}

TEST(AnnexData, NotesReachTheRowsTheyApplyTo) {
    const annex::Annex& annex = annex::Annex::builtin();
    // Returns a copy, and an empty item for an unknown id. The empty item has no notes, so an
    // EXPECT_FALSE on it would pass; the failure recorded here is what reveals a mistyped id.
    const auto item = [&](const char* id) {
        const annex::Item* found = annex.find(QString::fromUtf8(id));
        EXPECT_NE(found, nullptr) << id;
        return found ? *found : annex::Item{};
    };
    const QString range_note = QStringLiteral("* Ghi chú: Từ mục V.2.9 đến V.2.15");
    // A note naming a range of items: those items and no others.
    EXPECT_FALSE(has_note_starting(item("1.V.2.8"), range_note));
    // Both ends of the named range carry the note, while V.2.8 just before it and V.3 after it do
    // not.
    EXPECT_TRUE(has_note_starting(item("1.V.2.9"), range_note));
    EXPECT_TRUE(has_note_starting(item("1.V.2.15"), range_note));
    EXPECT_FALSE(has_note_starting(item("1.V.3"), range_note));
    // A note naming its section, in the row of a note without "Ghi chú".
    EXPECT_TRUE(has_note_starting(item("10.VII.1"), QStringLiteral("Mục VII:")));
    EXPECT_TRUE(has_note_starting(item("10.VII.2"), QStringLiteral("Mục VII:")));
    EXPECT_FALSE(has_note_starting(item("10.VIII"), QStringLiteral("Mục VII:")));
    // A note under the last item of a section: that group, items after the note included.
    const QString both_sides = QStringLiteral("* Ghi chú: Nếu tổn thương 2 bên");
    EXPECT_TRUE(has_note_starting(item("12.I.2"), both_sides));
    EXPECT_TRUE(has_note_starting(item("12.I.8"), both_sides));
    EXPECT_FALSE(has_note_starting(item("12.II.1"), both_sides));
    const QString wernicke = QStringLiteral("* Ghi chú: Nếu rối loạn ngôn ngữ cả hai kiểu");
    EXPECT_TRUE(has_note_starting(item("1.V.3.1"), wernicke));
    EXPECT_TRUE(has_note_starting(item("1.V.3.11"), wernicke));
    // The chapter's principles come last, on every item of the chapter.
    for (const annex::Item& i : annex.items()) {
        if (i.chapter == 7) {
            // The test for an empty list comes first, since back() needs at least one note.
            ASSERT_TRUE(!i.notes.isEmpty() && i.notes.back().startsWith(u"Nguyên tắc chung:"))
                << i.id.toStdString();
        }
    }
    // The eyesight grid: the explanations printed under it.
    EXPECT_TRUE(has_note_starting(item("10.XV:4-7"), QStringLiteral("- Giao điểm của 2 trục")));
    EXPECT_EQ(item("10.XV:4-7").notes.size(), 3);
}

TEST(AnnexData, EyesightGridHasOneItemPerCellNamingBothEyes) {
    const annex::Annex& annex = annex::Annex::builtin();
    int cells = 0;
    for (const annex::Item& i : annex.items()) {
        // The section's heading has the code XV too; only its heading flag sets it apart from the
        // cells.
        if (i.chapter != 10 || i.code != QStringLiteral("XV") || i.heading)
            continue;
        ++cells;
        EXPECT_TRUE(i.text.contains(QStringLiteral("một mắt")) &&
                    i.text.contains(QStringLiteral("mắt kia")))
            << i.text.toStdString();
        // A cell prints one figure, so both ends of its range are equal. has_rate() is asked first
        // because the rates are dereferenced after it.
        EXPECT_TRUE(i.has_rate() && *i.rate_min == *i.rate_max);
    }
    // Ten levels for one eye times ten for the other.
    EXPECT_EQ(cells, 100);
    // The grid is symmetric in the two eyes, as printed.
    for (int r = 1; r <= 10; ++r) {
        for (int c = 1; c <= 10; ++c) {
            const annex::Item* a = annex.find(QStringLiteral("10.XV:%1-%2").arg(r).arg(c));
            const annex::Item* b = annex.find(QStringLiteral("10.XV:%1-%2").arg(c).arg(r));
            // Row and column swapped must agree: 9-3 and 3-9 both give 41. The assertion also
            // proves that all hundred ids from 1-1 to 10-10 can be found.
            ASSERT_TRUE(a && b);
            EXPECT_EQ(a->rate_text, b->rate_text) << r << "," << c;
        }
    }
}

TEST(AnnexData, IdsAreUniqueAndFoundAndCitationsNameTheItem) {
    const annex::Annex& annex = annex::Annex::builtin();
    QSet<QString> ids;
    for (std::size_t i = 0; i < annex.items().size(); ++i) {
        const annex::Item& item = annex.items()[i];
        // Asked before the insert, which would make every id look like a duplicate.
        EXPECT_FALSE(ids.contains(item.id)) << item.id.toStdString();
        ids.insert(item.id);
        // The index is the item's place in items(), so a lookup that led to another row with the
        // same code would fail here.
        EXPECT_EQ(annex.index_of(item.id), static_cast<int>(i));
    }
    // An unknown id gives a null pointer and an empty one gives -1; neither falls back to a
    // neighbouring item.
    EXPECT_EQ(annex.find(u"7.III.99"), nullptr);
    EXPECT_EQ(annex.index_of(u""), -1);

    const annex::Citation c = annex::citation_of(*annex.find(u"7.III.1.2"));
    EXPECT_EQ(annex::citation_line(c),
              QStringLiteral("Chương 7, mục III.1.2 — Đường cắt 1/3 giữa cánh tay trở xuống"));
    // Besides the printed line, the citation keeps the id that leads back to the item and the rate
    // as the annex writes it, odd spacing included.
    EXPECT_EQ(c.item_id, QStringLiteral("7.III.1.2"));
    EXPECT_EQ(c.rate_text, QStringLiteral("61 -65"));
}

TEST(AnnexData, InstalledJsonHoldsTheSameItemsAsTheCompiledInImage) {
    QFile f(QStringLiteral(KORV_ANNEX_JSON));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const files::Result<annex::Annex> json = annex::Annex::from_json(f.readAll());
    ASSERT_TRUE(json) << json.reason().toStdString();
    const annex::Annex& builtin = annex::Annex::builtin();
    // Must hold before the loop, which uses one index for both lists.
    ASSERT_EQ(json->items().size(), builtin.items().size());
    for (std::size_t i = 0; i < builtin.items().size(); ++i) {
        const annex::Item& a = json->items()[i];
        const annex::Item& b = builtin.items()[i];
        // Names the item in each failure below, as a bare index would say little in a long table.
        SCOPED_TRACE(b.id.toStdString());
        EXPECT_EQ(a.id, b.id);
        EXPECT_EQ(a.chapter, b.chapter);
        EXPECT_EQ(a.code, b.code);
        EXPECT_EQ(a.text, b.text);
        EXPECT_EQ(a.rate_min, b.rate_min);
        EXPECT_EQ(a.rate_max, b.rate_max);
        EXPECT_EQ(a.rate_text, b.rate_text);
        EXPECT_EQ(a.path, b.path);
        EXPECT_EQ(a.notes, b.notes);
        EXPECT_EQ(a.page, b.page);
        EXPECT_EQ(a.line, b.line);
        EXPECT_EQ(a.heading, b.heading);
    }
}

TEST(AnnexData, JsonThatIsNotAnnexDataIsRefusedWithAReason) {
    // Item 1.I (chapter 1, code I, text x) with the given further fields, then any second item.
    const auto items = [](const char* first_rest, const char* second = nullptr) {
        // The further fields go in just before the closing brace, so the argument has to begin
        // with its own comma. A second item is passed as a complete object.
        QString json = QStringLiteral("{\"items\": [{\"id\": \"1.I\", \"chapter\": 1, \"code\": "
                                      "\"I\", \"text\": \"x\"%1}")
                           .arg(QString::fromUtf8(first_rest));
        if (second)
            json += QStringLiteral(", ") + QString::fromUtf8(second);
        return (json + QStringLiteral("]}")).toUtf8();
    };
    const QByteArray one = items(", \"page\": 1, \"line\": 5");
    const files::Result<annex::Annex> accepted = annex::Annex::from_json(one);
    // The shared skeleton is accepted when page and line are given, so each refusal below comes
    // from the one thing its case changes.
    ASSERT_TRUE(accepted) << accepted.reason().toStdString();
    const struct {
        // Each case pairs a text with a part of the reason expected for it; a refusal for some
        // other cause therefore fails the test.
        QByteArray json;
        const char* reason;
    } cases[] = {
        {"{\"items\": [", "JSON at byte"},
        {"{\"items\": []}", "no items"},
        {"{\"items\": [{\"id\": \"1.I\", \"chapter\": 13, \"code\": \"I\", \"text\": \"x\"}]}",
         "id, chapter, code or text missing"},
        {items(", \"page\": 1, \"line\": 5, \"rate_min\": 5, \"rate_max\": 3"),
         "do not make a range"},
        // Rates are percentages: not beyond 100 nor below 0.
        {items(", \"page\": 1, \"line\": 5, \"rate_min\": 5, \"rate_max\": 150"),
         "do not make a range"},
        {items(", \"page\": 1, \"line\": 5, \"rate_min\": -1, \"rate_max\": 3"),
         "do not make a range"},
        // Every row starts on a page of its chapter and at a line of its source.
        {items(", \"line\": 5"), "page or line missing"},
        {items(", \"page\": -3, \"line\": 5"), "page or line missing"},
        {items(", \"page\": 1"), "page or line missing"},
        {items(", \"page\": 1, \"line\": 5",
               "{\"id\": \"1.I\", \"chapter\": 1, \"code\": \"I\", \"text\": \"y\", \"page\": "
               "1, \"line\": 6}"),
         "not unique"},
    };
    for (const auto& c : cases) {
        const files::Result<annex::Annex> refused = annex::Annex::from_json(c.json);
        EXPECT_FALSE(refused) << c.json.toStdString();
        EXPECT_TRUE(refused.reason().contains(QString::fromUtf8(c.reason)))
            << refused.reason().toStdString();
    }
    // A damaged image is refused the same way, never read past its end.
    QFile f(QStringLiteral(":/annex/annex.bin"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray image = f.readAll();
    // Half of the real image still starts like a valid one, so the reader gets past the beginning
    // before the data runs out.
    const files::Result<annex::Annex> halved =
        annex::Annex::from_image(image.left(image.size() / 2));
    EXPECT_FALSE(halved);
    EXPECT_FALSE(halved.reason().isEmpty());
    // Four bytes, as long as the leading mark but different from it.
    EXPECT_FALSE(annex::Annex::from_image(QByteArray("junk")));
    // A count far beyond the bytes that follow it is refused, not allocated.
    QByteArray forged;
    {
        QDataStream out(&forged, QIODevice::WriteOnly);
        // A fixed stream version keeps the encoding of the strings the same whichever Qt builds
        // the test.
        out.setVersion(QDataStream::Qt_6_4);
        // The mark and a sound table of one string, then a count of 2147483647 items with no bytes
        // after it.
        out << quint32(0x414e5831) /* "ANX1" */ << QStringList{QStringLiteral("x")}
            << qint32(0x7fffffff);
    }
    const files::Result<annex::Annex> forged_count = annex::Annex::from_image(forged);
    EXPECT_FALSE(forged_count);
    EXPECT_TRUE(forged_count.reason().contains(QStringLiteral("cut short")))
        << forged_count.reason().toStdString();
    // So is a table of strings far longer than the image (once reserved whole first: 51 GB,
    // fatal under AddressSanitizer).
    QByteArray forged_strings;
    {
        QDataStream out(&forged_strings, QIODevice::WriteOnly);
        out.setVersion(QDataStream::Qt_6_4);
        // The table's length is written by hand here in place of a QStringList: it announces
        // 2147483647 strings and only one follows.
        out << quint32(0x414e5831) << quint32(0x7fffffff) << QStringLiteral("x");
    }
    const files::Result<annex::Annex> forged_table = annex::Annex::from_image(forged_strings);
    EXPECT_FALSE(forged_table);
    // The reason shows that the missing bytes were noticed, not the mark, which is the right one
    // in this image.
    EXPECT_TRUE(forged_table.reason().contains(QStringLiteral("cut short")))
        << forged_table.reason().toStdString();
    // An image holds rates that JSON cannot: an infinite one is no percentage either.
    annex::Item endless;
    // Every other field is valid, with page and line at 1, so the rate is the only ground for
    // refusal.
    endless.id = QStringLiteral("1.I");
    endless.chapter = 1;
    endless.code = QStringLiteral("I");
    endless.text = QStringLiteral("x");
    endless.rate_min = endless.rate_max = std::numeric_limits<double>::infinity();
    endless.page = endless.line = 1;
    // items_to_image writes the infinite rate as it stands; the refusal has to come from
    // from_image, with the same range reason as for JSON.
    const files::Result<annex::Annex> infinite =
        annex::Annex::from_image(annex::items_to_image({endless}));
    EXPECT_FALSE(infinite);
    EXPECT_TRUE(infinite.reason().contains(QStringLiteral("do not make a range")))
        << infinite.reason().toStdString();
}
