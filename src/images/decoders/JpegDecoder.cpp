#include "images/decoders/JpegDecoder.h"

#include <bit>
#include <csetjmp>
#include <cstdio>
#include <new>
#include <span>
#include <vector>

#include <jerror.h>
#include <jpeglib.h>

// The decoder writes blue, green, red, alpha bytes: on this byte order that is
// our 0xAARRGGBB pixel.
static_assert(std::endian::native == std::endian::little);

namespace {

// As libjpeg-turbo's djpeg -maxscans: a file of many tiny scans costs time
// out of all proportion to its size.
constexpr int MaxScans = 100;
// The decoder's own buffers (progressive coefficients) stay within the size
// of the largest picture we accept.
constexpr long MaxDecoderMemory = static_cast<long>(MaxDecodedPixels * 4);
constexpr int CubeColors = 216;

enum class TJpegOutput { Direct, Cube };

struct TJpegError {
    jpeg_error_mgr Manager; // first, so the decoder's pointer to it is one to us
    std::jmp_buf Jump;
    const TPictureSink* Sink;
};

const TPictureSink& SinkOf(j_common_ptr info)
{
    return *reinterpret_cast<TJpegError*>(info->err)->Sink;
}

[[noreturn]] void FailJpeg(j_common_ptr info)
{
    if (info->err->msg_code == JERR_OUT_OF_MEMORY) {
        SinkOf(info).OutOfMemory(SinkOf(info).Context);
    }
    std::longjmp(reinterpret_cast<TJpegError*>(info->err)->Jump, 1);
}

// Warnings that mean lost picture data fail the reading: a cut file would
// otherwise come out as a grey picture.
void NoteJpegMessage(j_common_ptr info, int level)
{
    if (level >= 0) {
        return;
    }
    switch (info->err->msg_code) {
    case JWRN_JPEG_EOF:
    case JWRN_HIT_MARKER:
    case JWRN_HUFF_BAD_CODE:
    case JWRN_MUST_RESYNC:
        FailJpeg(info);
    default:
        ++info->err->num_warnings;
    }
}

void PrintNothing(j_common_ptr) { }

void WatchJpeg(j_common_ptr info)
{
    if (info->is_decompressor
        && reinterpret_cast<j_decompress_ptr>(info)->input_scan_number > MaxScans) {
        FailJpeg(info);
    }
    if (!SinkOf(info).Progress(SinkOf(info).Context)) {
        FailJpeg(info);
    }
}

struct TJpegSession {
    jpeg_decompress_struct Info {};
    TJpegError Error {};
    jpeg_progress_mgr Progress {};

