#pragma once

// TBaseShoutcastEncoderConnectionConfigForm: the dialog base of the connections that send
// to a streaming server. Beside the server and format: the source password (hidden as it
// is typed) and user, the connect and reconnect delays, counting listeners without
// streaming and the listener poll interval; on "Metadata" whether the stream is listed,
// and the title update: its template (empty: none), the item types it follows, its delay,
// the charset and whether relayed streams' titles are passed on. Main thread only.

#include "gui/config/encoder/BaseBassEncEncoderConnectionConfigForm.h"

class QListWidget;
class QSpinBox;

class TBaseShoutcastEncoderConnectionConfigForm : public TBaseBassEncEncoderConnectionConfigForm {
    Q_OBJECT
public:
    static const TConfigFormClass& Class();

    TBaseShoutcastEncoderConnectionConfigForm(QWidget* iOwner, const Ref<IInstanceData>& iInstance,
        const Ref<IInterface>& iObject, TEditContext iContext,
        const TConfigFormClass* iClass = nullptr);

    QLineEdit* PasswordEdit() const { return edPassword; }
    QSpinBox* ConnectDelay() const { return udConnectDelay; }
    QSpinBox* TitleUpdateDelay() const { return udTitleUpdateDelay; }
    QComboBox* CharsetBox() const { return cbCharset; }
    QListWidget* ItemTypeFilter() const { return clbItemTypes; }

protected:
    void DoLoad() override;
    void DoSave() override;

    QLineEdit* edPassword = nullptr;
    QLineEdit* edUser = nullptr;
    QSpinBox* udConnectDelay = nullptr;
    QSpinBox* udReconnectDelay = nullptr;
    QCheckBox* cbNoStreaming = nullptr;
    QSpinBox* udFetchListenersInterval = nullptr;
    QCheckBox* cbPublic = nullptr;
    QLineEdit* edLogFormat = nullptr;
    QListWidget* clbItemTypes = nullptr;
    QSpinBox* udTitleUpdateDelay = nullptr;
    QComboBox* cbCharset = nullptr;
    QCheckBox* cbForwardMetadata = nullptr;
};
