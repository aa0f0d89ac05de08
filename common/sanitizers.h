#pragma once
// Whether this build runs under a sanitizer. Memory kept for reuse would hide a use after free
// from the address sanitizer, and both sanitizers change how much memory a program holds. gcc
// tells by macros, clang by __has_feature.

namespace saver {

#if defined(__has_feature)
#define SAVER_HAS_FEATURE(feature) __has_feature(feature)
#else
#define SAVER_HAS_FEATURE(feature) 0
#endif

#if defined(__SANITIZE_ADDRESS__) || SAVER_HAS_FEATURE(address_sanitizer)
inline constexpr bool kAddressSanitizer = true;
#else
inline constexpr bool kAddressSanitizer = false;
#endif

#if defined(__SANITIZE_THREAD__) || SAVER_HAS_FEATURE(thread_sanitizer)
inline constexpr bool kThreadSanitizer = true;
#else
inline constexpr bool kThreadSanitizer = false;
#endif

#undef SAVER_HAS_FEATURE

}  // namespace saver
