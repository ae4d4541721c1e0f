/*
 * Declares a position whose one field of its own is reached through the base class's read and
 * update helpers.
 */
#pragma once

// "Specific": one database item, named by its ID.

#include "scheduler/model/BaseDBTemplateItem.h"

class TSpecificDBTemplateItem : public TBaseDBTemplateItem, public virtual ISpecificDBTemplateItem {
public:
    static const TClassInfo& ClassInfo();

    using TBaseDBTemplateItem::TBaseDBTemplateItem;

    HRESULT QueryInterface(const TGUID& iIID, void** oObject) override;

    QString GetItem() override { return ReadField(fItem); }
    // Goes through UpdateFieldDefault, like the setters of the other kinds; a direct write to
    // fItem would bypass it.
    void SetItem(const QString& iValue) override { UpdateFieldDefault(fItem, iValue); }

protected:
    ~TSpecificDBTemplateItem() override = default;

private:
    QString fItem;
};
