// Renders a few watermarked examples as PNG files into a folder (default
// /tmp/stampwell-examples), for looking at by eye: both drawing modes, each
// text effect, tiling, edge bands and each kind of frame. A photo file given
// after the folder is used instead of the synthetic one.
#include "engine/renderer.h"
#include "kit/kit.h"
#include "photo_like.h"
#include "settings/app_core.h"
#include "settings/model.h"

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <cstdio>
#include <cstdlib>
#include <functional>

namespace {

// A logo on a white background: a dark disc and a lighter ring.
platform::PicturePtr logo(int size)
{
    // The picture is twice as wide as it is high. With size 80 it is 160 by 80: the disc fills x 8
    // to 72 in the left half, and the orange bar fills x 88 to 152 in the right half, between y 24
    // and 48.
    auto mark = platform::Picture::create(size * 2, size);
    QPainter painter(&mark->image());
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(QColor(30, 50, 90));
    painter.setPen(Qt::NoPen);
    painter.drawEllipse(QRectF(size * 0.1, size * 0.1, size * 0.8, size * 0.8));
    painter.setBrush(QColor(200, 120, 40));
    painter.drawRect(QRectF(size * 1.1, size * 0.3, size * 0.8, size * 0.4));
    return mark;
}

// A frame image with four different corners and patterned edges, so the
// nine pieces can be told apart.
platform::PicturePtr frameImage()
{
    auto frame = platform::Picture::create(120, 90);
    QImage& image = frame->image();
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            // Pixels with the same x + y share a colour, so the bands run diagonally and cross all
            // four edges at a slant. Sums 0 to 3 divide to 0 and give the dark brown, 4 to 7
            // divide to 1 and give the light one, and so on.
            const bool stripe = ((x + y) / 4) % 2 == 0;
            image.setPixel(x, y, stripe ? qRgb(120, 80, 40) : qRgb(200, 160, 90));
        }
    QPainter painter(&image);
    // The order is top left, top right, bottom left, bottom right. Each square is 20 pixels wide,
    // so in a 120 by 90 picture the far ones start at x 100 and y 70; a change of the picture size
    // has to move them too.
    const QColor corners[4] = {Qt::red, Qt::green, Qt::blue, Qt::magenta};
    painter.fillRect(0, 0, 20, 20, corners[0]);
    painter.fillRect(100, 0, 20, 20, corners[1]);
    painter.fillRect(0, 70, 20, 20, corners[2]);
    painter.fillRect(100, 70, 20, 20, corners[3]);
    return frame;
}

// Puts the shared settings back to one known state before an example changes them, so that nothing
// set by the example before it carries over. The assignments come after the reset and the loading
// of settings, so they hold whatever those two calls leave behind.
void baseSetup()
{
    settings::resetModel();
    settings::appCore().XAvailable = true;
    settings::appCore().CreateLoadSettingXMLonOpen();
    using namespace WaterVars;
    W1Text = "© Stampwell 2024";
    W1Size = 14;
    W1Color = settings::Color::RGB(250, 250, 250);
    W2Text = "all rights reserved";
    W2Size = 14;
    W2Position = 5; // Lower Center
    W2ScalePop = 2;
    W2Color = settings::Color::RGB(255, 220, 0);
}

// Only writes the global frame settings; the frame is drawn when WaterMarkImg next runs. The
// opacity goes into Frame_transparency unchanged.
void rectangleFrame(int borderWidth, int matteWidth, int opacity, settings::Color border, settings::Color matte)
{
    WaterVars::ShowFrame = true;
    FrameVars::Frame_Type = 0;
    FrameVars::Frame_border_width = borderWidth;
    FrameVars::Matte_width = matteWidth;
    FrameVars::Frame_transparency = opacity;
    FrameVars::Frame_border_color = border;
    FrameVars::Matte_color = matte;
}

// Both image frame examples use the same picture and widths and differ in the stretched flag, so a
// difference between their frames comes from that flag.
void imageFrame(bool stretched)
{
    WaterVars::ShowFrame = true;
    FrameVars::Frame_Type = 1;
    FrameVars::single_image_scaleup = stretched;
    FrameVars::Single_image_frame = frameImage();
    FrameVars::Frame_border_width = 30;
    FrameVars::Matte_width = 10;
}

struct Example {
    // Becomes the file name, so it has to be unique or a later example would overwrite an earlier
    // one. Names with t_ belong to the examples that set W1Type, names with b_ to those that leave
    // it as baseSetup does.
    const char* name;
    std::function<void()> setUp;
};

} // namespace

