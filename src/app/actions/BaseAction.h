#pragma once

// The base of every action: a title, a time offset in seconds, the playback control it
// works on (-1: the default one given to Execute) and its options. Descendants add their
// fields and their work (DoExecute); only descendants are made.
//
// Threads: any thread. Execute holds the action's lock while DoExecute runs, so its fields
// cannot change under it.

#include "app/actions/ActionsIntf.h"

#include "core/SerializableObject.h"

class TBaseAction : public TSerializableObject, public virtual IAction {
public:
    static const TClassInfo& ClassInfo();

    explicit TBaseAction(const Ref<IInstanceData>& iInstance);

    HRESULT QueryInterface(const TGUID& iIID, void** oObject) override;

    QString GetCaption() override { return DoGetCaption(); }
    void Execute(std::int32_t iDefaultPlaylist, std::int32_t iTimeOffset) override;
    void ExecuteAsync(std::int32_t iDefaultPlaylist, std::int32_t iTimeOffset) override;
    QString GetTitle() override { return ReadField(fTitle); }
    void SetTitle(const QString& iValue) override { UpdateFieldDefault(fTitle, iValue); }
    std::int32_t GetTimeOffset() override { return ReadField(fTimeOffset); }
    void SetTimeOffset(std::int32_t iValue) override { UpdateFieldDefault(fTimeOffset, iValue); }
    std::int32_t GetPlaylist() override { return ReadField(fPlaylist); }
    void SetPlaylist(std::int32_t iValue) override { UpdateFieldDefault(fPlaylist, iValue); }
    TActionOptions GetOptions() override { return ReadField(fOptions); }
    void SetOptions(TActionOptions iValue) override { UpdateFieldDefault(fOptions, iValue); }
    Ref<IAction> CloneAsAction() override;

    // The playback control index the action works on: its own, or iDefaultPlaylist when
    // that is -1.
    std::int32_t PlaylistIndex(std::int32_t iDefaultPlaylist);
    // The sum of two offsets in seconds; "Integer overflow" when it leaves 32 bits.
    static std::int32_t AddOffsets(std::int32_t iFirst, std::int32_t iSecond);
    // With iForce or aoUseVariables, iText as a text template without an item at the
    // instance time plus iTimeOffset and the action's own offset (seconds); else iText.
    QString ExpandVariables(const QString& iText, std::int32_t iTimeOffset, bool iForce);

protected:
    ~TBaseAction() override = default;

    // The action's own work, with its lock held.
    virtual void DoExecute(std::int32_t iDefaultPlaylist, std::int32_t iTimeOffset) = 0;
    // The class description; descendants add their parameters.
    virtual QString DoGetCaption();

private:
    QString fTitle;
    std::int32_t fTimeOffset = 0;
    std::int32_t fPlaylist = -1;
    TActionOptions fOptions;
};
