// The whole pipeline on a corpus of 12-megapixel JPEGs carrying EXIF, IPTC,
// an ICC profile and an EXIF thumbnail, doing one job: two texts (one turned
// 30 degrees), the picture mark at "25% of Picture", quality 85. Against
//   - tjbench: libjpeg-turbo's bare in-process encode + decode at quality 85
//     (the floor),
//   - ImageMagick 6 `convert` doing the same texts and composite, plus one
//     `exiftool` copy per file.
// A batch uses every core; it is also run on one core (taskset -c 0) and set
// against `xargs -P<cores>` running ImageMagick's convert and vips composite
// (with an exiftool copy each) on the same marks.
// Then the memory of a 200-file batch, in a child process per mode:
// resident size above the idle process, exiftool (its own process) excluded.
//
//   pipeline_bench [--files N] [--memory-files N] [--keep FOLDER]
#include "engine/pipeline.h"
#include "engine/progress.h"
#include "engine/services.h"
#include "kit/kit.h"
#include "platform/msgbox.h"
#include "platform/parallel.h"
#include "platform/process.h"
#include "platform/process_session.h"
#include "settings/model.h"

#include <QColorSpace>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QPainter>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <algorithm>
#include <cmath>
#include "timing.h"

#include <cstdio>
#include <functional>
#include <vector>

