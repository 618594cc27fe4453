/*
 * Turns a watermark text into its final wording for one image file by replacing placeholders with
 * file facts and metadata values. CreateNewDesc runs expand inside a guard; expand tests for a
 * placeholder before working out its value, so a text without any needs no file and also works
 * with a nil one. Values are filled one kind after another in the same string, and the leftover
 * passes come last because they would delete placeholders still to be filled. Picture sizes come
 * through decodedPictureSize, whose mutex-protected memo of the last result is shared by its
 * callers.
 */
#include "metadata/placeholders.h"

#include "kit/kit.h"
#include "metadata/iptc_picture.h"
#include "platform/dates.h"
#include "platform/msgbox.h"
#include "platform/picture.h"
#include "settings/guard.h"
#include "settings/picture_files.h"

#include <QLocale>
#include <QRegularExpression>
#include <mutex>

namespace metadata {

namespace {

// One version of a file: its path, length and modification time.
struct FileVersion {
    QString path;
    // The memo starts with -1, and decodedPictureSize accepts only lengths of 0 or more, so an
    // empty memo never counts as a hit.
    qint64 length = -1;
    qint64 modified = 0;
    bool operator==(const FileVersion&) const = default;
};

// The size read last, kept for as long as its file is unchanged: a preview
// asks for the same sample's size twice on every change.
struct SizeMemo {
    std::mutex lock;
    FileVersion version;
    std::optional<QSize> size;
};

SizeMemo& sizeMemo()
{
    static SizeMemo memo;
    return memo;
}

std::optional<QSize> readPictureSize(const platform::FolderItem& file)
{
    const QString path = file.path();
    // The decoders' order of engine::decodeSource: a raw name goes to the raw
    // decoder, and so does a file no other reader takes.
    kit::DecodeReport report;
    if (!settings::isCameraRawName(file.Name())) {
        // Whenever a JPEG's header parses, the damage-tolerant decoder gives a
        // picture of that size, so the header answers without decoding.
        if (const auto header = kit::ReadJPEGHeader(path))
            if (header->width > 0 && header->height > 0 && platform::pictureSizeAllowed(header->width, header->height))
                return QSize(header->width, header->height);
        if (const platform::PicturePtr picture = settings::openPictureAnyKind(file, &report))
            return QSize(picture->Width(), picture->Height());
    }
    // A refusal recorded while opening ends the search, so such a file is not handed to the raw
    // decoder.
    if (report.refused())
        return std::nullopt;
    return kit::ReadRawSize(path);
}

} // namespace

std::optional<QSize> decodedPictureSize(const platform::FolderItem& file)
{
    const QDateTime modified = file.ModificationDate();
    const FileVersion version{file.path(), file.Length(), modified.isValid() ? modified.toMSecsSinceEpoch() : 0};
    SizeMemo& memo = sizeMemo();
    {
        std::lock_guard hold(memo.lock);
        // A hit may hold no size: a file that could not be read is remembered too, and is not
        // tried again while it stays the memo's unchanged file.
        if (version.length >= 0 && memo.version == version)
            return memo.size;
    }
    // Read with the lock released, so a slow decode blocks no other caller. Two threads may then
    // read at once; the last to finish stores its version and size together.
    const std::optional<QSize> size = readPictureSize(file);
    std::lock_guard hold(memo.lock);
    memo.version = version;
    memo.size = size;
    return size;
}

QString exifPlaceholder(const QString& tagName) { return placeholder::ExifPrefix + tagName + placeholder::ExifSuffix; }

QString formatKilobytes(qint64 bytes)
{
    QString text = QString::number(double(bytes) / 1024.0, 'f', 2);
    // 1536 bytes give 1.50 and then 1.5; 10240 give 10.00 and then 10, because the point still
    // stands while zeros are cut and protects the whole number. The locale's decimal sign goes in
    // last, since the test below looks for a plain point.
    while (text.endsWith(QLatin1Char('0')))
        text.chop(1);
    if (text.endsWith(QLatin1Char('.')))
        text.chop(1);
    return text.replace(QLatin1Char('.'), QLocale().decimalPoint());
}

} // namespace metadata

