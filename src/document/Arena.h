#pragma once

#include <cstddef>
#include <memory>
#include <vector>

// Storage handed out from large chunks by moving a pointer, and taken back
// all at once: the many small pieces of a document cost one allocation per
// chunk instead of one each, and nothing is freed piece by piece. The piece
// handed out last can still grow or shrink in place.
class TArena {
public:
    TArena() = default;
    TArena(const TArena&) = delete;
    TArena& operator=(const TArena&) = delete;
    ~TArena();

    // bytes of storage aligned to `align` (a power of two of at most 16).
    void* Allocate(std::size_t bytes, std::size_t align);
    // Grows the piece at `piece` of oldBytes to newBytes where it lies, when
    // it was handed out last and its chunk has the room.
    bool Extend(void* piece, std::size_t oldBytes, std::size_t newBytes);
    // Gives the end of the piece at `piece` back, down to newBytes, when it
    // was handed out last; says whether it did.
    bool Shrink(void* piece, std::size_t oldBytes, std::size_t newBytes);
    // Takes everything back. The chunks that held anything since the last
    // Release are kept for what comes next, and those left unused freed; a
    // Release with nothing handed out since the last one keeps them all.
    void Release();

    // Storage taken from the system, in bytes.
    std::size_t Reserved() const;

private:
    struct TChunk {
        std::unique_ptr<std::byte[]> Storage;
        std::size_t Size;
    };

    // Makes the next chunk, with room for at least `bytes`, the current one.
    void NextChunk(std::size_t bytes);

    std::vector<TChunk> FChunks;
    // The chunk being handed out from; those before it are full.
    std::size_t FCurrent = 0;
    std::byte* FTop = nullptr;
    std::byte* FEnd = nullptr;
};
