/*
 * Reads the named code themes from a JSON catalogue in the resources, decodes a theme given as an
 * attribute value, and finds the style for a highlight class. The catalogue is parsed whole, once,
 * into a function-local static. Each named theme is decoded into a cache the first time it is
 * asked for, and later calls return that same cached map.
 */
#include "ui/controls/markdown/code_theme.h"

#include "core/decode/text_style.h"
#include "core/util/log.h"

#include <QFile>

#include <algorithm>
#include <memory>
#include <mutex>

namespace kelvane::ui {
namespace {

// The converted catalogue, as the build wrote it: {"name": {"class": {text style}}}.
class Catalogue {
public:
    Catalogue()
    {
        QFile file(QStringLiteral(":/Kelvane/highlight/code_themes.json"));
        if (!file.open(QIODevice::ReadOnly)) {
            log::error("Code themes: the catalogue is missing from the resources");
            return;
        }
        const QByteArray bytes = file.readAll();
        m_text.assign(bytes.constData(), std::size_t(bytes.size()));
        // The parser is a member because m_root refers into the document it holds, so both must
        // live as long as the catalogue.
        if (m_parser.parse(m_text).get(m_root) != simdjson::SUCCESS)
            log::error("Code themes: the catalogue does not parse");
    }

    const CodeTheme& theme(const std::string& name)
    {
        if (auto it = m_decoded.find(name); it != m_decoded.end())
            return it->second;
        // The entry is made before decoding, so a name the catalogue lacks is cached as an empty
        // theme. Returned references stay valid as more themes are added, because an
        // unordered_map's elements do not move.
        CodeTheme& theme = m_decoded[name];
        simdjson::dom::object root;
        simdjson::dom::object styles;
        if (m_root.get(root) == simdjson::SUCCESS && root[name].get(styles) == simdjson::SUCCESS)
            for (auto [key, value] : styles)
                if (auto style = textStyleFromJson(nullptr, value))
                    theme.emplace(std::string(key), *style);
        return theme;
    }

private:
    std::string m_text;
    simdjson::dom::parser m_parser;
    simdjson::dom::element m_root;
    std::unordered_map<std::string, CodeTheme> m_decoded;
};

std::string lowerCase(std::string_view text)
{
    std::string out(text);
    // Each char goes through unsigned char because std::tolower is undefined for negative values
    // other than EOF.
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return out;
}

} // namespace

const CodeTheme& namedCodeTheme(std::string_view name)
{
    static Catalogue catalogue; // read on first use, on the UI thread
    return catalogue.theme(lowerCase(name));
}

CodeTheme codeThemeFromJson(const ThemeLookup* theme, json::Element value)
{
    // A JSON string names a catalogue theme, and the cached theme is copied out.
    if (value.is_string())
        return namedCodeTheme(json::requireString(value, "code theme"));
    CodeTheme out;
    if (!value.is_object())
        return out;
    for (auto [key, styleJson] : json::Object(value)) {
        std::string className(key);
        // Maps keys to the highlighter's class names: "meta_string" becomes "meta-string", while
        // "class_name" and "built_in" are special cases.
        if (className == "class_name")
            className = "class";
        else if (className != "built_in")
            std::replace(className.begin(), className.end(), '_', '-');
        // A failing entry is logged and skipped; the rest of the object is still read.
        try {
            if (auto style = textStyleFromJson(theme, styleJson))
                out[className] = *style;
        } catch (const std::exception& e) {
            log::error("Code theme entry " + std::string(key) + ": " + e.what());
        }
    }
    return out;
}

const TextStyle* codeStyleOf(const CodeTheme& theme, std::string_view className)
{
    // An empty class, as on a node without a scope, has no style.
    if (className.empty())
        return nullptr;
    if (auto it = theme.find(std::string(className)); it != theme.end())
        return &it->second;
    // Only the part before the first dot is tried: "title.function_" falls back to "title", and
    // "a.b.c" falls back to "a", not "a.b".
    if (const auto dot = className.find('.'); dot != std::string_view::npos)
        if (auto it = theme.find(std::string(className.substr(0, dot))); it != theme.end())
            return &it->second;
    return nullptr;
}

} // namespace kelvane::ui
