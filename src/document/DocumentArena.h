#pragma once

#include "document/Arena.h"

#include <cassert>

// The storage of a document's blocks (MakeBlock, MakeSection): the blocks
// with their runs and lines in Objects, their characters and link targets
// apart in Text and Links, so that the text and the runs of the section being
// read each grow in place. The document releases them at once when it is
// cleared, after its blocks are gone.
class TDocumentArena {
public:
    TDocumentArena() = default;
    TDocumentArena(const TDocumentArena&) = delete;
    TDocumentArena& operator=(const TDocumentArena&) = delete;
    ~TDocumentArena() { CheckNoBlocks(); }

    void Release()
    {
        CheckNoBlocks();
        Objects.Release();
        Text.Release();
        Links.Release();
    }

    // Debug builds count the blocks made here, and stop the program when the
    // storage goes while one still lives in it.
#ifdef NDEBUG
    void BlockMade() { }
    void BlockFreed() { }
#else
    void BlockMade()
    {
        ++FBlocks;
    }
    void BlockFreed()
    {
        assert(FBlocks > 0);
        --FBlocks;
    }
#endif

    TArena Objects;
    TArena Text;
    TArena Links;

private:
#ifdef NDEBUG
    void CheckNoBlocks() const { }
#else
    void CheckNoBlocks() const
    {
        assert(FBlocks == 0 && "document storage went before a block in it");
    }

    int FBlocks = 0;
#endif
};
