// heap.cpp - malloc, calloc and free over the memory between the program
// and its stack.
//
// Data model: the heap is a run of blocks laid end to end from heap_base up
// to heap_break; above the break, up to heap_limit, is room not yet taken.
// Each block starts with a 16-bit header holding the block's size in bytes
// (header included, a multiple of 4) with bit 0 set while the block is
// free.  Blocks start at addresses of the form 4k + 2, so every payload is
// 4-byte aligned.  free only marks a block; malloc merges each free block
// with the free blocks after it as it walks past them, and gives the room
// of free blocks at the top back to the break.  The walk is first fit; the
// library makes a few dozen blocks, so a walk is short, and two bytes a
// block is all the bookkeeping there is.

#include "rt.h"

#include <stdlib.h>
#include <string.h>

[[gnu::used]] static const char ident[] = "@(#)heap.cpp 1.0 2026-12-20";

namespace {

using header = uint16_t;
constexpr uint16_t free_bit = 1;
constexpr uint16_t header_size = sizeof(header);
constexpr uint32_t largest = 0xFFF0; // no block can be larger than this

uintptr_t heap_base, heap_break, heap_limit, heap_high;

header &head(uintptr_t block) {
    return *reinterpret_cast<header *>(block);
}
uint16_t size_of(uintptr_t block) {
    return head(block) & ~free_bit;
}
bool is_free(uintptr_t block) {
    return head(block) & free_bit;
}

} // namespace

extern "C" void rt_heap_init(uint16_t base, uint16_t limit) {
    heap_base = (base + 1u) / 4u * 4u + 2u;
    heap_limit = limit > heap_base ? limit : heap_base;
    heap_break = heap_high = heap_base;
}

extern "C" uint16_t rt_heap_break_high() {
    return static_cast<uint16_t>(heap_high);
}
extern "C" uint16_t rt_heap_base(void) {
    return static_cast<uint16_t>(heap_base);
}
extern "C" uint16_t rt_heap_high(void) {
    return static_cast<uint16_t>(heap_high);
}
extern "C" uint16_t rt_heap_limit(void) {
    return static_cast<uint16_t>(heap_limit);
}

extern "C" void *malloc(size_t size) {
    if (size > largest) return nullptr;
    uint16_t need = static_cast<uint16_t>((size + header_size + 3u) & ~3u);
    for (uintptr_t block = heap_base; block < heap_break;) {
        uint16_t have = size_of(block);
        if (is_free(block)) {
            for (uintptr_t next = block + have; next < heap_break && is_free(next);
                 next = block + have)
                have = static_cast<uint16_t>(have + size_of(next));
            if (block + have >= heap_break) { // free up to the break: give it back
                heap_break = block;
                break;
            }
            head(block) = have | free_bit;
            if (have >= need) {
                if (have - need >= 4) { // the rest stays a free block
                    head(block + need) = static_cast<uint16_t>((have - need) | free_bit);
                    have = need;
                }
                head(block) = have;
                return reinterpret_cast<void *>(block + header_size);
            }
        }
        block += have;
    }
    if (heap_limit - heap_break < need) return nullptr;
    uintptr_t block = heap_break;
    head(block) = need;
    heap_break += need;
    if (heap_break > heap_high) heap_high = heap_break;
    return reinterpret_cast<void *>(block + header_size);
}

extern "C" void *calloc(size_t count, size_t size) {
    if (size != 0 && count > largest / size) return nullptr;
    void *block = malloc(count * size);
    if (block) memset(block, 0, count * size);
    return block;
}

// A block that shrinks, or can grow into free blocks or room after it,
// stays where it is; otherwise a new block, the contents copied over.
extern "C" void *realloc(void *p, size_t size) {
    if (!p) return malloc(size);
    if (size > largest) return nullptr;
    uintptr_t block = reinterpret_cast<uintptr_t>(p) - header_size;
    uint16_t need = static_cast<uint16_t>((size + header_size + 3u) & ~3u);
    uint16_t have = size_of(block);
    for (uintptr_t next = block + have; have < need && next < heap_break && is_free(next);
         next = block + have)
        have = static_cast<uint16_t>(have + size_of(next));
    if (block + have == heap_break && have < need && heap_limit - block >= need) {
        heap_break = block + need; // the last block takes room from above
        if (heap_break > heap_high) heap_high = heap_break;
        have = need;
    }
    if (have >= need) {
        if (have - need >= 4) {
            head(block + need) = static_cast<uint16_t>((have - need) | free_bit);
            have = need;
        }
        head(block) = have;
        return p;
    }
    head(block) = have; // the free blocks it took stay part of it until freed
    void *moved = malloc(size);
    if (!moved) return nullptr;
    memcpy(moved, p, size_of(block) - header_size);
    free(p);
    return moved;
}

extern "C" void free(void *p) {
    if (!p) return;
    head(reinterpret_cast<uintptr_t>(p) - header_size) |= free_bit;
}
