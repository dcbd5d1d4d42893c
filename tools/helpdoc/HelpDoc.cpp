// varnolt-helpdoc: turns a program's own --help text into its manual page, its Markdown reference
// or its bash completion, so that the help, the man page, the reference in docs/ and the
// completion come from the one table of options each program has. The build runs it; nothing
// installed uses it.
//
//   varnolt-helpdoc man NAME VERSION SEE-ALSO < help.txt > NAME.1
//   varnolt-helpdoc markdown NAME REGENERATE < help-all.txt > NAME.md
//   varnolt-helpdoc bash-completion NAME < help-all.txt > NAME
//
// The help text is what Qt's command-line parser prints, one block per program or command:
//   Usage: NAME [SUB...] [options] ARGUMENTS
//   description lines (indented lines are kept as they stand)
//   Options: / Arguments:, each followed by entries "  NAMES   text", continued deeper indented.

#include <algorithm>
#include <cctype>
#include <functional>
#include <iostream>
#include <iterator>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace {

struct Entry {
    std::string names;  // "-o, --output <OUT.png>"
    std::string text;
};

struct Block {
    std::vector<std::string> path;  // the command words after the program: {"pack", "export"}
    std::string usage;              // the usage line after "Usage: NAME"
    std::vector<std::string> description;
    std::vector<Entry> options;
    std::vector<Entry> arguments;
    size_t textColumn = 0;  // where the entries' text starts, once known
};

constexpr std::string_view kUsage = "Usage: ";
constexpr std::string_view kOptionsMarker = " [options]";
// Qt's parser wraps an option's text within this many columns, at a blank where the line has one;
// a full line without a blank was cut inside a word (a JSON example), and its continuation joins
// it without one.
constexpr size_t kWrappedLineWidth = 80;

std::string trimmed(const std::string& s)
{
    const auto first = s.find_first_not_of(' ');
    if (first == std::string::npos)
        return {};
    return s.substr(first, s.find_last_not_of(' ') - first + 1);
}

std::vector<std::string> words(const std::string& s)
{
    std::istringstream in(s);
    return {std::istream_iterator<std::string>(in), std::istream_iterator<std::string>()};
}

std::vector<Block> parseHelp(std::istream& in)
{
    std::vector<Block> blocks;
    std::vector<Entry>* entries = nullptr;
    std::string line;
    bool cutInsideWord = false;
    while (std::getline(in, line)) {
        if (line.rfind(kUsage, 0) == 0) {
            Block block;
            const std::string rest = line.substr(kUsage.size());
            const auto marker = rest.find(kOptionsMarker);
            const std::string head = rest.substr(0, marker);
            std::vector<std::string> w = words(head);
            block.path.assign(w.begin() + (w.empty() ? 0 : 1), w.end());
            block.usage = marker == std::string::npos ? std::string() : trimmed(rest.substr(marker));
            blocks.push_back(std::move(block));
            entries = nullptr;
            continue;
        }
        if (blocks.empty())
            continue;
        Block& block = blocks.back();
        if (line == "Options:" || line == "Arguments:") {
            entries = line == "Options:" ? &block.options : &block.arguments;
            continue;
        }
        if (!entries) {
            block.description.push_back(line);
            continue;
        }
        if (trimmed(line).empty())
            continue;
        std::string piece;
        if (line.rfind("  ", 0) == 0 && line.size() > 2 && line[2] != ' ') {
            // "  NAMES  text". Qt starts every entry's text of a block in one column, one blank
            // after the longest names, so an entry whose names are the longest has one blank
            // before its text: the column comes from the block's first entry with two.
            const auto gap = line.find("  ", 2);
            if (block.textColumn == 0 && gap != std::string::npos)
                block.textColumn = line.find_first_not_of(' ', gap);
            const size_t namesEnd = block.textColumn != 0 ? std::min(block.textColumn, line.size()) : line.size();
            piece = trimmed(line.substr(namesEnd));
            entries->push_back({trimmed(line.substr(2, namesEnd - 2)), piece});
        } else if (!entries->empty()) {
            piece = trimmed(line);
            std::string& text = entries->back().text;
            text += (text.empty() || cutInsideWord ? "" : " ") + piece;
        }
        cutInsideWord = line.size() >= kWrappedLineWidth && piece.find(' ') == std::string::npos;
    }
    return blocks;
}

