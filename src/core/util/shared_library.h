#pragma once
// A shared library opened at run time and its functions looked up by name: for dependencies that
// only a rarely used feature needs (libcurl for uploads, libzip for unpacking), so that the
// program does not load them, and the libraries they bring, at every start.

#include <string>

namespace kelvane {

class SharedLibrary {
public:
    // Opens the library by file name (found as the dynamic linker finds any). It is never closed:
    // the functions looked up stay valid for the whole process. Thread-safe, as dlopen is.
    explicit SharedLibrary(const char* fileName);

    // Whether it was opened and every function asked for was found.
    [[nodiscard]] bool ok() const { return m_error.empty(); }
    // Why not, naming the library: "libzip.so.4 could not be loaded: …".
    [[nodiscard]] const std::string& error() const { return m_error; }

    // Sets `function` to the library's function `name`; nullptr, and error() set, when missing.
    template <typename Function>
    void resolve(Function*& function, const char* name)
    {
        function = reinterpret_cast<Function*>(symbol(name));
    }

private:
    void* symbol(const char* name);

    std::string m_fileName;
    void* m_handle = nullptr;
    std::string m_error;
};

} // namespace kelvane
