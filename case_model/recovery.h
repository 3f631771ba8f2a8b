#pragma once
// The recovery file: the current work written every few seconds into the user's data
// folder, so that a crash loses at most those seconds. A clean quit or a save removes it.

#include <QString>

#include <optional>

#include "case_model/case_data.h"
#include "files/result.h"

namespace case_model {

// recovery.ctt in the application's data folder (files::app_data_dir()).
QString recovery_file_path();
files::Status write_recovery(const CaseData& data);
// The work left by a session that did not end cleanly; nothing when there is none or it
// cannot be read.
std::optional<CaseData> read_recovery();
void discard_recovery();

} // namespace case_model
