#include "core/UserDataStringList.h"

namespace {

QString TextOf(const Ref<ISXMLNode>& iNode)
{
    return iNode->IsTextElement() ? iNode->GetNodeText() : QString();
}

} // namespace

void TUserDataStringList::LoadFromXML(const Ref<ISXMLNode>& iNode)
{
    struct TBatch {
        explicit TBatch(TStringList& iList)
            : fList(iList)
        {
            fList.BeginUpdate();
        }
        ~TBatch() { fList.EndUpdate(); }
        TStringList& fList;
    } batch(*this);

    Clear();
    if (!iNode)
        return;
    Ref<ISXMLNodeList> items = iNode->GetChildNodes();
    for (int i = 0; items && i < items->GetCount(); ++i) {
        Ref<ISXMLNode> item = items->GetItem(i);
        if (!item || item->GetNodeName() != QLatin1String("Item"))
            continue;
        Ref<ISXMLNode> name, value;
        Ref<ISXMLNodeList> parts = item->GetChildNodes();
        for (int k = 0; parts && k < parts->GetCount(); ++k) {
            Ref<ISXMLNode> part = parts->GetItem(k);
            if (!part)
                continue;
            if (part->GetNodeName() == QLatin1String("Name"))
                name = part;
            else if (part->GetNodeName() == QLatin1String("Value"))
                value = part;
        }
        if (!name || !value)
            continue;
        const QString nameText = TextOf(name);
        if (!nameText.isEmpty())
            Add(nameText + '=' + TextOf(value));
    }
}
