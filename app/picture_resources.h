#pragma once
// The interface pictures: one accessor per picture, loading it from the
// resource folder on first use and keeping it for the rest of the run. Some
// have their white made transparent; the toolbar icons get a mask from a
// companion picture. A picture that cannot be loaded gives nothing and is
// tried again on the next call.
#include "platform/picture.h"

namespace PictureResources {

using platform::PicturePtr;

PicturePtr TRPict();
PicturePtr MRPict();
PicturePtr TLPict();
PicturePtr newrightPict();
PicturePtr MLPict();
PicturePtr newdownPict();
PicturePtr BLPict();
PicturePtr BRPict();
PicturePtr BMPict();
PicturePtr SWLLogo();
PicturePtr SWLMainButton();
PicturePtr BARadvanced();
PicturePtr BARfolder1();
PicturePtr BARhelp();
PicturePtr BARadvanced1();
PicturePtr BARpictures1();
PicturePtr BARpage1();
PicturePtr BARpictures();
PicturePtr BARpage();
PicturePtr BARsave();
PicturePtr BARsave1();
PicturePtr BARfolder2();
PicturePtr BARhelp1();
PicturePtr SWLimageonimage();
PicturePtr newupPict();
PicturePtr MMPict();
PicturePtr newleftPict();
PicturePtr TMPict();

// For tests: whether the picture of that accessor is kept, and emptying every slot.
bool isLoaded(const char* accessor);
void forgetAll();

} // namespace PictureResources
