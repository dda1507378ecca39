#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

// Picture files made by the tests, as bytes.

inline void PutLittle(std::string& bytes, uint32_t value, int size)
{
    for (int i = 0; i < size; ++i) {
        bytes += static_cast<char>((value >> (8 * i)) & 0xFF);
    }
}

// The file and bitmap headers of a Windows bitmap with a 40-byte header.
inline std::string BmpHeaders(int width, int height, int bits, uint32_t compression,
    uint32_t paletteBytes, uint32_t pixelBytes)
{
    std::string bytes = "BM";
    PutLittle(bytes, 54 + paletteBytes + pixelBytes, 4);
    PutLittle(bytes, 0, 4);
    PutLittle(bytes, 54 + paletteBytes, 4);
    PutLittle(bytes, 40, 4);
    PutLittle(bytes, static_cast<uint32_t>(width), 4);
    PutLittle(bytes, static_cast<uint32_t>(height), 4);
    PutLittle(bytes, 1, 2);
    PutLittle(bytes, static_cast<uint32_t>(bits), 2);
    PutLittle(bytes, compression, 4);
    bytes.append(4 * 5, '\0');
    return bytes;
}

// A 24-bit bitmap of width x height grey pixels.
inline std::string GreyBmp(int width, int height)
{
    const uint32_t rowBytes = static_cast<uint32_t>(width * 3 + 3) / 4 * 4;
    const uint32_t pixelBytes = rowBytes * static_cast<uint32_t>(height);
    return BmpHeaders(width, height, 24, 0, 0, pixelBytes) + std::string(pixelBytes, '\x80');
}

// An RLE8 bitmap whose codes end the picture at once: about a kilobyte that
// decodes to width x height pixels of its first colour.
inline std::string HugeRleBmp(int width, int height)
{
    std::string bytes = BmpHeaders(width, height, 8, 1, 256 * 4, 2);
    for (int i = 0; i < 256; ++i) {
        PutLittle(bytes, static_cast<uint32_t>(i * 0x010101), 4);
    }
    return bytes + std::string("\x00\x01", 2);
}

inline void WriteBytes(const std::filesystem::path& file, const std::string& bytes)
{
    std::ofstream(file, std::ios::binary) << bytes;
}

// A baseline JPEG file said to be 8192 x 8192 and cut 16 bytes into its
// first scan.
inline std::string CutHugeJpeg(const std::filesystem::path& jpeg)
{
    std::ifstream in(jpeg, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    for (std::size_t at = 2; at + 4 <= bytes.size();) {
        const auto marker = static_cast<uint8_t>(bytes[at + 1]);
        const std::size_t length
            = static_cast<uint8_t>(bytes[at + 2]) * 256u + static_cast<uint8_t>(bytes[at + 3]);
        if (marker == 0xC0) {
            bytes.replace(at + 5, 4, "\x20\x00\x20\x00", 4);
        }
        if (marker == 0xDA) {
            return bytes.substr(0, at + 2 + length + 16);
        }
        at += 2 + length;
    }
    return {};
}
