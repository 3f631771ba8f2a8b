#pragma once
// The lookup's results as a list model, and the query it was last run for: a run happens
// only when the typed text differs from the last one run, so the keystrokes that arrive
// before the (zero-delay) run are coalesced into it.

#include <QAbstractListModel>
#include <QString>

#include <vector>

#include "annex/search.h"

namespace annex {

class ResultsModel : public QAbstractListModel {
    Q_OBJECT
public:
    // Roles beyond the display text, for the view and the tests.
    enum Role { ItemIndexRole = Qt::UserRole + 1, HeadingRole, PathRole };

    explicit ResultsModel(const annex::Annex& annex, QObject* parent = nullptr);

    // Notes the text now in the search field; true when it differs from the last run.
    bool set_pending(const QString& text);
    bool pending() const { return pending_ != ran_; }
    // Runs the pending query (nothing when there is none). Returns whether it ran. Throws
    // std::bad_alloc, nothing changed, when the memory runs out.
    bool run();
    const QString& query() const { return ran_; }
    int runs() const { return runs_; }

    const annex::Annex& annex() const { return annex_; }
    const std::vector<annex::Hit>& hits() const { return hits_; }
    // The item of a row, or nullptr.
    const annex::Item* item_at(int row) const;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;

private:
    const annex::Annex& annex_;
    QString pending_;
    QString ran_;
    std::vector<annex::Hit> hits_;
    int runs_ = 0;
};

// A result's first line: "Chương 7 · III.1.2 · Cụt 1/3 giữa cánh tay · 61 – 65%".
QString result_line(const annex::Item& item);

} // namespace annex
