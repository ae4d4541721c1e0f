/*
 * Stores a cue position type in drag data as decimal text under its own format name, and reads it
 * back.
 */
#include "gui/editors/CueMarkerDrag.h"

#include <QMimeData>

namespace {

const QString kCueMarkerMimeType = QStringLiteral("application/x-quorvane-cue-position-type");

} // namespace

QMimeData* NewCueMarkerDragData(TCuePositionType iType)
{
    auto* data = new QMimeData;
    data->setData(kCueMarkerMimeType, QByteArray::number(static_cast<int>(iType)));
    return data;
}

bool CueMarkerDragType(const QMimeData* iData, TCuePositionType& oType)
{
    if (!iData || !iData->hasFormat(kCueMarkerMimeType))
        return false;
    bool ok = false;
    const int value = iData->data(kCueMarkerMimeType).toInt(&ok);
    // Checked before the cast, so no number outside the enum becomes a type. On false oType keeps
    // its value.
    if (!ok || value < 0 || value >= kCuePositionTypeCount)
        return false;
    oType = static_cast<TCuePositionType>(value);
    return true;
}
