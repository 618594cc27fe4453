/*
 * Draws one setup's watermark onto a working copy of a picture and hands back the result with the
 * mark positions it used. WaterMarkImg and renderSetup both lead to renderStored, which fills a
 * RenderContext and calls render inside a guard. There the copy is turned upright, the texts are
 * measured and placed, the picture mark is prepared and the drawing pass runs, later steps reading
 * what earlier ones left in the context. A failure thrown on the way ends at the guard, and the
 * caller gets a null picture.
 */
#include "engine/renderer.h"

#include "engine/draw_pass.h"
#include "engine/missed_marks.h"
#include "engine/picture_mark.h"
#include "engine/render_context.h"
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

// The renderer's own copy of the source, made upright by the steps. Drawing
// the source onto a new white picture flattens its mask and Transparent
// setting; a source with neither is taken over as it is, turning it directly
// (one pass over the pixels, not two).
PicturePtr uprightWorkingPicture(PicturePtr& source, const engine::UprightSteps& steps)
{
    PicturePtr working;
    if (!source->hasMask() && source->Transparent == 0) {
        if (steps.moves()) {
            working = engine::uprightPicture(std::move(source), steps);
        } else {
            working = platform::Picture::fromImage(source->image()); // shared until drawn on
            working->Graphics().UseOldRenderer = true;
        }
        // A turn that gave nothing skips this and reaches the throw below.
        if (working) {
            working->Transparent = 0;
            working->HorizontalResolution = working->VerticalResolution = 72;
        }
    } else {
        working = platform::Picture::create(source->Width(), source->Height());
        working->Graphics().UseOldRenderer = true;
        working->Graphics().DrawPicture(*source, 0, 0);
        source.reset();
        working = engine::uprightPicture(std::move(working), steps);
    }
    if (!working)
        throw std::runtime_error("the picture could not be turned upright");
    return working;
}

engine::TextMeasures measuresOf(const engine::TextSetup& t)
{
    return {t.renderedWidth, t.lineHeight, t.effectiveSize, t.rotationAllowance};
}

PicturePtr render(engine::RenderContext& ctx, PicturePtr& source, const engine::UprightSteps& stored,
                  const engine::PositionScale& scale, QStringList& missed)
{
    if (!source)
        throw std::invalid_argument("no source picture");
    const settings::WaterSetup& s = ctx.setup.water;

    ctx.scratch.UseOldRenderer = true;
    ctx.working = uprightWorkingPicture(source, stored);
    // Where no turn was needed, working still shares the source's pixels; dropping this reference
    // lets the first drawing go without a copy if the caller kept none.
    source.reset();
    ctx.W = ctx.working->Width();
    ctx.H = ctx.working->Height();

    engine::setUpTexts(ctx);
    // Needs the measures setUpTexts has just stored; an empty text passes zeros.
    engine::placeTexts(s, ctx.W, ctx.H, measuresOf(ctx.text1), measuresOf(ctx.text2), scale, ctx.positions,
                       ctx.lengths);
    engine::preparePictureMark(ctx, scale);
    engine::drawPass(ctx);
    missed = engine::missedMarks(ctx, scale);

    // Without the metadata copy the output carries no orientation: it stays upright.
    if (stored.moves() && !s.DoNotCopyMetadata) {
        // The drawing pass can leave no picture. Ahead of the turn back this has to throw, because
        // there is nothing to hand to storedPicture; with no turn to undo, the null is returned as
        // it is and renderStored passes on ctx.failure.
        if (!ctx.working)
            throw platform::Cause(ctx.failure);
        ctx.working = engine::storedPicture(std::move(ctx.working), stored);
        if (!ctx.working)
            throw std::runtime_error("the picture could not be put back in its stored orientation");
    }
    return ctx.working;
}

} // namespace

namespace engine {

Rendered renderSetup(platform::PicturePtr source, const settings::Setup& setup, const PositionScale& scale,
                     double lengths, QSize photo)
{
    return renderStored(std::move(source), {false, setup.water.WRotation}, setup, scale, lengths, photo);
}

Rendered renderStored(platform::PicturePtr source, const UprightSteps& stored, const settings::Setup& setup,
                      const PositionScale& scale, double lengths, QSize photo)
{
    RenderContext ctx;
    ctx.setup = setup;
    ctx.lengths = lengths;
    ctx.photo = photo;
    // Seeded before rendering, so a render that fails ahead of the placement still returns the
    // setup's own positions.
    ctx.positions = positionsOf(setup.water);
    Rendered rendered;
    platform::guard(QStringLiteral("Error in watermarkImg"), [&] {
        try {
            rendered.picture = render(ctx, source, stored, scale, rendered.missed);
        } catch (const platform::Cause& failure) {
            // The words are kept here because the exception does not get past the guard;
            // rethrowing still lets the guard report it.
            ctx.failure = failure.words();
            throw;
        }
    });
    rendered.positions = ctx.positions;
    if (!rendered.picture)
        rendered.failure = ctx.failure;
    return rendered;
}

} // namespace engine

namespace WaterVars {

platform::PicturePtr WaterMarkImg(platform::PicturePtr source, const platform::FolderItem& file,
                                  const engine::PositionScale& positions)
{
    // Placeholders are filled in this copy, so the shared model keeps its texts unexpanded.
    settings::Setup setup = settings::currentSetup();
    if (!file.isNull()) {
        setup.water.W1Text = Prefs::CreateNewDesc(file, setup.water.W1Text);
        setup.water.W2Text = Prefs::CreateNewDesc(file, setup.water.W2Text);
    }
    const engine::Rendered rendered = engine::renderSetup(std::move(source), setup, positions, 1);
    // Runs after a failed render too, storing whatever positions it had reached.
    engine::storePositions(rendered.positions);
    return rendered.picture;
}

} // namespace WaterVars
