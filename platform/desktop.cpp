/*
 * Passes URLs and file paths to one replaceable sink, and requests to raise the windows to an
 * optional callback.
 */
#include "platform/desktop.h"

#include <QDesktopServices>
#include <QUrl>

namespace platform {

namespace {
OpenSink& sink()
{
    static OpenSink s = [](const QString& target) {
        // A leading slash marks a local path, which becomes a file URL instead of being parsed as
        // URL text.
        const QUrl url = target.startsWith(QLatin1Char('/')) ? QUrl::fromLocalFile(target) : QUrl(target);
        QDesktopServices::openUrl(url);
    };
    return s;
}
std::function<void()>& raiser()
{
    static std::function<void()> r;
    return r;
}
} // namespace

void openUrl(const QString& url) { sink()(url); }
void openFile(const QString& path) { sink()(path); }

OpenSink setOpenSink(OpenSink s)
{
    OpenSink previous = std::move(sink());
    sink() = std::move(s);
    return previous;
}

void bringToFront()
{
    // Nothing happens until a raiser is installed.
    if (raiser())
        raiser()();
}

void setBringToFront(std::function<void()> r) { raiser() = std::move(r); }

} // namespace platform
