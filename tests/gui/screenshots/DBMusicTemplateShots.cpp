// The music and transition template editors and the dialogs of their rules, entries and
// soft filters, each on a template made here over a SQLite music library of its own:
// folders Music > Pop > Eighties and Nineties Classic Rock, Jingles and Sweepers, a few songs with
// a tempo and a genre.

#include "DBShotLibrary.h"
#include "ShotFactoryScope.h"

#include "gui/database/dialogs/DBAdminMusicTemplateEditForm.h"
#include "gui/database/dialogs/DBAdminTransitionTemplateEditForm.h"
#include "gui/database/dialogs/DBEditSoftAttributeFilterForm.h"
#include "gui/database/dialogs/DBMusicBlockConfigItemConfigForm.h"
#include "gui/database/dialogs/DBMusicBlockTreeView.h"
#include "gui/database/dialogs/DBTemplateDialogClasses.h"
#include "gui/database/dialogs/DBTransitionRuleConfigForm.h"
#include "gui/database/dialogs/EditDBMusicBlockConfigData.h"
#include "gui/database/dialogs/EditDBMusicBlockConfigForm.h"
#include "gui/database/dialogs/EditDBTransitionRuleListForm.h"

#include "scheduler/model/DBMusicBlockConfigItem.h"
#include "scheduler/model/DBMusicTemplate.h"
#include "scheduler/model/DBTransitionRule.h"
#include "scheduler/model/DBTransitionTemplate.h"
#include "scheduler/model/TemplateItemClasses.h"

#include "playlist/intf/PlaylistItemIntf.h"

#include "db/intf/FolderTreeNode.h"

#include "core/PersistentStorageIntf.h"
#include "core/StringsIntf.h"

#include <QTabBar>
#include <QTabWidget>

#include <memory>

namespace {

// Builds music and transition templates in memory over one static library of folders and tagged
// songs, and opens each editor or rule dialog on them. The constructor stores the folders and
// songs and keeps their IDs; Rule, Entry, FilteredEntry and MusicTemplate then make new objects
// that refer to those IDs. The template editors get their template and access through the
// constructor, while the rule and entry dialogs get an object and a pointer to data held in the
// library. That data must therefore outlive the dialogs, which the static library sees to.
struct TMusicTemplateShotLibrary : TShotMusicLibrary {
    TMusicTemplateShotLibrary()
    {
        const Ref<IFactory> factory(&Instance->Factory());
        // Both registrations go to the library's own factory, the one the template editor shots
        // hand to their TShotFactoryScope.
        RegisterMusicTemplateClasses(factory);
        RegisterDBTemplateDialogClasses(Instance->Factory());
        // Created from the top down, because each subfolder needs the ID of its parent.
        Music = Access->CreateFolder(QStringLiteral("Music"), QString());
        Pop = Access->CreateFolder(QStringLiteral("Pop"), Music);
        // A path too long for its cell: it loses its leading folders.
        Eighties = Access->CreateFolder(QStringLiteral("Eighties and Nineties Classic Rock"), Pop);
        Jingles = Access->CreateFolder(QStringLiteral("Jingles"), QString());
        Sweepers = Access->CreateFolder(QStringLiteral("Sweepers"), QString());
        const struct {
            const char* Title;
            const char* Artist;
            const char* Tempo;
            const char* Genre;
        } songs[] = { { "Blue Horizon", "The Tides", "Fast", "Pop" },
            { "Golden Hour", "Ana Ruiz", "Slow", "Pop" },
            { "Night Drive", "Northern Lights", "Fast", "Rock" } };
        for (const auto& song : songs) {
            // The class in the record decides what the factory makes. It has to be a file item,
            // since AsFile() is used below without a check.
            Ref<IPersistentObject> record = CreatePersistentObject();
            record->SetString(QStringLiteral("Class"), QStringLiteral("File"));
            Ref<IPlaylistItem> item
                = Instance->Factory().CreatePlaylistItemFromPersistentObject(record);
            item->SetTitle(QString::fromUtf8(song.Title));
            item->SetArtist(QString::fromUtf8(song.Artist));
            item->SetItemType(pitMusic);
            item->SetDuration(200);
            item->AsFile()->SetFilename(Folder.File(QString::fromUtf8(song.Title) + ".mp3"));
            // Attributes are stored as Name=Value lines, so "Blue Horizon" gets "Tempo=Fast" and
            // "Genre=Pop". The rules and filters below use the same two names.
            item->GetAttributes()->Add(QStringLiteral("Tempo=") + QLatin1String(song.Tempo));
            item->GetAttributes()->Add(QStringLiteral("Genre=") + QLatin1String(song.Genre));
            // The IDs keep the order of the table, so front() is "Blue Horizon" and back() is
            // "Night Drive"; the entries below rely on that. All songs lie in the deepest folder.
            Songs << Access->AddPlaylistItem(item, Eighties);
        }
        // Built after the last CreateFolder, as the tree is made from the folders the access
        // returns at this moment.
        Folders = BuildFolderTree(Access->GetFolders(QString()), true);
        // Holds a bare pointer into the tree that Folders owns. Whoever replaces Folders must set
        // this again.
        EntryData = { Access, Folders.get() };
    }

