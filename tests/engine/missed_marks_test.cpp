// A mark the setup asks for that leaves nothing of it on the photo is told
// by the render, in words; a mark partly on the photo, a text of blanks and
// a tiled picture mark are not. The render says nothing itself.
#include "engine/renderer.h"
#include "engine_test_support.h"
#include "settings/setup_value.h"

#include <QRegularExpression>
#include <functional>

using namespace engine_test;

namespace {

class MissedMarks : public EngineTest {};

// A setup that draws text 1 and reports nothing, as the first case confirms. Text 2 is a single
// blank, so it stays silent until a case gives it words.
settings::Setup baseSetup()
{
    settings::Setup s;
    s.water.W1Text = QStringLiteral("Stampwell");
    s.water.W1Size = 24;
    s.water.W1Position = 4;
    s.water.W1Transparency = 255;
    s.water.W2Text = QStringLiteral(" ");
    return s;
}

void customMark(settings::WaterSetup& w, const char* x, const char* y)
{
    // The cases reckon with this size of 60 x 30 and with x, y as the mark's top left corner: at x
    // = -60 its right edge just misses the photo, at -59 one column is still on it.
    w.WIpicture = filled(60, 30, QColor(10, 200, 30));
    w.WICustom = true;
    w.WIPicX = QLatin1String(x);
    w.WIPicY = QLatin1String(y);
}

// With n = 1 this places text 1, with any other number text 2. Each conditional picks the field
// itself, so the assignment goes straight into the setup.
void customText(settings::WaterSetup& w, int n, const char* x, const char* y)
{
    (n == 1 ? w.W1Custom : w.W2Custom) = true;
    (n == 1 ? w.W1PicX : w.W2PicX) = QLatin1String(x);
    (n == 1 ? w.W1PicY : w.W2PicY) = QLatin1String(y);
}

} // namespace

