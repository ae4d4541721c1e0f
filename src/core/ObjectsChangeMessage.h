#pragma once

// The message an observable list forwards once per batch: which of its items (or which
// items' metadata) changed, one entry per object with its change flags ORed. Immutable
// after construction, like every message; any thread may read it. The sender, type and
// time stamp are those of a plain message it holds (TBaseMessage), so both describe
// themselves alike.

#include "core/InterfacedObject.h"
#include "core/ListIntf.h"

class TObjectsChangeMessage : public TInterfacedObject, public IObjectsChangeMessage {
public:
    TObjectsChangeMessage(
        TObjectID iSender, const QString& iMessageType, TObjectChangesArray iChanges);

    static Ref<IObjectsChangeMessage> New(
        TObjectID iSender, const QString& iMessageType, TObjectChangesArray iChanges);

    HRESULT QueryInterface(const TGUID& iIID, void** oObject) override;
    std::int32_t _AddRef() override { return TInterfacedObject::_AddRef(); }
    std::int32_t _Release() override { return TInterfacedObject::_Release(); }

    // IBaseMessage
    TObjectID GetSender() override { return fBase->GetSender(); }
    QString GetMessageType() override { return fBase->GetMessageType(); }
    std::int32_t GetDataCount() override { return fBase->GetDataCount(); }
    QVariant GetData(std::int32_t iIndex) override { return fBase->GetData(iIndex); }
    Ref<IInterface> GetExtData() override { return fBase->GetExtData(); }
    QString GetInfo() override { return fBase->GetInfo(); }
    std::int64_t GetCreated() override { return fBase->GetCreated(); }

    // IObjectsChangeMessage
    TObjectChangesArray GetChanges() override { return fChanges; }
    std::uint32_t GetAllChangedDetails() override { return fAllChangedDetails; }

protected:
    ~TObjectsChangeMessage() override = default;

private:
    const Ref<IBaseMessage> fBase;
    const TObjectChangesArray fChanges;
    const std::uint32_t fAllChangedDetails;
};
