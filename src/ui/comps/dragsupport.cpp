/*
 * Finds what a drop carries: the dragged handle, the widget that owns it and, for motive drags,
 * the motive itself. A real drag names its source object in the event; a scripted drag registers
 * its handle and mime data in file-level state for as long as the TScriptedDrag lives, and
 * handleOf falls back to that registration when the event has no source.
 */
#include "dragsupport.h"

#include <QDropEvent>
#include <QMimeData>
#include <QPointer>

#include "elementbuttons.h"
#include "ui/universalmotivecanvas/umotiveset.h"

namespace dragdata {

namespace {
// A QPointer becomes null by itself if the handle object is destroyed during the drag.
QPointer<TDragged> scripted;
const QMimeData* scriptedData = nullptr;
}  // namespace

TScriptedDrag::TScriptedDrag(TDragged* handle, const QMimeData* data)
{
    // Only one scripted drag is recorded at a time; a new one replaces the last, and destroying
    // any of them clears the record.
    scripted = handle;
    scriptedData = data;
}

TScriptedDrag::~TScriptedDrag()
{
    scripted = nullptr;
    scriptedData = nullptr;
}

TDragged* TScriptedDrag::current(const QMimeData* data)
{
    // The mime data must be the very object that was registered, compared by address.
    return data != nullptr && data == scriptedData ? scripted.data() : nullptr;
}

TDragged* handleOf(const QDropEvent* event)
{
    if (event == nullptr || event->mimeData() == nullptr)
        return nullptr;
    const QMimeData* data = event->mimeData();
    // Drops of any other format have no handle.
    if (!data->hasFormat(TDragged::MOTIVE_MIME) && !data->hasFormat(ELEMENT_MIME))
        return nullptr;
    // A drag from another process has no source object here.
    QObject* source = event->source();
    // qobject_cast yields null when the source is not a TDragged.
    return source != nullptr ? qobject_cast<TDragged*>(source) : TScriptedDrag::current(data);
}

QWidget* ownerOf(const QDropEvent* event)
{
    TDragged* handle = handleOf(event);
    // An element's tile is handed from button to button as the gatherer lays them out.
    if (auto* tile = qobject_cast<TElementDragged*>(handle))
        return tile->element();
    return handle == nullptr ? nullptr : handle->owner();
}

const TMotive* motiveOf(const QDropEvent* event)
{
    // Only motive drags carry a motive; element drags return null here.
    if (event == nullptr || event->mimeData() == nullptr || !event->mimeData()->hasFormat(TDragged::MOTIVE_MIME))
        return nullptr;
    QWidget* owner = ownerOf(event);
    // A motive set hands over its own motive; other owners must implement TMotiveDragOwner, or no
    // motive is found.
    if (auto* set = qobject_cast<TUMotiveSet*>(owner))
        return &set->motive();
    if (auto* slot = dynamic_cast<TMotiveDragOwner*>(owner))
        return &slot->draggedMotive();
    return nullptr;
}

}  // namespace dragdata
