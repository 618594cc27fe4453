// Watermark texts of 200,000 and 2,000,000 characters on a 12-megapixel
// photo: the texts' set-up alone, and a whole render (set-up included).
// Two kinds of text: sentences, and one run without a space (a word that
// must be cut into many lines when the text is measured); each at its own
// size and scaled to the picture (the factory default), plain and with a
// bevel (five drawings of the text). A plain timed driver: one run per case,
// seconds. Arguments: a length and a text to repeat, to run one kind only.
#include "engine/render_context.h"
#include "engine/renderer.h"
#include "engine/text_setup.h"
#include "photo_like.h"
#include "settings/app_core.h"
#include "settings/model.h"
#include "timing.h"

#include <QGuiApplication>
#include <cstdio>
#include <cstdlib>
#include <utility>
#include <vector>

namespace {

QString repeated(const QString& unit, qsizetype length)
{
    QString text;
    text.reserve(length + unit.size());
    while (text.size() < length)
        text += unit;
    text.truncate(length);
    return text;
}

void setUpJob(const QString& text, bool scaled, bool bevel)
{
    settings::resetModel();
    settings::appCore().XAvailable = true;
    settings::appCore().CreateLoadSettingXMLonOpen();
    WaterVars::W1Text = text;
    WaterVars::W1Scale = scaled;
    WaterVars::W1Bevel = bevel;
}

void run(const platform::PicturePtr& photo, const char* kind, const QString& text)
{
    for (const auto& [scaled, bevel] : {std::pair(true, false), std::pair(false, false), std::pair(true, true),
                                        std::pair(false, true)}) {
        setUpJob(text, scaled, bevel);
        engine::RenderContext ctx;
        ctx.setup = settings::currentSetup();
        ctx.W = photo->Width();
        ctx.H = photo->Height();
        const double setUp = bench::elapsedMs([&] { engine::setUpTexts(ctx); });
        const double render = bench::elapsedMs([&] { WaterVars::WaterMarkImg(photo); });
        std::printf("%-10s %-10lld %-7s %-6s %9.2f %9.2f\n", kind, static_cast<long long>(text.size()),
                    scaled ? "yes" : "no", bevel ? "yes" : "no", setUp / 1000, render / 1000);
        std::fflush(stdout);
    }
}

} // namespace

int main(int argc, char** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QGuiApplication app(argc, argv);
    const platform::PicturePtr photo = bench::photoLike(4000, 3000);
    std::printf("%-10s %-10s %-7s %-6s %9s %9s\n", "text", "chars", "scaled", "bevel", "set-up s", "render s");
    if (argc > 2) {
        run(photo, "given", repeated(QString::fromUtf8(argv[2]), std::atoll(argv[1])));
        return 0;
    }
    for (const qsizetype length : {200000, 2000000}) {
        run(photo, "sentences", repeated(QStringLiteral("Copyright Stampwell photographs, all rights reserved. "), length));
        run(photo, "no spaces", repeated(QStringLiteral("x"), length));
    }
    return 0;
}
