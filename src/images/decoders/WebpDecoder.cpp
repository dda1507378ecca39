#include "images/decoders/WebpDecoder.h"

#include <webp/decode.h>
#include <webp/demux.h>

#include <algorithm>
#include <bit>
#include <cstring>
#include <memory>
#include <span>

namespace {

// Bytes handed to the decoder between two progress questions.
constexpr std::size_t ChunkSize = 64 * 1024;

// Bytes B, G, R, A in memory are 0xAARRGGBB on a little-endian machine.
constexpr WEBP_CSP_MODE PixelMode
    = std::endian::native == std::endian::little ? MODE_BGRA : MODE_ARGB;

// A RIFF container of a WebP picture, and the file holds all it declares.
bool Complete(std::span<const uint8_t> bytes)
{
    if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0
        || std::memcmp(bytes.data() + 8, "WEBP", 4) != 0) {
        return false;
    }
    const uint64_t declared = uint64_t { bytes[4] } | (uint64_t { bytes[5] } << 8)
        | (uint64_t { bytes[6] } << 16) | (uint64_t { bytes[7] } << 24);
    return declared + 8 <= bytes.size();
}

struct TDecoderCloser {
    void operator()(WebPIDecoder* decoder) const { WebPIDelete(decoder); }
};

struct TDemuxCloser {
    void operator()(WebPDemuxer* demux) const { WebPDemuxDelete(demux); }
};

// Decodes one still bitstream into the pixels at `out`, `stride` pixels a
// row, feeding it in chunks so that the reading can be stopped.
bool DecodeInto(std::span<const uint8_t> data, uint32_t* out, std::size_t available, int stride,
    const TPictureSink& sink)
{
    WebPDecBuffer buffer;
    if (!WebPInitDecBuffer(&buffer)) {
        return false;
    }
    buffer.colorspace = PixelMode;
    buffer.is_external_memory = 1;
    buffer.u.RGBA.rgba = reinterpret_cast<uint8_t*>(out);
    buffer.u.RGBA.stride = stride * 4;
    buffer.u.RGBA.size = available * 4;
    const std::unique_ptr<WebPIDecoder, TDecoderCloser> decoder(WebPINewDecoder(&buffer));
    if (!decoder) {
        return false;
    }
    for (std::size_t position = 0; position < data.size(); position += ChunkSize) {
        if (!sink.Progress(sink.Context)) {
            return false;
        }
        const std::size_t count = std::min(ChunkSize, data.size() - position);
        const VP8StatusCode status = WebPIAppend(decoder.get(), data.data() + position, count);
        if (status == VP8_STATUS_OK) {
            return true;
        }
        if (status != VP8_STATUS_SUSPENDED) {
            return false;
        }
    }
    return false;
}

// Room for the whole picture, transparent: its first pixel, or null.
uint32_t* StartFilled(const TPictureSink& sink, int64_t width, int64_t height)
{
    return sink.Start(sink.Context, width, height, false) ? sink.Row(sink.Context, 0) : nullptr;
}

// The first frame of an animation, put on a transparent canvas.
bool FirstFrame(std::span<const uint8_t> bytes, const TPictureSink& sink)
{
    const WebPData data { bytes.data(), bytes.size() };
    const std::unique_ptr<WebPDemuxer, TDemuxCloser> demux(WebPDemux(&data));
    if (!demux) {
        return false;
    }
    const uint32_t width = WebPDemuxGetI(demux.get(), WEBP_FF_CANVAS_WIDTH);
    const uint32_t height = WebPDemuxGetI(demux.get(), WEBP_FF_CANVAS_HEIGHT);
    WebPIterator frame;
    if (!WebPDemuxGetFrame(demux.get(), 1, &frame)) {
        return false;
    }
    const bool inside = frame.x_offset >= 0 && frame.y_offset >= 0 && frame.width > 0
        && frame.height > 0 && int64_t { frame.x_offset } + frame.width <= width
        && int64_t { frame.y_offset } + frame.height <= height;
    uint32_t* pixels = inside ? StartFilled(sink, width, height) : nullptr;
    bool done = false;
    if (pixels) {
        const std::size_t start = std::size_t { static_cast<uint32_t>(frame.y_offset) } * width
            + static_cast<uint32_t>(frame.x_offset);
        const std::size_t count = std::size_t { width } * height;
        done = DecodeInto({ frame.fragment.bytes, frame.fragment.size }, pixels + start,
            count - start, static_cast<int>(width), sink);
    }
    WebPDemuxReleaseIterator(&frame);
    return done;
}

} // namespace

bool ReadWebp(const uint8_t* bytes, size_t size, const TPictureSink* sink)
{
    const std::span<const uint8_t> file(bytes, size);
    WebPBitstreamFeatures features;
    if (!Complete(file) || WebPGetFeatures(bytes, size, &features) != VP8_STATUS_OK) {
        return false;
    }
    if (features.has_animation) {
        return FirstFrame(file, *sink);
    }
    uint32_t* pixels = StartFilled(*sink, features.width, features.height);
    return pixels
        && DecodeInto(file, pixels,
            std::size_t { static_cast<uint32_t>(features.width) }
                * static_cast<uint32_t>(features.height),
            features.width, *sink);
}
