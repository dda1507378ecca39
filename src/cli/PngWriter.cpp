#include "cli/PngWriter.h"

#include <png.h>

#include <bit>
#include <csetjmp>
#include <memory>

namespace {

struct TPngSink {
    QIODevice* Device;
    QString Error;
};

void WritePngBytes(png_structp png, png_bytep data, png_size_t count)
{
    auto* sink = static_cast<TPngSink*>(png_get_io_ptr(png));
    if (sink->Device->write(reinterpret_cast<const char*>(data), static_cast<qint64>(count))
        != static_cast<qint64>(count)) {
        sink->Error = sink->Device->errorString();
        png_error(png, "write failed");
    }
}

void FlushPng(png_structp) { }

// Errors jump back to WritePng, which reports them.
[[noreturn]] void PngError(png_structp png, png_const_charp message)
{
    auto* sink = static_cast<TPngSink*>(png_get_io_ptr(png));
    if (sink->Error.isEmpty()) {
        sink->Error = QString::fromUtf8(message);
    }
    png_longjmp(png, 1);
}

void PngWarning(png_structp, png_const_charp) { }

} // namespace

QString WritePng(const QImage& picture, QIODevice& device)
{
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, PngError, PngWarning);
    if (!png) {
        return QStringLiteral("out of memory");
    }
    png_infop info = png_create_info_struct(png);
    // On the heap: what a jump back from an error finds must not be a local
    // changed since setjmp.
    const auto sink = std::make_unique<TPngSink>(TPngSink { &device, QString() });
    if (!info) {
        sink->Error = QStringLiteral("out of memory");
    } else if (setjmp(png_jmpbuf(png)) == 0) {
        png_set_write_fn(png, sink.get(), WritePngBytes, FlushPng);
        // The fastest level, and one cheap filter instead of trying all five
        // on every row: over twice as fast, for up to a tenth more bytes.
        png_set_compression_level(png, 1);
        png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_UP);
        png_set_IHDR(png, info, static_cast<png_uint_32>(picture.width()),
            static_cast<png_uint_32>(picture.height()), 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
            PNG_COMPRESSION_TYPE_BASE, PNG_FILTER_TYPE_BASE);
        png_write_info(png, info);
        // An RGB32 pixel is one 32-bit word 0xffRRGGBB: the unused byte is
        // dropped and the rest reordered to red, green, blue.
        if constexpr (std::endian::native == std::endian::little) {
            png_set_bgr(png);
            png_set_filler(png, 0, PNG_FILLER_AFTER);
        } else {
            png_set_filler(png, 0, PNG_FILLER_BEFORE);
        }
        for (int y = 0; y < picture.height(); ++y) {
            png_write_row(png, picture.constScanLine(y));
        }
        png_write_end(png, info);
    }
    png_destroy_write_struct(&png, &info);
    return sink->Error;
}
