/*
 * Supplies the callbacks through which libjpeg reports errors, reads a QFile and shows its
 * progress. installJpegErrors comes first; the source and the scan cap are allocated from
 * cinfo->mem, so they need a created decompressor. Fatal errors, refusals and, with failOnWarning,
 * warnings leave by longjmp to JpegErrors::jump, so the caller must have called setjmp there; the
 * reason stays in the flags and words of JpegErrors.
 */
#include "kit/jpeg_io.h"

#include <jerror.h>

namespace kit::detail {

namespace {

// Works because pub is the first member and cinfo->err points to it.
JpegErrors& errorsOf(j_common_ptr cinfo) { return *reinterpret_cast<JpegErrors*>(cinfo->err); }

[[noreturn]] void stop(j_common_ptr cinfo) { std::longjmp(errorsOf(cinfo).jump, 1); }

[[noreturn]] void errorExit(j_common_ptr cinfo)
{
    char message[JMSG_LENGTH_MAX];
    (*cinfo->err->format_message)(cinfo, message);
    // Kept as the last message, so a full list does not drop it; stop() must come after.
    errorsOf(cinfo).said.keep(QString::fromLatin1(message), true);
    stop(cinfo);
}

// Warnings about the picture data itself: cut short, corrupt or out of order.
// The others (stray bytes before a marker, an unknown JFIF revision or Adobe
// transform, odd sequential scan parameters, a bad ICC chunk) leave every
// pixel as the file stores it.
bool damagesPicture(int code)
{
    switch (code) {
    case JWRN_EXTRANEOUS_DATA:
    case JWRN_JFIF_MAJOR:
    case JWRN_ADOBE_XFORM:
    case JWRN_NOT_SEQUENTIAL:
    case JWRN_BOGUS_ICC:
        return false;
    // Unlisted codes, such as JWRN_HIT_MARKER, count as damage.
    default:
        return true;
    }
}

void emitMessage(j_common_ptr cinfo, int level)
{
    if (level >= 0)
        return; // trace messages
    JpegErrors& errors = errorsOf(cinfo);
    // The count and the flag are set before stop(), which does not return.
    errors.pub.num_warnings++;
    if (damagesPicture(errors.pub.msg_code))
        errors.damaged = true;
    if (errors.failOnWarning)
        stop(cinfo);
}

void outputMessage(j_common_ptr) { } // never write to the terminal

constexpr size_t kSourceBuffer = 64 * 1024;

struct FileSource {
    jpeg_source_mgr pub;
    QFile* file;
    bool startOfFile;
    JOCTET buffer[kSourceBuffer];
};

void initSource(j_decompress_ptr cinfo)
{
    reinterpret_cast<FileSource*>(cinfo->src)->startOfFile = true;
}

boolean fillInputBuffer(j_decompress_ptr cinfo)
{
    auto* src = reinterpret_cast<FileSource*>(cinfo->src);
    const qint64 got = src->file->read(reinterpret_cast<char*>(src->buffer), kSourceBuffer);
    // End of file and a read error are treated alike: fatal on the first read, otherwise a made-up
    // end-of-image marker lets libjpeg finish with what it has.
    if (got <= 0) {
        if (src->startOfFile)
            ERREXIT(cinfo, JERR_INPUT_EMPTY);
        WARNMS(cinfo, JWRN_JPEG_EOF);
        src->buffer[0] = 0xFF;
        src->buffer[1] = JPEG_EOI;
        src->pub.next_input_byte = src->buffer;
        src->pub.bytes_in_buffer = 2;
    } else {
        src->pub.next_input_byte = src->buffer;
        src->pub.bytes_in_buffer = static_cast<size_t>(got);
    }
    src->startOfFile = false;
    return TRUE;
}

void skipInputData(j_decompress_ptr cinfo, long count)
{
    auto* src = reinterpret_cast<FileSource*>(cinfo->src);
    if (count <= 0)
        return;
    // Skipping 70000 bytes with 1000 buffered leaves 69000, then 3464 after a full block of 65536.
    // Past the end of the file each refill still gives two bytes, so the loop ends.
    size_t left = static_cast<size_t>(count);
    while (left > src->pub.bytes_in_buffer) {
        left -= src->pub.bytes_in_buffer;
        fillInputBuffer(cinfo);
    }
    src->pub.next_input_byte += left;
    src->pub.bytes_in_buffer -= left;
}

void termSource(j_decompress_ptr) { }

void progressMonitor(j_common_ptr cinfo)
{
    if (!cinfo->is_decompressor)
        return;
    // Scan 500 passes, 501 stops; refused tells this stop from a libjpeg error.
    if (reinterpret_cast<j_decompress_ptr>(cinfo)->input_scan_number > kMaxJpegScans) {
        errorsOf(cinfo).refused = true;
        stop(cinfo);
    }
}

} // namespace

void installJpegErrors(jpeg_common_struct* cinfo, JpegErrors& errors)
{
    // jpeg_std_error fills in the default handlers, so the replacements must follow it.
    cinfo->err = jpeg_std_error(&errors.pub);
    errors.pub.error_exit = errorExit;
    errors.pub.emit_message = emitMessage;
    errors.pub.output_message = outputMessage;
}

void useJpegFileSource(j_decompress_ptr cinfo, QFile& file)
{
    auto* src = static_cast<FileSource*>(
        (*cinfo->mem->alloc_small)(reinterpret_cast<j_common_ptr>(cinfo), JPOOL_PERMANENT, sizeof(FileSource)));
    src->pub.init_source = initSource;
    src->pub.fill_input_buffer = fillInputBuffer;
    src->pub.skip_input_data = skipInputData;
    src->pub.resync_to_restart = jpeg_resync_to_restart;
    src->pub.term_source = termSource;
    // An empty buffer makes libjpeg call fillInputBuffer at the first byte it needs.
    src->pub.bytes_in_buffer = 0;
    src->pub.next_input_byte = nullptr;
    src->file = &file;
    src->startOfFile = true;
    cinfo->src = &src->pub;
}

void limitJpegScans(j_decompress_ptr cinfo)
{
    auto* progress = static_cast<jpeg_progress_mgr*>(
        (*cinfo->mem->alloc_small)(reinterpret_cast<j_common_ptr>(cinfo), JPOOL_PERMANENT, sizeof(jpeg_progress_mgr)));
    progress->progress_monitor = progressMonitor;
    progress->pass_counter = progress->pass_limit = 0;
    progress->completed_passes = progress->total_passes = 0;
    cinfo->progress = progress;
}

} // namespace kit::detail