// Text for roff: backslashes and a minus that starts a word (an option) escaped, a line that
// would read as a request guarded, and a break point after a comma inside a word.
std::string roff(const std::string& s)
{
    std::string out;
    for (size_t i = 0; i < s.size(); ++i) {
        const char c = s[i];
        if (c == '\\')
            out += "\\e";
        else if (c == ',' && i + 1 < s.size() && s[i + 1] != ' ')
            out += ",\\:";  // a place to break a long run such as a JSON example
        else if (c == '-' && (i == 0 || s[i - 1] == ' ' || s[i - 1] == '-' || s[i - 1] == '[' || s[i - 1] == '('
                              || s[i - 1] == '\'' || s[i - 1] == '|'))
            out += "\\-";
        else
            out += c;
    }
    if (!out.empty() && (out[0] == '.' || out[0] == '\''))
        out = "\\&" + out;
    return out;
}

void writeDescription(std::ostream& out, const std::vector<std::string>& lines)
{
    bool inParagraph = false, preformatted = false;
    for (const std::string& line : lines) {
        const bool indented = line.rfind("  ", 0) == 0;
        if (trimmed(line).empty()) {
            if (preformatted)
                out << ".fi\n";
            preformatted = false;
            inParagraph = false;
            continue;
        }
        if (indented != preformatted) {
            out << (indented ? (inParagraph ? ".nf\n" : ".PP\n.nf\n") : ".fi\n");
            preformatted = indented;
            inParagraph = indented;
        }
        if (!inParagraph && !preformatted) {
            out << ".PP\n";
            inParagraph = true;
        }
        out << roff(preformatted ? line : trimmed(line)) << '\n';
    }
    if (preformatted)
        out << ".fi\n";
}

bool isHelpEntry(const Entry& e)
{
    return e.names == "-h, --help" || e.names == "--help-all";
}

void writeEntries(std::ostream& out, const std::vector<Entry>& entries, bool skipHelp)
{
    for (const Entry& e : entries) {
        if (skipHelp && isHelpEntry(e))
            continue;
        out << ".TP\n\\fB" << roff(e.names) << "\\fR\n" << roff(e.text) << '\n';
    }
}

std::string upper(std::string s)
{
    for (char& c : s)
        if (c >= 'a' && c <= 'z')
            c = char(c - 'a' + 'A');
    return s;
}

// The first part of the program's description, up to its first colon or full stop.
std::string summary(const Block& block)
{
    for (const std::string& line : block.description) {
        const std::string t = trimmed(line);
        if (t.empty())
            continue;
        std::string s = t.substr(0, t.find_first_of(":."));
        if (!s.empty())
            s[0] = char(std::tolower(static_cast<unsigned char>(s[0])));
        return s;
    }
    return {};
}

// Text for Markdown: the characters that would start emphasis, a link, an HTML tag (an option's
// <FILE>), a code span or a table cell are escaped, and so is a line start that reads as a
// heading, a list item or a quote.
std::string markdown(const std::string& s)
{
    std::string out;
    for (const char c : s) {
        if (std::string_view("\\`*_[]<>|").find(c) != std::string_view::npos)
            out += '\\';
        out += c;
    }
    const auto digits = out.find_first_not_of("0123456789");
    const bool numbered = digits != 0 && digits != std::string::npos && (out[digits] == '.' || out[digits] == ')');
    if (!out.empty() && (out[0] == '#' || out[0] == '-' || out[0] == '+' || numbered))
        out.insert(numbered ? digits : 0, "\\");
    return out;
}

// A code span that holds any text, backticks included.
std::string codeSpan(const std::string& s)
{
    size_t longest = 0, run = 0;
    for (const char c : s) {
        run = c == '`' ? run + 1 : 0;
        longest = std::max(longest, run);
    }
    const std::string fence(longest + 1, '`');
    const bool pad = s.find('`') != std::string::npos;
    return fence + (pad ? " " : "") + s + (pad ? " " : "") + fence;
}

// Lines as the help has them: each unindented line a paragraph, indented lines (a table of
// commands, an example) a block that keeps them as they stand.
void writeMarkdownDescription(std::ostream& out, const std::vector<std::string>& lines)
{
    bool preformatted = false;
    for (const std::string& line : lines) {
        const bool blank = trimmed(line).empty(), indented = !blank && line.rfind("  ", 0) == 0;
        if (preformatted && !indented) {
            out << "```\n\n";
            preformatted = false;
        }
        if (blank)
            continue;
        if (indented && !preformatted) {
            out << "```text\n";
            preformatted = true;
        }
        out << (indented ? line + '\n' : markdown(trimmed(line)) + "\n\n");
    }
    if (preformatted)
        out << "```\n\n";
}