namespace {

// The corpus, the overlay and the width of the picture mark all follow from these.
constexpr int kWidth = 4240, kHeight = 2832; // 12 megapixels
constexpr int kQuality = 85;
constexpr int kRuns = 3;

using bench::median;
using bench::elapsedMs;

// A landscape with sky, hills and texture; the seed moves it about so the
// corpus holds different pictures.
QImage landscape(int width, int height, int seed)
{
    QImage image(width, height, QImage::Format_RGB32);
    // The generator below would stay at zero for good once it got there; the small seeds used here
    // cannot cancel this start value.
    quint32 noise = 2166136261u ^ quint32(seed);
    const double phase = seed * 0.7;
    for (int y = 0; y < height; ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        const double v = double(y) / height;
        for (int x = 0; x < width; ++x) {
            const double u = double(x) / width;
            noise ^= noise << 13;
            noise ^= noise >> 17;
            noise ^= noise << 5;
            // One value from -8 to 7 for all three channels, so the grain changes brightness
            // rather than hue.
            const int n = int(noise & 15) - 8;
            // The skyline as a share of the height, between 0.36 and 0.64; v grows downwards, so
            // smaller values are sky.
            const double ridge = 0.5 + 0.1 * std::sin(u * 11.0 + phase) + 0.04 * std::sin(u * 53.0 - phase);
            double r, g, b;
            if (v < ridge) {
                r = 90 + 120 * v;
                g = 130 + 90 * v;
                b = 230 - 60 * v;
            } else {
                const double leaf = 0.75 + 0.25 * std::sin(u * 300.0 + v * 120.0 + phase);
                r = (60 + 80 * u) * leaf;
                g = (110 + 70 * v) * leaf;
                b = 50 * leaf;
            }
            row[x] = qRgb(std::clamp(int(r) + n, 0, 255), std::clamp(int(g) + n, 0, 255), std::clamp(int(b) + n, 0, 255));
        }
    }
    return image;
}

// Failures go to stderr, which keeps the table on stdout whole.
bool run(const QString& program, const QStringList& args)
{
    const platform::ProcessResult r = platform::runProcessDirect(program, args);
    if (!r.started || r.exitCode != 0) {
        std::fprintf(stderr, "%s failed: %s\n", qPrintable(program), r.standardError.constData());
        return false;
    }
    return true;
}

// makeCorpus() fills files and ppms in step: ppms[i] is the uncompressed source of files[i]. The
// child modes leave ppms empty.
struct Corpus {
    QString folder;
    QStringList files;
    QStringList ppms;
    QString logo;
};

// Only the finished JPEGs go into the corpus folder, since the batch is pointed at the whole
// folder; the sources, thumbnail, profile and logo lie beside it.
Corpus makeCorpus(const QDir& dir, int count)
{
    Corpus c;
    c.folder = dir.filePath(QStringLiteral("corpus"));
    QDir().mkpath(c.folder);
    const QString thumb = dir.filePath(QStringLiteral("thumb.jpg"));
    landscape(160, 120, 1).save(thumb, "JPEG", 80);
    const QString icc = dir.filePath(QStringLiteral("srgb.icc"));
    QFile profile(icc);
    if (profile.open(QIODevice::WriteOnly))
        profile.write(QColorSpace(QColorSpace::SRgb).iccProfile());
    // Closing writes out what is still buffered, before exiftool reads the profile by its path.
    profile.close();
    for (int i = 0; i < count; ++i) {
        const QString ppm = dir.filePath(QStringLiteral("photo%1.ppm").arg(i));
        landscape(kWidth, kHeight, i).convertToFormat(QImage::Format_RGB888).save(ppm, "PPM");
        const QString jpg = c.folder + QStringLiteral("/IMG_%1.jpg").arg(1000 + i);
        run(QStringLiteral("cjpeg"), {"-quality", QString::number(kQuality), "-outfile", jpg, ppm});
        // Without -overwrite_original exiftool would leave a backup of each photo in the corpus
        // folder. The arguments with <= take their value from a file.
        run(QStringLiteral("exiftool"), {"-q", "-overwrite_original", "-Make=Stampwell", "-Model=Bench Body",
                                         "-DateTimeOriginal=2024:05:06 07:08:09", "-XResolution=300", "-YResolution=300",
                                         "-ResolutionUnit=inches", "-By-line=Bench", "-Keywords=harbour",
                                         "-Caption-Abstract=A bench photo", "-ThumbnailImage<=" + thumb,
                                         "-ICC_Profile<=" + icc, jpg});
        c.files << jpg;
        c.ppms << ppm;
    }
    // The picture mark: a white badge with a dark word, a transparent surround.
    QImage logo(600, 240, QImage::Format_ARGB32);
    // A new QImage holds undefined pixels, so the surround has to be cleared before drawing.
    logo.fill(Qt::transparent);
    QPainter p(&logo);
    p.setBrush(QColor(255, 255, 255, 220));
    p.setPen(Qt::NoPen);
    p.drawRoundedRect(QRectF(10, 10, 580, 220), 40, 40);
    p.setPen(QColor(30, 30, 60));
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(120);
    font.setBold(true);
    p.setFont(font);
    p.drawText(logo.rect(), Qt::AlignCenter, QStringLiteral("PROOF"));
    p.end();
    c.logo = dir.filePath(QStringLiteral("logo.png"));
    logo.save(c.logo);
    return c;
}

// Starts from a reset model, so a value not named here is the default and nothing is left over
// from an earlier batch. The convert commands and marksOverlay() repeat these marks by hand; a
// change here has to be made there too.
void jobSetup(const Corpus& corpus, const QString& dataFolder, bool copyMetadata)
{
    settings::resetModel();
    // The folder under which main() writes Support/exiftool.
    Prefs::appStoreFolder = platform::FolderItem(dataFolder);
    Prefs::ImageQuality = kQuality;
    WaterVars::W1Text = QStringLiteral("\u00A9 Stampwell 2024");
    WaterVars::W1FontName = QStringLiteral("DejaVu Sans");
    WaterVars::W1Size = 96;
    WaterVars::W1Color = settings::Color::RGB(255, 255, 255);
    // 220 of 255 is the 0.86 in the convert commands, and the 160 of the second text is their
    // 0.63.
    WaterVars::W1Transparency = 220;
    // Positions 8, 4 and 0 are matched by southeast, center and northwest in the convert commands.
    WaterVars::W1Position = 8;
    WaterVars::W2Text = QStringLiteral("harbour proofs");
    WaterVars::W2FontName = QStringLiteral("DejaVu Sans");
    WaterVars::W2Size = 72;
    WaterVars::W2Color = settings::Color::RGB(255, 255, 255);
    WaterVars::W2Transparency = 160;
    WaterVars::W2Rotation = 30;
    WaterVars::W2Position = 4;
    WaterVars::WiPath = corpus.logo;
    WaterVars::WIpicture = kit::OpenAsPNG(corpus.logo);
    WaterVars::WiScale = true;
    WaterVars::WiScalePop = 1; // "25% of Picture"
    WaterVars::WIposition = 0;
    WaterVars::DoNotCopyMetadata = !copyMetadata;
}

// The time spent waiting on exiftool inside the batch's session: its first
// command (which loads exiftool's writers) apart from the rest.
struct ExiftoolTime {
    double firstMs = 0;
    double restMs = 0;
    int commands = 0;
};
ExiftoolTime& exiftoolTime()
{
    // One tally for the process: TimedSession adds to it, and main() clears it before each batch
    // that copies metadata.
    static ExiftoolTime t;
    return t;
}

// Wraps a real session and passes everything through, adding the wall time spent in exchange() to
// the shared tally. The farewell in finish() is not counted.
class TimedSession : public platform::ProcessSession {
public:
    explicit TimedSession(std::unique_ptr<platform::ProcessSession> inner) : inner_(std::move(inner)) {}
    std::optional<QByteArray> exchange(const QByteArray& input, const QByteArray& endLine,
                                       std::chrono::milliseconds limit) override
    {
        std::optional<QByteArray> answer;
        const double ms = elapsedMs([&] { answer = inner_->exchange(input, endLine, limit); });
        // The old count picks the field: only the first command since the last clearing goes to
        // firstMs.
        ExiftoolTime& t = exiftoolTime();
        (t.commands++ == 0 ? t.firstMs : t.restMs) += ms;
        return answer;
    }
    void finish(const QByteArray& farewell) override { inner_->finish(farewell); }

private:
    std::unique_ptr<platform::ProcessSession> inner_;
};

// Adds the time of one encode and one decode, taken from the two frame rates tjbench prints: 100
// and 200 fps give 10 + 5 = 15 ms. Any other number of rates gives -1.
double tjbenchMs(const QString& ppm)
{
    const auto r = platform::runProcessDirect("tjbench", {ppm, QString::number(kQuality), "-subsamp", "420", "-bgrx",
                                                          "-benchtime", "1", "-warmup", "0.3", "-nowrite"});
    QRegularExpression fps(QStringLiteral("Frame rate:\\s+([0-9.]+) fps"));
    auto it = fps.globalMatch(QString::fromLocal8Bit(r.standardOutput));
    double total = 0;
    int found = 0;
    while (it.hasNext()) {
        total += 1000.0 / it.next().captured(1).toDouble();
        ++found;
    }
    return found == 2 ? total : -1;
}

// One batch over the corpus into a fresh folder: milliseconds per image.
double batchMsPerImage(const Corpus& corpus, const QString& out)
{
    // Clearing the last run's output happens before the clock starts. The corpus must not be
    // empty, as the time is divided by its size.
    QDir(out).removeRecursively();
    QDir().mkpath(out);
    return elapsedMs([&] { WaterVars::Markfld(platform::FolderItem(corpus.folder), platform::FolderItem(out)); })
        / corpus.files.size();
}

// One photo after another, with the start of two processes for each inside the measured time.
double imageMagickMsPerImage(const Corpus& corpus, const QString& out)
{
    QDir().mkpath(out);
    // A quarter of the width, 1060 pixels, to match the "25% of Picture" setting.
    const QString markWidth = QString::number(kWidth / 4);
    return elapsedMs([&] {
               for (const QString& file : corpus.files) {
                   const QString target = out + QLatin1Char('/') + QFileInfo(file).fileName();
                   // The 330x330 turns the text 330 degrees clockwise, which is the job's 30
                   // degrees the other way.
                   run(QStringLiteral("convert"),
                       {file, "-font", "DejaVu-Sans", "-fill", "rgba(255,255,255,0.86)", "-pointsize", "96",
                        "-gravity", "southeast", "-annotate", "+20+20", "\u00A9 Stampwell 2024", "-fill",
                        "rgba(255,255,255,0.63)", "-pointsize", "72", "-gravity", "center", "-annotate", "330x330+0+0",
                        "harbour proofs", "(", corpus.logo, "-resize", markWidth + "x", ")", "-gravity", "northwest",
                        "-geometry", "+10+10", "-composite", "-quality", QString::number(kQuality), target});
                   // Has to follow convert, because it writes the tags into the file convert has
                   // just made.
                   run(QStringLiteral("exiftool"), {"-q", "-overwrite_original", "-tagsFromFile", file, target});
               }
           })
        / corpus.files.size();
}

// The marks of the job drawn once onto a transparent picture of the photos'
// size, for vips to lay over each photo.
QString marksOverlay(const QDir& dir, const Corpus& corpus)
{
    // Drawn before xargsMsPerImage() starts its clock, so the vips figure does not include drawing
    // the marks.
    QImage overlay(kWidth, kHeight, QImage::Format_ARGB32);
    overlay.fill(Qt::transparent);
    QPainter p(&overlay);
    const QImage logo(corpus.logo);
    // The height keeps the logo's shape: 240 * 1060 / 600 = 424.
    p.drawImage(QRect(10, 10, kWidth / 4, logo.height() * (kWidth / 4) / logo.width()), logo);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(96);
    p.setFont(font);
    p.setPen(QColor(255, 255, 255, 220));
    // The rectangle stops 20 pixels short at the right and bottom, like +20+20 in the convert
    // command.
    p.drawText(QRect(0, 0, kWidth - 20, kHeight - 20), Qt::AlignRight | Qt::AlignBottom, QStringLiteral("\u00A9 Stampwell 2024"));
    font.setPixelSize(72);
    p.setFont(font);
    p.setPen(QColor(255, 255, 255, 160));
    // Moving the origin to the centre comes before the turn, so the text turns about the middle of
    // the picture; its rectangle is centred on that origin. Qt turns clockwise for positive
    // angles, hence -30.
    p.translate(kWidth / 2, kHeight / 2);
    p.rotate(-30);
    p.drawText(QRect(-600, -60, 1200, 120), Qt::AlignCenter, QStringLiteral("harbour proofs"));
    p.end();
    const QString path = dir.filePath(QStringLiteral("marks.png"));
    overlay.save(path);
    return path;
}

// One shell command a photo, cores at a time: milliseconds per image.
double xargsMsPerImage(const Corpus& corpus, const QDir& dir, const QString& name, const QString& command, int cores)
{
    // The name serves for the output folder, the script and the list, so each rival needs its own.
    const QString out = dir.filePath(name);
    QDir(out).removeRecursively();
    QDir().mkpath(out);
    const QString script = dir.filePath(name + QStringLiteral(".sh"));
    QFile f(script);
    // The command finds the photo in $1 and its target in $out. With set -e a failed command ends
    // the script before exiftool runs.
    if (f.open(QIODevice::WriteOnly))
        f.write(("#!/bin/sh\nset -e\nout=\"" + out + "/$(basename \"$1\")\"\n" + command +
                 "\nexiftool -q -overwrite_original -tagsFromFile \"$1\" \"$out\"\n").toUtf8());
    f.close();
    const QString list = dir.filePath(name + QStringLiteral(".list"));
    QFile l(list);
    // xargs splits its input at blanks as well as line ends, so the paths must contain none.
    if (l.open(QIODevice::WriteOnly))
        l.write((corpus.files.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8());
    l.close();
    return elapsedMs([&] {
               // The two-argument arg() fills %2 and %3 in one pass, so a percent sign in the
               // script's path is not taken for a place to fill. Running the script through sh
               // spares it the execute permission.
               run(QStringLiteral("sh"), {"-c", QStringLiteral("xargs -P %1 -n 1 sh %2 < %3").arg(cores).arg(script, list)});
           })
        / corpus.files.size();
}

// The field is given with its colon and matched at the start of a line: "VmRSS:  51200 kB" gives
// 51200. The result is -1 if the file or the field is not there.
long statusKb(const char* field)
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : f.readAll().split('\n')) {
        if (line.startsWith(field))
            return line.mid(qstrlen(field)).trimmed().split(' ').first().toLong();
    }
    return -1;
}

