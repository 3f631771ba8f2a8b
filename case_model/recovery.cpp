/*
 * Keeps this process's work in a uniquely named file guarded by a lock, and finds such files left
 * by others whose lock can be taken. write() stores the case with the path of its case file;
 * discard() deletes the file but keeps the lock, so a later write() can use the same name.
 * left_behind() puts the lock of each file it returns into held_, until remove_left() or
 * release_left() drops it. A file in held_ is passed over by later calls, so the caller must keep
 * the returned list.
 */
#include "case_model/recovery.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QUuid>

#include <algorithm>

#include "case_model/case_format.h"
#include "files/app_data.h"
#include "files/file_write.h"

namespace case_model {

namespace {

const QString CASE_PATH_KEY = QStringLiteral("tep_vu_viec");
const QString LOCK_SUFFIX = QStringLiteral(".lock");

QString lock_path(const QString& file) {
    return file + LOCK_SUFFIX;
}

// A lock that a live copy holds is never taken, however long it has been held.
std::unique_ptr<QLockFile> lock_for(const QString& file) {
    auto lock = std::make_unique<QLockFile>(lock_path(file));
    // Zero turns off expiry by age; QLockFile can still take over a lock whose process on this
    // machine has died.
    lock->setStaleLockTime(0);
    return lock;
}

} // namespace

QString recovery_folder() {
    return files::app_data_dir() + QStringLiteral("/recovery");
}

QString LeftWork::name() const {
    if (!data.details.full_name.trimmed().isEmpty())
        return data.details.full_name.trimmed();
    if (!case_path.isEmpty())
        return QFileInfo(case_path).fileName();
    return QStringLiteral("Vụ việc chưa đặt tên");
}

RecoverySession::RecoverySession() {
    QDir().mkpath(recovery_folder());
    file_ = recovery_folder() + QStringLiteral("/recovery-") +
            QUuid::createUuid().toString(QUuid::WithoutBraces) + QLatin1Char('.') + FILE_SUFFIX;
    lock_ = lock_for(file_);
    // Without the lock (an unwritable folder) the copy still writes; a later copy may
    // then offer this work as left behind, which loses nothing.
    lock_->tryLock(0);
}

RecoverySession::~RecoverySession() = default;

files::Status RecoverySession::write(const CaseData& data, const QString& case_path) {
    if (!QDir().mkpath(recovery_folder()))
        return files::fail(QStringLiteral("Không tạo được thư mục \"%1\".").arg(recovery_folder()));
    // A lock missed in the constructor is tried again at each write; the file is written whether
    // or not this succeeds.
    if (!holds_lock())
        lock_->tryLock(0);
    // The encoded case is parsed again only to add one key beside its own; left_behind reads that
    // key back from the raw JSON.
    QJsonObject root = QJsonDocument::fromJson(encode_case(data)).object();
    root.insert(CASE_PATH_KEY, case_path);
    return files::write_file_atomically(file_, QJsonDocument(root).toJson(QJsonDocument::Indented));
}

void RecoverySession::discard() {
    QFile::remove(file_);
}

std::vector<LeftWork> RecoverySession::left_behind() {
    std::vector<LeftWork> left;
    const QDir folder(recovery_folder());
    const QFileInfoList files =
        folder.entryInfoList({QStringLiteral("*.") + FILE_SUFFIX}, QDir::Files | QDir::Hidden);
    for (const QFileInfo& info : files) {
        const QString file = info.absoluteFilePath();
        if (file == QFileInfo(file_).absoluteFilePath() || held_.count(file) != 0)
            continue;
        std::unique_ptr<QLockFile> lock = lock_for(file);
        if (!lock->tryLock(0))
            continue; // its copy is running
        const files::Result<CaseData> read = read_case_file(file);
        if (!read) {
            // Nothing in it can be recovered.
            QFile::remove(file);
            continue;
        }
        LeftWork work;
        work.file = file;
        work.data = read.value();
        // If this second reading fails, case_path stays empty and the work is still offered.
        QFile raw(file);
        if (raw.open(QIODevice::ReadOnly))
            work.case_path =
                QJsonDocument::fromJson(raw.readAll()).object().value(CASE_PATH_KEY).toString();
        work.changed = info.lastModified();
        work.injuries = static_cast<int>(std::count_if(
            work.data.fields.begin(), work.data.fields.end(),
            [](const QString& f) { return !f.trimmed().isEmpty(); }));
        left.push_back(std::move(work));
        // Left in the local variable, the lock would be released at the end of this pass and
        // another copy could offer the same work.
        held_[file] = std::move(lock);
    }
    // Locks that a copy left without ever writing its file.
    for (const QFileInfo& info : folder.entryInfoList({QStringLiteral("*.") + FILE_SUFFIX +
                                                       LOCK_SUFFIX},
                                                      QDir::Files | QDir::Hidden)) {
        // Cutting off the suffix gives the recovery file the lock stands for. A running copy that
        // has not written yet also has a lock without a file, but tryLock fails on it and leaves
        // it alone.
        const QString file = info.absoluteFilePath().chopped(LOCK_SUFFIX.size());
        if (file != QFileInfo(file_).absoluteFilePath() && held_.count(file) == 0 &&
            !QFile::exists(file))
            lock_for(file)->tryLock(0); // taken from a dead copy, then dropped at once
    }
    std::sort(left.begin(), left.end(),
              [](const LeftWork& a, const LeftWork& b) { return a.changed > b.changed; });
    return left;
}

void RecoverySession::remove_left(const LeftWork& work) {
    // The file goes while its lock is still held, so no other copy can pick it up in between.
    QFile::remove(work.file);
    held_.erase(work.file);
}

void RecoverySession::release_left() {
    held_.clear();
}

} // namespace case_model
