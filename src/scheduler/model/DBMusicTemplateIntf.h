#pragma once

// Music templates, their sixteen music blocks and block entries, and the transition rules
// that music templates and transition templates carry, as the music scheduler, the
// database side and the template dialogs exchange them.

#include "core/EnumSet.h"
#include "core/InstanceTypes.h"
#include "core/ListIntf.h"
#include "core/SerializableIntf.h"

#include <QString>

#include <cstdint>
#include <vector>

class IPlaylistImportSettings;
class IStrings;

enum TDBMusicSource { msInternal, msExternal, msHybrid };
template <> const TEnumTypeInfo& EnumTypeInfo<TDBMusicSource>();

enum TDBMusicBlockMode {
    mbmRandom,
    mbmExact,
    mbmExactRepeat,
    mbmOrderRandom,
    mbmOrderRandomRepeat
};
template <> const TEnumTypeInfo& EnumTypeInfo<TDBMusicBlockMode>();

enum TDBMusicBlockConfigItemMode { imFolder, imSpecificItem };
template <> const TEnumTypeInfo& EnumTypeInfo<TDBMusicBlockConfigItemMode>();

inline constexpr int kMusicBlockCount = 16;

// One wanted value of a soft attribute filter.
struct TSoftAttributeFilterValue {
    QString Value;
    // Flag characters that change the comparison ("~", "i", "^", "!").
    QString Modifier;
    // How often in a row the value may be chosen; 0 or less: no limit.
    std::int32_t MaxCount = 0;
    std::int32_t Weight = 100;

    bool operator==(const TSoftAttributeFilterValue&) const = default;
};
using TSoftAttributeFilterValueArray = std::vector<TSoftAttributeFilterValue>;

// A weighted preference on one item attribute; a candidate that misses the chosen value
// gets the penalty (0: it is rejected).
struct TSoftAttributeFilter {
    QString Name;
    std::int32_t Priority = 0;
    std::int32_t Penalty = 0;
    TSoftAttributeFilterValueArray Values;

    bool operator==(const TSoftAttributeFilter&) const = default;
};
using TSoftAttributeFilterArray = std::vector<TSoftAttributeFilter>;

class IDBTransitionRule : public virtual ISerializable {
public:
    static constexpr TGUID IID = TGUID::FromString("{7A176F4A-20DB-41E6-8E3D-E96D0A6801CA}");

    virtual std::int32_t GetMusicItemCount() = 0;
    virtual void SetMusicItemCount(std::int32_t iValue) = 0;
    virtual std::int32_t GetMinAheadCount() = 0;
    virtual void SetMinAheadCount(std::int32_t iValue) = 0;
    virtual QString GetItem1AttributeName() = 0;
    virtual void SetItem1AttributeName(const QString& iValue) = 0;
    virtual QString GetItem1AttributeValue() = 0;
    virtual void SetItem1AttributeValue(const QString& iValue) = 0;
    virtual QString GetItem2AttributeName() = 0;
    virtual void SetItem2AttributeName(const QString& iValue) = 0;
    virtual QString GetItem2AttributeValue() = 0;
    virtual void SetItem2AttributeValue(const QString& iValue) = 0;
    virtual QString GetFolder() = 0;
    virtual void SetFolder(const QString& iValue) = 0;
    virtual bool GetRecursive() = 0;
    virtual void SetRecursive(bool iValue) = 0;
    virtual bool GetMatchArtist() = 0;
    virtual void SetMatchArtist(bool iValue) = 0;
};

class IDBTransitionRuleList : public virtual ISerializableList {
public:
    static constexpr TGUID IID = TGUID::FromString("{4D227BD6-5BFE-4489-99FE-0046623029DF}");

    virtual Ref<IDBTransitionRule> GetItem(std::int32_t iIndex) = 0;
};

class IDBTransitionTemplate : public virtual ISerializable {
public:
    static constexpr TGUID IID = TGUID::FromString("{21E1D56C-3D96-4A92-B3CB-C5C8D5400750}");

    virtual QString GetID() = 0;
    virtual void SetID(const QString& iValue) = 0;
    virtual QString GetName() = 0;
    virtual void SetName(const QString& iValue) = 0;
    virtual QString GetDescription() = 0;
    virtual void SetDescription(const QString& iValue) = 0;
    // The template's own list, edited in place.
    virtual Ref<IDBTransitionRuleList> GetRules() = 0;
};

class IDBMusicBlockConfigItem : public virtual ISerializable {
public:
    static constexpr TGUID IID = TGUID::FromString("{1E7B59BE-AA7B-4DE5-842B-F305C462C62D}");

    virtual TDBMusicBlockConfigItemMode GetMode() = 0;
    virtual void SetMode(TDBMusicBlockConfigItemMode iValue) = 0;
    virtual QString GetFolder() = 0;
    virtual void SetFolder(const QString& iValue) = 0;
    virtual bool GetRecursive() = 0;
    virtual void SetRecursive(bool iValue) = 0;
    virtual TPlaylistItemType GetItemType() = 0;
    virtual void SetItemType(TPlaylistItemType iValue) = 0;
    // A copy of the hard attribute conditions (name=value).
    virtual Ref<IStrings> GetAttributes() = 0;
    virtual void SetAttributes(const Ref<IStrings>& iValue) = 0;
    virtual TSoftAttributeFilterArray GetSoftAttributeFilters() = 0;
    virtual void SetSoftAttributeFilters(const TSoftAttributeFilterArray& iValue) = 0;
    virtual QString GetItem() = 0;
    virtual void SetItem(const QString& iValue) = 0;
    virtual QString GetOpener() = 0;
    virtual void SetOpener(const QString& iValue) = 0;
    virtual QString GetCloser() = 0;
    virtual void SetCloser(const QString& iValue) = 0;
};

class IDBMusicBlockConfig : public virtual ISerializableList {
public:
    static constexpr TGUID IID = TGUID::FromString("{5A697F65-7573-4CF4-AE7E-0ABE11F603A0}");

    virtual TDBMusicSource GetSource() = 0;
    virtual void SetSource(TDBMusicSource iValue) = 0;
    virtual TDBMusicBlockMode GetMode() = 0;
    virtual void SetMode(TDBMusicBlockMode iValue) = 0;
    virtual Ref<IDBMusicBlockConfigItem> GetItem(std::int32_t iIndex) = 0;
};

class IDBMusicTemplate : public virtual ISerializable {
public:
    static constexpr TGUID IID = TGUID::FromString("{AFF178C3-250C-48E3-A9A7-ABCDB8E907B1}");

    virtual QString GetID() = 0;
    virtual void SetID(const QString& iValue) = 0;
    virtual QString GetName() = 0;
    virtual void SetName(const QString& iValue) = 0;
    virtual QString GetDescription() = 0;
    virtual void SetDescription(const QString& iValue) = 0;
    // The template's own objects, edited in place.
    virtual Ref<IPlaylistImportSettings> GetImportSettings() = 0;
    virtual Ref<IDBTransitionRuleList> GetTransitionRules() = 0;
    // Blocks 1 to 16; another number raises ERangeError.
    virtual Ref<IDBMusicBlockConfig> GetBlockConfig(std::int32_t iBlock) = 0;
};
