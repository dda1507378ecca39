#include "cli/PngWriter.h"

#include "surface/qt/SideThread.h"

#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <new>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

namespace {

// Rows are compressed in bands of about this many bytes; each band's deflate
// data ends on a byte with a sync flush, so that the bands joined in order are
// one zlib stream. The bands do not depend on the threads, so neither do the
// bytes written. Small bands keep the painting and the compression going side
// by side and the memory held small.
constexpr std::size_t BandBytes = 192 * 1024;
// Bands painted and not yet written: one being painted, the others compressing.
constexpr unsigned MaxBandsHeld = 4;
// Rows are filtered into a small buffer, this big, on their way to deflate.
constexpr std::size_t ChunkBytes = 32 * 1024;

std::size_t RowBytes(int width)
{
    return 1 + 3 * static_cast<std::size_t>(width);
}

// A row as the PNG stores it: the filter byte (up: each byte less the one
// above it) and the red, green and blue bytes of each RGB32 pixel 0xffRRGGBB.
void FilterRow(const uint32_t* row, const uint32_t* above, int width, unsigned char* out)
{
    *out++ = 2;
    for (int x = 0; x < width; ++x) {
        const uint32_t pixel = row[x];
        const uint32_t up = above ? above[x] : 0;
        *out++ = static_cast<unsigned char>((pixel >> 16) - (up >> 16));
        *out++ = static_cast<unsigned char>((pixel >> 8) - (up >> 8));
        *out++ = static_cast<unsigned char>(pixel - up);
    }
}

const uint32_t* Row(const QImage& image, int y)
{
    return reinterpret_cast<const uint32_t*>(image.constScanLine(y));
}

// One band of rows: its pixels, the row above it, and its deflate data. A
// band is used again for a later one once its data is written, so that its
// memory is taken once. Everything is allocated before its thread starts, so
// that the threads take no memory of their own.
class TBand {
public:
    TBand(int width, int rows)
        : FBuffer(width, rows, QImage::Format_RGB32)
        , FAbove(static_cast<std::size_t>(width))
    {
        if (FBuffer.isNull()) {
            throw std::bad_alloc();
        }
        const std::size_t rowBytes = RowBytes(width);
        // Raw deflate data: the zlib header and check are written around the bands.
        FStarted = deflateInit2(&FStream, 1, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY) == Z_OK;
        if (!FStarted) {
            throw std::bad_alloc();
        }
        FChunk.resize(std::max(rowBytes, ChunkBytes / rowBytes * rowBytes));
        // Room for the sync flush's marker too.
        FCapacity = deflateBound(&FStream, rowBytes * static_cast<std::size_t>(rows)) + 16;
        FDeflated.reset(new unsigned char[FCapacity]);
    }
    TBand(const TBand&) = delete;
    TBand& operator=(const TBand&) = delete;
    ~TBand()
    {
        Wait();
        if (FStarted) {
            deflateEnd(&FStream);
        }
    }

    // The image to paint the band's rows into, on the band's own memory; the
    // last band of a picture may be shorter than the others.
    QImage& Pixels(int rows)
    {
        FPixels = QImage(
            FBuffer.bits(), FBuffer.width(), rows, FBuffer.bytesPerLine(), QImage::Format_RGB32);
        return FPixels;
    }

    // Compresses the painted rows, on a thread of its own where one is to be
    // had; above is the last row of the band before, null for the first band.
    void Compress(const uint32_t* above, bool last)
    {
        FFirst = above == nullptr;
        if (above) {
            std::copy(above, above + FAbove.size(), FAbove.begin());
        }
        FLast = last;
        FAdler = 1;
        FFailed = deflateReset(&FStream) != Z_OK;
        try {
            FWorker = std::make_unique<TSideThread>([this] { Deflate(); });
        } catch (const std::system_error&) {
            // No thread to be had: the band is compressed here.
            Deflate();
        }
    }

    void Wait()
    {
        if (FWorker) {
            FWorker->Join();
            FWorker.reset();
        }
    }

