# Bootstrap of a packaged Kelvane app: prepares the interpreter, sends the program's console output
# to the log file, runs the app's main module and reports its exit code over the callback socket.
# Three placeholders in braces (the log file name, the module name and argv) are replaced, in one
# pass, by Python literals: the first two by string literals, argv by a list of them.
import os
import runpy
import socket
import sys
import traceback

os.environ["CRYPTOGRAPHY_OPENSSL_NO_LEGACY"] = "1"
os.environ["OPENBLAS_NUM_THREADS"] = "1"


def find_library_override_imp(name):
    if name is None:
        return None
    if os.path.exists(name):
        return name
    android_library_dir = os.environ.get("ANDROID_NATIVE_LIBRARY_DIR")
    if sys.platform == "ios":
        frameworks_dir = os.path.join(os.path.dirname(sys.executable), "Frameworks")
        for candidate in (f"{name}.framework/{name}", f"lib{name}.framework/lib{name}"):
            path = os.path.join(frameworks_dir, candidate)
            if os.path.exists(path):
                return path
    elif android_library_dir:
        for candidate in (f"lib{name}.so", f"{name}.so", name):
            path = os.path.join(android_library_dir, candidate)
            if os.path.exists(path):
                return path
    return None


def override_ctypes_module(name, module):
    if name == "ctypes":
        CDLL_init_original = module.CDLL.__init__

        def CDLL_init_override(self, name, *args, **kwargs):
            found = find_library_override_imp(name)
            CDLL_init_original(self, found if found is not None else name, *args, **kwargs)

        module.CDLL.__init__ = CDLL_init_override
    elif name == "ctypes.util":
        find_library_original = module.find_library

        def find_library_override(name):
            found = find_library_override_imp(name)
            return found if found is not None else find_library_original(name)

        module.find_library = find_library_override


# ctypes and ctypes.util get their overrides as the program imports them: importing them here would
# cost every program about 15 ms (libffi, shutil, tempfile) whether it uses ctypes or not.
class CtypesOverrides:
    def find_spec(self, name, path=None, target=None):
        if name not in ("ctypes", "ctypes.util"):
            return None
        for finder in sys.meta_path:
            if finder is not self and hasattr(finder, "find_spec"):
                spec = finder.find_spec(name, path, target)
                if spec is not None:
                    break
        else:
            return None
        if spec.loader is not None and hasattr(spec.loader, "exec_module"):
            spec.loader = OverridingLoader(spec.loader, name)
        return spec


class OverridingLoader:
    def __init__(self, loader, name):
        self.loader = loader
        self.name = name

    def create_module(self, spec):
        return self.loader.create_module(spec)

    def exec_module(self, module):
        self.loader.exec_module(module)
        override_ctypes_module(self.name, module)

    def __getattr__(self, attribute):
        return getattr(self.loader, attribute)


for _name in ("ctypes", "ctypes.util"):
    if _name in sys.modules:
        override_ctypes_module(_name, sys.modules[_name])
sys.meta_path.insert(0, CtypesOverrides())

# UTF-8 whatever the locale: the client reads the log back as UTF-8.
out_file = open({outLogFilename}, "w+", buffering=1, encoding="utf-8", errors="backslashreplace")

callback_socket_addr = os.environ["TROSK_PYTHON_CALLBACK_SOCKET_ADDR"]
if ":" in callback_socket_addr:
    callback_host, callback_port = callback_socket_addr.rsplit(":", 1)
    callback_socket = socket.create_connection((callback_host, int(callback_port)))
else:
    callback_socket = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
    callback_socket.connect(callback_socket_addr)

sys.stdout = sys.stderr = out_file


# Reports the code and closes the log; it does not stop the program: the client ends the process
# when the code arrives (or shows the log for code 100).
# The code is Python's own: None is 0, a number is itself, anything else (sys.exit("message")) is
# written to the log and is 1 -- a program that exits with an error message has not succeeded.
# Only the first exit is reported: the program goes on until the client ends the process, and may
# reach another exit (the bootstrap's own at the end) on the way.
exit_reported = False


def trosk_exit(code=0):
    global exit_reported
    if exit_reported:
        return
    exit_reported = True
    if code is None:
        code = 0
    elif not isinstance(code, int):
        print(code, file=sys.stderr)
        code = 1
    callback_socket.sendall(str(code).encode())
    out_file.close()
    callback_socket.close()


sys.exit = trosk_exit

exit_exception = None
try:
    import certifi

    os.environ["REQUESTS_CA_BUNDLE"] = certifi.where()
    os.environ["SSL_CERT_FILE"] = certifi.where()

    if os.environ.get("TROSK_PLATFORM") == "android":
        import ssl

        def create_https_context_with_certifi(*args, **kwargs):
            kwargs["cafile"] = certifi.where()
            return ssl.create_default_context(*args, **kwargs)

        ssl._create_default_https_context = create_https_context_with_certifi

    sys.argv = {argv}
    runpy.run_module({module_name}, run_name="__main__")
except Exception as e:
    exit_exception = e
    traceback.print_exception(e)

sys.exit(0 if exit_exception is None else 100)
