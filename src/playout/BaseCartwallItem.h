#pragma once

// TBaseCartwallItem: one cart of a page: a rectangle of grid cells, an ID unique within
// the page, the cart number the page computes, options and the cart's triggers. Stored as
// the element "CartwallItem" with its "Class"; the cart number and the selection are not
// stored. Posts "CARTWALLITEM_CHANGE" with the flags cdLCI... (CartwallTypes.h).
//
// Threads: any thread, under the cart's own lock, which its trigger list and triggers
// share; messages arrive on the shared worker thread.

#include "playout/CartwallIntf.h"

#include "core/SerializableObject.h"

class TBaseCartwallItem : public TSerializableObject, public virtual ICartwallItem {
public:
    static const TClassInfo& ClassInfo();

    explicit TBaseCartwallItem(const Ref<IInstanceData>& iInstance);

    HRESULT QueryInterface(const TGUID& iIID, void** oObject) override;

    std::int32_t GetIndex() override { return ReadField(fIndex); }
    void SetIndex(std::int32_t iValue) override { UpdateField(fIndex, iValue, cdLCIIndex); }
    QString GetID() override { return ReadField(fID); }
    void SetID(const QString& iValue) override { UpdateFieldDefault(fID, iValue); }
    std::int32_t GetLeft() override { return ReadField(fLeft); }
    void SetLeft(std::int32_t iValue) override { UpdateField(fLeft, iValue, cdLCIRect); }
    std::int32_t GetTop() override { return ReadField(fTop); }
    void SetTop(std::int32_t iValue) override { UpdateField(fTop, iValue, cdLCIRect); }
    std::int32_t GetWidth() override { return ReadField(fWidth); }
    void SetWidth(std::int32_t iValue) override { UpdateField(fWidth, iValue, cdLCIRect); }
    std::int32_t GetHeight() override { return ReadField(fHeight); }
    void SetHeight(std::int32_t iValue) override { UpdateField(fHeight, iValue, cdLCIRect); }
    TCellRect GetRect() override;
    // Stores the rectangle as it is given (no checks) and sets every change flag.
    void SetRect(const TCellRect& iValue) override;
    TCartwallItemOptions GetOptions() override { return ReadField(fOptions); }
    void SetOptions(TCartwallItemOptions iValue) override;
    Ref<ICartwallTriggerList> GetTriggers() override;
    QString GetCaption() override { return QStringLiteral("?"); }
    bool GetSelected() override { return ReadField(fSelected); }
    void SetSelected(bool iValue) override { UpdateFieldDefault(fSelected, iValue); }

protected:
    ~TBaseCartwallItem() override;

    // Stores the option set; SetOptions calls it inside its update when the set differs.
    virtual void InternalSetOptions(TCartwallItemOptions iValue);

    void SetMutex(const Ref<IMutex>& iValue) override;
    void HandleMessage(const Ref<IBaseMessage>& iMessage) override;

    std::int32_t fIndex = 0;
    QString fID;
    std::int32_t fLeft = 0;
    std::int32_t fTop = 0;
    std::int32_t fWidth = 1;
    std::int32_t fHeight = 1;
    TCartwallItemOptions fOptions;
    Ref<ICartwallTriggerList> fTriggers;
    bool fSelected = false;
};
