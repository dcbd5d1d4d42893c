/*
 * Holds the tool's user-facing texts as string constants, grouped by the stage of a command that
 * needs them, from usage errors through reading, packs, writing and journals to results. Each is a
 * complete text or a pattern whose caller fills %1, %2 and so on with arg, which replaces the
 * lowest number left, so arguments go in by number and not by position. What a number stands for
 * differs between patterns, so changing one means changing its callers too. Some texts are a bare
 * reason that fits the %2 of a pattern naming the file or program.
 */
#pragma once
// Every message varnolt-tool writes to stderr, in one place. %1, %2... are filled with QString::arg;
// %1 is always the file (or directory) as the user named it.

namespace varnolt::messages {

// Usage
inline constexpr char kUsageError[] = "%1: %2 (see '%1 --help')";
// A bare reason: kUsageError has the program name and the help hint around its %2. Its own %1 has
// to be filled before it goes in there, or a later arg call would meet it.
inline constexpr char kUnknownCommand[] = "unknown command '%1'";
inline constexpr char kMissingCommand[] = "no command given";
inline constexpr char kTooFewArguments[] = "missing arguments";
inline constexpr char kTooManyArguments[] = "too many arguments";
inline constexpr char kBadNumber[] = "%1 wants a whole number in %2..%3, not '%4'";
// Adjacent literals join with nothing between them, so the space that ends the first one keeps the
// list readable.
inline constexpr char kBadMode[] =
    "--mode wants one of LevelSelect, PlaceWall, ResizeWall, PlaceHole, DeleteItem, GridChange, "
    "not '%1'";
inline constexpr char kBadPanel[] = "--panel wants X,Y, not '%1'";
inline constexpr char kBadLanguage[] = "--language wants ja or en, not '%1'";
inline constexpr char kOutputRequired[] = "-o OUT.png is required";
inline constexpr char kCommentTwice[] = "--comment and --comment-file exclude each other";
inline constexpr char kNoSuchDir[] = "--dir %1: no such directory";

// Reading
inline constexpr char kNoSuchFile[] = "%1: no such file";
inline constexpr char kIsDirectory[] = "%1: is a directory, not a file";
inline constexpr char kNotDirectory[] = "%1: not a directory";
inline constexpr char kNoSuchDirectory[] = "%1: no such directory";
inline constexpr char kCannotRead[] = "%1: cannot read the file";
// For a FIFO, device or socket. Such a path is reported without being opened, since opening a FIFO
// can block until a writer appears.
inline constexpr char kNotRegular[] = "%1: not a regular file";

// Packs
inline constexpr char kPackShortHeader[] = "not a level pack: shorter than its 644-byte header";
inline constexpr char kPackBadVersion[] = "not a level pack: its first four bytes do not hold 1";
// %1 is the level number here; the file name comes from kPackFault, as in "a.teeter: the size of
// level 7 is outside 0..4096".
inline constexpr char kPackBadSize[] = "the size of level %1 is outside 0..4096";
inline constexpr char kPackTruncated[] =
    "the data of level %1 is cut short: the file ends before the bytes its size announces";
inline constexpr char kPackFault[] = "%1: %2";
// Units are not characters: one outside the basic plane takes two, so 126 emoji of that kind make
// 252 units and are too many.
inline constexpr char kCommentTooLong[] =
    "%1: the comment has %2 UTF-16 units, more than the 250 a pack holds";
inline constexpr char kOldCommentTooLong[] =
    "%1: the comment of this pack has %2 UTF-16 units, more than 250; give a new one with --comment";
// Counts bytes, not units. 250 units need at most 750 bytes of UTF-8, so a size far above that
// settles the matter without decoding.
inline constexpr char kCommentFileTooLong[] =
    "%1: the comment file has %2 bytes, far more than the 250 UTF-16 units a pack holds";
inline constexpr char kCommentFileNotUtf8[] = "%1: the comment file is not UTF-8 text";

// Writing
inline constexpr char kCannotWrite[] = "%1: cannot write the file";
inline constexpr char kCannotWriteOutput[] = "%1: cannot write to standard output: %2";
// A missing level file just means no level, but one that is there and cannot be taken stops the
// whole export, as the pack would otherwise look complete without it.
inline constexpr char kExportLevelNotRegular[] =
    "%1: not a regular file; the pack is not written, so that no level goes missing from it";
inline constexpr char kExportLevelUnreadable[] =
    "%1: cannot read the level file; the pack is not written, so that no level goes missing from it";
inline constexpr char kNormalizeWouldLose[] =
    "%1: not rewritten: the editor's form would lose what the editor drops: %2 (--force rewrites it anyway)";
inline constexpr char kLevelTooLarge[] =
    "%1: the level's text in the editor's form would exceed 4095 bytes; not rewritten";

// Level order and journals (%1 the directory or level file)
inline constexpr char kJournalFinished[] = "%1: finished the interrupted '%2' from its journal";
inline constexpr char kJournalWaiting[] =
    "%1: an interrupted operation is pending (its journal is there); this command changes nothing, "
    "the next command that changes level files there finishes it";
inline constexpr char kJournalSetAside[] = "%1: set a journal aside as %2; levels may have changed";
// Finishing is refused because a level that matches neither state was changed by something else,
// and going on would overwrite that content.
inline constexpr char kJournalInDoubt[] =
    "%1: the interrupted '%2' was not finished: level %3 holds neither its content before nor after "
    "it; nothing changed";
inline constexpr char kJournalDamaged[] =
    "%1: the journal of an interrupted operation is damaged or too large; nothing was finished";
inline constexpr char kJournalIoError[] = "%1: I/O error while looking at the file";
inline constexpr char kSetAsideListed[] = "%1: a journal was set aside: %2 (compare it with the level files, then remove it)";
inline constexpr char kDirectoryBusy[] = "another Varnolt program is changing %1; try again when it has finished";
// For a lock holder whose process number is known; kDirectoryBusy serves when it is not. %2 stands
// before %1 in the text, yet the directory is still the first argument.
inline constexpr char kDirectoryBusyBy[] =
    "another Varnolt program (process %2) is changing %1; try again when it has finished";
inline constexpr char kDirectoryReadOnly[] = "%1: the directory cannot be written; nothing changed";
inline constexpr char kLevelFileTooLarge[] = "%1: larger than %2 bytes, more than a level operation carries; nothing changed";
// Separates a failed report from a failed change, so that the user does not run the operation a
// second time.
inline constexpr char kChangeMadeOutputLost[] =
    "%1: the level files were changed; only the report of it could not be written to standard output";
inline constexpr char kJournalStuck[] =
    "%1: an interrupted operation cannot be finished yet (its journal or a level file cannot be "
    "written); the journal stays";
inline constexpr char kApplyNeedsDirectory[] = "--apply reorders a directory's level files, not a pack";
inline constexpr char kLevelPending[] = "%1: an interrupted operation is still pending; nothing done";
inline constexpr char kLevelUnreadable[] = "%1: cannot read the file; nothing changed";
inline constexpr char kLevelNotEmpty[] = "%1: the file is not empty; nothing changed (--force overwrites it)";
inline constexpr char kLevelUnwritable[] = "%1: cannot write the file; nothing changed";
// Unlike kLevelUnwritable, this cannot promise that nothing changed: levels written earlier keep
// their new content until the journal is finished.
inline constexpr char kLevelStuck[] =
    "%1: cannot write the file nor put back the levels written before it; the next command on "
    "the directory finishes the operation from its journal";

// Play and solve
inline constexpr char kScriptError[] = "%1:%2: %3";
inline constexpr char kScriptTooLarge[] = "%1: %2 bytes is too large for a tilt script";
inline constexpr char kBadStart[] = "--start wants X,Y, not '%1'";
// %1 is the option, %2 and %3 the limits and %4 the text as typed.
inline constexpr char kBadSeconds[] = "%1 wants seconds in %2..%3, not '%4'";

// Diff
inline constexpr char kDiffKindsDiffer[] =
    "%1 is a level file and %2 is not: compare two level files, or directories and packs";
inline constexpr char kDiffNothingDrawn[] = "%1: not written: no level differs in its content";

// Results on stdout
inline constexpr char kExported[] = "%1: %2 levels, %3 bytes";
inline constexpr char kImported[] = "%1: %2 levels written";
inline constexpr char kRendered[] = "%1: %2 x %3";
inline constexpr char kFrameNeedsOutput[] = "--frame STEP wants -o OUT.png, and -o wants --frame";
inline constexpr char kEveryNeedsFrames[] = "--every N goes with --frames DIR";
inline constexpr char kCannotMakeDirectory[] = "%1: cannot make the directory";
// Step 0 counts as a frame: steps 0 to 240 every 24 make 11 frames, not 10.
inline constexpr char kFramesWritten[] = "%1: %2 frames, steps 0 to %3 every %4";
inline constexpr char kLevelMoved[] = "%1 -> %2";
inline constexpr char kLevelCopied[] = "%1 -> %2 (copy)";
inline constexpr char kLevelCleared[] = "%1 cleared";
inline constexpr char kNothingChanged[] = "nothing to change";
// The one-line summary used in place of the per-level lines when moves are not listed.
inline constexpr char kLevelsRewritten[] = "%1: %2 level files rewritten in the new order";

}  // namespace varnolt::messages
