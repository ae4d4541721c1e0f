#pragma once

// TDBTransferDialogQuestions: the library import and export framework's questions as the
// database program asks them: the export's file in a save dialog (the file dialog runner,
// which confirms replacing a file), whether an import may use URLs in a Yes/No box whose
// default is No, a text in the input query with its history. The run mode installs it
// (SetDBTransferQuestions) for the window's life. Main thread only.

#include "db/transfer/DBTransferQuestionsIntf.h"

#include "core/InterfacedObject.h"

class TDBTransferDialogQuestions : public TInterfacedObject, public IDBTransferQuestions {
public:
    HRESULT QueryInterface(const TGUID& iIID, void** oObject) override;

    bool AskExportFilename(
        const QString& iFilter, const QString& iDefaultExtension, QString& ioFilename) override;
    bool AskAllowImportURLs(const QString& iFirstURL) override;
    bool AskTextWithHistory(const Ref<IInstanceData>& iInstance, const QString& iCaption,
        const QString& iPrompt, const QString& iHistoryKey, QString& ioText) override;
};
