// Pictures written by the PNG writer read back with the same pixels, their
// bands are asked for in order, and a device that refuses the bytes or a band
// that cannot be painted is reported.

#include "cli/PngWriter.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <new>

namespace {

// Every pixel differs from its neighbours in each channel, so that a swapped
// channel, a shifted row or a lost column changes the picture read back.
QImage Gradient(int width, int height)
{
    QImage picture(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            picture.setPixel(
                x, y, qRgb((x * 37 + y) & 0xFF, (y * 53 + 2 * x) & 0xFF, (x * y + 91) & 0xFF));
        }
    }
    return picture;
}

// Writes the picture, handing out its rows band by band as --render paints them.
QString WriteWhole(const QImage& picture, QIODevice& device)
{
    return WritePng(
        picture.width(), picture.height(),
        [&picture](QImage& band, int top) {
            QPainter painter(&band);
            painter.drawImage(0, -top, picture);
        },
        device);
}

// Takes a few bytes and then refuses the rest.
class TShortDevice : public QIODevice {
public:
    TShortDevice() { open(QIODevice::WriteOnly); }

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char*, qint64 length) override
    {
        if (FWritten > 100) {
            setErrorString("disk full");
            return -1;
        }
        FWritten += length;
        return length;
    }

private:
    qint64 FWritten = 0;
};

TEST(PngWriterTest, PixelsReadBackUnchanged)
{
    // The last two take several bands, each row filtered against the one
    // above it across the bands' edges.
    const struct {
        int Width;
        int Height;
    } cases[]
        = { { 1, 1 }, { 3, 5 }, { 257, 2 }, { 2, 300 }, { 800, 40 }, { 800, 700 }, { 600, 6000 } };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Width << " x " << c.Height);
        const QImage picture = Gradient(c.Width, c.Height);
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        EXPECT_EQ(WriteWhole(picture, buffer).toStdString(), "");
        const QImage read = QImage::fromData(buffer.data(), "PNG");
        ASSERT_FALSE(read.isNull());
        EXPECT_FALSE(read.hasAlphaChannel());
        EXPECT_EQ(read.convertToFormat(QImage::Format_RGB32), picture);
    }
}

// A page is mostly the same rows over again; they must take little room: here
// less than a hundredth of their 7.2 MB.
TEST(PngWriterTest, RepeatedRowsAreCompressed)
{
    QImage picture(800, 3000, QImage::Format_RGB32);
    picture.fill(Qt::white);
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    ASSERT_EQ(WriteWhole(picture, buffer).toStdString(), "");
    EXPECT_LT(buffer.size(), 72000);
    EXPECT_EQ(
        QImage::fromData(buffer.data(), "PNG").convertToFormat(QImage::Format_RGB32), picture);
}

TEST(PngWriterTest, AFailedWriteIsReported)
{
    TShortDevice device;
    EXPECT_EQ(WriteWhole(Gradient(200, 200), device).toStdString(), "disk full");
}

// Bands are asked for top down, each row once, at the picture's width, and
// one that fails to be painted stops the writing with its error.
TEST(PngWriterTest, BandsCoverThePictureInOrder)
{
    const struct {
        int Width;
        int Height;
    } cases[] = { { 1, 1 }, { 800, 700 }, { 3, 90000 } };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Width << " x " << c.Height);
        int next = 0;
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        const QString error = WritePng(
            c.Width, c.Height,
            [&next, &c](QImage& band, int top) {
                EXPECT_EQ(top, next);
                EXPECT_EQ(band.width(), c.Width);
                EXPECT_GT(band.height(), 0);
                EXPECT_EQ(band.format(), QImage::Format_RGB32);
                next = top + band.height();
                band.fill(Qt::white);
            },
            buffer);
        EXPECT_EQ(error.toStdString(), "");
        EXPECT_EQ(next, c.Height);
        EXPECT_EQ(QImage::fromData(buffer.data(), "PNG").size(), QSize(c.Width, c.Height));
    }
    int bands = 0;
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    const auto failing = [&bands](QImage& band, int) {
        band.fill(Qt::white);
        if (++bands == 3) {
            throw std::bad_alloc();
        }
    };
    EXPECT_THROW(WritePng(800, 2000, failing, buffer), std::bad_alloc);
}

} // namespace
