/*
 * Creates one QAction per entry of the rules' enum and switches them on or off together. The enum
 * value is the index into the actions, the captions and the object names, so the three must keep
 * one order.
 */
#include "gui/database/DBMainActions.h"

#include "core/Translate.h"

#include <QAction>

namespace {

// An action added to the enum needs its name at the same position here; a name left out at the end
// would be a null pointer.
const char* const kDBMainActionNames[TDBMainActionRules::ActionCount] = {
    "acLibraryNewFolder",
    "acLibraryDeleteFolder",
    "acLibraryNewItem",
    "acLibraryDeleteItem",
    "acLibrarySynchronize",
    "acAdminTemplates",
    "acAdminManageUsers",
    "acPlaylistPrevious",
    "acPlaylistNext",
    "acPlaylistSelect",
    "acPlaylistExport",
    "acPlaylistSave",
    "acPlaylistDelete",
    "acPlaylistInsert",
    "acPlaylistGenerate",
    "acPlaylistImport",
    "acPlaylistEditAttributes",
    "acPFLStart",
    "acLibraryExportView",
    "acLibraryExportSelection",
};

} // namespace

TDBMainActions::TDBMainActions(QObject* iOwner)
    : QObject(iOwner)
{
    for (int i = 0; i < TDBMainActionRules::ActionCount; ++i) {
        const auto action = TDBMainActionRules::TAction(i);
        fActions[i] = new QAction(_(TDBMainActionRules::Caption(action)), this);
        fActions[i]->setObjectName(QLatin1String(kDBMainActionNames[i]));
    }
    fActions[TDBMainActionRules::maDeleteItem]->setShortcut(QKeySequence::Delete);
    // Del works only within the widget the action is added to and its children. With Qt's default
    // window-wide context it would also fire while the user is elsewhere in the window.
    fActions[TDBMainActionRules::maDeleteItem]->setShortcutContext(Qt::WidgetWithChildrenShortcut);
}

TDBMainActions::~TDBMainActions() = default;

void TDBMainActions::Update(const TDBMainActionRules::TState& iState)
{
    // setEnabled does nothing when the value is unchanged, so frequent calls raise no needless
    // change signals.
    for (int i = 0; i < TDBMainActionRules::ActionCount; ++i)
        fActions[i]->setEnabled(
            TDBMainActionRules::Enabled(TDBMainActionRules::TAction(i), iState));
}
