#pragma once
// Helpers shared by the tests.
#include <QByteArray>
#include <QColor>
#include <QSize>
#include <QString>

namespace testing_support {

// The folder of committed fixtures (tests/fixtures).
QString fixture(const QString& name);
// A fresh empty folder below the test run's temporary folder.
QString freshFolder(const QString& hint = QStringLiteral("t"));
QByteArray readAll(const QString& path);
void writeAll(const QString& path, const QByteArray& bytes);
// A JPEG of a diagonal gradient, so that every mark drawn on it shows;
// throws when it cannot be written.
void writeGradientJpeg(const QString& path, QSize size, QColor from, QColor to, int quality = 90);

// Called by the test mains before the Qt application exists.
void isolateEnvironment();

} // namespace testing_support

// Makes every write of this process fail past a few bytes while it lives, the
// way a full disk would (works for root too, unlike file permissions).
class FileSizeLimit {
public:
    explicit FileSizeLimit(long bytes);
    ~FileSizeLimit();
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    unsigned long long previousSoft_ = 0;
    void (*previousHandler_)(int) = nullptr;
};
