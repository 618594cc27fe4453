// Times the kit's JPEG decode + encode of a 12- and a 24-megapixel photo
// against libjpeg-turbo's own tjbench (in-process, the floor) and against
// djpeg then cjpeg; then the kit's downscaling and quarter turn against Qt.
// The photos are drawn at run time into a temporary folder. Median of 5 runs.
#include "kit/kit.h"
#include "platform/process.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <algorithm>
#include <cmath>
#include "timing.h"

#include <cstdio>
#include <functional>
#include <vector>

namespace {

constexpr int kRuns = 5;
constexpr int kQuality = 85;

using bench::median;
using bench::elapsedMs;

double medianMs(const std::function<void()>& work)
{
    std::vector<double> times;
    for (int i = 0; i < kRuns; ++i)
        times.push_back(elapsedMs(work));
    return median(times);
}

// Photo-like content: smooth gradients, soft shapes, edges and a little grain,
// so the entropy coder has the kind of work a real photo gives it.
QImage drawPhoto(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    quint32 seed = 12345;
    for (int y = 0; y < height; ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        const double fy = double(y) / height;
        for (int x = 0; x < width; ++x) {
            const double fx = double(x) / width;
            seed = seed * 1664525u + 1013904223u;
            const int grain = int(seed >> 28) - 8;
            const double hill = 0.55 + 0.08 * std::sin(fx * 17.0) + 0.03 * std::sin(fx * 71.0);
            int r, g, b;
            if (fy < hill) {
                r = int(60 + 150 * fy);
                g = int(100 + 110 * fy);
                b = int(210 - 40 * fy);
            } else {
                const double shade = 0.7 + 0.3 * std::sin(fx * 240.0 + fy * 90.0);
                r = int((70 + 60 * fx) * shade);
                g = int((120 + 50 * fy) * shade);
                b = int(40 * shade);
            }
            row[x] = qRgb(std::clamp(r + grain, 0, 255), std::clamp(g + grain, 0, 255), std::clamp(b + grain, 0, 255));
        }
    }
    return image;
}

// tjbench compresses the PPM and decompresses the result, both in memory, for
// at least a second each; one frame of each is our floor.
double tjbenchMs(const QString& ppm)
{
    const auto r = platform::runProcess("tjbench", {ppm, QString::number(kQuality), "-subsamp", "420", "-bgrx",
                                                    "-benchtime", "1", "-warmup", "0.3", "-nowrite"});
    const QString out = QString::fromLocal8Bit(r.standardOutput);
    QRegularExpression fps(QStringLiteral("Frame rate:\\s+([0-9.]+) fps"));
    auto it = fps.globalMatch(out);
    double total = 0;
    int found = 0;
    while (it.hasNext()) {
        total += 1000.0 / it.next().captured(1).toDouble();
        ++found;
    }
    return found == 2 ? total : -1;
}

void benchJpeg(const QDir& dir, int width, int height)
{
    const QString tag = QString::number(width) + "x" + QString::number(height);
    const QString ppm = dir.filePath(tag + ".ppm");
    const QString jpg = dir.filePath(tag + ".jpg");
    const QString out = dir.filePath(tag + "-out.jpg");
    const QImage photo = drawPhoto(width, height);
    photo.convertToFormat(QImage::Format_RGB888).save(ppm, "PPM");
    // The input is what tjbench decodes: quality 85, 4:2:0, from cjpeg.
    platform::runProcess("cjpeg", {"-quality", QString::number(kQuality), "-outfile", jpg, ppm});

    kit::JpegExportOptions options;
    options.quality = kQuality;
    const double decode = medianMs([&] { kit::OpenAsJPEG(jpg); });
    const auto picture = kit::OpenAsJPEG(jpg);
    const double encode = medianMs([&] { kit::SaveAsJPEG(*picture, out, options); });
    const double kit = medianMs([&] {
        const auto p = kit::OpenAsJPEG(jpg);
        kit::SaveAsJPEG(*p, out, options);
    });
    std::vector<double> tj;
    for (int i = 0; i < kRuns; ++i)
        tj.push_back(tjbenchMs(ppm));
    const double floor = median(tj);
    const QString tmpPpm = dir.filePath(tag + "-tmp.ppm");
    const double pipe = medianMs([&] {
        platform::runProcess("djpeg", {"-outfile", tmpPpm, jpg});
        platform::runProcess("cjpeg", {"-quality", QString::number(kQuality), "-outfile", out, tmpPpm});
    });
    const double mp = width * double(height) / 1e6;
    std::printf("%-10s %5.1f MP  kit decode %7.1f ms  encode %7.1f ms  decode+encode %7.1f ms\n",
                qPrintable(tag), mp, decode, encode, kit);
    std::printf("%-10s          tjbench %7.1f ms   djpeg+cjpeg %7.1f ms   kit/tjbench %.2fx   kit/djpeg+cjpeg %.2fx\n",
                "", floor, pipe, kit / floor, kit / pipe);
}

void benchOperations(int width, int height)
{
    const auto picture = std::make_shared<platform::Picture>(drawPhoto(width, height));
    const double mp = width * double(height) / 1e6;
    const QImage& image = picture->image();
    const int bigW = width * 5 / 4, bigH = height * 5 / 4;
    const double ours = medianMs([&] { kit::Scale(*picture, 1200, 800); });
    const double qt = medianMs([&] { (void)image.scaled(1200, 800, Qt::IgnoreAspectRatio, Qt::SmoothTransformation); });
    const double up = medianMs([&] { kit::Scale(*picture, bigW, bigH); });
    const double qtUp = medianMs([&] { (void)image.scaled(bigW, bigH, Qt::IgnoreAspectRatio, Qt::SmoothTransformation); });
    const double turn = medianMs([&] { kit::Rotate90(*picture); });
    std::printf("%5.1f MP  scale to 1200x800: kit %6.1f ms, Qt smooth %6.1f ms;  enlarge 1.25x: kit %6.1f ms, Qt %6.1f ms;"
                "  quarter turn %6.1f ms\n",
                mp, ours, qt, up, qtUp, turn);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // An optional folder keeps the drawn photos for a look afterwards.
    QTemporaryDir temporary;
    const QDir dir(argc > 1 ? QString::fromLocal8Bit(argv[1]) : temporary.path());
    if (!dir.exists())
        return 1;
    std::printf("JPEG decode + encode, quality %d, 4:2:0, median of %d runs\n", kQuality, kRuns);
    benchJpeg(dir, 4240, 2832);
    benchJpeg(dir, 6000, 4000);
    std::printf("\nPicture operations, median of %d runs\n", kRuns);
    benchOperations(4240, 2832);
    benchOperations(6000, 4000);
    return 0;
}
