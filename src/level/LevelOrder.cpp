#include "level/LevelOrder.h"

#include "level/FileHead.h"
#include "level/FileSystem.h"
#include "level/LevelFile.h"

namespace varnolt {

namespace {

LevelOperation identityOperation(std::string description)
{
    LevelOperation operation;
    operation.description = std::move(description);
    for (int n = 1; n <= kLevelCount; ++n)
        operation.source[n] = n;
    return operation;
}

std::string numbered(const char* verb, int a, const char* joint, int b)
{
    return std::string(verb) + ' ' + std::to_string(a) + ' ' + joint + ' ' + std::to_string(b);
}

bool canReplace(const std::string& directory, const JournalEntry& entry)
{
    // A file that is there must be writable (the atomic write refuses it otherwise); new files
    // and removals need the directory.
    if (entry.before && !mayWriteFile(levelFilePath(directory, entry.level)))
        return false;
    return mayWriteDirectory(directory);
}

}  // namespace

bool isLevelNumber(int n)
{
    return n >= 1 && n <= kLevelCount;
}

LevelOperation moveLevelOperation(int from, int to)
{
    LevelOperation operation = identityOperation(numbered("move", from, "to", to));
    const int step = from < to ? 1 : -1;
    for (int k = from; k != to; k += step)
        operation.source[k] = k + step;
    operation.source[to] = from;
    return operation;
}

LevelOperation swapLevelsOperation(int a, int b)
{
    LevelOperation operation = identityOperation(numbered("swap", a, "and", b));
    operation.source[a] = b;
    operation.source[b] = a;
    return operation;
}

LevelOperation copyLevelOperation(int from, int to)
{
    LevelOperation operation = identityOperation(numbered("copy", from, "to", to));
    operation.source[to] = from;
    operation.guardedLevel = to;
    return operation;
}

LevelOperation clearLevelOperation(int n)
{
    LevelOperation operation = identityOperation("clear " + std::to_string(n));
    operation.source[n] = 0;
    return operation;
}

std::optional<LevelOperation> reorderLevelsOperation(const LevelSources& order)
{
    std::array<bool, kLevelCount + 1> seen{};
    for (int k = 1; k <= kLevelCount; ++k) {
        if (!isLevelNumber(order[k]) || seen[order[k]])
            return std::nullopt;
        seen[order[k]] = true;
    }
    LevelOperation operation = identityOperation("reorder");
    operation.source = order;
    operation.source[0] = 0;
    return operation;
}

int placeAfter(const LevelOperation& operation, int n)
{
    if (operation.source[n] == n)
        return n;
    for (int k = 1; k <= kLevelCount; ++k)
        if (operation.source[k] == n)
            return k;
    return 0;
}

bool isEmptyLevelText(const std::string& bytes)
{
    LevelData level;
    readLevelText(bytes, level);
    return sameContent(level, LevelData{});
}

LevelOrderResult runLevelOperation(const std::string& directory, const LevelOperation& operation,
                                   bool force)
{
    LevelOrderResult result;
    result.pending = finishPendingOperation(directory);
    if (result.pending.outcome == PendingOperation::Failed) {
        result.fault = LevelOrderFault::Pending;
        return result;
    }

    // Every level is read before anything is written, so that one that cannot be read stops
    // the operation with nothing changed.
    std::array<LevelContent, kLevelCount + 1> content;
    for (int n = 1; n <= kLevelCount; ++n) {
        bool involved = operation.source[n] != n;
        for (int k = 1; k <= kLevelCount && !involved; ++k)
            involved = operation.source[k] == n && k != n;
        if (!involved)
            continue;
        FileHeadRead file = readWholeFile(levelFilePath(directory, n));
        if (file.fault != FileFault::None && file.fault != FileFault::Missing) {
            result.fault = LevelOrderFault::CannotRead;
            result.level = n;
            return result;
        }
        if (file.fault == FileFault::None)
            content[n] = std::move(file.head.bytes);
    }

    LevelJournal journal;
    journal.description = operation.description;
    for (int n = 1; n <= kLevelCount; ++n) {
        const int source = operation.source[n];
        const LevelContent after = source == 0 ? LevelContent{} : content[source];
        if (source == n || after == content[n])
            continue;
        if (n == operation.guardedLevel && !force && content[n] && !isEmptyLevelText(*content[n])) {
            result.fault = LevelOrderFault::NotEmpty;
            result.level = n;
            return result;
        }
        journal.entries.push_back({n, content[n], after});
    }
    for (const JournalEntry& entry : journal.entries)
        if (!canReplace(directory, entry)) {
            result.fault = LevelOrderFault::CannotWrite;
            result.level = entry.level;
            return result;
        }
    if (journal.entries.empty())
        return result;

    if (!writeJournal(directory, journal)) {
        result.fault = LevelOrderFault::CannotWrite;
        return result;
    }
    if (const int failed = applyJournal(directory, journal, true); failed != 0) {
        result.level = failed;
        // The levels before the one that failed have their new content; that one and the rest
        // are as they were (the atomic write leaves a file whole or untouched).
        LevelJournal written{journal.description, {}};
        for (const JournalEntry& entry : journal.entries) {
            if (entry.level == failed)
                break;
            written.entries.push_back(entry);
        }
        const bool restored = applyJournal(directory, written, false) == 0 && removeJournal(directory);
        result.fault = restored ? LevelOrderFault::CannotWrite : LevelOrderFault::Stuck;
        return result;
    }
    // Every level has its new content; a journal that could not be removed is finished again,
    // to the same effect, by the next command.
    removeJournal(directory);
    for (const JournalEntry& entry : journal.entries)
        result.changed.push_back(entry.level);
    return result;
}

}  // namespace varnolt
