#pragma once

// The item dialog's pages for items that hold other items: containers, multi-track,
// news, automatic file, region and automatic hook containers. Main thread only.

class IFactory;

void RegisterContainerEditPlaylistItemPages(IFactory& iFactory);