void writeMarkdownEntries(std::ostream& out, const std::vector<Entry>& entries, bool skipHelp)
{
    bool any = false;
    for (const Entry& e : entries) {
        if (skipHelp && isHelpEntry(e))
            continue;
        out << "- " << codeSpan(e.names) << (e.text.empty() ? "" : ": " + markdown(e.text)) << '\n';
        any = true;
    }
    if (any)
        out << '\n';
}

std::string joined(const std::vector<std::string>& items)
{
    std::string s;
    for (const std::string& item : items)
        s += (s.empty() ? "" : " ") + item;
    return s;
}

// The man page and the Markdown reference walk the help's blocks in one order and differ only in
// their markup: the program's head and description, its own options and arguments, then each
// command with its description, options (without the help options every command has) and
// arguments.
struct PageMarkup {
    std::function<void(const Block& top)> head;
    std::function<void(const std::vector<std::string>& lines)> description;
    std::function<void(const std::string& title, const std::vector<Entry>& entries)> section;
    std::function<void()> commands;
    std::function<void(const Block& command, const std::string& path)> command;
    std::function<void(const std::vector<Entry>& entries, bool skipHelp)> entries;
};

int writePage(const std::vector<Block>& blocks, const PageMarkup& markup)
{
    if (blocks.empty() || !blocks.front().path.empty()) {
        std::cerr << "varnolt-helpdoc: the help does not start with the program's usage line\n";
        return 1;
    }
    const Block& top = blocks.front();
    markup.head(top);
    markup.description(top.description);
    if (!top.options.empty())
        markup.section("Options", top.options);
    if (!top.arguments.empty())
        markup.section("Arguments", top.arguments);
    if (blocks.size() > 1)
        markup.commands();
    for (size_t i = 1; i < blocks.size(); ++i) {
        const Block& b = blocks[i];
        markup.command(b, joined(b.path));
        markup.description(b.description);
        markup.entries(b.options, true);
        markup.entries(b.arguments, false);
    }
    return 0;
}

int writeMan(const std::vector<Block>& blocks, const std::string& name, const std::string& version,
             const std::string& seeAlso)
{
    std::ostream& out = std::cout;
    PageMarkup markup;
    markup.head = [&](const Block& top) {
        out << ".TH " << upper(name) << " 1 \"\" \"" << name << ' ' << version << "\" \"User Commands\"\n"
            << ".ad l\n.nh\n"  // ragged right, unhyphenated: option names and file patterns do not stretch well
            << ".SH NAME\n" << roff(name) << " \\- " << roff(summary(top)) << '\n'
            << ".SH SYNOPSIS\n.B " << roff(name) << '\n' << roff(top.usage) << '\n'
            << ".SH DESCRIPTION\n";
    };
    markup.description = [&](const std::vector<std::string>& lines) { writeDescription(out, lines); };
    markup.section = [&](const std::string& title, const std::vector<Entry>& entries) {
        out << ".SH " << upper(title) << '\n';
        writeEntries(out, entries, false);
    };
    markup.commands = [&] {
        out << ".SH COMMANDS\nEvery command also takes \\fB\\-h\\fR, \\fB\\-\\-help\\fR and \\fB\\-\\-help\\-all\\fR.\n";
    };
    markup.command = [&](const Block& b, const std::string& path) { out << ".SS " << roff(path + ' ' + b.usage) << '\n'; };
    markup.entries = [&](const std::vector<Entry>& entries, bool skipHelp) { writeEntries(out, entries, skipHelp); };
    if (const int failed = writePage(blocks, markup))
        return failed;
    if (!seeAlso.empty())
        out << ".SH SEE ALSO\n.BR " << roff(seeAlso) << " (1)\n";
    return 0;
}

