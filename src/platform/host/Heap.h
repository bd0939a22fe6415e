#pragma once

// Keeps the process's memory from creeping up, battlefield after battlefield. Both do nothing without glibc.
namespace Heap {

// Left alone, glibc learns to keep blocks the size of a battlefield in its heap, which then never shrinks.
void KeepLargeBlocksApart();

// Gives the pages of all that has been freed back to the system.
void Trim();

}  // namespace Heap
