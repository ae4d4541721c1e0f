#pragma once

// The processors this process may run on: the size of its CPU set (taskset, cgroups,
// containers), not the machine's count. Pools of worker threads are sized by it, so that
// a process pinned to two cores starts two workers, not one per core of the machine.
// At least 1. Any thread.
int ProcessorCount();
