#pragma once

// TDBTemplate: an hour template, the ordered positions of one playlist slot, with a name,
// a description, options and a post-processing script. It does not own its positions
// (each keeps its own lock; the template observes them) and keeps one metadata object per
// position whose timing it recalculates at the end of every update that changed anything.
// XML reads translate the retired class names of positions ("" is "Random",
// "AllFromCategory" is "AllFromSubPlaylist" ...); JSON reads take names as they stand.
//
// Threads: the template and its metadata share one lock; the calculation runs with it
// held and takes each position's read lock in turn.

#include "scheduler/model/DBTemplateIntf.h"

#include "core/SerializableList.h"

class TDBTemplateItemMetadata;

class TDBTemplate : public TSerializableList, public virtual IDBTemplate {
public:
    static const TClassInfo& ClassInfo();

    explicit TDBTemplate(const Ref<IInstanceData>& iInstance);

    HRESULT QueryInterface(const TGUID& iIID, void** oObject) override;

    QString GetID() override { return ReadField(fID); }
    void SetID(const QString& iValue) override { UpdateFieldDefault(fID, iValue); }
    QString GetName() override { return ReadField(fName); }
    void SetName(const QString& iValue) override { UpdateFieldDefault(fName, iValue); }
    QString GetDescription() override { return ReadField(fDescription); }
    void SetDescription(const QString& iValue) override
    {
        UpdateFieldDefault(fDescription, iValue);
    }
    QString GetPostprocessingScript() override { return ReadField(fPostprocessingScript); }
    void SetPostprocessingScript(const QString& iValue) override
    {
        UpdateFieldDefault(fPostprocessingScript, iValue);
    }
    TDBTemplateOptions GetOptions() override { return ReadField(fOptions); }
    void SetOptions(TDBTemplateOptions iValue) override { UpdateFieldDefault(fOptions, iValue); }
    Ref<IDBTemplateItem> GetItem(std::int32_t iIndex) override;
    Ref<IDBTemplateItemMetadata> GetMetadata(std::int32_t iIndex) override;

    // Without the lock, for callers that hold it.
    Ref<IDBTemplateItem> InternalGetItem(std::int32_t iIndex);
    TDBTemplateItemMetadata* InternalGetMetadata(std::int32_t iIndex);

protected:
    ~TDBTemplate() override = default;

    Ref<IInterface> CreateMetadata(const Ref<IInterface>& iItem) override;
    void TranslateClassName(QString& ioClassName) override;
    void IncUpdateState() override;

private:
    // Start, length and gap of every position, from the top of the hour.
    void CalculateTiming();
    // Walks back from the fixed position iFixed over the earlier ones, fitting them in
    // before its block; returns the first position of the block and its start.
    void FitBeforeFixedPosition(std::int32_t iFixed, std::int32_t& oFirst, double& oStart);

    QString fID;
    QString fName;
    QString fDescription;
    QString fPostprocessingScript;
    TDBTemplateOptions fOptions;
};
