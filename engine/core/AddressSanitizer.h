#pragma once

// KS_ADDRESS_SANITIZER is 1 when this file is compiled with AddressSanitizer
// and 0 otherwise. gcc says so with __SANITIZE_ADDRESS__; clang (before 16)
// only through __has_feature.
#if defined(__SANITIZE_ADDRESS__)
#define KS_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define KS_ADDRESS_SANITIZER 1
#endif
#endif
#ifndef KS_ADDRESS_SANITIZER
#define KS_ADDRESS_SANITIZER 0
#endif
