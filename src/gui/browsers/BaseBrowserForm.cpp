/*
 * Gives browser pages their shared base: a caption, a selection, an XML element and the hand-over
 * of the selection. InsertSelection calls the virtual GetSelection, so a subclass changes what is
 * inserted by overriding that alone. The class description supplies both the fallback caption and
 * the element name.
 */
#include "gui/browsers/BaseBrowserForm.h"

#include "playlist/intf/PlaylistListIntf.h"

#include "core/ConfigurationIntf.h"
#include "core/FactoryIntf.h"
#include "core/InstanceAccess.h"
#include "core/SimpleXMLIntf.h"
#include "core/Translate.h"

TBaseBrowserForm::TBaseBrowserForm(QWidget* iOwner, const QString& iCustomCaption,
    const Ref<IInstanceData>& iInstance, const TBrowserFormClass* iClass)
    : TBaseInstanceForm(iOwner, iInstance, iClass)
    , fCustomCaption(iCustomCaption)
    , fOptions(ReadOptions(iInstance))
{
    setWindowFlag(Qt::FramelessWindowHint);
    resize(232, 358);
}

TBaseBrowserForm::TBaseBrowserForm(QWidget* iOwner, const Ref<ISXMLNode>& iXML,
    const Ref<IInstanceData>& iInstance, const TBrowserFormClass* iClass)
    : TBaseBrowserForm(iOwner, XMLAttribute(iXML, QStringLiteral("Caption")), iInstance, iClass)
{
}

QString TBaseBrowserForm::XMLAttribute(const Ref<ISXMLNode>& iXML, const QString& iName)
{
    return iXML && iXML->HasAttribute(iName) ? iXML->GetAttribute(iName) : QString();
}

TBrowserOptions TBaseBrowserForm::ReadOptions(const Ref<IInstanceData>& iInstance)
{
    Ref<IConfiguration> config = InstanceConfig(iInstance);
    return config ? ReadBrowserOptions(*config) : DefaultBrowserOptions;
}

const TBrowserFormClass& TBaseBrowserForm::BrowserClass() const
{
    // The cast is unchecked. It relies on both constructors accepting only a TBrowserFormClass
    // pointer, and FormClass() must not be null here.
    return *static_cast<const TBrowserFormClass*>(FormClass());
}

QString TBaseBrowserForm::GetCaption()
{
    return fCustomCaption.isEmpty() ? _(BrowserClass().Description) : fCustomCaption;
}

Ref<IPlaylist> TBaseBrowserForm::GetSelection()
{
    // Nothing is added to the new list, so subclasses can use this as their empty result.
    return InstanceFactory(Instance())->CreatePlaylist();
}

Ref<ISXMLNode> TBaseBrowserForm::SaveAsXML(const Ref<ISXMLDocument>& iDocument)
{
    Ref<ISXMLNode> node = iDocument->CreateElement(BrowserClass().ID);
    if (!fCustomCaption.isEmpty())
        node->SetAttribute(QStringLiteral("Caption"), fCustomCaption);
    return node;
}

void TBaseBrowserForm::InsertSelection(TInsertPosition iPosition)
{
    if (!OnInsert)
        return;
    // The selection is built only after OnInsert is known to be set, which spares the work when
    // nobody listens.
    Ref<IPlaylist> selection = GetSelection();
    if (selection && selection->GetCount() > 0)
        OnInsert(this, selection, iPosition);
}
