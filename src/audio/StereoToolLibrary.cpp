/*
 * Loads the processor library once and fills a table of function pointers from its exports. Load
 * does all the work under one lock and keeps the outcome, good or bad, in a static state that Path
 * and Error read under the same lock. Callers get a pointer to the table only if every export was
 * found.
 */
#include "audio/StereoToolLibrary.h"

#include <QCoreApplication>

#include <mutex>

#include <dlfcn.h>

namespace {

// Guarded by LoadLock. Tried marks that an attempt was made, Loaded that it succeeded.
struct TLoaded {
    bool Tried = false;
    bool Loaded = false;
    QString Path;
    QString Error;
    TStereoToolLibrary Functions;
};

TLoaded& State()
{
    static TLoaded sState;
    return sState;
}

std::mutex& LoadLock()
{
    static std::mutex sLock;
    return sLock;
}

template <class T> bool Resolve(void* iLibrary, const char* iName, T& oFunction, QString& oError)
{
    oFunction = reinterpret_cast<T>(dlsym(iLibrary, iName));
    if (!oFunction)
        oError = QStringLiteral("The library does not export %1").arg(QLatin1String(iName));
    return oFunction != nullptr;
}

} // namespace

const TStereoToolLibrary* TStereoToolLibrary::Load(const QString& iPath)
{
    std::lock_guard guard(LoadLock());
    TLoaded& state = State();
    // A failure is remembered too: later calls return null without another attempt, whatever path
    // they pass.
    if (state.Tried)
        return state.Loaded ? &state.Functions : nullptr;
    state.Tried = true;
    state.Path = !iPath.isEmpty()      ? iPath
        : QCoreApplication::instance() ? QCoreApplication::applicationDirPath()
            + QStringLiteral("/plugins/libgeneric_stereo_tool.so")
                                       : QStringLiteral("plugins/libgeneric_stereo_tool.so");
    // RTLD_NOW makes unresolved functions fail here instead of at their first call in an audio
    // thread; RTLD_LOCAL keeps the library's symbols from resolving those of others.
    void* library = dlopen(state.Path.toLocal8Bit().constData(), RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        state.Error = QString::fromLocal8Bit(dlerror());
        return nullptr;
    }
    TStereoToolLibrary& f = state.Functions;
    QString& error = state.Error;
    // The chain stops at the first missing export, so the error names that one.
    const bool complete = Resolve(library, "stereoTool_Create", f.Create, error)
        && Resolve(library, "stereoTool_Delete", f.Delete, error)
        && Resolve(library, "stereoTool_Process", f.Process, error)
        && Resolve(library, "stereoTool_ProcessFM", f.ProcessFM, error)
        && Resolve(library, "stereoTool_LoadPreset", f.LoadPreset, error)
        && Resolve(library, "stereoTool_SetBuiltInPreset", f.SetBuiltInPreset, error)
        && Resolve(library, "stereoTool_GetBuiltInPresetName", f.GetBuiltInPresetName, error)
        && Resolve(library, "stereoTool_GUI_Create", f.GUICreate, error)
        && Resolve(library, "stereoTool_GUI_Show", f.GUIShow, error)
        && Resolve(library, "stereoTool_GUI_SetSize", f.GUISetSize, error)
        && Resolve(library, "stereoTool_GUI_Delete", f.GUIDelete, error);
    if (!complete) {
        // An incomplete library is absent: nothing of it is called, and it stays mapped
        // only as long as nothing refers to it.
        f = TStereoToolLibrary();
        dlclose(library);
        return nullptr;
    }
    state.Loaded = true;
    // Usable without the lock, because no later call changes the table.
    return &state.Functions;
}

QString TStereoToolLibrary::Path()
{
    std::lock_guard guard(LoadLock());
    return State().Path;
}

QString TStereoToolLibrary::Error()
{
    std::lock_guard guard(LoadLock());
    return State().Error;
}
