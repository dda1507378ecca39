#include "cli/PngWriter.h"

#include "cli/PngRowFilter.h"

#include <isa-l/igzip_lib.h>
#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <new>
#include <string>
#include <vector>

namespace {

// Rows are painted in bands of about this many bytes, which keeps the memory
// held small whatever the picture's height.
constexpr std::size_t BandBytes = 192 * 1024;
// Rows are filtered into a small buffer, this big, on their way to deflate.
constexpr std::size_t ChunkBytes = 32 * 1024;
// Compressed data is written out in IDAT chunks of at most this many bytes.
constexpr std::size_t OutBytes = 16 * 1024;
// The compressor's own tables and the matches of its current block.
constexpr uint32_t LevelBytes = ISAL_DEF_LVL1_SMALL;

const uint32_t* Row(const QImage& image, int y)
{
    return reinterpret_cast<const uint32_t*>(image.constScanLine(y));
}

void PutWord(std::string& out, uint32_t value)
{
    out += static_cast<char>(value >> 24);
    out += static_cast<char>(value >> 16);
    out += static_cast<char>(value >> 8);
    out += static_cast<char>(value);
}

class TPngOut {
public:
    explicit TPngOut(QIODevice& device)
        : FDevice(device)
    {
    }

    bool Write(const char* data, std::size_t count)
    {
        if (FError.isEmpty()
            && FDevice.write(data, static_cast<qint64>(count)) != static_cast<qint64>(count)) {
            FError = FDevice.errorString();
        }
        return FError.isEmpty();
    }

    bool Chunk(const char* type, const unsigned char* data, std::size_t count)
    {
        std::string head;
        PutWord(head, static_cast<uint32_t>(count));
        head.append(type, 4);
        uLong crc = crc32(0, reinterpret_cast<const Bytef*>(type), 4);
        // A null buffer would restart the check instead of adding nothing.
        if (count > 0) {
            crc = crc32(crc, data, static_cast<uInt>(count));
        }
        std::string tail;
        PutWord(tail, static_cast<uint32_t>(crc));
        return Write(head.data(), head.size()) && Write(reinterpret_cast<const char*>(data), count)
            && Write(tail.data(), tail.size());
    }

    QString Error() const { return FError; }
    void Fail(const QString& error)
    {
        if (FError.isEmpty()) {
            FError = error;
        }
    }

private:
    QIODevice& FDevice;
    QString FError;
};

// The picture's one zlib stream, made by a compressor several times faster
// than zlib's fastest level for a little more size; what it gives out goes
// straight into IDAT chunks.
class TDeflater {
public:
    explicit TDeflater(TPngOut& out)
        : FOut(out)
        , FLevelBuffer(new uint8_t[LevelBytes])
        , FBuffer(new uint8_t[OutBytes])
    {
        isal_deflate_init(&FStream);
        FStream.level = 1;
        FStream.level_buf = FLevelBuffer.get();
        FStream.level_buf_size = LevelBytes;
        FStream.gzip_flag = IGZIP_ZLIB;
    }

    // Adds count bytes of rows to the stream; the last ones end it.
    void Add(unsigned char* data, std::size_t count, bool last)
    {
        FStream.next_in = data;
        FStream.avail_in = static_cast<uint32_t>(count);
        FStream.end_of_stream = last ? 1 : 0;
        do {
            FStream.next_out = FBuffer.get();
            FStream.avail_out = OutBytes;
            if (isal_deflate(&FStream) != COMP_OK) {
                FOut.Fail(QStringLiteral("the picture could not be compressed"));
                return;
            }
            const std::size_t produced = OutBytes - FStream.avail_out;
            if (produced > 0 && !FOut.Chunk("IDAT", FBuffer.get(), produced)) {
                return;
            }
        } while (FStream.avail_in > 0 || (last && FStream.internal_state.state != ZSTATE_END));
    }

private:
    TPngOut& FOut;
    isal_zstream FStream {};
    // Left uninitialised: the compressor writes before it reads, and pages
    // not touched cost nothing.
    std::unique_ptr<uint8_t[]> FLevelBuffer;
    std::unique_ptr<uint8_t[]> FBuffer;
};

} // namespace

QString WritePng(int width, int height, const TBandPainter& paint, QIODevice& device)
{
    TPngOut out(device);
    const unsigned char signature[8] = { 0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n' };
    out.Write(reinterpret_cast<const char*>(signature), sizeof signature);
    std::string header;
    PutWord(header, static_cast<uint32_t>(width));
    PutWord(header, static_cast<uint32_t>(height));
    // 8 bits a channel, RGB, deflate, adaptive filters, no interlace.
    header += std::string { 8, 2, 0, 0, 0 };
    out.Chunk("IHDR", reinterpret_cast<const unsigned char*>(header.data()), header.size());

    const std::size_t rowBytes = PngRowBytes(width);
    const int bandRows = std::clamp(static_cast<int>(BandBytes / rowBytes), 1, std::max(1, height));
    QImage band(width, bandRows, QImage::Format_RGB32);
    if (band.isNull()) {
        throw std::bad_alloc();
    }
    std::vector<unsigned char> chunk(std::max(rowBytes, ChunkBytes / rowBytes * rowBytes));
    const int chunkRows = static_cast<int>(chunk.size() / rowBytes);
    // The last row of the band before, for the filter of the next band's first row.
    std::vector<uint32_t> above;
    TDeflater deflater(out);
    if (height == 0) {
        deflater.Add(chunk.data(), 0, true);
    }
    for (int top = 0; top < height && out.Error().isEmpty(); top += bandRows) {
        const int rows = std::min(bandRows, height - top);
        QImage pixels(band.bits(), width, rows, band.bytesPerLine(), QImage::Format_RGB32);
        paint(pixels, top);
        for (int done = 0; done < rows && out.Error().isEmpty();) {
            const int count = std::min(chunkRows, rows - done);
            for (int i = 0; i < count; ++i) {
                const int y = done + i;
                const uint32_t* up = y > 0 ? Row(pixels, y - 1)
                    : above.empty()        ? nullptr
                                           : above.data();
                FilterRowUp(Row(pixels, y), up, width, chunk.data() + rowBytes * i);
            }
            done += count;
            deflater.Add(
                chunk.data(), rowBytes * static_cast<std::size_t>(count), top + done == height);
        }
        const uint32_t* last = Row(pixels, rows - 1);
        above.assign(last, last + width);
    }
    out.Chunk("IEND", nullptr, 0);
    return out.Error();
}
