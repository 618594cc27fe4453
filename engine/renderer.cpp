#include "engine/renderer.h"

#include "engine/draw_pass.h"
#include "engine/picture_mark.h"
#include "engine/render_context.h"
#include "engine/scale_rotate.h"
#include "engine/text_placement.h"
#include "engine/text_setup.h"
#include "metadata/placeholders.h"
#include "platform/graphics.h"
#include "platform/failures.h"
#include "settings/prefs.h"

#include <stdexcept>
#include <utility>

namespace {

using platform::PicturePtr;

// The renderer's own copy of the source, turned upright by the given quarter
// turns (other values: no turn). Drawing the source onto a new white picture
// flattens its mask and Transparent setting; a source with neither is taken
// over as it is, turning it directly (one pass over the pixels, not two).
PicturePtr uprightWorkingPicture(const PicturePtr& source, int32_t quarterTurns)
{
    const bool turn = quarterTurns >= 1 && quarterTurns <= 3;
    PicturePtr working;
    if (!source->hasMask() && source->Transparent == 0) {
        if (turn) {
            working = engine::quarterTurn(*source, quarterTurns);
        } else {
            working = platform::Picture::fromImage(source->image()); // shared until drawn on
            working->Graphics().UseOldRenderer = true;
        }
        if (working) {
            working->Transparent = 0;
            working->HorizontalResolution = working->VerticalResolution = 72;
        }
    } else {
        working = platform::Picture::create(source->Width(), source->Height());
        working->Graphics().UseOldRenderer = true;
        working->Graphics().DrawPicture(*source, 0, 0);
        if (turn)
            working = engine::quarterTurn(*working, quarterTurns);
    }
    if (!working)
        throw std::runtime_error("the picture could not be turned upright");
    return working;
}

engine::TextMeasures measuresOf(const engine::TextSetup& t)
{
    return {t.renderedWidth, t.lineHeight, t.effectiveSize, t.rotationAllowance};
}

// The turn that undoes the upright turn: 1 by 270 degrees, 2 by 180, 3 by 90.
int32_t turnBackDegrees(int32_t quarterTurns)
{
    switch (quarterTurns) {
    case 1: return 270;
    case 2: return 180;
    case 3: return 90;
    default: return 0;
    }
}

PicturePtr render(engine::RenderContext& ctx, PicturePtr& source, const engine::PositionScale& scale)
{
    if (!source)
        throw std::invalid_argument("no source picture");
    const settings::WaterSetup& s = ctx.setup.water;

    ctx.scratch.UseOldRenderer = true;
    ctx.working = uprightWorkingPicture(source, s.WRotation);
    source.reset();
    ctx.W = ctx.working->Width();
    ctx.H = ctx.working->Height();

    engine::setUpTexts(ctx);
    engine::placeTexts(s, ctx.W, ctx.H, measuresOf(ctx.text1), measuresOf(ctx.text2), scale, ctx.positions,
                       ctx.lengths);
    engine::preparePictureMark(ctx, scale);
    engine::drawPass(ctx);

    const int32_t back = turnBackDegrees(s.WRotation);
    if (s.WRotation != 0 && !s.DoNotCopyMetadata && back != 0) {
        ctx.working = WaterVars::RotateImage(ctx.working, back);
        if (!ctx.working)
            throw std::runtime_error("the picture could not be turned back");
    }
    return ctx.working;
}

} // namespace

namespace engine {

Rendered renderSetup(platform::PicturePtr source, const settings::Setup& setup, const PositionScale& scale,
                     double lengths, QSize photo)
{
    RenderContext ctx;
    ctx.setup = setup;
    ctx.lengths = lengths;
    ctx.photo = photo;
    ctx.positions = positionsOf(setup.water);
    Rendered rendered;
    platform::guard(QStringLiteral("Error in watermarkImg"), [&] { rendered.picture = render(ctx, source, scale); });
    rendered.positions = ctx.positions;
    return rendered;
}

} // namespace engine

namespace WaterVars {

platform::PicturePtr WaterMarkImg(platform::PicturePtr source, const platform::FolderItem& file,
                                  const engine::PositionScale& positions)
{
    settings::Setup setup = settings::currentSetup();
    if (!file.isNull()) {
        setup.water.W1Text = Prefs::CreateNewDesc(file, setup.water.W1Text);
        setup.water.W2Text = Prefs::CreateNewDesc(file, setup.water.W2Text);
    }
    const engine::Rendered rendered = engine::renderSetup(std::move(source), setup, positions, 1);
    engine::storePositions(rendered.positions);
    return rendered.picture;
}

} // namespace WaterVars
