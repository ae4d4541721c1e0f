// The control panel for the screenshot program: a few runtime pages of sample settings in
// the factory of the screenshot instance, opened at the page shown last.

#include "../GuiFixture.h"
#include "core/FactoryIntf.h"
#include "core/InstanceDataIntf.h"
#include "support/FactoryStub.h"

#include "gui/framework/ConfigPageFormAdapter.h"
#include "gui/framework/ControlPanelForm.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QSpinBox>

#include <memory>
#include <vector>

namespace {

// A page of sample settings: a few rows of the kinds of controls pages hold.
class TSampleSettingsPage : public TBaseConfigPageForm {
public:
    // Builds the rows straight into the base class's panel. Every control is a child of that panel
    // or put into its layout, so Qt deletes them with the page, and nothing reads their values
    // back.
    TSampleSettingsPage(QWidget* iOwner, bool iRuntime, const Ref<IInstanceData>& iInstance,
        const TConfigPageClass* iClass)
        : TBaseConfigPageForm(iOwner, iRuntime, iInstance, iClass)
    {
        auto* layout = new QFormLayout(pnlMain);
        layout->addRow(
            QStringLiteral("Station name"), new QLineEdit(QStringLiteral("Radio North"), pnlMain));
        auto* fade = new QSpinBox(pnlMain);
        // The range has to come first: a spin box starts with 0 to 99 and would cut 1500 down to
        // 99.
        fade->setRange(0, 10000);
        fade->setValue(1500);
        fade->setSuffix(QStringLiteral(" ms"));
        layout->addRow(QStringLiteral("Fade out time"), fade);
        auto* mode = new QComboBox(pnlMain);
        mode->addItems(
            { QStringLiteral("Automation"), QStringLiteral("Assisted"), QStringLiteral("Manual") });
        layout->addRow(QStringLiteral("Start mode"), mode);
        auto* check = new QCheckBox(QStringLiteral("Skip items that cannot be played"), pnlMain);
        check->setChecked(true);
        layout->addRow(check);
    }
};

// Holds the factory together with the page classes registered in it. The classes sit behind
// unique_ptr, so their addresses stay the same when the vector grows, which the pointers captured
// below rely on.
struct TShotPages {
    TFactoryStub fFactory;
    std::vector<std::unique_ptr<TConfigPageClass>> fClasses;

    TShotPages()
    {
        for (const char* path : { "GUI\\Item Colors", "Audio Routing", "Audio Settings\\General",
                 "Audio Settings\\Sound Processing", "Databases", "Miscellaneous\\System Log",
                 "Miscellaneous\\Options" }) {
            auto c = std::make_unique<TConfigPageClass>();
            // The ID is the last part of the path: "Audio Settings\General" gives "General", and
            // "Databases", having no backslash, stays whole.
            c->Form.ID = QString::fromLatin1(path).section(QLatin1Char('\\'), -1);
            c->ConfigPath = QString::fromLatin1(path);
            c->RuntimePage = true;
            // Taken before the move at the end of the loop, which empties c but leaves the object
            // where it is. Capturing c by reference would dangle.
            const TConfigPageClass* self = c.get();
            c->Create = [self](QWidget* iOwner, const Ref<IInstanceData>& iInstance,
                            bool iRuntime) -> TBaseConfigPageForm* {
                return TBaseConfigPageForm::New<TSampleSettingsPage>(
                    iOwner, iRuntime, iInstance, self);
            };
            fFactory.RegisterClass(IConfigPageAdapter::IID,
                Ref<IFactoryClass>(
                    static_cast<IConfigPageAdapter*>(new TConfigPageFormAdapter(*c))),
                0);
            // Moved only now, as the adapter above is still made from *c.
            fClasses.push_back(std::move(c));
        }
    }
};

} // namespace

QWidget* MakeControlPanel(const Ref<IInstanceData>& iInstance)
{
    // Static because the instance is given the address of this factory and may use it after the
    // function returns.
    static TShotPages sPages;
    // An instance that already has a factory keeps it, and one that is not a TGuiInstance is left
    // alone.
    if (auto* instance = dynamic_cast<TGuiInstance*>(TInstanceStubBase::StubOf(iInstance.get()));
        instance && !iInstance->GetFactory())
        instance->UseFactory(&sPages.fFactory);
    // Written before the panel is made, which is asked for the last page. "Options" is the ID
    // derived above from "Miscellaneous\Options".
    iInstance->GetConfig()->WriteString(QStringLiteral("preferences"),
        QStringLiteral("ControlPanel"), QStringLiteral("ActivePage"), QStringLiteral("Options"));
    auto* panel = new TControlPanelForm(nullptr, TControlPanelForm::kLastPage, iInstance);
    panel->resize(720, 420);
    return panel;
}
