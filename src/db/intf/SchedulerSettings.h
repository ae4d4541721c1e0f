#pragma once

// The separation rules of the music scheduler, read from and written to configuration
// values (name=value lines) under the field names.

class IStrings;
template <class T> class Ref;

struct TDBSchedulerSettings {
    int TrackSeparation = 3;
    int TrackSeparationPenalty = 2;
    int ArtistSeparation = 2;
    int ArtistSeparationPenalty = 1;
    int TitleSeparation = 3;
    int TitleSeparationPenalty = 1;
    int MaxPenalty = 0;

    // Each field from its key; a missing key or a text that is no integer gives the
    // field's default.
    void Load(const Ref<IStrings>& iValues);
    // Each field as decimal text under its key.
    void Save(const Ref<IStrings>& iValues) const;
};
