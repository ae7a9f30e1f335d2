// The check of a Gaviota table file before the library opens it. A file starts
// with ten little-endian 32-bit words: the positions of a block at word 2, the
// positions of the last block of each side to move at words 4 and 6 (0 when it is
// full), and at word 8 where the compressed blocks start. The block index follows:
// the file offset of each block and, last, the file's size. The library reads
// these as they stand, and a damaged header or index makes it read and write
// outside its buffers; so the engine checks them itself.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <vector>

#include "search/endgame_tables.h"

namespace {

constexpr std::uint32_t HEADER_WORDS = 10;
constexpr std::uint32_t HEADER_BYTES = 4 * HEADER_WORDS;
// Every table of the library cuts its positions into blocks of this many.
constexpr std::uint32_t BLOCK_POSITIONS = 16384;
// A compressed block larger than this is no block: a position takes a byte, and
// no compression doubles it.
constexpr std::uint32_t MAX_BLOCK_BYTES = 2 * BLOCK_POSITIONS;
// The most blocks a file of five men can have (a little over 2^26 positions a
// side to move).
constexpr std::uint32_t MAX_BLOCKS = 1 << 14;

// The positions of one side to move in the three-man tables, where the library
// places the two kings in 462 ways (the 64 x 64 of a pawn ending) and the third
// man on 64 squares (the 24 of a pawn on the left half of the board): the block
// count of such a file must give the library exactly these. Unknown (0) for
// tables of more men, whose files are checked for their own consistency only.
std::uint32_t KnownPositions(const std::string& stem) {
    if (stem == "kqk" || stem == "krk" || stem == "kbk" || stem == "knk") return 462 * 64;
    if (stem == "kpk") return 24 * 64 * 64;
    return 0;
}

std::uint32_t Word(const unsigned char* bytes) {
    return static_cast<std::uint32_t>(bytes[0]) | static_cast<std::uint32_t>(bytes[1]) << 8 |
           static_cast<std::uint32_t>(bytes[2]) << 16 | static_cast<std::uint32_t>(bytes[3]) << 24;
}

// Reads count words at the stream's place; false when the file ends first.
bool ReadWords(std::ifstream& in, std::uint32_t count, std::vector<std::uint32_t>* words) {
    std::vector<unsigned char> bytes(4 * static_cast<std::size_t>(count));
    if (!in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size())))
        return false;
    words->resize(count);
    for (std::uint32_t i = 0; i < count; ++i) (*words)[i] = Word(&bytes[4 * i]);
    return true;
}

// The blocks of one side to move in a table of `positions` positions a side.
std::uint32_t BlocksOf(std::uint32_t positions) {
    return (positions + BLOCK_POSITIONS - 1) / BLOCK_POSITIONS;
}

} // namespace

std::string TableFileFault(const std::string& path, const std::string& stem) {
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    std::ifstream in(path, std::ios::binary);
    if (error || !in) return "cannot be read";
    if (size < HEADER_BYTES + 8 || size > UINT32_MAX) return "is no table file (its size is wrong)";
    std::vector<std::uint32_t> header;
    if (!ReadWords(in, HEADER_WORDS, &header)) return "cannot be read";
    const std::uint32_t block = header[2], tail_white = header[4], tail_black = header[6];
    const std::uint32_t data_start = header[8];
    if (block != BLOCK_POSITIONS || tail_white >= BLOCK_POSITIONS || tail_white != tail_black)
        return "is no table file (its header is damaged)";
    if (data_start < HEADER_BYTES + 8 || (data_start - HEADER_BYTES) % 4 != 0 || data_start > size)
        return "is damaged (its block index runs past the file)";
    const std::uint32_t blocks = (data_start - HEADER_BYTES) / 4 - 1;
    if (blocks % 2 != 0 || blocks > MAX_BLOCKS) return "is damaged (its block count is wrong)";
    std::vector<std::uint32_t> index;
    if (!ReadWords(in, blocks + 1, &index)) return "cannot be read";
    if (index[0] != data_start || index[blocks] != size)
        return "is damaged (its block index does not match its size)";
    for (std::uint32_t b = 0; b < blocks; ++b)
        if (index[b + 1] < index[b] || index[b + 1] - index[b] > MAX_BLOCK_BYTES)
            return "is damaged (a block of its index is out of bounds)";
    if (const std::uint32_t positions = KnownPositions(stem); positions != 0) {
        if (blocks != 2 * BlocksOf(positions) || tail_white != positions % BLOCK_POSITIONS)
            return "is damaged (its blocks do not cover the table's positions)";
    }
    return "";
}
