#pragma once
// The value of a result a test needs to go on; a failed result fails the test with its
// reason and gives an empty value.

#include <memory>
#include <utility>

#include <gtest/gtest.h>

#include "files/result.h"

namespace test_support {

template <typename T> T must_hold(files::Result<T> result) {
    if (!result) {
        ADD_FAILURE() << "failed: " << result.reason().toStdString();
        return T{};
    }
    return std::move(result).value();
}

// The same for a value without an empty state (an open document): null on failure.
template <typename T> std::unique_ptr<T> must_open(files::Result<T> result) {
    if (!result) {
        ADD_FAILURE() << "failed: " << result.reason().toStdString();
        return nullptr;
    }
    return std::make_unique<T>(std::move(result).value());
}

} // namespace test_support
