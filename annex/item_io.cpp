/*
 * Reads the item table from JSON or from the binary image, and writes that image. The image is a
 * magic number, a table of distinct strings, the item count, then the items in a fixed field
 * order, with each string given as its index in the table. Writer and reader must keep the same
 * order, integer widths and stream version, since nothing in the bytes names a field. Either
 * reader fills a vector and runs check() on it last, so a caller gets a whole table that meets
 * those rules or a reason, never part of one.
 */
#include "annex/item_io.h"

#include <QDataStream>
#include <QHash>
#include <QIODevice>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>

#include <algorithm>
#include <cmath>
#include <limits>

namespace annex {

namespace {

constexpr quint32 IMAGE_MAGIC = 0x414e5831; // "ANX1"
constexpr QDataStream::Version STREAM_VERSION = QDataStream::Qt_6_4;

// Null, absent or non-numeric stays empty, which keeps "no rate" apart from a rate of 0.
std::optional<double> rate_of(const QJsonValue& v) {
    if (v.isDouble())
        return v.toDouble();
    return std::nullopt;
}

// toString(), toInt() and the like give an empty or zero value for a missing or wrongly typed
// field, so nothing fails here; check() then refuses the item if its id, chapter, code, text, page
// or line came out that way.
void read_json_item(const QJsonObject& o, Item& item) {
    item.id = o.value(QLatin1String("id")).toString();
    item.chapter = o.value(QLatin1String("chapter")).toInt();
    item.code = o.value(QLatin1String("code")).toString();
    item.text = o.value(QLatin1String("text")).toString();
    item.rate_min = rate_of(o.value(QLatin1String("rate_min")));
    item.rate_max = rate_of(o.value(QLatin1String("rate_max")));
    item.rate_text = o.value(QLatin1String("rate_text")).toString();
    item.page = o.value(QLatin1String("page")).toInt();
    item.line = o.value(QLatin1String("line")).toInt();
    item.heading = o.value(QLatin1String("heading")).toBool();
    const QJsonArray path = o.value(QLatin1String("path")).toArray();
    item.path.reserve(static_cast<std::size_t>(path.size()));
    for (const QJsonValue p : path) {
        const QJsonObject e = p.toObject();
        item.path.push_back(
            {e.value(QLatin1String("code")).toString(), e.value(QLatin1String("text")).toString()});
    }
    const QJsonArray notes = o.value(QLatin1String("notes")).toArray();
    item.notes.reserve(notes.size());
    for (const QJsonValue n : notes)
        item.notes.push_back(n.toString());
}

// What both readers require of every item.
files::Status check(const std::vector<Item>& items) {
    if (items.empty())
        return files::fail(QStringLiteral("no items"));
    QHash<QString, int> ids;
    ids.reserve(static_cast<qsizetype>(items.size()));
    for (const Item& item : items) {
        if (item.id.isEmpty() || item.chapter < 1 || item.chapter > 12 || item.code.isEmpty() ||
            item.text.isEmpty())
            return files::fail(
                QStringLiteral("item \"%1\": id, chapter, code or text missing").arg(item.id));
        // A rate is a percentage of the body; a NaN or infinity compares false here too.
        if (item.rate_min.has_value() != item.rate_max.has_value() ||
            (item.rate_min &&
             !(0 <= *item.rate_min && *item.rate_min <= *item.rate_max && *item.rate_max <= 100)))
            return files::fail(
                QStringLiteral("item \"%1\": rate_min and rate_max do not make a range")
                    .arg(item.id));
        if (item.page < 1 || item.line < 1)
            return files::fail(QStringLiteral("item \"%1\": page or line missing").arg(item.id));
        // Annex maps an id to a single index, so a repeated id would hide an item from find().
        if (ids.contains(item.id))
            return files::fail(QStringLiteral("item id \"%1\" is not unique").arg(item.id));
        ids.insert(item.id, 0);
    }
    return {};
}

// Numbers strings in order of first use: "a", "b", "a" give 0, 1, 0, and strings() holds "a", "b".
// The number is the position in that list, so entries must not be reordered or removed.
class StringTable {
public:
    qint32 operator()(const QString& s) {
        const auto it = index_.constFind(s);
        if (it != index_.constEnd())
            return it.value();
        const auto n = static_cast<qint32>(strings_.size());
        index_.insert(s, n);
        strings_.push_back(s);
        return n;
    }
    const QStringList& strings() const { return strings_; }

private:
    QHash<QString, qint32> index_;
    QStringList strings_;
};

// The image has a fixed slot for each bound, so an absent one is written as NaN. check() refuses
// NaN as a rate, so the two cannot be confused.
double stored(const std::optional<double>& v) {
    return v.value_or(std::numeric_limits<double>::quiet_NaN());
}

} // namespace

files::Result<std::vector<Item>> items_from_json(const QByteArray& json) {
    QJsonParseError parse{};
    const QJsonDocument doc = QJsonDocument::fromJson(json, &parse);
    if (parse.error != QJsonParseError::NoError)
        return files::fail(
            QStringLiteral("JSON at byte %1: %2").arg(parse.offset).arg(parse.errorString()));
    // A document without an "items" array gives an empty one here, and check() reports it as "no
    // items".
    const QJsonArray array = doc.object().value(QLatin1String("items")).toArray();
    std::vector<Item> items;
    items.reserve(static_cast<std::size_t>(array.size()));
    for (const QJsonValue v : array) {
        Item item;
        read_json_item(v.toObject(), item);
        items.push_back(std::move(item));
    }
    if (files::Status checked = check(items); !checked)
        return files::fail(checked.reason());
    return items;
}

QByteArray items_to_image(const std::vector<Item>& items) {
    // Items first into a body, so the table of strings they use can precede it.
    StringTable table;
    QByteArray body;
    {
        QDataStream out(&body, QIODevice::WriteOnly);
        out.setVersion(STREAM_VERSION);
        out << static_cast<qint32>(items.size());
        for (const Item& item : items) {
            out << table(item.id) << static_cast<qint32>(item.chapter) << table(item.code)
                << table(item.text) << stored(item.rate_min) << stored(item.rate_max)
                << table(item.rate_text) << static_cast<qint32>(item.page)
                << static_cast<qint32>(item.line) << item.heading
                << static_cast<qint32>(item.path.size());
            for (const PathEntry& p : item.path)
                out << table(p.code) << table(p.text);
            out << static_cast<qint32>(item.notes.size());
            for (const QString& n : item.notes)
                out << table(n);
        }
    }
    QByteArray image;
    QDataStream out(&image, QIODevice::WriteOnly);
    out.setVersion(STREAM_VERSION);
    // Written after the loop because the table fills up while the items are written. QStringList
    // is stored as a 32-bit count and then its strings, which the reader takes apart by hand.
    out << IMAGE_MAGIC << table.strings();
    image.append(body);
    return image;
}

files::Result<std::vector<Item>> items_from_image(const QByteArray& image) {
    QDataStream in(image);
    in.setVersion(STREAM_VERSION);
    quint32 magic = 0;
    QStringList strings;
    in >> magic;
    if (magic != IMAGE_MAGIC)
        return files::fail(QStringLiteral("not an annex image"));
    // Read by hand: QDataStream reserves a list's stored count before reading any of it.
    // A string takes at least its 4-byte length.
    quint32 string_count = 0;
    in >> string_count;
    if (in.status() != QDataStream::Ok || string_count > static_cast<quint64>(image.size()) / 4)
        return files::fail(QStringLiteral("the annex image is cut short"));
    strings.reserve(static_cast<qsizetype>(string_count));
    // A string that fails to read ends the loop without a message; the stream keeps its failed
    // status, so the test after the item count reports it.
    for (quint32 i = 0; i < string_count && in.status() == QDataStream::Ok; ++i) {
        QString s;
        in >> s;
        strings.push_back(std::move(s));
    }
    qint32 count = 0;
    in >> count;
    if (in.status() != QDataStream::Ok || count < 0)
        return files::fail(QStringLiteral("the annex image is cut short"));
    bool bad_index = false;
    // Notes a bad index and goes on with an empty string, so the calls below need no test of their
    // own; the item loop stops at the flag and the final test refuses the image.
    const auto str = [&](qint32 i) {
        if (i < 0 || i >= strings.size()) {
            bad_index = true;
            return QString();
        }
        // Copies share their characters, so a text used by many items is held once.
        return strings[i];
    };
    std::vector<Item> items;
    // Counts come from the image: reserve no more than its bytes could hold.
    const qint32 most = static_cast<qint32>(std::min<qsizetype>(image.size() / 32, 1 << 20));
    items.reserve(static_cast<std::size_t>(std::min(count, most)));
    for (qint32 k = 0; k < count && in.status() == QDataStream::Ok && !bad_index; ++k) {
        Item item;
        qint32 id = 0, chapter = 0, code = 0, text = 0, rate_text = 0, page = 0, line = 0;
        double min = 0, max = 0;
        qint32 path_size = 0;
        in >> id >> chapter >> code >> text >> min >> max >> rate_text >> page >> line >>
            item.heading >> path_size;
        item.id = str(id);
        item.chapter = chapter;
        item.code = str(code);
        item.text = str(text);
        if (!std::isnan(min))
            item.rate_min = min;
        if (!std::isnan(max))
            item.rate_max = max;
        item.rate_text = str(rate_text);
        item.page = page;
        item.line = line;
        // A starting size only: a path of 20 entries is still read in full. The loop also stops
        // once the stream fails, so a huge count ends with the bytes.
        item.path.reserve(static_cast<std::size_t>(std::clamp(path_size, 0, 16)));
        for (qint32 p = 0; p < path_size && in.status() == QDataStream::Ok; ++p) {
            qint32 pc = 0, pt = 0;
            in >> pc >> pt;
            item.path.push_back({str(pc), str(pt)});
        }
        qint32 note_count = 0;
        in >> note_count;
        item.notes.reserve(std::clamp(note_count, 0, 16));
        for (qint32 n = 0; n < note_count && in.status() == QDataStream::Ok; ++n) {
            qint32 s = 0;
            in >> s;
            item.notes.push_back(str(s));
        }
        items.push_back(std::move(item));
    }
    // The loop may have stopped early with its last item half read, so the whole vector is
    // dropped.
    if (in.status() != QDataStream::Ok || bad_index || static_cast<qint32>(items.size()) != count)
        return files::fail(QStringLiteral("the annex image is cut short or damaged"));
    if (files::Status checked = check(items); !checked)
        return files::fail(checked.reason());
    return items;
}

} // namespace annex
