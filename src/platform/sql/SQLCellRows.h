#pragma once

// TSQLCellRows: the cells of a result, row after row, in blocks of a few thousand cells. A
// result grows without moving the cells it holds, and its blocks are of a size the heap
// keeps at hand, where one array of every cell would take fresh pages at each doubling.

#include "platform/sql/SQLCell.h"

#include <cstddef>
#include <utility>
#include <vector>

class TSQLCellRows {
public:
    explicit TSQLCellRows(std::size_t iColumns)
        : fColumns(iColumns)
        , fBlockCells(iColumns == 0 ? kCells : (kCells / iColumns + 1) * iColumns)
    {
    }

    std::size_t Size() const { return fSize; }
    TSQLCell& operator[](std::size_t iIndex)
    {
        return fBlocks[iIndex / fBlockCells][iIndex % fBlockCells];
    }
    const TSQLCell& operator[](std::size_t iIndex) const
    {
        return fBlocks[iIndex / fBlockCells][iIndex % fBlockCells];
    }
    // The cells of the row (of the column count it was made for, not 0), one after the
    // other: a block holds whole rows. They stay where they are as the rows grow.
    const TSQLCell* Row(std::size_t iRow) const
    {
        const std::size_t rowsPerBlock = fBlockCells / fColumns;
        return fBlocks[iRow / rowsPerBlock].data() + iRow % rowsPerBlock * fColumns;
    }
    TSQLCell* Row(std::size_t iRow)
    {
        return const_cast<TSQLCell*>(std::as_const(*this).Row(iRow));
    }
    // The number of whole rows of the column count it was made for (none for no columns).
    std::size_t Rows() const { return fColumns == 0 ? 0 : fSize / fColumns; }
    template <class... TArgs> void Add(TArgs&&... iArgs)
    {
        if (fBlocks.empty() || fBlocks.back().size() == fBlockCells) {
            fBlocks.emplace_back();
            fBlocks.back().reserve(fBlockCells);
        }
        fBlocks.back().emplace_back(std::forward<TArgs>(iArgs)...);
        ++fSize;
    }

private:
    // About 64 KiB a block.
    static constexpr std::size_t kCells = 2048;

    std::size_t fColumns;
    std::size_t fBlockCells;
    std::size_t fSize = 0;
    std::vector<std::vector<TSQLCell>> fBlocks;
};
