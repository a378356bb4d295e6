#pragma once
// Temporary staff drawing until the notation painter is in.
#include <QPainter>

#include "model/motives.h"

// Draws the clef, key signature and time signature; returns the width used.
int drawHeaderStandIn(QPainter& painter, const TKey& key, const TMeasure& measure);
// Draws a motive on a grand staff `width` pixels wide.
void drawMotiveStandIn(QPainter& painter, const TMotive& motive, int width);
