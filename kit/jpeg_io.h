#pragma once
// libjpeg-turbo plumbing shared by the JPEG reader and writer: an error
// manager that never exits the process, a file source that survives a
// cut-short file, and the cap on progressive scans.
#include "kit/kit_internal.h"

#include <QFile>
#include <csetjmp>
#include <cstdio>
#include <jpeglib.h>

namespace kit::detail {

// A progressive file with more scans than this is a decoding bomb, not a photo.
constexpr int kMaxJpegScans = 500;

struct JpegErrors {
    jpeg_error_mgr pub;
    std::jmp_buf jump;
    bool damaged = false;        // data cut short, corrupt or out of order
    bool refused = false;        // over a limit: never give a picture
    bool failOnWarning = false;  // stop at the first warning of any kind
    LibraryWords said;           // the error that stopped libjpeg, in its words
};

// Installs the manager into cinfo->err; every fatal error longjmps to jump.
void installJpegErrors(jpeg_common_struct* cinfo, JpegErrors& errors);

// Reads from an open QFile in large blocks; at the end of a cut-short file it
// inserts an end-of-image marker with a warning, as libjpeg's own source does.
void useJpegFileSource(j_decompress_ptr cinfo, QFile& file);

// Installs the scan cap (a progress monitor) on a decompressor.
void limitJpegScans(j_decompress_ptr cinfo);

} // namespace kit::detail
