/*
 * Carries the editor's side of a conversation with the page: a question goes out as JSON, and the
 * page's reply comes back as plain integers that are turned into an Answer. Messages and close or
 * play requests collect in the platform object until a report is taken, which can carry the
 * pending question too. The kind number written into the question is the one the reply is decoded
 * by, so both directions depend on the same QuestionKind values.
 */
#include "WebPlatform.h"

#include "Exports.h"

namespace varnolt::web {

namespace {

BoxAnswer boxButton(int32_t button)
{
    // Only 0 and 1 are matched, so 2, -1 or any other number falls to Cancel.
    return button == 0 ? BoxAnswer::Yes : button == 1 ? BoxAnswer::No : BoxAnswer::Cancel;
}

ChangedFileAnswer changedFileButton(int32_t button)
{
    return button == 0   ? ChangedFileAnswer::Overwrite
           : button == 1 ? ChangedFileAnswer::SaveToLevel
                         : ChangedFileAnswer::Cancel;
}

}  // namespace

std::string questionJson(const Question& q)
{
    // The kind is always the first member, so each case below can start its own members with a
    // comma.
    std::string json = "{\"kind\":" + std::to_string(int(q.kind));
    switch (q.kind) {
    case QuestionKind::YesNoCancel:
        json += ",\"text\":" + jsonString(q.text);
        break;
    case QuestionKind::ChangedFile:
        json += ",\"text\":" + jsonString(withPath(q.text, q.fileName));
        break;
    case QuestionKind::LevelDialog:
        json += ",\"selected\":" + std::to_string(q.preset);
        break;
    case QuestionKind::GridDialog:
        json += ",\"useGrid\":" + std::to_string(q.useGrid) + ",\"spacing\":" + std::to_string(q.gridSpacing);
        break;
    case QuestionKind::LevelNumber:
        json += ",\"text\":" + jsonString(q.text) + ",\"preset\":" + std::to_string(q.preset);
        break;
    case QuestionKind::CommentDialog:
        json += ",\"text\":" + jsonString(q.text) + ",\"comment\":" + jsonIntegers(q.comment);
        break;
    case QuestionKind::PackFile:
        json += std::string(",\"save\":") + (q.pickMode == PackPickMode::Save ? "true" : "false");
        break;
    }
    return json + "}";
}

Answer pageAnswer(int32_t kind, int32_t a, int32_t b, int32_t c, std::u16string comment)
{
    Answer answer;
    switch (QuestionKind(kind)) {
    case QuestionKind::YesNoCancel:
        answer.box = boxButton(a);
        break;
    case QuestionKind::ChangedFile:
        answer.changedFile = changedFileButton(a);
        break;
    case QuestionKind::LevelDialog:
        // Filled even when a is 0: the first member carries the OK, unlike the cases below, which
        // leave their field untouched on Cancel.
        answer.levelChoice = {a != 0, b, c};
        break;
    case QuestionKind::GridDialog:
        if (a)
            answer.grid = GridChoice{b, c};
        break;
    case QuestionKind::LevelNumber:
        if (a)
            answer.levelNumber = b;
        break;
    case QuestionKind::CommentDialog:
        if (a)
            answer.comment = std::move(comment);
        break;
    case QuestionKind::PackFile:
        if (a)
            answer.packPath = kPickedPackPath;
        break;
    }
    return answer;
}

void WebPlatform::showMessage(std::string_view text)
{
    // Makes an owned string, so the caller's text need not outlive the call.
    messages_.emplace_back(text);
}

std::string WebPlatform::takeReport(const Question* asked)
{
    std::string json = "{\"messages\":[";
    for (size_t i = 0; i < messages_.size(); ++i)
        json += (i ? "," : "") + jsonString(messages_[i]);
    json += "],\"question\":" + (asked ? questionJson(*asked) : std::string("null"));
    json += std::string(",\"close\":") + (closeRequested_ ? "true" : "false");
    json += std::string(",\"play\":") + (playRequested_ ? "true" : "false");
    // The play request is kept: reports go on saying true until takePlayRequest moves the level
    // out.
    messages_.clear();
    closeRequested_ = false;
    return json;
}

}  // namespace varnolt::web
