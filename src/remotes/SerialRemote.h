#pragma once

// TSerialRemote: the generic serial remote. Every line it receives, ended by a carriage
// return (a line feed right after it is dropped), is a command text in the legacy code
// page for the remote controller; bytes after the last carriage return wait for the next
// burst, also across a restart.
//
// A line is at most MaxLineLength bytes: a longer one is dropped whole, up to its carriage
// return, with one warning, so that noise without line ends never grows the buffer. With
// "AllowedCommands" set, a text runs only when the command word of each of its parts (after
// the voice-tracking prefixes "NOVT " and "ISVT ") is in the list; any other text is
// refused whole, with a warning.
//
// Threads: as TBaseComPortRemote.

#include "remotes/BaseComPortRemote.h"

#include <QStringList>

class TSerialRemote : public TBaseComPortRemote, public virtual ISerialRemote {
public:
    static constexpr qsizetype MaxLineLength = 4096;

    static const TClassInfo& ClassInfo();

    explicit TSerialRemote(const Ref<IInstanceData>& iInstance);

    HRESULT QueryInterface(const TGUID& iIID, void** oObject) override;

    // ISerialRemote
    QString GetAllowedCommands() override;
    void SetAllowedCommands(const QString& iValue) override;

    // Whether every part of iText uses a word of iAllowed (upper case); an empty list
    // allows every text. oWord: the first word refused.
    static bool IsAllowed(const QString& iText, const QStringList& iAllowed, QString& oWord);
    // The words of an "AllowedCommands" setting, upper case.
    static QStringList ParseAllowedCommands(const QString& iValue);

    // The bytes waiting for their carriage return, under the read lock.
    qsizetype GetPendingSize();

protected:
    ~TSerialRemote() override;

    void DoDataReceived(const QByteArray& iData) override;

private:
    void HandleLine(const QByteArray& iLine);

    QString fAllowedCommands;
    QByteArray fData;
    // The line at the head is too long: its bytes are dropped up to its carriage return.
    bool fDiscarding = false;
};
