/*
 * Turns a question into the matching blocking call on the platform and returns the result as an
 * answer. One call is made per question, and the other fields of the answer keep their initial
 * values.
 */
#include "editor/BlockingDriver.h"

#include "platform/Platform.h"

namespace varnolt {

Answer askPlatform(AskingPlatform& platform, const Question& question)
{
    Answer answer;
    switch (question.kind) {
    case QuestionKind::YesNoCancel:
        answer.box = platform.askYesNoCancel(question.text);
        break;
    case QuestionKind::ChangedFile:
        answer.changedFile = platform.askChangedFile(question.text, question.fileName);
        break;
    case QuestionKind::LevelDialog:
        answer.levelChoice = platform.runLevelDialog(question.preset);
        break;
    case QuestionKind::GridDialog: {
        // The dialog works on a copy of the preset, and answer.grid is set only when it returns
        // true.
        GridChoice grid{question.useGrid, question.gridSpacing};
        if (platform.runGridDialog(grid.useGrid, grid.gridSpacing))
            answer.grid = grid;
        break;
    }
    case QuestionKind::LevelNumber:
        answer.levelNumber = platform.chooseLevelNumber(question.text, question.preset);
        break;
    case QuestionKind::CommentDialog: {
        // The question is const, so the dialog edits a copy, which is moved into the answer on
        // success and dropped otherwise.
        std::u16string comment = question.comment;
        if (platform.runCommentDialog(question.text, comment))
            answer.comment = std::move(comment);
        break;
    }
    case QuestionKind::PackFile:
        answer.packPath = platform.pickPackFile(question.pickMode);
        break;
    }
    return answer;
}

}  // namespace varnolt
