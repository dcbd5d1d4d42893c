#pragma once
// A game directory written and read back as one short string, a character per level 1, 2, ...:
// a..y distinct levels, '-' no file, '0' a file that reads as an empty level, 'z' a file of zero
// bytes, '/' a directory and '|' a FIFO where the level file should be. Trailing '-' are left out when read.

#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "TempDir.h"
#include "level/LevelData.h"
#include "level/LevelFile.h"

namespace varnolt::test {

struct LevelDirectory {
    // The text of level `letter`: a ball start of its own, so no two are alike.
    static std::string content(char letter)
    {
        if (letter == '0')
            return "B 0 0\r\nE 0 0\r\n";
        if (letter == 'z')
            return "";
        return "B " + std::to_string(100 + 10 * (letter - 'a')) + " 80\r\nE 240 560\r\nW 0 300 200 316\r\n";
    }

    static void lay(const TempDir& dir, const std::string& levels)
    {
        for (size_t i = 0; i < levels.size(); ++i) {
            const std::string name = std::to_string(i + 1) + ".txt";
            if (levels[i] == '/')
                std::filesystem::create_directory(dir.file(name));
            else if (levels[i] == '|')
                ::mkfifo(dir.file(name).c_str(), 0644);
            else if (levels[i] != '-')
                dir.write(name, content(levels[i]));
        }
    }

    static std::string read(const TempDir& dir)
    {
        std::string levels;
        for (int n = 1; n <= kLevelCount; ++n) {
            const std::string name = std::to_string(n) + ".txt";
            levels += letterOf(dir, name);
        }
        return levels.substr(0, levels.find_last_not_of('-') + 1);
    }

    static long fileCount(const std::string& levels)
    {
        long count = 0;
        for (const char c : levels)
            count += c != '-';
        return count;
    }

private:
    static char letterOf(const TempDir& dir, const std::string& name)
    {
        if (!dir.exists(name))
            return '-';
        if (std::filesystem::is_directory(dir.file(name)))
            return '/';
        if (std::filesystem::is_fifo(dir.file(name)))
            return '|';
        const std::string bytes = dir.read(name);
        for (const char c : std::string("abcdefghijklmnopqrstuvwxy0z"))
            if (bytes == content(c))
                return c;
        return '?';
    }
};

}  // namespace varnolt::test
