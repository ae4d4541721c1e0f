/*
 * Builds a settings dialog whose General tab lists a cart's options as rows with check boxes. The
 * constructor makes the widgets, DoLoad fills the rows and ticks them from the cart, and DoSave
 * turns the ticks back into an option set. A row's index is the ordinal of its option in
 * TCartwallItemOption, so the rows must not be sorted, removed or moved.
 */
#include "gui/cartwall/BaseCartwallItemConfigForm.h"

#include "gui/framework/CheckListPopupMenu.h"

#include "playout/CartwallIntf.h"

#include "core/EnumRoutines.h"
#include "core/Translate.h"

#include <QGroupBox>
#include <QListWidget>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// The cart options in their order; the captions come from the option set's table.
constexpr int kOptionCount = 4;

} // namespace

const TConfigFormClass& TBaseCartwallItemConfigForm::Class()
{
    static const TConfigFormClass sClass = [] {
        TConfigFormClass c;
        c.Form.ID = QStringLiteral("TBaseCartwallItemConfigForm");
        c.Form.Description = QStringLiteral("Cart Settings");
        c.Form.Parent = &TBaseConfigForm::Class().Form;
        c.Parent = &TBaseConfigForm::Class();
        c.SupportsObject = { ICartwallItem::IID };
        c.Create = [](QWidget* iOwner, const Ref<IInstanceData>& iInstance,
                       const Ref<IInterface>& iObject, TEditContext iContext) -> TBaseConfigForm* {
            return TBaseConfigForm::New<TBaseCartwallItemConfigForm>(
                iOwner, iInstance, iObject, iContext);
        };
        return c;
    }();
    return sClass;
}

// A derived class passes its own class record in iClass; null stands for this one. The widgets are
// built here so that derived constructors can already add tabs to PageControl1.
TBaseCartwallItemConfigForm::TBaseCartwallItemConfigForm(QWidget* iOwner,
    const Ref<IInstanceData>& iInstance, const Ref<IInterface>& iObject, TEditContext iContext,
    const TConfigFormClass* iClass)
    : TBaseConfigForm(iOwner, iInstance, iObject, iContext, iClass ? iClass : &Class())
{
    setWindowTitle(QStringLiteral("Cart Settings"));
    auto* layout = new QVBoxLayout(pnlMain);
    layout->setContentsMargins(0, 0, 0, 0);
    PageControl1 = new QTabWidget(pnlMain);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    layout->addWidget(PageControl1);
    tsGeneral = new QWidget(PageControl1);
    tsGeneral->setObjectName(QStringLiteral("tsGeneral"));
    PageControl1->addTab(tsGeneral, QStringLiteral("General"));
    auto* general = new QVBoxLayout(tsGeneral);
    auto* box = new QGroupBox(QStringLiteral("Options"), tsGeneral);
    box->setObjectName(QStringLiteral("GroupBox1"));
    clbOptions = new QListWidget(box);
    clbOptions->setObjectName(QStringLiteral("clbOptions"));
    (new QVBoxLayout(box))->addWidget(clbOptions);
    general->addWidget(box);
    resize(520, 420);
}

void TBaseCartwallItemConfigForm::DoLoad()
{
    TBaseConfigForm::DoLoad();
    // The rows are made once; a second load finds them and only sets their ticks again.
    if (clbOptions->count() == 0)
        for (int i = 0; i < kOptionCount; ++i) {
            auto* entry = new QListWidgetItem(
                _(EnumValueToCaption(&EnumTypeInfo<TCartwallItemOption>(), i)), clbOptions);
            entry->setFlags(entry->flags() | Qt::ItemIsUserCheckable);
        }
    // Looks for a menu from an earlier load, so that the list does not get a second one.
    if (!TCheckListPopupMenu::Of(clbOptions))
        TCheckListPopupMenu::Attach(clbOptions);
    const Ref<ICartwallItem> cart = Supports<ICartwallItem>(EditedObject());
    if (!cart)
        return;
    const TCartwallItemOptions options = cart->GetOptions();
    // Setting a state is also what makes a row's box appear, so without a cart the new rows have
    // captions only.
    for (int i = 0; i < clbOptions->count(); ++i)
        clbOptions->item(i)->setCheckState(
            options.Contains(static_cast<TCartwallItemOption>(i)) ? Qt::Checked : Qt::Unchecked);
}

void TBaseCartwallItemConfigForm::DoSave()
{
    TBaseConfigForm::DoSave();
    const Ref<ICartwallItem> cart = Supports<ICartwallItem>(EditedObject());
    if (!cart)
        return;
    // Starts empty, so a row without a tick takes its option away from the cart. With rows 0 and 2
    // ticked, the set holds the options of ordinals 0 and 2.
    TCartwallItemOptions options;
    for (int i = 0; i < clbOptions->count(); ++i)
        if (clbOptions->item(i)->checkState() == Qt::Checked)
            options.Include(static_cast<TCartwallItemOption>(i));
    cart->SetOptions(options);
}
