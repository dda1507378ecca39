#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

// Little-endian reading over a byte span that never reads past its end: a read
// beyond it answers 0 and marks the reader as overrun.
class TByteReader {
public:
    explicit TByteReader(std::span<const uint8_t> bytes, std::size_t position = 0)
        : FBytes(bytes)
        , FPosition(position)
    {
        if (position > bytes.size()) {
            FOverrun = true;
        }
    }

    uint8_t U8()
    {
        if (FOverrun || FPosition >= FBytes.size()) {
            FOverrun = true;
            return 0;
        }
        return FBytes[FPosition++];
    }
    uint16_t U16()
    {
        const uint16_t low = U8();
        return static_cast<uint16_t>(low | (U8() << 8));
    }
    uint32_t U32()
    {
        const uint32_t low = U16();
        return low | (uint32_t { U16() } << 16);
    }
    int32_t I32() { return static_cast<int32_t>(U32()); }

    // Moves on by count bytes; past the end marks the reader as overrun.
    void Skip(std::size_t count)
    {
        if (FOverrun || count > FBytes.size() - FPosition) {
            FOverrun = true;
            return;
        }
        FPosition += count;
    }

    std::size_t Position() const { return FPosition; }
    std::size_t Remaining() const { return FOverrun ? 0 : FBytes.size() - FPosition; }
    bool Overrun() const { return FOverrun; }

private:
    std::span<const uint8_t> FBytes;
    std::size_t FPosition;
    bool FOverrun = false;
};
