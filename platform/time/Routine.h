// Routine: a resumable step sequence written as a C++20 coroutine.
//
//   Routine Fade() { while (t < 1) { t += Time::DeltaTime(); co_await NextFrame{}; } }
//
// `co_await NextFrame{}` ends the current step; the next Advance() resumes after it.
// `co_await Child()` runs the child at once, in the same step, and the parent carries on
// in the very step the child finishes in. Advance() resumes the innermost running
// routine and returns whether the whole stack is still running. Frames come from
// RoutineFramePool: starting a routine reuses the frame of one that ended, and allocates
// only when none of its size is free; advancing it allocates nothing.
#pragma once

#include <cstddef>
#include <exception>
#include <utility>

#include "platform/time/Coroutine.h"
#include "platform/time/RoutineFramePool.h"

struct NextFrame {
    bool await_ready() const noexcept { return false; }
    template <class P>
    void await_suspend(coro::coroutine_handle<P> h) const noexcept {
        h.promise().root->leaf = h;
    }
    void await_resume() const noexcept {}
};

class [[nodiscard]] Routine {
public:
    struct promise_type {
        promise_type* root = this;
        coro::coroutine_handle<> leaf;          // what the root resumes next (root only)
        coro::coroutine_handle<> continuation;  // the parent awaiting this one
        std::exception_ptr error;

        Routine get_return_object() noexcept {
            auto h = coro::coroutine_handle<promise_type>::from_promise(*this);
            leaf = h;
            return Routine(h);
        }
        coro::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() const noexcept { return false; }
            coro::coroutine_handle<> await_suspend(
                coro::coroutine_handle<promise_type> h) const noexcept {
                if (auto parent = h.promise().continuation) return parent;
                return coro::noop_coroutine();
            }
            void await_resume() const noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept { error = std::current_exception(); }

        // The size is kept so benchmarks can report it.
        static void* operator new(std::size_t size) {
            lastFrameSize = size;
            return RoutineFramePool::Allocate(size);
        }
        static void operator delete(void* p, std::size_t size) noexcept {
            RoutineFramePool::Free(p, size);
        }
        static inline std::size_t lastFrameSize = 0;
    };
    using Handle = coro::coroutine_handle<promise_type>;

    Routine() = default;
    Routine(Routine&& other) noexcept : handle(std::exchange(other.handle, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            Reset();
            handle = std::exchange(other.handle, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Reset(); }

    // Runs one step. Returns true while the routine has more steps to run.
    // An exception thrown inside the routine is rethrown here.
    bool Advance() {
        if (!handle || handle.done()) return false;
        auto leaf = handle.promise().leaf;
        leaf.resume();
        if (handle.done() && handle.promise().error) {
            auto error = std::exchange(handle.promise().error, nullptr);
            std::rethrow_exception(error);
        }
        return !handle.done();
    }

    bool IsRunning() const noexcept { return handle && !handle.done(); }
    bool IsValid() const noexcept { return static_cast<bool>(handle); }
    void Reset() noexcept {
        if (handle) handle.destroy();
        handle = {};
    }

    // Awaiting a routine runs it as a child of the awaiting one.
    struct Awaiter {
        Handle child;
        bool await_ready() const noexcept { return !child || child.done(); }
        template <class P>
        coro::coroutine_handle<> await_suspend(coro::coroutine_handle<P> parent) noexcept {
            auto& c = child.promise();
            c.continuation = parent;
            c.root = parent.promise().root;
            c.root->leaf = child;
            return child;
        }
        void await_resume() {
            if (child && child.promise().error) {
                auto error = std::exchange(child.promise().error, nullptr);
                std::rethrow_exception(error);
            }
        }
    };
    Awaiter operator co_await() && noexcept { return Awaiter{handle}; }
    Awaiter operator co_await() & noexcept { return Awaiter{handle}; }

private:
    explicit Routine(Handle h) noexcept : handle(h) {}
    Handle handle;
};
