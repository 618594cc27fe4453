#include <QCoreApplication>
#include <cstdio>
#include <cstring>

int main(int argc, char** argv)
{
    if (argc > 1 && (std::strcmp(argv[1], "--version") == 0)) {
        std::printf("Stampwell %s\n", STAMPWELL_VERSION);
        return 0;
    }
    QCoreApplication app(argc, argv);
    std::printf("Stampwell %s\n", STAMPWELL_VERSION);
    return 0;
}