int writeMarkdown(const std::vector<Block>& blocks, const std::string& name, const std::string& regenerate)
{
    std::ostream& out = std::cout;
    PageMarkup markup;
    markup.head = [&](const Block& top) {
        out << "# " << name << " reference\n\n"
            << "<!-- Made from `" << name << " --help-all` by `" << regenerate
            << "`: change the help, not this file. -->\n\n"
            << codeSpan(name + ' ' + top.usage) << "\n\n";
    };
    markup.description = [&](const std::vector<std::string>& lines) { writeMarkdownDescription(out, lines); };
    markup.section = [&](const std::string& title, const std::vector<Entry>& entries) {
        out << title << ":\n\n";
        writeMarkdownEntries(out, entries, false);
    };
    markup.commands = [&] { out << "## Commands\n\nEvery command also takes `-h`, `--help` and `--help-all`.\n\n"; };
    markup.command = [&](const Block& b, const std::string& path) {
        out << (b.path.size() > 1 ? "#### " : "### ") << path << "\n\n"
            << codeSpan(name + ' ' + path + ' ' + b.usage) << "\n\n";
    };
    markup.entries = [&](const std::vector<Entry>& entries, bool skipHelp) { writeMarkdownEntries(out, entries, skipHelp); };
    return writePage(blocks, markup);
}

// Every option name of an entry ("-o, --output <OUT.png>" gives -o and --output), and whether
// it takes a value.
std::vector<std::string> optionNames(const Entry& e, bool& takesValue)
{
    std::vector<std::string> names;
    takesValue = e.names.find('<') != std::string::npos;
    for (std::string w : words(e.names)) {
        if (!w.empty() && w.back() == ',')
            w.pop_back();
        if (w.rfind('-', 0) == 0)
            names.push_back(w);
    }
    return names;
}

// A case pattern of every option that takes a value ("-o|--output|--dir"); options of the
// same name in several commands are listed once.
std::string alternatives(std::vector<std::string> names)
{
    std::sort(names.begin(), names.end());
    names.erase(std::unique(names.begin(), names.end()), names.end());
    std::string pattern;
    for (const std::string& n : names)
        pattern += (pattern.empty() ? "" : "|") + n;
    return pattern.empty() ? std::string("--dir") : pattern;
}

// The values an option's placeholder lists ("<ja|en>" gives "ja en"); empty for a placeholder
// that names a kind of value (<FILE>, <N>).
std::string placeholderChoices(const std::string& names)
{
    const auto open = names.find('<'), close = names.find('>');
    if (open == std::string::npos || close == std::string::npos || close < open)
        return {};
    std::string choices = names.substr(open + 1, close - open - 1);
    if (choices.find('|') == std::string::npos)
        return {};
    for (char& c : choices) {
        if (c == '|')
            c = ' ';
        else if (c < 'a' || c > 'z')
            return {};
    }
    return choices;
}

// What the completion script's cases are made of: per command path its options, the options
// whose placeholder lists their values, the commands, and the options that take a file.
struct CompletionCases {
    std::string options;  // case arms: path) echo "options"
    std::string choices;  // case arms: option) the values it lists
    std::vector<std::string> commands, valued;
};

CompletionCases completionCases(const std::vector<Block>& blocks)
{
    CompletionCases cases;
    std::vector<std::string> chosen;
    std::ostringstream options, choices;
    for (const Block& b : blocks) {
        const std::string path = joined(b.path);
        std::vector<std::string> names;
        for (const Entry& e : b.options) {
            bool takesValue = false;
            const std::string listed = placeholderChoices(e.names);
            for (const std::string& n : optionNames(e, takesValue)) {
                names.push_back(n);
                if (!listed.empty()) {
                    if (std::find(chosen.begin(), chosen.end(), n) == chosen.end())
                        choices << "        " << n << ") COMPREPLY=($(compgen -W \"" << listed
                                << "\" -- \"$cur\")); return ;;\n";
                    chosen.push_back(n);
                } else if (takesValue) {
                    cases.valued.push_back(n);
                }
            }
        }
        options << "        \"" << path << "\") echo \"" << joined(names) << "\" ;;\n";
        if (b.path.size() == 1)
            cases.commands.push_back(b.path[0]);
    }
    cases.options = options.str();
    cases.choices = choices.str();
    return cases;
}

// Case arms: command) echo "its subcommands".
std::string subcommandCases(const std::vector<Block>& blocks)
{
    std::ostringstream subs;
    for (const Block& b : blocks)
        if (b.path.size() == 1) {
            std::vector<std::string> own;
            for (const Block& s : blocks)
                if (s.path.size() == 2 && s.path[0] == b.path[0])
                    own.push_back(s.path[1]);
            if (!own.empty())
                subs << "        \"" << b.path[0] << "\") echo \"" << joined(own) << "\" ;;\n";
        }
    return subs.str();
}

