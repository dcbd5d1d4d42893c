#pragma once
// A small game directory for tool tests: level files, packs good and bad, a comment file that is
// too long, and a directory where a file is expected.

#include <filesystem>
#include <string>

#include "TempDir.h"
#include "level/LevelPack.h"

namespace varnolt::test {

inline constexpr char kOpenLevel[] = "B 240 80\r\nE 240 560\r\nW 100 300 380 320\r\n";
// Read, it is the open level with a hole; written, the lines are in the editor's order and form.
inline constexpr char kMessyLevel[] = "# draft\nE 240 560\nH 400 400\nB 240 80\n\nW 100 300 380 320\n";
inline constexpr char kMessyLevelNormalized[] =
    "B 240 80\r\nE 240 560\r\nW 100 300 380 320\r\nH 400 400\r\n";

inline std::string packBytes(const LevelPack& pack)
{
    return encodePack(pack);
}

inline LevelPack packOf(std::initializer_list<std::pair<int, std::string>> levels)
{
    LevelPack pack;
    pack.header.version = kPackVersion;
    for (const auto& [n, bytes] : levels) {
        pack.levels[n - 1] = bytes;
        pack.header.levelSizes[n - 1] = int32_t(bytes.size());
    }
    return pack;
}

struct ToolWorkspace {
    TempDir dir;

    ToolWorkspace()
    {
        dir.write("open.txt", kOpenLevel);
        dir.write("messy.txt", kMessyLevel);
        // Within the reader's 4095 bytes as written here, beyond them in the editor's form (a
        // blank after each W and CR LF line ends).
        std::string wide;
        for (int i = 0; i < 83; ++i)
            wide += "W-2147483648 -2147483648 -2147483648 -2147483648\n";
        dir.write("wide.txt", wide);
        std::filesystem::create_directory(dir.file("levels"));
        dir.write("levels/1.txt", kOpenLevel);
        dir.write("levels/2.txt", kMessyLevel);
        std::filesystem::create_directory(dir.file("adir"));
        dir.write("notapack.teeter", "B 1 2\r\nE 3 4\r\n");

        dir.write("good.teeter", packBytes(packOf({{1, kOpenLevel}})));
        LevelPack oversize = packOf({{1, kOpenLevel}});
        oversize.header.levelSizes[2] = 5000;
        dir.write("oversize.teeter", encodePackHeader(oversize.header) + kOpenLevel + std::string(5000, 'x'));
        LevelPack cut = packOf({{1, kOpenLevel}});
        dir.write("truncated.teeter", packBytes(cut).substr(0, kPackHeaderSize + 10));
        dir.write("short.teeter", std::string("\x01\0\0\0", 4) + std::string(100, '\0'));
        dir.write("long-comment.txt", std::string(251, 'c'));
        std::string huge;
        for (int i = 0; i < 3000; ++i)
            huge += "\xC3\xA9";  // é: two bytes, one unit
        dir.write("huge-comment.txt", huge);
    }

    std::string path() const { return dir.path(); }
};

}  // namespace varnolt::test
