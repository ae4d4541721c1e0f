/*
 * Adds the owning database and changeable backtiming options to a playlist; a change of the
 * options goes through UpdateField with the cdCalculated flag, and the time calculation reads them
 * through CalculationBacktimingOptions.
 */
#include "playlist/DatabasePlaylist.h"

const TClassInfo& TDatabasePlaylist::ClassInfo()
{
    static const TClassInfo sInfo
        = TClassInfo::Of<TDatabasePlaylist, TPlaylist>("TDatabasePlaylist", Attributes());
    return sInfo;
}

TDatabasePlaylist::TDatabasePlaylist(const Ref<IInstanceData>& iInstance, const QString& iDatabase)
    : TPlaylist(iInstance, false)
    , fDatabase(iDatabase)
{
}

HRESULT TDatabasePlaylist::QueryInterface(const TGUID& iIID, void** oObject)
{
    if (QueryInterfaceOf<IDatabasePlaylist>(this, iIID, oObject) == S_OK)
        return S_OK;
    return TPlaylist::QueryInterface(iIID, oObject);
}

void TDatabasePlaylist::SetBacktimingOptions(TBacktimingOptions iValue)
{
    // The flag of new calculated data: the end of the update recalculates the start times.
    UpdateField(fBacktimingOptions, iValue, cdCalculated);
}

Ref<IBaseList> TDatabasePlaylist::CreateEmpty()
{
    // fDatabase is const, so the new list can get it only through the constructor.
    return Ref<IBaseList>(
        static_cast<IDatabasePlaylist*>(NewObject<TDatabasePlaylist>(fInstance, fDatabase)));
}
