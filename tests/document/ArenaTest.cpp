#include "document/Arena.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

namespace {

std::uintptr_t Address(const void* piece)
{
    return reinterpret_cast<std::uintptr_t>(piece);
}

TEST(ArenaTest, PiecesAreAlignedAndApart)
{
    struct Case {
        std::size_t Bytes;
        std::size_t Align;
    };
    const Case cases[]
        = { { 1, 1 }, { 3, 2 }, { 5, 8 }, { 16, 16 }, { 7, 4 }, { 40000, 8 }, { 1, 16 }, { 2, 2 } };
    TArena arena;
    std::vector<std::pair<std::byte*, std::size_t>> pieces;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Bytes);
        auto* piece = static_cast<std::byte*>(arena.Allocate(c.Bytes, c.Align));
        EXPECT_EQ(Address(piece) % c.Align, 0U);
        std::memset(piece, static_cast<int>(pieces.size()), c.Bytes);
        pieces.emplace_back(piece, c.Bytes);
    }
    // Each piece still holds what was written into it: none overlaps another.
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        const auto [piece, bytes] = pieces[i];
        for (std::size_t j = 0; j < bytes; ++j) {
            ASSERT_EQ(piece[j], static_cast<std::byte>(i));
        }
    }
}

TEST(ArenaTest, OnlyTheLastPieceGrowsAndShrinksInPlace)
{
    TArena arena;
    void* first = arena.Allocate(100, 8);
    void* last = arena.Allocate(100, 8);
    EXPECT_FALSE(arena.Extend(first, 100, 200));
    EXPECT_FALSE(arena.Shrink(first, 100, 50));
    EXPECT_TRUE(arena.Extend(last, 100, 200));
    EXPECT_TRUE(arena.Shrink(last, 200, 40));
    // What the last piece gave back is handed out next.
    EXPECT_EQ(Address(arena.Allocate(8, 8)), Address(last) + 40);
    // A piece cannot grow beyond its chunk.
    void* top = arena.Allocate(8, 8);
    EXPECT_FALSE(arena.Extend(top, 8, 64 * 1024 * 1024));
    EXPECT_TRUE(arena.Extend(top, 8, 16));
}

TEST(ArenaTest, ReleaseKeepsTheChunksItsPiecesUsed)
{
    TArena arena;
    EXPECT_EQ(arena.Reserved(), 0U);
    // A piece larger than the largest chunk gets one of its own size.
    void* large = arena.Allocate(3 * 1024 * 1024, 8);
    const std::size_t afterLarge = arena.Reserved();
    EXPECT_GE(afterLarge, 3U * 1024 * 1024);
    for (int i = 0; i < 100; ++i) {
        arena.Allocate(10000, 8);
    }
    const std::size_t full = arena.Reserved();
    EXPECT_GT(full, afterLarge + 100 * 10000);

    // Release keeps everything for the next round, which starts at the
    // beginning; a smaller round frees what it left unused.
    arena.Release();
    EXPECT_EQ(arena.Reserved(), full);
    EXPECT_EQ(arena.Allocate(1000, 8), large);
    arena.Release();
    EXPECT_EQ(arena.Reserved(), afterLarge);
    // Nothing handed out since the last Release: everything stays.
    arena.Release();
    EXPECT_EQ(arena.Reserved(), afterLarge);
}

#ifdef __SANITIZE_ADDRESS__
// Storage taken back is poisoned: a piece used after Release is reported.
TEST(ArenaTest, UseAfterReleaseIsReported)
{
    EXPECT_DEATH(
        {
            TArena arena;
            auto* piece = static_cast<volatile char*>(arena.Allocate(16, 8));
            piece[0] = 'a';
            arena.Release();
            piece[0] = 'b';
        },
        "use-after-poison");
}
#endif

} // namespace
