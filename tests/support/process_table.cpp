/*
 * Reads Linux's /proc to find the processes below a given one and to tell later whether they still
 * run. descendantsOf records each pid with its start time, and stillRunning reads the same file
 * again and compares. eventually polls a condition for tests that wait on such changes.
 */
#include "support/process_table.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QThread>

namespace testing_support {

namespace {

struct Stat {
    qint64 parent = 0;
    qint64 startTime = 0;
    char state = 0;
};

// /proc/<pid>/stat: the fields after the command's closing parenthesis are
// the state (3), the parent (4), ... the start time (22).
bool readStat(qint64 pid, Stat& stat)
{
    QFile file(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray text = file.readAll();
    // The command may itself hold blanks and parentheses, so only the last one ends it.
    const qsizetype close = text.lastIndexOf(')');
    if (close < 0)
        return false;
    // Skipping the parenthesis and the blank makes fields[0] field 3, so field n sits at n - 3:
    // the start time, 22, at 19.
    const QList<QByteArray> fields = text.mid(close + 2).split(' ');
    if (fields.size() < 20)
        return false;
    stat.state = fields[0].isEmpty() ? 0 : fields[0][0];
    stat.parent = fields[1].toLongLong();
    stat.startTime = fields[19].toLongLong();
    return true;
}

QString commandLineOf(qint64 pid)
{
    QFile file(QStringLiteral("/proc/%1/cmdline").arg(pid));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QByteArray text = file.readAll();
    text.replace('\0', ' ');
    return QString::fromLocal8Bit(text).trimmed();
}

} // namespace

QList<ProcessEntry> descendantsOf(qint64 pid)
{
    QList<std::pair<qint64, Stat>> all;
    for (const QString& name : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
        bool number = false;
        const qint64 p = name.toLongLong(&number);
        Stat stat;
        // A process that ended since the listing cannot be read and is left out.
        if (number && readStat(p, stat))
            all.append({p, stat});
    }
    QList<ProcessEntry> found;
    QList<qint64> parents{pid};
    // Breadth first over one snapshot: children come before grandchildren, and pid itself is not
    // in the result.
    while (!parents.isEmpty()) {
        const qint64 parent = parents.takeFirst();
        for (const auto& [p, stat] : all) {
            if (stat.parent == parent) {
                found.append({p, stat.startTime, commandLineOf(p)});
                parents.append(p);
            }
        }
    }
    return found;
}

bool stillRunning(const ProcessEntry& process)
{
    Stat stat;
    return readStat(process.pid, stat) && stat.startTime == process.startTime && stat.state != 'Z' && stat.state != 'X';
}

bool eventually(const std::function<bool()>& done)
{
    const QDeadlineTimer deadline(60000);
    for (;;) {
        if (done())
            return true;
        // Checked after done, so done is called at least once.
        if (deadline.hasExpired())
            return false;
        QThread::msleep(5);
    }
}

} // namespace testing_support
