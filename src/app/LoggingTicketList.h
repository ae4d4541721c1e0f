#pragma once

// Logging tickets kept by their unique ID (case-sensitive), for callers that start and
// stop items by ID (the item-log endpoints). The list holds a counted reference to each
// ticket: replacing or removing a ticket that nobody else holds logs its stop. Made by
// the factory (CreateLoggingTicketList).
//
// Threads: any thread; changes run inside the list's update. A ticket taken out is
// released after the update has ended, so its stop is logged without the list's lock.

#include "core/LoggerIntf.h"
#include "core/UpdateObject.h"

#include <QHash>

class TLoggingTicketList : public TUpdateObject, public virtual ILoggingTicketList {
public:
    static const TClassInfo& ClassInfo();

    using TUpdateObject::TUpdateObject;

    HRESULT QueryInterface(const TGUID& iIID, void** oObject) override;

    // ILoggingTicketList
    void Add(const Ref<ILoggingTicket>& iTicket) override;
    void RemoveByUniqueID(const QString& iID) override;

protected:
    ~TLoggingTicketList() override;

private:
    QHash<QString, Ref<ILoggingTicket>> fTickets;
};
