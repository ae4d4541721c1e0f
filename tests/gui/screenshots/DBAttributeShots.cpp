// The attribute editor as the item properties dialog shows it: a song's attributes, one of
// each kind among the standard attributes (a track ID with its "Search..." button) and two
// others in the grid; and the playlist page's conflict dialog after another user's save.

#include "../GuiFixture.h"

#include "gui/database/playlists/DBPlaylistConflictDialog.h"
#include "gui/database/playlists/DBPlaylistSlots.h"

#include "gui/editors/AttributesEditPlaylistItemPageForm.h"
#include "gui/editors/EditPlaylistItemForm.h"
#include "gui/editors/EditPlaylistItemPages.h"

#include "playlist/FilePlaylistItem.h"
#include "playlist/intf/PlaylistVersionInfo.h"

#include "core/InstanceDataIntf.h"
#include "core/StandardAttribute.h"
#include "core/StandardAttributeList.h"
#include "core/StringsIntf.h"
#include "support/FactoryStub.h"

#include <QTabWidget>

namespace {

// Stands in for the program's instance: it takes over the given instance's modules but answers
// with a factory and a list of standard attributes of its own. Both are filled in the constructor,
// so a dialog made on Self() finds its pages and its attributes ready.
class TAttributeShotInstance : public TGuiInstance {
public:
    explicit TAttributeShotInstance(const Ref<IInstanceData>& iInstance)
    {
        // The factory has to be in place before the pages are registered with it and before
        // objects are made on Self().
        UseFactory(&fFactory);
        SetModules(iInstance->GetModules());
        RegisterEditPlaylistItemPages(fFactory);
        fAttributes = CreateStandardAttributeList(Self());
        const struct {
            const char* Name;
            TAttributeKind Kind;
            QStringList Values;
        } attributes[] = { { "Mood", akDropDown, { "Bright", "Calm", "Dark" } },
            { "Rotation", akDropDownList, { "A", "B", "C", "Gold" } },
            { "Tempo", akSingleLine, {} }, { "Explicit", akCheck, {} }, { "Released", akDate, {} },
            { "Intro", akTime, {} }, { "Last edit", akDateTime, {} },
            { "Store ID", akITunesTrackID, {} }, { "Notes", akMultiLine, {} } };
        // Kinds without choices have an empty Values list, for which AddStringArray adds nothing.
        // The order of the table is the order in the list.
        for (const auto& a : attributes) {
            Ref<IStandardAttribute> attribute(
                static_cast<IStandardAttribute*>(NewObject<TStandardAttribute>(Self())));
            attribute->SetName(QString::fromUtf8(a.Name));
            attribute->SetKind(a.Kind);
            attribute->GetValues()->AddStringArray(a.Values);
            fAttributes->Add(Ref<IInterface>(attribute.get()));
        }
    }
    Ref<IStandardAttributeList> GetStandardAttributes() override { return fAttributes; }

    TFactoryStub fFactory;
    Ref<IStandardAttributeList> fAttributes;
};

TAttributeShotInstance* AttributeShotInstance(const Ref<IInstanceData>& iInstance)
{
    // Made on the first call and kept until the program ends, so a dialog can go on using it after
    // the shot function has returned. The argument counts on that first call only; later calls get
    // the same object.
    static auto* sInstance = new TAttributeShotInstance(iInstance);
    return sInstance;
}

} // namespace

QWidget* MakeDBItemDialogAttributesShot(const Ref<IInstanceData>& iInstance)
{
    TAttributeShotInstance* sInstance = AttributeShotInstance(iInstance);
    Ref<TFilePlaylistItem> song(NewObject<TFilePlaylistItem>(sInstance->Self()));
    song->SetFilename(QStringLiteral("/srv/music/Nova Lane - Harbour Song.mp3"));
    song->SetArtist(QStringLiteral("Nova Lane"));
    song->SetTitle(QStringLiteral("Harbour Song"));
    song->SetDuration(214.5);
    // One Name=Value pair a line, split by CR LF. The first nine names must be spelled as in the
    // constructor's table: "Mood=Calm" meets the drop-down "Mood" and its choice "Calm". "Label"
    // and "ISRC" have no entry there, which makes them the two for the grid.
    song->GetAttributes()->SetText(
        QStringLiteral("Mood=Calm\r\nRotation=Gold\r\nTempo=Mid (104 BPM)\r\nExplicit=yes\r\n"
                       "Released=2026-04-17\r\nIntro=00:00:12\r\nLast edit=2027-03-02T18:04:11\r\n"
                       "Store ID=1440857781\r\nNotes=Radio edit; fade early.\r\n"
                       "Label=Tidewater Records\r\nISRC=QZ-K7A-26-00012\r\n"));
    const Ref<IPlaylistItem> item(static_cast<IPlaylistItem*>(song.get()));
    auto* form = new TEditPlaylistItemForm(
        nullptr, sInstance->Self(), item, {}, omFirst, false, false, false);
    // Should the form have no such page, AnyPage's null is passed over and the dialog stays on the
    // page it opened with.
    if (QWidget* page
        = form->AnyPage(QString::fromLatin1(TAttributesEditPlaylistItemPageForm::kClassID)))
        form->pcMain->setCurrentWidget(page);
    form->resize(860, 620);
    return form;
}

QWidget* MakeDBPlaylistConflictShot(const Ref<IInstanceData>& iInstance)
{
    Ref<IPlaylistVersionInfo> stored(NewObject<TPlaylistVersionInfo>(iInstance));
    stored->SetVersion(QStringLiteral("14"));
    stored->SetEditUser(QStringLiteral("mara.quinn"));
    stored->SetEditComputer(QStringLiteral("STUDIO-B"));
    stored->SetEditTime(EncodeDateTime(2027, 3, 2, 13, 47, 5));
    // Instruction, content and buttons are taken from TDBPlaylistSlots instead of being spelled
    // out here, so the picture follows a change of wording there. Only the version data above is
    // made up.
    return new TDBPlaylistConflictDialog(nullptr, TDBPlaylistSlots::ConflictInstruction(),
        TDBPlaylistSlots::ConflictContent(stored), TDBPlaylistSlots::ConflictButtons());
}
