#include "core/ConfigObject.h"

#include "core/BugReport.h"
#include "core/InstanceAccess.h"
#include "core/SystemLogIntf.h"
#include "core/UpdateScope.h"

#include <exception>

const TClassInfo& TConfigObject::ClassInfo()
{
    static const TClassInfo sInfo
        = TClassInfo::Of<TConfigObject, TBaseConfigObject>("TConfigObject",
            Attributes(PersistentFields(Field(&TConfigObject::fEnabled,
                PersistentOnOffAttribute("Enabled", true, 0, TConfigObject::STATE_CHANGED)))));
    return sInfo;
}

TConfigObject::~TConfigObject()
{
    try {
        SetActive(false);
    } catch (...) {
    }
}

HRESULT TConfigObject::QueryInterface(const TGUID& iIID, void** oObject)
{
    if (QueryInterfaceOf<IConfigObject>(this, iIID, oObject) == S_OK)
        return S_OK;
    return TBaseConfigObject::QueryInterface(iIID, oObject);
}

bool TConfigObject::GetEnabled()
{
    return ReadField(fEnabled);
}

void TConfigObject::SetEnabled(bool iValue)
{
    ChangeState(fEnabled, iValue, fActive);
}

bool TConfigObject::GetActive()
{
    return ReadField(fActive);
}

void TConfigObject::SetActive(bool iValue)
{
    ChangeState(fActive, iValue, fEnabled);
}

void TConfigObject::ChangeState(bool& ioField, bool iValue, bool iOther)
{
    TUpdateScope update(this);
    if (ioField != iValue) {
        const bool old = ioField;
        ioField = iValue;
        try {
            if (iOther) {
                if (iValue)
                    DoActivate();
                else
                    DoDeactivate();
            }
            fChanged |= STATE_CHANGED;
        } catch (const std::exception& e) {
            ioField = old;
            const auto* own = dynamic_cast<const Exception*>(&e);
            const QString text = own ? own->Message() : QString::fromUtf8(e.what());
            const QString entry = QStringLiteral("Error (de-)activating object \"%1\": %2")
                                      .arg(GetDescription(), text);
            if (Ref<ISystemLog> log = InstanceSystemLog(fInstance))
                log->Log(lcError, entry, {}, false);
            SaveBugReport(fInstance, false, entry);
        }
    }
    update.End();
}

QString TConfigObject::GetCaption()
{
    TReadScope read(this);
    return GetDescription();
}

void TConfigObject::DoActivate() { }

void TConfigObject::DoDeactivate() { }

QString TConfigObject::GetDescription()
{
    return GetObjectClassDescription();
}

void TConfigObject::IncUpdateState()
{
    TBaseConfigObject::IncUpdateState();
    if (fActive && fEnabled && (fChanged & RESTART_CHANGED) != 0) {
        DoDeactivate();
        DoActivate();
    }
}
