#pragma once
// What our drags carry. A drag starts on a handle (TDragged) and carries a MIME type of our own (TDragged::MOTIVE_MIME
// for a motive, ELEMENT_MIME for a scheme element), so a drop from another program never matches; targets ask the
// handle for its owner and test the owner's class.
#include <QByteArray>

class QDropEvent;
class QMimeData;
class QDragMoveEvent;
class QWidget;
class TDragged;
class TMotive;

namespace dragdata {

inline constexpr const char* ELEMENT_MIME = "application/x-melvane-scheme-element";

// The handle that started a drag of ours inside this program; null for foreign data.
[[nodiscard]] TDragged* handleOf(const QDropEvent* event);
// The owner of that handle, or null.
[[nodiscard]] QWidget* ownerOf(const QDropEvent* event);
// The motive a motive drag carries (a motive of the period view or a variant slot), or null.
[[nodiscard]] const TMotive* motiveOf(const QDropEvent* event);

// A drag that a demonstration performs without QDrag, whose own event loop no script can drive: while one lives,
// drop events that carry its very data (and no QDrag stands behind) come from its handle, and they pass through the
// targets' own handlers. Data from elsewhere, even of our types, stays foreign.
class TScriptedDrag {
public:
    TScriptedDrag(TDragged* handle, const QMimeData* data);
    ~TScriptedDrag();
    TScriptedDrag(const TScriptedDrag&) = delete;
    TScriptedDrag& operator=(const TScriptedDrag&) = delete;
    // The handle of the scripted drag that carries this data, or null.
    [[nodiscard]] static TDragged* current(const QMimeData* data);
};

}  // namespace dragdata

// A control whose handle drags a motive that is not a motive of the period view (a variant slot).
class TMotiveDragOwner {
public:
    virtual ~TMotiveDragOwner() = default;
    [[nodiscard]] virtual const TMotive& draggedMotive() const = 0;
};
