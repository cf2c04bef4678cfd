#pragma once
// The whole UI layer in one include.

#include "ui/Builder.h"
#include "ui/ColorPalette.h"
#include "ui/Controls.h"
#include "ui/Log.h"
#include "ui/Notice.h"
#include "ui/Render.h"
#include "ui/Resource.h"
#include "ui/Screenshot.h"
#include "ui/Tray.h"
#include "ui/UiTypes.h"
#include "ui/Window.h"
