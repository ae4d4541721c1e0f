#include "app/LoggingTicketList.h"

#include "core/UpdateScope.h"

const TClassInfo& TLoggingTicketList::ClassInfo()
{
    static const TClassInfo sInfo
        = TClassInfo::Of<TLoggingTicketList, TUpdateObject>("TLoggingTicketList");
    return sInfo;
}

TLoggingTicketList::~TLoggingTicketList() = default;

HRESULT TLoggingTicketList::QueryInterface(const TGUID& iIID, void** oObject)
{
    if (QueryInterfaceOf<ILoggingTicketList>(this, iIID, oObject) == S_OK)
        return S_OK;
    return TUpdateObject::QueryInterface(iIID, oObject);
}

void TLoggingTicketList::Add(const Ref<ILoggingTicket>& iTicket)
{
    if (!iTicket)
        return;
    const QString id = iTicket->GetUniqueID();
    Ref<ILoggingTicket> replaced;
    TUpdateScope update(this);
    auto it = fTickets.find(id);
    if (it != fTickets.end()) {
        replaced = std::move(it.value());
        it.value() = iTicket;
    } else {
        fTickets.insert(id, iTicket);
    }
    update.End();
    // The replaced ticket logs its stop here, unless someone else still holds it.
}

void TLoggingTicketList::RemoveByUniqueID(const QString& iID)
{
    Ref<ILoggingTicket> removed;
    TUpdateScope update(this);
    auto it = fTickets.find(iID);
    if (it != fTickets.end()) {
        removed = std::move(it.value());
        fTickets.erase(it);
    }
    update.End();
}
