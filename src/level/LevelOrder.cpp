/*
 * Changes which level content lies under which number in a game directory. The plan builders start
 * from a plan where each level keeps itself and redirect some sources; nothing touches the disk
 * until runLevelOperation turns such a plan into a journal of contents before and after.
 * replaceLevelContents builds the same kind of journal from contents handed to it. Both first go
 * through beginChange, which takes the exclusive lock and settles an earlier operation, then read
 * the levels they need, and end in carryOutJournal while that lock is still held.
 */
#include "level/LevelOrder.h"

#include "level/DirectoryLock.h"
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

// A file that is there must be writable (the replacing write refuses it otherwise).
bool canReplace(int directoryFd, const JournalEntry& entry)
{
    // The path is built without a directory because the lookup is relative to the descriptor. A
    // level that had no file has nothing that could refuse the write.
    return !entry.before || mayWriteEntryAt(directoryFd, levelFilePath({}, entry.level));
}

// The journal carried out on the locked directory: checked, written, applied, removed.
LevelOrderResult carryOutJournal(int directoryFd, const LevelJournal& journal)
{
    LevelOrderResult result;
    // Comes before the permission checks, so an operation that changes nothing succeeds with an
    // empty `changed` even where the directory cannot be written.
    if (journal.entries.empty())
        return result;
    // New files and replaced entries need the directory itself.
    if (!mayChangeDirectoryAt(directoryFd)) {
        result.fault = LevelOrderFault::ReadOnly;
        return result;
    }
    // All entries are checked before the journal exists, so one protected file refuses the
    // operation while nothing has been touched.
    for (const JournalEntry& entry : journal.entries)
        if (!canReplace(directoryFd, entry)) {
            result.fault = LevelOrderFault::CannotWrite;
            result.level = entry.level;
            return result;
        }
    // `level` stays 0 on this path, which is how the result names the journal itself. Whatever a
    // failed write left is removed, so that it is not taken for a pending operation.
    if (!writeJournal(directoryFd, journal)) {
        removeJournal(directoryFd);
        result.fault = LevelOrderFault::CannotWrite;
        return result;
    }
    // The last argument picks the side of the entries: true writes the contents after the
    // operation, false those before. The return value is 0 or the number of the level that failed.
    if (const int failed = applyJournal(directoryFd, journal, true); failed != 0) {
        result.level = failed;
        // The levels before the one that failed have their new content; that one and the rest
        // are as they were (the atomic write leaves a file whole or untouched).
        LevelJournal written{journal.description, {}};
        // With entries for 5, 6 and 7 and a failure at 6, `written` holds 5 alone, and that is all
        // the rollback has to put back.
        for (const JournalEntry& entry : journal.entries) {
            if (entry.level == failed)
                break;
            written.entries.push_back(entry);
        }
        // The order matters: the journal is removed only once the old contents are back. If either
        // step fails the result is Stuck, and a journal still on disk lets a later run finish the
        // work.
        const bool restored = applyJournal(directoryFd, written, false) == 0 && removeJournal(directoryFd);
        result.fault = restored ? LevelOrderFault::CannotWrite : LevelOrderFault::Stuck;
        return result;
    }
    // Every level has its new content; a journal that could not be removed is finished again,
    // to the same effect, by the next writer.
    removeJournal(directoryFd);
    // The numbers come out ascending because both callers add their entries in ascending order.
    for (const JournalEntry& entry : journal.entries)
        result.changed.push_back(entry.level);
    return result;
}

// Level n's content into `content`; false (the fault in `result`) when it cannot be carried.
bool readInto(const std::string& directory, int n, LevelContent& content, LevelOrderResult& result)
{
    LevelRead read = readLevelContent(directory, n);
    if (read.fault != LevelOrderFault::None) {
        result.fault = read.fault;
        result.level = n;
        return false;
    }
    content = std::move(read.content);
    return true;
}

// The lock and the pending operation, as every change begins; false when it must stop there.
bool beginChange(const std::string& directory, std::chrono::milliseconds wait, DirectoryLock& lock,
                 LevelOrderResult& result)
{
    // The lock is moved into the caller's variable, so it outlives this function and covers the
    // reads and writes that follow. A fault other than Busy is reported as ReadOnly.
    lock = DirectoryLock(directory, LockMode::Exclusive, wait);
    if (!lock.held()) {
        result.fault = lock.fault() == LockFault::Busy ? LevelOrderFault::Busy : LevelOrderFault::ReadOnly;
        result.holder = lock.holder();
        return false;
    }
    // Has to come before any level is read: finishing an earlier operation can change level files,
    // and the new journal must record their contents as they are afterwards.
    result.pending = finishPendingOperation(directory, wait);
    switch (result.pending.outcome) {
    case PendingOperation::None:
    case PendingOperation::Finished:
        return true;
    default:
        result.fault = LevelOrderFault::Pending;
        return false;
    }
}

}  // namespace

