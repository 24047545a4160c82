#pragma once
// The syntax highlighter: highlight.js, from the npm registry, run in a QJSEngine. Its regular
// expressions take long on large sources, so it runs on a thread of its own: a view asks the
// service for a block's highlighting, shows the block plain meanwhile and is told when it is ready.

#include <QHash>
#include <QObject>
#include <QQueue>
#include <QString>

#include <memory>
#include <optional>
#include <vector>

class QJSEngine;
class QThread;

namespace kelvane::ui {

// A node of the highlighted source: a run of text (no children, no class) or a group of nodes
// with an optional highlight class ("keyword", "title.function_", "language:xml").
struct HighlightNode {
    QString text;
    QString className;
    std::vector<HighlightNode> children;
};

// The highlighter itself; used on one thread only. Its core and each language are read from the
// program's resources, a language the first time a source names it (or one of its aliases).
class CodeHighlighter {
public:
    CodeHighlighter();
    ~CodeHighlighter();
    CodeHighlighter(const CodeHighlighter&) = delete;
    CodeHighlighter& operator=(const CodeHighlighter&) = delete;

    // The class-named tree of `source` in `language` (a name or an alias, any case); nullopt when
    // the language is unknown or the highlighter fails. O(source length).
    [[nodiscard]] std::optional<HighlightNode> highlight(const QString& source, const QString& language);

private:
    bool load();
    bool ensureLanguage(const QString& name);

    std::unique_ptr<QJSEngine> m_engine;
    bool m_loaded = false;
    bool m_failed = false;
    struct Catalogue;
    std::unique_ptr<Catalogue> m_catalogue;
};

// The UI thread's access to the highlighter thread, with the results kept for later look-ups.
class HighlightService final : public QObject {
    Q_OBJECT
public:
    using Result = std::shared_ptr<const std::optional<HighlightNode>>;

    // Created on first use, owned by the application object (its thread stops with it).
    static HighlightService& instance();
    ~HighlightService() override;

    // The finished result for this source and language, or nullptr while it is being made (the
    // first call starts the work; `ready` is emitted when it is done).
    [[nodiscard]] Result lookup(const QString& source, const QString& language);

signals:
    void ready();

private:
    explicit HighlightService(QObject* parent);
    void finished(const QString& key, Result result);

    QThread* m_thread = nullptr;
    QObject* m_worker = nullptr; // lives on m_thread and owns the CodeHighlighter
    QHash<QString, Result> m_done;
    QQueue<QString> m_order; // keys of m_done, oldest first
    QHash<QString, bool> m_pending;
};

} // namespace kelvane::ui
