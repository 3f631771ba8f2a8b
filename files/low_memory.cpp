/*
 * Builds the Vietnamese text for heavy work refused for lack of memory, and lets a test provoke
 * that refusal. Arming stores one kind of work in a shared atomic; the next fault point for the
 * same kind clears it and throws, which guard_memory turns into the reason.
 */
#include "files/low_memory.h"

#include <atomic>

namespace files {

namespace {

// The armed work plus one, 0 for none.
std::atomic<int> armed{0};

QString doing(HeavyWork what) {
    switch (what) {
    case HeavyWork::OpenWindow:
        return QStringLiteral("mở cửa sổ này");
    case HeavyWork::OpenChapter:
        return QStringLiteral("mở chương này");
    case HeavyWork::Search:
        return QStringLiteral("tìm kiếm");
    case HeavyWork::ShowPage:
        return QStringLiteral("hiển thị trang này");
    case HeavyWork::Export:
        return QStringLiteral("xuất tệp");
    case HeavyWork::Print:
        return QStringLiteral("in");
    case HeavyWork::SaveCase:
        return QStringLiteral("lưu vụ việc; tệp đã lưu trước đó không bị thay đổi");
    }
    return QStringLiteral("làm việc này");
}

} // namespace

QString low_memory_reason(HeavyWork what) {
    return QStringLiteral("Không đủ bộ nhớ để %1. Công việc của bạn vẫn được giữ nguyên; hãy "
                          "đóng bớt cửa sổ hoặc chương trình khác rồi thử lại.")
        .arg(doing(what));
}

void memory_fault_point(HeavyWork what) {
    // One is added because OpenWindow is 0, the mark for nothing armed; Search, value 2, is stored
    // as 3. The exchange lets a single thread take the fault.
    int expected = static_cast<int>(what) + 1;
    if (armed.load(std::memory_order_relaxed) == expected &&
        armed.compare_exchange_strong(expected, 0))
        throw std::bad_alloc();
}

void arm_memory_fault(HeavyWork what) {
    armed = static_cast<int>(what) + 1;
}

void disarm_memory_faults() {
    armed = 0;
}

} // namespace files
