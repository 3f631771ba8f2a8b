/*
 * Holds the case being edited and reports its changes through Qt signals. Edits of injuries pass
 * through put(), notes through set_notes() and details through set_details(): an equal value is
 * ignored, a new one is stored, announced and marks the case modified through touch(). Loading,
 * recovering and clearing go through replace(), which uses the same setters but holds touch() back
 * and then sets path and modified flag itself. Numbers are not stored; they are read from the
 * typed texts whenever asked for.
 */
#include "case_model/case_model.h"

#include <algorithm>
#include <cmath>

#include "case_model/grid_values.h"

namespace case_model {

namespace {

// A negative index becomes a huge one, which the at() calls in put() and set_notes() turn into
// std::out_of_range.
std::size_t slot(int index) {
    return static_cast<std::size_t>(index);
}

} // namespace

CaseModel::CaseModel(QObject* parent)
    : QObject(parent) {}

QStringList CaseModel::texts() const {
    QStringList texts;
    texts.reserve(FIELD_COUNT);
    for (const Injury& injury : injuries_)
        texts << injury.text;
    return texts;
}

std::vector<double> CaseModel::values() const {
    return read_grid_values(texts());
}

// Goes through the same entries as fields_of_values() and values_for_total(), so position k means
// the same injury in all three lists. It is not the field number, as fields without an entry are
// left out.
std::vector<std::optional<annex::Citation>> CaseModel::citations_of_values() const {
    std::vector<std::optional<annex::Citation>> cited;
    for (const GridEntry& entry : read_grid_entries(texts()))
        cited.push_back(injuries_[slot(entry.field)].citation);
    return cited;
}

std::vector<int> CaseModel::fields_of_values() const {
    std::vector<int> fields;
    for (const GridEntry& entry : read_grid_entries(texts()))
        fields.push_back(entry.field);
    return fields;
}

std::vector<double> CaseModel::values_for_total() const {
    std::vector<double> values;
    for (const GridEntry& entry : read_grid_entries(texts())) {
        // The notes decide how the value counts, so a change of notes alone can change this list.
        const bool other = notes_[slot(entry.field)].other_conclusion.has_value();
        values.push_back(value_for_total(entry.value, other));
    }
    return values;
}

void CaseModel::set_notes(int index, const InjuryNotes& notes) {
    InjuryNotes& current = notes_.at(slot(index));
    if (current == notes)
        return;
    // Stored before the signal, so a receiver that asks the model gets the new notes.
    current = notes;
    Q_EMIT notes_changed(index);
    touch();
}

CaseData CaseModel::data() const {
    CaseData data;
    for (int i = 0; i < FIELD_COUNT; ++i) {
        data.fields[i] = injuries_[slot(i)].text;
        data.citations[slot(i)] = injuries_[slot(i)].citation;
    }
    data.notes = notes_;
    data.details = details_;
    return data;
}

void CaseModel::put(int index, const Injury& injury) {
    Injury& current = injuries_.at(slot(index));
    if (current == injury)
        return;
    current = injury;
    Q_EMIT injury_changed(index);
    touch();
}

// Drops the citation, unlike set_text(), which keeps the one the field has.
void CaseModel::type_text(int index, const QString& text) {
    put(index, {text, std::nullopt});
}

void CaseModel::set_text(int index, const QString& text) {
    Injury changed = injury(index);
    changed.text = text;
    put(index, changed);
}

void CaseModel::set_injury(int index, const QString& text,
                           const std::optional<annex::Citation>& citation) {
    put(index, {text, citation});
}

// Takes the first field that is blank or holds only spaces, and replaces its notes too. Returns
// the field's index, or -1 with nothing changed when all are filled.
int CaseModel::add_cited_value(const QString& text, const annex::Citation& citation,
                               const InjuryNotes& notes) {
    for (int i = 0; i < FIELD_COUNT; ++i) {
        if (injuries_[slot(i)].text.trimmed().isEmpty()) {
            set_injury(i, text, citation);
            set_notes(i, notes);
            return i;
        }
    }
    return -1;
}

void CaseModel::clear_injuries() {
    for (int i = 0; i < FIELD_COUNT; ++i) {
        put(i, Injury{});
        set_notes(i, InjuryNotes{});
    }
}

// Works from copies, because the loop at the end overwrites fields whose old content is still to
// be placed. Equal values keep their order.
void CaseModel::sort_descending() {
    const std::vector<Injury> before = injuries_;
    const std::vector<InjuryNotes> notes_before = notes_;
    std::vector<GridEntry> ordered = read_grid_entries(texts());
    std::stable_sort(ordered.begin(), ordered.end(),
                     [](const GridEntry& a, const GridEntry& b) { return a.value > b.value; });
    std::vector<bool> taken(FIELD_COUNT, false);
    std::vector<std::size_t> order;
    for (const GridEntry& e : ordered) {
        order.push_back(slot(e.field));
        taken[slot(e.field)] = true;
    }
    // Texts that gave no entry go after the values in their old order: 5, x, 12 becomes 12, 5, x
    // if x is not read as a value.
    for (std::size_t i = 0; i < before.size(); ++i)
        if (!taken[i] && !before[i].text.trimmed().isEmpty())
            order.push_back(i);
    for (int i = 0; i < FIELD_COUNT; ++i) {
        const bool filled = slot(i) < order.size();
        put(i, filled ? before[order[slot(i)]] : Injury{});
        set_notes(i, filled ? notes_before[order[slot(i)]] : InjuryNotes{});
    }
}

void CaseModel::set_details(const CaseDetails& details) {
    if (details == details_)
        return;
    // Compared before details_ is overwritten; afterwards the two would always be equal.
    const bool records_changed = details.on_records != details_.on_records;
    details_ = details;
    Q_EMIT details_changed();
    if (records_changed)
        Q_EMIT on_records_changed(details.on_records);
    touch();
}

void CaseModel::set_on_records(bool on) {
    CaseDetails details = details_;
    details.on_records = on;
    set_details(details);
}

void CaseModel::replace(const CaseData& data, const QString& path, bool modified) {
    // Silences only touch(). The signals for single injuries, notes and details still go out while
    // the case is being exchanged.
    replacing_ = true;
    for (int i = 0; i < FIELD_COUNT; ++i) {
        // Missing entries become blank, so a field never keeps content of the previous case.
        put(i, {data.fields.value(i),
                slot(i) < data.citations.size() ? data.citations[slot(i)] : std::nullopt});
        set_notes(i, slot(i) < data.notes.size() ? data.notes[slot(i)] : InjuryNotes{});
    }
    set_details(data.details);
    replacing_ = false;
    set_path(path);
    set_modified(modified);
    // Sent last, when contents, path and modified flag all belong to the new case.
    Q_EMIT replaced();
}

void CaseModel::open(const CaseData& data, const QString& path) {
    replace(data, path, false);
}

// Differs from open() only in leaving the case marked as modified, so it still counts as unsaved.
void CaseModel::recover(const CaseData& data, const QString& path) {
    replace(data, path, true);
}

void CaseModel::clear() {
    replace(CaseData{}, QString(), false);
}

void CaseModel::mark_saved(const QString& path) {
    set_path(path);
    set_modified(false);
}

void CaseModel::set_path(const QString& path) {
    if (path == path_)
        return;
    path_ = path;
    Q_EMIT path_changed();
}

void CaseModel::set_modified(bool modified) {
    if (modified == modified_)
        return;
    modified_ = modified;
    Q_EMIT modified_changed(modified);
}

void CaseModel::touch() {
    if (!replacing_)
        set_modified(true);
}

} // namespace case_model
