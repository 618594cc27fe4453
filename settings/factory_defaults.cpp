/*
 * Assigns factory values straight into the shared WaterVars and Prefs globals, reading no file.
 * Fields not assigned here keep what they held, so this is no full reset. Both methods set
 * PreviewAfterCreation, to opposite values, so the later call decides it.
 */
#include "settings/app_core.h"
#include "settings/model.h"
#include "settings/output_options.h"

namespace settings {

void AppCore::CreateLoadSettingXMLonOpen()
{
    WaterVars::W1SizeList = 6; // 14 points
    WaterVars::W2SizeList = 6;
    WaterVars::W1Rotation = 0;
    WaterVars::W2Rotation = 0;
    WaterVars::W1Transparency = 255;
    WaterVars::W2Transparency = 255;
    // Must follow the 255s above, which it overrides.
    if (!XAvailable) {
        WaterVars::W1Transparency = 0;
        WaterVars::W2Transparency = 0;
    }
    // A thickness alone draws nothing: each band also needs its own on flag, which is left as it
    // was.
    WaterVars::BorderTopHeight = 5;
    WaterVars::BorderLeftHeight = 5;
    WaterVars::BorderRightHeight = 5;
    WaterVars::BorderBottomHeight = 5;
    const Color lightGrey = Color::RGB(191, 191, 191);
    WaterVars::BorderBottomColor = lightGrey;
    WaterVars::BorderTopColor = lightGrey;
    WaterVars::BorderRightColor = lightGrey;
    WaterVars::BorderLeftColor = lightGrey;
    WaterVars::WMNotEmpty = true;
    WaterVars::W1Scale = true;
    WaterVars::W1ScalePop = 1;
    WaterVars::W2Scale = true;
    WaterVars::W2ScalePop = 1;
    WaterVars::W1Position = 4; // Middle Center
    // A lone blank still counts as no text, since the emptiness checks trim it.
    WaterVars::W2Text = QStringLiteral(" ");
    WaterVars::SWLScale = false;
    WaterVars::SWLscaleSize = kFactoryScaleSize;
    WaterVars::SWLScaleSide = kFactorySide;
    WaterVars::SWLThumbs = false;
    WaterVars::SWLThumbsSize = kFactoryThumbsSize;
    WaterVars::SWLThumbsSide = kFactorySide;
    Prefs::PreviewAfterCreation = true;
    Prefs::ImgQualPop = kFactoryQualityIndex;
    // Derived from the index above; change both together or they disagree.
    Prefs::ImageQuality = Prefs::QualityForIndex(kFactoryQualityIndex);
}

void AppCore::CreateLoadSettingXMLDefault()
{
    Prefs::PreviewAfterCreation = false;
}

} // namespace settings
