#pragma once
// The recovery files: each running copy of the program writes its unsaved work every few
// seconds into a file of its own in the user's data folder, held by a lock while the copy
// runs. A crash leaves the file behind unlocked; the next start offers it. A save or a clean
// quit removes only the copy's own file.

#include <QDateTime>
#include <QLockFile>
#include <QString>

#include <map>
#include <memory>
#include <vector>

#include "case_model/case_data.h"
#include "files/result.h"

namespace case_model {

// "recovery" in the application's data folder (files::app_data_dir()).
QString recovery_folder();

// Work that a copy no longer running left unsaved.
struct LeftWork {
    QString file; // its recovery file
    CaseData data;
    QString case_path; // the case file the work belongs to; empty for a case never saved
    QDateTime changed; // when the copy last wrote it
    int injuries = 0;  // fields that hold something

    // The person's name, else the case file's name, else a plain "unnamed case".
    QString name() const;
};

class RecoverySession {
public:
    // Takes the lock of a new recovery file; the file itself is written on the first write().
    RecoverySession();
    // Releases the lock and leaves the file: ending without discard() is a crash's end.
    ~RecoverySession();
    RecoverySession(const RecoverySession&) = delete;
    RecoverySession& operator=(const RecoverySession&) = delete;

    const QString& file_path() const { return file_; }
    bool holds_lock() const { return lock_ && lock_->isLocked(); }
    files::Status write(const CaseData& data, const QString& case_path);
    // This copy's work is saved or dropped: its file goes.
    void discard();

    // The work of copies no longer running, newest first. Each file's lock is taken, so that
    // no other copy offers it at the same time, until it is adopted, dropped or released.
    std::vector<LeftWork> left_behind();
    // Removes a left file: after its work was recovered into this copy, or dropped.
    void remove_left(const LeftWork& work);
    // Lets go of the left files still held; the next start offers them again.
    void release_left();

private:
    QString file_;
    std::unique_ptr<QLockFile> lock_;
    std::map<QString, std::unique_ptr<QLockFile>> held_;
};

} // namespace case_model
