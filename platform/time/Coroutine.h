// The one place that names the coroutine header, so the browser build (whose
// toolchain still ships it under experimental/) changes a single line.
#pragma once

#if __has_include(<coroutine>)
#include <coroutine>
namespace coro = std;
#else
#include <experimental/coroutine>
namespace coro = std::experimental;
#endif
