#include "level/LevelFile.h"

#include <algorithm>
#include <array>
#include <string>

#include "level/AtomicFile.h"
#include "level/DirectoryLock.h"
#include "level/FileHead.h"
#include "level/LevelJournal.h"
#include "platform/Platform.h"
#include "platform/UserText.h"

namespace varnolt {

namespace {

constexpr const char* kCannotOpenFormat = VARNOLT_USER_TEXT("Varnolt", "ファイルが開けません : %s");
constexpr const char* kTooLargeToSaveFormat = VARNOLT_USER_TEXT("Varnolt", "レベルが大きすぎて保存できません : %s");

bool isLineEnd(char c)
{
    return c == '\r' || c == '\n';
}

// The blanks that %d skips before a number.
bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// Reads up to `count` numbers the way "X %d %d ..." does after the letter: each skips blanks,
// takes an optional sign and at least one digit. Stops at the first number that cannot be read;
// the fields not reached keep their value. Digits beyond 32 bits wrap around.
void scanNumbers(const char* p, int32_t* const* fields, int count)
{
    for (int i = 0; i < count; ++i) {
        while (isBlank(*p))
            ++p;
        bool negative = false;
        if (*p == '+' || *p == '-')
            negative = *p++ == '-';
        if (*p < '0' || *p > '9')
            return;
        uint32_t value = 0;
        while (*p >= '0' && *p <= '9')
            value = value * 10u + uint32_t(*p++ - '0');
        *fields[i] = int32_t(negative ? 0u - value : value);
    }
}

void applyLine(const char* line, LevelData& level)
{
    switch (line[0]) {
    case 'W': {
        if (level.wallCount >= kMaxWalls)
            return;
        Wall& w = level.walls[level.wallCount];
        w = Wall{};
        int32_t* const fields[] = {&w.left, &w.top, &w.right, &w.bottom};
        scanNumbers(line + 1, fields, 4);
        ++level.wallCount;
        return;
    }
    case 'H': {
        if (level.holeCount >= kMaxHoles)
            return;
        Hole& h = level.holes[level.holeCount];
        h = Hole{};
        int32_t* const fields[] = {&h.x, &h.y};
        scanNumbers(line + 1, fields, 2);
        ++level.holeCount;
        return;
    }
    case 'B': {
        int32_t* const fields[] = {&level.ballStart.x, &level.ballStart.y};
        scanNumbers(line + 1, fields, 2);
        return;
    }
    case 'E': {
        int32_t* const fields[] = {&level.goal.x, &level.goal.y};
        scanNumbers(line + 1, fields, 2);
        return;
    }
    case 'D':
        level.dMarker = 1;
        return;
    default:
        return;
    }
}

std::string numbersLine(char letter, std::initializer_list<int32_t> numbers)
{
    std::string out(1, letter);
    for (int32_t n : numbers) {
        out += ' ';
        out += std::to_string(n);
    }
    return out;
}

constexpr std::string_view kLineEnd = "\r\n";

}  // namespace

std::string levelFilePath(const std::string& directory, int n)
{
    return directory + std::to_string(n) + ".txt";
}

int levelNumberOfFileName(std::string_view fileName)
{
    constexpr std::string_view kSuffix = ".txt";
    if (fileName.size() < kSuffix.size() + 1 || fileName.size() > kSuffix.size() + 2
        || fileName.substr(fileName.size() - kSuffix.size()) != kSuffix || fileName.front() == '0')
        return 0;
    int n = 0;
    for (const char c : fileName.substr(0, fileName.size() - kSuffix.size())) {
        if (c < '0' || c > '9')
            return 0;
        n = n * 10 + (c - '0');
    }
    return n <= kLevelCount ? n : 0;
}

int nextLine(char* text, int start, char* line)
{
    line[0] = '\0';
    if (start >= kLevelTextBufferSize)
        return start;
    for (int k = start; k < kLevelTextBufferSize; ++k) {
        const char c = text[k];
        if (c != '\0' && !isLineEnd(c))
            continue;
        std::copy(text + start, text + k, line);
        line[k - start] = '\0';
        if (c == '\0')
            return k;
        text[k] = '\0';
        // A pair of line-end characters is one line end.
        if (k + 1 < kLevelTextBufferSize && isLineEnd(text[k + 1]))
            return k + 2;
        return k + 1;
    }
    // An unterminated text: what fits the line buffer, and the end of the text.
    const int length = std::min(kLevelTextBufferSize - start, kMaxLevelTextLength);
    std::copy(text + start, text + start + length, line);
    line[length] = '\0';
    return kLevelTextBufferSize;
}

// The part of the file's bytes the reader's buffer can hold: up to the first 0 byte, and when
// that does not fit 4095 characters, up to the last line end that does, so that no half line
// is ever read.
std::string_view usableLevelText(std::string_view bytes)
{
    bytes = bytes.substr(0, kLevelTextBufferSize);
    bytes = bytes.substr(0, std::min(bytes.find('\0'), bytes.size()));
    if (bytes.size() <= size_t(kMaxLevelTextLength))
        return bytes;
    // A line end in the first unit past the buffer still closes the line before it.
    if (isLineEnd(bytes[kMaxLevelTextLength]))
        return bytes.substr(0, kMaxLevelTextLength);
    const auto lastEnd = bytes.substr(0, kMaxLevelTextLength).find_last_of("\r\n");
    return lastEnd == std::string_view::npos ? std::string_view() : bytes.substr(0, lastEnd + 1);
}

void readLevelText(std::string_view bytes, LevelData& level)
{
    std::array<char, kLevelTextBufferSize> text{};
    std::array<char, kLevelTextBufferSize> line{};
    const std::string_view usable = usableLevelText(bytes);
    std::copy(usable.begin(), usable.end(), text.begin());
    // The first line is always handled, so an empty text is one empty line.
    int index = 0;
    do {
        index = nextLine(text.data(), index, line.data());
        applyLine(line.data(), level);
    } while (index < kLevelTextBufferSize && text[index] != '\0');
}

std::string formatLevelText(const LevelData& level)
{
    std::string out;
    auto append = [&out](const std::string& line) {
        out += line;
        out += kLineEnd;
    };
    append(ballLine(level.ballStart));
    append(goalLine(level.goal));
    for (int i = 0; i < level.wallCount; ++i)
        append(wallLine(level.walls[i]));
    for (int i = 0; i < level.holeCount; ++i)
        append(holeLine(level.holes[i]));
    if (level.dMarker != 0)
        append(kMarkerLine);
    return out;
}

std::string ballLine(const LevelPoint& ballStart)
{
    return numbersLine('B', {ballStart.x, ballStart.y});
}

std::string goalLine(const LevelPoint& goal)
{
    return numbersLine('E', {goal.x, goal.y});
}

std::string wallLine(const Wall& wall)
{
    return numbersLine('W', {wall.left, wall.top, wall.right, wall.bottom});
}

std::string holeLine(const Hole& hole)
{
    return numbersLine('H', {hole.x, hole.y});
}

int loadLevel(LevelData& level, int n, int& dirty, const std::string& directory, Platform& platform,
              std::optional<std::string>* onDisk)
{
    // Cleared before the file is opened, so a missing file leaves an empty level.
    level.clearContent();
    dirty = 0;
    const std::string path = levelFilePath(directory, n);
    // The whole file when its bytes are wanted (to recognise it later), else what the reader uses.
    const auto head = readFileHead(path, onDisk != nullptr ? kMaxJournalLevelBytes + 1 : size_t(kLevelTextBufferSize));
    if (onDisk != nullptr)
        *onDisk = head ? std::optional<std::string>(head->bytes) : std::nullopt;
    if (!head) {
        platform.showFileMessage(kCannotOpenFormat, path);
        return 0;
    }
    readLevelText(head->bytes, level);
    return 1;
}

int saveLevel(const LevelData& level, int n, int& dirty, const std::string& directory,
              Platform& platform, std::chrono::milliseconds wait)
{
    const std::string path = levelFilePath(directory, n);
    const std::string text = formatLevelText(level);
    // The reader could not take it back whole, so such a level is never written.
    if (text.size() > size_t(kMaxLevelTextLength)) {
        platform.showFileMessage(kTooLargeToSaveFormat, path);
        return 0;
    }
    DirectoryLock lock(directory, LockMode::Exclusive, wait);
    if (lock.fault() == LockFault::Busy) {
        platform.showFileMessage(kDirectoryBusyFormat, directory);
        return 0;
    }
    // A directory that cannot be opened to lock cannot take the file either; the write says so.
    const bool written = writeFileAtomically(path, text);
    lock.release();
    if (!written) {
        platform.showFileMessage(kCannotOpenFormat, path);
        return 0;
    }
    dirty = 0;
    return 1;
}

}  // namespace varnolt
