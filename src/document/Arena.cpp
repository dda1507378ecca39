#include "document/Arena.h"

#include <algorithm>
#include <cassert>
#include <cstdint>

#ifdef __SANITIZE_ADDRESS__
#include <sanitizer/asan_interface.h>
// Storage not handed out is poisoned, so that a piece used after its arena
// took it back is reported as a use after free.
#define TESS_POISON(address, size) ASAN_POISON_MEMORY_REGION(address, size)
#define TESS_UNPOISON(address, size) ASAN_UNPOISON_MEMORY_REGION(address, size)
#else
#define TESS_POISON(address, size) ((void)(address), (void)(size))
#define TESS_UNPOISON(address, size) ((void)(address), (void)(size))
#endif

namespace {

// Chunks double from the first size to the largest; a piece larger than
// that gets a chunk of its own size. Pages of a chunk never written are not
// taken from the system, so a large last chunk costs little.
constexpr std::size_t FirstChunk = 16 * 1024;
constexpr std::size_t LargestChunk = 1024 * 1024;

} // namespace

TArena::~TArena()
{
    for (const TChunk& chunk : FChunks) {
        TESS_UNPOISON(chunk.Storage.get(), chunk.Size);
    }
}

void* TArena::Allocate(std::size_t bytes, std::size_t align)
{
    assert(align > 0 && align <= 16 && (align & (align - 1)) == 0);
    std::size_t pad
        = static_cast<std::size_t>(-reinterpret_cast<std::uintptr_t>(FTop)) & (align - 1);
    if (!FTop || static_cast<std::size_t>(FEnd - FTop) < pad + bytes) {
        NextChunk(bytes);
        pad = 0;
    }
    std::byte* piece = FTop + pad;
    FTop = piece + bytes;
    TESS_UNPOISON(piece, bytes);
    return piece;
}

bool TArena::Extend(void* piece, std::size_t oldBytes, std::size_t newBytes)
{
    std::byte* start = static_cast<std::byte*>(piece);
    if (start + oldBytes != FTop || static_cast<std::size_t>(FEnd - start) < newBytes) {
        return false;
    }
    TESS_UNPOISON(FTop, newBytes - oldBytes);
    FTop = start + newBytes;
    return true;
}

bool TArena::Shrink(void* piece, std::size_t oldBytes, std::size_t newBytes)
{
    std::byte* start = static_cast<std::byte*>(piece);
    if (start + oldBytes != FTop) {
        return false;
    }
    FTop = start + newBytes;
    TESS_POISON(FTop, oldBytes - newBytes);
    return true;
}

void TArena::Release()
{
    // Nothing handed out since the last Release: what was kept stays kept.
    if (!FTop) {
        return;
    }
    FChunks.resize(FCurrent + 1);
    for (const TChunk& chunk : FChunks) {
        TESS_POISON(chunk.Storage.get(), chunk.Size);
    }
    FCurrent = 0;
    FTop = nullptr;
    FEnd = nullptr;
}

std::size_t TArena::Reserved() const
{
    std::size_t total = 0;
    for (const TChunk& chunk : FChunks) {
        total += chunk.Size;
    }
    return total;
}

void TArena::NextChunk(std::size_t bytes)
{
    const std::size_t next = FTop ? FCurrent + 1 : 0;
    // A chunk kept from before serves when it is large enough.
    if (next >= FChunks.size() || FChunks[next].Size < bytes) {
        const std::size_t previous = next > 0 ? FChunks[next - 1].Size : FirstChunk / 2;
        const std::size_t size = std::max(bytes, std::min(previous * 2, LargestChunk));
        // Not value-initialized: pages never written stay untouched.
        TChunk chunk { std::unique_ptr<std::byte[]>(new std::byte[size]), size };
        TESS_POISON(chunk.Storage.get(), size);
        FChunks.insert(FChunks.begin() + static_cast<std::ptrdiff_t>(next), std::move(chunk));
    }
    FCurrent = next;
    FTop = FChunks[next].Storage.get();
    FEnd = FTop + FChunks[next].Size;
}
