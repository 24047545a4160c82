// Values written into the bootstrap script must read back, in a real Python, as exactly what was
// given, whatever characters they hold; and no value can add code to the script.
#include "host/bootstrap_script.h"
#include "host/python_literal.h"

#include <QProcess>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace kelvane::host::test {
namespace {

// Runs `source` in /usr/bin/python3 and returns its standard output.
std::string runPython(const std::string& source)
{
    QProcess python;
    // The interpreter is the one named by KELVANE_PYTHON at build time. "-" makes it read the
    // program from standard input, which closeWriteChannel ends.
    python.start(QStringLiteral(KELVANE_PYTHON), {QStringLiteral("-")});
    python.write(QByteArray::fromStdString(source));
    python.closeWriteChannel();
    // A timeout or a non-zero exit is recorded as a test failure, but whatever output there is
    // still gets returned.
    EXPECT_TRUE(python.waitForFinished(30000));
    EXPECT_EQ(python.exitCode(), 0) << python.readAllStandardError().toStdString();
    return python.readAllStandardOutput().toStdString();
}

// Comparing hex keeps NUL, invalid UTF-8 and newlines from confusing the comparison.
std::string hex(const std::string& bytes) { return QByteArray::fromStdString(bytes).toHex().toStdString(); }

// Each text tests one way a literal could break: quotes, backslashes, control characters and NUL,
// and UTF-8 that is valid, invalid, cut short or an encoded surrogate. Others try text that closes
// the literal to run code, brace placeholders, and triple quotes with a comment sign.
const std::vector<std::string> kHostileTexts{
    "plain",
    "",
    "say \"hi\"",
    "C:\\Users\\me\\console.log",
    "trailing backslash\\",
    "line\nbreak\r\tand tab",
    std::string("nul\0inside", 10),
    "\x01\x1f\x7f",
    "caf\xc3\xa9 \xe2\x9c\x93 \xf0\x9f\x98\x80",
    "invalid \xff byte",
    "cut \xe2\x82",
    "\xed\xa0\x80 encoded surrogate",
    "\"); import os; os.system(\"false\"); (\"",
    "{argv} {module_name} {outLogFilename}",
    "''' \"\"\" #",
};

TEST(PythonLiteral, EveryTextReadsBackAsTheSameBytesInPython)
{
    std::string source = "import sys\nvalues = [\n";
    for (const auto& text : kHostileTexts) {
        const std::string literal = pythonStringLiteral(text);
        // Every literal must be printable ASCII, so no raw byte reaches the Python source.
        EXPECT_TRUE(std::all_of(literal.begin(), literal.end(), [](char c) { return c >= 0x20 && c < 0x7f; }))
            << "not printable ASCII: " << literal;
        source += "    " + literal + ",\n";
    }
    // surrogateescape turns the escaped invalid bytes back into the original bytes, so each line
    // of hex must equal the input's hex.
    source += "]\nprint('\\n'.join(v.encode('utf-8', 'surrogateescape').hex() for v in values))\n";

    std::string expected;
    for (const auto& text : kHostileTexts)
        expected += hex(text) + "\n";
    EXPECT_EQ(runPython(source), expected);
}

TEST(BootstrapScript, FilledValuesStayValuesAndTheScriptKeepsItsShape)
{
    // The log path holds quotes, a backslash, a newline and a placeholder name, all of which must
    // survive as plain text.
    const std::string logPath = "/tmp/a \"quoted\"\\dir\n{argv}/console.log";
    const std::vector<std::vector<std::string>> argvCases{
        {},
        {"--debug"},
        {"a\"b", "c\\d", "e\nf", "{outLogFilename}"},
    };
    for (const auto& arguments : argvCases) {
        // The probe parses the script with ast without running it. It takes the first argument of
        // open as the log path, the first argument of run_module as the module, and the value
        // assigned to sys.argv.
        const std::string script = buildBootstrapScript(logPath, arguments);

        // Reads the three filled spots back from the script's syntax tree, without running it.
        const std::string probe = "import ast, json, sys\n"
                                  "tree = ast.parse(" +
                                  pythonStringLiteral(script) +
                                  ")\n"
                                  "found = {}\n"
                                  "for node in ast.walk(tree):\n"
                                  "    if isinstance(node, ast.Call) and getattr(node.func, 'id', '') == 'open':\n"
                                  "        found['log'] = ast.literal_eval(node.args[0]).encode('utf-8', 'surrogateescape').hex()\n"
                                  "    if isinstance(node, ast.Call) and getattr(node.func, 'attr', '') == 'run_module':\n"
                                  "        found['module'] = ast.literal_eval(node.args[0])\n"
                                  "    if isinstance(node, ast.Assign) and ast.unparse(node.targets[0]) == 'sys.argv':\n"
                                  "        found['argv'] = [a.encode('utf-8', 'surrogateescape').hex() for a in ast.literal_eval(node.value)]\n"
                                  "print(json.dumps(found, sort_keys=True))\n";
        std::string expectedArgv;
        // With no arguments, sys.argv is expected to hold one empty string, whose hex is "".
        // json.dumps with sort_keys gives the argv, log, module order and ", " separators written
        // here.
        for (const auto& argument : arguments.empty() ? std::vector<std::string>{""} : arguments)
            expectedArgv += (expectedArgv.empty() ? "\"" : ", \"") + hex(argument) + "\"";
        EXPECT_EQ(runPython(probe),
                  "{\"argv\": [" + expectedArgv + "], \"log\": \"" + hex(logPath) + "\", \"module\": \"main\"}\n");
    }
}

} // namespace
} // namespace kelvane::host::test
