/*
 * Builds the sub-playlist picker of a form and returns its list, which exists even while the group
 * is hidden.
 */
#include "gui/database/dialogs/SubPlaylistGroup.h"

#include "gui/database/common/DBDialogHelpers.h"

#include "db/intf/DBAccessIntf.h"
#include "db/intf/DBTypes.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QGroupBox>
#include <QVBoxLayout>

#include <algorithm>

QComboBox* AddSubPlaylistGroup(QWidget* iForm, QBoxLayout* iLayout, const QString& iCaption,
    const Ref<IDBAccess>& iDBAccess, int iSubPlaylist)
{
    auto* group = new QGroupBox(iCaption, iForm);
    auto* layout = new QVBoxLayout(group);
    auto* list = new QComboBox(group);
    list->setObjectName(QStringLiteral("cbSubPlaylist"));
    const TDBSubPlaylistInfoArray subPlaylists = iDBAccess->GetSubPlaylists();
    // The inner max keeps the upper bound at 0 for an empty list, where std::clamp would otherwise
    // get -1, below its lower bound. With three entries, 7 becomes 2 and -1 becomes 0.
    FillSubPlaylistComboBox(subPlaylists, list,
        std::clamp(iSubPlaylist, 0, std::max(0, static_cast<int>(subPlaylists.size()) - 1)));
    layout->addWidget(list);
    group->setVisible(list->count() > 1);
    iLayout->addWidget(group);
    return list;
}
