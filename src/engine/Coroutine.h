// The C++20 coroutine names, also for a standard library that only ships them as experimental.
#pragma once
#include <version>
#if !defined(_LIBCPP_VERSION) || _LIBCPP_VERSION >= 14000
#include <coroutine>
#else
// libc++ before 14 (the one the browser toolchain brings) keeps them in std::experimental; the compiler
// looks for them there too, so naming them in std is all the rest of the code needs.
#include <experimental/coroutine>
namespace std {
using std::experimental::coroutine_handle;
using std::experimental::coroutine_traits;
using std::experimental::noop_coroutine;
using std::experimental::noop_coroutine_handle;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
} // namespace std
#endif
