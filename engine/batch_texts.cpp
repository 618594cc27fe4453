/*
 * Turns a batch's counts and elapsed milliseconds into the English sentences shown while it runs
 * and after it ends. Everything comes from the arguments and no state is kept, so calls may come
 * in any order. The time left is rounded more coarsely as it grows: to five seconds, then to whole
 * minutes, then to five minutes past the hour.
 */
#include "engine/batch_texts.h"

#include <QFileInfo>
#include <cmath>

namespace engine {

namespace {

// The time left is said only once this many photos have set the pace.
constexpr int kPacePhotos = 3;
// A batch shorter than this that went well needs no summary.
constexpr qint64 kShortBatchMs = 5000;
// The summary names this many photos, then counts the rest.
constexpr int kNamesShown = 5;

QString counted(qint64 n, const char* one, const char* many)
{
    return n == 1 ? QString::fromLatin1(one) : QString::fromLatin1(many).arg(n);
}

QString hoursAndMinutes(qint64 minutes)
{
    // Past the hour, to five minutes: the pace is no finer than that.
    qint64 hours = minutes / 60;
    // Adding 2 before the integer division rounds to the nearest five: 62 minutes leave 0 and 63
    // leave 5. 118 minutes give 58 + 2 = 60, which is carried below into 2 hours.
    qint64 rest = (minutes % 60 + 2) / 5 * 5;
    if (rest == 60) {
        ++hours;
        rest = 0;
    }
    const QString h = counted(hours, "1 hour", "%1 hours");
    return rest == 0 ? h : h + QLatin1Char(' ') + counted(rest, "1 minute", "%1 minutes");
}

} // namespace

QString photoOfText(int position, int count)
{
    return QStringLiteral("Photo %1 of %2").arg(position).arg(count);
}

QString timeLeftText(int done, int count, qint64 elapsedMs)
{
    if (done < kPacePhotos || done >= count || elapsedMs < 0)
        return {};
    // The photos left at the mean time per photo: 10 of 40 done in 60000 ms gives 60 * 30 / 10 =
    // 180 seconds, said as "About 3 minutes left".
    const double seconds = double(elapsedMs) / 1000.0 * double(count - done) / double(done);
    if (seconds < 10)
        return QStringLiteral("A few seconds left");
    const qint64 fives = std::llround(seconds / 5) * 5;
    if (fives < 60)
        return QStringLiteral("About %1 seconds left").arg(fives);
    // Reached from 57.5 seconds up, where fives becomes 60, so minutes is at least 1.
    const qint64 minutes = std::llround(seconds / 60);
    if (minutes < 60)
        return counted(minutes, "About a minute left", "About %1 minutes left");
    return QStringLiteral("About %1 left").arg(hoursAndMinutes(minutes));
}

QString summaryText(const BatchTally& tally)
{
    QString written = tally.written == 0 ? QStringLiteral("No photos")
                                         : counted(tally.written, "1 photo", "%1 photos");
    written += QStringLiteral(" written to “%1”").arg(tally.output);
    QString text = written;
    if (tally.stopped) {
        // The words now follow a colon, so "No photos" becomes "no photos"; a leading digit stays
        // as it is.
        written.front() = written.front().toLower();
        text = QStringLiteral("Stopped at photo %1 of %2: ").arg(tally.reached).arg(tally.count) + written;
    }
    if (!tally.named.isEmpty()) {
        QStringList names;
        for (const QString& path : tally.named.mid(0, kNamesShown))
            names << QFileInfo(path).fileName();
        QString list = names.join(QStringLiteral(", "));
        if (tally.named.size() > kNamesShown)
            list += QStringLiteral(" and %1 more").arg(tally.named.size() - kNamesShown);
        // The list goes in last: a file name holding "%1" would be filled in by any later arg.
        text += QStringLiteral("; %1 named: %2").arg(tally.named.size()).arg(list);
    }
    return text + QLatin1Char('.');
}

bool summaryWanted(const BatchTally& tally, qint64 elapsedMs)
{
    return tally.stopped || !tally.named.isEmpty() || elapsedMs > kShortBatchMs;
}

} // namespace engine
