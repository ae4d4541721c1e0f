#pragma once

// TDBTemplateItemMetadata: the calculated timing of one position of an hour template
// (start, length, gap before it) and its status flags. Nothing of it is stored; the
// template recalculates it after every change. It shares the template's lock and reports
// change detail 0x40 when an update changed any value.

#include "scheduler/model/DBTemplateIntf.h"

#include "core/SerializableListMetadata.h"

#include <array>

class TDBTemplateItemMetadata : public TSerializableListMetadata,
                                public virtual IDBTemplateItemMetadata {
public:
    static const TClassInfo& ClassInfo();

    using TSerializableListMetadata::TSerializableListMetadata;

    HRESULT QueryInterface(const TGUID& iIID, void** oObject) override;

    double GetCalculatedDuration(TDBTemplateItemDurationType iType) override;
    // Inside an update; the change shows when the outermost update ends.
    void SetCalculatedDuration(TDBTemplateItemDurationType iType, double iValue) override;
    TDBTemplateItemStatusFlags GetStatusFlags() override { return ReadField(fStatusFlags); }
    void SetStatusFlags(TDBTemplateItemStatusFlags iValue) override;

    // Without the lock, for the template's calculation, which holds it.
    double& Duration(TDBTemplateItemDurationType iType) { return fCalculatedDurations[iType]; }
    TDBTemplateItemStatusFlags& Flags() { return fStatusFlags; }

protected:
    ~TDBTemplateItemMetadata() override = default;

    void DoBeginUpdate() override;
    void DoEndUpdate() override;

private:
    using TDurations = std::array<double, kTemplateItemDurationTypeCount>;

    TDurations fCalculatedDurations {};
    TDurations fLastCalculatedDurations {};
    TDBTemplateItemStatusFlags fStatusFlags;
    TDBTemplateItemStatusFlags fLastStatusFlags;
};
