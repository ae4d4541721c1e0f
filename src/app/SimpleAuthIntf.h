#pragma once

// The permission type of the user and token store: what a user, group or token may do,
// kept as text in the store's tables and combined across a user's groups. The store knows
// nothing of what the permissions mean; the subsystem that checks them implements this.

#include "core/Exception.h"
#include "core/Interface.h"

#include <QString>

class ISimpleAuthPermissions : public virtual IInterface {
public:
    static constexpr TGUID IID = TGUID::FromString("{4414B1A7-17D9-439E-B6A0-501B5AFC671C}");

    // A short text for lists (the level's caption).
    virtual QString GetSummary() = 0;
    // The stored text form, and reading it back.
    virtual QString AsString() = 0;
    virtual void FromString(const QString& iText) = 0;
    // A copy (named apart from ISerializable::Clone, which an implementation offers too).
    virtual Ref<ISimpleAuthPermissions> ClonePermissions() = 0;
    // What either grants (the permissions of several groups together).
    virtual Ref<ISimpleAuthPermissions> Union(const Ref<ISimpleAuthPermissions>& iOther) = 0;
    // What both grant (permissions narrowed by others).
    virtual Ref<ISimpleAuthPermissions> Intersect(const Ref<ISimpleAuthPermissions>& iOther) = 0;
};

// Authentication or an administrator check failed; raised with "Access denied".
class EAccessDenied : public Exception {
public:
    using Exception::Exception;
};
