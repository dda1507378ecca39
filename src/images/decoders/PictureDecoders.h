#pragma once

// The JPEG and WebP decoders behind a plain table of functions, so that the
// program can keep them, and the codec libraries they load, in a module of
// their own that it opens only when a page has such a picture. Nothing crosses
// the table but plain values: the decoders raise nothing and allocate no
// picture; the program's side makes the picture and answers its questions.

#include <cstddef>
#include <cstdint>

extern "C" {

// The program's side of a decoding: where the pixels go.
struct TPictureSink {
    void* Context;
    // Room for a width x height picture of 0xAARRGGBB pixels, false when it is
    // refused (too large, over the memory budget). With rowsAsTheyArrive the
    // rows are made one by one as Row asks for them in order, so that a file
    // that ends early takes little memory; else all rows are there,
    // transparent black, one after another.
    bool (*Start)(void* context, int64_t width, int64_t height, bool rowsAsTheyArrive);
    // The first pixel of row y of the started picture; null when it cannot be
    // made.
    uint32_t* (*Row)(void* context, int64_t y);
    // False stops the decoding, which then fails.
    bool (*Progress)(void* context);
    // The decoder ran out of memory of its own.
    void (*OutOfMemory)(void* context);
};

// Each decoder answers true when the whole picture was put into the sink.
struct TPictureDecoders {
    // PictureDecodersVersion of the side that made the table.
    uint32_t Version;
    // Grey and colour JPEG pictures, baseline or progressive; with cube a
    // colour picture is dithered to the 6 x 6 x 6 colour cube.
    bool (*ReadJpeg)(const uint8_t* bytes, size_t size, bool cube, const TPictureSink* sink);
    // WebP pictures, lossy or lossless; of an animation the first frame on its
    // canvas.
    bool (*ReadWebp)(const uint8_t* bytes, size_t size, const TPictureSink* sink);
};
}

// Changes whenever the table or the sink changes, so that a module of another
// build is refused rather than called wrongly.
constexpr uint32_t PictureDecodersVersion = 1;

// The largest picture, in pixels, that a decoder's own buffers may be made
// for; the sink refuses larger pictures anyway.
constexpr int64_t MaxDecodedPixels = int64_t { 1 } << 26;

// The decoders as this build makes them.
extern const TPictureDecoders PictureDecoderTable;

// The name of the module file beside the program, and of the table in it.
constexpr const char* PictureDecoderModule = "tessalyn-pictures.so";
constexpr const char* PictureDecoderEntry = "tessalyn_picture_decoders";
