#pragma once

// Binding form controls to an object's fields. A form lists its bound controls with the
// field key, the enumeration value a radio button stands for and the default text (a
// field equal to it shows empty, an empty edit saves it); load and save go through a
// table of what each control class shows and keeps. A control of a class the table does
// not know raises "Cannot use LinkTo with %s". Main thread only.

#include "core/Interface.h"

#include <QList>
#include <QString>

class ISerializable;
class QWidget;

struct TLinkToAttribute {
    QString Key;
    QString EnumValue;
    QString DefaultValue;
};

struct TLinkTo {
    QWidget* Control = nullptr;
    TLinkToAttribute Attribute;
};

void BindLinkToControlsLoad(const QList<TLinkTo>& iLinks, const Ref<ISerializable>& iObject);
void BindLinkToControlsSave(const QList<TLinkTo>& iLinks, const Ref<ISerializable>& iObject);
