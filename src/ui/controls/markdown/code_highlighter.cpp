/*
 * Runs highlight.js inside a QJSEngine, turns its output into a HighlightNode tree and serves
 * those trees to the UI thread from a worker thread. CodeHighlighter loads the core and the
 * language table from the resources on first use, registers each language the first time it is
 * asked for, and calls a small JavaScript function that flattens the library's tree into JSON.
 * HighlightService owns the thread and the worker that holds the highlighter. Its lookup posts a
 * job to the worker, and the worker posts the result back to finished, which caches it, evicts the
 * oldest results and emits ready so views ask again.
 */
#include "ui/controls/markdown/code_highlighter.h"

#include "core/util/log.h"

#include <QCoreApplication>
#include <QFile>
#include <QJSEngine>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLoggingCategory>
#include <QPointer>
#include <QThread>

namespace kelvane::ui {
namespace {

// Used by finished: once more than this many results are stored, the earliest stored are dropped,
// however recently they were looked up.
constexpr qsizetype kKeptResults = 4096; // highlighted blocks kept for redrawing documents

// highlight.js is a CommonJS module: evaluated with a `module` of its own, it gives its exports.
QString asModule(const QString& source)
{
    // The evaluated expression is the module's exports: a source that assigns module.exports = f
    // gives f, and a source that assigns nothing gives the empty exports object.
    return QStringLiteral("(function(){var module={exports:{}};var exports=module.exports;\n") + source +
           QStringLiteral("\nreturn module.exports;})()");
}

// Reads a file from the highlight resource folder; a file that cannot be opened gives an empty
// array.
QByteArray readResource(const QString& name)
{
    QFile file(QStringLiteral(":/Kelvane/highlight/") + name);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The tree as compact JSON ({"s": class, "c": [children]} or a string), read back in C++.
constexpr auto kHighlightFunction = R"((function(code, language) {
    var result = hljs.highlight(code, {language: language, ignoreIllegals: true});
    function node(n) { return typeof n === 'string' ? n : {s: n.scope || '', c: n.children.map(node)}; }
    return JSON.stringify(node(result._emitter.rootNode));
}))";

// Rebuilds the tree that kHighlightFunction writes. A string becomes a text leaf, and an object
// takes its class from "s" and its children, recursively and in order, from "c". A value that is
// neither reads as an empty object, so it becomes a node with no class and no children.
HighlightNode nodeFromJson(const QJsonValue& value)
{
    HighlightNode node;
    if (value.isString()) {
        node.text = value.toString();
        return node;
    }
    const QJsonObject object = value.toObject();
    node.className = object.value(QLatin1String("s")).toString();
    for (const QJsonValue child : object.value(QLatin1String("c")).toArray())
        node.children.push_back(nodeFromJson(child));
    return node;
}

// The engine's compiler warns about the library's style (variables used before their
// declaration, which is valid JavaScript); those warnings say nothing about this program.
QLoggingCategory::CategoryFilter g_previousFilter = nullptr;
// Calls the filter installed before this one first, so other categories keep whatever it set, then
// turns off only warnings of the engine's compiler category.
void quietScriptCompiler(QLoggingCategory* category)
{
    if (g_previousFilter)
        g_previousFilter(category);
    if (qstrcmp(category->categoryName(), "qt.qml.compiler") == 0)
        category->setEnabled(QtWarningMsg, false);
}

} // namespace

// The loaded library and its language table, made by load. registered maps each language tried to
// whether its registration worked, so a language that failed is not evaluated again.
struct CodeHighlighter::Catalogue {
    QJsonObject aliases; // name or alias → language
    QJsonObject sources; // language → CommonJS source
    QHash<QString, bool> registered;
    QJSValue hljs;
    QJSValue highlight;
};

CodeHighlighter::CodeHighlighter() = default;
CodeHighlighter::~CodeHighlighter() = default;

bool CodeHighlighter::load()
{
    if (m_loaded || m_failed)
        return m_loaded;
    // Set before any step and cleared only at the end, so an early return leaves it set and every
    // later call returns false without trying again.
    m_failed = true;
    m_engine = std::make_unique<QJSEngine>();
    m_catalogue = std::make_unique<Catalogue>();
    QJSEngine& engine = *m_engine;
    // The library reports through `console`, which a bare engine does not have.
    engine.globalObject().setProperty(
        QStringLiteral("console"), engine.evaluate(QStringLiteral("({log(){},info(){},warn(){},error(){},debug(){}})")));
    // The core module's export is the library object; an error or a non-object means nothing can
    // be highlighted.
    const QJSValue hljs = engine.evaluate(asModule(QString::fromUtf8(readResource(QStringLiteral("hljs_core.js")))));
    if (hljs.isError() || !hljs.isObject()) {
        log::error("Code highlighter: the core does not load: " + hljs.toString().toStdString());
        return false;
    }
    // Made global because kHighlightFunction refers to hljs by name.
    engine.globalObject().setProperty(QStringLiteral("hljs"), hljs);
    const QJsonObject languages = QJsonDocument::fromJson(readResource(QStringLiteral("hljs_languages.json"))).object();
    m_catalogue->aliases = languages.value(QLatin1String("aliases")).toObject();
    m_catalogue->sources = languages.value(QLatin1String("sources")).toObject();
    m_catalogue->hljs = hljs;
    // Evaluates to a function value, which highlight calls with the source and the catalogue name.
    m_catalogue->highlight = engine.evaluate(QString::fromLatin1(kHighlightFunction));
    m_failed = false;
    m_loaded = true;
    return true;
}

