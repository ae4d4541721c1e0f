#pragma once

// The playlist importers and exporters of the native formats, registered with the factory
// in the order in which a format is sought for an extension and listed in file filters
// (the first class that reads an extension wins).

class IFactory;

void RegisterPlaylistStorageClasses(IFactory& iFactory);
