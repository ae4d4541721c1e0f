/*
 * Holds one borrowed import pointer; nothing here deletes it or checks it.
 */
#include "gui/framework/LibraryFileImport.h"

namespace {

ILibraryFileImport* sImport = nullptr;

} // namespace

ILibraryFileImport* LibraryFileImport()
{
    return sImport;
}

void SetLibraryFileImport(ILibraryFileImport* iImport)
{
    sImport = iImport;
}
