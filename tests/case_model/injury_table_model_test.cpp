/*
 * Checks that a table lists the filled fields of a CaseModel as rows and follows changes to the
 * case. Tests edit the case and read the table, or write through setData and read the case back,
 * while Qt's model tester watches the table's signals. Rows are not field indexes: field_of_row()
 * links the two, and the link shifts as fields fill, empty or are sorted. The lifetime test builds
 * its own objects because it destroys the case before the table.
 */
#include <QAbstractItemModelTester>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "case_model/case_model.h"
#include "case_model/injury_table_model.h"

namespace {

using case_model::CaseModel;
using case_model::InjuryNotes;
using Table = case_model::InjuryTableModel;

annex::Citation citation() {
    annex::Citation c;
    c.chapter = 8;
    c.item_id = QStringLiteral("c8-I.2");
    c.code = QStringLiteral("I.2");
    c.text = QStringLiteral("Sẹo vùng mặt");
    c.rate_text = QStringLiteral("2 - 3");
    return c;
}

// Collects the field behind each row from top to bottom, so one comparison shows order, gaps and
// repeats.
std::vector<int> listed(const Table& table) {
    std::vector<int> fields;
    for (int row = 0; row < table.rowCount(); ++row)
        fields.push_back(table.field_of_row(row));
    return fields;
}

// Reads a cell as text. An invalid QVariant becomes an empty string, so an empty result does not
// tell a blank cell from one without data.
QString cell(const Table& table, int row, int column, int role = Qt::DisplayRole) {
    return table.data(table.index(row, column), role).toString();
}

class InjuryTableModelTest : public ::testing::Test {
protected:
    // Members are built in the order written and destroyed in reverse, so the case exists before
    // the table built on it, and the tester goes before both.
    CaseModel model;
    Table table{model};
    // Qt's own checks of the model's consistency after every change, failing the test.
    QAbstractItemModelTester tester{&table, QAbstractItemModelTester::FailureReportingMode::Fatal};
};

TEST_F(InjuryTableModelTest, ListsExactlyTheFilledFieldsInReadingOrder) {
    model.type_text(4, QStringLiteral("20"));
    model.type_text(0, QStringLiteral("12.5"));
    model.type_text(2, QStringLiteral("   "));
    model.type_text(7, QStringLiteral("3O")); // no number, still an injury typed in
    model.set_injury(12, QStringLiteral("6"), citation());
    // Field 2 holds only blanks and gets no row, while 3O in field 7 does: a row needs text, not a
    // valid number.
    EXPECT_EQ(listed(table), (std::vector<int>{0, 4, 7, 12}));

    // Row 1 stands for field 4, and the number shown counts fields from one.
    EXPECT_EQ(cell(table, 1, Table::Number), QStringLiteral("5"));
    EXPECT_EQ(cell(table, 1, Table::Value), QStringLiteral("20"));
    EXPECT_EQ(cell(table, 3, Table::Item), QStringLiteral("Chương 8, mục I.2"));
    EXPECT_EQ(cell(table, 3, Table::Item, Qt::ToolTipRole),
              annex::citation_full(citation()));
    EXPECT_EQ(cell(table, 0, Table::Item), QString());
}

TEST_F(InjuryTableModelTest, FollowsTheGridAsFieldsFillEmptyMoveAndTheCaseIsReplaced) {
    model.type_text(3, QStringLiteral("30"));
    model.type_text(1, QStringLiteral("10"));
    // The spies start after the first two texts, so those rows are not in their counts.
    QSignalSpy inserted(&table, &QAbstractItemModel::rowsInserted);
    QSignalSpy removed(&table, &QAbstractItemModel::rowsRemoved);
    QSignalSpy changed(&table, &QAbstractItemModel::dataChanged);

    model.type_text(2, QStringLiteral("5"));
    // Field 2 lies between the two listed fields, so its row must be inserted in the middle and
    // not added at the end.
    EXPECT_EQ(listed(table), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(inserted.count(), 1);
    model.type_text(1, QString());
    EXPECT_EQ(listed(table), (std::vector<int>{2, 3}));
    EXPECT_EQ(removed.count(), 1);
    model.type_text(3, QStringLiteral("35"));
    EXPECT_EQ(cell(table, 1, Table::Value), QStringLiteral("35"));
    // A lower bound, because the test does not settle how many dataChanged signals one edit may
    // send.
    EXPECT_GE(changed.count(), 1);

    InjuryNotes notes;
    notes.description = QStringLiteral("Gãy xương đùi phải");
    model.set_notes(2, notes);
    model.sort_descending(); // 35 then 5: the notes move with their value
    // 35 and 5 stood in fields 3 and 2. Sorting moves them to 0 and 1, so both rows now stand for
    // other fields.
    EXPECT_EQ(listed(table), (std::vector<int>{0, 1}));
    EXPECT_EQ(cell(table, 1, Table::Description), notes.description);

    case_model::CaseData data;
    data.fields[29] = QStringLiteral("41");
    model.open(data, QString());
    // The opened case fills only the field at index 29, so the two earlier rows must go.
    EXPECT_EQ(listed(table), (std::vector<int>{29}));
    model.clear_injuries();
    EXPECT_EQ(table.rowCount(), 0);
}

TEST_F(InjuryTableModelTest, EditingTheDescriptionOrNoteGoesIntoTheCaseAtOnce) {
    // With fields 0 and 5 filled, row 1 stands for field 5. An edit that took the row for a field
    // index would miss the notes checked below.
    model.type_text(0, QStringLiteral("20"));
    model.type_text(5, QStringLiteral("14"));
    InjuryNotes before;
    // Filled beforehand, so an edit that replaced the whole notes and not just one member would
    // show.
    before.measurements = QStringLiteral("5 × 0,3 cm");
    before.other_conclusion = case_model::OtherConclusion{QStringLiteral("Trung tâm"),
                                                          QStringLiteral("45/KL"), QString()};
    model.set_notes(5, before);
    model.mark_saved(QStringLiteral("/tmp/vu-viec.ctt"));
    ASSERT_FALSE(model.is_modified());
    QSignalSpy notes_changed(&model, &CaseModel::notes_changed);

    struct Edit {
        int column;
        QString text;
    };
    const Edit edits[] = {
        {Table::Description, QStringLiteral("Sẹo cẳng tay trái\ndài 5 cm")},
        {Table::Note, QStringLiteral("Đã lành")},
    };
    for (const Edit& edit : edits) {
        EXPECT_TRUE(table.flags(table.index(1, edit.column)) & Qt::ItemIsEditable);
        EXPECT_TRUE(table.setData(table.index(1, edit.column), edit.text));
        // The edit role returns the text with its line break; only the display role joins the
        // lines.
        EXPECT_EQ(table.data(table.index(1, edit.column), Qt::EditRole).toString(), edit.text);
    }
    const InjuryNotes& after = model.notes(5);
    EXPECT_EQ(after.description, edits[0].text);
    EXPECT_EQ(after.note, edits[1].text);
    // The rest of the notes stay as they were.
    EXPECT_EQ(after.measurements, before.measurements);
    EXPECT_EQ(after.other_conclusion, before.other_conclusion);
    // One signal for each of the two edits, and none for the members left alone.
    EXPECT_EQ(notes_changed.count(), 2);
    EXPECT_TRUE(model.is_modified());
    // A cell shows a description of several lines on one.
    EXPECT_EQ(cell(table, 1, Table::Description), QStringLiteral("Sẹo cẳng tay trái dài 5 cm"));
    EXPECT_EQ(model.notes(0), InjuryNotes{});
}

TEST_F(InjuryTableModelTest, OnlyTheDescriptionAndNoteAreEditable) {
    model.type_text(0, QStringLiteral("20"));
    for (const int column : {Table::Number, Table::Value, Table::Item}) {
        EXPECT_FALSE(table.flags(table.index(0, column)) & Qt::ItemIsEditable) << column;
        // setData can be called without asking flags() first, so it has to refuse these columns
        // itself and leave the case unchanged.
        EXPECT_FALSE(table.setData(table.index(0, column), QStringLiteral("99"))) << column;
    }
    EXPECT_EQ(model.text(0), QStringLiteral("20"));
    EXPECT_EQ(model.notes(0), InjuryNotes{});
}

TEST(InjuryTableModelLifetime, ACaseDestroyedFirstLeavesNoRows) {
    // Held by pointer so that it can be destroyed while the table and its tester are still alive.
    auto model = std::make_unique<CaseModel>();
    Table table(*model);
    QAbstractItemModelTester tester(&table, QAbstractItemModelTester::FailureReportingMode::Fatal);
    model->type_text(0, QStringLiteral("20"));
    ASSERT_EQ(table.rowCount(), 1);
    model.reset();
    EXPECT_EQ(table.rowCount(), 0);
    // Row 0 is gone, so the write must be refused and must not reach for the destroyed case.
    EXPECT_FALSE(table.setData(table.index(0, Table::Description), QStringLiteral("x")));
}

} // namespace
