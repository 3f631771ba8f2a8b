/*
 * Carries out an export command from start to end: reads the case, refuses a target that names the
 * case file, then writes the conclusion. Each failure goes through one helper that prints the
 * reason and yields the exit status, so the first failure ends the run; success returns 0.
 */
#include "app/export_command.h"

#include <QDir>
#include <QFileInfo>

#include <cstdio>

#include "case_model/case_format.h"
#include "report/conclusion.h"

namespace app {

namespace {

int refuse(const QString& reason) {
    // The converted bytes are a temporary that lives until fputs returns, so the pointer must not
    // be kept.
    std::fputs(QStringLiteral("cong-thuong-tich: %1\n").arg(reason).toLocal8Bit().constData(),
               stderr);
    return EXIT_EXPORT_FAILED;
}

} // namespace

int run_export(const CommandLine& command) {
    // For messages only; the file is read through the path as given.
    const QString shown_case = QDir::toNativeSeparators(command.case_path);
    files::Result<case_model::CaseData> read = case_model::read_case_file(command.case_path);
    if (!read)
        return refuse(QStringLiteral("không mở được tệp vụ việc \"%1\": %2")
                          .arg(shown_case, read.reason()));
    // The target is checked against the case file itself, which must never be overwritten.
    if (QFileInfo(command.target_path).absoluteFilePath() ==
        QFileInfo(command.case_path).absoluteFilePath())
        return refuse(QStringLiteral("tệp kết luận không được trùng với tệp vụ việc \"%1\".")
                          .arg(shown_case));
    report::ConclusionOptions options;
    options.include_alternatives = command.include_alternatives;
    if (const files::Status written =
            report::write_conclusion(command.target_path, read.value(), options);
        !written)
        return refuse(written.reason());
    return 0;
}

} // namespace app
