#pragma once

// IDBTransferQuestions: what the library import and export framework asks the user, and
// the one place the database program's window installs its answers (its dialogs). The
// formats ask only through it, so they run and are tested without widgets. Without an
// installed one every question is answered as cancelled: nothing is written that nobody
// chose.
//
// Threads: installed and asked on the main thread; the installation itself is guarded.

#include "core/Interface.h"

#include <QString>

class IInstanceData;

class IDBTransferQuestions : public virtual IInterface {
public:
    static constexpr TGUID IID = TGUID::FromString("{4F0B7C21-93D8-4E6A-B1C5-2A7E9D3F6B48}");

    // The file an export writes: iFilter is the save dialog's filter ("caption|pattern|"
    // per entry), iDefaultExtension the extension without the dot, ioFilename the file
    // proposed and, on True, the one chosen (replacing it is confirmed already). False:
    // cancelled.
    virtual bool AskExportFilename(
        const QString& iFilter, const QString& iDefaultExtension, QString& ioFilename)
        = 0;
    // Whether an import may give new items files at URLs outside the database's storages
    // (this computer then reads them from there); iFirstURL is the first one the file
    // names. Asked once per import.
    virtual bool AskAllowImportURLs(const QString& iFirstURL) = 0;
    // A text typed by the user, with the earlier ones of iHistoryKey (the preferences of
    // iInstance) offered: ioText proposed and, on True, the one entered. False: cancelled.
    virtual bool AskTextWithHistory(const Ref<IInstanceData>& iInstance, const QString& iCaption,
        const QString& iPrompt, const QString& iHistoryKey, QString& ioText)
        = 0;
};

// Installs the questions the formats ask (null: none, every question cancelled).
void SetDBTransferQuestions(const Ref<IDBTransferQuestions>& iQuestions);
// The installed questions; null when none is.
Ref<IDBTransferQuestions> GetDBTransferQuestions();
