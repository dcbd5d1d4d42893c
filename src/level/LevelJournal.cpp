#include "level/LevelJournal.h"

#include <charconv>
#include <cstdint>

#include "level/AtomicFile.h"
#include "level/FileHead.h"
#include "level/FileSystem.h"
#include "level/LevelData.h"
#include "level/LevelFile.h"

namespace varnolt {

namespace {

constexpr std::string_view kHeader = "varnolt level journal 1\n";
constexpr std::string_view kEndTag = "end ";
constexpr std::string_view kNone = "none";

uint64_t checksumOf(std::string_view bytes)
{
    // FNV-1a: enough to tell a whole journal from one cut short or altered.
    uint64_t hash = 14695981039346656037ull;
    for (const char c : bytes) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 1099511628211ull;
    }
    return hash;
}

std::string checksumText(std::string_view bytes)
{
    char hex[16] = {};
    const auto end = std::to_chars(hex, hex + sizeof hex, checksumOf(bytes), 16).ptr;
    return std::string(hex, end);
}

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

    bool literal(std::string_view text)
    {
        if (rest_.substr(0, text.size()) != text)
            return false;
        rest_.remove_prefix(text.size());
        return true;
    }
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
        if (error != std::errc() || end != text.data() + text.size())
            return std::nullopt;
        return value;
    }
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
        if (!length || *length >= rest_.size())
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

std::vector<std::string> temporaryOwners()
{
    std::vector<std::string> names{kLevelJournalName};
    for (int n = 1; n <= kLevelCount; ++n)
        names.push_back(std::to_string(n) + ".txt");
    return names;
}

}  // namespace

std::string formatJournal(const LevelJournal& journal)
{
    std::string out(kHeader);
    out += journal.description;
    out += '\n';
    for (const JournalEntry& entry : journal.entries) {
        out += "level " + std::to_string(entry.level) + '\n';
        appendContent(out, "before", entry.before);
        appendContent(out, "after", entry.after);
    }
    out += kEndTag;
    out += checksumText(out.substr(0, out.size() - kEndTag.size()));
    out += '\n';
    return out;
}

std::optional<LevelJournal> parseJournal(std::string_view bytes)
{
    const auto tail = bytes.rfind(kEndTag);
    if (tail == std::string_view::npos)
        return std::nullopt;
    if (bytes.substr(tail + kEndTag.size()) != checksumText(bytes.substr(0, tail)) + '\n')
        return std::nullopt;

    JournalReader in(bytes.substr(0, tail));
    LevelJournal journal;
    const auto description = in.literal(kHeader) ? in.line() : std::nullopt;
    if (!description)
        return std::nullopt;
    journal.description = std::string(*description);
    while (!in.rest().empty()) {
        JournalEntry entry;
        const auto header = in.line();
        if (!header || !header->starts_with("level "))
            return std::nullopt;
        const auto level = in.number<int>(header->substr(6));
        if (!level || *level < 1 || *level > kLevelCount)
            return std::nullopt;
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

bool writeJournal(const std::string& directory, const LevelJournal& journal)
{
    return writeFileAtomically(journalPath(directory), formatJournal(journal));
}

bool removeJournal(const std::string& directory)
{
    if (!removeFile(journalPath(directory)))
        return false;
    syncDirectory(directory);
    return true;
}

int applyJournal(const std::string& directory, const LevelJournal& journal, bool forward)
{
    for (const JournalEntry& entry : journal.entries) {
        const LevelContent& content = forward ? entry.after : entry.before;
        const std::string path = levelFilePath(directory, entry.level);
        if (content ? !writeFileAtomically(path, *content) : !removeFile(path))
            return entry.level;
    }
    syncDirectory(directory);
    return 0;
}

PendingReport finishPendingOperation(const std::string& directory)
{
    // What a cut-short atomic write leaves (of the journal or a level file) is of no use to anyone.
    removeAbandonedTemporaries(directory, temporaryOwners());

    PendingReport report;
    const FileHeadRead file = readWholeFile(journalPath(directory));
    if (file.fault == FileFault::Missing)
        return report;
    if (file.fault != FileFault::None) {
        // Levels may have been replaced already; only the journal could tell which.
        report.outcome = PendingOperation::Failed;
        return report;
    }
    const auto journal = parseJournal(file.head.bytes);
    if (!journal) {
        // The journal is written whole before any level is touched, so an incomplete one means
        // that nothing was changed yet.
        report.outcome = removeJournal(directory) ? PendingOperation::Dropped : PendingOperation::Failed;
        return report;
    }
    report.description = journal->description;
    report.failedLevel = applyJournal(directory, *journal, true);
    if (report.failedLevel != 0 || !removeJournal(directory)) {
        report.outcome = PendingOperation::Failed;
        return report;
    }
    report.outcome = PendingOperation::Finished;
    return report;
}

}  // namespace varnolt