bool CodeHighlighter::ensureLanguage(const QString& language)
{
    // Answers from the cache, a cached false included.
    if (m_catalogue->registered.contains(language))
        return m_catalogue->registered.value(language);
    // A language with no source string in the catalogue stays false and is cached that way.
    bool ok = false;
    const QJsonValue source = m_catalogue->sources.value(language);
    if (source.isString()) {
        // A callable export is handed to registerLanguage under the catalogue name; otherwise the
        // export is only checked for being an error, so a non-callable value that is not an error
        // counts as registered.
        const QJSValue definition = m_engine->evaluate(asModule(source.toString()));
        const QJSValue registered =
            definition.isCallable()
                ? m_catalogue->hljs.property(QStringLiteral("registerLanguage"))
                      .callWithInstance(m_catalogue->hljs, {QJSValue(language), definition})
                : definition;
        ok = !registered.isError();
        if (!ok)
            log::error("Code highlighter: language " + language.toStdString() + ": " + registered.toString().toStdString());
    }
    m_catalogue->registered.insert(language, ok);
    return ok;
}

std::optional<HighlightNode> CodeHighlighter::highlight(const QString& source, const QString& language)
{
    if (language.isEmpty() || !load())
        return std::nullopt;
    // Lower-cased and mapped through the alias table to a catalogue name; a name the table lacks
    // maps to an empty string, and the block stays unhighlighted.
    const QString name = m_catalogue->aliases.value(language.toLower()).toString();
    if (name.isEmpty() || !ensureLanguage(name))
        return std::nullopt;
    const QJSValue json = m_catalogue->highlight.call({QJSValue(source), QJSValue(name)});
    if (json.isError()) {
        log::error("Code highlighter: " + json.toString().toStdString());
        return std::nullopt;
    }
    // The returned JSON text is parsed back; its top object is the library's root node.
    return nodeFromJson(QJsonDocument::fromJson(json.toString().toUtf8()).object());
}

namespace {
// Lives on the highlighter thread: owns the highlighter there and hands results back.
class HighlightWorker final : public QObject {
public:
    // Used only by jobs posted to this object, so the engine stays on the highlighter thread.
    CodeHighlighter highlighter;
};
} // namespace

HighlightService& HighlightService::instance()
{
    // A QPointer, so once the application object has destroyed the service, a later call makes a
    // new one and does not return a dangling reference.
    static QPointer<HighlightService> service;
    if (!service)
        service = new HighlightService(QCoreApplication::instance());
    return *service;
}

HighlightService::HighlightService(QObject* parent) : QObject(parent)
{
    // The logging filter is installed once per process, even if the service is made again, so the
    // chain of filters does not grow.
    static bool filterInstalled = false;
    if (!filterInstalled) {
        filterInstalled = true;
        g_previousFilter = QLoggingCategory::installFilter(quietScriptCompiler);
    }
    m_thread = new QThread(this);
    m_thread->setObjectName(QStringLiteral("code highlighter"));
    // The worker has no parent, so it can move to the thread; the thread's finished signal deletes
    // it.
    auto* worker = new HighlightWorker;
    worker->moveToThread(m_thread);
    connect(m_thread, &QThread::finished, worker, &QObject::deleteLater);
    m_worker = worker;
    m_thread->start(QThread::LowPriority);
}

HighlightService::~HighlightService()
{
    m_thread->quit();
    m_thread->wait(); // at shutdown only: the thread finishes the block it is on
}

HighlightService::Result HighlightService::lookup(const QString& source, const QString& language)
{
    // The key joins language and source with a newline, so one source in two languages is cached
    // twice: ("py", "x=1") gives "py\nx=1".
    const QString key = language + QLatin1Char('\n') + source;
    // A stored result is returned even when it holds nullopt, so a failed highlight is not tried
    // again while it is kept.
    if (auto it = m_done.constFind(key); it != m_done.constEnd())
        return *it;
    // A request already on its way returns nullptr without posting a second job; ready fires when
    // the first one ends.
    if (m_pending.contains(key))
        return nullptr;
    m_pending.insert(key, true);
    auto* worker = static_cast<HighlightWorker*>(m_worker);
    QPointer<HighlightService> self(this);
    QMetaObject::invokeMethod(
        worker,
        [worker, self, key, source, language] {
            // Made on the worker thread and shared as a pointer to const, so the UI thread gets
            // the tree without a copy and cannot change it.
            auto result = std::make_shared<const std::optional<HighlightNode>>(
                worker->highlighter.highlight(source, language));
            // Checked here on the worker thread, then again inside the posted function on the
            // service's own thread, where finished runs.
            if (self)
                QMetaObject::invokeMethod(self.data(), [self, key, result] {
                    if (self)
                        self->finished(key, result);
                }, Qt::QueuedConnection);
        },
        Qt::QueuedConnection);
    return nullptr;
}

void HighlightService::finished(const QString& key, Result result)
{
    m_pending.remove(key);
    // Results are kept for the documents on screen; a long session must not keep every one, so
    // the oldest go first.
    m_order.enqueue(key);
    m_done.insert(key, std::move(result));
    // Eviction follows storage order: with 4096 results kept, storing the 4097th removes the first
    // one stored from both the queue and the cache.
    while (m_order.size() > kKeptResults)
        m_done.remove(m_order.dequeue());
    // Carries no key, so a listener must look its blocks up again to learn whether they are ready.
    emit ready();
}

} // namespace kelvane::ui
