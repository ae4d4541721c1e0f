/*
 * Edits one IMidiCommand through combo boxes whose item index is the stored value itself, so
 * loading and saving need no parsing of the hexadecimal text. The constructor fills the boxes in
 * value order, DoLoad selects by value and DoSave writes the indexes back. ConditionChanged keeps
 * the data 2 box in step with the condition, both on the user's choice and after loading.
 */
#include "gui/config/remotes/MidiCommandConfigForm.h"

#include "remotes/MidiIntf.h"

#include "core/InstanceDataIntf.h"
#include "core/StringsIntf.h"
#include "core/Translate.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QVBoxLayout>

namespace {

constexpr int kVisibleRows = 32;

// Makes a box with the values 0 to iCount - 1 in order, so currentIndex() is the value. Inserting,
// sorting or leaving out an item would break DoLoad and DoSave.
QComboBox* HexBox(QWidget* iParent, const char* iName, int iCount)
{
    auto* box = new QComboBox(iParent);
    box->setObjectName(QString::fromLatin1(iName));
    box->setMaxVisibleItems(kVisibleRows);
    // Two digits, zero-padded, in capitals: 10 becomes "0A" and 127 becomes "7F".
    for (int i = 0; i < iCount; ++i)
        box->addItem(QStringLiteral("%1").arg(i, 2, 16, QLatin1Char('0')).toUpper());
    return box;
}

} // namespace

const TConfigFormClass& TMidiCommandConfigForm::Class()
{
    // The lambda runs once, on the first call; later calls return the same description.
    static const TConfigFormClass sClass = [] {
        TConfigFormClass c;
        c.Form.ID = QStringLiteral("TMidiCommandConfigForm");
        c.Form.Description = QStringLiteral("MIDI Command");
        c.Form.Parent = &TBaseConfigForm::Class().Form;
        c.Parent = &TBaseConfigForm::Class();
        c.SupportsObject = { IMidiCommand::IID };
        c.Create = [](QWidget* iOwner, const Ref<IInstanceData>& iInstance,
                       const Ref<IInterface>& iObject, TEditContext iContext) -> TBaseConfigForm* {
            return TBaseConfigForm::New<TMidiCommandConfigForm>(
                iOwner, iInstance, iObject, iContext);
        };
        return c;
    }();
    return sClass;
}

TMidiCommandConfigForm::TMidiCommandConfigForm(QWidget* iOwner, const Ref<IInstanceData>& iInstance,
    const Ref<IInterface>& iObject, TEditContext iContext)
    : TBaseConfigForm(iOwner, iInstance, iObject, iContext, &Class())
{
    setWindowTitle(_("MIDI Command"));
    auto* layout = new QVBoxLayout(pnlMain);
    layout->setContentsMargins(0, 0, 0, 0);
    gbMessage = new QGroupBox(_("Message"), pnlMain);
    gbMessage->setObjectName(QStringLiteral("gbMessage"));
    layout->addWidget(gbMessage);
    auto* message = new QFormLayout(gbMessage);
    // The system messages F0 to FF are not offered.
    cbStatus = HexBox(gbMessage, "cbStatus", 0xF0);
    cbData1 = HexBox(gbMessage, "cbData1", 0x80);
    cbData2Condition = new QComboBox(gbMessage);
    cbData2Condition->setObjectName(QStringLiteral("cbData2Condition"));
    const TEnumTypeInfo& conditions = EnumTypeInfo<TDataCondition>();
    // DoLoad and DoSave use the condition's value as the index, which needs dcEquals to be 0 and
    // the values up to dcAny to follow without gaps.
    for (int c = dcEquals; c <= dcAny; ++c)
        cbData2Condition->addItem(EnumValueToCaption(&conditions, c));
    cbData2 = HexBox(gbMessage, "cbData2", 0x80);
    message->addRow(_("Status/Channel:"), cbStatus);
    message->addRow(_("Data1:"), cbData1);
    message->addRow(_("Data2 Condition:"), cbData2Condition);
    message->addRow(_("Data2 Value:"), cbData2);
    gbCommand = new QGroupBox(_("Command"), pnlMain);
    gbCommand->setObjectName(QStringLiteral("gbCommand"));
    layout->addWidget(gbCommand);
    layout->addStretch(1);
    cbCommand = new QComboBox(gbCommand);
    cbCommand->setObjectName(QStringLiteral("cbCommand"));
    cbCommand->setEditable(true);
    cbCommand->setMaxVisibleItems(kVisibleRows);
    // Both the instance and its command list may be null; the box then has no templates but still
    // takes typed text.
    if (iInstance)
        if (const Ref<IStrings> commands = iInstance->GetCommandList())
            for (std::int32_t i = 0; i < commands->GetCount(); ++i)
                cbCommand->addItem(commands->GetItem(i));
    (new QVBoxLayout(gbCommand))->addWidget(cbCommand);
    connect(
        cbData2Condition, &QComboBox::currentIndexChanged, this, [this] { ConditionChanged(); });
    resize(420, 280);
}

TMidiCommandConfigForm::~TMidiCommandConfigForm() = default;

void TMidiCommandConfigForm::DoLoad()
{
    TBaseConfigForm::DoLoad();
    const Ref<IMidiCommand> command = Supports<IMidiCommand>(EditedObject());
    if (!command)
        return;
    // A value without an item selects nothing: status F8 is 248, the box has 240 items, so the
    // index becomes -1. Both data boxes do the same from 80 on.
    cbStatus->setCurrentIndex(command->GetStatus() < cbStatus->count() ? command->GetStatus() : -1);
    cbData1->setCurrentIndex(command->GetData1() < cbData1->count() ? command->GetData1() : -1);
    cbData2->setCurrentIndex(command->GetData2() < cbData2->count() ? command->GetData2() : -1);
    cbData2Condition->setCurrentIndex(command->GetData2Condition());
    // Sets the text, not an index, because the command need not be one of the templates.
    cbCommand->setEditText(command->GetCommand());
    // Called directly because setCurrentIndex emits no signal when the index stays the same, and
    // the data 2 box would then keep its old state.
    ConditionChanged();
}

void TMidiCommandConfigForm::ConditionChanged()
{
    cbData2->setEnabled(cbData2Condition->currentIndex() != dcAny);
}

void TMidiCommandConfigForm::DoSave()
{
    TBaseConfigForm::DoSave();
    const Ref<IMidiCommand> command = Supports<IMidiCommand>(EditedObject());
    if (!command)
        return;
    // A box without a selection has index -1, which is stored as 0.
    command->SetStatus(std::max(cbStatus->currentIndex(), 0));
    command->SetData1(std::max(cbData1->currentIndex(), 0));
    // Written even while the box is disabled for dcAny, so the value is still there if the
    // condition is changed later.
    command->SetData2(std::max(cbData2->currentIndex(), 0));
    command->SetData2Condition(
        static_cast<TDataCondition>(std::max(cbData2Condition->currentIndex(), 0)));
    command->SetCommand(cbCommand->currentText());
}
