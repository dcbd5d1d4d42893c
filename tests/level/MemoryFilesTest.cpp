// The browser's file system: what the level code expects of the desktop's (a missing file, a
// whole replacement, a removal that is fine when nothing is there), and the record of changes
// the page saves after each command.

#include <gtest/gtest.h>

#include <algorithm>

#include "level/AtomicFile.h"
#include "level/DirectoryLock.h"
#include "level/FileHead.h"
#include "level/FileSystem.h"
#include "level/LevelFile.h"
#include "level/LevelJournal.h"
#include "level/LevelOrder.h"
#include "level/MemoryFiles.h"

namespace varnolt {
namespace {

// The files and the list of changes sit behind free functions and outlive a single test. They are
// emptied before and after each one, so that no test sees what another left.
class MemoryFilesTest : public ::testing::Test {
protected:
    void SetUp() override { clearMemoryFiles(); }
    void TearDown() override { clearMemoryFiles(); }
};

TEST_F(MemoryFilesTest, ReadsWhatWasWrittenAndTellsAMissingFile)
{
    EXPECT_EQ(programDirectory(), "/levels/");
    const std::string path = "/levels/3.txt";
    EXPECT_EQ(tryReadFileHead(path, 10).fault, FileFault::Missing);
    EXPECT_FALSE(isRegularFile(path));

    ASSERT_TRUE(writeFileAtomically(path, "B 1 2\r\nE 3 4\r\n"));
    // Both lines are 7 bytes long, so fileSize gives the full 14 although only 5 bytes were asked
    // for. A caller can tell by this that the read was cut.
    const FileHeadRead head = tryReadFileHead(path, 5);
    ASSERT_EQ(head.fault, FileFault::None);
    EXPECT_EQ(head.head.bytes, "B 1 2");
    EXPECT_EQ(head.head.fileSize, 14);
    EXPECT_EQ(readWholeFile(path).head.bytes, "B 1 2\r\nE 3 4\r\n");
    EXPECT_TRUE(isRegularFile(path));

    // An empty file is still a file: it reads as no bytes with no fault, where an absent one gives
    // Missing.
    ASSERT_TRUE(writeFileAtomically(path, ""));
    EXPECT_EQ(readWholeFile(path).head.bytes, "");
    EXPECT_EQ(readWholeFile(path).fault, FileFault::None);
}

TEST_F(MemoryFilesTest, ChangesAreTheWritesAndRemovalsSinceTheLastLookEachOnce)
{
    putMemoryFile("/levels/1.txt", "loaded");  // from the page's storage: not a change
    EXPECT_TRUE(takeChangedMemoryFiles().empty());

    writeFileAtomically("/levels/2.txt", "a");
    writeFileAtomically("/levels/1.txt", "b");
    writeFileAtomically("/levels/2.txt", "c");
    EXPECT_TRUE(removeFile("/levels/1.txt"));
    EXPECT_TRUE(removeFile("/levels/9.txt"));  // never there: gone all the same, and no change
    // 2.txt comes first because of its first write, although it was also written last. 1.txt was
    // written and then removed, which still makes one entry.
    EXPECT_EQ(takeChangedMemoryFiles(), (std::vector<std::string>{"/levels/2.txt", "/levels/1.txt"}));
    EXPECT_TRUE(takeChangedMemoryFiles().empty());
    // The list holds names only. Whether a changed file was written or removed shows when it is
    // looked up: nullopt means it is gone.
    EXPECT_EQ(memoryFile("/levels/2.txt"), "c");
    EXPECT_EQ(memoryFile("/levels/1.txt"), std::nullopt);
}

TEST_F(MemoryFilesTest, TheCallsAtADirectoryWorkOnItsEntriesOnly)
{
    const DirectoryLock lock("/levels", LockMode::Exclusive, kToolLockWait);
    ASSERT_TRUE(lock.held());
    const int dir = lock.fd();
    // The same directory gives the same handle, with or without the trailing slash.
    EXPECT_EQ(dir, openDirectory("/levels/"));
    // Both files share the name 1.txt with the entry used below, but neither lies directly in
    // /levels, so the calls at its handle must not see or touch them.
    putMemoryFile("/levels/sub/1.txt", "deeper");
    putMemoryFile("/other/1.txt", "elsewhere");

    EXPECT_EQ(entryStatusAt(dir, "1.txt").kind, EntryKind::Missing);
    // An absent entry does not count as writable. Whether it may be created is a question about
    // the directory, which the next call answers.
    EXPECT_FALSE(mayWriteEntryAt(dir, "1.txt"));
    EXPECT_TRUE(mayChangeDirectoryAt(dir));
    ASSERT_TRUE(replaceEntryAtomically(dir, "1.txt", "abc"));
    const EntryStatus written = entryStatusAt(dir, "1.txt");
    EXPECT_EQ(written.kind, EntryKind::Regular);
    EXPECT_EQ(written.size, 3u);
    EXPECT_TRUE(mayWriteEntryAt(dir, "1.txt"));
    EXPECT_EQ(tryReadEntryAt(dir, "1.txt", 2).head.bytes, "ab");
    EXPECT_EQ(entryStatus("/levels/1.txt").kind, EntryKind::Regular);

    ASSERT_TRUE(renameEntryAt(dir, "1.txt", "2.txt"));
    EXPECT_FALSE(renameEntryAt(dir, "1.txt", "3.txt"));  // nothing left to rename
    EXPECT_EQ(tryReadEntryAt(dir, "1.txt", 10).fault, FileFault::Missing);
    EXPECT_EQ(memoryFile("/levels/2.txt"), "abc");
    EXPECT_EQ(directoryEntries("/levels"), std::vector<std::string>{"2.txt"});
    // Removing an entry twice succeeds both times, whereas renaming an absent one fails.
    EXPECT_TRUE(removeEntryAt(dir, "2.txt"));
    EXPECT_TRUE(removeEntryAt(dir, "2.txt"));
    EXPECT_TRUE(directoryEntries("/levels/").empty());
    EXPECT_EQ(memoryFile("/other/1.txt"), "elsewhere");
    // 1.txt was written and then renamed away, 2.txt came from the rename and was then removed;
    // each is named once. The failed rename adds no 3.txt, and the files put in directly are not
    // changes.
    EXPECT_EQ(takeChangedMemoryFiles(), (std::vector<std::string>{"/levels/1.txt", "/levels/2.txt"}));

    // A handle never given out names no directory.
    EXPECT_FALSE(replaceEntryAtomically(dir + 100, "1.txt", "x"));
    // Unknown, not Missing: without a valid directory nothing can be said about the entry.
    EXPECT_EQ(entryStatusAt(dir + 100, "1.txt").kind, EntryKind::Unknown);
    EXPECT_FALSE(mayChangeDirectoryAt(-1));
}

TEST_F(MemoryFilesTest, ALevelOperationAndTheRecoveryOfAJournalRunOnTheMap)
{
    putMemoryFile("/levels/1.txt", "one");
    putMemoryFile("/levels/2.txt", "two");
    const LevelOrderResult swapped = runLevelOperation("/levels/", swapLevelsOperation(1, 2), false);
    ASSERT_EQ(swapped.fault, LevelOrderFault::None);
    EXPECT_EQ(swapped.changed, (std::vector<int>{1, 2}));
    EXPECT_EQ(memoryFile("/levels/1.txt"), "two");
    EXPECT_EQ(memoryFile("/levels/2.txt"), "one");
    // Sorted first, so that the check does not depend on the order in which entries are listed.
    std::vector<std::string> names = directoryEntries("/levels/");
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"1.txt", "2.txt"}));  // the journal is gone

    // A journal a command left behind with level 1 written and level 2 not: finished first.
    ASSERT_TRUE(writeJournal("/levels/", LevelJournal{"swap 1 and 2", {{1, "two", "one"}, {2, "one", "two"}}}));
    // The swap left "two" in level 1 and "one" in level 2, the old texts in the journal. This line
    // gives level 1 its new text, so the recovery still has to write "two" to level 2.
    putMemoryFile("/levels/1.txt", "one");
    // Looking only reports the journal and leaves it in place; the call below carries it out.
    EXPECT_EQ(lookForPendingOperation("/levels/").outcome, PendingOperation::Waiting);
    const PendingReport report = finishPendingOperation("/levels/", kToolLockWait);
    EXPECT_EQ(report.outcome, PendingOperation::Finished);
    EXPECT_EQ(memoryFile("/levels/1.txt"), "one");
    EXPECT_EQ(memoryFile("/levels/2.txt"), "two");
    // The finished journal must be gone, or the same operation would be taken up again.
    EXPECT_EQ(lookForPendingOperation("/levels/").outcome, PendingOperation::None);
}

}  // namespace
}  // namespace varnolt
