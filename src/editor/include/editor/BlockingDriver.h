#pragma once
// How editor commands ask. A command that needs the user's answer is a Flow (editor/Flow.h, its
// questions in Ask.h): it says what it needs as a Question (a plain record: the kind, its text,
// its presets), stops, and goes on with the Answer, to its end or to the next question (the save
// question, then the level dialog; a save, then the changed-file question, then the level
// number...). Messages need no answer and go to Platform at once. The command groups
// (FileCommands.h, PackCommands.h, LevelOrderCommands.h, StylusCommands.h) hold the commands, one
// function each.
//
// Two drivers run them. A desktop waits for each answer: runBlocking below asks AskingPlatform's
// dialogs in the command's order and feeds the answers in, so a desktop command is one call. The
// page cannot wait: it starts a command, shows its question in HTML, answers, and so on until the
// command ends (web/module/EditorExports.cpp).

#include "editor/Flow.h"
#include "editor/Question.h"

namespace varnolt {

class AskingPlatform;

// The question put to the platform's dialog of its kind.
Answer askPlatform(AskingPlatform& platform, const Question& question);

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