// A missing file comes back without content, while a file of zero bytes comes back with an empty
// string. Callers depend on that difference to decide whether a slot has a file.
LevelRead readLevelContent(const std::string& directory, int n)
{
    // One byte more than the limit is asked for, so a file of exactly the limit passes while a
    // longer one returns limit + 1 bytes and is reported as TooLarge instead of being cut.
    FileHeadRead file = tryReadFileHead(levelFilePath(directory, n), kMaxJournalLevelBytes + 1);
    if (file.fault == FileFault::Missing)
        return {};
    if (file.fault != FileFault::None)
        return {LevelOrderFault::CannotRead, {}};
    if (file.head.bytes.size() > kMaxJournalLevelBytes)
        return {LevelOrderFault::TooLarge, {}};
    return {LevelOrderFault::None, std::move(file.head.bytes)};
}

// Compares byte for byte and passes over levels that are missing or cannot be read. It takes no
// lock itself, so the answer holds only as long as nobody writes.
std::vector<int> levelsHolding(const std::string& directory, std::string_view bytes)
{
    std::vector<int> levels;
    for (int n = 1; n <= kLevelCount; ++n) {
        const LevelRead read = readLevelContent(directory, n);
        if (read.fault == LevelOrderFault::None && read.content && *read.content == bytes)
            levels.push_back(n);
    }
    return levels;
}

bool isLevelNumber(int n)
{
    return n >= 1 && n <= kLevelCount;
}

// Moving 5 to 8 gives source[5] = 6, source[6] = 7, source[7] = 8 and finally source[8] = 5. With
// `from` equal to `to` the loop does not run and the plan changes nothing. Both numbers index the
// array unchecked, so callers must pass valid levels.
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

// The source keeps its own content, as its entry is untouched. Copying a level onto itself leaves
// the identity plan, and the guard is then never reached.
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
        // The range test must stay first, since the value indexes `seen`. Values that are all in
        // range and all different, one for each level, must form a permutation, so no second pass
        // is needed.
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
    // Asked first so that a copied level is reported at its own place. After copying 3 to 7, level
    // 3 is still at 3, and the old 7 is found nowhere and gives 0.
    if (operation.source[n] == n)
        return n;
    for (int k = 1; k <= kLevelCount; ++k)
        if (operation.source[k] == n)
            return k;
    return 0;
}

// Judges the parsed level and not the length, so a text that has bytes can still count as empty.
bool isEmptyLevelText(const std::string& bytes)
{
    LevelData level;
    readLevelText(bytes, level);
    return sameContent(level, LevelData{});
}

LevelOrderResult runLevelOperation(const std::string& directory, const LevelOperation& operation,
                                   bool force, std::chrono::milliseconds wait)
{
    LevelOrderResult result;
    DirectoryLock lock;
    if (!beginChange(directory, wait, lock, result))
        return result;

    // Every level is read before anything is written, so that one that cannot be read stops
    // the operation with nothing changed.
    std::array<LevelContent, kLevelCount + 1> content;
    for (int n = 1; n <= kLevelCount; ++n) {
        // A level is involved when it takes other content or when another level takes its content.
        // Copying 3 to 7 reads just these two, so an unreadable file elsewhere does not stop it.
        bool involved = operation.source[n] != n;
        for (int k = 1; k <= kLevelCount && !involved; ++k)
            involved = operation.source[k] == n && k != n;
        if (!involved)
            continue;
        if (!readInto(directory, n, content[n], result))
            return result;
    }

    LevelJournal journal;
    journal.description = operation.description;
    for (int n = 1; n <= kLevelCount; ++n) {
        const int source = operation.source[n];
        if (source == n)
            continue;
        // An empty level keeps a file of no bytes; a slot without a file that stays empty gets none.
        const LevelContent& from = source == 0 ? LevelContent{} : content[source];
        // A source with content is taken as it is. Without one, a target that has a file gets an
        // empty string and a target without a file stays without.
        const LevelContent after = from ? from : content[n] ? LevelContent{std::string()} : LevelContent{};
        // Levels that would not change stay out of the journal, for instance when two identical
        // levels are swapped. Standing before the guard, this also lets a copy over identical
        // content pass unforced.
        if (after == content[n])
            continue;
        if (n == operation.guardedLevel && !force && content[n] && !content[n]->empty()) {
            result.fault = LevelOrderFault::NotEmpty;
            result.level = n;
            return result;
        }
        journal.entries.push_back({n, content[n], after});
    }
    // carryOutJournal starts a fresh result, so the report on the earlier operation has to be
    // moved across.
    LevelOrderResult done = carryOutJournal(lock.fd(), journal);
    done.pending = std::move(result.pending);
    return done;
}

// An unset entry in `contents` means the level is left alone, not cleared. As all reads come
// before carryOutJournal, an unreadable level stops the call before any of the new contents are
// written.
LevelOrderResult replaceLevelContents(const std::string& directory, const std::string& description,
                                      const LevelContents& contents, std::chrono::milliseconds wait)
{
    LevelOrderResult result;
    DirectoryLock lock;
    if (!beginChange(directory, wait, lock, result))
        return result;
    LevelJournal journal;
    journal.description = description;
    for (int n = 1; n <= kLevelCount; ++n) {
        if (!contents[n])
            continue;
        LevelContent now;
        if (!readInto(directory, n, now, result))
            return result;
        if (now != contents[n])
            journal.entries.push_back({n, std::move(now), contents[n]});
    }
    LevelOrderResult done = carryOutJournal(lock.fd(), journal);
    done.pending = std::move(result.pending);
    return done;
}

}  // namespace varnolt
