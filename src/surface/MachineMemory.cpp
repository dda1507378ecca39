/*
 * Multiplies the number of physical pages by the page size, both asked of sysconf.
 */
#include "surface/MachineMemory.h"

#include <unistd.h>

int64_t MachineMemory()
{
    const long pages = ::sysconf(_SC_PHYS_PAGES);
    const long pageSize = ::sysconf(_SC_PAGE_SIZE);
    if (pages <= 0 || pageSize <= 0) {
        return 0;
    }
    return static_cast<int64_t>(pages) * pageSize;
}