    explicit TJpegSession(const TPictureSink& sink)
    {
        Error.Sink = &sink;
        Info.err = jpeg_std_error(&Error.Manager);
        Error.Manager.error_exit = FailJpeg;
        Error.Manager.emit_message = NoteJpegMessage;
        Error.Manager.output_message = PrintNothing;
        Progress.progress_monitor = WatchJpeg;
    }
    ~TJpegSession() { jpeg_destroy_decompress(&Info); }
    TJpegSession(const TJpegSession&) = delete;
    TJpegSession& operator=(const TJpegSession&) = delete;
};

// Each step that may fail holds its own jump target and no objects with
// destructors, so that a failure deep in the decoder unwinds nothing of ours.
bool ReadHeader(TJpegSession& s, std::span<const uint8_t> bytes)
{
    if (setjmp(s.Error.Jump)) {
        return false;
    }
    jpeg_create_decompress(&s.Info);
    s.Info.progress = &s.Progress;
    s.Info.mem->max_memory_to_use = MaxDecoderMemory;
    jpeg_mem_src(&s.Info, bytes.data(), static_cast<unsigned long>(bytes.size()));
    return jpeg_read_header(&s.Info, TRUE) == JPEG_HEADER_OK;
}

// Before anything is allocated for the picture: every block of the first scan
// takes at least one bit of a Huffman-coded stream, so a short file cannot
// declare a large picture. An arithmetic-coded stream can be shorter than any
// such bound; its rows take memory only as they arrive.
bool StreamCanHold(const jpeg_decompress_struct& info)
{
    // A progressive file opens each component with its DC scan.
    if (info.progressive_mode && info.Ss != 0) {
        return false;
    }
    if (info.arith_code) {
        return true;
    }
    uint64_t blocks = 0;
    for (int i = 0; i < info.comps_in_scan; ++i) {
        const jpeg_component_info* component = info.cur_comp_info[i];
        blocks += uint64_t { component->width_in_blocks } * component->height_in_blocks;
    }
    return uint64_t { info.src->bytes_in_buffer } * 8 >= blocks;
}

void SetCube(TJpegSession& s)
{
    JSAMPARRAY map = (*s.Info.mem->alloc_sarray)(
        reinterpret_cast<j_common_ptr>(&s.Info), JPOOL_IMAGE, CubeColors, 3);
    for (int i = 0; i < CubeColors; ++i) {
        map[0][i] = static_cast<JSAMPLE>(51 * (i / 36));
        map[1][i] = static_cast<JSAMPLE>(51 * (i / 6 % 6));
        map[2][i] = static_cast<JSAMPLE>(51 * (i % 6));
    }
    s.Info.colormap = map;
    s.Info.actual_number_of_colors = CubeColors;
    s.Info.quantize_colors = TRUE;
    s.Info.dither_mode = JDITHER_FS;
}

bool Prepare(TJpegSession& s, TJpegOutput output)
{
    if (setjmp(s.Error.Jump)) {
        return false;
    }
    switch (output) {
    case TJpegOutput::Direct:
        s.Info.out_color_space = JCS_EXT_BGRA;
        break;
    case TJpegOutput::Cube:
        s.Info.out_color_space = JCS_RGB;
        SetCube(s);
        break;
    }
    return jpeg_start_decompress(&s.Info) == TRUE;
}

bool ReadRow(TJpegSession& s, uint8_t* row)
{
    if (setjmp(s.Error.Jump)) {
        return false;
    }
    JSAMPROW rows[] = { row };
    return jpeg_read_scanlines(&s.Info, rows, 1) == 1;
}

bool Finish(TJpegSession& s)
{
    if (setjmp(s.Error.Jump)) {
        return false;
    }
    return jpeg_finish_decompress(&s.Info) == TRUE;
}

uint32_t CubePixel(uint8_t index)
{
    return 0xFF000000u | ((51u * (index / 36)) << 16) | ((51u * (index / 6 % 6)) << 8)
        | (51u * (index % 6));
}

TJpegOutput OutputFor(J_COLOR_SPACE space, bool cube)
{
    return cube && space != JCS_GRAYSCALE ? TJpegOutput::Cube : TJpegOutput::Direct;
}

} // namespace

bool ReadJpeg(const uint8_t* bytes, size_t size, bool cube, const TPictureSink* sink)
{
    TJpegSession s(*sink);
    if (!ReadHeader(s, { bytes, size }) || !StreamCanHold(s.Info)) {
        return false;
    }
    // An arithmetic-coded file may be short and still declare a large picture.
    if (!sink->Start(sink->Context, s.Info.image_width, s.Info.image_height, true)) {
        return false;
    }
    const TJpegOutput output = OutputFor(s.Info.jpeg_color_space, cube);
    if (!Prepare(s, output) || s.Info.output_width != s.Info.image_width
        || s.Info.output_height != s.Info.image_height) {
        return false;
    }
    const std::size_t width = s.Info.output_width;
    // Nothing is raised through the table: the sink hears of it instead.
    std::vector<uint8_t> row;
    try {
        row.resize(output == TJpegOutput::Cube ? width : 0);
    } catch (const std::bad_alloc&) {
        sink->OutOfMemory(sink->Context);
        return false;
    }
    for (std::size_t y = 0; y < s.Info.output_height; ++y) {
        uint32_t* out = sink->Row(sink->Context, static_cast<int64_t>(y));
        if (!out) {
            return false;
        }
        if (output == TJpegOutput::Direct) {
            if (!ReadRow(s, reinterpret_cast<uint8_t*>(out))) {
                return false;
            }
            continue;
        }
        if (!ReadRow(s, row.data())) {
            return false;
        }
        for (std::size_t x = 0; x < width; ++x) {
            out[x] = CubePixel(row[x]);
        }
    }
    return Finish(s);
}
