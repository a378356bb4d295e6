#pragma once
#include <QIcon>
#include <QPixmap>

// The picture of tool-bar button `id` (0..15); 16 is the help picture before the demonstration buttons.
[[nodiscard]] QPixmap toolBarPicture(int id);
