/*
 * Gives the tests scratch folders, small file helpers and a way to make writes fail. freshFolder
 * and isolateEnvironment share one temporary folder per process, so outputs and the redirected
 * home lie under the same root. An unreadable file comes back as empty bytes, while a failed write
 * throws.
 */
#include "support/test_support.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QTemporaryDir>
#include <atomic>
#include <csignal>
#include <cstdlib>
#include <stdexcept>
#include <sys/resource.h>

namespace testing_support {

namespace {
QTemporaryDir& runFolder()
{
    // Made at the first call and removed with its contents when the static is destroyed at normal
    // exit.
    static QTemporaryDir dir(QDir::tempPath() + QStringLiteral("/stampwell-test-XXXXXX"));
    return dir;
}
} // namespace

QString fixture(const QString& name)
{
    return QStringLiteral(STAMPWELL_FIXTURES) + QLatin1Char('/') + name;
}

void writeGradientJpeg(const QString& path, QSize size, QColor from, QColor to, int quality)
{
    QImage image(size, QImage::Format_RGB32);
    QPainter p(&image);
    QLinearGradient g(0, 0, size.width(), size.height());
    g.setColorAt(0, from);
    g.setColorAt(1, to);
    p.fillRect(image.rect(), g);
    // Painting must be finished before the image is saved.
    p.end();
    if (!image.save(path, "JPEG", quality))
        throw std::runtime_error("cannot write the test photo " + path.toStdString());
}

QString freshFolder(const QString& hint)
{
    static std::atomic<int> counter{0};
    // One counter serves all hints, so equal hints never collide: "out" twice gives out1, then
    // out2.
    const QString path = runFolder().path() + QStringLiteral("/") + hint + QString::number(++counter);
    if (!QDir().mkpath(path))
        throw std::runtime_error("cannot make a test folder");
    return path;
}

QByteArray readAll(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

void writeAll(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
        throw std::runtime_error("cannot write a test file");
}

void isolateEnvironment()
{
    // Nothing a test does may touch the real user's files.
    const QByteArray home = QFile::encodeName(runFolder().path() + QStringLiteral("/home"));
    QDir().mkpath(QFile::decodeName(home) + QStringLiteral("/.local/share"));
    ::setenv("HOME", home.constData(), 1);
    ::setenv("XDG_DATA_HOME", (home + "/.local/share").constData(), 1);
    // A platform chosen by the caller stays, such as a real display for screenshots.
    if (!std::getenv("QT_QPA_PLATFORM"))
        ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
}

} // namespace testing_support

FileSizeLimit::FileSizeLimit(long bytes)
{
    // Ignored before the limit drops, since the signal's default action ends the process.
    previousHandler_ = std::signal(SIGXFSZ, SIG_IGN); // a write past the limit then fails with EFBIG
    rlimit limit{};
    ::getrlimit(RLIMIT_FSIZE, &limit);
    previousSoft_ = limit.rlim_cur;
    // Only the soft limit changes; the hard one stays, so the destructor may raise it again
    // without privileges.
    limit.rlim_cur = rlim_t(bytes);
    ::setrlimit(RLIMIT_FSIZE, &limit);
}

FileSizeLimit::~FileSizeLimit()
{
    rlimit limit{};
    ::getrlimit(RLIMIT_FSIZE, &limit);
    // The limit goes back before the handler, so no write meets the low limit with the signal
    // active.
    limit.rlim_cur = rlim_t(previousSoft_);
    ::setrlimit(RLIMIT_FSIZE, &limit);
    std::signal(SIGXFSZ, previousHandler_);
}
