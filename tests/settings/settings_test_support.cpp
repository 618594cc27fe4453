/*
 * Lowers the soft file-size limit of the whole process while one object lives, so that real writes
 * fail, then puts the old limit and the SIGXFSZ handler back.
 */
#include "settings_test_support.h"

#include <csignal>
#include <sys/resource.h>

FileSizeLimit::FileSizeLimit(long bytes)
{
    previousHandler_ = std::signal(SIGXFSZ, SIG_IGN); // a write past the limit then fails with EFBIG
    rlimit limit{};
    ::getrlimit(RLIMIT_FSIZE, &limit);
    previousSoft_ = limit.rlim_cur;
    limit.rlim_cur = rlim_t(bytes);
    ::setrlimit(RLIMIT_FSIZE, &limit);
}

FileSizeLimit::~FileSizeLimit()
{
    rlimit limit{};
    ::getrlimit(RLIMIT_FSIZE, &limit);
    limit.rlim_cur = rlim_t(previousSoft_);
    ::setrlimit(RLIMIT_FSIZE, &limit);
    std::signal(SIGXFSZ, previousHandler_);
}
