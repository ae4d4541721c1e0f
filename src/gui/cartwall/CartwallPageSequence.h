#pragma once

// TCartwallPageSequence: what the page properties dialog edits: the order in which the
// NEXT function starts the carts of a page. It reads the page's carts (ID and caption; a
// later cart with the same ID gives its caption to the first's entry) and its sequence
// (IDs of carts no longer on the page are dropped), keeps the entries of the sequence and
// the available entries (the carts not in it, in page order) as the dialog's two lists
// show them, moves entries between and within the lists as drops do, and writes the
// sequence back to the page. Plain C++ without widgets; main thread.

#include "core/Interface.h"

#include <QString>
#include <QStringList>

#include <vector>

class ICartwallPageControl;

class TCartwallPageSequence {
public:
    // Under the page's read lock.
    explicit TCartwallPageSequence(const Ref<ICartwallPageControl>& iPage);

    QStringList SequenceCaptions() const;
    QStringList AvailableCaptions() const;
    QStringList SequenceIDs() const;

    // The available entry iRow into the sequence before row iTarget (-1: at the end).
    void AddToSequence(int iRow, int iTarget);
    // The sequence entry iRow to the position of row iTarget (-1: to the end).
    void MoveInSequence(int iRow, int iTarget);
    // The sequence entry iRow to the end of the available entries.
    void RemoveFromSequence(int iRow);

    // The sequence to the page.
    void Apply();

private:
    struct TEntry {
        QString ID;
        QString Caption;
    };
    QStringList Captions(const std::vector<int>& iRows) const;

    Ref<ICartwallPageControl> fPage;
    std::vector<TEntry> fEntries;
    std::vector<int> fSequence;
    std::vector<int> fAvailable;
};
