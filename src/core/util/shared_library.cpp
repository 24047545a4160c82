/*
 * Opens a library at construction and looks up its functions by name, recording the first failure
 * in m_error for ok() and error().
 */
#include "core/util/shared_library.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <dlfcn.h>
#endif

namespace kelvane {

SharedLibrary::SharedLibrary(const char* fileName) : m_fileName(fileName)
{
#ifdef _WIN32
    m_handle = reinterpret_cast<void*>(::LoadLibraryA(fileName));
    if (!m_handle)
        m_error = m_fileName + " could not be loaded (error " + std::to_string(::GetLastError()) + ")";
#else
    // RTLD_NOW binds all of the library's symbols at once, so an unresolved dependency fails here
    // rather than at a later call. RTLD_LOCAL keeps its symbols out of the lookups made for other
    // libraries.
    m_handle = ::dlopen(fileName, RTLD_NOW | RTLD_LOCAL);
    if (!m_handle) {
        const char* reason = ::dlerror();
        m_error = m_fileName + " could not be loaded: " + (reason ? reason : "unknown reason");
    }
#endif
}

void* SharedLibrary::symbol(const char* name)
{
    if (!m_handle)
        return nullptr;
#ifdef _WIN32
    void* found = reinterpret_cast<void*>(::GetProcAddress(static_cast<HMODULE>(m_handle), name));
#else
    void* found = ::dlsym(m_handle, name);
#endif
    // Only the first failure is kept, so error() names the first missing function.
    if (!found && m_error.empty())
        m_error = m_fileName + " lacks the function " + name;
    return found;
}

} // namespace kelvane
