#pragma once
// Playback as the controller and the views see it.
#include "playback/motiveplayer.h"
#include "playback/player.h"
#include "playback/playunit.h"