    // The name and value describe the first item of the transition; for the second item only the
    // name is set, always to Tempo. With 2, "Tempo", "Fast", Jingles and false, the rule has a
    // count of 2, a first item with Tempo Fast, and the folder Jingles without its subfolders.
    Ref<IDBTransitionRule> Rule(const Ref<IInstanceData>& iInstance, int iCount, const char* iName,
        const char* iValue, const QString& iFolder, bool iRecursive)
    {
        Ref<IDBTransitionRule> rule(
            static_cast<IDBTransitionRule*>(NewObject<TDBTransitionRule>(iInstance)));
        rule->SetMusicItemCount(iCount);
        rule->SetItem1AttributeName(QString::fromLatin1(iName));
        rule->SetItem1AttributeValue(QString::fromLatin1(iValue));
        rule->SetItem2AttributeName(QStringLiteral("Tempo"));
        rule->SetFolder(iFolder);
        rule->SetRecursive(iRecursive);
        return rule;
    }
    // Returns a bare entry for the caller to fill. Each call makes a new object, so setting one
    // entry leaves the others as they are.
    Ref<IDBMusicBlockConfigItem> Entry(const Ref<IInstanceData>& iInstance)
    {
        return Ref<IDBMusicBlockConfigItem>(
            static_cast<IDBMusicBlockConfigItem*>(NewObject<TDBMusicBlockConfigItem>(iInstance)));
    }
    // A Rock entry of the eighties with its subfolders, a tempo filter and one soft filter.
    Ref<IDBMusicBlockConfigItem> FilteredEntry(const Ref<IInstanceData>& iInstance)
    {
        const Ref<IDBMusicBlockConfigItem> entry = Entry(iInstance);
        entry->SetFolder(Eighties);
        entry->SetRecursive(true);
        entry->SetItemType(pitMusic);
        Ref<IStrings> attributes = CreateStrings();
        attributes->Add(QStringLiteral("Genre=Rock"));
        entry->SetAttributes(attributes);
        entry->SetSoftAttributeFilters({ { QStringLiteral("Tempo"), 60, 20,
            { { QStringLiteral("Fast"), QString(), 2, 100 },
                { QStringLiteral("Slow"), QString(), 0, 50 } } } });
        // Needs at least one stored song; the constructor has added three before any entry can be
        // made.
        entry->SetOpener(Songs.front());
        return entry;
    }
    // Makes a new template at each call, so what one editor changes in its object doesn't show up
    // in the next shot. The block gets three kinds of entry: a plain folder, a filtered folder and
    // a single song.
    Ref<IDBMusicTemplate> MusicTemplate(const Ref<IInstanceData>& iInstance)
    {
        Ref<IDBMusicTemplate> music(
            static_cast<IDBMusicTemplate*>(NewObject<TDBMusicTemplate>(iInstance)));
        music->SetName(QStringLiteral("Daytime hits"));
        music->SetDescription(QStringLiteral("Current pop, eighties rock and a jingle."));
        // The block belongs to the template and is filled in place; it is not handed back
        // afterwards. The transition rules below are added in the same way.
        const Ref<IDBMusicBlockConfig> block = music->GetBlockConfig(1);
        block->SetSource(msHybrid);
        block->SetMode(mbmOrderRandomRepeat);
        const Ref<IDBMusicBlockConfigItem> pop = Entry(iInstance);
        pop->SetFolder(Pop);
        pop->SetRecursive(true);
        block->Add(pop);
        block->Add(FilteredEntry(iInstance));
        const Ref<IDBMusicBlockConfigItem> song = Entry(iInstance);
        // This entry names one song instead of a folder, so the mode and the item are set together
        // and no folder is given.
        song->SetMode(imSpecificItem);
        song->SetItem(Songs.back());
        block->Add(song);
        music->GetTransitionRules()->Add(Rule(iInstance, 2, "Tempo", "Fast", Jingles, false));
        // An empty value beside a name gives a rule with the attribute Genre but no particular
        // genre, unlike the Fast rule above.
        music->GetTransitionRules()->Add(Rule(iInstance, 4, "Genre", "", Sweepers, true));
        return music;
    }

    QString Music;
    QString Pop;
    QString Eighties;
    QString Jingles;
    QString Sweepers;
    QStringList Songs;
    // Owns the tree EntryData points into. Members are destroyed in reverse order, so standing
    // before EntryData keeps the tree alive longer than the pointer.
    std::unique_ptr<TDBFolderTreeNode> Folders;
    TEditDBMusicBlockConfigData EntryData;
    // Filled by the transition rule shot at each call. It is a member and not a local there
    // because the dialog is given its address and is still open after the function returns.
    TEditDBTransitionRuleListConfigData RuleData;
};

TMusicTemplateShotLibrary& MusicTemplateLibrary()
{
    static TMusicTemplateShotLibrary sLibrary;
    return sLibrary;
}

} // namespace

