#pragma once

// The progress of one search of a database: the database adds what it finds to the
// result playlist, and the handler says whether more may still come. Observers hear of
// its changes (the end of the search among them).

#include "core/UpdateObjectIntf.h"

class IDatabaseSearchHandler : public virtual IObservable {
public:
    static constexpr TGUID IID = TGUID::FromString("{651A07D0-27C5-4660-A636-CAC070FCB0AF}");

    // True while the search may still add results.
    virtual bool IsActive() = 0;
};
