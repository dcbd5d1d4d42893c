/*
 * Saves files through writeFileAtomically in temporary directories, then checks the bytes that
 * read back and how many entries the directory holds, since a temporary that was neither renamed
 * nor removed shows up as one entry too many. The cases run from plain creation and replacement to
 * links, refused targets, long names and a writer killed part way. Each test lays its own
 * directory, so the counts are exact and the tests depend on no order among themselves.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "DirectoryEntries.h"
#include "OldOrNew.h"
#include "TempDir.h"
#include "level/AtomicFile.h"

namespace varnolt {
namespace {

using test::TempDir;

TEST(AtomicFile, CreatesAndReplacesKeepingPermissions)
{
    TempDir dir;
    // The length 7 is passed because a string built from the bare literal would end at the NUL
    // after "one"; the comparison then shows that bytes after a NUL are saved too.
    ASSERT_TRUE(writeFileAtomically(dir.file("a"), std::string("one\0two", 7)));
    EXPECT_EQ(dir.read("a"), std::string("one\0two", 7));

    // 0640 differs from the usual modes of a newly made file, 0644 or 0600, so the check below
    // fails if the replacement does not take over the old file's mode.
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
    // The working directory belongs to the whole process, so it is put back before the first
    // ASSERT, which would return from the test and leave later tests in this directory.
    std::filesystem::current_path(previous);
    ASSERT_TRUE(written);
    EXPECT_EQ(dir.read("plain.txt"), "here");
    EXPECT_EQ(test::entryCount(dir), 1);
}

TEST(AtomicFile, AKillAnywhereLeavesOldOrNewAndTheNextSaveClearsIt)
{
    for (const bool targetExists : {true, false}) {
        SCOPED_TRACE(targetExists ? "over a file" : "a new file");
        TempDir dir;
        int leftBehind = 0;
        test::expectOldOrNewAtEveryKillPoint(test::OldOrNew<std::string>{
            .before = targetExists ? "old" : "<none>",
            .after = "new",
            .lay =
                [&] {
                    std::filesystem::remove_all(dir.path());
                    std::filesystem::create_directory(dir.path());
                    if (targetExists)
                        dir.write("5.txt", "old");
                },
            .write = [&] { writeFileAtomically(dir.file("5.txt"), "new"); },
            .next = [&] { return dir.exists("5.txt") ? dir.read("5.txt") : std::string("<none>"); },
            .alsoExpect =
                [&](const std::string&) {
                    // A target that exists accounts for one entry and a missing one for none;
                    // anything beyond that is a temporary. Killed before the rename of a new file,
                    // the directory holds 1 entry against 0 expected, and the count goes up by
                    // one.
                    leftBehind += test::entryCount(dir) > (dir.exists("5.txt") ? 1 : 0);
                    ASSERT_TRUE(writeFileAtomically(dir.file("5.txt"), "next"));
                    EXPECT_EQ(test::entryCount(dir), 1) << "the next save leaves only its file";
                },
            .which = test::KillAt::EveryFileCall,
        });
        EXPECT_GT(leftBehind, 0) << "no kill fell between the temporary's creation and its rename";
    }
}

TEST(AtomicFile, TemporariesOfItsTargetWhoseWriterIsGoneAreRemoved)
{
    TempDir dir;
    // Names earlier versions gave: ".<target>.tmp-<process>-<counter>".
    constexpr char kGone[] = ".5.txt.tmp-2147483646-3";  // above any process id
    constexpr char kRunning[] = ".5.txt.tmp-1-0";         // process 1 always runs
    constexpr char kOtherTarget[] = ".6.txt.tmp-2147483646-0";
    for (const char* name : {kGone, kRunning, kOtherTarget})
        dir.write(name, "partial");
    // The writer named in kOtherTarget is gone as well, so the target's name alone must protect
    // that file. The three entries counted at the end are 5.txt, kRunning and kOtherTarget.
    ASSERT_TRUE(writeFileAtomically(dir.file("5.txt"), "new"));
    EXPECT_FALSE(dir.exists(kGone));
    EXPECT_TRUE(dir.exists(kRunning));
    EXPECT_TRUE(dir.exists(kOtherTarget));
    EXPECT_EQ(test::entryCount(dir), 3);
}

TEST(AtomicFile, ANameAsLongAsTheFileSystemTakesIsSaved)
{
    TempDir dir;
    // 255 bytes is the usual limit for one name on Linux, so a temporary named after the whole
    // target plus a suffix could not be created.
    const std::string name(255, 'n');
    ASSERT_TRUE(writeFileAtomically(dir.file(name), "first"));
    ASSERT_TRUE(writeFileAtomically(dir.file(name), "second"));
    EXPECT_EQ(dir.read(name), "second");
    EXPECT_EQ(test::entryCount(dir), 1);
}

TEST(AtomicFile, AReplacedFileKeepsItsOwnerAndGroup)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "only root may give a file to another user";
    constexpr uid_t kUser = 65534;
    constexpr gid_t kGroup = 65534;
    TempDir dir;
    dir.write("1.txt", "old");
    ASSERT_EQ(::chown(dir.file("1.txt").c_str(), kUser, kGroup), 0);
    ASSERT_EQ(::chmod(dir.file("1.txt").c_str(), 0640), 0);
    ASSERT_TRUE(writeFileAtomically(dir.file("1.txt"), "new"));
    struct stat after {};
    ASSERT_EQ(::stat(dir.file("1.txt").c_str(), &after), 0);
    EXPECT_EQ(after.st_uid, kUser);
    EXPECT_EQ(after.st_gid, kGroup);
    // st_mode also carries the file type; the mask keeps the permission bits together with setuid,
    // setgid and sticky, so a stray special bit fails the check too.
    EXPECT_EQ(after.st_mode & 07777, 0640u);
    EXPECT_EQ(dir.read("1.txt"), "new");
}

}  // namespace
}  // namespace varnolt