QWidget* MakeDBMusicTemplateBlocksShot(const Ref<IInstanceData>& iInstance)
{
    TMusicTemplateShotLibrary& library = MusicTemplateLibrary();
    // Stands before the template and the form, so both are made while it is in force; it ends at
    // the return, while the form lives on.
    const TShotFactoryScope factory(iInstance, &library.Instance->Factory());
    auto* form = new TDBAdminMusicTemplateEditForm(
        nullptr, false, library.MusicTemplate(iInstance), library.Access, iInstance);
    form->resize(800, 480);
    return form;
}

QWidget* MakeDBMusicTemplateTransitionsShot(const Ref<IInstanceData>& iInstance)
{
    TMusicTemplateShotLibrary& library = MusicTemplateLibrary();
    const TShotFactoryScope factory(iInstance, &library.Instance->Factory());
    auto* form = new TDBAdminMusicTemplateEditForm(
        nullptr, false, library.MusicTemplate(iInstance), library.Access, iInstance);
    // Pages count from 0, so this opens the third one. Apart from page and size the form is made
    // as in the blocks shot.
    form->pcPages->setCurrentIndex(2);
    form->resize(760, 420);
    return form;
}

QWidget* MakeDBTransitionTemplateShot(const Ref<IInstanceData>& iInstance)
{
    TMusicTemplateShotLibrary& library = MusicTemplateLibrary();
    const TShotFactoryScope factory(iInstance, &library.Instance->Factory());
    Ref<IDBTransitionTemplate> transitions(
        static_cast<IDBTransitionTemplate*>(NewObject<TDBTransitionTemplate>(iInstance)));
    transitions->SetName(QStringLiteral("Evening transitions"));
    transitions->GetRules()->Add(
        library.Rule(iInstance, 1, "Tempo", "Fast", library.Jingles, false));
    transitions->GetRules()->Add(library.Rule(iInstance, 3, "Genre", "", library.Sweepers, true));
    // A rule with neither attribute name nor value for its first item, and with a folder ID
    // written by hand instead of one kept from CreateFolder.
    transitions->GetRules()->Add(library.Rule(iInstance, 2, "", "", QStringLiteral("999"), false));
    auto* form = new TDBAdminTransitionTemplateEditForm(
        nullptr, false, transitions, library.Access, iInstance);
    form->resize(620, 320);
    return form;
}

QWidget* MakeDBTransitionRuleShot(const Ref<IInstanceData>& iInstance)
{
    TMusicTemplateShotLibrary& library = MusicTemplateLibrary();
    // Set before the dialog is made, which gets a pointer to it. Each call starts with a new,
    // empty string list, so nothing carries over from an earlier shot.
    library.RuleData = { library.Access, CreateStrings() };
    const Ref<IDBTransitionRule> rule
        = library.Rule(iInstance, 2, "Tempo", "Fast", library.Jingles, true);
    rule->SetMinAheadCount(1);
    rule->SetMatchArtist(true);
    // The rule is cast to its own interface first, so that the general IInterface reference is
    // taken through that one. The reference passed on is counted, so the local one may go at the
    // return.
    auto* form = TBaseConfigForm::New<TDBTransitionRuleConfigForm>(nullptr, iInstance,
        Ref<IInterface>(static_cast<IDBTransitionRule*>(rule.get())), &library.RuleData);
    form->resize(460, 520);
    return form;
}

QWidget* MakeDBMusicBlockEntryShot(const Ref<IInstanceData>& iInstance)
{
    TMusicTemplateShotLibrary& library = MusicTemplateLibrary();
    const Ref<IDBMusicBlockConfigItem> entry = library.FilteredEntry(iInstance);
    // Same hand-over as for the rule, but with the access and folder tree that the library's
    // constructor prepared, so nothing has to be set here.
    auto* form = TBaseConfigForm::New<TDBMusicBlockConfigItemConfigForm>(nullptr, iInstance,
        Ref<IInterface>(static_cast<IDBMusicBlockConfigItem*>(entry.get())), &library.EntryData);
    // Opens the second page, counted from 0.
    form->pcPages->setCurrentIndex(1);
    form->resize(560, 520);
    return form;
}

QWidget* MakeDBSoftAttributeFilterShot(const Ref<IInstanceData>& iInstance)
{
    TMusicTemplateShotLibrary& library = MusicTemplateLibrary();
    auto* form = new TDBEditSoftAttributeFilterForm(nullptr, library.Access, iInstance);
    // The same filter as in FilteredEntry with a Medium level put between Fast and Slow, the only
    // one of the three whose second text is filled. It is set here directly, without a template or
    // an entry around it.
    form->SetFilter({ QStringLiteral("Tempo"), 60, 20,
        { { QStringLiteral("Fast"), QString(), 2, 100 },
            { QStringLiteral("Medium"), QStringLiteral("~"), 0, 75 },
            { QStringLiteral("Slow"), QString(), 0, 50 } } });
    form->resize(480, 380);
    return form;
}
