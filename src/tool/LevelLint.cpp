#include "tool/LevelLint.h"

#include <algorithm>
#include <array>
#include <string>

#include "level/LevelFile.h"

namespace varnolt {

namespace {

constexpr std::string_view kFileTooLarge =
    "the file has %1 bytes; the editor reads no more than %2 and drops the rest";
constexpr std::string_view kZeroByte = "a zero byte at offset %1 ends the text the editor reads";
constexpr std::string_view kIgnoredLine =
    "the editor ignores this line: it does not start with B, E, W, H or D";
constexpr std::string_view kTooManyWalls =
    "%1 walls beyond the first 100 start here; the editor drops them";
constexpr std::string_view kTooManyHoles =
    "%1 holes beyond the first 100 start here; the editor drops them";
constexpr std::string_view kNoBall = "no B line: the ball starts at (0, 0)";
constexpr std::string_view kNoGoal = "no E line: the goal lies at (0, 0)";
constexpr std::string_view kInvertedWall =
    "wall %1 has left >= right or top >= bottom; the editor draws it 1 pixel wide or high";
constexpr std::string_view kWallOutside = "wall %1 reaches outside the 480 x 640 canvas";
constexpr std::string_view kHoleOutside = "hole %1 lies outside the 480 x 640 canvas";
constexpr std::string_view kBallOutside = "the ball start %1 lies outside the 480 x 640 canvas";
constexpr std::string_view kGoalOutside = "the goal %1 lies outside the 480 x 640 canvas";
constexpr std::string_view kBallAtEdge =
    "the ball start %1 is closer than the ball radius %2 to the canvas edge";
constexpr std::string_view kBallOnWall = "the ball start %1 overlaps wall %2%3";
constexpr std::string_view kBallInHole = "the ball start %1 lies within %2 of hole %3%4";
constexpr std::string_view kOnLine = " (line %1)";
constexpr std::string_view kUnreachable =
    "the ball cannot roll from its start %1 to the goal %2";

// Where each item the reader takes came from, in 1-based line numbers as a text editor counts
// them (CR LF, a lone CR and a lone LF each end one line).
struct LineMap {
    // Indexed like LevelData::walls; slots past the last wall read stay 0.
    std::array<int, kMaxWalls> wallLines{};
    std::array<int, kMaxHoles> holeLines{};
    // 0 means that no B line was met, which is reported as no-ball.
    int ballLine = 0;  // the last B line: it wins
    int goalLine = 0;
    // Set by the first wall past kMaxWalls and not moved by later ones; it has a meaning only
    // while droppedWalls is above 0.
    int firstDroppedWallLine = 0;
    int droppedWalls = 0;
    int firstDroppedHoleLine = 0;
    int droppedHoles = 0;
    std::vector<int> ignoredLines;
};

// Walks the text with the reader's own tokenizer so that the lines are exactly the ones the
// reader handles; the tokenizer merges a pair of line ends, so line numbers are counted apart.
LineMap mapLines(std::string_view text)
{
    LineMap map;
    std::array<char, kLevelTextBufferSize> buffer{};
    std::array<char, kLevelTextBufferSize> line{};
    // The copy stops one byte short of the buffer, so the last byte keeps the zero of the
    // initialiser. The text is thus ended by a zero at any length, which the loop condition below
    // looks for.
    text.copy(buffer.data(), buffer.size() - 1);

    int walls = 0, holes = 0;
    int lineNumber = 1;
    size_t counted = 0;  // line ends before this offset are in lineNumber
    int start = 0;
    do {
        for (; counted < size_t(start) && counted < text.size(); ++counted) {
            const char c = text[counted];
            // A CR counts by itself unless an LF follows, in which case the LF counts for the
            // pair. The size test comes first so that a CR as the last byte does not read past the
            // text.
            if (c == '\n' || (c == '\r' && (counted + 1 >= text.size() || text[counted + 1] != '\n')))
                ++lineNumber;
        }
        const int next = nextLine(buffer.data(), start, line.data());
        switch (line[0]) {
        case 'W':
            // The counter stops at kMaxWalls, which keeps the index inside the array. With 102
            // walls and a limit of 100, the 101st sets firstDroppedWallLine and droppedWalls ends
            // at 2.
            if (walls < kMaxWalls)
                map.wallLines[walls++] = lineNumber;
            else if (map.droppedWalls++ == 0)
                map.firstDroppedWallLine = lineNumber;
            break;
        case 'H':
            if (holes < kMaxHoles)
                map.holeLines[holes++] = lineNumber;
            else if (map.droppedHoles++ == 0)
                map.firstDroppedHoleLine = lineNumber;
            break;
        case 'B':
            map.ballLine = lineNumber;
            break;
        case 'E':
            map.goalLine = lineNumber;
            break;
        case 'D':
        case '\0':  // an empty line carries nothing to lose
            break;
        default:
            map.ignoredLines.push_back(lineNumber);
        }
        start = next;
    } while (start < kLevelTextBufferSize && buffer[start] != '\0');
    return map;
}

std::string point(int32_t x, int32_t y)
{
    return "(" + std::to_string(x) + ", " + std::to_string(y) + ")";
}

std::string corners(const Wall& w)
{
    return "(" + std::to_string(w.left) + ", " + std::to_string(w.top) + ", " + std::to_string(w.right)
        + ", " + std::to_string(w.bottom) + ")";
}

bool pointOnCanvas(const LevelPoint& p)
{
    // The far edges are exclusive: x == kCanvasWidth is already outside, while 0 is inside.
    return p.x >= 0 && p.y >= 0 && p.x < kCanvasWidth && p.y < kCanvasHeight;
}

class Collector {
public:
    void add(int line, Severity severity, std::string code, std::string message)
    {
        // The first two fields of Finding are left empty and 0; the linter is given no file name
        // to put there.
        findings.push_back({{}, 0, line, severity, std::move(code), std::move(message), std::nullopt});
    }
    std::vector<Finding> findings;
};

// What the editor's reader ignores, drops or cuts of the text, and what it leaves unsaid.
void addReadingFindings(Collector& out, std::string_view bytes, int64_t fileSize, const LineMap& lines)
{
    // fileSize is passed apart from bytes because a caller may hand over just the head of a large
    // file. A file of exactly kMaxLevelTextLength bytes gives no finding.
    if (fileSize > kMaxLevelTextLength)
        out.add(0, Severity::Warning, "file-too-large",
                fillIn(kFileTooLarge, {std::to_string(fileSize), std::to_string(kMaxLevelTextLength)}));
    // The search ends where the reader's limit does, so a zero byte in the part that is cut anyway
    // is not reported. The offset counts from 0.
    if (const size_t zero = bytes.substr(0, kMaxLevelTextLength).find('\0'); zero != std::string_view::npos)
        out.add(0, Severity::Warning, "zero-byte", fillIn(kZeroByte, {std::to_string(zero)}));
    for (int line : lines.ignoredLines)
        out.add(line, Severity::Warning, "ignored-line", std::string(kIgnoredLine));
    // One finding stands for all dropped walls: it points at the first of them and carries their
    // number.
    if (lines.droppedWalls > 0)
        out.add(lines.firstDroppedWallLine, Severity::Warning, "too-many-walls",
                fillIn(kTooManyWalls, {std::to_string(lines.droppedWalls)}));
    if (lines.droppedHoles > 0)
        out.add(lines.firstDroppedHoleLine, Severity::Warning, "too-many-holes",
                fillIn(kTooManyHoles, {std::to_string(lines.droppedHoles)}));
    if (lines.ballLine == 0)
        out.add(0, Severity::Warning, "no-ball", std::string(kNoBall));
    if (lines.goalLine == 0)
        out.add(0, Severity::Warning, "no-goal", std::string(kNoGoal));
}

// Inverted walls, and every item that lies off the canvas.
void addCanvasFindings(Collector& out, const LevelData& level, const LineMap& lines)
{
    for (int i = 0; i < level.wallCount; ++i) {
        const Wall& w = level.walls[i];
        // This test takes the corners as written, while the canvas test below takes the area from
        // wallArea. One wall can get both findings.
        if (w.left >= w.right || w.top >= w.bottom)
            out.add(lines.wallLines[i], Severity::Warning, "inverted-wall",
                    fillIn(kInvertedWall, {corners(w)}));
        const WallArea a = wallArea(w);
        // right and bottom may equal the canvas size here, unlike the x and y of a point: a wall
        // may end at 480, but a ball at x 480 is outside.
        if (a.left < 0 || a.top < 0 || a.right > kCanvasWidth || a.bottom > kCanvasHeight)
            out.add(lines.wallLines[i], Severity::Error, "outside-canvas",
                    fillIn(kWallOutside, {corners(w)}));
    }
    for (int i = 0; i < level.holeCount; ++i) {
        const Hole& h = level.holes[i];
        // A hole is judged by its x and y alone; its radius plays no part.
        if (!pointOnCanvas({h.x, h.y}))
            out.add(lines.holeLines[i], Severity::Error, "outside-canvas",
                    fillIn(kHoleOutside, {point(h.x, h.y)}));
    }
    if (!pointOnCanvas(level.ballStart))
        out.add(lines.ballLine, Severity::Error, "outside-canvas",
                fillIn(kBallOutside, {point(level.ballStart.x, level.ballStart.y)}));
    if (!pointOnCanvas(level.goal))
        out.add(lines.goalLine, Severity::Error, "outside-canvas",
                fillIn(kGoalOutside, {point(level.goal.x, level.goal.y)}));
}

// A ball start on a wall, in a hole or at the edge, else a goal the ball cannot roll to. A ball
// or goal off the canvas has been said already.
void addReachFindings(Collector& out, const LevelData& level, const LineMap& lines, const BallClearance& clearance)
{
    const std::string ball = point(level.ballStart.x, level.ballStart.y);
    auto onLine = [](int line) { return line ? fillIn(kOnLine, {std::to_string(line)}) : std::string(); };
    const Reachability reach = findReachability(level, clearance);
    // The goal is looked at only when the start has no problem, so one call adds at most one
    // finding here.
    switch (reach.startProblem) {
    case StartProblem::OnWall:
        // startItem is an index into level.walls in this case and into level.holes in the next;
        // the line arrays take the same index.
        out.add(lines.ballLine, Severity::Error, "ball-on-wall",
                fillIn(kBallOnWall, {ball, corners(level.walls[reach.startItem]),
                                     onLine(lines.wallLines[reach.startItem])}));
        break;
    case StartProblem::InHole: {
        const Hole& h = level.holes[reach.startItem];
        out.add(lines.ballLine, Severity::Error, "ball-in-hole",
                fillIn(kBallInHole, {ball, std::to_string(clearance.holeRadius), point(h.x, h.y),
                                     onLine(lines.holeLines[reach.startItem])}));
        break;
    }
    case StartProblem::AtEdge:
        // A start off the canvas already has its outside-canvas error, so a second one for the
        // same place is held back.
        if (pointOnCanvas(level.ballStart))
            out.add(lines.ballLine, Severity::Error, "ball-at-edge",
                    fillIn(kBallAtEdge, {ball, std::to_string(clearance.ballRadius)}));
        break;
    case StartProblem::None:
        if (!reach.goalReached && pointOnCanvas(level.goal))
            out.add(lines.goalLine, Severity::Error, "unreachable-goal",
                    fillIn(kUnreachable, {ball, point(level.goal.x, level.goal.y)}));
        break;
    }
}

}  // namespace

std::vector<Finding> lintLevelText(std::string_view bytes, int64_t fileSize,
                                   const BallClearance& clearance)
{
    Collector out;
    LevelData level;
    readLevelText(bytes, level);
    // The line map is built from the usable part of the bytes, while addReadingFindings below gets
    // them whole to find a zero byte.
    const LineMap lines = mapLines(usableLevelText(bytes));
    addReadingFindings(out, bytes, fileSize, lines);
    addCanvasFindings(out, level, lines);
    addReachFindings(out, level, lines, clearance);
    // In file order; findings about the whole file first.
    std::stable_sort(out.findings.begin(), out.findings.end(),
                     [](const Finding& a, const Finding& b) { return a.line < b.line; });
    return out.findings;
}

}  // namespace varnolt
