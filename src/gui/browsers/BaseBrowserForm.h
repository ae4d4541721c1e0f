#pragma once

// TBaseBrowserForm: one page of the browser host. It has a caption of the user's or the
// class description, a page image, the selection it offers (always a new list of copies that
// the caller owns), the browser commands, and its state as an XML element named by its class
// ID. InsertSelection hands the selection to OnInsert, which the host sets.
//
// A browser class is described by a TBrowserFormClass: the window class plus the page
// image, the ways of creating a browser and the further factory kinds it is listed under.
// Main thread only.

#include "gui/framework/BaseInstanceForm.h"
#include "gui/framework/BrowserCommands.h"
#include "gui/framework/BrowserTypes.h"

#include <QList>

#include <functional>

class IPlaylist;
class ISXMLDocument;
class ISXMLNode;
class TBaseBrowserForm;

struct TBrowserFormClass : TFormClass {
    using TCreateDefault
        = std::function<TBaseBrowserForm*(QWidget* iOwner, const Ref<IInstanceData>& iInstance)>;
    using TCreateFromXML = std::function<TBaseBrowserForm*(
        QWidget* iOwner, const Ref<ISXMLNode>& iXML, const Ref<IInstanceData>& iInstance)>;
    using TCreateOnDirectory = std::function<TBaseBrowserForm*(
        QWidget* iOwner, const QString& iDirectory, const Ref<IInstanceData>& iInstance)>;

    TBrowserImage Image = biFile;
    TCreateDefault CreateDefault;
    // Asks the user first; null when cancelled. Unset: as CreateDefault.
    TCreateDefault CreateInteractive;
    TCreateFromXML CreateFromXML;
    // Folder browsers only.
    TCreateOnDirectory CreateOnDirectory;
    // The factory kinds besides IBrowser.
    QList<TGUID> OtherKinds;
};

using TBrowserInsertEvent = std::function<void(
    TBaseBrowserForm* iSender, const Ref<IPlaylist>& iItems, TInsertPosition iPosition)>;

class TBaseBrowserForm : public TBaseInstanceForm {
    Q_OBJECT
public:
    TBaseBrowserForm(QWidget* iOwner, const QString& iCustomCaption,
        const Ref<IInstanceData>& iInstance, const TBrowserFormClass* iClass);
    // The custom caption from the element's attribute "Caption".
    TBaseBrowserForm(QWidget* iOwner, const Ref<ISXMLNode>& iXML,
        const Ref<IInstanceData>& iInstance, const TBrowserFormClass* iClass);

    // The attribute of the element; empty when either is missing.
    static QString XMLAttribute(const Ref<ISXMLNode>& iXML, const QString& iName);
    // The browser options of gui / Browser, the default set without a configuration.
    static TBrowserOptions ReadOptions(const Ref<IInstanceData>& iInstance);
    const TBrowserFormClass& BrowserClass() const;
    QString CustomCaption() const { return fCustomCaption; }
    void SetCustomCaption(const QString& iValue) { fCustomCaption = iValue; }
    TBrowserOptions Options() const { return fOptions; }

    // The custom caption when set, else the translated class description.
    virtual QString GetCaption();
    virtual QString GetHintCaption() { return GetCaption(); }
    virtual TBrowserImage GetImage() { return BrowserClass().Image; }
    virtual Ref<IPlaylist> GetSelection();
    virtual void ExecuteBrowserCommand(TBrowserCommand) { }
    virtual void Reload() { }
    virtual bool IsRecycleBin() const { return false; }
    // An element named by the class ID, with "Caption" when a custom caption is set;
    // subclasses add their attributes after the inherited ones.
    virtual Ref<ISXMLNode> SaveAsXML(const Ref<ISXMLDocument>& iDocument);
    // Nothing without OnInsert or with an empty selection.
    void InsertSelection(TInsertPosition iPosition);

    TBrowserInsertEvent OnInsert;

private:
    QString fCustomCaption;
    TBrowserOptions fOptions;
};
