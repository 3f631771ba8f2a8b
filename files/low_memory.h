#pragma once
// Heavy work the user starts (opening a window, a search, a page, an export, printing, a
// save) may find the memory gone. The work is then refused with a Vietnamese reason, and
// the program and the case go on as they were: an allocation that fails is not a crash.

#include <QString>

#include <new>
#include <type_traits>
#include <utility>

#include "files/result.h"

namespace files {

// What the user was doing, as the reason names it.
enum class HeavyWork { OpenWindow, OpenChapter, Search, ShowPage, Export, Print, SaveCase };

// "Không đủ bộ nhớ để …. Công việc của bạn vẫn được giữ nguyên; …".
QString low_memory_reason(HeavyWork what);

// A point inside heavy work where a test can make the next allocation fail. Throws
// std::bad_alloc once after arm_memory_fault(what), nothing otherwise.
void memory_fault_point(HeavyWork what);
// For tests: the next memory_fault_point(what) throws std::bad_alloc.
void arm_memory_fault(HeavyWork what);
void disarm_memory_faults();

namespace detail {
template <typename T> struct IsResult : std::false_type {};
template <typename T> struct IsResult<Result<T>> : std::true_type {};
} // namespace detail

// Runs `work` and gives its result; an allocation that fails inside it is a failure with
// low_memory_reason(what). Work returning nothing gives a Status, a plain value a Result of
// it, a Result itself.
template <typename Work>
auto guard_memory(HeavyWork what, Work&& work) {
    using R = std::invoke_result_t<Work&>;
    using Out = std::conditional_t<std::is_void_v<R>, Status,
                                   std::conditional_t<detail::IsResult<R>::value, R, Result<R>>>;
    try {
        if constexpr (std::is_void_v<R>) {
            work();
            return Out();
        } else {
            return Out(work());
        }
    } catch (const std::bad_alloc&) {
        return Out(fail(low_memory_reason(what)));
    }
}

} // namespace files
