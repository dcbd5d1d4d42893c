/*
 * Carries a change to several level files through a crash by keeping two checksummed copies of its
 * before and after contents in the directory. A run starts with writeJournal, goes on with
 * applyJournal and ends with removeJournal, in that order, so that a cut at any step leaves a copy
 * to finish from. After a cut, finishPendingOperation takes the directory lock, parses both
 * copies, compares each recorded level with its file and writes just the levels still holding
 * their old content. Files that match neither side stop it before any level is written, and the
 * journal is then renamed rather than deleted.
 */
#include "level/LevelJournal.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>
#include <ctime>

#include "level/AtomicFile.h"
#include "level/FileHead.h"
#include "level/FileSystem.h"
#include "level/LevelFile.h"

namespace varnolt {

namespace {

constexpr std::string_view kHeader = "varnolt level journal 1\n";
constexpr std::string_view kEndTag = "end ";
constexpr std::string_view kNone = "none";
// The order matters: writing, reading and removing all go through the first name before the
// second, and copies[i] in finishPendingOperation belongs to kJournalNames[i].
constexpr const char* kJournalNames[] = {kLevelJournalName, kLevelJournalCopyName};

std::string checksumText(std::string_view bytes)
{
    // Tells a whole journal from one cut short or altered by accident; anyone can forge it,
    // which is why a journal is checked against the files before it is applied.
    char hex[16] = {};
    // A 64-bit value needs at most 16 hex digits, so the buffer always suffices; no terminator is
    // written, hence the string built from two pointers. Leading zeros are left out, which is
    // harmless as parseJournal compares against text made by this same function.
    const auto end = std::to_chars(hex, hex + sizeof hex, fnv1a64(bytes), 16).ptr;
    return std::string(hex, end);
}

// A missing file and an empty one stay distinct: tag "after" gives "after none" for no file,
// "after 0" and an empty line for a file of no bytes, and "after 3", then "abc", for three bytes.
// The length lets the content hold line ends or text that looks like a journal line.
void appendContent(std::string& out, std::string_view tag, const LevelContent& content)
{
    out += tag;
    out += ' ';
    if (!content) {
        out += kNone;
        out += '\n';
        return;
    }
    out += std::to_string(content->size());
    out += '\n';
    out += *content;
    out += '\n';
}

// Reads the journal front to back; every step fails on anything but what formatJournal writes.
class JournalReader {
public:
    explicit JournalReader(std::string_view bytes) : rest_(bytes) {}

