#pragma once
// A flow is a part of an editor command that may stop at a question: a coroutine that awaits
// its questions (`co_await askYesNoCancel(...)`, platform/Ask.h) and the flows it is made of
// (`co_await offerToSave(e)`). The outermost flow is the command itself: start() runs it to its
// first question or its end; question() is what it waits for; answer() lets it go on to the next
// question or its end; done() and result() tell the end. A flow dropped while it waits ends
// there, as if it had never gone further.
//
// A flow outlives the call that made it (the page keeps it while its question is shown), so it
// takes strings and records by value: a reference parameter would be read after its referent
// went. References to what outlives every command (the EditorContext, the Platform) are fine.

#include <coroutine>
#include <cstdlib>
#include <optional>
#include <utility>

#include "platform/Question.h"

namespace varnolt {

template <class T = void>
class Flow;

namespace flow_detail {

// The outermost flow's open question, the answer that resumes it, and the flow to run next. The
// flows hand over through `next` rather than resuming each other, so the stack stays flat and no
// tail call is needed (the browser build's wasm has none).
struct Asking {
    std::optional<Question> question;
    Answer answer;
    std::coroutine_handle<> resumeAt;  // the flow that asked
    std::coroutine_handle<> next;

    void run()
    {
        while (const std::coroutine_handle<> flow = std::exchange(next, {}))
            flow.resume();
    }
};

struct PromiseBase {
    Asking own;
    Asking* asking = &own;                 // the outermost flow's, which every inner flow shares
    std::coroutine_handle<> continuation;  // the flow awaiting this one; none for the outermost

    // The awaiting flow goes on; the outermost one ends here.
    struct FinalAwaiter {
        bool await_ready() const noexcept { return false; }
        template <class P>
        void await_suspend(std::coroutine_handle<P> ended) noexcept
        {
            ended.promise().asking->next = ended.promise().continuation;
        }
        void await_resume() const noexcept {}
    };

    std::suspend_always initial_suspend() const noexcept { return {}; }
    FinalAwaiter final_suspend() const noexcept { return {}; }
    // The core throws nothing (the browser build has no exceptions at all).
    void unhandled_exception() const noexcept { std::abort(); }
};

template <class T>
struct Promise : PromiseBase {
    std::optional<T> value;
    Flow<T> get_return_object() noexcept;
    void return_value(T v) { value = std::move(v); }
    T take() { return std::move(*value); }
};

template <>
struct Promise<void> : PromiseBase {
    Flow<void> get_return_object() noexcept;
    void return_void() const noexcept {}
    void take() const noexcept {}
};

}  // namespace flow_detail

template <class T>
class [[nodiscard]] Flow {
public:
    using promise_type = flow_detail::Promise<T>;
    using Handle = std::coroutine_handle<promise_type>;

    explicit Flow(Handle handle) : handle_(handle) {}
    Flow(Flow&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Flow& operator=(Flow&& other) noexcept
    {
        if (this != &other) {
            drop();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    Flow(const Flow&) = delete;
    Flow& operator=(const Flow&) = delete;
    ~Flow() { drop(); }

    // --- as the command ------------------------------------------------------------------
    // Once, before anything else.
    void start()
    {
        flow_detail::Asking& asking = *handle_.promise().asking;
        asking.next = handle_;
        asking.run();
    }
    bool done() const { return handle_.done(); }
    // What the command waits for; null when it has ended.
    const Question* question() const
    {
        const auto& asked = handle_.promise().asking->question;
        return asked ? &*asked : nullptr;
    }
    // Nothing when no question waits.
    void answer(Answer given)
    {
        flow_detail::Asking& asking = *handle_.promise().asking;
        if (!asking.question)
            return;
        asking.answer = std::move(given);
        asking.question.reset();
        asking.next = asking.resumeAt;
        asking.run();
    }
    // Once, after done().
    T result() { return handle_.promise().take(); }

    // --- awaited inside another flow, whose questions its questions become -----------------
    bool await_ready() const noexcept { return false; }
    template <class P>
    void await_suspend(std::coroutine_handle<P> outer) noexcept
    {
        handle_.promise().asking = outer.promise().asking;
        handle_.promise().continuation = outer;
        handle_.promise().asking->next = handle_;
    }
    T await_resume() { return handle_.promise().take(); }

private:
    void drop()
    {
        if (handle_)
            handle_.destroy();  // an inner flow it awaits lives in its frame and goes with it
    }

    Handle handle_;
};

namespace flow_detail {

template <class T>
Flow<T> Promise<T>::get_return_object() noexcept
{
    return Flow<T>(std::coroutine_handle<Promise<T>>::from_promise(*this));
}

inline Flow<void> Promise<void>::get_return_object() noexcept
{
    return Flow<void>(std::coroutine_handle<Promise<void>>::from_promise(*this));
}

}  // namespace flow_detail

}  // namespace varnolt
