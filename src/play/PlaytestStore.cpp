/*
 * Keeps playtest runs on disk as one text file per level key: a header, a slot line, the level's
 * text, then each run followed by its tilt changes. Recording takes a lock, reads the level's
 * file, appends the run, trims to the per-level limit, rewrites the file whole and then drops the
 * oldest runs across the directory until the total fits. The lookups take no lock and parse
 * whatever file is in place. The format and parse functions mirror each other word for word, so a
 * change to one needs the same change in the other.
 */
#include "play/PlaytestStore.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <tuple>

#include "level/AtomicFile.h"
#include "level/LevelFile.h"
#include "play/PlaytestKey.h"

namespace varnolt::play {

namespace {

constexpr std::string_view kHeader = "varnolt playtests 1";
constexpr std::string_view kFileSuffix = ".runs";
constexpr char kLockName[] = ".lock";

// Held for the whole of a change to the store; the kernel drops it when the process ends.
class StoreLock {
public:
    explicit StoreLock(const std::string& directory)
    {
        // The directory must already end in a slash. O_CLOEXEC matters because a flock lives as
        // long as any copy of the descriptor, so a started program that inherited it would keep
        // the store locked. LOCK_EX waits until another holder is done.
        fd_ = ::open((directory + kLockName).c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
        if (fd_ >= 0 && ::flock(fd_, LOCK_EX) != 0) {
            ::close(fd_);
            fd_ = -1;
        }
    }
    ~StoreLock()
    {
        // Closing releases the lock. The lock file itself stays: if it were removed, a waiting
        // process and a newcomer could each lock a different file of the same name.
        if (fd_ >= 0)
            ::close(fd_);
    }
    StoreLock(const StoreLock&) = delete;
    StoreLock& operator=(const StoreLock&) = delete;
    bool held() const { return fd_ >= 0; }

private:
    int fd_ = -1;
};

// Splits at spaces, a run of them counting as one. The results are views into the line, so the
// text behind it must outlive them.
std::vector<std::string_view> words(std::string_view line)
{
    std::vector<std::string_view> out;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && line[i] == ' ')
            ++i;
        const size_t from = i;
        while (i < line.size() && line[i] != ' ')
            ++i;
        if (i > from)
            out.push_back(line.substr(from, i - from));
    }
    return out;
}

template <typename T>
bool number(std::string_view text, T& value)
{
    // The whole word has to be the number: "12x" fails although from_chars reads the 12, and so
    // does a value too large for T.
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return ec == std::errc() && end == text.data() + text.size();
}

bool parseRunLine(const std::vector<std::string_view>& w, PlaytestRun& run)
{
    // Ten words make a played run; an eleventh must be "solver" and marks a run by the solver. The
    // order of the fields is that of formatPlaytestRun.
    if (w.size() < 10 || w.size() > 11 || w[0] != "run")
        return false;
    run.bySolver = w.size() == 11;
    if (run.bySolver && w[10] != "solver")
        return false;
    const std::optional<Outcome> outcome = outcomeOfWord(w[2]);
    if (!outcome)
        return false;
    run.outcome = *outcome;
    // Negative steps are refused, which leaves -1 free as the mark for dropped runs in
    // dropOldestBeyondTotal.
    return number(w[1], run.playedAt) && number(w[3], run.steps) && run.steps >= 0 &&
           number(w[4], run.start.x) && number(w[5], run.start.y) && number(w[6], run.end.x) &&
           number(w[7], run.end.y) && number(w[8], run.holeAt.x) && number(w[9], run.holeAt.y);
}

bool parseTiltLine(const std::vector<std::string_view>& w, TiltScript& script)
{
    TiltChange change;
    if (w.size() != 4 || w[0] != "tilt" || !number(w[1], change.tick) || !number(w[2], change.tilt.x) ||
        !number(w[3], change.tilt.y))
        return false;
    const auto inRange = [](int32_t v) { return v >= -kFullTilt && v <= kFullTilt; };
    // Ticks must strictly increase: after a change at tick 10, another at 10 is refused while 11
    // is accepted.
    if (change.tick < 0 || !inRange(change.tilt.x) || !inRange(change.tilt.y) ||
        (!script.changes.empty() && change.tick <= script.changes.back().tick))
        return false;
    script.changes.push_back(change);
    return true;
}

std::optional<std::string> readWhole(const std::string& path, int64_t maxBytes)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return std::nullopt;
    // Piece by piece: the bound is the whole store's, and a buffer of that size for every file
    // read would be megabytes cleared for a file of a few kilobytes.
    constexpr size_t kPiece = 64 * 1024;
    std::string text;
    std::vector<char> piece(kPiece);
    while (in) {
        // The last read usually comes up short and sets eof and fail but not bad; gcount still
        // holds what arrived, so the tail is appended before the loop ends.
        in.read(piece.data(), static_cast<std::streamsize>(piece.size()));
        if (in.bad())
            return std::nullopt;
        text.append(piece.data(), static_cast<size_t>(in.gcount()));
        // A file larger than the whole store was not written by it.
        if (static_cast<int64_t>(text.size()) > maxBytes)
            return std::nullopt;
    }
    return text;
}

