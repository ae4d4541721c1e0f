/*
 * Converts action lists to and from XML text, and copies a list by writing it to text and loading
 * that text into another list, so the two share no actions.
 */
#include "gui/toolwindows/ActionListText.h"

#include "app/actions/ActionClasses.h"
#include "app/actions/ActionsIntf.h"

#include "core/SimpleXMLIntf.h"

#include <exception>

// A null list gives the same empty text as one without actions.
QString ActionListToText(const Ref<IActionList>& iList)
{
    if (!iList || iList->GetCount() == 0)
        return QString();
    return iList->GetXML();
}

// Clearing comes first, so the old actions are gone even if the text cannot be parsed; a null list
// is ignored.
void ActionListFromText(const Ref<IActionList>& iList, const QString& iText)
{
    if (!iList)
        return;
    iList->Clear();
    if (iText.isEmpty())
        return;
    try {
        const Ref<ISXMLDocument> document = CreateXMLDocFromXML(iText);
        // Without a document or root element nothing is loaded and the list stays empty.
        if (const Ref<ISXMLNode> root = document ? document->GetDocumentElement() : nullptr)
            iList->LoadFromXML(root);
    } catch (const std::exception&) {
        // The list keeps what it loaded.
    }
}

Ref<IActionList> CopyActionList(
    const Ref<IInstanceData>& iInstance, const Ref<IActionList>& iSource)
{
    Ref<IActionList> copy = NewActionList(iInstance);
    AssignActionList(copy, iSource);
    return copy;
}

// The text is taken before the target is cleared, so passing one list as both arguments reloads
// its own actions. A null source empties the target.
void AssignActionList(const Ref<IActionList>& ioTarget, const Ref<IActionList>& iSource)
{
    ActionListFromText(ioTarget, iSource ? ActionListToText(iSource) : QString());
}
