#pragma once

// The action that copies one file from an HTTP, HTTPS or FTP server to a local file
// (identifier "DownloadFile"), or, with the type "Atom", the file that the first item of an
// RSS feed encloses. The address and the local name may hold variables. User name and
// password come from the action's own fields, never from the address. The local file is
// replaced only once the whole file has arrived (a temporary file beside it, flushed and
// renamed), so players reading it never see half a file; a failed transfer leaves it as
// it was. Only http and https are followed from a feed, redirects included. Logged
// addresses carry no credentials.

#include "app/actions/BaseAction.h"

class TDownloadFileAction : public TBaseAction, public IDownloadFileAction {
public:
    static const TClassInfo& ClassInfo();

    using TBaseAction::TBaseAction;

    HRESULT QueryInterface(const TGUID& iIID, void** oObject) override;

    TDownloadType GetDownloadType() override { return ReadField(fDownloadType); }
    void SetDownloadType(TDownloadType iValue) override
    {
        UpdateFieldDefault(fDownloadType, iValue);
    }
    QString GetURL() override { return ReadField(fURL); }
    void SetURL(const QString& iValue) override { UpdateFieldDefault(fURL, iValue); }
    QString GetLocalFilename() override { return ReadField(fLocalFilename); }
    void SetLocalFilename(const QString& iValue) override
    {
        UpdateFieldDefault(fLocalFilename, iValue);
    }
    QString GetUser() override { return ReadField(fUser); }
    void SetUser(const QString& iValue) override { UpdateFieldDefault(fUser, iValue); }
    QString GetPassword() override { return ReadField(fPassword); }
    void SetPassword(const QString& iValue) override { UpdateFieldDefault(fPassword, iValue); }

protected:
    ~TDownloadFileAction() override = default;

    void DoExecute(std::int32_t iDefaultPlaylist, std::int32_t iTimeOffset) override;
    QString DoGetCaption() override;

private:
    void Log(const QString& iMessage);

    TDownloadType fDownloadType = dtDirect;
    QString fURL;
    QString fLocalFilename;
    QString fUser;
    QString fPassword;
};