struct StoreEntry {
    std::string path;
    int64_t bytes = 0;
};

// Lists only regular files named with 16 lower-case hex digits and the suffix, so the lock file
// and strangers in the directory are neither counted nor dropped. A directory that cannot be
// opened gives an empty list.
std::vector<StoreEntry> storeFiles(const std::string& directory)
{
    std::vector<StoreEntry> files;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(directory, ec)) {
        const std::string name = entry.path().filename().string();
        if (name.size() != 16 + kFileSuffix.size() || !name.ends_with(kFileSuffix) ||
            !parseKeyText(std::string_view(name).substr(0, 16)))
            continue;
        // A file that vanishes between the listing and this look is skipped.
        std::error_code statError;
        if (!entry.is_regular_file(statError))
            continue;
        const auto size = entry.file_size(statError);
        if (!statError)
            files.push_back({entry.path().string(), static_cast<int64_t>(size)});
    }
    // Directory order is unspecified; sorting by path makes ties in the callers come out the same
    // way each time.
    std::sort(files.begin(), files.end(), [](const StoreEntry& a, const StoreEntry& b) { return a.path < b.path; });
    return files;
}

}  // namespace

std::string formatPlaytestRun(const PlaytestRun& run)
{
    // Large enough for the longest run line: 4 for "run ", 20 for the time, 5 for the outcome, 7 x
    // 12 for the numbers and a newline make 114 characters.
    char line[200];
    std::snprintf(line, sizeof line, "run %lld %s %d %d %d %d %d %d %d\n", static_cast<long long>(run.playedAt),
                  outcomeWord(run.outcome), run.steps, run.start.x, run.start.y, run.end.x, run.end.y,
                  run.holeAt.x, run.holeAt.y);
    std::string text = line;
    // Goes in ahead of the newline, as the eleventh word parseRunLine looks for.
    if (run.bySolver)
        text.insert(text.size() - 1, " solver");
    for (const TiltChange& c : run.script.changes) {
        std::snprintf(line, sizeof line, "tilt %d %d %d\n", c.tick, c.tilt.x, c.tilt.y);
        text += line;
    }
    return text;
}

std::string formatPlaytestFile(const PlaytestFile& file)
{
    std::string text(kHeader);
    text += '\n';
    // A directory whose name breaks the line is kept as none: it could never be matched again.
    const bool plain = file.slot.directory.find_first_of("\r\n") == std::string::npos;
    // The directory runs to the end of the line, so spaces in it survive; with no directory the
    // separating space is left out too.
    text += "slot " + std::to_string(file.slot.level) + (plain && !file.slot.directory.empty() ? " " : "") +
            (plain ? file.slot.directory : std::string()) + '\n';
    const std::string level = formatLevelText(file.level);
    // Each line of the level gets a prefix and a bare newline in place of CR LF. Text ending in CR
    // LF leaves from at the end, so no empty level line follows.
    for (size_t from = 0; from < level.size();) {
        const size_t end = level.find("\r\n", from);
        text += "level " + level.substr(from, end - from) + '\n';
        from = end == std::string::npos ? level.size() : end + 2;
    }
    for (const PlaytestRun& run : file.runs)
        text += formatPlaytestRun(run);
    return text;
}

