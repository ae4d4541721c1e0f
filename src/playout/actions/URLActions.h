#pragma once

// The actions that put one item built from a URL into a playlist on air as its next item:
// a stream ("Play stream", "Insert stream") or a file named by a URL ("Play network file",
// "Insert network file"). The play variants play it at once.

#include "playout/actions/PlayoutActionsIntf.h"

#include "app/actions/BaseAction.h"

// "URL" (variables allowed) and "ItemTitle" (given to the item as it stands).
class IPlaylistItem;

class TBaseURLAction : public TBaseAction, public virtual IURLAction {
public:
    static const TClassInfo& ClassInfo();

    using TBaseAction::TBaseAction;

    HRESULT QueryInterface(const TGUID& iIID, void** oObject) override;

    QString GetURL() override { return ReadField(fURL); }
    void SetURL(const QString& iValue) override { UpdateFieldDefault(fURL, iValue); }
    QString GetItemTitle() override { return ReadField(fItemTitle); }
    void SetItemTitle(const QString& iValue) override { UpdateFieldDefault(fItemTitle, iValue); }

protected:
    ~TBaseURLAction() override = default;

    // The new item for the time offset.
    virtual Ref<IPlaylistItem> DoGetItem(std::int32_t iTimeOffset) = 0;
    // Inserts DoGetItem's item at the next place; with iPlay plays it.
    void InsertURLItem(std::int32_t iDefaultPlaylist, std::int32_t iTimeOffset, bool iPlay);

private:
    QString fURL;
    QString fItemTitle;
};

// A stream of "Duration" seconds; 0 makes an endless stream.
class TBaseStreamAction : public TBaseURLAction, public virtual IStreamAction {
public:
    static const TClassInfo& ClassInfo();

    using TBaseURLAction::TBaseURLAction;

    HRESULT QueryInterface(const TGUID& iIID, void** oObject) override;

    double GetDuration() override { return ReadField(fDuration); }
    void SetDuration(double iValue) override { UpdateFieldDefault(fDuration, iValue); }

protected:
    ~TBaseStreamAction() override = default;

    // "%s (%s)": the description and the item title, or the URL without one.
    QString DoGetCaption() override;
    Ref<IPlaylistItem> DoGetItem(std::int32_t iTimeOffset) override;

private:
    double fDuration = 0;
};

class TPlayStreamAction : public TBaseStreamAction {
public:
    static const TClassInfo& ClassInfo();
    using TBaseStreamAction::TBaseStreamAction;

protected:
    ~TPlayStreamAction() override = default;
    void DoExecute(std::int32_t iDefaultPlaylist, std::int32_t iTimeOffset) override
    {
        InsertURLItem(iDefaultPlaylist, iTimeOffset, true);
    }
};

class TInsertStreamAction : public TBaseStreamAction {
public:
    static const TClassInfo& ClassInfo();
    using TBaseStreamAction::TBaseStreamAction;

protected:
    ~TInsertStreamAction() override = default;
    void DoExecute(std::int32_t iDefaultPlaylist, std::int32_t iTimeOffset) override
    {
        InsertURLItem(iDefaultPlaylist, iTimeOffset, false);
    }
};

// A file item named by the URL, made without reading the file.
class TBaseNetworkFileAction : public TBaseURLAction {
public:
    static const TClassInfo& ClassInfo();
    using TBaseURLAction::TBaseURLAction;

protected:
    ~TBaseNetworkFileAction() override = default;
    Ref<IPlaylistItem> DoGetItem(std::int32_t iTimeOffset) override;
};

class TPlayNetworkFileAction : public TBaseNetworkFileAction {
public:
    static const TClassInfo& ClassInfo();
    using TBaseNetworkFileAction::TBaseNetworkFileAction;

protected:
    ~TPlayNetworkFileAction() override = default;
    void DoExecute(std::int32_t iDefaultPlaylist, std::int32_t iTimeOffset) override
    {
        InsertURLItem(iDefaultPlaylist, iTimeOffset, true);
    }
};

class TInsertNetworkFileAction : public TBaseNetworkFileAction {
public:
    static const TClassInfo& ClassInfo();
    using TBaseNetworkFileAction::TBaseNetworkFileAction;

protected:
    ~TInsertNetworkFileAction() override = default;
    void DoExecute(std::int32_t iDefaultPlaylist, std::int32_t iTimeOffset) override
    {
        InsertURLItem(iDefaultPlaylist, iTimeOffset, false);
    }
};
