/*
 * Presents the non-blank fields of a case as table rows, storing a list of field indexes and
 * reading each cell from the case when a view asks. An edited description or note goes to the case
 * through setData, and the case's signal comes back through follow_notes to refresh the row. A
 * changed text arrives through follow_injury, which inserts, removes or refreshes one row. The
 * list has to stay in ascending order, since follow_injury finds its place by binary search.
 */
#include "case_model/injury_table_model.h"

#include <algorithm>

#include "annex/citation.h"
#include "case_model/case_model.h"

namespace case_model {

namespace {

// A text of nothing but spaces counts as empty and gets no row.
bool filled(const CaseModel& model, int field) {
    return !model.text(field).trimmed().isEmpty();
}

// A description may run over lines; a cell shows it as one.
QString one_line(const QString& text) {
    return text.simplified();
}

} // namespace

InjuryTableModel::InjuryTableModel(CaseModel& model, QObject* parent)
    : QAbstractTableModel(parent)
    , model_(model) {
    // Fields filled before the connections below exist send this table no signal, so they are
    // collected here; counting up gives the ascending order.
    for (int i = 0; i < FIELD_COUNT; ++i)
        if (filled(model_, i))
            fields_.push_back(i);
    connect(&model_, &CaseModel::injury_changed, this, &InjuryTableModel::follow_injury);
    connect(&model_, &CaseModel::notes_changed, this, &InjuryTableModel::follow_notes);
    // A case that goes first leaves no row that would read it.
    connect(&model_, &QObject::destroyed, this, [this] {
        // destroyed is sent from the QObject destructor, when the CaseModel part is already gone,
        // so nothing here may read model_. With fields_ empty, field_of_row gives -1 and data()
        // returns before touching it.
        beginResetModel();
        fields_.clear();
        endResetModel();
    });
}

int InjuryTableModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(fields_.size());
}

int InjuryTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : COLUMN_COUNT;
}

int InjuryTableModel::field_of_row(int row) const {
    // An invalid index has row -1, so it ends as -1 here too, and data, flags and setData all turn
    // it away.
    return row >= 0 && row < rowCount() ? fields_[static_cast<std::size_t>(row)] : -1;
}

int InjuryTableModel::row_of_field(int field) const {
    const auto it = std::find(fields_.begin(), fields_.end(), field);
    return it == fields_.end() ? -1 : static_cast<int>(it - fields_.begin());
}

QVariant InjuryTableModel::data(const QModelIndex& index, int role) const {
    const int field = field_of_row(index.row());
    if (field < 0 || index.column() < 0 || index.column() >= COLUMN_COUNT)
        return {};
    const InjuryNotes& notes = model_.notes(field);
    const std::optional<annex::Citation>& citation = model_.citation(field);
    switch (role) {
    case Qt::DisplayRole:
        switch (index.column()) {
        case Number:
            // The number belongs to the field, not the row: with only fields 0 and 3 filled, the
            // second row shows 4.
            return QString::number(field + 1);
        case Value:
            return model_.text(field).trimmed();
        case Item:
            return citation ? annex::citation_place(*citation) : QString();
        case Description:
            return one_line(notes.description);
        case Note:
            return one_line(notes.note);
        default:
            return {};
        }
    case Qt::EditRole:
        // The editor gets the text with its line breaks; starting from the one-line form would
        // write the flattened text back into the case.
        if (index.column() == Description)
            return notes.description;
        if (index.column() == Note)
            return notes.note;
        return data(index, Qt::DisplayRole);
    case Qt::ToolTipRole:
        if (index.column() == Item && citation)
            return annex::citation_full(*citation);
        if (index.column() == Value && notes.other_conclusion)
            return QStringLiteral("Kết luận của tổ chức giám định khác");
        if (index.column() == Description && !notes.description.isEmpty())
            return notes.description;
        if (index.column() == Note && !notes.note.isEmpty())
            return notes.note;
        return {};
    case Qt::TextAlignmentRole:
        if (index.column() == Number || index.column() == Value)
            return QVariant::fromValue(Qt::AlignCenter);
        return QVariant::fromValue(Qt::AlignLeft | Qt::AlignVCenter);
    default:
        return {};
    }
}

QVariant InjuryTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    switch (section) {
    case Number:
        return QStringLiteral("Thương tích");
    case Value:
        return QStringLiteral("Tỷ lệ (%)");
    case Item:
        return QStringLiteral("Mục phụ lục");
    case Description:
        return QStringLiteral("Mô tả");
    case Note:
        return QStringLiteral("Ghi chú");
    default:
        return {};
    }
}

Qt::ItemFlags InjuryTableModel::flags(const QModelIndex& index) const {
    Qt::ItemFlags flags = QAbstractTableModel::flags(index);
    if (field_of_row(index.row()) >= 0 &&
        (index.column() == Description || index.column() == Note))
        flags |= Qt::ItemIsEditable;
    return flags;
}

bool InjuryTableModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    const int field = field_of_row(index.row());
    if (role != Qt::EditRole || field < 0 ||
        (index.column() != Description && index.column() != Note))
        return false;
    // Edits a copy of all the notes, so that set_notes puts the parts not edited here back as they
    // were.
    InjuryNotes notes = model_.notes(field);
    const QString text = value.toString().left(FIELD_MAX_CHARS);
    (index.column() == Description ? notes.description : notes.note) = text;
    // The case signals the change; follow_notes tells the views.
    model_.set_notes(field, notes);
    return true;
}

void InjuryTableModel::follow_injury(int field) {
    // Gives the field's row if it is listed, else the row where it belongs: with fields_ {0, 3,
    // 7}, field 5 gives row 2, and inserting there keeps the order.
    const auto at = std::lower_bound(fields_.begin(), fields_.end(), field);
    const int row = static_cast<int>(at - fields_.begin());
    const bool listed = at != fields_.end() && *at == field;
    const bool now_filled = filled(model_, field);
    if (listed && now_filled) {
        Q_EMIT dataChanged(index(row, 0), index(row, COLUMN_COUNT - 1));
    } else if (listed) {
        // Qt needs the begin call before the list changes and the end call after it, so that views
        // see row counts that match each stage.
        beginRemoveRows(QModelIndex(), row, row);
        fields_.erase(at);
        endRemoveRows();
    } else if (now_filled) {
        beginInsertRows(QModelIndex(), row, row);
        fields_.insert(at, field);
        endInsertRows();
    }
}

void InjuryTableModel::follow_notes(int field) {
    // Notes can change on a field whose text is blank; it has no row, so there is nothing to
    // refresh.
    const int row = row_of_field(field);
    if (row >= 0)
        Q_EMIT dataChanged(index(row, 0), index(row, COLUMN_COUNT - 1));
}

} // namespace case_model