// Samples the resident size as each file of the batch comes up.
class RssProgress : public engine::BatchProgress {
public:
    void begin(int) override {}
    void showItem(const QString&, const QString&, int position) override { rss.push_back({position, statusKb("VmRSS:")}); }
    void end(const engine::BatchTally&) override {}
    // Pairs of the position in the batch and the resident size in KB, in the order of the calls.
    std::vector<std::pair<int, long>> rss;
};

// Child mode: one 200-file batch; prints idle, peak and the resident size along the way.
int memoryChild(const QString& corpusFolder, const QString& logo, const QString& dataFolder, const QString& out, bool copy)
{
    Corpus corpus;
    corpus.folder = corpusFolder;
    corpus.logo = logo;
    corpus.files = QDir(corpusFolder).entryList(QDir::Files);
    // Needed again although the parent set up the same job: the model lives in memory, and this is
    // a new process.
    jobSetup(corpus, dataFolder, copy);
    RssProgress progress;
    // Hands out a pointer to the local object, which therefore has to outlive the Markfld() call
    // below.
    engine::services().batchProgress = [&progress]() -> engine::BatchProgress* { return &progress; };
    // Taken after the set-up, so the loaded logo and the model count as idle memory and not as the
    // batch's.
    const long idle = statusKb("VmRSS:");
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    // On Linux, writing 5 here sets VmHWM back to the present resident size; otherwise a peak from
    // the set-up could pass for the batch's.
    if (clear.open(QIODevice::WriteOnly))
        clear.write("5"); // the peak starts again from here
    clear.close();
    WaterVars::Markfld(platform::FolderItem(corpusFolder), platform::FolderItem(out));
    const long peak = statusKb("VmHWM:");
    // main() splits this line at blanks: idle, peak, then position:size pairs, all in KB. Nothing
    // else may go to stdout.
    std::printf("%ld %ld", idle, peak);
    for (const auto& [position, kb] : progress.rss)
        if (position == 10 || position == 50 || position == 100 || position == 150 || position == int(progress.rss.size()))
            std::printf(" %d:%ld", position, kb);
    std::printf("\n");
    return 0;
}