// The body of the function bash calls to complete a word of the tool's command line.
void writeCompleter(std::ostream& out, const std::string& function, const CompletionCases& cases)
{
    out << "{\n"
        << "    local cur=${COMP_WORDS[COMP_CWORD]} prev=${COMP_WORDS[COMP_CWORD-1]}\n"
        << "    local path='' subs='' word i\n"
        << "    COMPREPLY=()\n"
        << "    # The command (and subcommand) typed so far; the tool's own options come before it.\n"
        << "    for ((i = 1; i < COMP_CWORD; i++)); do\n"
        << "        word=${COMP_WORDS[i]}\n"
        << "        case \"$word\" in\n"
        << "            --dir) [[ -z $path ]] && ((i++)); continue ;;\n"
        << "            -*) continue ;;\n"
        << "        esac\n"
        << "        if [[ -z $path ]]; then\n"
        << "            path=$word\n"
        << "        elif [[ $path != *' '* ]]; then\n"
        << "            subs=$(" << function << "_subcommands \"$path\")\n"
        << "            [[ \" $subs \" == *\" $word \"* ]] && path=\"$path $word\"\n"
        << "            break\n"
        << "        fi\n"
        << "    done\n"
        << "    case \"$prev\" in\n"
        << "        --dir) COMPREPLY=($(compgen -d -- \"$cur\")); return ;;\n"
        << cases.choices
        << "        " << alternatives(cases.valued) << ")\n"
        << "            compopt -o filenames 2>/dev/null\n"
        << "            COMPREPLY=($(compgen -f -- \"$cur\")); return ;;\n"
        << "    esac\n"
        << "    if [[ $cur == -* ]]; then\n"
        << "        COMPREPLY=($(compgen -W \"$(" << function << "_options \"$path\")\" -- \"$cur\"))\n"
        << "        return\n"
        << "    fi\n"
        << "    if [[ -z $path ]]; then\n"
        << "        COMPREPLY=($(compgen -W \"" << joined(cases.commands) << "\" -- \"$cur\"))\n"
        << "        return\n"
        << "    fi\n"
        << "    subs=$(" << function << "_subcommands \"$path\")\n"
        << "    if [[ -n $subs ]]; then\n"
        << "        COMPREPLY=($(compgen -W \"$subs\" -- \"$cur\"))\n"
        << "        return\n"
        << "    fi\n"
        << "    # Level files, packs and the directories that hold them.\n"
        << "    compopt -o filenames 2>/dev/null\n"
        << "    COMPREPLY=($(compgen -d -- \"$cur\") $(compgen -f -X '!*.txt' -- \"$cur\")\n"
        << "               $(compgen -f -X '!*.teeter' -- \"$cur\"))\n"
        << "}\n";
}

int writeCompletion(const std::vector<Block>& blocks, const std::string& name)
{
    std::string function = "_" + name;
    for (char& c : function)
        if (c == '-')
            c = '_';
    const CompletionCases cases = completionCases(blocks);
    std::ostream& out = std::cout;
    out << "# bash completion for " << name << ", made from its --help-all by the build.\n"
        << function << "_options()\n{\n    case \"$1\" in\n" << cases.options << "    esac\n}\n\n"
        << function << "_subcommands()\n{\n    case \"$1\" in\n" << subcommandCases(blocks) << "    esac\n}\n\n"
        << function << "()\n";
    writeCompleter(out, function, cases);
    out << "complete -F " << function << ' ' << name << '\n';
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (args.size() == 4 && args[0] == "man")
        return writeMan(parseHelp(std::cin), args[1], args[2], args[3]);
    if (args.size() == 3 && args[0] == "markdown")
        return writeMarkdown(parseHelp(std::cin), args[1], args[2]);
    if (args.size() == 2 && args[0] == "bash-completion")
        return writeCompletion(parseHelp(std::cin), args[1]);
    std::cerr << "usage: varnolt-helpdoc man NAME VERSION SEE-ALSO < HELP\n"
                 "       varnolt-helpdoc markdown NAME REGENERATE-COMMAND < HELP\n"
                 "       varnolt-helpdoc bash-completion NAME < HELP\n";
    return 2;
}
