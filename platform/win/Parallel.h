#pragma once
// Work of the platform spread over the machine's cores, invisible to its caller: the caller's
// thread waits until every piece is done, and a piece's result never depends on which thread
// ran it or how many there were. CELDRA_THREADS fixes the count (1 runs everything on the
// caller's thread); otherwise the cores, at most 8.
#include <cstddef>
#include <functional>

namespace win {

int WorkerCount();
// Runs piece(i) for i in [0, count), each exactly once; returns when all have.
void ParallelFor(std::size_t count, const std::function<void(std::size_t)>& piece);

}  // namespace win