    // Consumes the text only when it matches; substr clamps to what is left, so a short rest
    // simply fails.
    bool literal(std::string_view text)
    {
        if (rest_.substr(0, text.size()) != text)
            return false;
        rest_.remove_prefix(text.size());
        return true;
    }
    // The line end is consumed but not returned, and a last line without one counts as a failure.
    // The view points into the bytes given to the constructor and must not outlive them.
    std::optional<std::string_view> line()
    {
        const auto end = rest_.find('\n');
        if (end == std::string_view::npos)
            return std::nullopt;
        const std::string_view text = rest_.substr(0, end);
        rest_.remove_prefix(end + 1);
        return text;
    }
    template <typename T>
    std::optional<T> number(std::string_view text)
    {
        T value{};
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
        // The whole text has to be the number: "12x" stops from_chars early and fails, as do an
        // empty text and a value too large for T.
        if (error != std::errc() || end != text.data() + text.size())
            return std::nullopt;
        return value;
    }
    // Two levels of optional: the outer one is empty when the text cannot be parsed, the inner one
    // when the journal records that the level has no file.
    std::optional<LevelContent> content(std::string_view tag)
    {
        if (!literal(tag) || !literal(" "))
            return std::nullopt;
        const auto size = line();
        if (!size)
            return std::nullopt;
        if (*size == kNone)
            return LevelContent{};
        const auto length = number<size_t>(*size);
        // The comparison is >= and not > because at least one byte, the closing line end, must
        // follow the content.
        if (!length || *length > kMaxJournalLevelBytes || *length >= rest_.size())
            return std::nullopt;
        std::string bytes(rest_.substr(0, *length));
        rest_.remove_prefix(*length);
        if (!literal("\n"))
            return std::nullopt;
        return LevelContent{std::move(bytes)};
    }
    std::string_view rest() const { return rest_; }

private:
    std::string_view rest_;
};

// With an empty directory the path is a bare name such as "5.txt", which is what the calls
// relative to a directory descriptor take.
std::string levelFileName(int n)
{
    return levelFilePath({}, n);
}

// The 34 names whose leftover temporaries may be deleted: both journal copies and the files of
// levels 1 to 32. The deletion runs under the exclusive lock, which saveLevel also holds while
// writing, so a save in progress keeps its temporary.
std::vector<std::string> temporaryOwners()
{
    std::vector<std::string> names{kLevelJournalName, kLevelJournalCopyName};
    for (int n = 1; n <= kLevelCount; ++n)
        names.push_back(levelFileName(n));
    return names;
}

// The level file's content as the journal records it, never through a link.
struct SlotRead {
    bool ok = false;  // false: a link, directory, FIFO, or a file that cannot be read
    LevelContent content;
};

SlotRead readSlot(int directoryFd, int n)
{
    // One byte more than the limit is asked for, so that a file over the limit shows by its size
    // instead of passing as a shortened one that might equal a recorded content.
    FileHeadRead file = tryReadEntryAt(directoryFd, levelFileName(n), kMaxJournalLevelBytes + 1);
    if (file.fault == FileFault::Missing)
        return {true, std::nullopt};
    if (file.fault != FileFault::None || file.head.bytes.size() > kMaxJournalLevelBytes)
        return {};
    return {true, std::move(file.head.bytes)};
}

// UTC and fixed width, so set-aside names of one journal sort by time, to the second.
std::string utcStamp()
{
    const std::time_t now = std::time(nullptr);
    std::tm parts{};
    ::gmtime_r(&now, &parts);
    char text[32] = {};
    std::strftime(text, sizeof text, "%Y%m%dT%H%M%S", &parts);
    return text;
}

// An entry whose status cannot be determined counts as existing, so setAside passes over that name
// rather than risk replacing something.
bool entryExists(int directoryFd, const std::string& name)
{
    return entryStatusAt(directoryFd, name).kind != EntryKind::Missing;
}

// Renames the journal `name` to a set-aside name; returns that name, or nothing when it could
// not be renamed (then it stays where it is, which keeps it as well).
std::optional<std::string> setAside(int directoryFd, const std::string& name)
{
    const std::string base = name + kSetAsideMark + utcStamp();
    // The first try has no number; within the same second the next ones end in -2, -3 and so on up
    // to -99, after which it gives up and the journal keeps its name.
    for (int n = 1; n < 100; ++n) {
        const std::string target = n == 1 ? base : base + '-' + std::to_string(n);
        if (entryExists(directoryFd, target))
            continue;
        if (!renameEntryAt(directoryFd, name, target))
            return std::nullopt;
        syncDirectoryAt(directoryFd);
        return target;
    }
    return std::nullopt;
}

// Damaged and Unreadable lead to different ends: a damaged copy is set aside and the other one may
// still serve, while an unreadable one stops the recovery with everything left in place, since its
// content may be intact.
enum class CopyState { Absent, Intact, Damaged, Unreadable };

struct JournalCopy {
    CopyState state = CopyState::Absent;
    std::optional<LevelJournal> journal;
};

// One copy, looked at without following a link and read only when within the size bound.
JournalCopy readCopy(int directoryFd, const std::string& name)
{
    JournalCopy copy;
    const EntryStatus entry = entryStatusAt(directoryFd, name);
    if (entry.kind == EntryKind::Missing || entry.kind == EntryKind::Unknown) {
        copy.state = entry.kind == EntryKind::Missing ? CopyState::Absent : CopyState::Unreadable;
        return copy;
    }
    if (entry.kind != EntryKind::Regular || entry.size > kMaxJournalBytes) {
        copy.state = CopyState::Damaged;
        return copy;
    }
    const FileHeadRead file = tryReadEntryAt(directoryFd, name, kMaxJournalBytes + 1);
    // The entry went away between the status call and the read; the state is still Absent from its
    // initial value.
    if (file.fault == FileFault::Missing)
        return copy;
    // Kind and size are tested again on what was really read, as the entry can be replaced or grow
    // after the status call. This has to precede the general fault test, which would report
    // NotRegular as Unreadable.
    if (file.fault == FileFault::NotRegular || file.head.bytes.size() > kMaxJournalBytes) {
        copy.state = CopyState::Damaged;
        return copy;
    }
    if (file.fault != FileFault::None) {
        copy.state = CopyState::Unreadable;
        return copy;
    }
    copy.journal = parseJournal(file.head.bytes);
    copy.state = copy.journal ? CopyState::Intact : CopyState::Damaged;
    return copy;
}

}  // namespace

std::string formatJournal(const LevelJournal& journal)
{
    std::string out(kHeader);
    // The description must be a single line of at most kMaxJournalDescriptionBytes; parseJournal
    // would take a second line for a level header and reject the journal.
    out += journal.description;
    out += '\n';
    for (const JournalEntry& entry : journal.entries) {
        out += "level " + std::to_string(entry.level) + '\n';
        appendContent(out, "before", entry.before);
        appendContent(out, "after", entry.after);
    }
    out += kEndTag;
    // The sum covers everything before the end tag, the same range that parseJournal hashes up to
    // `tail`.
    out += checksumText(out.substr(0, out.size() - kEndTag.size()));
    out += '\n';
    return out;
}

std::optional<LevelJournal> parseJournal(std::string_view bytes)
{
    if (bytes.size() > kMaxJournalBytes)
        return std::nullopt;
    // Searching from the back finds the real closing tag even when a level's content contains "end
    // ", because the hex digits after it cannot.
    const auto tail = bytes.rfind(kEndTag);
    if (tail == std::string_view::npos)
        return std::nullopt;
    // Comparing the entire remainder, line end included, also rejects bytes appended after the
    // checksum.
    if (bytes.substr(tail + kEndTag.size()) != checksumText(bytes.substr(0, tail)) + '\n')
        return std::nullopt;

    JournalReader in(bytes.substr(0, tail));
    LevelJournal journal;
    const auto description = in.literal(kHeader) ? in.line() : std::nullopt;
    if (!description || description->size() > kMaxJournalDescriptionBytes)
        return std::nullopt;
    journal.description = std::string(*description);
    // Indexed by level number, so slot 0 is unused. A level listed twice is refused, as its file
    // could not be matched against two different contents.
    std::array<bool, kLevelCount + 1> seen{};
    while (!in.rest().empty()) {
        JournalEntry entry;
        const auto header = in.line();
        if (!header || !header->starts_with("level "))
            return std::nullopt;
        const auto level = in.number<int>(header->substr(6));
        if (!level || *level < 1 || *level > kLevelCount || seen[size_t(*level)])
            return std::nullopt;
        seen[size_t(*level)] = true;
        entry.level = *level;
        auto before = in.content("before");
        if (!before)
            return std::nullopt;
        auto after = in.content("after");
        if (!after)
            return std::nullopt;
        entry.before = std::move(*before);
        entry.after = std::move(*after);
        journal.entries.push_back(std::move(entry));
    }
    return journal;
}

std::string journalPath(const std::string& directory)
{
    return directory + kLevelJournalName;
}

// Both copies must be written before the first level file is touched. On false the first copy may
// already be in place, so the caller cannot assume that no journal exists.
bool writeJournal(int directoryFd, const LevelJournal& journal)
{
    const std::string bytes = formatJournal(journal);
    for (const char* name : kJournalNames)
        if (!replaceEntryAtomically(directoryFd, name, bytes))
            return false;
    return true;
}

bool writeJournal(const std::string& directory, const LevelJournal& journal)
{
    const int fd = openDirectory(directory);
    if (fd < 0)
        return false;
    const bool written = writeJournal(fd, journal);
    closeDirectory(fd);
    return written;
}

bool removeJournal(int directoryFd)
{
    // The first copy goes first: a copy left alone is always one whose levels are all written.
    for (const char* name : kJournalNames) {
        if (!removeEntryAt(directoryFd, name))
            return false;
        // Makes the first removal durable before the second starts, so the order also holds on
        // disk after a power loss.
        syncDirectoryAt(directoryFd);
    }
    return true;
}

// Writes without looking at what the files hold now; finishPendingOperation does that comparison
// beforehand. Content of zero bytes creates an empty file, and only a missing content removes one.
// Since parsed levels start at 1, a return of 0 cannot be mistaken for a level.
int applyJournal(int directoryFd, const LevelJournal& journal, bool forward)
{
    for (const JournalEntry& entry : journal.entries) {
        const LevelContent& content = forward ? entry.after : entry.before;
        const std::string name = levelFileName(entry.level);
        const bool written = content ? replaceEntryAtomically(directoryFd, name, *content)
                                     : removeEntryAt(directoryFd, name);
        if (!written)
            return entry.level;
    }
    syncDirectoryAt(directoryFd);
    return 0;
}

PendingReport finishPendingOperation(const std::string& directory, std::chrono::milliseconds wait)
{
    PendingReport report;
    const DirectoryLock lock(directory, LockMode::Exclusive, wait);
    if (!lock.held()) {
        // A directory that cannot even be opened has no journal this process could see.
        if (lock.fault() == LockFault::Busy) {
            report.outcome = PendingOperation::Busy;
            report.holder = lock.holder();
        }
        return report;
    }
    const int dir = lock.fd();
    // What a cut-short atomic write leaves (of a journal or a level file) is of no use to anyone.
    removeAbandonedTemporariesAt(dir, temporaryOwners());

    JournalCopy copies[2];
    for (int i = 0; i < 2; ++i) {
        copies[i] = readCopy(dir, kJournalNames[i]);
        // Checked before anything is renamed or written, so an I/O error leaves both copies and
        // all level files as they were.
        if (copies[i].state == CopyState::Unreadable) {
            report.outcome = PendingOperation::IoError;
            report.path = directory + kJournalNames[i];
            return report;
        }
    }
    if (copies[0].state == CopyState::Absent && copies[1].state == CopyState::Absent)
        return report;

    // The first copy wins when both are intact: writeJournal replaces it first, so if a cut left
    // the two different, it is the newer one.
    const JournalCopy* intact = copies[0].state == CopyState::Intact ? &copies[0]
                                : copies[1].state == CopyState::Intact ? &copies[1]
                                                                       : nullptr;
    // A damaged copy is kept aside whatever happens next: it may be all that tells what happened.
    for (int i = 0; i < 2; ++i)
        if (copies[i].state == CopyState::Damaged) {
            if (const auto name = setAside(dir, kJournalNames[i]))
                report.setAside.push_back(*name);
            // Keeps the in-doubt branch below from trying to move this copy again; `intact` points
            // at the other element and is not affected.
            copies[i].state = CopyState::Absent;
        }
    if (intact == nullptr) {
        report.outcome = PendingOperation::Damaged;
        return report;
    }
    const LevelJournal& journal = *intact->journal;
    report.description = journal.description;

    // Holds the levels still to be written. Say "move 5 to 12" was cut after 5.txt was removed:
    // level 5 already equals its `after` (no file) and is skipped, level 12 still equals its
    // `before` and is kept. A file matching neither, or one that cannot be read, was changed by
    // something else and is doubtful.
    LevelJournal remaining{journal.description, {}};
    for (const JournalEntry& entry : journal.entries) {
        SlotRead slot = readSlot(dir, entry.level);
        if (slot.ok && slot.content == entry.after)
            continue;
        if (slot.ok && slot.content == entry.before)
            remaining.entries.push_back(entry);
        else
            report.doubtful.push_back(entry.level);
    }
    // One doubtful level holds back the whole operation, so no later change is overwritten and no
    // half of it is applied. Renaming the copies keeps the next run from meeting the same journal
    // again.
    if (!report.doubtful.empty()) {
        for (int i = 0; i < 2; ++i)
            if (copies[i].state != CopyState::Absent)
                if (const auto name = setAside(dir, kJournalNames[i]))
                    report.setAside.push_back(*name);
        report.outcome = PendingOperation::InDoubt;
        return report;
    }
    report.failedLevel = applyJournal(dir, remaining, true);
    // Failed with failedLevel 0 means that the levels were written but the journal could not be
    // removed. A later run can repeat this step, as levels already written then match their
    // `after`.
    if (report.failedLevel != 0 || !removeJournal(dir)) {
        report.outcome = PendingOperation::Failed;
        return report;
    }
    report.outcome = PendingOperation::Finished;
    return report;
}

// Takes no lock and reads no journal, so Waiting may also stand for a damaged copy or for an
// operation another process is running right now.
PendingReport lookForPendingOperation(const std::string& directory)
{
    PendingReport report;
    for (const char* name : kJournalNames) {
        const std::string path = directory + name;
        const EntryKind kind = entryStatus(path).kind;
        // An entry that is not a regular file counts too, since finishPendingOperation would treat
        // it as a damaged copy and set it aside.
        if (kind == EntryKind::Regular || kind == EntryKind::Other) {
            report.outcome = PendingOperation::Waiting;
            return report;
        }
        if (kind == EntryKind::Unknown) {
            report.outcome = PendingOperation::IoError;
            report.path = path;
            return report;
        }
    }
    return report;
}

std::vector<std::string> setAsideJournals(const std::string& directory)
{
    std::vector<std::string> names;
    const std::string prefix = kLevelJournalName;
    // The mark tells set-aside journals from a live one, whose name starts the same way.
    for (std::string& name : directoryEntries(directory))
        if (name.starts_with(prefix) && name.find(kSetAsideMark) != std::string::npos)
            names.push_back(std::move(name));
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace varnolt