TEST_F(MissedMarks, OnlyAMarkWhollyOffThePhotoIsTold)
{
    using W = settings::WaterSetup;
    const QString size = QStringLiteral("; the photo is 400 x 300 pixels");
    const struct {
        const char* what;
        std::function<void(W&)> change;
        QStringList said; // "*" stands for any text
    } cases[] = {
        {"all on the photo", [](W&) {}, {}},
        {"picture mark far out", [](W& w) { customMark(w, "2759", "2080"); },
         {"The picture mark lies outside the photo at 2759, 2080" + size}},
        {"picture mark left of the photo", [](W& w) { customMark(w, "-60", "10"); },
         {"The picture mark lies outside the photo at -60, 10" + size}},
        {"picture mark one pixel on", [](W& w) { customMark(w, "-59", "10"); }, {}},
        {"picture mark half on", [](W& w) { customMark(w, "380", "290"); }, {}},
        {"picture mark just past the corner", [](W& w) { customMark(w, "400", "300"); },
         {"The picture mark lies outside the photo at 400, 300" + size}},
        {"a tiled picture mark starts in the corner",
         [](W& w) {
             // The same far-off position that is reported without tiling. Tiling starts from the
             // corner, so the custom place no longer matters.
             customMark(w, "2759", "2080");
             w.witile = true;
         },
         {}},
        {"transparency mode alike",
         [](W& w) {
             customMark(w, "2759", "2080");
             w.W1Type = true;
         },
         {"The picture mark lies outside the photo at 2759, 2080" + size}},
        {"text 1 far out", [](W& w) { customText(w, 1, "5000", "5000"); },
         {"Text 1 lies outside the photo at 5000, 5000" + size}},
        {"text 1 above the photo", [](W& w) { customText(w, 1, "200", "-40"); },
         {"Text 1 lies outside the photo at 200, -40" + size}},
        {"text 1 partly on", [](W& w) { customText(w, 1, "395", "150"); }, {}},
        {"text 1 turned far away",
         [](W& w) {
             // A rotation near the lower end of int throws the text far away. Where exactly it
             // lands is not the point, so the expected line has "*" for the position.
             w.W1Position = 8;
             w.W1Rotation = -2147483647;
         },
         {"Text 1 lies outside the photo at *" + size}},
        {"text 2 out, text 1 on",
         [](W& w) {
             // The base setup's blank has to be replaced first, because a text of blanks is not
             // reported wherever it stands, as the next case shows.
             w.W2Text = QStringLiteral("two");
             customText(w, 2, "-500", "100");
         },
         {"Text 2 lies outside the photo at -500, 100" + size}},
        {"a text of blanks has nothing to land", [](W& w) { customText(w, 2, "-500", "100"); }, {}},
        {"a tiled text wider than twice the photo",
         [](W& w) {
             // The 200 letters are there to make the text wider than 800 pixels, twice the photo's
             // width.
             w.W1Text = QString(200, QLatin1Char('x'));
             w.w1tile = true;
         },
         {"Text 1 is tiled, but none of its copies lands on the photo of 400 x 300 pixels"}},
        {"a band as thick as the photo",
         [](W& w) {
             // The limit is exact: 300 of 300 rows covers the photo, while the 299 of the next
             // case leaves one row free and is not reported.
             w.BorderTop = true;
             w.BorderTopHeight = 300;
         },
         {"The top edge band of 300 pixels covers the whole photo of 400 x 300 pixels"}},
        {"a band one pixel thinner", [](W& w) { w.BorderTop = true; w.BorderTopHeight = 299; }, {}},
        {"a band of 100000 pixels",
         [](W& w) {
             // A band at the side is measured against the photo's width of 400, not its height.
             w.BorderRight = true;
             w.BorderRightHeight = 100000;
         },
         {"The right edge band of 100000 pixels covers the whole photo of 400 x 300 pixels"}},
        {"two bands that meet",
         [](W& w) {
             // Neither band covers the photo alone, but 200 + 100 make up its 300 rows, so the
             // message speaks of the bands together and names no single one.
             w.BorderTop = w.BorderBottom = true;
             w.BorderTopHeight = 200;
             w.BorderBottomHeight = 100;
         },
         {"The edge bands together cover the whole photo of 400 x 300 pixels"}},
        {"two bands each covering",
         [](W& w) {
             // Each band would do it alone, 300 of 300 rows and 400 of 400 columns, so both are
             // named, yet in one message and not two.
             w.BorderTop = w.BorderLeft = true;
             w.BorderTopHeight = 300;
             w.BorderLeftHeight = 400;
         },
         {"The top edge band of 300 pixels and the left edge band of 400 pixels cover the whole photo of 400 x 300 "
          "pixels"}},
        {"a band switched off", [](W& w) { w.BorderTopHeight = 100000; }, {}},
        {"everything at once",
         [](W& w) {
             // The report has an order of its own, bands, then the picture mark, then the texts,
             // whatever order the setup was filled in.
             customMark(w, "2759", "2080");
             customText(w, 1, "5000", "5000");
             w.BorderBottom = true;
             w.BorderBottomHeight = 100000;
         },
         {"The bottom edge band of 100000 pixels covers the whole photo of 400 x 300 pixels",
          "The picture mark lies outside the photo at 2759, 2080" + size,
          "Text 1 lies outside the photo at 5000, 5000" + size}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Every case starts from a fresh setup, so no change carries over into the next one.
        settings::Setup setup = baseSetup();
        c.change(setup.water);
        const engine::Rendered r = engine::renderSetup(redTopRow(400, 300), setup, {}, 1);
        ASSERT_NE(r.picture, nullptr); // the photo is made all the same
        // Has to stop the test on a mismatch, since the loop below uses the index of the expected
        // list on the reported one.
        ASSERT_EQ(r.missed.size(), c.said.size()) << r.missed.join(QLatin1Char('\n')).toStdString();
        // fromWildcard matches the whole line, so the text around a "*" must still be exact. An
        // expected line with "?" or "[" in it would be read as a pattern too.
        for (qsizetype i = 0; i < c.said.size(); ++i)
            EXPECT_TRUE(QRegularExpression::fromWildcard(c.said[i]).match(r.missed[i]).hasMatch())
                << r.missed[i].toStdString();
    }
    EXPECT_TRUE(messages.messages.isEmpty());
}

// Custom positions and the photo's size are told in pixels of the full-size
// upright photo, whatever the working picture is.
TEST_F(MissedMarks, PositionsAreFullSizePixelsOfTheUprightPhoto)
{
    settings::Setup setup = baseSetup();
    customMark(setup.water, "2759", "2080");

    // A source pre-scaled to half its size.
    engine::Rendered r = engine::renderSetup(redTopRow(400, 300), setup, {0.5, 0.5}, 1);
    // The scale of 0.5 turns the working 400 x 300 back into 800 x 600, while the custom position
    // is repeated as it was entered.
    EXPECT_EQ(r.missed,
              QStringList{"The picture mark lies outside the photo at 2759, 2080; the photo is 800 x 600 pixels"});

    // A photo stored a quarter turn away is 300 wide upright: 350 is off it.
    customMark(setup.water, "350", "10");
    setup.water.WRotation = 1;
    r = engine::renderSetup(redTopRow(400, 300), setup, {}, 1);
    EXPECT_EQ(r.missed,
              QStringList{"The picture mark lies outside the photo at 350, 10; the photo is 300 x 400 pixels"});
    setup.water.WRotation = 0;
    r = engine::renderSetup(redTopRow(400, 300), setup, {}, 1);
    // Unturned, the photo is 400 wide again, and the mark from 350 to 409 keeps 50 columns on it.
    // The message above was therefore due to the turn alone.
    EXPECT_TRUE(r.missed.isEmpty());
}
