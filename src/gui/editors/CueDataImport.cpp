/*
 * Adds the markers of a CSV or cue sheet file to an existing list. The file is read into a
 * separate list first, so a load that throws leaves the target untouched.
 */
#include "gui/editors/CueDataImport.h"

#include "playlist/intf/CueDataIntf.h"

#include "core/Exception.h"
#include "core/UpdateScope.h"

#include <QFileInfo>

bool ImportCueDataFile(const Ref<ICueData>& iList, const QString& iFilename,
    const std::function<TCueDataReplaceAnswer()>& iAskReplace)
{
    if (!iList)
        return false;
    const Ref<ICueData> imported = Supports<ICueData>(iList->CreateEmpty());
    if (!imported)
        throw Exception(QStringLiteral("The marker list cannot make a list of its kind"));
    if (QFileInfo(iFilename).suffix().toLower() == QLatin1String("csv"))
        imported->LoadFromAuditionCSV(iFilename);
    else
        imported->LoadFromCueSheet(iFilename);

    TUpdateScope update(iList.get());
    bool hasTracks = false;
    for (std::int32_t i = 0; i < iList->GetCount() && !hasTracks; ++i)
        hasTracks = Supports<ITrackCueDataItem>(iList->GetItem(i)) != nullptr;
    if (hasTracks) {
        // Without a callback the existing tracks are kept and the imported markers join them.
        const TCueDataReplaceAnswer answer = iAskReplace ? iAskReplace() : craKeep;
        if (answer == craCancel)
            return false;
        // Counts down because a deletion moves later items forward: with tracks at 1 and 2,
        // deleting 1 first would make an upward loop skip the other.
        if (answer == craReplace)
            for (std::int32_t i = iList->GetCount() - 1; i >= 0; --i)
                if (Supports<ITrackCueDataItem>(iList->GetItem(i)))
                    iList->Delete(i);
    }
    iList->Append(Ref<IBaseList>(imported.get()), true);
    update.End();
    return true;
}
