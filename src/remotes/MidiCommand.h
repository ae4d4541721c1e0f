#pragma once

// TMidiCommand: one command of a MIDI remote (class "MidiCommand", "MIDI Command"): the
// message pattern "Status" (with the channel), "Data1", "Data2Condition" on "Data2", and
// the "Command" text it runs through the remote controller, every "$DATA2" (in these
// letters) replaced by the received data 2. Each command it runs is written to the system
// log.
//
// Threads: any; Matches and ExecuteIfMatches under the read lock (a remote's commands
// share the remote's lock).

#include "remotes/MidiIntf.h"

#include "core/ConfigObject.h"

class TMidiCommand : public TConfigObject, public virtual IMidiCommand {
public:
    static const TClassInfo& ClassInfo();

    explicit TMidiCommand(const Ref<IInstanceData>& iInstance);

    HRESULT QueryInterface(const TGUID& iIID, void** oObject) override;

    std::int32_t GetStatus() override { return ReadField(fStatus); }
    void SetStatus(std::int32_t iValue) override;
    std::int32_t GetData1() override { return ReadField(fData1); }
    void SetData1(std::int32_t iValue) override;
    std::int32_t GetData2() override { return ReadField(fData2); }
    void SetData2(std::int32_t iValue) override;
    TDataCondition GetData2Condition() override { return ReadField(fData2Condition); }
    void SetData2Condition(TDataCondition iValue) override;
    QString GetCommand() override { return ReadField(fCommand); }
    void SetCommand(const QString& iValue) override;
    bool Matches(std::uint8_t iStatus, std::uint8_t iData1, std::uint8_t iData2) override;
    bool ExecuteIfMatches(std::uint8_t iStatus, std::uint8_t iData1, std::uint8_t iData2) override;

    // The text run for data 2.
    static QString ExpandCommand(const QString& iCommand, std::uint8_t iData2);

protected:
    ~TMidiCommand() override = default;

private:
    std::int32_t fStatus = 0;
    std::int32_t fData1 = 0;
    std::int32_t fData2 = 0;
    TDataCondition fData2Condition = dcEquals;
    QString fCommand;
};