    bool Failed() const { return FFailed; }
    uLong Adler() const { return FAdler; }
    uLong Length() const
    {
        return static_cast<uLong>(
            RowBytes(FPixels.width()) * static_cast<std::size_t>(FPixels.height()));
    }
    const unsigned char* Deflated() const { return FDeflated.get(); }
    std::size_t DeflatedBytes() const { return FStream.total_out; }

private:
    void Deflate()
    {
        const int width = FPixels.width();
        const int height = FPixels.height();
        const std::size_t rowBytes = RowBytes(width);
        const int chunkRows = static_cast<int>(FChunk.size() / rowBytes);
        FStream.next_out = FDeflated.get();
        FStream.avail_out = static_cast<uInt>(FCapacity);
        for (int done = 0; done < height && !FFailed;) {
            const int rows = std::min(chunkRows, height - done);
            for (int i = 0; i < rows; ++i) {
                const int y = done + i;
                const uint32_t* above = y > 0 ? Row(FPixels, y - 1)
                    : FFirst                  ? nullptr
                                              : FAbove.data();
                FilterRow(Row(FPixels, y), above, width, FChunk.data() + rowBytes * i);
            }
            done += rows;
            const auto bytes = static_cast<uInt>(rowBytes * static_cast<std::size_t>(rows));
            FAdler = adler32(FAdler, FChunk.data(), bytes);
            FStream.next_in = FChunk.data();
            FStream.avail_in = bytes;
            const int flush = done < height ? Z_NO_FLUSH : FLast ? Z_FINISH : Z_SYNC_FLUSH;
            const int result = deflate(&FStream, flush);
            FFailed = flush == Z_FINISH ? result != Z_STREAM_END
                                        : result != Z_OK || FStream.avail_in != 0;
        }
    }

    QImage FBuffer;
    QImage FPixels;
    std::vector<uint32_t> FAbove;
    bool FFirst = true;
    bool FLast = false;
    z_stream FStream {};
    bool FStarted = false;
    std::vector<unsigned char> FChunk;
    std::unique_ptr<unsigned char[]> FDeflated;
    std::size_t FCapacity = 0;
    uLong FAdler = 1;
    bool FFailed = false;
    std::unique_ptr<TSideThread> FWorker;
};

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

    // Waits for the band's data and writes it, adding its rows to the check.
    void Band(TBand& band, uLong& adler)
    {
        band.Wait();
        if (band.Failed()) {
            Fail(QStringLiteral("the picture could not be compressed"));
            return;
        }
        adler = adler32_combine(adler, band.Adler(), static_cast<z_off_t>(band.Length()));
        Chunk("IDAT", band.Deflated(), band.DeflatedBytes());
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
    // The zlib header of the fastest level; the bands follow it.
    const unsigned char zlibHeader[2] = { 0x78, 0x01 };
    out.Chunk("IDAT", zlibHeader, sizeof zlibHeader);

    const int bandRows
        = std::clamp(static_cast<int>(BandBytes / RowBytes(width)), 1, std::max(1, height));
    const int bandCount = height == 0 ? 0 : (height + bandRows - 1) / bandRows;
    const auto held = static_cast<std::size_t>(std::min<long>(
        std::clamp(std::thread::hardware_concurrency(), 1U, MaxBandsHeld), bandCount));
    // Band i is held in place i % held; before it is painted there, the band
    // held there before it is written, so that the bands are written in order.
    std::vector<std::unique_ptr<TBand>> bands(held);
    uLong adler = 1;
    // The last row painted, for the filter of the next band's first row.
    std::vector<uint32_t> above;
    int written = 0;
    for (int i = 0; i < bandCount && out.Error().isEmpty(); ++i) {
        std::unique_ptr<TBand>& band = bands[static_cast<std::size_t>(i) % held];
        if (band) {
            out.Band(*band, adler);
            ++written;
        } else {
            band = std::make_unique<TBand>(width, bandRows);
        }
        const int top = i * bandRows;
        QImage& pixels = band->Pixels(std::min(bandRows, height - top));
        paint(pixels, top);
        band->Compress(above.empty() ? nullptr : above.data(), i + 1 == bandCount);
        const uint32_t* last = Row(pixels, pixels.height() - 1);
        above.assign(last, last + width);
    }
    for (int i = written; i < bandCount && out.Error().isEmpty(); ++i) {
        out.Band(*bands[static_cast<std::size_t>(i) % held], adler);
    }
    if (height == 0) {
        // An empty last block, so that the stream still ends.
        const unsigned char end[2] = { 0x03, 0x00 };
        out.Chunk("IDAT", end, sizeof end);
    }
    std::string check;
    PutWord(check, static_cast<uint32_t>(adler));
    out.Chunk("IDAT", reinterpret_cast<const unsigned char*>(check.data()), check.size());
    out.Chunk("IEND", nullptr, 0);
    return out.Error();
}
