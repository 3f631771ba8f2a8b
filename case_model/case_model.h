#pragma once
// The one owner of the case: its injuries, its details, the records switch, the file it
// came from and whether it has unsaved changes. The windows show it and edit it through
// here, and follow its signals; none of them keeps a copy.

#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

#include "annex/citation.h"
#include "case_model/case_data.h"

namespace case_model {

// Puts a cited value into the grid's first empty field, with what the card or the lookup
// measured and a default description; returns that field's index in reading order, or -1
// (nothing changed) when every field holds something.
using AddToGrid = std::function<int(const QString& text, const annex::Citation& citation,
                                    const InjuryNotes& notes)>;

// One field of the grid. Room for more about the injury (its description, measurements)
// goes here.
struct Injury {
    QString text; // exactly as typed
    // The annex item the value came from; gone once the text is typed over.
    std::optional<annex::Citation> citation;

    bool operator==(const Injury&) const = default;
};

class CaseModel : public QObject {
    Q_OBJECT
public:
    explicit CaseModel(QObject* parent = nullptr);

    const Injury& injury(int index) const { return injuries_.at(static_cast<std::size_t>(index)); }
    const QString& text(int index) const { return injury(index).text; }
    const std::optional<annex::Citation>& citation(int index) const {
        return injury(index).citation;
    }
    QStringList texts() const;
    // The percentages the grid reads now, and the citation behind each of them.
    std::vector<double> values() const;
    std::vector<std::optional<annex::Citation>> citations_of_values() const;
    // The field (from 0) each of those values was read from.
    std::vector<int> fields_of_values() const;

    // The user typed into a field: the text is theirs now, so any citation goes.
    void type_text(int index, const QString& text);
    // A text set from elsewhere; its citation stays.
    void set_text(int index, const QString& text);
    // Text and citation as one edit; no citation clears the field's mark.
    void set_injury(int index, const QString& text,
                    const std::optional<annex::Citation>& citation = std::nullopt);
    int add_cited_value(const QString& text, const annex::Citation& citation,
                        const InjuryNotes& notes = {});
    void clear_injuries();
    // The values read into descending order, each with its citation; texts that are no
    // value follow them in their order, empty fields last.
    void sort_descending();

    // What the assessor says of the injury in field `index`: its description, measurements,
    // note, or another organisation's conclusion taken as its value.
    const InjuryNotes& notes(int index) const {
        return notes_.at(static_cast<std::size_t>(index));
    }
    void set_notes(int index, const InjuryNotes& notes);
    // Điều 3.8: an injury that is another organisation's conclusion counts as its whole
    // number, halves up; the typed value otherwise.
    std::vector<double> values_for_total() const;

    const CaseDetails& details() const { return details_; }
    void set_details(const CaseDetails& details);
    // The case is assessed on records ("Giám định trên hồ sơ").
    bool on_records() const { return details_.on_records; }
    void set_on_records(bool on);

    // The case as it stands, as the case file holds it.
    CaseData data() const;
    // The file the case was last opened from or saved to; empty for a new case.
    const QString& path() const { return path_; }
    bool is_modified() const { return modified_; }

    // Whole-case replacements: each signals every part that differs, then replaced().
    // A case read from `path`, unmodified.
    void open(const CaseData& data, const QString& path);
    // The work a crashed session left: unsaved, with the file it belonged to (if any).
    void recover(const CaseData& data, const QString& path = QString());
    // An empty case: no fields, no details, no file.
    void clear();
    // The case now stands written in `path`.
    void mark_saved(const QString& path);

Q_SIGNALS:
    void injury_changed(int index);
    void notes_changed(int index);
    void details_changed();
    void on_records_changed(bool on);
    void path_changed();
    void modified_changed(bool modified);
    void replaced();

private:
    void put(int index, const Injury& injury);
    void replace(const CaseData& data, const QString& path, bool modified);
    void set_path(const QString& path);
    void set_modified(bool modified);
    void touch();

    std::vector<Injury> injuries_ = std::vector<Injury>(FIELD_COUNT);
    // Parallel to injuries_: the notes stay with their field's value when values move.
    std::vector<InjuryNotes> notes_ = std::vector<InjuryNotes>(FIELD_COUNT);
    CaseDetails details_;
    QString path_;
    bool modified_ = false;
    // A whole-case replacement leaves the modified state to its own end.
    bool replacing_ = false;
};

} // namespace case_model
