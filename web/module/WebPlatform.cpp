#include "WebPlatform.h"

#include "Exports.h"

namespace varnolt::web {

namespace {

std::string jsonUnits(std::u16string_view units)
{
    std::string out = "[";
    for (size_t i = 0; i < units.size(); ++i)
        out += (i ? "," : "") + std::to_string(unsigned(units[i]));
    return out + "]";
}

}  // namespace

std::optional<Answer> WebPlatform::answerOf(QuestionKind kind, std::string_view question)
{
    for (auto it = answers_.begin(); it != answers_.end(); ++it) {
        if (it->kind == kind && it->question == question) {
            Answer answer = std::move(*it);
            answers_.erase(it);
            return answer;
        }
    }
    return std::nullopt;
}

void WebPlatform::noteQuestion(QuestionKind kind, std::string json)
{
    if (question_.empty())
        question_ = "{\"kind\":" + std::to_string(int(kind)) + json + "}";
}

void WebPlatform::showMessage(std::string_view text)
{
    messages_.emplace_back(text);
}

BoxAnswer WebPlatform::askYesNoCancel(std::string_view text)
{
    if (const auto answer = answerOf(QuestionKind::YesNoCancel, text))
        return answer->values[0] == 0 ? BoxAnswer::Yes : answer->values[0] == 1 ? BoxAnswer::No : BoxAnswer::Cancel;
    noteQuestion(QuestionKind::YesNoCancel, ",\"text\":" + jsonString(text));
    return BoxAnswer::Cancel;
}

ChangedFileAnswer WebPlatform::askChangedFile(std::string_view format, std::string_view fileName)
{
    const std::string text = withPath(format, fileName);
    if (const auto answer = answerOf(QuestionKind::ChangedFile, text))
        return answer->values[0] == 0   ? ChangedFileAnswer::Overwrite
               : answer->values[0] == 1 ? ChangedFileAnswer::SaveToLevel
                                        : ChangedFileAnswer::Cancel;
    noteQuestion(QuestionKind::ChangedFile, ",\"text\":" + jsonString(text));
    return ChangedFileAnswer::Cancel;
}

std::optional<std::string> WebPlatform::pickPackFile(PackPickMode mode)
{
    if (const auto answer = answerOf(QuestionKind::PackFile))
        return answer->values[0] ? std::optional<std::string>(kPickedPackPath) : std::nullopt;
    noteQuestion(QuestionKind::PackFile, std::string(",\"save\":") + (mode == PackPickMode::Save ? "true" : "false"));
    return std::nullopt;
}

bool WebPlatform::runCommentDialog(std::string_view message, std::u16string& comment)
{
    if (auto answer = answerOf(QuestionKind::CommentDialog, message)) {
        if (answer->values[0])
            comment = std::move(answer->comment);
        return answer->values[0] != 0;
    }
    noteQuestion(QuestionKind::CommentDialog, ",\"text\":" + jsonString(message) + ",\"comment\":" + jsonUnits(comment));
    return false;
}

bool WebPlatform::runGridDialog(int& useGrid, int& gridSpacing)
{
    if (const auto answer = answerOf(QuestionKind::GridDialog)) {
        if (answer->values[0]) {
            useGrid = answer->values[1];
            gridSpacing = answer->values[2];
        }
        return answer->values[0] != 0;
    }
    noteQuestion(QuestionKind::GridDialog,
                 ",\"useGrid\":" + std::to_string(useGrid) + ",\"spacing\":" + std::to_string(gridSpacing));
    return false;
}

LevelChoice WebPlatform::runLevelDialog(int selectedIndex)
{
    if (const auto answer = answerOf(QuestionKind::LevelDialog))
        return {answer->values[0] != 0, answer->values[1], answer->values[2]};
    noteQuestion(QuestionKind::LevelDialog, ",\"selected\":" + std::to_string(selectedIndex));
    return {};
}

std::optional<int> WebPlatform::chooseLevelNumber(std::string_view prompt, int preset)
{
    if (const auto answer = answerOf(QuestionKind::LevelNumber, prompt))
        return answer->values[0] ? std::optional<int>(answer->values[1]) : std::nullopt;
    noteQuestion(QuestionKind::LevelNumber, ",\"text\":" + jsonString(prompt) + ",\"preset\":" + std::to_string(preset));
    return std::nullopt;
}

std::string WebPlatform::takeReport()
{
    std::string json = "{\"messages\":[";
    for (size_t i = 0; i < messages_.size(); ++i)
        json += (i ? "," : "") + jsonString(messages_[i]);
    json += "],\"question\":" + (question_.empty() ? std::string("null") : question_);
    json += std::string(",\"close\":") + (closeRequested_ ? "true" : "false");
    json += std::string(",\"play\":") + (playRequested_ ? "true" : "false");
    messages_.clear();
    question_.clear();
    closeRequested_ = false;
    return json;
}

}  // namespace varnolt::web
