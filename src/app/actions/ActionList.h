#pragma once

// TActionList: the actions of an event, an item, a cue marker, a nested action or a
// standard list, stored as the element "ActionList" (Class "TActionList") with one
// "Action" element per action (its "Class" attribute names the action class). Older files
// name the element after the class ("PlayFile"); the retired encoder input names become
// "EncoderSwitchInput", which then learns the name it was read as.
//
// A run (Execute) goes through the actions in order. A failing action is logged as
// "Error executing action %s: %s", may leave a bug report in debug mode, and, unless it
// ignores errors, switches the list to emergency mode: from then on only the emergency
// actions after it run. Without a failure no emergency action runs.
//
// Threads: Execute runs on the calling thread and holds the list's read lock throughout;
// ExecuteAsync copies the list and runs the copy on a new thread of its own, so changing
// this list afterwards does not change that run.

#include "app/actions/ActionsIntf.h"

#include "core/SerializableList.h"

class TActionList : public TSerializableList, public IActionList {
public:
    static const TClassInfo& ClassInfo();

    explicit TActionList(const Ref<IInstanceData>& iInstance);

    HRESULT QueryInterface(const TGUID& iIID, void** oObject) override;

    Ref<IAction> GetItem(std::int32_t iIndex) override;
    QString GetCaptions() override;
    void Execute(std::int32_t iDefaultPlaylist, std::int32_t iTimeOffset) override;
    QStringList ExecuteReportingFailures(
        std::int32_t iDefaultPlaylist, std::int32_t iTimeOffset) override;
    void ExecuteAsync(std::int32_t iDefaultPlaylist, std::int32_t iTimeOffset) override;

protected:
    ~TActionList() override = default;

    // The attribute "Class" of an "Action" element; otherwise the element's own name.
    QString GetClassNameFromXML(const Ref<ISXMLNode>& iNode) override;
    void TranslateClassName(QString& ioClassName) override;

private:
    void LogFailure(const Ref<IAction>& iAction, const QString& iMessage);
};
