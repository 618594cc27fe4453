// The options file "swl_options": the preferences kept between runs, one
// table of rows walked by the writer and the reader.
#include "platform/numbers.h"
#include "settings/app_core.h"
#include "settings/closing_tags.h"
#include "settings/data_folder_lock.h"
#include "settings/guard.h"
#include "settings/model.h"
#include "settings/output_format.h"
#include "settings/output_options.h"
#include "settings/tagged_rows.h"
#include "settings/tagged_text.h"
#include "settings/text_files.h"

#include <limits>
#include <utility>

namespace settings {

namespace {

const QString kOptionsFileName = QStringLiteral("swl_options");
const QString kBuildFailure = QStringLiteral("Error in CreateSaveSettingXML");
const QString kWriteFailure = QStringLiteral("Error in PREFSPrefssaveallxml1");

void readQualityIndex(const QString& value)
{
    Prefs::ImgQualPop = platform::ValInt(value);
    Prefs::ImageQuality = Prefs::QualityForIndex(Prefs::ImgQualPop);
}

// Four names end in a blank; it belongs to the name.
const TaggedRow kOptionRows[] = {
    {"WaterVars.SWLScale", &WaterVars::SWLScale},
    {"WaterVars.SWLscaleSize", &WaterVars::SWLscaleSize},
    {"WaterVars.SWLScaleSide", &WaterVars::SWLScaleSide},
    {"WaterVars.SWLThumbs", &WaterVars::SWLThumbs},
    {"WaterVars.SWLThumbsSize", &WaterVars::SWLThumbsSize},
    {"WaterVars.SWLThumbsSide", &WaterVars::SWLThumbsSide},
    {"prefs.PreviewAfterCreation ", &Prefs::PreviewAfterCreation},
    {"ImgQualPop", &Prefs::ImgQualPop, readQualityIndex},
    {"WaterVars.OrginalDPI", &Prefs::OrginalDPI},
    {"prefs.defaultImagePath ", &Prefs::defaultImagePath},
    {"prefs.SavedLandscape ", &Prefs::SavedLandscape},
    {"prefs.SavedPortrait ", &Prefs::SavedPortrait},
    {"interactivemode", &Prefs::InteractiveMode},
    {"renameimage", &Prefs::renameimage},
    {"renameImageBefore", &Prefs::renameImageBefore},
    {"renameimageafter", &Prefs::renameimageafter},
    {"renameimagenumbering", &Prefs::renameimagenumbering},
    {"renameimagenumber", &Prefs::renameimagenumber},
    {"KeepOrginals", &Prefs::KeepOrginals},
    {"WaterVars.DoNotCopyMetadata", &WaterVars::DoNotCopyMetadata},
    {"OutputFormat", &Prefs::OutputFormat},
    {"IncludeSubfolders", &Prefs::IncludeSubfolders},
};
const int kRunningNumberRow = 17;

QStringList currentOptionValues()
{
    QStringList values;
    for (const TaggedRow& row : kOptionRows)
        values << fieldText(row.field);
    return values;
}

// False when a value holds its own element's closing tag: written, it would
// end its element early on the next read.
bool readableBack(const QStringList& values)
{
    for (int i = 0; i < values.size(); ++i)
        if (holdsClosingTag(QLatin1String(kOptionRows[i].name), values[i]))
            return false;
    return true;
}

QString optionsText(const QStringList& values, const QString& separator)
{
    if (!readableBack(values))
        fail("a value holds its own closing tag");
    QString text;
    for (int i = 0; i < values.size(); ++i)
        text += taggedElement(QLatin1String(kOptionRows[i].name), values[i]) + separator;
    return text;
}

const platform::FolderItem& storeFolder()
{
    if (Prefs::appStoreFolder.isNull())
        fail("data folder not set");
    return Prefs::appStoreFolder;
}

platform::FolderItem optionsFile() { return storeFolder().Child(kOptionsFileName); }

const TaggedRow& optionRow(const int32_t* field)
{
    for (const TaggedRow& row : kOptionRows)
        if (const auto* f = std::get_if<int32_t*>(&row.field); f && *f == field)
            return row;
    fail("no such option");
}

bool usableSize(bool on, int32_t size, int32_t smallest = 1)
{
    return !on || outputSizeFromText(QString::number(size), smallest);
}
bool isSideIndex(int32_t index) { return index >= 0 && index < sideNames().size(); }

// A stored value the options dialog would refuse, or an index outside its
// list, would fail every photo: the field takes its factory setting, said
// once by name. The file keeps what it holds until the options are saved.
void replaceRefusedOptions(const QString& path)
{
    using namespace WaterVars;
    const struct {
        int32_t* field;
        bool usable;
        int32_t factory;
    } checks[] = {
        {&SWLscaleSize, usableSize(SWLScale, SWLscaleSize, kSmallestScaleSize), kFactoryScaleSize},
        {&SWLScaleSide, isSideIndex(SWLScaleSide), kFactorySide},
        {&SWLThumbsSize, usableSize(SWLThumbs, SWLThumbsSize), kFactoryThumbsSize},
        {&SWLThumbsSide, isSideIndex(SWLThumbsSide), kFactorySide},
        {&Prefs::ImgQualPop, Prefs::IsQualityIndex(Prefs::ImgQualPop), kFactoryQualityIndex},
        {&Prefs::OutputFormat, isOutputFormatIndex(Prefs::OutputFormat), 0},
        {&Prefs::renameimagenumber,
         !Prefs::renameimage || runningNumberFromText(QString::number(Prefs::renameimagenumber)), 0},
    };
    for (const auto& check : checks) {
        if (check.usable)
            continue;
        const int32_t stored = std::exchange(*check.field, check.factory);
        if (check.field == &Prefs::ImgQualPop)
            Prefs::ImageQuality = Prefs::QualityForIndex(check.factory);
        platform::MsgBox(QStringLiteral("The options file \"%1\" holds %2 for \"%3\", which the options dialog "
                                        "would refuse: %4 is used until the options are saved.")
                             .arg(path, QString::number(stored), QLatin1String(optionRow(check.field).name),
                                  QString::number(check.factory)));
    }
}

// True when the file now holds the text.
bool writeOptionsFile(const QString& text)
{
    const platform::FolderItem file = optionsFile();
    if (text.isEmpty())
        return false; // the builder has said why; the old file stays
    QString why;
    if (!writeTextFile(file.path(), text, Permission::Keep, &why))
        throw platform::Cause(QStringLiteral("the options file \"%1\" %2").arg(file.path(), why));
    setCreatorCode(file.path(), QStringLiteral("QORD"));
    return true;
}

bool isRunningNumber(const QString& name)
{
    return name.compare(QLatin1String(kOptionRows[kRunningNumberRow].name), Qt::CaseInsensitive) == 0;
}

// The running number the reader gets from the text: its last number
// element's; none when that holds a number the options dialog would refuse.
std::optional<int32_t> runningNumberIn(const QString& text)
{
    std::optional<int32_t> number;
    readTaggedText(text, [&number](const QString& name, const QString& value) {
        if (isRunningNumber(name))
            number = runningNumberFromText(value);
    });
    return number;
}

// The text with only the running number changed: its element's value
// replaced or, where the reader finds no whole element, one added at the end
// (after a damaged end, at the start).
QString withRunningNumber(const QString& text, int32_t number, const QString& separator)
{
    const QString value = fieldText(&number);
    QString replaced = text;
    std::optional<std::pair<qsizetype, qsizetype>> last; // the value's place and length
    readTaggedPlaces(text, [&last](const QString& name, const QString& old, qsizetype at) {
        if (isRunningNumber(name))
            last = std::make_pair(at, old.size());
    });
    if (last)
        replaced.replace(last->first, last->second, value);
    const QString element = taggedElement(QLatin1String(kOptionRows[kRunningNumberRow].name), value) + separator;
    for (const QString& candidate : {replaced, text + element, element + text})
        if (runningNumberIn(candidate) == number)
            return candidate;
    fail("the running number cannot be written into the options file");
}

std::optional<QString> readOptionsText(const platform::FolderItem& file)
{
    QString why;
    std::optional<QString> text = readTextFile(file.path(), &why);
    if (!text)
        throw platform::Cause(QStringLiteral("the options file \"%1\" %2").arg(file.path(), why));
    return text;
}

// The options file as it is now; none when there is no file.
std::optional<QString> optionsOnDisk()
{
    const platform::FolderItem file = optionsFile();
    if (!file.Exists())
        return std::nullopt;
    return readOptionsText(file);
}

// The ceiling is never handed out: stored, it says that every number below
// it has been, so a later job cannot give one out again.
constexpr int32_t kNumberingUsedUp = std::numeric_limits<int32_t>::max();

// The current number, taken in Prefs, which moves on to the next one;
// nothing at the ceiling.
std::optional<int32_t> advanceRunningNumber()
{
    const int32_t taken = Prefs::renameimagenumber;
    if (taken == kNumberingUsedUp)
        return std::nullopt;
    Prefs::renameimagenumber = taken + 1;
    return taken;
}

// Prefs takes the file's number: after numbers this process could not
// store, only a number past them.
void followStoredNumber(const std::optional<QString>& onDisk, bool lastStored)
{
    if (const std::optional<int32_t> current = onDisk ? runningNumberIn(*onDisk) : std::nullopt)
        if (lastStored || *current > Prefs::renameimagenumber)
            Prefs::renameimagenumber = *current;
}

} // namespace

void AppCore::rememberOptions()
{
    optionsSnapshot_ = currentOptionValues();
}

QString AppCore::PREFSCreateSaveSettingXML()
{
    QString text;
    guarded(kBuildFailure, [&] { text = writeRows(kOptionRows, KCr); });
    return text;
}

void AppCore::PREFSPrefssaveallxml1()
{
    guarded(kWriteFailure, [&] {
        if (!readableBack(currentOptionValues()))
            fail("a value holds its own closing tag");
        // Not between another process's reading and writing of the running number.
        const DataFolderLock lock(storeFolder());
        followRunningNumber();
        if (writeOptionsFile(PREFSCreateSaveSettingXML()))
            rememberOptions();
    });
}

void AppCore::storeRunningNumber(const std::optional<QString>& onDisk)
{
    const QString number = fieldText(&Prefs::renameimagenumber);
    if (onDisk) {
        writeOptionsFile(withRunningNumber(*onDisk, Prefs::renameimagenumber, KCr));
        if (optionsSnapshot_)
            (*optionsSnapshot_)[kRunningNumberRow] = number;
        return;
    }
    QStringList values = optionsSnapshot_ ? *optionsSnapshot_ : currentOptionValues();
    values[kRunningNumberRow] = number;
    if (writeOptionsFile(optionsText(values, KCr)))
        optionsSnapshot_ = values;
}

void AppCore::followRunningNumber()
{
    if (!optionsSnapshot_ || fieldText(&Prefs::renameimagenumber) != (*optionsSnapshot_)[kRunningNumberRow])
        return; // changed here: the user's number is saved
    try {
        if (const std::optional<QString> onDisk = optionsOnDisk())
            if (const std::optional<int32_t> current = runningNumberIn(*onDisk))
                Prefs::renameimagenumber = *current;
    } catch (const std::runtime_error&) {
        // An unreadable file is replaced whole, as before.
    }
}

void AppCore::SaveRunningNumber()
{
    guarded(kWriteFailure, [&] {
        const DataFolderLock lock(storeFolder());
        storeRunningNumber(optionsOnDisk());
    });
}

std::optional<int32_t> AppCore::TakeRunningNumber()
{
    if (Prefs::appStoreFolder.isNull())
        return advanceRunningNumber();
    const DataFolderLock lock(Prefs::appStoreFolder);
    std::optional<QString> onDisk;
    bool read = true;
    try {
        onDisk = optionsOnDisk();
        followStoredNumber(onDisk, runningNumberStored_);
    } catch (...) {
        read = false; // a file there that cannot be read is not replaced
    }
    const std::optional<int32_t> taken = advanceRunningNumber();
    if (!taken)
        return std::nullopt;
    bool stored = read;
    QString cause;
    if (read) {
        try {
            storeRunningNumber(onDisk);
        } catch (const platform::Cause& failure) {
            stored = false;
            cause = failure.words();
        } catch (...) {
            stored = false;
        }
    }
    // Said once, not for every photo of a batch.
    if (!stored && runningNumberStored_)
        platform::MsgBox(platform::withCause(kWriteFailure, cause));
    runningNumberStored_ = stored;
    return taken;
}

bool AppCore::RunningNumberUsedUp()
{
    if (!Prefs::appStoreFolder.isNull()) {
        const DataFolderLock lock(Prefs::appStoreFolder);
        try {
            followStoredNumber(optionsOnDisk(), runningNumberStored_);
        } catch (...) {
            // Unreadable: the number taking it says so.
        }
    }
    return Prefs::renameimagenumber == kNumberingUsedUp;
}

void AppCore::GiveBackRunningNumber(int32_t taken)
{
    if (taken == kNumberingUsedUp)
        return; // never handed out
    if (Prefs::appStoreFolder.isNull()) {
        if (Prefs::renameimagenumber == taken + 1)
            Prefs::renameimagenumber = taken;
        return;
    }
    const DataFolderLock lock(Prefs::appStoreFolder);
    try {
        const std::optional<QString> onDisk = optionsOnDisk();
        if (!onDisk || runningNumberIn(*onDisk) != taken + 1)
            return;
        Prefs::renameimagenumber = taken;
        storeRunningNumber(onDisk);
    } catch (...) {
        // Unused, the number is lost, never handed out twice.
    }
}

void AppCore::PREFprefsLoadAllXML1()
{
    guarded(QStringLiteral("Error in PrefsLoadAllXML1"), [&] {
        const platform::FolderItem file = optionsFile();
        if (!file.Exists()) {
            rememberOptions();
            return;
        }
        const std::optional<QString> text = readOptionsText(file);
        readTaggedText(*text, [this](const QString& name, const QString& value) {
            PREFSCreateLoadSettingXML(name, value);
        });
        rememberOptions();
        replaceRefusedOptions(file.path());
    });
}

void AppCore::PREFSCreateLoadSettingXML(const QString& name, const QString& value)
{
    guarded(kBuildFailure, [&] { applyRow(kOptionRows, name, value); });
}

} // namespace settings
