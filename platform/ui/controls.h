#pragma once
// Every control kind, for window classes.
#include "platform/ui/buttons.h"
#include "platform/ui/list_controls.h"
#include "platform/ui/nonvisual.h"
#include "platform/ui/panels.h"
#include "platform/ui/range_controls.h"
#include "platform/ui/shape_controls.h"
#include "platform/ui/text_controls.h"
#include "platform/ui/toolbar.h"
#include "platform/ui/window.h"
