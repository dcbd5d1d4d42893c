#pragma once
// The questions a flow awaits: `co_await askYesNoCancel(text)` stops the flow with the question
// and goes on with the part of the answer its kind reads, as the platform's dialog of the same
// name would return it.

#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "platform/Flow.h"
#include "platform/Question.h"

namespace varnolt {

// `co_await` of a question: the flow stops until it is answered and goes on with the part of the
// answer its kind reads.
template <class R>
struct Ask {
    Question question;
    R (*read)(const Answer&);
    flow_detail::Asking* asking = nullptr;

    bool await_ready() const noexcept { return false; }
    template <class P>
    void await_suspend(std::coroutine_handle<P> waiting) noexcept
    {
        asking = waiting.promise().asking;
        asking->question = std::move(question);
        asking->resumeAt = waiting;
    }
    R await_resume() const { return read(asking->answer); }
};

namespace flow_detail {

inline Question questionOf(QuestionKind kind, std::string_view text = {})
{
    Question q;
    q.kind = kind;
    q.text = text;
    return q;
}

}  // namespace flow_detail

inline Ask<BoxAnswer> askYesNoCancel(std::string_view text)
{
    return {flow_detail::questionOf(QuestionKind::YesNoCancel, text), [](const Answer& a) { return a.box; }};
}

inline Ask<ChangedFileAnswer> askChangedFile(std::string_view format, std::string_view fileName)
{
    Question q = flow_detail::questionOf(QuestionKind::ChangedFile, format);
    q.fileName = fileName;
    return {std::move(q), [](const Answer& a) { return a.changedFile; }};
}

inline Ask<std::optional<std::string>> pickPackFile(PackPickMode mode)
{
    Question q = flow_detail::questionOf(QuestionKind::PackFile);
    q.pickMode = mode;
    return {std::move(q), [](const Answer& a) { return a.packPath; }};
}

// The comment read back on OK.
inline Ask<std::optional<std::u16string>> runCommentDialog(std::string_view message, std::u16string preset)
{
    Question q = flow_detail::questionOf(QuestionKind::CommentDialog, message);
    q.comment = std::move(preset);
    return {std::move(q), [](const Answer& a) { return a.comment; }};
}

inline Ask<std::optional<GridChoice>> runGridDialog(int useGrid, int gridSpacing)
{
    Question q = flow_detail::questionOf(QuestionKind::GridDialog);
    q.useGrid = useGrid;
    q.gridSpacing = gridSpacing;
    return {std::move(q), [](const Answer& a) { return a.grid; }};
}

inline Ask<LevelChoice> runLevelDialog(int selectedIndex)
{
    Question q = flow_detail::questionOf(QuestionKind::LevelDialog);
    q.preset = selectedIndex;
    return {std::move(q), [](const Answer& a) { return a.levelChoice; }};
}

inline Ask<std::optional<int>> chooseLevelNumber(std::string_view prompt, int preset)
{
    Question q = flow_detail::questionOf(QuestionKind::LevelNumber, prompt);
    q.preset = preset;
    return {std::move(q), [](const Answer& a) { return a.levelNumber; }};
}

}  // namespace varnolt
