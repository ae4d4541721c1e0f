// The cartwall's files as they come from other stations and older versions: a page file
// (.qcp), a legacy cart set (.qvc) and a preset (.qcpx, the list of page files), each
// written to a file of its extension and opened by a real cartwall on the program's class
// factory, as the cartwall window's open and preset commands do; the page is saved again
// after it was read. The first byte picks the file kind.

#include "FuzzInput.h"
#include "FuzzWorld.h"

#include "playout/AudioCartwallItem.h"
#include "playout/CartwallControl.h"
#include "playout/CartwallPageControl.h"

#include "core/InstanceObject.h"

#include <QFile>

namespace {

struct TCartwallWorld : fuzz::TFuzzWorld {
    TCartwallWorld()
    {
        // The classes the playout program's core module offers the cartwall.
        Factory.RegisterClass(ICartwallPageControl::IID,
            TCartwallPageControl::CreateAdapter(TCartwallPageControl::ClassInfo()), 0);
        Factory.RegisterClass(ICartwallItem::IID,
            TAudioCartwallItem::CreateAdapter(TAudioCartwallItem::ClassInfo()), 0);
        // A preset may name this page ("%FOLDER%/named.qcp"); the input stands for it.
        Page = Folder.filePath(QStringLiteral("named.qcp"));
    }
    QString Page;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* iData, std::size_t iSize)
{
    static TCartwallWorld sWorld;
    if (iSize == 0)
        return 0;
    const char* const kExtensions[] = { "qcp", "qvc", "qcpx" };
    const unsigned kind = iData[0] % std::size(kExtensions);
    QByteArray bytes = fuzz::Bytes(iData + 1, iSize - 1);
    bytes.replace("%FOLDER%", QFile::encodeName(sWorld.Folder.path()));
    const QString path = sWorld.Folder.filePath(QStringLiteral("input.") + kExtensions[kind]);
    if (!fuzz::WriteFile(path, bytes) || !fuzz::WriteFile(sWorld.Page, bytes))
        return 0;
    Ref<TCartwallControl> cartwall(NewObject<TCartwallControl>(sWorld.Instance));
    fuzz::Expecting([&] {
        if (kind == 2) {
            cartwall->LoadPageListFromFile(path);
            return;
        }
        Ref<ICartwallPageControl> page = cartwall->AddPage(false);
        page->LoadFromFile(path);
        page->SaveToFile(sWorld.Folder.filePath(QStringLiteral("saved.qcp")));
    });
    fuzz::Expecting([&] {
        cartwall->SavePageListToFile(sWorld.Folder.filePath(QStringLiteral("saved.qcpx")));
    });
    return 0;
}
