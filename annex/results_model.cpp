/*
 * Holds the hits of the last query run and serves them to a view as rows. set_pending() stores the
 * typed text, run() searches for it and swaps the hits in, and data() turns a row into its item
 * through the index kept in the hit. Only run() changes the rows.
 */
#include "annex/results_model.h"

#include <QBrush>
#include <QColor>

#include "annex/lookup_logic.h"

namespace annex {

// Kept by reference, so the Annex must outlive the model.
ResultsModel::ResultsModel(const annex::Annex& annex, QObject* parent)
    : QAbstractListModel(parent)
    , annex_(annex) {}

bool ResultsModel::set_pending(const QString& text) {
    // Trimmed, so that a space typed at either end does not count as a new query.
    pending_ = text.trimmed();
    return pending();
}

bool ResultsModel::run() {
    if (!pending())
        return false;
    // Searched before the reset: a search that runs out of memory leaves the list as it was.
    std::vector<annex::Hit> found =
        pending_.isEmpty() ? std::vector<annex::Hit>{} : annex::search(annex_, pending_);
    // Views drop their indexes at a reset, so hits_ and ran_ change between the two calls. An
    // empty query also runs, and clears the list.
    beginResetModel();
    ran_ = pending_;
    hits_ = std::move(found);
    ++runs_;
    endResetModel();
    return true;
}

const annex::Item* ResultsModel::item_at(int row) const {
    if (row < 0 || row >= static_cast<int>(hits_.size()))
        return nullptr;
    const int index = hits_[static_cast<std::size_t>(row)].item;
    if (index < 0 || index >= static_cast<int>(annex_.items().size()))
        return nullptr;
    return &annex_.items()[static_cast<std::size_t>(index)];
}

int ResultsModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(hits_.size());
}

QVariant ResultsModel::data(const QModelIndex& index, int role) const {
    // An invalid index has row -1 and ends here too. Past this test the row is within hits_, which
    // ItemIndexRole relies on.
    const annex::Item* item = item_at(index.row());
    if (item == nullptr)
        return {};
    switch (role) {
    case Qt::DisplayRole: {
        const QString path = path_text(*item);
        return path.isEmpty()
                   ? result_line(*item)
                   : result_line(*item) + QLatin1Char('\n') + QStringLiteral("    ") + path;
    }
    case Qt::ToolTipRole:
        return one_line(item->text);
    case Qt::BackgroundRole:
        // A section row heads the items that follow it.
        return item->has_rate() ? QVariant() : QVariant(QBrush(QColor(0xF1, 0xF5, 0xF9)));
    case ItemIndexRole:
        return hits_[static_cast<std::size_t>(index.row())].item;
    case HeadingRole:
        return !item->has_rate();
    case PathRole:
        return path_text(*item);
    default:
        return {};
    }
}

QString result_line(const annex::Item& item) {
    QStringList parts{chapter_text(item), item.code, one_line(item.text)};
    if (const QString range = range_text(item); !range.isEmpty())
        parts << range;
    return parts.join(QStringLiteral(" · "));
}

} // namespace annex
