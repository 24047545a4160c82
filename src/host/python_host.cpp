// Python.h must come first: it sets feature macros the system headers depend on.
#define PY_SSIZE_T_CLEAN
#include <Python.h>

#include "host/python_host.h"

#include "core/util/log.h"

#include <QFile>
#include <QFileInfo>

#include <atomic>
#include <thread>

namespace kelvane::host {
namespace {

std::atomic<bool> g_interpreterStarted{false};

std::string pythonObjectText(PyObject* object)
{
    PyObject* text = object ? PyObject_Str(object) : nullptr;
    const char* utf8 = text ? PyUnicode_AsUTF8(text) : nullptr;
    std::string result = utf8 ? utf8 : "(no text)";
    Py_XDECREF(text);
    PyErr_Clear();
    return result;
}

// Logs the pending Python exception with its traceback. Deliberately not PyErr_Print: that ends the
// whole process on SystemExit, and the program's own stderr may already be closed.
void logPendingPythonError(std::string_view context)
{
    PyObject* type = nullptr;
    PyObject* value = nullptr;
    PyObject* traceback = nullptr;
    PyErr_Fetch(&type, &value, &traceback);
    PyErr_NormalizeException(&type, &value, &traceback);
    std::string description;
    if (PyObject* module = PyImport_ImportModule("traceback")) {
        PyObject* lines = PyObject_CallMethod(module, "format_exception", "OOO", type ? type : Py_None,
                                              value ? value : Py_None, traceback ? traceback : Py_None);
        if (lines) {
            PyObject* separator = PyUnicode_FromString("");
            PyObject* joined = separator ? PyUnicode_Join(separator, lines) : nullptr;
            description = pythonObjectText(joined);
            Py_XDECREF(joined);
            Py_XDECREF(separator);
            Py_DECREF(lines);
        }
        Py_DECREF(module);
    }
    if (description.empty())
        description = pythonObjectText(value);
    PyErr_Clear();
    Py_XDECREF(type);
    Py_XDECREF(value);
    Py_XDECREF(traceback);
    log::error(std::string(context) + ": " + description);
}

bool initializeInterpreter()
{
    PyConfig config;
    PyConfig_InitPythonConfig(&config);
    // The application owns the signals, and the process's own arguments are not Python's.
    config.install_signal_handlers = 0;
    config.parse_argv = 0;
    // The home fixes where the standard library is; the executable is what sys.executable reports
    // to programs that start a Python of their own (otherwise whatever "python3" PATH finds first).
    PyStatus status = PyConfig_SetBytesString(&config, &config.home, KELVANE_PYTHON_HOME);
    if (!PyStatus_Exception(status))
        status = PyConfig_SetBytesString(&config, &config.executable, KELVANE_PYTHON_HOME "/bin/python3.11");
    if (!PyStatus_Exception(status))
        status = Py_InitializeFromConfig(&config);
    PyConfig_Clear(&config);
    if (PyStatus_Exception(status)) {
        log::error(std::string("Python interpreter failed to start: ") + (status.err_msg ? status.err_msg : "unknown error"));
        return false;
    }
    return true;
}

bool prependImportPath(const QByteArray& directory)
{
    PyObject* path = PySys_GetObject("path"); // borrowed
    PyObject* entry = PyUnicode_DecodeFSDefaultAndSize(directory.constData(), directory.size());
    const bool inserted = path && entry && PyList_Insert(path, 0, entry) == 0;
    Py_XDECREF(entry);
    if (!inserted)
        logPendingPythonError("cannot make the app directory importable");
    return inserted;
}

void runAsMainProgram(const std::string& script)
{
    PyObject* mainModule = PyImport_AddModule("__main__"); // borrowed
    PyObject* globals = mainModule ? PyModule_GetDict(mainModule) : nullptr;
    PyObject* code = globals ? Py_CompileString(script.c_str(), "<kelvane bootstrap>", Py_file_input) : nullptr;
    PyObject* result = code ? PyEval_EvalCode(code, globals, globals) : nullptr;
    if (!result)
        logPendingPythonError("the Python program ended with an uncaught exception");
    Py_XDECREF(result);
    Py_XDECREF(code);
}

void runInterpreter(const QByteArray& appDirectory, const std::string& script)
{
    if (!initializeInterpreter())
        return;
    if (prependImportPath(appDirectory))
        runAsMainProgram(script);
    // Threads the program started keep running; this thread lets go of the interpreter and ends.
    PyEval_SaveThread();
}

std::optional<QString> invalidVariable(const EnvironmentVariables& environment)
{
    for (const auto& variable : environment) {
        if (variable.name.isEmpty() || variable.name.contains(u'=') || variable.name.contains(QChar(0)) ||
            variable.value.contains(QChar(0)))
            return "invalid environment variable for the Python program: " + variable.name;
    }
    return std::nullopt;
}

} // namespace

std::optional<QString> startPythonProgram(PythonProgram program)
{
    if (auto error = invalidVariable(program.environment))
        return error;
    if (g_interpreterStarted.exchange(true))
        return QStringLiteral("the Python interpreter of this process is already running a program");
    // The bootstrap sets these two again from its thread while Qt may be reading the environment
    // on this one; set first, its writes replace entries in place instead of growing the array.
    qputenv("CRYPTOGRAPHY_OPENSSL_NO_LEGACY", "1");
    qputenv("OPENBLAS_NUM_THREADS", "1");
    // Set here, before the interpreter exists: Python reads the environment once, when it starts.
    for (const auto& variable : program.environment)
        qputenv(variable.name.toUtf8().constData(), variable.value.toUtf8());
    const QByteArray appDirectory = QFile::encodeName(QFileInfo(program.appPath).absolutePath());
    std::thread(runInterpreter, appDirectory, std::move(program.script)).detach();
    return std::nullopt;
}

} // namespace kelvane::host
