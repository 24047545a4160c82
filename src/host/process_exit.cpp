/*
 * Ends the process at once after flushing the C++ streams and every C output stream.
 */
#include "host/process_exit.h"

#include <cstdio>
#include <cstdlib>
#include <iostream>

namespace kelvane::host {

void endProcessNow(int code)
{
    std::cout.flush();
    std::cerr.flush();
    std::fflush(nullptr);
    std::_Exit(code);
}

} // namespace kelvane::host
