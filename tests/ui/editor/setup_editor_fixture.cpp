/*
 * Runs the setup editor against a scripted surrounding: the clock stands still, messages are
 * captured, and file, colour and modal dialogs follow queues that a test fills before it clicks.
 * File and colour requests are recorded before an answer is taken, so a test can check what was
 * asked. The functions at the end turn a whole setup into text lines and compare two of them, to
 * show which fields an action changed.
 */
#include "setup_editor_fixture.h"

#include "../shell_fixture.h"

#include <QDir>
#include <QFile>
#include <QImage>

void EditorBehaviourTest::SetUp()
{
    SetupEditorTest::SetUp();
    platform::setClock([] { return fixedNow(); });
    messages = std::make_unique<platform::MsgCapture>();
    platform::DialogRunners runners;
    runners.openFile = [this](const platform::OpenFileRequest& r) {
        fileRequests.push_back(r);
        if (openFileAnswers.empty())
            return QString();
        const QString answer = openFileAnswers.front();
        openFileAnswers.pop_front();
        return answer;
    };
    runners.selectColor = [this](const platform::ColorRequest& r) {
        colorRequests.push_back(r);
        if (colorAnswers.empty())
            return platform::ColorChoice{r.start, false};
        const ColorAnswer a = colorAnswers.front();
        colorAnswers.pop_front();
        // A refused choice hands back the colour the dialog started with, whatever colour the
        // answer holds.
        return platform::ColorChoice{a.ok ? a.colour : r.start, a.ok};
    };
    runners.runModal = [this](std::function<void()> show) {
        ++modalRuns;
        show();
        settle();
        // One run drains the whole queue, so steps meant for a later dialog must be queued after
        // this one returns. Each step leaves the queue before it is called; a dialog opened inside
        // a step therefore takes the steps behind it.
        while (!modalSteps.empty()) {
            const auto step = std::move(modalSteps.front());
            modalSteps.pop_front();
            step();
            settle();
        }
    };
    dialogs_ = std::make_unique<platform::ScopedDialogs>(std::move(runners));
}

void EditorBehaviourTest::TearDown()
{
    // The base class deletes the editor and settles first, while the scripted dialogs and message
    // capture still serve whatever closing sets off.
    SetupEditorTest::TearDown();
    dialogs_.reset();
    messages.reset();
    platform::setClock({});
}

QDateTime EditorBehaviourTest::fixedNow() { return QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9)); }
QString EditorBehaviourTest::fixedNowText() { return QStringLiteral("2024-03-05 14:07:09"); }

editor::watermark* EditorBehaviourTest::openQuietly()
{
    editor::watermark* w = openEditor();
    messages->messages.clear();
    return w;
}

QString EditorBehaviourTest::pictureFile(const char* name)
{
    const QString folder = dataFolder + QStringLiteral("/pictures");
    QDir().mkpath(folder);
    const QString path = folder + QLatin1Char('/') + QLatin1String(name);
    if (QFile::exists(path))
        return path;
    const QString n = QLatin1String(name);
    QImage image(60, 30, QImage::Format_RGB32);
    image.fill(QColor(200, 40, 40));
    // Columns 0 to 29 turn blue and 30 to 59 stay red, so a mirrored picture can be told apart.
    for (int x = 0; x < 30; ++x)
        for (int y = 0; y < 30; ++y)
            image.setPixelColor(x, y, QColor(20, 20, 220));
    if (n.endsWith(QLatin1String(".jpg")))
        writeTestJpeg(path, 60, 30);
    else if (n.endsWith(QLatin1String(".png")))
        image.save(path, "PNG");
    else if (n.endsWith(QLatin1String(".tif")))
        image.save(path, "TIFF");
    else
        testing_support::writeAll(path, "no picture in here\n");
    return path;
}

namespace {

QString line(const QString& v) { return v; }
QString line(int32_t v) { return QString::number(v); }
QString line(bool v) { return v ? QStringLiteral("true") : QStringLiteral("false"); }
QString line(settings::Color v) { return QString::number(v.value, 16); }
QString line(const QStringList& v) { return v.join(u'|'); }
QString line(const platform::FolderItem& v) { return v.path(); }
QString line(const std::vector<platform::FolderItem>& v)
{
    QStringList paths;
    for (const platform::FolderItem& item : v)
        paths << item.path();
    return paths.join(u'|');
}
QString line(const platform::PicturePtr& v)
{
    // The address makes swapping one 60x30 picture for another count as a change.
    return v ? QStringLiteral("picture %1x%2 @%3").arg(v->Width()).arg(v->Height()).arg(quintptr(v.get()), 0, 16)
             : QStringLiteral("no picture");
}

} // namespace

QStringList setupLines(const settings::Setup& s)
{
    QStringList out;
#define WATER_LINE(type, name, initial) out << QStringLiteral(#name ": ") + line(s.water.name);
#define FRAME_LINE(type, name, initial) out << QStringLiteral(#name ": ") + line(s.frame.name);
    STAMPWELL_WATERVARS_FIELDS(WATER_LINE)
    STAMPWELL_FRAMEVARS_FIELDS(FRAME_LINE)
#undef FRAME_LINE
#undef WATER_LINE
    return out;
}

QStringList setupChanges(const settings::Setup& before, const settings::Setup& after)
{
    const QStringList a = setupLines(before);
    const QStringList b = setupLines(after);
    QStringList out;
    // Both lists come from the same field macros, so index i is the same field in each. "X: a"
    // against "X: b" gives "X: a -> b"; a later ": " inside the value is kept.
    for (int i = 0; i < a.size(); ++i)
        if (a[i] != b[i])
            out << a[i] + QStringLiteral(" -> ") + b[i].section(QStringLiteral(": "), 1);
    return out;
}

QStringList changesBesideTheEditorsOwn(const settings::Setup& before)
{
    settings::Setup after = settings::currentSetup();
    // Taking the old values into this copy hides these four fields from the comparison; the model
    // itself stays untouched.
    after.water.PicX3 = before.water.PicX3;
    after.water.PicY3 = before.water.PicY3;
    after.water.nonvisual_created = before.water.nonvisual_created;
    after.water.nonvisual_modified = before.water.nonvisual_modified;
    return setupChanges(before, after);
}
