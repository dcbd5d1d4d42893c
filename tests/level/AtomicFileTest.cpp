#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>

#include "DirectoryEntries.h"
#include "TempDir.h"
#include "level/AtomicFile.h"

namespace varnolt {
namespace {

using test::TempDir;

TEST(AtomicFile, CreatesAndReplacesKeepingPermissions)
{
    TempDir dir;
    ASSERT_TRUE(writeFileAtomically(dir.file("a"), std::string("one\0two", 7)));
    EXPECT_EQ(dir.read("a"), std::string("one\0two", 7));

    std::filesystem::permissions(dir.file("a"), std::filesystem::perms(0640));
    ASSERT_TRUE(writeFileAtomically(dir.file("a"), ""));
    EXPECT_EQ(dir.read("a"), "");
    EXPECT_EQ(std::filesystem::status(dir.file("a")).permissions(), std::filesystem::perms(0640));
    EXPECT_EQ(test::entryCount(dir), 1);
}

TEST(AtomicFile, WritesThroughASymbolicLink)
{
    TempDir dir;
    std::filesystem::create_directory(dir.file("real"));
    dir.write("real/1.txt", "old");
    std::filesystem::create_symlink("real/1.txt", dir.file("1.txt"));
    ASSERT_TRUE(writeFileAtomically(dir.file("1.txt"), "new"));
    EXPECT_TRUE(std::filesystem::is_symlink(dir.file("1.txt")));
    EXPECT_EQ(dir.read("real/1.txt"), "new");
    EXPECT_EQ(test::entryCount(dir), 2);  // the link and the directory
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.file("real")), {}), 1)
        << "no temporary is left beside the real file";
}

TEST(AtomicFile, RefusesWhatItCannotReplace)
{
    TempDir dir;
    std::filesystem::create_directory(dir.file("d"));
    EXPECT_FALSE(writeFileAtomically(dir.file("d"), "x"));
    EXPECT_TRUE(std::filesystem::is_directory(dir.file("d")));
    EXPECT_FALSE(writeFileAtomically(dir.file("missing/a"), "x"));
    EXPECT_EQ(test::entryCount(dir), 1);
}

TEST(AtomicFile, APathWithoutDirectoryIsInTheWorkingDirectory)
{
    TempDir dir;
    const auto previous = std::filesystem::current_path();
    std::filesystem::current_path(dir.path());
    const bool written = writeFileAtomically("plain.txt", "here");
    std::filesystem::current_path(previous);
    ASSERT_TRUE(written);
    EXPECT_EQ(dir.read("plain.txt"), "here");
    EXPECT_EQ(test::entryCount(dir), 1);
}

}  // namespace
}  // namespace varnolt
