#pragma once
// Playback as the controller and the views see it.
#include "app/standins.h"
