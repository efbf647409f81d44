// The coroutine names the timed steps use. A standard library without <coroutine> (the
// browser build's) still has them under std::experimental, where its compiler looks for them;
// they are brought into std so that the rest of the game reads the same everywhere.
#pragma once

#if __has_include(<coroutine>)
#include <coroutine>
#else
#include <experimental/coroutine>
namespace std {
using std::experimental::coroutine_handle;
using std::experimental::noop_coroutine;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace std
#endif
