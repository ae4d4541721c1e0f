#pragma once

// TEncoderConnectionsConfigPageForm: the list of the encoder's connections, on the
// encoder's page: Add offers every connection class, each connection opens in its own
// dialog. It shows the running encoder's own list, so an addition, removal or edit acts
// on it at once. Main thread only.

#include "gui/framework/ConfigObjectListConfigPageForm.h"

class TEncoderConnectionsConfigPageForm : public TConfigObjectListConfigPageForm {
    Q_OBJECT
public:
    static const TConfigPageClass& Class();

    TEncoderConnectionsConfigPageForm(QWidget* iOwner, bool iRuntime,
        const Ref<IInstanceData>& iInstance, const Ref<IConfigObjectList>& iList);

protected:
    TBaseListTreeView* CreateTreeView() override;
};