namespace Prefs {

namespace {

const QString kFileName = metadata::placeholder::FileName;
const QString kFileSize = metadata::placeholder::FileSize;
const QString kFileType = metadata::placeholder::FileType;
const QString kCreationDate = metadata::placeholder::CreationDate;
const QString kModifiedDate = metadata::placeholder::ModifiedDate;
const QString kImgWidth = metadata::placeholder::ImgWidth;
const QString kImgHeight = metadata::placeholder::ImgHeight;
const QString kExifPrefix = metadata::placeholder::ExifPrefix;

bool has(const QString& text, const QString& placeholder)
{
    return text.contains(placeholder, Qt::CaseInsensitive);
}

const platform::FolderItem& needFile(const platform::FolderItem& file)
{
    // Reached only when a placeholder needs the file; the failure ends expand and leaves
    // CreateNewDesc with empty text.
    if (file.isNull())
        settings::fail("no file");
    return file;
}

QString dateText(const QDateTime& when)
{
    if (!when.isValid())
        settings::fail("the file's dates are not available");
    return platform::longDate(when);
}

QString expand(const platform::FolderItem& file, QString t)
{
    if (has(t, kFileName))
        t.replace(kFileName, needFile(file).Name(), Qt::CaseInsensitive);
    if (has(t, kFileSize))
        t.replace(kFileSize, metadata::formatKilobytes(needFile(file).Length()) + QStringLiteral(" kb"),
                  Qt::CaseInsensitive);
    if (has(t, kFileType))
        t.replace(kFileType, needFile(file).Type(), Qt::CaseInsensitive);
    if (has(t, kCreationDate))
        t.replace(kCreationDate, dateText(needFile(file).CreationDate()), Qt::CaseInsensitive);
    if (has(t, kModifiedDate))
        t.replace(kModifiedDate, dateText(needFile(file).ModificationDate()), Qt::CaseInsensitive);

    // One lookup serves width and height. A failed read does not end the work: the metadata
    // placeholders are still filled afterwards.
    if (has(t, kImgWidth) || has(t, kImgHeight)) {
        const std::optional<QSize> size = metadata::decodedPictureSize(needFile(file));
        if (!size) {
            platform::MsgBox(QStringLiteral("unable to open picture"));
            t.replace(kImgWidth, QString(), Qt::CaseInsensitive);
            t.replace(kImgHeight, QString(), Qt::CaseInsensitive);
        } else {
            if (has(t, kImgWidth))
                t.replace(kImgWidth, QString::number(size->width()), Qt::CaseInsensitive);
            if (has(t, kImgHeight))
                t.replace(kImgHeight, QString::number(size->height()), Qt::CaseInsensitive);
        }
    }

    // A nil file is no failure here, unlike above: metadata placeholders are then left to the
    // passes at the end, as are names the table lacks. The loop follows the table, not the text,
    // so a key Make looks for the placeholder named Make.
    if (has(t, kExifPrefix) && !file.isNull()) {
        IPTCpicture reader;
        reader.ProcessHeader(file);
        if (const IPTCpicture::Table table = reader.imgEXIF) {
            for (int i = 0; i < table->Count(); ++i) {
                const QString tag = metadata::exifPlaceholder(table->keyAt(i));
                if (has(t, tag))
                    t.replace(tag, table->valueAt(i).toString(), Qt::CaseInsensitive);
            }
        }
    }

    // Seven passes, not a loop until none is left: an eighth leftover stays.
    static const QRegularExpression leftover(QStringLiteral("<!--[^>]*>"));
    for (int pass = 0; pass < 7; ++pass) {
        // Searched afresh in each pass, since a removal shifts the positions behind it; passes
        // after the last tag do nothing.
        const QRegularExpressionMatch m = leftover.match(t);
        if (m.hasMatch())
            t.remove(m.capturedStart(), m.capturedLength());
    }
    return t;
}

} // namespace

QString CreateNewDesc(const platform::FolderItem& file, const QString& text)
{
    QString result;
    settings::guarded(QStringLiteral("Error in CreateNewDesc"), [&] { result = expand(file, text); });
    return result;
}

} // namespace Prefs
