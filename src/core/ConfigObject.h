#pragma once

// A configured service: its work (DoActivate/DoDeactivate in descendants) runs while the
// object is both enabled (the user's setting "Enabled") and active (set by its owner,
// usually its configuration-object list). A failed start or stop is put back, logged to
// the system log and not passed on. The end of an update whose flags include
// RESTART_CHANGED restarts running work; SetConfig sets every flag, so loading a
// configuration into a running object restarts it once.
//
// DoActivate and DoDeactivate run with the object's lock held: they must not wait for
// threads that need it. A descendant whose work must stop before it is freed calls
// SetActive(false) at the start of its own destructor, while its DoDeactivate still
// exists; this class's destructor only clears the state.

#include "core/BaseConfigObject.h"

class TConfigObject : public TBaseConfigObject, public virtual IConfigObject {
public:
    static constexpr std::uint32_t STATE_CHANGED = 0x2u;
    static constexpr std::uint32_t RESTART_CHANGED = 0x4u;

    static const TClassInfo& ClassInfo();

    using TBaseConfigObject::TBaseConfigObject;

    HRESULT QueryInterface(const TGUID& iIID, void** oObject) override;

    // IConfigObject
    bool GetEnabled() override;
    void SetEnabled(bool iValue) override;
    bool GetActive() override;
    void SetActive(bool iValue) override;
    QString GetCaption() override;

protected:
    ~TConfigObject() override;

    // Start and stop the work; nothing here.
    virtual void DoActivate();
    virtual void DoDeactivate();
    // The caption; the class description here.
    virtual QString GetDescription();

    void IncUpdateState() override;

    bool fEnabled = true;
    bool fActive = false;

private:
    // Stores the value; when the work starts or stops with it, runs that, and on failure
    // puts the old value back and logs the failure.
    void ChangeState(bool& ioField, bool iValue, bool iOther);
};
