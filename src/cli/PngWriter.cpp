#include "cli/PngWriter.h"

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

// Rows are compressed in bands of about this many bytes, as many bands at once
// as there are threads; each band's deflate data ends on a byte with a sync
// flush, so that the bands joined in order are one zlib stream. The bands do
// not depend on the threads, so neither do the bytes written.
constexpr std::size_t BandBytes = 512 * 1024;
constexpr unsigned MaxThreads = 8;
// Rows are filtered into a small buffer, this big, on their way to deflate.
constexpr std::size_t ChunkBytes = 32 * 1024;

// Everything a band needs is allocated before its thread starts, so that the
// threads take no memory of their own; the output's pages are touched only as
// far as deflate writes.
struct TBand {
    int FirstRow = 0;
    int Rows = 0;
    bool Last = false;
    z_stream Stream {};
    bool Started = false;
    std::vector<unsigned char> Chunk;
    std::unique_ptr<unsigned char[]> Deflated;
    std::size_t Capacity = 0;
    uLong Adler = 1;
    uLong Length = 0;
    bool Failed = false;

    TBand() = default;
    TBand(const TBand&) = delete;
    TBand& operator=(const TBand&) = delete;
    ~TBand()
    {
        if (Started) {
            deflateEnd(&Stream);
        }
    }
};

void PutWord(std::string& out, uint32_t value)
{
    out += static_cast<char>(value >> 24);
    out += static_cast<char>(value >> 16);
    out += static_cast<char>(value >> 8);
    out += static_cast<char>(value);
}

// A row as the PNG stores it: the filter byte (up: each byte less the one
// above it) and the red, green and blue bytes of each RGB32 pixel 0xffRRGGBB.
void FilterRow(const QImage& picture, int y, unsigned char* out)
{
    const auto* row = reinterpret_cast<const uint32_t*>(picture.constScanLine(y));
    const auto* above
        = y > 0 ? reinterpret_cast<const uint32_t*>(picture.constScanLine(y - 1)) : nullptr;
    *out++ = 2;
    const int width = picture.width();
    for (int x = 0; x < width; ++x) {
        const uint32_t pixel = row[x];
        const uint32_t up = above ? above[x] : 0;
        *out++ = static_cast<unsigned char>((pixel >> 16) - (up >> 16));
        *out++ = static_cast<unsigned char>((pixel >> 8) - (up >> 8));
        *out++ = static_cast<unsigned char>(pixel - up);
    }
}

std::size_t RowBytes(const QImage& picture)
{
    return 1 + 3 * static_cast<std::size_t>(picture.width());
}

// Raw deflate data: the zlib header and check are written around the bands.
void PrepareBand(const QImage& picture, TBand& band)
{
    const std::size_t rowBytes = RowBytes(picture);
    band.Started = deflateInit2(&band.Stream, 1, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY) == Z_OK;
    if (!band.Started) {
        throw std::bad_alloc();
    }
    band.Chunk.resize(std::max(rowBytes, ChunkBytes / rowBytes * rowBytes));
    band.Length = static_cast<uLong>(rowBytes * static_cast<std::size_t>(band.Rows));
    // Room for the sync flush's marker too.
    band.Capacity = deflateBound(&band.Stream, band.Length) + 16;
    band.Deflated.reset(new unsigned char[band.Capacity]);
}

void DeflateBand(const QImage& picture, TBand& band)
{
    const std::size_t rowBytes = RowBytes(picture);
    const int chunkRows = static_cast<int>(band.Chunk.size() / rowBytes);
    z_stream& stream = band.Stream;
    stream.next_out = band.Deflated.get();
    stream.avail_out = static_cast<uInt>(band.Capacity);
    for (int done = 0; done < band.Rows && !band.Failed;) {
        const int rows = std::min(chunkRows, band.Rows - done);
        for (int i = 0; i < rows; ++i) {
            FilterRow(picture, band.FirstRow + done + i, band.Chunk.data() + rowBytes * i);
        }
        done += rows;
        const auto bytes = static_cast<uInt>(rowBytes * static_cast<std::size_t>(rows));
        band.Adler = adler32(band.Adler, band.Chunk.data(), bytes);
        stream.next_in = band.Chunk.data();
        stream.avail_in = bytes;
        const int flush = done < band.Rows ? Z_NO_FLUSH : band.Last ? Z_FINISH : Z_SYNC_FLUSH;
        const int result = deflate(&stream, flush);
        band.Failed
            = flush == Z_FINISH ? result != Z_STREAM_END : result != Z_OK || stream.avail_in != 0;
    }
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
    void Fail(const QString& error) { FError = error; }

private:
    QIODevice& FDevice;
    QString FError;
};

} // namespace

QString WritePng(const QImage& picture, QIODevice& device)
{
    const int width = picture.width();
    const int height = picture.height();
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

    const std::size_t rowBytes = RowBytes(picture);
    const int bandRows = static_cast<int>(std::max<std::size_t>(1, BandBytes / rowBytes));
    const unsigned threads = std::clamp(std::thread::hardware_concurrency(), 1U, MaxThreads);
    uLong adler = 1;
    for (int top = 0; top < height && out.Error().isEmpty();) {
        std::vector<std::unique_ptr<TBand>> bands;
        for (unsigned i = 0; i < threads && top < height; ++i) {
            auto band = std::make_unique<TBand>();
            band->FirstRow = top;
            band->Rows = std::min(bandRows, height - top);
            top += band->Rows;
            band->Last = top == height;
            PrepareBand(picture, *band);
            bands.push_back(std::move(band));
        }
        {
            std::vector<std::jthread> workers;
            for (std::size_t i = 1; i < bands.size(); ++i) {
                TBand& band = *bands[i];
                try {
                    workers.emplace_back([&picture, &band] { DeflateBand(picture, band); });
                } catch (const std::system_error&) {
                    // No thread to be had: this band waits for its turn here.
                    DeflateBand(picture, band);
                }
            }
            DeflateBand(picture, *bands.front());
        }
        for (const auto& band : bands) {
            if (band->Failed) {
                out.Fail(QStringLiteral("the picture could not be compressed"));
                break;
            }
            adler = adler32_combine(adler, band->Adler, static_cast<z_off_t>(band->Length));
            out.Chunk("IDAT", band->Deflated.get(), band->Stream.total_out);
        }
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
