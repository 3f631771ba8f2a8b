// Fuzzes the reader of case files. Whatever it accepts must survive a save and a reopen
// unchanged, every field within what a field holds; whatever it refuses must come with a
// reason for the user.
#include <QByteArray>
#include <QCoreApplication>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "case_model/case_format.h"

namespace {

[[noreturn]] void fail(const char* what) {
    std::fprintf(stderr, "case-file finding: %s\n", what);
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const files::Result<case_model::CaseData> read = case_model::decode_case(bytes);
    if (!read) {
        if (read.reason().isEmpty())
            fail("refused without a reason");
        return 0;
    }
    if (read->fields.size() != case_model::FIELD_COUNT ||
        read->citations.size() != static_cast<std::size_t>(case_model::FIELD_COUNT))
        fail("wrong number of fields");
    for (const QString& text : read->fields)
        if (text.size() > case_model::GRID_FIELD_MAX_CHARS)
            fail("a field longer than a field holds");
    const QByteArray saved = case_model::encode_case(read.value());
    const files::Result<case_model::CaseData> again = case_model::decode_case(saved);
    if (!again)
        fail("a saved case does not open");
    if (!(again.value() == read.value()))
        fail("a case changed through save and reopen");
    if (case_model::encode_case(again.value()) != saved)
        fail("saving twice gives other bytes");
    return 0;
}
