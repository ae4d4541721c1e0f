#pragma once

// The aircheck recorder actions (category "Aircheck Recorder"): each sends its remote ID
// ("RemoteID", default "AIRCHECK"), a blank and a command word to the remote controller,
// so the recorder window of the same remote ID obeys: open the output file ("OPEN"),
// start or resume ("ON"), pause ("OFF") and close it ("CLOSE").

#include "app/actions/BaseAction.h"

class IAircheckRecorderAction : public virtual IAction {
public:
    static constexpr TGUID IID = TGUID::FromString("{9A4C2E71-3B58-4D06-8F9E-C17B5D2A3E84}");
};

class TBaseAircheckRecorderAction : public TBaseAction, public virtual IAircheckRecorderAction {
public:
    static const TClassInfo& ClassInfo();
    using TBaseAction::TBaseAction;

    HRESULT QueryInterface(const TGUID& iIID, void** oObject) override;

    QString GetRemoteID() { return ReadField(fRemoteID); }
    void SetRemoteID(const QString& iValue) { UpdateFieldDefault(fRemoteID, iValue); }
    // The text sent: the remote ID, a blank, the word.
    QString CommandText();

protected:
    ~TBaseAircheckRecorderAction() override = default;
    void DoExecute(std::int32_t iDefaultPlaylist, std::int32_t iTimeOffset) override;
    virtual QString CommandWord() = 0;

    QString fRemoteID = QStringLiteral("AIRCHECK");
};

class TAircheckRecorderOpenAction : public TBaseAircheckRecorderAction {
public:
    static const TClassInfo& ClassInfo();
    using TBaseAircheckRecorderAction::TBaseAircheckRecorderAction;

protected:
    QString CommandWord() override { return QStringLiteral("OPEN"); }
};

class TAircheckRecorderResumeAction : public TBaseAircheckRecorderAction {
public:
    static const TClassInfo& ClassInfo();
    using TBaseAircheckRecorderAction::TBaseAircheckRecorderAction;

protected:
    QString CommandWord() override { return QStringLiteral("ON"); }
};

class TAircheckRecorderPauseAction : public TBaseAircheckRecorderAction {
public:
    static const TClassInfo& ClassInfo();
    using TBaseAircheckRecorderAction::TBaseAircheckRecorderAction;

protected:
    QString CommandWord() override { return QStringLiteral("OFF"); }
};

class TAircheckRecorderCloseAction : public TBaseAircheckRecorderAction {
public:
    static const TClassInfo& ClassInfo();
    using TBaseAircheckRecorderAction::TBaseAircheckRecorderAction;

protected:
    QString CommandWord() override { return QStringLiteral("CLOSE"); }
};
