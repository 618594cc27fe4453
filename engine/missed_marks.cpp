/*
 * Compares what the setup asked for with where the drawing pass put it, and returns the misses as
 * finished sentences. missedMarks hands one list through the helpers in a fixed order: bands,
 * picture mark, text 1, text 2. Each helper adds at most one line and leaves the render context as
 * it is. The text check reads the landing that the drawing recorded, so the result means something
 * only once the texts are drawn.
 */
#include "engine/missed_marks.h"

#include "engine/lengths.h"
#include "platform/numbers.h"

#include <cmath>

namespace engine {

namespace {

// A working pixel as a pixel of the full-size photo.
int32_t fullSize(int32_t at, double scale)
{
    // Dividing undoes the reduction to the working size: pixel 100 at scale 0.3 is 333 in the
    // photo. A scale of zero or below gives the pixel back unchanged, which also keeps the
    // division from zero.
    return scale == 1 || scale <= 0 ? at : platform::toInt32(std::round(at / scale));
}

QString photoSize(const RenderContext& ctx, const PositionScale& scale = {})
{
    return QStringLiteral("%1 x %2 pixels").arg(fullSize(ctx.W, scale.x)).arg(fullSize(ctx.H, scale.y));
}

// A custom position is told as the setup holds it; a placed one as the
// working picture's pixel, in full-size pixels.
QString outside(const QString& mark, const QString* custom, int32_t x, int32_t y, const PositionScale& scale,
                const RenderContext& ctx)
{
    // custom points to two strings, x then y, or is null for a placed mark. When it is set, x and
    // y are not looked at.
    const int32_t fullX = custom ? customCoordinate(custom[0], 1) : fullSize(x, scale.x);
    const int32_t fullY = custom ? customCoordinate(custom[1], 1) : fullSize(y, scale.y);
    return QStringLiteral("%1 lies outside the photo at %2, %3; the photo is %4")
        .arg(mark, QString::number(fullX), QString::number(fullY), photoSize(ctx, scale));
}

void addText(QStringList& missed, const RenderContext& ctx, int n, const PositionScale& scale)
{
    // The landing covers tiled and single texts alike, so no text size is needed here. An n of 1
    // picks the first text's fields, any other n the second's.
    if (ctx.text(n).landing != Landing::Outside)
        return;
    const QString mark = QStringLiteral("Text %1").arg(n);
    // A tiled text has no single position to tell, so its line gives only the photo's size.
    if (n == 1 ? ctx.setup.water.w1tile : ctx.setup.water.w2tile) {
        missed << QStringLiteral("%1 is tiled, but none of its copies lands on the photo of %2").arg(mark, photoSize(ctx, scale));
        return;
    }
    const settings::WaterSetup& s = ctx.setup.water;
    const QString custom[] = {n == 1 ? s.W1PicX : s.W2PicX, n == 1 ? s.W1PicY : s.W2PicY};
    const int32_t x = n == 1 ? ctx.positions.PicX : ctx.positions.PicX2;
    const int32_t y = n == 1 ? ctx.positions.PicY : ctx.positions.PicY2;
    missed << outside(mark, (n == 1 ? s.W1Custom : s.W2Custom) ? custom : nullptr, x, y, scale, ctx);
}

// Tiles start in the photo's corner, so only a mark drawn once can miss.
void addPictureMark(QStringList& missed, const RenderContext& ctx, const PositionScale& scale)
{
    if (!ctx.mark || ctx.setup.water.witile)
        return;
    // Held in 64 bits so that adding the mark's width or height below cannot overflow.
    const int64_t x = ctx.positions.PicX3, y = ctx.positions.PicY3;
    // One shared pixel is enough to count as drawn. A mark 50 wide at x -50 ends at 0 and misses;
    // at -49 its last column shows. An x equal to W misses too, as the last column is W - 1.
    if (x < ctx.W && y < ctx.H && x + ctx.mark->Width() > 0 && y + ctx.mark->Height() > 0)
        return;
    const QString custom[] = {ctx.setup.water.WIPicX, ctx.setup.water.WIPicY};
    missed << outside(QStringLiteral("The picture mark"), ctx.setup.water.WICustom ? custom : nullptr,
                      ctx.positions.PicX3, ctx.positions.PicY3, scale, ctx);
}

// The bands are drawn at most as thick as the photo's side, which is all of
// it: the photo is gone under them.
void addBands(QStringList& missed, const RenderContext& ctx)
{
    const settings::WaterSetup& s = ctx.setup.water;
    const struct {
        bool on;
        int32_t thickness;
        int32_t side;
        const char* name;
    } bands[] = {
        {s.BorderTop, s.BorderTopHeight, ctx.H, "top"},
        {s.BorderRight, s.BorderRightHeight, ctx.W, "right"},
        {s.BorderLeft, s.BorderLeftHeight, ctx.W, "left"},
        {s.BorderBottom, s.BorderBottomHeight, ctx.H, "bottom"},
    };
    // Indexed like bands: 0 and 3 share the height, 1 and 2 the width. Reordering the table would
    // break the sums below. A band that is off stays 0.
    int64_t drawn[4] = {};
    QStringList alone;
    for (int i = 0; i < 4; ++i) {
        if (!bands[i].on)
            continue;
        // A negative thickness counts as 0, so it cannot take away from the opposite band.
        drawn[i] = std::max<int64_t>(0, scaledLength(bands[i].thickness, ctx.lengths));
        if (drawn[i] >= bands[i].side)
            alone << QStringLiteral("the %1 edge band of %2 pixels").arg(QLatin1String(bands[i].name)).arg(bands[i].thickness);
    }
    // Only opposite bands add up. On a height of 100, 60 at the top and 40 at the bottom cover it
    // though neither does alone; 60 at the top and 60 of a width of 100 at the right leave a
    // corner free.
    const bool covered = drawn[0] + drawn[3] >= ctx.H || drawn[1] + drawn[2] >= ctx.W;
    if (!covered)
        return;
    // Bands that fill their side alone are named; otherwise the blame falls on the bands together.
    const QString what = alone.isEmpty() ? QStringLiteral("The edge bands together") : alone.join(QStringLiteral(" and "));
    const QString verb = alone.size() == 1 ? QStringLiteral("covers") : QStringLiteral("cover");
    QString line = QStringLiteral("%1 %2 the whole photo of %3").arg(what, verb, photoSize(ctx));
    // A joined list starts with a small "the", which now opens the sentence.
    line[0] = line[0].toUpper();
    missed << line;
}

} // namespace

QStringList missedMarks(const RenderContext& ctx, const PositionScale& scale)
{
    QStringList missed;
    addBands(missed, ctx);
    addPictureMark(missed, ctx, scale);
    addText(missed, ctx, 1, scale);
    addText(missed, ctx, 2, scale);
    return missed;
}

} // namespace engine
