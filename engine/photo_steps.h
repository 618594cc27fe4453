#pragma once
// The rendering road of the per-file pipeline in its three stretches: making
// the marked picture, writing it (JPEG and metadata) to a hidden file, and
// putting that file in place with its finishing. The first two read only the
// values they are given and change nothing shared, so a folder batch runs
// them for several files at once off the event thread; the last runs on the
// event thread, one file after the other.
#include "engine/finishing.h"
#include "engine/pending_output.h"
#include "engine/text_placement.h"
#include "platform/folder_item.h"
#include "platform/picture.h"
#include "settings/setup_value.h"

#include <QByteArray>
#include <cstdint>
#include <memory>
#include <optional>

namespace engine {

// What one file's pipeline reads of the model: copies taken when its job
// begins (the quality floor applied).
struct PhotoValues {
    settings::Setup setup;
    settings::PrefsValues prefs;
    // Quarter turns the user gave the upright photo (the interactive window's
    // rotation buttons): the picture is written as turned, with no orientation to undo.
    int32_t userTurns = 0;
};
PhotoValues currentPhotoValues();

struct Resolution {
    int32_t horizontal = 72;
    int32_t vertical = 72;
};

// Why a photo's output was not written: the system's errno (0 when none is
// known) and the message that says so, naming the photo.
struct WriteFailure {
    int errnoValue = 0;
    QString message;
    bool copyTimedOut = false; // exiftool gave no answer within the time limit
};

// A photo through the rendering road so far.
struct Photo {
    platform::FolderItem source;      // what it is made from
    platform::PicturePtr result;      // marked and scaled; nil: the file is left (a message said why)
    std::optional<Resolution> resolution; // the output's, once the source decoded
    bool sourceDamaged = false;       // the decoder said so, and the photo kept what decoded
    std::optional<MarkPositions> positions; // what the render wrote
    QByteArray profile;               // the colour profile the output carries
    int orientationTag = 0;           // the EXIF orientation the output carries
    std::unique_ptr<PendingOutput> pending; // the hidden file written
    bool written = false;             // it holds the JPEG
    std::optional<WriteFailure> failure; // the output is not put in place
};

// Decodes, marks and scales the source (a setup with something to draw).
// Its messages are raised as they come.
Photo markPhoto(const platform::FolderItem& source, const PhotoValues& values);

// What the model keeps of a file: its resolution and the render's positions.
void keepInModel(const Photo& photo);

// Writes the picture as a JPEG beside finalFile (hidden until put in place)
// and copies the source's metadata into it. What fails is kept in the photo,
// unsaid.
void writePhoto(Photo& photo, const platform::FolderItem& source, const platform::FolderItem& finalFile,
                const PhotoValues& values);

// Renames the written file to finalFile and finishes it (file facts,
// preview, thumbnail), or says why it is not there. With sayFullDisk false a
// full disk, the output's or the thumbnail's, is left unsaid and answered:
// the caller (a batch that stops) says it.
Finished putInPlace(Photo& photo, const platform::FolderItem& finalFile, const PhotoValues& values,
                    bool sayFullDisk = true);

} // namespace engine
