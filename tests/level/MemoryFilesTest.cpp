// The browser's file system: what the level code expects of the desktop's (a missing file, a
// whole replacement, a removal that is fine when nothing is there), and the record of changes
// the page saves after each command.

#include <gtest/gtest.h>

#include "level/AtomicFile.h"
#include "level/FileHead.h"
#include "level/FileSystem.h"
#include "level/LevelFile.h"
#include "level/MemoryFiles.h"

namespace varnolt {
namespace {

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
    EXPECT_FALSE(mayWriteFile(path));

    ASSERT_TRUE(writeFileAtomically(path, "B 1 2\r\nE 3 4\r\n"));
    const FileHeadRead head = tryReadFileHead(path, 5);
    ASSERT_EQ(head.fault, FileFault::None);
    EXPECT_EQ(head.head.bytes, "B 1 2");
    EXPECT_EQ(head.head.fileSize, 14);
    EXPECT_EQ(readWholeFile(path).head.bytes, "B 1 2\r\nE 3 4\r\n");
    EXPECT_TRUE(isRegularFile(path));
    EXPECT_TRUE(mayWriteFile(path));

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
    EXPECT_EQ(takeChangedMemoryFiles(), (std::vector<std::string>{"/levels/2.txt", "/levels/1.txt"}));
    EXPECT_TRUE(takeChangedMemoryFiles().empty());
    EXPECT_EQ(memoryFile("/levels/2.txt"), "c");
    EXPECT_EQ(memoryFile("/levels/1.txt"), std::nullopt);
}

}  // namespace
}  // namespace varnolt
