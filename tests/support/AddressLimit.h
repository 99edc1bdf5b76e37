#pragma once

namespace trasor::testing {

// A sanitizer reserves terabytes of address space: a limit on it (ulimit -v) cannot be set there.
#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool kAddressLimitWorks = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
inline constexpr bool kAddressLimitWorks = false;
#else
inline constexpr bool kAddressLimitWorks = true;
#endif
#else
inline constexpr bool kAddressLimitWorks = true;
#endif

}  // namespace trasor::testing