int main(int argc, char** argv)
{
    // The last argument, 0, keeps a platform the user has already chosen. The variable has to be
    // set before the application object is built, because that is when Qt picks its platform
    // plugin.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QGuiApplication app(argc, argv);
    const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("/tmp/stampwell-examples");
    QDir().mkpath(folder);
    const platform::PicturePtr photo =
        argc > 2 ? kit::OpenAsPicture(QString::fromLocal8Bit(argv[2])) : bench::photoLike(800, 600);
    if (!photo) {
        std::fprintf(stderr, "cannot open %s\n", argv[2]);
        return 1;
    }
    using namespace WaterVars;

    // The functions are only stored here and run later in the loop, each after baseSetup, so an
    // example states just what differs from the base. They capture nothing because they write to
    // global settings.
    const Example examples[] = {
        {"b_plain", [] {}},
        {"b_shadow", [] { w1Shadow = w2Shadow = true; }},
        {"b_bevel",
         [] {
             W1Bevel = w2bevel = true;
             w1BevelColor = settings::Color::RGB(200, 0, 0);
             w2bevelcolor = settings::Color::RGB(0, 0, 200);
         }},
        {"b_emboss_frame",
         [] {
             W1Emboss = w2emboss = true;
             rectangleFrame(20, 15, 100, settings::Color::RGB(90, 50, 20), settings::Color::RGB(0, 200, 255));
         }},
        {"b_bands_mark",
         [] {
             // Heights are given for the top and left bands only; the other two keep the value
             // they have after baseSetup. Four different colours show which band is which.
             BorderTop = BorderRight = BorderLeft = BorderBottom = true;
             BorderTopHeight = 30;
             BorderLeftHeight = 50;
             BorderTopColor = settings::Color::RGB(255, 0, 0);
             BorderRightColor = settings::Color::RGB(0, 255, 0);
             BorderLeftColor = settings::Color::RGB(0, 0, 255);
             BorderBottomColor = settings::Color::RGB(255, 255, 0);
             WIpicture = logo(80);
             WIposition = 8;
         }},
        {"b_tiled",
         [] {
             w1tile = w2tile = true;
             W1Rotation = 30;
             W1Transparency = 150;
             W1Bevel = true;
             WIpicture = logo(30);
             witile = true;
         }},
        {"t_plain", [] { W1Type = true; }},
        {"t_effects",
         [] {
             W1Type = true;
             W1Transparency = 60;
             W2Transparency = 0;
             w1Shadow = true;
             w2emboss = true;
             BorderTop = BorderBottom = true;
             BorderTopHeight = BorderBottomHeight = 40;
             BorderTopColor = settings::Color::RGB(255, 255, 255);
             BorderBottomColor = settings::Color::RGB(128, 128, 128);
         }},
        {"t_mark_tiled",
         [] {
             W1Type = true;
             // baseSetup fills in both texts, so they are emptied here to leave the tiled picture
             // mark alone on the photo.
             W1Text = "";
             W2Text = "";
             WIpicture = logo(40);
             witile = true;
         }},
        {"t_rect_frame",
         [] {
             W1Type = true;
             W1Transparency = 0;
             w1tile = true;
             W1Bevel = true;
             w1BevelColor = settings::Color::RGB(60, 60, 60);
             rectangleFrame(24, 16, 100, settings::Color::RGB(40, 40, 40), settings::Color::RGB(255, 80, 0));
         }},
        {"t_stretched_frame",
         [] {
             W1Type = true;
             imageFrame(true);
         }},
        {"b_nine_piece_frame", [] { imageFrame(false); }},
        {"b_rect_frame_half",
         [] { rectangleFrame(30, 20, 50, settings::Color::RGB(0, 0, 0), settings::Color::RGB(200, 200, 200)); }},
        {"b_size0_tiled",
         [] {
             W1Size = 0;
             w1tile = true;
             W1Color = settings::Color::RGB(255, 0, 0);
             // A single space instead of an empty text: it replaces the second line of baseSetup
             // with one that has a character but nothing to see.
             W2Text = " ";
         }},
    };

    int failures = 0;
    for (const Example& example : examples) {
        // This has to run before setUp; the other way round it would wipe out the example's own
        // settings.
        baseSetup();
        example.setUp();
        const platform::PicturePtr result = WaterMarkImg(photo);
        const QString path = folder + "/" + example.name + ".png";
        // The null test comes first because save needs a picture. A folder that could not be made
        // also shows up here, as a failed save, since the result of mkpath is not looked at.
        if (!result || !result->image().save(path)) {
            std::fprintf(stderr, "%s: failed\n", example.name);
            ++failures;
            // One failed example does not stop the others; it only makes the exit code 1 at the
            // end.
            continue;
        }
        std::printf("%s\n", qPrintable(path));
    }
    return failures == 0 ? 0 : 1;
}
