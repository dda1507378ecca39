// Our picture readers against Qt's QImageReader on the same files: decode time
// per megapixel (the MPix counter is megapixels decoded per second).

#include "images/ImageLibrary.h"

#include <QGuiApplication>
#include <QImage>
#include <QImageReader>

#include <benchmark/benchmark.h>
#include <gif_lib.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Both sides of the comparison rest on this size: it shapes the three files, a decoded picture
// counts as good when its width equals Width, and the MPix figure is computed from it.
constexpr int Width = 1024;
constexpr int Height = 768;

// A photograph-like picture: smooth gradients with some fine detail.
int Shade(int x, int y, int k)
{
    // The mask wraps each sum into 0 to 255. For x 100 and y 50, k 0 gives 300 + 250 + 312 = 862,
    // which wraps to 94; k 1 gives 244 and k 2 gives 216, so the three channels differ.
    return (x * (3 + k) + y * (5 - k) + ((x * y) >> (4 + k))) & 0xFF;
}

struct TBenchFiles {
    fs::path Dir;
    std::string Bmp, Gif, Jpeg;

    TBenchFiles()
    {
        // The process id keeps runs at the same time apart, as the destructor removes the whole
        // folder.
        Dir = fs::temp_directory_path() / ("tess-image-bench-" + std::to_string(::getpid()));
        fs::create_directories(Dir);
        QImage image(Width, Height, QImage::Format_RGB32);
        for (int y = 0; y < Height; ++y) {
            for (int x = 0; x < Width; ++x) {
                image.setPixel(x, y, qRgb(Shade(x, y, 0), Shade(x, y, 1), Shade(x, y, 2)));
            }
        }
        Bmp = (Dir / "bench.bmp").string();
        Jpeg = (Dir / "bench.jpg").string();
        Gif = (Dir / "bench.gif").string();
        image.save(QString::fromStdString(Bmp), "BMP");
        image.save(QString::fromStdString(Jpeg), "JPG", 90);
        // GIF holds at most 256 colours, so the picture is reduced to a palette first, one byte
        // per pixel. giflib writes it because Qt only reads GIF.
        WriteGif(image.convertToFormat(QImage::Format_Indexed8, Qt::ThresholdDither));
    }
    ~TBenchFiles() { fs::remove_all(Dir); }

    void WriteGif(const QImage& indexed) const
    {
        int error = 0;
        GifFileType* gif = EGifOpenFileName(Gif.c_str(), false, &error);
        if (!gif) {
            std::abort();
        }
        // Entries beyond the picture's own table stay black; GifMakeMapObject needs a power of two
        // as its count.
        std::vector<GifColorType> colors(256);
        const QList<QRgb> table = indexed.colorTable();
        for (int i = 0; i < table.size() && i < 256; ++i) {
            colors[static_cast<std::size_t>(i)] = { static_cast<GifByteType>(qRed(table[i])),
                static_cast<GifByteType>(qGreen(table[i])),
                static_cast<GifByteType>(qBlue(table[i])) };
        }
        ColorMapObject* map = GifMakeMapObject(256, colors.data());
        EGifPutScreenDesc(gif, Width, Height, 8, 0, map);
        // With no colour map of its own, the image uses the one in the screen descriptor. It is
        // not interlaced, so the lines must follow from top to bottom.
        EGifPutImageDesc(gif, 0, 0, Width, Height, false, nullptr);
        for (int y = 0; y < Height; ++y) {
            EGifPutLine(gif, const_cast<GifPixelType*>(indexed.constScanLine(y)), Width);
        }
        EGifCloseFile(gif, &error);
        GifFreeMapObject(map);
    }
};

const TBenchFiles& Files()
{
    // Written at the first call, which comes before a timing loop starts, and deleted at normal
    // exit.
    static const TBenchFiles files;
    return files;
}

void Count(benchmark::State& state)
{
    // The rate multiplies the 0.786432 megapixels of one picture by the iterations and divides by
    // the time: 100 iterations in one second show about 78.6.
    state.counters["MPix"]
        = benchmark::Counter(Width * Height / 1e6, benchmark::Counter::kIsIterationInvariantRate);
}

void Ours(benchmark::State& state, const std::string& file)
{
    InitImageLibrary();
    for (auto _ : state) {
        // Opening and reading the file is timed along with decoding, as in Qt below.
        const TBitmap picture = ReadImageFile(file);
        if (picture.Width() != Width) {
            state.SkipWithError("our reader failed");
            return;
        }
        benchmark::DoNotOptimize(picture.Data());
    }
    Count(state);
}

void Qt(benchmark::State& state, const std::string& file)
{
    for (auto _ : state) {
        // A fresh reader each time, since one that has read its picture stands past it.
        QImageReader reader(QString::fromStdString(file));
        const QImage image = reader.read();
        if (image.width() != Width) {
            state.SkipWithError("Qt's reader failed");
            return;
        }
        benchmark::DoNotOptimize(image.constBits());
    }
    Count(state);
}

void OursBmp(benchmark::State& state)
{
    Ours(state, Files().Bmp);
}
void QtBmp(benchmark::State& state)
{
    Qt(state, Files().Bmp);
}
void OursGif(benchmark::State& state)
{
    Ours(state, Files().Gif);
}
void QtGif(benchmark::State& state)
{
    Qt(state, Files().Gif);
}
void OursJpeg(benchmark::State& state)
{
    Ours(state, Files().Jpeg);
}
void QtJpeg(benchmark::State& state)
{
    Qt(state, Files().Jpeg);
}

BENCHMARK(OursBmp)->Unit(benchmark::kMillisecond);
BENCHMARK(QtBmp)->Unit(benchmark::kMillisecond);
BENCHMARK(OursGif)->Unit(benchmark::kMillisecond);
BENCHMARK(QtGif)->Unit(benchmark::kMillisecond);
BENCHMARK(OursJpeg)->Unit(benchmark::kMillisecond);
BENCHMARK(QtJpeg)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    // Qt's image plug-ins need an application object.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
