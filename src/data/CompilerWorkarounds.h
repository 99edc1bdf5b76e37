#pragma once

// GCC 12 at -O2/-O3 reports a false -Wrestrict on `"literal" + std::string` (the temporary's
// insert at position 0 is inlined into a memcpy whose bounds it cannot prove; GCC bug 105329,
// fixed in GCC 13). The macros silence exactly that warning around the statement that builds such
// a text; other compilers do not know the warning and get nothing.
#if defined(__GNUC__) && !defined(__clang__) && __GNUC__ == 12
#define TRASOR_GCC12_FALSE_RESTRICT_BEGIN \
  _Pragma("GCC diagnostic push") _Pragma("GCC diagnostic ignored \"-Wrestrict\"")
#define TRASOR_GCC12_FALSE_RESTRICT_END _Pragma("GCC diagnostic pop")
#else
#define TRASOR_GCC12_FALSE_RESTRICT_BEGIN
#define TRASOR_GCC12_FALSE_RESTRICT_END
#endif
