/*
 * Drives a CaseModel through edits, opening, recovery, saving, sorting and clearing, and compares
 * both the state it ends in and the signals it sends on the way. Several tests attach a Recorder
 * or a lambda, act, and then read what was collected. The order matters there: a listener hears
 * only what happens after it is connected, so set-up edits made earlier leave no trace in its
 * lists. Opening and recovery share one filled case, and small helpers build the citations and
 * notes that have to travel with their values.
 */
#include <gtest/gtest.h>

#include <vector>

#include "case_model/case_model.h"

namespace {

using case_model::CaseData;
using case_model::CaseModel;

// Puts the argument into both item_id and code and keeps the rest constant, so a test can tell by
// the code alone which citation a field holds. citation("1.2") gets the item_id "c3-1.2".
annex::Citation citation(const char* code) {
    annex::Citation c;
    c.chapter = 3;
    c.item_id = QStringLiteral("c3-%1").arg(QLatin1String(code));
    c.code = QLatin1String(code);
    c.text = QStringLiteral("Mất một phần xương");
    c.rate_text = QStringLiteral("21 - 25");
    return c;
}

// Every signal the model sends, in order.
struct Recorder {
    // Field indexes in the order their signals came; a signal sent twice shows as a repeated
    // index.
    std::vector<int> injuries;
    int details = 0;
    std::vector<bool> records;
    int paths = 0;
    std::vector<bool> modified;
    int replaced = 0;

