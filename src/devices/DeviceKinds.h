#pragma once
// The four device kinds; include this where a kind is named, the base header where any device will do.

#include "devices/HeadsetDevice.h"
#include "devices/KeyboardDevice.h"
#include "devices/MouseDevice.h"
#include "devices/MousePadDevice.h"
