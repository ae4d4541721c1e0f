#pragma once

// The class config of serializable objects: the XML element name, whether the stored forms
// carry "Class", and the persistent fields of the class and its ancestors, the class's own
// first. Built once per class, read-only afterwards (any thread); the member offsets are
// measured once, on the first object that asks.

#include "core/InstanceObjectClassConfig.h"
#include "core/PersistentAttributes.h"

#include <QHash>
#include <QString>

#include <atomic>
#include <cstddef>
#include <mutex>
#include <vector>

class TSerializableObjectClassConfig : public TInstanceObjectClassConfig {
public:
    // Collects the field tables; a key given twice in the class tree raises.
    explicit TSerializableObjectClassConfig(const TClassInfo& iClass);

    void ProcessAttribute(const TCustomAttribute& iAttribute) override;

    // The field of the key, or nullptr.
    const TFieldInfo* FindField(const QString& iKey) const { return Fields.value(iKey, nullptr); }

    QString XMLNodeName;
    bool UseClassName = true;
    // Key to field; the entries point into OrderedFields.
    QHash<QString, const TFieldInfo*> Fields;
    // The fields in storage order.
    std::vector<TFieldInfo> OrderedFields;
    // The default of each field in OrderedFields that holds an enumeration (ordinal) or a
    // set of one (bits), read from its key once; Known is false where the key names no
    // member, and for fields of other kinds.
    struct TEnumDefault {
        bool Known = false;
        std::uint32_t Value = 0;
    };
    std::vector<TEnumDefault> EnumDefaults;

    // The index in OrderedFields of the field keyed iName (of iLength bytes, UTF-8), as a
    // child element is named; -1 for none.
    int ElementFieldOf(const char* iName, std::size_t iLength) const;

    // The address of each field's member in OrderedFields as an offset from the serializable
    // base of iObject, an object of the class: the same for every object of it, since the
    // declaring classes derive from the base without virtual inheritance. For the kinds
    // whose member type is fixed (TFieldAccessor::Address); 0 for the others.
    const std::vector<std::ptrdiff_t>& MemberOffsets(TSerializableObject& iObject) const;

private:
    // The fields by key: an open table of a power of two slots, at most half
    // full, each the field's index or -1.
    std::vector<int> fElementSlots;
    static std::size_t KeyHash(const char* iName, std::size_t iLength);

    mutable std::once_flag fOffsetsMeasured;
    // Set once the offsets are there: every object made reads it.
    mutable std::atomic<bool> fOffsetsKnown { false };
    mutable std::vector<std::ptrdiff_t> fOffsets;
};
