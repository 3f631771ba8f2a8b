#pragma once
// KORV_UNDER_ASAN is defined in a build with AddressSanitizer, whose shadow memory makes
// address-space limits and tight stacks meaningless.

#if defined(__SANITIZE_ADDRESS__)
#define KORV_UNDER_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define KORV_UNDER_ASAN 1
#endif
#endif
