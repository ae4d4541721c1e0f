/*
 * Answers, for one menu entry at a time, whether it is offered, what it is called and whether a
 * separator precedes it. The functions keep no state and depend only on their arguments. An entry
 * without a case of its own is not offered and has an empty caption.
 */
#include "gui/database/common/DBItemMenuRules.h"

bool TDBItemMenuRules::Offered(TEntry iEntry, const TState& iState)
{
    const bool manager = iState.Level >= ulManager;
    const bool one = iState.SelectedRows == 1;
    // FirstClass describes the first selected row alone, so it is trusted only when that row is
    // the whole selection.
    const bool oneFile = one && iState.FirstClass == QLatin1String("File");
    switch (iEntry) {
    case meCopy:
        return true;
    case meDuplicateItem:
        return manager && one && iState.HasAdvertising;
    case meShowInExplorer:
        return oneFile && iState.FirstIsLocalFile;
    case meExportAudioFiles:
    case meExportAudioFilesQMD:
        // Export depends on the permission and not on the user's level, and takes any number of
        // rows from one up.
        return iState.Permissions.Contains(gpDownloadFiles) && iState.SelectedRows > 0;
    case meEditAudioFile:
    case meReplaceFileByFile:
    case meReplaceFileByDummy:
        return manager && oneFile;
    case meReplaceDummyByFile:
        return manager && one
            && (iState.FirstClass == QLatin1String("Dummy")
                || iState.FirstClass == QLatin1String("Error"));
    case meCreateCampaign:
        return one && iState.HasAdvertising;
    case meMassEditItem:
        // Together with meEditItem this covers each selection once: no row offers neither, one row
        // "Properties", two or more "Mass Edit".
        return iState.SelectedRows > 1;
    case meEditItem:
        return one;
    }
    return false;
}

const char* TDBItemMenuRules::Caption(TEntry iEntry)
{
    switch (iEntry) {
    case meCopy:
        return "Copy";
    case meDuplicateItem:
        return "Duplicate";
    case meShowInExplorer:
        return "Show in Explorer";
    case meExportAudioFiles:
        return "Export...";
    case meExportAudioFilesQMD:
        return "Export with QMD...";
    case meEditAudioFile:
        return "Export and open in audio editor...";
    case meReplaceDummyByFile:
        return "Upload audio file for dummy";
    case meReplaceFileByFile:
        return "Replace audio file";
    case meReplaceFileByDummy:
        return "Convert into dummy";
    case meCreateCampaign:
        return "Create Advertising Campaign...";
    case meMassEditItem:
        return "Mass Edit";
    case meEditItem:
        return "Properties";
    }
    return "";
}

bool TDBItemMenuRules::SeparatorBefore(TEntry iEntry)
{
    // Judged by the entry alone, whether or not Offered allows it.
    return iEntry == meShowInExplorer || iEntry == meReplaceDummyByFile
        || iEntry == meCreateCampaign || iEntry == meMassEditItem;
}
