#pragma once
// The C++20 coroutine names in std. Some standard libraries (the browser build's libc++ 13)
// ship them only as the Coroutines TS under std::experimental, which clang still accepts for
// C++20 coroutines once the names are visible in std.
#if __has_include(<coroutine>)
#include <coroutine>
#else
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
