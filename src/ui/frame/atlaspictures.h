#pragma once
#include <QIcon>
#include <QPixmap>

// Pictures cut from the glyph atlas; magenta marks the transparent parts. An atlas that cannot be loaded gives
// empty pictures (start-up has already refused to run without it).
[[nodiscard]] QPixmap atlasPicture(int glyphIndex);
// An icon from a normal picture, with optional pictures for the pressed (on) and disabled states (-1: none).
[[nodiscard]] QIcon atlasIcon(int normal, int on = -1, int disabled = -1);
