#pragma once
// The filled injuries of a case as a table: number, value, annex item, description and
// note, one row per field that holds a text, in reading order. The description and the
// note are edited in place and go into the case at once; the rows follow the case, and
// there are none once the case is gone.

#include <QAbstractTableModel>

#include <vector>

namespace case_model {

class CaseModel;

class InjuryTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column { Number, Value, Item, Description, Note, COLUMN_COUNT };

    explicit InjuryTableModel(CaseModel& model, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value,
                 int role = Qt::EditRole) override;

    // The grid field (from 0) a row shows, or -1; the row showing a field, or -1.
    int field_of_row(int row) const;
    int row_of_field(int field) const;

private:
    void follow_injury(int field);
    void follow_notes(int field);

    CaseModel& model_;
    // The filled fields in reading order.
    std::vector<int> fields_;
};

} // namespace case_model