    // The lambdas capture this and are connected without a context object, so Qt does not
    // disconnect them when the recorder goes. It must not be copied or moved, and it must still
    // exist whenever the model sends one of these signals.
    explicit Recorder(CaseModel& model) {
        QObject::connect(&model, &CaseModel::injury_changed, [this](int i) { injuries.push_back(i); });
        QObject::connect(&model, &CaseModel::details_changed, [this] { ++details; });
        QObject::connect(&model, &CaseModel::on_records_changed,
                         [this](bool on) { records.push_back(on); });
        QObject::connect(&model, &CaseModel::path_changed, [this] { ++paths; });
        QObject::connect(&model, &CaseModel::modified_changed,
                         [this](bool m) { modified.push_back(m); });
        QObject::connect(&model, &CaseModel::replaced, [this] { ++replaced; });
    }
};

// Fills scattered fields, among them a text that is no number and a value with a decimal comma, so
// opening and recovery have to carry texts through as they are. Only field 0 has a citation.
CaseData sample_case() {
    CaseData data;
    data.fields[0] = QStringLiteral("30");
    data.fields[4] = QStringLiteral("abc");
    data.fields[29] = QStringLiteral("12,5");
    data.citations[0] = citation("1.2");
    data.details.full_name = QStringLiteral("Nguyễn Văn A");
    data.details.on_records = true;
    return data;
}

TEST(CaseModelTest, AnEditSignalsOnceAndOnlyWhenSomethingChanges) {
    CaseModel model;
    Recorder seen(model);
    model.set_text(3, QStringLiteral("25"));
    model.set_text(3, QStringLiteral("25"));
    // The text is already there but the citation is new, so this still counts as a change. The
    // repeat on the next line alters neither and sends nothing, which leaves two entries for index
    // 3.
    model.set_injury(3, QStringLiteral("25"), citation("2.1"));
    model.set_injury(3, QStringLiteral("25"), citation("2.1"));
    EXPECT_EQ(seen.injuries, (std::vector<int>{3, 3}));
    // The first change marks the case; later ones do not repeat it.
    EXPECT_EQ(seen.modified, std::vector<bool>{true});
    EXPECT_TRUE(model.is_modified());
    // Injury edits do not touch the details, so they must not send details_changed.
    EXPECT_EQ(seen.details, 0);
}

TEST(CaseModelTest, TypingOverACitedValueDropsItsCitationButASetTextKeepsIt) {
    CaseModel model;
    model.set_injury(0, QStringLiteral("30"), citation("1.2"));
    model.set_text(0, QStringLiteral("31"));
    // An assertion that ends the test, because the next line dereferences the optional.
    ASSERT_TRUE(model.citation(0).has_value());
    EXPECT_EQ(model.citation(0)->code, QStringLiteral("1.2"));

    // Connected only now, so the single 0 expected below comes from type_text and not from the two
    // calls above.
    Recorder seen(model);
    // Even a typed text equal to the old one is the user's own now.
    model.type_text(0, QStringLiteral("31"));
    EXPECT_FALSE(model.citation(0).has_value());
    EXPECT_EQ(model.text(0), QStringLiteral("31"));
    // The text stays 31 and only the citation is lost, yet that is a change and sends one signal.
    EXPECT_EQ(seen.injuries, std::vector<int>{0});
}

TEST(CaseModelTest, OpeningReplacesEverythingAndLeavesTheCaseClean) {
    CaseModel model;
    // Field 1 gets a value and a citation that sample_case() does not have, and field 29 a
    // different text, so opening must empty one and overwrite the other.
    model.set_injury(1, QStringLiteral("40"), citation("9.9"));
    model.set_injury(29, QStringLiteral("7"));
    ASSERT_TRUE(model.is_modified());

    Recorder seen(model);
    model.open(sample_case(), QStringLiteral("/tmp/vu-viec.ctt"));
    EXPECT_EQ(model.data(), sample_case());
    EXPECT_EQ(model.path(), QStringLiteral("/tmp/vu-viec.ctt"));
    EXPECT_FALSE(model.is_modified());
    // Fields 0, 1, 4 and 29 differ; the others are not signalled.
    EXPECT_EQ(seen.injuries, (std::vector<int>{0, 1, 4, 29}));
    EXPECT_EQ(seen.details, 1);
    // The switch was off and the opened details have it on, so it is signalled separately, besides
    // details_changed.
    EXPECT_EQ(seen.records, std::vector<bool>{true});
    EXPECT_EQ(seen.paths, 1);
    // The model was modified before, so becoming clean is a change. A single false also means that
    // no true is sent while the fields are being filled.
    EXPECT_EQ(seen.modified, std::vector<bool>{false});
    EXPECT_EQ(seen.replaced, 1);
}

TEST(CaseModelTest, RecoveredWorkHasNoFileAndIsUnsavedAndANewCaseIsEmptyAndClean) {
    CaseModel model;
    model.open(sample_case(), QStringLiteral("/tmp/a.ctt"));
    // The same data are already open, clean and with a path. Recovery must still empty the path
    // and raise the modified flag, so neither can depend on the data having changed.
    model.recover(sample_case());
    EXPECT_TRUE(model.path().isEmpty());
    EXPECT_TRUE(model.is_modified());
    EXPECT_EQ(model.data(), sample_case());

    model.clear();
    EXPECT_EQ(model.data(), CaseData{});
    EXPECT_TRUE(model.path().isEmpty());
    EXPECT_FALSE(model.is_modified());

    // An edit comes first so that mark_saved has a raised flag to lower; the same call also sets
    // the new path.
    model.set_text(2, QStringLiteral("5"));
    model.mark_saved(QStringLiteral("/tmp/b.ctt"));
    EXPECT_FALSE(model.is_modified());
    EXPECT_EQ(model.path(), QStringLiteral("/tmp/b.ctt"));
}

TEST(CaseModelTest, TheRecordsSwitchIsPartOfTheDetailsAndSignalsOnlyWhenItFlips) {
    CaseModel model;
    Recorder seen(model);
    // The first call flips the switch and sends both signals; the second changes nothing and sends
    // none. The edit of the notes sends details_changed alone, and the last set_details switches
    // the records off and sends both again. That makes three details signals and the list true,
    // false.
    model.set_on_records(true);
    model.set_on_records(true);
    // A copy, so changes to it reach the model only through set_details.
    case_model::CaseDetails details = model.details();
    details.notes = QStringLiteral("ghi chú");
    model.set_details(details);
    details.on_records = false;
    model.set_details(details);
    EXPECT_EQ(seen.records, (std::vector<bool>{true, false}));
    EXPECT_EQ(seen.details, 3);
    EXPECT_FALSE(model.on_records());
    EXPECT_EQ(model.details().notes, QStringLiteral("ghi chú"));
    EXPECT_TRUE(model.is_modified());
}

TEST(CaseModelTest, ACitedValueGoesToTheFirstEmptyFieldOrNowhere) {
    CaseModel model;
    model.set_text(0, QStringLiteral("10"));
    model.set_text(1, QStringLiteral("   ")); // blank counts as empty
    // Field 0 is taken and field 1 is blank, so the value replaces the blanks there, and the index
    // of the field used is returned.
    EXPECT_EQ(model.add_cited_value(QStringLiteral("22"), citation("1.2")), 1);
    EXPECT_EQ(model.text(1), QStringLiteral("22"));
    ASSERT_TRUE(model.citation(1).has_value());

    // Leaves no field empty or blank, so the next call finds no room.
    for (int i = 0; i < case_model::FIELD_COUNT; ++i)
        model.set_text(i, QStringLiteral("1"));
    const CaseData full = model.data();
    Recorder seen(model);
    // With a full grid the result is -1. Nothing is overwritten, as the comparison with the
    // earlier copy shows, and no injury signal goes out.
    EXPECT_EQ(model.add_cited_value(QStringLiteral("22"), citation("1.3")), -1);
    EXPECT_EQ(model.data(), full);
    EXPECT_TRUE(seen.injuries.empty());
}

TEST(CaseModelTest, ACitedValueKeepsWhatTheCardMeasuredThroughSortAndReplace) {
    CaseModel model;
    model.set_text(0, QStringLiteral("2"));
    case_model::InjuryNotes scar;
    scar.description = QStringLiteral("Sẹo trung bình vùng mặt");
    scar.measurements = QStringLiteral("dài 4 cm, rộng 0,4 cm; vùng mặt × 3");
    // Field 0 is taken, so value, citation and notes go together into field 1, and the notes of
    // field 0 stay empty.
    EXPECT_EQ(model.add_cited_value(QStringLiteral("6"), citation("8.I.2"), scar), 1);
    EXPECT_EQ(model.data().notes[1], scar);
    EXPECT_TRUE(model.data().notes[0].description.isEmpty());
    // Sorting moves the notes with their value.
    model.sort_descending();
    // 6 is larger than 2, so the two values change places. The value without notes takes its empty
    // notes along, and nothing of the scar is left behind at index 1.
    EXPECT_EQ(model.text(0), QStringLiteral("6"));
    EXPECT_EQ(model.data().notes[0], scar);
    EXPECT_EQ(model.data().notes[1], case_model::InjuryNotes{});
    // A case opened keeps the notes it holds; clearing the injuries drops them.
    const CaseData saved = model.data();
    // A second model, so its notes can only have come through the opened data.
    CaseModel reopened;
    reopened.open(saved, QStringLiteral("/tmp/a.ctt"));
    EXPECT_EQ(reopened.data(), saved);
    reopened.clear_injuries();
    EXPECT_EQ(reopened.data().notes[0], case_model::InjuryNotes{});
}

TEST(CaseModelTest, ValuesAndTheirCitationsRunParallelAndSortingKeepsThemTogether) {
    CaseModel model;
    model.set_text(0, QStringLiteral("10"));
    model.set_text(1, QStringLiteral("x"));
    model.set_injury(3, QStringLiteral("30"), citation("3.0"));
    model.set_text(5, QStringLiteral("20"));
    // Fields 0, 3 and 5 give 10, 30 and 20 in field order; the text x and the empty fields give no
    // entry. citations_of_values() leaves out the same fields, so entry i of one list belongs to
    // entry i of the other.
    EXPECT_EQ(model.values(), (std::vector<double>{10, 30, 20}));
    const auto cited = model.citations_of_values();
    ASSERT_EQ(cited.size(), 3U);
    EXPECT_FALSE(cited[0].has_value());
    ASSERT_TRUE(cited[1].has_value());
    EXPECT_EQ(cited[1]->code, QStringLiteral("3.0"));

    model.sort_descending();
    // Numbers come first from largest to smallest, then the text that is no number. The gaps close
    // up, so the empty fields end last.
    EXPECT_EQ(model.texts().mid(0, 5), (QStringList{QStringLiteral("30"), QStringLiteral("20"),
                                                    QStringLiteral("10"), QStringLiteral("x"),
                                                    QString()}));
    ASSERT_TRUE(model.citation(0).has_value());
    EXPECT_EQ(model.citation(0)->code, QStringLiteral("3.0"));
    // Field 3 held the cited 30 before the sort; x stands there now, and the old citation must not
    // stay behind.
    EXPECT_FALSE(model.citation(3).has_value());
}

} // namespace

