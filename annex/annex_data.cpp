#include "annex/annex_data.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>

namespace annex {

namespace {

bool fail(QString* error, const QString& why) {
    if (error)
        *error = why;
    return false;
}

std::optional<double> rate_of(const QJsonValue& v) {
    if (v.isDouble())
        return v.toDouble();
    return std::nullopt;
}

bool read_item(const QJsonObject& o, Item& item, QString* error) {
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
    for (const QJsonValue& p : path) {
        const QJsonObject e = p.toObject();
        item.path.push_back(
            {e.value(QLatin1String("code")).toString(), e.value(QLatin1String("text")).toString()});
    }
    const QJsonArray notes = o.value(QLatin1String("notes")).toArray();
    item.notes.reserve(notes.size());
    for (const QJsonValue& n : notes)
        item.notes.push_back(n.toString());
    if (item.id.isEmpty() || item.chapter < 1 || item.chapter > 12 || item.code.isEmpty() ||
        item.text.isEmpty())
        return fail(error,
                    QStringLiteral("item \"%1\": id, chapter, code or text missing").arg(item.id));
    if (item.rate_min.has_value() != item.rate_max.has_value() ||
        (item.rate_min && *item.rate_min > *item.rate_max))
        return fail(
            error,
            QStringLiteral("item \"%1\": rate_min and rate_max do not make a range").arg(item.id));
    return true;
}

} // namespace

std::optional<Annex> Annex::from_json(const QByteArray& json, QString* error) {
    QJsonParseError parse{};
    const QJsonDocument doc = QJsonDocument::fromJson(json, &parse);
    if (parse.error != QJsonParseError::NoError) {
        fail(error,
             QStringLiteral("JSON at byte %1: %2").arg(parse.offset).arg(parse.errorString()));
        return std::nullopt;
    }
    const QJsonArray items = doc.object().value(QLatin1String("items")).toArray();
    if (items.isEmpty()) {
        fail(error, QStringLiteral("no \"items\" array"));
        return std::nullopt;
    }
    Annex annex;
    annex.items_.reserve(static_cast<std::size_t>(items.size()));
    annex.by_id_.reserve(items.size());
    for (const QJsonValue& v : items) {
        Item item;
        if (!read_item(v.toObject(), item, error))
            return std::nullopt;
        if (annex.by_id_.contains(item.id)) {
            fail(error, QStringLiteral("item id \"%1\" is not unique").arg(item.id));
            return std::nullopt;
        }
        annex.by_id_.insert(item.id, static_cast<int>(annex.items_.size()));
        annex.items_.push_back(std::move(item));
    }
    return annex;
}

const Annex& Annex::builtin() {
    static const Annex annex = [] {
        QFile f(QStringLiteral(":/annex/annex.json"));
        QString error;
        std::optional<Annex> parsed;
        if (f.open(QIODevice::ReadOnly))
            parsed = from_json(f.readAll(), &error);
        else
            error = QStringLiteral("the compiled-in annex data is missing");
        // The data is generated and checked at build time; a failure here is a broken build.
        Q_ASSERT_X(parsed, "annex::Annex::builtin", qPrintable(error));
        return parsed ? std::move(*parsed) : Annex();
    }();
    return annex;
}

int Annex::index_of(QStringView id) const {
    const auto it = by_id_.constFind(id.toString());
    return it == by_id_.constEnd() ? -1 : it.value();
}

const Item* Annex::find(QStringView id) const {
    const int i = index_of(id);
    return i < 0 ? nullptr : &items_[static_cast<std::size_t>(i)];
}

Citation citation_of(const Item& item) {
    Citation c;
    c.item_id = item.id;
    c.chapter = item.chapter;
    c.code = item.code;
    c.text = item.text;
    c.rate_text = item.rate_text;
    return c;
}

} // namespace annex
