#include "app/build_settings.h"
#include "support/local_http_server.h"
#include "support/test_support.h"

#include <QApplication>
#include <cstdlib>
#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    testing_support::isolateEnvironment();
    // No test reaches a real server: no proxy, and the web service is a port
    // on 127.0.0.1 where nothing listens, so a test that forgets to point it
    // at its own server gets a refusal.
    for (const char* proxy : {"http_proxy", "https_proxy", "all_proxy", "HTTP_PROXY", "HTTPS_PROXY", "ALL_PROXY"})
        ::unsetenv(proxy);
    QApplication app(argc, argv);
    app::BuildSettings build = app::buildSettings();
    build.productSite = testing_support::closedSite();
    app::setBuildSettings(build);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