// Child mode: one batch over the corpus (run under taskset for one core).
int batchChild(const QString& corpusFolder, const QString& logo, const QString& dataFolder, const QString& out, bool copy)
{
    Corpus corpus;
    corpus.folder = corpusFolder;
    corpus.logo = logo;
    // Full paths, though the timing uses only the number of files.
    for (const QString& name : QDir(corpusFolder).entryList(QDir::Files))
        corpus.files << corpusFolder + QLatin1Char('/') + name;
    std::vector<double> ms;
    for (int r = 0; r < kRuns; ++r) {
        jobSetup(corpus, dataFolder, copy);
        ms.push_back(batchMsPerImage(corpus, out));
    }
    // The parent reads the whole of stdout as one number.
    std::printf("%.2f\n", median(ms));
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    // Has to come before the application object, which picks its platform plugin when it is made.
    // A value already in the environment wins.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    // On stderr, messages cannot get into the numbers a parent reads from a child's stdout.
    platform::setMsgSink([](const QString& text) { std::fprintf(stderr, "message: %s\n", qPrintable(text)); });
    const QStringList args = app.arguments();
    // Seven arguments are the program, the flag and five values. The child modes return here,
    // before a corpus is made.
    if (args.size() == 7 && args[1] == QLatin1String("--memory-child"))
        return memoryChild(args[2], args[3], args[4], args[5], args[6] == QLatin1String("copy"));
    if (args.size() == 7 && args[1] == QLatin1String("--batch-child"))
        return batchChild(args[2], args[3], args[4], args[5], args[6] == QLatin1String("copy"));

    int files = 24, memoryFiles = 200;
    // Removed with its contents when main() returns; a folder given with --keep stays.
    QTemporaryDir temporary;
    QString base = temporary.path();
    // Options are read in pairs, so a last flag without a value is passed over, as is a pair with
    // an unknown name.
    for (int i = 1; i + 1 < args.size(); i += 2) {
        if (args[i] == QLatin1String("--files"))
            files = args[i + 1].toInt();
        else if (args[i] == QLatin1String("--memory-files"))
            memoryFiles = args[i + 1].toInt();
        else if (args[i] == QLatin1String("--keep"))
            base = args[i + 1];
    }
    const QDir dir(base);
    QDir().mkpath(base);
    const QString dataFolder = dir.filePath(QStringLiteral("data"));
    QDir().mkpath(dataFolder + QStringLiteral("/Support"));
    const QString tool = dataFolder + QStringLiteral("/Support/exiftool");
    QFile f(tool);
    f.open(QIODevice::WriteOnly);
    // Hands all arguments on to the exiftool found on the PATH; exec replaces the shell, so no
    // extra process stays in between.
    f.write("#!/bin/sh\nexec exiftool \"$@\"\n");
    f.close();
    f.setPermissions(f.permissions() | QFile::ExeOwner);

    std::printf("Corpus: %d JPEGs of %dx%d (EXIF, IPTC, ICC, thumbnail), quality %d\n", files, kWidth, kHeight, kQuality);
    const Corpus corpus = makeCorpus(dir, files);

    std::vector<double> floor;
    // One measurement per photo, so the median is over the pictures and not over repeated runs.
    for (const QString& ppm : corpus.ppms)
        floor.push_back(tjbenchMs(ppm));
    const double tj = median(floor);

    std::vector<double> off, on, share, first;
    // From here on the sessions started in this process are timed. A failed start is passed on as
    // null rather than wrapped, so the caller still sees it.
    platform::setSessionStarter([](const QString& program, const QStringList& a) -> std::unique_ptr<platform::ProcessSession> {
        auto inner = platform::startSessionDirect(program, a);
        if (!inner)
            return nullptr;
        return std::make_unique<TimedSession>(std::move(inner));
    });
    // Batches with and without the copy take turns, so a slow drift of the machine falls on both
    // alike.
    for (int r = 0; r < kRuns; ++r) {
        jobSetup(corpus, dataFolder, false);
        off.push_back(batchMsPerImage(corpus, dir.filePath(QStringLiteral("out-off"))));
        jobSetup(corpus, dataFolder, true);
        // Has to be cleared for each batch, or the next first command would be counted among the
        // rest.
        exiftoolTime() = {};
        on.push_back(batchMsPerImage(corpus, dir.filePath(QStringLiteral("out-on"))));
        const ExiftoolTime& t = exiftoolTime();
        share.push_back((t.firstMs + t.restMs) / corpus.files.size());
        // What the first command costs beyond an ordinary one: 400 ms, with 250 ms over 25 further
        // commands, gives 400 - 10 = 390. The max avoids a division by zero when there was at most
        // one command.
        first.push_back(t.firstMs - t.restMs / std::max(1, t.commands - 1));
    }
    const double im = imageMagickMsPerImage(corpus, dir.filePath(QStringLiteral("out-im")));

    const double offMs = median(off), onMs = median(on), copyMs = median(share);
    std::printf("\nPer image (median of %d batches):\n", kRuns);
    std::printf("  tjbench decode+encode (floor)       %7.1f ms\n", tj);
    std::printf("  Stampwell, metadata copy off        %7.1f ms   %.2fx floor\n", offMs, offMs / tj);
    std::printf("  Stampwell, metadata copy on         %7.1f ms   %.2fx floor   (exiftool %.1f ms, %.0f%%; its start"
                " %.0f ms once per batch is in it)\n",
                onMs, onMs / tj, copyMs, 100 * copyMs / onMs, median(first));
    std::printf("  ImageMagick 6 convert + exiftool    %7.1f ms   %.2fx floor   ours %.1fx faster (copy on)\n", im,
                im / tj, im / onMs);

    // Every core against one, and against xargs -P<cores>.
    const int cores = platform::usableCpuCount();
    double oneCore[2] = {-1, -1};
    for (int copy = 0; copy < 2; ++copy) {
        // The program starts itself under taskset, since the children and threads of a pinned
        // process inherit its one core. Index 0 holds the run without the copy, index 1 the run
        // with it.
        const auto r = platform::runProcessDirect(
            QStringLiteral("taskset"), {"-c", "0", QCoreApplication::applicationFilePath(), "--batch-child", corpus.folder,
                                        corpus.logo, dataFolder, dir.filePath(QStringLiteral("out-one")), copy ? "copy" : "off"});
        oneCore[copy] = QString::fromLatin1(r.standardOutput).trimmed().toDouble();
    }
    const QString marks = marksOverlay(dir, corpus);
    const double convertX = xargsMsPerImage(
        corpus, dir, QStringLiteral("out-xargs-convert"),
        QStringLiteral("convert \"$1\" -font DejaVu-Sans -fill 'rgba(255,255,255,0.86)' -pointsize 96 -gravity southeast "
                       "-annotate +20+20 'Stampwell 2024' -fill 'rgba(255,255,255,0.63)' -pointsize 72 -gravity center "
                       "-annotate 330x330+0+0 'harbour proofs' '(' '%1' -resize %2x ')' -gravity northwest -geometry +10+10 "
                       "-composite -quality %3 \"$out\"")
            .arg(corpus.logo).arg(kWidth / 4).arg(kQuality),
        cores);
    const double vipsX = xargsMsPerImage(corpus, dir, QStringLiteral("out-xargs-vips"),
                                         QStringLiteral("vips composite2 \"$1\" '%1' \"$out[Q=%2]\" over").arg(marks).arg(kQuality),
                                         cores);
    // The floor if the work divided perfectly: 80 ms on 8 cores would be 10 ms per image.
    const double perCore = tj / cores;
    std::printf("\nEvery core (%d) against one, floor / cores = %.1f ms:\n", cores, perCore);
    std::printf("  all cores, copy off                 %7.1f ms   %.2fx (floor / cores)\n", offMs, offMs / perCore);
    std::printf("  all cores, copy on                  %7.1f ms   %.2fx (floor / cores)\n", onMs, onMs / perCore);
    std::printf("  one core, copy off                  %7.1f ms   %.2fx floor\n", oneCore[0], oneCore[0] / tj);
    std::printf("  one core, copy on                   %7.1f ms   %.2fx floor\n", oneCore[1], oneCore[1] / tj);
    std::printf("  xargs -P%d convert + exiftool        %7.1f ms   ours %.2fx faster (copy on)\n", cores, convertX,
                convertX / onMs);
    std::printf("  xargs -P%d vips composite + exiftool %7.1f ms   ours %.2fx faster (copy on)\n", cores, vipsX,
                vipsX / onMs);

    // The memory corpus: the same files again and again under new names.
    const QString many = dir.filePath(QStringLiteral("many"));
    QDir().mkpath(many);
    // QFile::link makes symbolic links here, so a large batch takes hardly any disk space. The
    // remainder starts the corpus over, and the numbers are padded to four digits, as in
    // P0007.jpg.
    for (int i = 0; i < memoryFiles; ++i)
        QFile::link(corpus.files[i % corpus.files.size()], many + QStringLiteral("/P%1.jpg").arg(i, 4, 10, QLatin1Char('0')));
    // Four bytes a pixel, about 46 MB for each picture; on 8 cores the bound printed below is 9 *
    // 2.5 * 45.8, about 1031 MB.
    const double decodedMb = kWidth * double(kHeight) * 4 / (1024 * 1024);
    std::printf("\nMemory over a %d-file batch (decoded picture %.0f MB; with %d files in flight the bound is"
                " (%d + 1) x 2.5 pictures = %.0f MB):\n",
                memoryFiles, decodedMb, cores, cores, (cores + 1) * 2.5 * decodedMb);
    // These words go to the child as they are, and only "copy" switches the copying on there.
    for (const char* mode : {"off", "copy"}) {
        const QString out = dir.filePath(QStringLiteral("out-many-%1").arg(QString::fromLatin1(mode)));
        QDir(out).removeRecursively();
        QDir().mkpath(out);
        // A new process per mode, so memory kept from one batch cannot raise the idle size of the
        // next.
        const auto r = platform::runProcessDirect(QCoreApplication::applicationFilePath(),
                                                  {"--memory-child", many, corpus.logo, dataFolder, out, mode});
        const QStringList fields = QString::fromLatin1(r.standardOutput).trimmed().split(QLatin1Char(' '));
        // Idle and peak are the least a finished child prints; with fewer fields the mode is
        // skipped, not shown as zeros.
        if (fields.size() < 2) {
            std::printf("  %s: no answer\n", mode);
            continue;
        }
        const double idle = fields[0].toDouble() / 1024, peak = fields[1].toDouble() / 1024;
        std::printf("  copy %-4s idle %6.0f MB  peak above idle %6.0f MB = %.1fx picture;  resident at file",
                    mode[0] == 'o' ? "off" : "on", idle, peak - idle, (peak - idle) / decodedMb);
        // The first two fields were idle and peak; the rest are position:size pairs.
        for (int i = 2; i < fields.size(); ++i) {
            const QStringList pair = fields[i].split(QLatin1Char(':'));
            std::printf(" %s: %.0f", qPrintable(pair[0]), pair[1].toDouble() / 1024);
        }
        std::printf(" MB\n");
        // Removed at once, so the outputs of both modes never fill the disk together.
        QDir(out).removeRecursively();
    }
    return 0;
}
