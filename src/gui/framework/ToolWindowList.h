#pragma once

// TToolWindowList: the screen objects of an instance, read from and written to the
// configuration category "screenobjects" as sections "ScreenObject0", "ScreenObject1" ...
// Items are made by the factory classes of the kind IToolWindow, whose "Type" is the
// screen-object class ID. Main thread only: its items own windows.

#include "gui/framework/ToolWindowIntf.h"

#include "app/ConfigObjectList.h"

class TToolWindowList : public TConfigObjectList, public virtual IToolWindowList {
public:
    static inline const QString kConfigCategory = QStringLiteral("screenobjects");

    static const TClassInfo& ClassInfo();

    using TConfigObjectList::TConfigObjectList;

    HRESULT QueryInterface(const TGUID& iIID, void** oObject) override;

    Ref<IToolWindow> GetItem(std::int32_t iIndex) override;

protected:
    ~TToolWindowList() override = default;
};
