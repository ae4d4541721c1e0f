/*
 * Supplies what actions share: the stored description of their four fields, interface lookup and
 * the frame around their work. Execute opens an update scope and hands over to the descendant's
 * DoExecute, while ExecuteAsync sends the same action through an action list of one entry. The
 * remaining helpers resolve playlist, time offset and text for descendants.
 */
#include "app/actions/BaseAction.h"

#include "core/DateTimeRoutines.h"
#include "core/InstanceAccess.h"
#include "core/TextTemplate.h"
#include "core/FactoryIntf.h"
#include "core/UpdateScope.h"

#include <limits>

template <> const TEnumTypeInfo& EnumTypeInfo<TActionOption>()
{
    // Names and captions are matched by position, so a new option needs its entry at the same
    // place in both lists.
    static const TEnumTypeInfo kInfo {
        "TActionOption",
        "ao",
        { "aoUseVariables", "aoConfirmationDialog", "aoIgnoreErrors" },
        // The last caption lacks its closing parenthesis in every stored translation.
        { "Enable substitution of variables", "Show confirmation dialog when run manually",
            "Ignore errors (keep processing action list if action fails" },
        {},
    };
    return kInfo;
}

const TClassInfo& TBaseAction::ClassInfo()
{
    // The stored defaults (empty title, 0, -1, no options) equal the initial values of the fields;
    // change both together.
    static const TClassInfo sInfo = TClassInfo::Of<TBaseAction, TSerializableObject>("TBaseAction",
        Attributes(ClassTypeDescriptionAttribute("Action"),
            PersistentXMLNodeNameAttribute("Action"), PersistencyUseClassNameAttribute(true),
            PersistentFields(Field(&TBaseAction::fTitle, PersistentStringAttribute("Title", "")),
                Field(&TBaseAction::fTimeOffset, PersistentIntegerAttribute("TimeOffset", 0)),
                Field(&TBaseAction::fPlaylist, PersistentIntegerAttribute("Playlist", -1)),
                Field(
                    &TBaseAction::fOptions, PersistentEnumSetAttribute("Options", "Option", "")))));
    return sInfo;
}

TBaseAction::TBaseAction(const Ref<IInstanceData>& iInstance)
    : TSerializableObject(iInstance)
{
}

HRESULT TBaseAction::QueryInterface(const TGUID& iIID, void** oObject)
{
    if (QueryInterfaceOf<IAction>(this, iIID, oObject) == S_OK)
        return S_OK;
    return TSerializableObject::QueryInterface(iIID, oObject);
}

void TBaseAction::Execute(std::int32_t iDefaultPlaylist, std::int32_t iTimeOffset)
{
    // End is reached only when DoExecute returns; if it throws, the scope's destructor does the
    // closing.
    TUpdateScope update(this);
    DoExecute(iDefaultPlaylist, iTimeOffset);
    update.End();
}

void TBaseAction::ExecuteAsync(std::int32_t iDefaultPlaylist, std::int32_t iTimeOffset)
{
    Ref<IFactory> factory = InstanceFactory(fInstance);
    Ref<IActionList> list = factory ? factory->CreateActionList() : Ref<IActionList>();
    if (!list)
        throw Exception(QStringLiteral("No action list can be created"));
    list->Add(Ref<IInterface>(static_cast<IAction*>(this)));
    list->ExecuteAsync(iDefaultPlaylist, iTimeOffset);
}

Ref<IAction> TBaseAction::CloneAsAction()
{
    return Supports<IAction>(Clone());
}

std::int32_t TBaseAction::PlaylistIndex(std::int32_t iDefaultPlaylist)
{
    const std::int32_t own = GetPlaylist();
    return own == -1 ? iDefaultPlaylist : own;
}

std::int32_t TBaseAction::AddOffsets(std::int32_t iFirst, std::int32_t iSecond)
{
    // Adding in 64 bits keeps the sum exact for the check: 2147483647 + 1 gives 2147483648, which
    // throws instead of wrapping.
    const std::int64_t sum = std::int64_t(iFirst) + iSecond;
    if (sum > std::numeric_limits<std::int32_t>::max()
        || sum < std::numeric_limits<std::int32_t>::min())
        throw Exception(QStringLiteral("Integer overflow"));
    return static_cast<std::int32_t>(sum);
}

QString TBaseAction::DoGetCaption()
{
    return GetObjectClassDescription();
}

QString TBaseAction::ExpandVariables(const QString& iText, std::int32_t iTimeOffset, bool iForce)
{
    // Returning before the offsets are added means that unexpanded text cannot raise the overflow
    // exception.
    if (!iForce && !GetOptions().Contains(aoUseVariables))
        return iText;
    const std::int32_t offset = AddOffsets(iTimeOffset, GetTimeOffset());
    // TDateTime counts days: offsets of 5400 and 1800 seconds make 7200, and 7200 / 86400.0 adds
    // two hours. An integer divisor would lose the part of a day.
    const TDateTime time = (InstanceNow(fInstance)) + offset / 86400.0;
    return ExpandTextTemplate(iText, fInstance, 0, QString(), time, 0);
}
