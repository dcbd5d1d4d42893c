#pragma once
// What an editor command asks, and the answer that lets it go on: plain records, so that a
// desktop answers them with its dialogs and a page with its HTML, and a test with a table.

#include <optional>
#include <string>

#include "platform/Platform.h"

namespace varnolt {

// The numbers are the page's too (web/site/page.js).
enum class QuestionKind { YesNoCancel = 1, LevelDialog, GridDialog, LevelNumber, CommentDialog, PackFile, ChangedFile };

struct Question {
    QuestionKind kind = QuestionKind::YesNoCancel;
    // Yes/No/Cancel: the box's text. Changed file: its format (a marked text with one %s for
    // `fileName`). Level number: the prompt. Comment dialog: its message.
    std::string text;
    std::string fileName;
    // Level dialog: the list position preselected (-1 for none). Level number: the one shown first.
    int preset = 0;
    int useGrid = 0;      // grid dialog
    int gridSpacing = 0;  // grid dialog
    std::u16string comment;  // the comment dialog's preset
    PackPickMode pickMode = PackPickMode::Open;
};

struct GridChoice {
    int useGrid = 0;
    int gridSpacing = 0;
};

// The field of the question's kind is read; a default Answer is Cancel to every question.
struct Answer {
    BoxAnswer box = BoxAnswer::Cancel;
    ChangedFileAnswer changedFile = ChangedFileAnswer::Cancel;
    LevelChoice levelChoice;                // level dialog
    std::optional<GridChoice> grid;         // grid dialog: nothing on Cancel
    std::optional<int> levelNumber;         // level number: nothing on Cancel
    std::optional<std::u16string> comment;  // comment dialog: nothing on Cancel
    std::optional<std::string> packPath;    // pack file: nothing on Cancel
};

}  // namespace varnolt
