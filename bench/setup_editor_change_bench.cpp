// One change in the setup editor, through its handler to the repainted
// canvas (a step of the Text 1 rotation slider), median of 20, with text 1
// at "75% of Picture" turned 30 degrees, text 2 tiled, the frame shown and a
// picture mark: 24 megapixels at "50% of Picture" and at its own size, and a
// 600 x 400 mark for comparison; with a 24-megapixel sample image and its
// pixel width in text 1; the choosing of a 24-megapixel mark; and the
// largest canvas, with the renderer's share beside the editor's.
#include "editor/layout/watermark.h"
#include "engine/editor_rows.h"
#include "engine/prepared_mark.h"
#include "engine/renderer.h"
#include "photo_like.h"
#include "platform/dialogs.h"
#include "platform/msgbox.h"
#include "platform/special_folders.h"
#include "platform/ui/fonts.h"
#include "settings/app_core.h"
#include "settings/model.h"
#include "settings/picture_files.h"
#include "timing.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <cstdio>

namespace {

using editor::watermark;

QString writePicture(const QString& path, int width, int height, const char* format)
{
    bench::photoLike(width, height)->image().save(path, format, 85);
    return path;
}

void baseSetup(const QString& mark)
{
    using namespace WaterVars;
    W1Text = QStringLiteral("© Stampwell 2024");
    W1ScalePop = 3;
    W1Scale = true;
    W1Rotation = 30;
    W2Text = QStringLiteral("proof");
    w2tile = true;
    WiPath = mark;
    WIpicture = settings::openPictureAnyKind(platform::FolderItem(mark));
    WiScale = true;
    WiScalePop = 2;
    ShowFrame = true;
}

// Median of 20 slider steps, each to the repainted canvas.
double sliderStep(watermark* w)
{
    std::vector<double> runs;
    for (int i = 0; i < 20; ++i)
        runs.push_back(bench::elapsedMs([w, i] { w->Slider1()->setValue(100 + (i % 2)); }));
    return bench::median(runs);
}

double withEditor(const std::function<void()> setUp, const std::function<double(watermark*)>& measure)
{
    setUp();
    watermark* w = watermark::instance();
    QApplication::processEvents();
    const double ms = measure(w);
    delete w;
    QApplication::processEvents();
    return ms;
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    platform::setResourceFolder(QStringLiteral(STAMPWELL_BUILD_RESOURCES));
    platform::ui::installFonts();
    platform::MsgCapture quiet;
    QTemporaryDir folder;
    const QString big = writePicture(folder.filePath(QStringLiteral("mark24.jpg")), 6000, 4000, "JPEG");
    const QString small = writePicture(folder.filePath(QStringLiteral("mark600.jpg")), 600, 400, "JPEG");
    const QString samplePng = writePicture(folder.filePath(QStringLiteral("sample24.png")), 6000, 4000, "PNG");

    const auto fresh = [&](const QString& mark) {
        settings::resetModel();
        settings::appCore().KCr = QStringLiteral("\r");
        Prefs::appStoreFolder = platform::FolderItem(folder.path());
        settings::appCore().CreateLoadSettingXMLonOpen();
        baseSetup(mark);
    };

    const double big50 = withEditor([&] { fresh(big); }, sliderStep);
    const double bigOwn = withEditor([&] { fresh(big); WaterVars::WiScale = false; }, sliderStep);
    const double small50 = withEditor([&] { fresh(small); }, sliderStep);
    const double smallOwn = withEditor([&] { fresh(small); WaterVars::WiScale = false; }, sliderStep);
    // The same drawn text without a sample, so only the sample's reading differs.
    const double noSample = withEditor([&] { fresh(small); WaterVars::W1Text = QStringLiteral("6000 px"); }, sliderStep);
    const double withSample = withEditor(
        [&] {
            fresh(small);
            WaterVars::W1Text = QStringLiteral("<!--BriskoImgWidth--> px");
            Prefs::defaultImagePath = samplePng;
        },
        sliderStep);

    // Choosing the 24-megapixel mark: decode, thumbnail, first preview.
    const double choose = withEditor([&] { fresh(small); }, [&](watermark* w) {
        platform::DialogRunners runners;
        runners.openFile = [&](const platform::OpenFileRequest&) { return big; };
        platform::ScopedDialogs answer(std::move(runners));
        return bench::elapsedMs([w] { w->imgSelectButton()->Push(); });
    });

    // The largest canvas: the whole change, and the renderer's drawing alone.
    double largest = 0, drawing = 0;
    withEditor([&] { fresh(big); }, [&](watermark* w) {
        w->setSize(2000, 2000);
        QApplication::processEvents();
        largest = sliderStep(w);
        // The preview's own setup and prepared mark, as its render gets them.
        settings::Setup setup = w->previewCopy();
        const int edge = 2 * (setup.frame.Frame_border_width + setup.frame.Matte_width);
        const int width = w->Canvas1()->Width() - edge;
        const int height = w->Canvas1()->Height() - edge;
        engine::PreparedMark mark;
        mark.apply(setup.water, width);
        std::vector<double> runs;
        for (int i = 0; i < 20; ++i) {
            platform::PicturePtr blank = platform::Picture::create(width, height);
            runs.push_back(bench::elapsedMs([&] { engine::renderSetup(std::move(blank), setup, {}, 1); }));
        }
        drawing = bench::median(runs);
        return 0.0;
    });

    std::printf("| case | ms |\n|---|---|\n");
    std::printf("| slider step, 400x200, 24 MP mark at 50%% of picture | %.1f |\n", big50);
    std::printf("| slider step, 400x200, 24 MP mark at its own size | %.1f |\n", bigOwn);
    std::printf("| slider step, 400x200, 600x400 mark at 50%% of picture | %.1f |\n", small50);
    std::printf("| slider step, 400x200, 600x400 mark at its own size | %.1f |\n", smallOwn);
    std::printf("| slider step, text 1 \"6000 px\", no sample | %.1f |\n", noSample);
    std::printf("| slider step, text 1 \"<!--BriskoImgWidth--> px\", 24 MP PNG sample (draws \"6000 px\") | %.1f |\n", withSample);
    std::printf("| choosing a 24 MP JPEG mark (decode, thumbnail, preview) | %.1f |\n", choose);
    std::printf("| slider step, 1800x1720, 24 MP mark at 50%% | %.1f |\n", largest);
    std::printf("| the renderer's drawing alone at 1800x1720 | %.1f |\n", drawing);
    std::printf("| the editor's own work at 1800x1720 | %.1f (%.0f%% of the drawing) |\n", largest - drawing,
                drawing > 0 ? 100 * (largest - drawing) / drawing : 0);
    return 0;
}
