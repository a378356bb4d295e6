#pragma once
#include <QPixmap>

// Pictures of the dialogs' choices.
[[nodiscard]] QPixmap keyModePicture(bool minor);
[[nodiscard]] QPixmap motiveTypePicture(int type);
