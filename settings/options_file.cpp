// The options file "swl_options": twenty preferences kept between runs, one
// table of rows walked by the writer and the reader.
#include "platform/numbers.h"
#include "settings/app_core.h"
#include "settings/closing_tags.h"
#include "settings/guard.h"
#include "settings/model.h"
#include "settings/output_options.h"
#include "settings/tagged_rows.h"
#include "settings/tagged_text.h"
#include "settings/text_files.h"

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

platform::FolderItem optionsFile()
{
    if (Prefs::appStoreFolder.isNull())
        fail("data folder not set");
    return Prefs::appStoreFolder.Child(kOptionsFileName);
}

const TaggedRow& optionRow(const int32_t* field)
{
    for (const TaggedRow& row : kOptionRows)
        if (const auto* f = std::get_if<int32_t*>(&row.field); f && *f == field)
            return row;
    fail("no such option");
}

bool usableSize(bool on, int32_t size) { return !on || outputSizeFromText(QString::number(size)); }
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
        {&SWLscaleSize, usableSize(SWLScale, SWLscaleSize), kFactoryScaleSize},
        {&SWLScaleSide, isSideIndex(SWLScaleSide), kFactorySide},
        {&SWLThumbsSize, usableSize(SWLThumbs, SWLThumbsSize), kFactoryThumbsSize},
        {&SWLThumbsSide, isSideIndex(SWLThumbsSide), kFactorySide},
        {&Prefs::ImgQualPop, Prefs::IsQualityIndex(Prefs::ImgQualPop), kFactoryQualityIndex},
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
    if (!writeTextFile(file.path(), text))
        fail("options file cannot be written");
    setCreatorCode(file.path(), QStringLiteral("QORD"));
    return true;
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
        if (writeOptionsFile(PREFSCreateSaveSettingXML()))
            rememberOptions();
    });
}

void AppCore::SaveRunningNumber()
{
    guarded(kWriteFailure, [&] {
        QStringList values = optionsSnapshot_ ? *optionsSnapshot_ : currentOptionValues();
        values[kRunningNumberRow] = fieldText(&Prefs::renameimagenumber);
        if (writeOptionsFile(optionsText(values, KCr)))
            optionsSnapshot_ = values;
    });
}

void AppCore::PREFprefsLoadAllXML1()
{
    guarded(QStringLiteral("Error in PrefsLoadAllXML1"), [&] {
        const platform::FolderItem file = optionsFile();
        if (!file.Exists()) {
            rememberOptions();
            return;
        }
        const std::optional<QString> text = readTextFile(file.path());
        if (!text)
            fail("options file cannot be read");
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
