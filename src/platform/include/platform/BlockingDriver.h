#pragma once
// How the core's commands ask. A command that needs the user's answer is a Flow (Flow.h, its
// questions in Ask.h): it says what it needs as a Question (a plain record: the kind, its text,
// its presets), stops, and goes on with the Answer, to its end or to the next question (the save
// question, then the level dialog; a save, then the changed-file question, then the level
// number...). Messages need no answer and go to Platform at once. The editor's command
// groups (editor/FileCommands.h, PackCommands.h, LevelOrderCommands.h, StylusCommands.h) and the
// pack commands (level/LevelPackCommands.h) hold the commands, one function each.
//
// Two drivers run them. A desktop waits for each answer: runBlocking below asks AskingPlatform's
// dialogs in the command's order and feeds the answers in, so a desktop command is one call. The
// page cannot wait: it starts a command, shows its question in HTML, answers, and so on until the
// command ends (web/module/EditorExports.cpp).

#include <utility>

#include "platform/Flow.h"
#include "platform/Platform.h"
#include "platform/Question.h"

namespace varnolt {

// The question put to the platform's dialog of its kind.
inline Answer askPlatform(AskingPlatform& platform, const Question& question)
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
        GridChoice grid{question.useGrid, question.gridSpacing};
        if (platform.runGridDialog(grid.useGrid, grid.gridSpacing))
            answer.grid = grid;
        break;
    }
    case QuestionKind::LevelNumber:
        answer.levelNumber = platform.chooseLevelNumber(question.text, question.preset);
        break;
    case QuestionKind::CommentDialog: {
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

// Runs the command to its end, each question answered by `platform`; without one, each is
// answered Cancel.
template <class T>
T runBlocking(Flow<T> command, AskingPlatform* platform)
{
    command.start();
    while (!command.done())
        command.answer(platform != nullptr ? askPlatform(*platform, *command.question()) : Answer{});
    return command.result();
}

}  // namespace varnolt
