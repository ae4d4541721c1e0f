#pragma once

// TBaseDBTemplateItem: what every position of an hour template shares: its timing and
// fixed time, its planned length and fill behaviour, opener and closer, options and the
// weekday/hour cells in which it is used. Every kind derives from it; it is never made on
// its own. In XML every kind is one "DBTemplateItem" element whose "Class" names it.
//
// Threads: as every serializable object; getters read under the item's read lock.

#include "scheduler/model/DBTemplateIntf.h"

#include "core/SerializableObject.h"

class TBaseDBTemplateItem : public TSerializableObject, public virtual IDBTemplateItem {
public:
    static const TClassInfo& ClassInfo();

    explicit TBaseDBTemplateItem(const Ref<IInstanceData>& iInstance);

    HRESULT QueryInterface(const TGUID& iIID, void** oObject) override;

    TTiming GetTiming() override { return ReadField(fTiming); }
    // Marks change detail 0x20 only.
    void SetTiming(TTiming iValue) override { UpdateField(fTiming, iValue, 0x20); }
    TTimeValue GetDuration() override { return ReadField(fDuration); }
    void SetDuration(TTimeValue iValue) override { UpdateFieldDefault(fDuration, iValue); }
    bool GetInfinite() override { return ReadField(fInfinite); }
    void SetInfinite(bool iValue) override { UpdateFieldDefault(fInfinite, iValue); }
    TTimeValue GetExtraDuration() override { return ReadField(fExtraDuration); }
    void SetExtraDuration(TTimeValue iValue) override
    {
        UpdateFieldDefault(fExtraDuration, iValue);
    }
    QString GetOpener() override { return ReadField(fOpener); }
    void SetOpener(const QString& iValue) override { UpdateFieldDefault(fOpener, iValue); }
    QString GetCloser() override { return ReadField(fCloser); }
    void SetCloser(const QString& iValue) override { UpdateFieldDefault(fCloser, iValue); }
    TDBTemplateItemOptions GetOptions() override { return ReadField(fOptions); }
    void SetOptions(TDBTemplateItemOptions iValue) override
    {
        UpdateFieldDefault(fOptions, iValue);
    }
    TDateTime GetFixTime() override { return ReadField(fFixTime); }
    void SetFixTime(TDateTime iValue) override { UpdateFieldDefault(fFixTime, iValue); }
    std::int32_t GetFixTimeFrame() override { return ReadField(fFixTimeFrame); }
    void SetFixTimeFrame(std::int32_t iValue) override
    {
        UpdateFieldDefault(fFixTimeFrame, iValue);
    }
    QString GetHourRestrictions() override { return ReadField(fHourRestrictions); }
    void SetHourRestrictions(const QString& iValue) override
    {
        UpdateFieldDefault(fHourRestrictions, iValue);
    }
    TDBTemplateItemCapabilities GetCapabilities() override
    {
        return { ticTiming, ticOpenerCloser };
    }
    QString GetSummary() override;

protected:
    ~TBaseDBTemplateItem() override = default;

    // The one-line summary, under the read lock: the class description here.
    virtual QString DoGetSummary();

    TTiming fTiming = timNormal;
    TTimeValue fDuration = 0;
    bool fInfinite = false;
    TTimeValue fExtraDuration = 0;
    QString fOpener;
    QString fCloser;
    TDBTemplateItemOptions fOptions;
    TDateTime fFixTime = 0;
    std::int32_t fFixTimeFrame = 0;
    QString fHourRestrictions;
};

// Whether the position is used in the hour of the weekday (1 = Monday ... 7 = Sunday) by
// its hour-restriction text.
bool TemplateItemAllowedAt(const QString& iHourRestrictions, int iWeekday, int iHour);