namespace {

// Notes with nothing but a description. The bytes are read as UTF-8, because a Latin-1 reading
// would garble the Vietnamese letters.
case_model::InjuryNotes described(const char* text) {
    case_model::InjuryNotes notes;
    notes.description = QString::fromUtf8(text);
    return notes;
}

TEST(CaseModelTest, InjuryNotesSignalGoIntoTheCaseAndMoveWithTheirValue) {
    CaseModel model;
    std::vector<int> changed;
    QObject::connect(&model, &CaseModel::notes_changed, [&](int i) { changed.push_back(i); });
    model.set_text(0, QStringLiteral("10"));
    model.set_text(1, QStringLiteral("30"));
    // Lowers the flag that the two texts raised, so the modified state checked below can come only
    // from set_notes.
    model.mark_saved(QStringLiteral("/tmp/a.ctt"));

    model.set_notes(0, described("Sẹo trán phải 4 × 0,2 cm"));
    model.set_notes(0, described("Sẹo trán phải 4 × 0,2 cm")); // the same: no signal
    EXPECT_EQ(changed, (std::vector<int>{0}));
    EXPECT_TRUE(model.is_modified());
    EXPECT_EQ(model.data().notes[0].description, QStringLiteral("Sẹo trán phải 4 × 0,2 cm"));

    // Sorting moves the description with its value; clearing drops it.
    model.sort_descending();
    // 30 moves up to index 0 and pushes 10 down to index 1, so the description has to go from 0 to
    // 1.
    EXPECT_EQ(model.text(1), QStringLiteral("10"));
    EXPECT_EQ(model.notes(1).description, QStringLiteral("Sẹo trán phải 4 × 0,2 cm"));
    EXPECT_TRUE(model.notes(0).description.isEmpty());
    model.clear_injuries();
    EXPECT_EQ(model.notes(1), case_model::InjuryNotes{});
}

TEST(CaseModelTest, OpeningTakesTheNotesAndAShortListLeavesTheRestEmpty) {
    CaseData data;
    data.fields[2] = QStringLiteral("12");
    data.notes[2] = described("Gãy xương đòn trái");
    CaseModel model;
    // Notes in a field that the opened case leaves empty; they must vanish and not survive the
    // open.
    model.set_notes(5, described("cũ"));
    model.open(data, QStringLiteral("/tmp/b.ctt"));
    EXPECT_EQ(model.notes(2).description, QStringLiteral("Gãy xương đòn trái"));
    EXPECT_EQ(model.notes(5), case_model::InjuryNotes{});
    EXPECT_FALSE(model.is_modified());
    EXPECT_EQ(model.data(), data);

    // The cut list no longer reaches index 2, where the model still holds notes from the first
    // open. The second open must reset that field to empty notes, neither keeping the old ones nor
    // reading past the end of the list.
    data.notes.resize(1); // a file that holds fewer notes than fields
    model.open(data, QString());
    EXPECT_EQ(model.notes(2), case_model::InjuryNotes{});
}

TEST(CaseModelTest, AnotherOrganisationsConclusionCountsAsItsRoundedWholeNumber) {
    struct Case {
        const char* text;
        bool other;
        double counted;
    };
    // With another organisation's conclusion 12.5 rounds up to 13 and 12.49 down to 12. Without
    // one, the same 12.5 goes into the total with its decimal.
    const Case cases[] = {
        {"12.5", true, 13.0},
        {"12.49", true, 12.0},
        {"12.5", false, 12.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        CaseModel model;
        model.set_text(0, QStringLiteral("20"));
        model.set_text(1, QLatin1String(c.text));
        if (c.other) {
            case_model::InjuryNotes notes;
            // The first and last rows differ only in this member, so it alone switches the
            // rounding on, and only for the field whose notes hold it.
            notes.other_conclusion = case_model::OtherConclusion{
                QStringLiteral("Trung tâm Pháp y tỉnh"), QStringLiteral("45/KL"),
                QStringLiteral("01/02/2025")};
            model.set_notes(1, notes);
        }
        EXPECT_EQ(model.values_for_total(), (std::vector<double>{20.0, c.counted}));
        // The typed text itself is untouched.
        EXPECT_EQ(model.values(), (std::vector<double>{20.0, QString::fromLatin1(c.text).toDouble()}));
    }
}

} // namespace