std::optional<PlaytestFile> parsePlaytestFile(std::string_view text)
{
    // Takes one line off the front of text. An empty line comes back as an empty view; nullopt
    // means the text is used up. A last line without a newline still counts.
    auto nextLine = [&text]() -> std::optional<std::string_view> {
        if (text.empty())
            return std::nullopt;
        const size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        return line;
    };
    if (nextLine() != kHeader)
        return std::nullopt;
    PlaytestFile file;
    const std::optional<std::string_view> slotLine = nextLine();
    if (!slotLine || !slotLine->starts_with("slot "))
        return std::nullopt;
    const std::string_view slot = slotLine->substr(5);
    const size_t space = slot.find(' ');
    // Without a space, npos makes substr take the whole rest as the level number.
    if (!number(slot.substr(0, space), file.slot.level))
        return std::nullopt;
    if (space != std::string_view::npos)
        file.slot.directory = std::string(slot.substr(space + 1));

    std::string levelText;
    std::optional<PlaytestRun> current;
    bool damaged = false;
    // Closes the run being read. A run with a bad line is dropped whole, since a script with a gap
    // would replay to another path; the runs around it are kept.
    auto finish = [&] {
        if (current && !damaged)
            file.runs.push_back(std::move(*current));
        current.reset();
        damaged = false;
    };
    while (const std::optional<std::string_view> line = nextLine()) {
        // Level lines count only before the first run. Later ones fall through to the tilt parser
        // and damage the run they stand in.
        if (line->starts_with("level ") && !current) {
            levelText += std::string(line->substr(6)) + '\n';
            continue;
        }
        const std::vector<std::string_view> w = words(*line);
        if (w.empty())
            continue;
        if (w[0] == "run") {
            finish();
            current.emplace();
            // Once damaged, a run's remaining lines are passed over until the next "run" line.
            damaged = !parseRunLine(w, *current);
        } else if (current && !damaged) {
            damaged = !parseTiltLine(w, current->script);
        }
    }
    // The last run has no "run" line after it to close it.
    finish();
    readLevelText(levelText, file.level);
    return file;
}

PlaytestStore::PlaytestStore(std::string directory, PlaytestLimits limits)
    : directory_(std::move(directory)), limits_(limits)
{
    // File names are appended directly, so the slash must be there. An empty directory stays empty
    // and means the working directory.
    if (!directory_.empty() && directory_.back() != '/')
        directory_ += '/';
}

std::string PlaytestStore::fileOf(uint64_t key) const
{
    return directory_ + keyText(key) + std::string(kFileSuffix);
}

RecordResult PlaytestStore::record(const PlaytestSlot& slot, const LevelData& level, const PlaytestRun& run) const
{
    // Levels that differ only in the order of their walls or holes share this key, and so one
    // file.
    const uint64_t key = playtestKey(level);
    // Checked before anything touches the disk, so an oversized run leaves the store as it was.
    if (static_cast<int64_t>(formatPlaytestRun(run).size()) > limits_.runBytes)
        return RecordResult::TooLong;
    std::error_code ec;
    std::filesystem::create_directories(directory_, ec);
    // Held until return, over the read, the write and the trimming. Without it two recordings
    // could read the same old file, and the later write would lose the other's run. A directory
    // that could not be created shows up here as a lock not held.
    StoreLock lock(directory_);
    if (!lock.held())
        return RecordResult::Failed;
    PlaytestFile file;
    bool existed = false;
    if (const auto text = readWhole(fileOf(key), limits_.totalBytes))
        if (auto parsed = parsePlaytestFile(*text)) {
            file = std::move(*parsed);
            existed = true;
        }
    // The solver plays in no slot; its newest script replaces the one before.
    if (!run.bySolver || !existed)
        file.slot = slot;
    // The old solver run goes before the new one is appended, so one remains at most.
    if (run.bySolver)
        std::erase_if(file.runs, [](const PlaytestRun& r) { return r.bySolver; });
    file.level = level;
    file.runs.push_back(run);
    // At least 1, so the run just appended survives this trim. Runs are stored oldest first, so
    // the front goes: with a limit of 3 and 4 runs, the first is erased. A solver run counts like
    // any other.
    const auto keep = static_cast<size_t>(std::max(limits_.runsPerLevel, 1));
    if (file.runs.size() > keep)
        file.runs.erase(file.runs.begin(), file.runs.end() - static_cast<std::ptrdiff_t>(keep));
    if (!writeFileAtomically(fileOf(key), formatPlaytestFile(file)))
        return RecordResult::Failed;
    // Failed can also mean that the run was written and only the trimming went wrong.
    return dropOldestBeyondTotal() ? RecordResult::Recorded : RecordResult::Failed;
}

