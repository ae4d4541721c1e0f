/*
 * Maps each import state to its translated caption.
 */
#include "db/intf/DBImporterSessionIntf.h"

#include "core/Translate.h"

QString ImportStateCaption(TImportState iState)
{
    switch (iState) {
    case isWaiting:
        return _("Waiting...");
    case isReady:
        return _("Ready for upload");
    case isConverting:
        return _("Converting...");
    case isUploading:
        return _("Uploading...");
    case isDone:
        return _("Done");
    case isError:
        return _("Error");
    case isSkipped:
        return _("Skipped");
    }
    // Only a value outside the enum gets here, since the switch handles all seven states.
    return QString();
}
