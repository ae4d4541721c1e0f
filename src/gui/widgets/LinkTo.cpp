/*
 * Moves values between form controls and the fields of an object, through one table that pairs
 * each control class with a load and a save function. Both entry points walk the links in list
 * order, look up the table entry for the control and exchange a QVariant with the object under the
 * link's key. Nothing is remembered between load and save, so the controls themselves hold the
 * edited state. An unknown control class throws in the middle of the walk, after the earlier links
 * have been carried out.
 */
#include "gui/widgets/LinkTo.h"

#include "gui/widgets/ColorBox.h"

#include "core/Exception.h"
#include "core/SerializableIntf.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QTextEdit>

#include <optional>

namespace {

// What a control shows of a field (iValue) and what it keeps (nullopt: nothing to save).
struct TBinding {
    const QMetaObject* Class;
    void (*Load)(QWidget* iControl, const QVariant& iValue, const TLinkToAttribute& iAttribute);
    std::optional<QVariant> (*Save)(QWidget* iControl, const TLinkToAttribute& iAttribute);
};

// An unchecked cast: it holds only because BindingFor has matched the control's class before a
// table function runs.
template <class T> T* As(QWidget* iControl)
{
    return static_cast<T*>(iControl);
}

// The radio buttons of a radio group, in their order.
QList<QRadioButton*> GroupButtons(QWidget* iGroup)
{
    // Direct children only, so radio buttons inside a nested box do not shift the index. The
    // position in this list is what gets saved, so adding or reordering buttons changes the
    // meaning of stored values.
    return iGroup->findChildren<QRadioButton*>(QString(), Qt::FindDirectChildrenOnly);
}

// Most specific classes first: a radio button is also a button, a radio group also a
// group box.
const TBinding kBindings[] = {
    { &QRadioButton::staticMetaObject,
        [](QWidget* c, const QVariant& v, const TLinkToAttribute& a) {
            // Several radio buttons can share one key, each with its own EnumValue; the field's
            // text picks the one to check.
            As<QRadioButton>(c)->setChecked(v.toString() == a.EnumValue);
        },
        [](QWidget* c, const TLinkToAttribute& a) -> std::optional<QVariant> {
            // An unchecked button reports nothing, otherwise it would overwrite the value written
            // by the checked button of the same key. If none is checked, the field keeps its old
            // value.
            if (!As<QRadioButton>(c)->isChecked())
                return std::nullopt;
            return QVariant(a.EnumValue);
        } },
    { &QCheckBox::staticMetaObject,
        [](QWidget* c, const QVariant& v, const TLinkToAttribute&) {
            // A text value counts as true unless it is empty, "0" or "false".
            As<QCheckBox>(c)->setChecked(v.toBool());
        },
        [](QWidget* c, const TLinkToAttribute&) -> std::optional<QVariant> {
            return QVariant(As<QCheckBox>(c)->isChecked());
        } },
    { &QLineEdit::staticMetaObject,
        [](QWidget* c, const QVariant& v, const TLinkToAttribute&) {
            As<QLineEdit>(c)->setText(v.toString());
        },
        [](QWidget* c, const TLinkToAttribute& a) -> std::optional<QVariant> {
            const QString text = As<QLineEdit>(c)->text();
            // Counterpart of the swap in BindLinkToControlsLoad: with the default "80", a field of
            // "80" loads as an empty edit, and saving that edit writes "80" again.
            return QVariant(text.isEmpty() ? a.DefaultValue : text);
        } },
    { &QPlainTextEdit::staticMetaObject,
        [](QWidget* c, const QVariant& v, const TLinkToAttribute&) {
            As<QPlainTextEdit>(c)->setPlainText(v.toString());
        },
        [](QWidget* c, const TLinkToAttribute&) -> std::optional<QVariant> {
            return QVariant(As<QPlainTextEdit>(c)->toPlainText());
        } },
    { &QTextEdit::staticMetaObject,
        [](QWidget* c, const QVariant& v, const TLinkToAttribute&) {
            // Plain text in both directions: markup in the field shows literally, and formatting
            // in the edit is not saved.
            As<QTextEdit>(c)->setPlainText(v.toString());
        },
        [](QWidget* c, const TLinkToAttribute&) -> std::optional<QVariant> {
            return QVariant(As<QTextEdit>(c)->toPlainText());
        } },
    // A fixed list keeps the item index, an editable box its text.
    { &QComboBox::staticMetaObject,
        [](QWidget* c, const QVariant& v, const TLinkToAttribute&) {
            auto* box = As<QComboBox>(c);
            // Load and save must test the same property, since it decides whether the field holds
            // a text or an index. Changing isEditable between them changes the kind of value
            // stored.
            if (box->isEditable())
                box->setCurrentText(v.toString());
            else
                box->setCurrentIndex(v.toInt());
        },
        [](QWidget* c, const TLinkToAttribute&) -> std::optional<QVariant> {
            auto* box = As<QComboBox>(c);
            return box->isEditable() ? QVariant(box->currentText()) : QVariant(box->currentIndex());
        } },
    // A radio group: the index of its checked radio button, -1 for none.
    { &QGroupBox::staticMetaObject,
        [](QWidget* c, const QVariant& v, const TLinkToAttribute&) {
            const QList<QRadioButton*> buttons = GroupButtons(c);
            // A value that does not convert to a number gives 0 and so selects the first button.
            const int index = v.toInt();
            for (int i = 0; i < buttons.size(); ++i)
                buttons[i]->setChecked(i == index);
        },
        [](QWidget* c, const TLinkToAttribute&) -> std::optional<QVariant> {
            const QList<QRadioButton*> buttons = GroupButtons(c);
            for (int i = 0; i < buttons.size(); ++i)
                if (buttons[i]->isChecked())
                    return QVariant(i);
            return QVariant(-1);
        } },
    // Up-down and number boxes.
    { &QSpinBox::staticMetaObject,
        [](QWidget* c, const QVariant& v, const TLinkToAttribute&) {
            // The spin box clamps to its range, so the range must be set before loading: with 0 to
            // 99, a field of 150 shows 99 and is saved as 99.
            As<QSpinBox>(c)->setValue(v.toInt());
        },
        [](QWidget* c, const TLinkToAttribute&) -> std::optional<QVariant> {
            return QVariant(As<QSpinBox>(c)->value());
        } },
    { &TColorBox::staticMetaObject,
        [](QWidget* c, const QVariant& v, const TLinkToAttribute&) {
            As<TColorBox>(c)->SetSelected(static_cast<TColor>(v.toLongLong()));
        },
        [](QWidget* c, const TLinkToAttribute&) -> std::optional<QVariant> {
            return QVariant(static_cast<qint64>(As<TColorBox>(c)->GetSelected()));
        } },
};

const TBinding& BindingFor(QWidget* iControl)
{
    // The first match wins and subclasses match too, so a QTextBrowser is handled as a QTextEdit.
    // A QDoubleSpinBox is no QSpinBox and ends in the exception. The control must not be null.
    for (const TBinding& binding : kBindings)
        if (iControl->metaObject()->inherits(binding.Class))
            return binding;
    throw Exception(QStringLiteral("Cannot use LinkTo with %1")
                        .arg(QString::fromLatin1(iControl->metaObject()->className())));
}

} // namespace

void BindLinkToControlsLoad(const QList<TLinkTo>& iLinks, const Ref<ISerializable>& iObject)
{
    for (const TLinkTo& link : iLinks) {
        const TBinding& binding = BindingFor(link.Control);
        QVariant value = iObject->GetField(link.Attribute.Key);
        // Without a default the value passes through unchanged. The comparison is on text, so a
        // numeric field 80 also equals the default "80".
        if (!link.Attribute.DefaultValue.isEmpty()
            && value.toString() == link.Attribute.DefaultValue)
            value = QString();
        binding.Load(link.Control, value, link.Attribute);
    }
}

void BindLinkToControlsSave(const QList<TLinkTo>& iLinks, const Ref<ISerializable>& iObject)
{
    for (const TLinkTo& link : iLinks) {
        const TBinding& binding = BindingFor(link.Control);
        // Only an engaged optional reaches SetField; an empty text or an index of -1 is still a
        // value and is written.
        if (const std::optional<QVariant> value = binding.Save(link.Control, link.Attribute))
            iObject->SetField(link.Attribute.Key, *value);
    }
}