bool PlaytestStore::dropOldestBeyondTotal() const
{
    const std::vector<StoreEntry> entries = storeFiles(directory_);
    int64_t total = 0;
    for (const StoreEntry& e : entries)
        total += e.bytes;
    if (total <= limits_.totalBytes)
        return true;

    std::vector<PlaytestFile> files;
    std::vector<std::string> paths;
    for (const StoreEntry& e : entries) {
        std::optional<PlaytestFile> parsed;
        if (const auto text = readWhole(e.path, limits_.totalBytes))
            parsed = parsePlaytestFile(*text);
        // Taking its bytes off the total keeps readable runs from being dropped to make up for it.
        if (!parsed) {
            // Not a file of the store's own making: it cannot be shortened, only left or gone.
            total -= e.bytes;
            continue;
        }
        // files and paths grow together, so one index serves both.
        files.push_back(std::move(*parsed));
        paths.push_back(e.path);
    }
    // Every run once, oldest first; each file's runs are in the order they were recorded.
    struct Ref {
        int64_t playedAt;
        // Indices into files and into that file's runs; they hold because runs are only marked in
        // the loop below and erased after it.
        size_t file;
        size_t run;
    };
    std::vector<Ref> order;
    for (size_t f = 0; f < files.size(); ++f)
        for (size_t r = 0; r < files[f].runs.size(); ++r)
            order.push_back({files[f].runs[r].playedAt, f, r});
    // Equal times fall back to file, then to the order of recording.
    std::stable_sort(order.begin(), order.end(), [](const Ref& a, const Ref& b) {
        return std::tie(a.playedAt, a.file, a.run) < std::tie(b.playedAt, b.file, b.run);
    });
    std::vector<size_t> dropped(files.size(), 0);
    for (const Ref& ref : order) {
        if (total <= limits_.totalBytes)
            break;
        PlaytestFile& file = files[ref.file];
        // Measured before the mark, since steps is part of the text. With a limit of 1000, a total
        // of 1050 and runs of 40 bytes, two go: 1010, then 970.
        total -= static_cast<int64_t>(formatPlaytestRun(file.runs[ref.run]).size());
        file.runs[ref.run].steps = -1;  // marked; removed below
        // A file left without runs goes, its header with it.
        if (++dropped[ref.file] == file.runs.size())
            total -= static_cast<int64_t>(formatPlaytestFile({file.slot, file.level, {}}).size());
    }
    bool ok = true;
    for (size_t f = 0; f < files.size(); ++f) {
        // Files that lost nothing are not rewritten.
        if (dropped[f] == 0)
            continue;
        std::erase_if(files[f].runs, [](const PlaytestRun& r) { return r.steps < 0; });
        if (files[f].runs.empty()) {
            std::error_code ec;
            // ok stands last so that the removal runs even after an earlier failure; the same goes
            // for the write below.
            ok = std::filesystem::remove(paths[f], ec) && ok;
        } else {
            ok = writeFileAtomically(paths[f], formatPlaytestFile(files[f])) && ok;
        }
    }
    return ok;
}

std::optional<PlaytestFile> PlaytestStore::load(uint64_t key) const
{
    // A file that is absent, unreadable, over the limit or without a valid header and slot line
    // gives nullopt.
    const auto text = readWhole(fileOf(key), limits_.totalBytes);
    return text ? parsePlaytestFile(*text) : std::nullopt;
}

std::vector<PlaytestRun> PlaytestStore::runs(uint64_t key) const
{
    std::optional<PlaytestFile> file = load(key);
    return file ? playedRuns(std::move(file->runs)) : std::vector<PlaytestRun>{};
}

std::optional<PlaytestRun> PlaytestStore::solverRun(uint64_t key) const
{
    const std::optional<PlaytestFile> file = load(key);
    // Searched from the end, so the newest solver run wins if a file holds several.
    if (file)
        for (auto r = file->runs.rbegin(); r != file->runs.rend(); ++r)
            if (r->bySolver)
                return *r;
    return std::nullopt;
}

std::optional<uint64_t> PlaytestStore::earlierKey(const PlaytestSlot& slot, uint64_t key) const
{
    // Looks through the other levels' files for those recorded from the same slot and picks the
    // one played last. This leads from a changed level to the runs of its former content.
    std::optional<uint64_t> found;
    int64_t newest = 0;
    for (const StoreEntry& e : storeFiles(directory_)) {
        const std::string name = std::filesystem::path(e.path).filename().string();
        const std::optional<uint64_t> other = parseKeyText(std::string_view(name).substr(0, 16));
        if (!other || *other == key)
            continue;
        const auto text = readWhole(e.path, limits_.totalBytes);
        const std::optional<PlaytestFile> file = text ? parsePlaytestFile(*text) : std::nullopt;
        if (!file || file->slot != slot)
            continue;
        // A file holding only solver runs does not count as played.
        const std::vector<PlaytestRun> played = playedRuns(file->runs);
        if (played.empty())
            continue;
        const int64_t last = played.back().playedAt;
        // The test on found lets the first match in whatever its time, even zero or below. On
        // equal times the earlier path stays.
        if (!found || last > newest) {
            found = other;
            newest = last;
        }
    }
    return found;
}

}  // namespace varnolt::play
