#pragma once

// TDownloadFileActionConfigForm: the form of the action that downloads a file: the source URL, the
// login when the server asks for one (the password masked), where the file goes and whether the URL
// is the file itself or a feed whose newest item is fetched. Main thread only.

#include "gui/config/LinkedActionConfigForm.h"

class TDownloadFileActionConfigForm : public TLinkedActionConfigForm {
    Q_OBJECT
public:
    // Supports IDownloadFileAction.
    static const TConfigFormClass& Class();

    TDownloadFileActionConfigForm(QWidget* iOwner, const Ref<IInstanceData>& iInstance,
        const Ref<IInterface>& iObject, TEditContext iContext,
        const TConfigFormClass* iClass = nullptr);

    QLineEdit* edURL;
    QLineEdit* edUser;
    QLineEdit* edPassword;
    QLineEdit* edLocalFilename;
    QComboBox* cbDownloadType;
};
