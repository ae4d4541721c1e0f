#pragma once

// TDatabasePlaylist: the playlist of one hour as the database program shows and edits it.
// It knows the database it belongs to (the database's unique ID) and carries backtiming
// options of its own, where a plain playlist always waits for hard fixed times only.
// Neither is stored: its JSON and XML forms are those of a plain playlist, and loading or
// assigning another playlist into it keeps both. Every empty copy (and so every clone)
// belongs to the same database and starts without options.
//
// Threads: any, under the playlist's lock; the time calculation reads the options without
// taking it, as it runs inside the lock.

#include "playlist/Playlist.h"

#include <QString>

class IDatabasePlaylist : public virtual IPlaylist {
public:
    static constexpr TGUID IID = TGUID::FromString("{2C7B5E94-61D8-4F0A-B3E2-98A41D6C07F5}");

    virtual QString GetDatabase() = 0;
    virtual TBacktimingOptions GetBacktimingOptions() = 0;
    // A new set recalculates the start times and posts the change message; the same set
    // changes nothing.
    virtual void SetBacktimingOptions(TBacktimingOptions iValue) = 0;
};

class TDatabasePlaylist : public TPlaylist, public IDatabasePlaylist {
public:
    static const TClassInfo& ClassInfo();

    TDatabasePlaylist(const Ref<IInstanceData>& iInstance, const QString& iDatabase);

    HRESULT QueryInterface(const TGUID& iIID, void** oObject) override;

    // IDatabasePlaylist
    QString GetDatabase() override { return fDatabase; }
    TBacktimingOptions GetBacktimingOptions() override { return ReadField(fBacktimingOptions); }
    void SetBacktimingOptions(TBacktimingOptions iValue) override;

    // IBaseList: an empty database playlist of the same database, without options.
    Ref<IBaseList> CreateEmpty() override;

protected:
    ~TDatabasePlaylist() override = default;

    TBacktimingOptions CalculationBacktimingOptions() override { return fBacktimingOptions; }

private:
    const QString fDatabase;
    TBacktimingOptions fBacktimingOptions;
};
