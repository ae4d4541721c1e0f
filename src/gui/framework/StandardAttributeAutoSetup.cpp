/*
 * Builds the ready-made attribute list and the text of the question that offers it. Both take
 * their names from the same list object, so the question shows what was really built, in its
 * order.
 */
#include "gui/framework/StandardAttributeAutoSetup.h"

#include "core/StandardAttribute.h"
#include "core/StandardAttributeList.h"
#include "core/StringsIntf.h"
#include "core/Translate.h"

#include <QStringList>

Ref<IStandardAttributeList> CreateAutoSetupAttributes(const Ref<IInstanceData>& iInstance)
{
    struct TAutoSetupEntry {
        const char* Name;
        TAttributeKind Kind;
    };
    // The names stay untranslated here because _() runs on each call, so a static table does not
    // freeze the language of the first call.
    static const TAutoSetupEntry kEntries[] = { { "Year", akSingleLine }, { "Album", akSingleLine },
        { "Track", akSingleLine }, { "Genre", akDropDown }, { "Composer", akSingleLine },
        { "Label", akDropDown }, { "Labelcode", akDropDown }, { "ISRC", akSingleLine },
        { "Language", akDropDown }, { "Speed", akDropDown } };
    Ref<IStandardAttributeList> list = CreateStandardAttributeList(iInstance);
    for (const TAutoSetupEntry& entry : kEntries) {
        Ref<IStandardAttribute> attribute(
            static_cast<IStandardAttribute*>(NewObject<TStandardAttribute>(iInstance)));
        attribute->SetName(_(entry.Name));
        attribute->SetKind(entry.Kind);
        // Tested on the untranslated name, so it works in every language. Genre, Label, Labelcode
        // and Language are drop-downs too, but get no values here.
        if (entry.Kind == akDropDown && QLatin1String(entry.Name) == QLatin1String("Speed"))
            for (const char* value : { "Slow", "Medium", "Fast" })
                attribute->GetValues()->Add(_(value));
        list->Add(Ref<IInterface>(attribute.get()));
    }
    return list;
}

QString AutoSetupQuestion(const Ref<IStandardAttributeList>& iAttributes)
{
    QStringList names;
    // An empty list still gives both sentences, with nothing between them.
    for (std::int32_t i = 0; i < iAttributes->GetCount(); ++i)
        names << iAttributes->GetItem(i)->GetName();
    return _("The following commonly used fields will be added to the attribute list:")
        + QStringLiteral("\n\n") + names.join(QStringLiteral(", ")) + QStringLiteral("\n\n")
        + _("You can delete or rearrange the fields at any time.");
}
