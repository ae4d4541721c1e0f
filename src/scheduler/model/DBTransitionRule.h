#pragma once

// TDBTransitionRule: puts an item from a folder between two consecutive music items
// when the run of music before the gap is long enough and both items carry the given
// attribute values. A new rule picks from "Unsorted"; a rule without a folder inserts
// nothing. Every field is an XML attribute of "TransitionRule".

#include "scheduler/model/DBMusicTemplateIntf.h"

#include "core/SerializableObject.h"

class TDBTransitionRule : public TSerializableObject, public virtual IDBTransitionRule {
public:
    static const TClassInfo& ClassInfo();

    using TSerializableObject::TSerializableObject;

    HRESULT QueryInterface(const TGUID& iIID, void** oObject) override;

    std::int32_t GetMusicItemCount() override { return ReadField(fMusicItemCount); }
    void SetMusicItemCount(std::int32_t iValue) override
    {
        UpdateFieldDefault(fMusicItemCount, iValue);
    }
    std::int32_t GetMinAheadCount() override { return ReadField(fMinAheadCount); }
    void SetMinAheadCount(std::int32_t iValue) override
    {
        UpdateFieldDefault(fMinAheadCount, iValue);
    }
    QString GetItem1AttributeName() override { return ReadField(fItem1AttributeName); }
    void SetItem1AttributeName(const QString& iValue) override
    {
        UpdateFieldDefault(fItem1AttributeName, iValue);
    }
    QString GetItem1AttributeValue() override { return ReadField(fItem1AttributeValue); }
    void SetItem1AttributeValue(const QString& iValue) override
    {
        UpdateFieldDefault(fItem1AttributeValue, iValue);
    }
    QString GetItem2AttributeName() override { return ReadField(fItem2AttributeName); }
    void SetItem2AttributeName(const QString& iValue) override
    {
        UpdateFieldDefault(fItem2AttributeName, iValue);
    }
    QString GetItem2AttributeValue() override { return ReadField(fItem2AttributeValue); }
    void SetItem2AttributeValue(const QString& iValue) override
    {
        UpdateFieldDefault(fItem2AttributeValue, iValue);
    }
    QString GetFolder() override { return ReadField(fFolder); }
    void SetFolder(const QString& iValue) override { UpdateFieldDefault(fFolder, iValue); }
    bool GetRecursive() override { return ReadField(fRecursive); }
    void SetRecursive(bool iValue) override { UpdateFieldDefault(fRecursive, iValue); }
    bool GetMatchArtist() override { return ReadField(fMatchArtist); }
    void SetMatchArtist(bool iValue) override { UpdateFieldDefault(fMatchArtist, iValue); }

protected:
    ~TDBTransitionRule() override = default;

    void InitDefaults() override;

private:
    std::int32_t fMusicItemCount = 1;
    std::int32_t fMinAheadCount = 0;
    QString fItem1AttributeName;
    QString fItem1AttributeValue;
    QString fItem2AttributeName;
    QString fItem2AttributeValue;
    QString fFolder;
    bool fRecursive = false;
    bool fMatchArtist = false;
};

// The music items of a generated hour as the rule matching sees them: for each item,
// whether it is a music item and its attribute of a name.
class ITransitionCandidates {
public:
    virtual ~ITransitionCandidates() = default;
    virtual std::int32_t Count() const = 0;
    virtual bool IsMusic(std::int32_t iIndex) const = 0;
    virtual QString Attribute(std::int32_t iIndex, const QString& iName) const = 0;
};

// Whether the rule applies at the gap before item iAfter, given the length of the run of
// music items that ends just before the gap.
bool TransitionRuleMatches(const Ref<IDBTransitionRule>& iRule, const ITransitionCandidates& iItems,
    std::int32_t iAfter, std::int32_t iRunBefore);
