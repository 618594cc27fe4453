// The tagged-text reader on hostile setup files of the largest size the
// program reads (16 MiB), and on a well-formed one of that size, through the
// start-up path: file read, then the reader loop. Each shape runs in its own
// process so that its peak memory is its own. The per-name search the reader
// used to do runs beside it on small files, for the ratio.
//
//   tagged_text_bench [repeats [shape]]     shape: 1 to 7 runs that one alone
#include "settings/tagged_text.h"
#include "settings/text_files.h"
#include "timing.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <optional>
#include <random>
#include <sys/resource.h>
#include <ctime>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

constexpr qsizetype kLargest = 16 * 1024 * 1024;

// Appends piece(0), piece(1) and so on until the text is long enough, then cuts it to exactly size
// bytes, so the last piece may end in the middle of a tag. With "<n0>x", "<n1>x", "<n2>x" and size
// 12 the result is "<n0>x<n1>x<n". The 64 spare bytes leave room for the overshoot of the short
// pieces without another allocation.
QByteArray filled(const std::function<QByteArray(int)>& piece, qsizetype size)
{
    QByteArray text;
    text.reserve(size + 64);
    for (int i = 0; text.size() < size; ++i)
        text += piece(i);
    text.truncate(size);
    return text;
}

struct Shape {
    const char* name;
    // Has to return exactly the number of bytes asked for, because runShape compares the count
    // written with kLargest.
    std::function<QByteArray(qsizetype)> make;
};

// The order matters: the command line counts these from 1, and the comparison at the end of main
// takes the first one.
const Shape kShapes[] = {
    {"different names, no closing tags",
     [](qsizetype size) { return filled([](int i) { return "<n" + QByteArray::number(i) + ">x"; }, size); }},
    {"one name, no closing tags", [](qsizetype size) { return filled([](int) { return QByteArray("<a>x"); }, size); }},
    {"closing tags only, all different",
     [](qsizetype size) { return filled([](int i) { return "</n" + QByteArray::number(i) + ">"; }, size); }},
    {"\"</\" throughout, one \">\" at the end",
     [](qsizetype size) { return filled([](int) { return QByteArray("</"); }, size - 1) + '>'; }},
    {"half a long name, then \"</\" throughout",
     [](qsizetype size) {
         // The two halves add up for an even size: 8,388,607 + 1 + 8,388,607 + 1 is 16,777,216
         // bytes.
         return QByteArray(size / 2 - 1, 'x') + '>' + filled([](int) { return QByteArray("</"); }, size / 2 - 1) + '>';
     }},
    {"random \"<\", \">\", \"/\", letters",
     [](qsizetype size) {
         // A fixed seed gives the same text in each run, so timings can be compared.
         std::mt19937 random(1);
         // Eight characters and a closing null; the remainder by 8 below never reaches the null.
         const char alphabet[] = "<>/aAb \r";
         QByteArray text(size, ' ');
         for (char& c : text)
             c = alphabet[random() % 8];
         return text;
     }},
    {"well-formed elements",
     [](qsizetype size) {
         return filled([](int i) { return "<W1Text>photo " + QByteArray::number(i) + " by me</W1Text>\r"; }, size);
     }},
};

// The reader loop with a fresh search for every closing tag, as before.
int perNameSearchPairs(const QString& text)
{
    // For "<a>x</a>", q is 3 and the name is "a", which leaves "x</a>". The closing tag is found
    // at 1, so p is 2 and the cut is 1 + 1 + 3 = 5 characters, which leaves nothing after one
    // pair.
    int pairs = 0;
    QString rest = text;
    for (;;) {
        rest = rest.trimmed();
        if (!rest.contains(QLatin1Char('<')))
            return pairs;
        const qsizetype q = rest.indexOf(QLatin1Char('>')) + 1;
        // With q at 1 the length would be -1, which mid reads as "to the end", so short cases get
        // an empty name instead.
        const QString name = q <= 2 ? QString() : rest.mid(1, q - 2);
        rest = rest.mid(q);
        // A name that is never closed makes this search run through the whole rest, once per
        // opening tag, so the time grows with the square of the text's length.
        const qsizetype p = rest.indexOf(QStringLiteral("</") + name + QLatin1Char('>'), 0, Qt::CaseInsensitive) + 1;
        // At least three characters go in each round, even when no closing tag or no ">" was
        // found, so the loop comes to an end.
        rest = rest.mid(name.size() + (p <= 1 ? 0 : p - 1) + 3);
        ++pairs;
    }
}

// On a busy machine the wall clock also counts the waits for a processor.
double cpuMs()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

long peakKilobytes()
{
    // This is a high-water mark that never falls within a process, so a second shape in the same
    // process could not show a smaller peak.
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

void runShape(const Shape& shape, const QString& folder, int repeats)
{
    const QString path = folder + QStringLiteral("/hostile.swlss");
    {
        // The inner block closes the file, and so writes out its buffer, before it is read back.
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(shape.make(kLargest)) != kLargest)
            std::exit(1);
    }
    // Taken after the text was made and written, so it shows how much of the final peak was
    // already there before the reader started.
    const long before = peakKilobytes();
    std::vector<double> times, cpuTimes;
    long pairs = 0;
    for (int r = 0; r < repeats; ++r) {
        const double cpuStart = cpuMs();
        times.push_back(bench::elapsedMs([&] {
            const std::optional<QString> text = settings::readTextFile(path);
            if (!text)
                std::exit(1);
            // Reset in each repeat, so the printed count is that of one pass and not a sum.
            pairs = 0;
            settings::readTaggedText(*text, [&](const QString&, const QString&) { ++pairs; });
        }));
        cpuTimes.push_back(cpuMs() - cpuStart);
    }
    std::printf("%-42s %8.1f ms (%7.1f ms CPU) %8ld pairs %5ld MB peak (%ld before)\n", shape.name,
                bench::median(times), bench::median(cpuTimes), pairs, peakKilobytes() / 1024, before / 1024);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    // Text that is not a number gives 0 from atoi, which is raised to one repeat.
    const int repeats = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;
    const int only = argc > 2 ? std::atoi(argv[2]) : 0;
    QTemporaryDir folder;
    if (!folder.isValid())
        return 1;

    std::printf("16 MiB setup files, file read and reader loop, median of %d:\n", repeats);
    for (const Shape& shape : kShapes) {
        if (only > 0 && &shape != &kShapes[only - 1])
            continue;
        // Output still in the buffer would be copied into the child by fork and printed twice.
        std::fflush(stdout);
        const pid_t child = fork();
        if (child == 0) {
            runShape(shape, folder.path(), repeats);
            std::fflush(stdout);
            // Ends the child without returning from main, where the destructor of its copy of
            // QTemporaryDir would delete the folder that later shapes need. _exit does not write
            // out stdio buffers, hence the flush before it.
            _exit(0);
        }
        int status = 0;
        waitpid(child, &status, 0);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
            std::printf("%-40s failed\n", shape.name);
    }

    if (only > 0)
        return 0;
    std::printf("\nDifferent names without closing tags: this reader against a fresh search per name:\n");
    // Each size is four times the one before, so a cost that grows with the square shows as about
    // sixteen times the time.
    for (const qsizetype size : {16 * 1024, 64 * 1024, 256 * 1024}) {
        const QString text = QString::fromLatin1(kShapes[0].make(size));
        int ours = 0, theirs = 0;
        const double fast =
            bench::elapsedMs([&] { settings::readTaggedText(text, [&](const QString&, const QString&) { ++ours; }); });
        const double slow = bench::elapsedMs([&] { theirs = perNameSearchPairs(text); });
        // The lower limit of 0.001 ms prevents a division by zero. Both counts are compared
        // because the times mean little if the two readers split the text differently.
        std::printf("%4lld KiB: %8.2f ms against %9.1f ms (%.0f times), %d pairs each%s\n", (long long)(size / 1024), fast,
                    slow, slow / std::max(fast, 0.001), ours, ours == theirs ? "" : " (pairs differ!)");
    }
    return 0;
}
