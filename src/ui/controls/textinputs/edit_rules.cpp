/*
 * Checks and rewrites each edit to a text input. parseInputFilter builds the optional regular
 * expression from the control's JSON. The two capitalize functions rewrite text for a text field
 * and for the search bar. applyEditRules runs filter, capitalization and length limit, in that
 * order, on one proposed edit. EditRulesValidator wraps applyEditRules for a single-line editor
 * and compares each proposal against the text last passed to setPrevious; a refused outcome
 * becomes Invalid, and any other is written back into the editor's text and cursor.
 */
#include "ui/controls/textinputs/edit_rules.h"

#include "core/decode/attribute.h"
#include "core/decode/json.h"

#include <algorithm>

namespace kelvane::ui {

std::optional<QRegularExpression> parseInputFilter(const Control& control)
{
    // Unset flags take the defaults below: single-line, case-sensitive, no Unicode properties, and
    // "." not matching newlines. The filter is nullopt when the attribute yields no value or has
    // no "regex_string".
    return readAttributeIsolated(control, "inputFilter", [&]() -> std::optional<QRegularExpression> {
        auto value = json::parseAttribute(control, "inputFilter");
        if (!value)
            return std::nullopt;
        const json::Object o = json::requireObject(*value, "input filter");
        const auto pattern = json::stringAt(o, "regex_string");
        if (!pattern)
            return std::nullopt;
        QRegularExpression::PatternOptions options;
        if (json::boolAt(o, "multiline", false))
            options |= QRegularExpression::MultilineOption;
        if (!json::boolAt(o, "case_sensitive", true))
            options |= QRegularExpression::CaseInsensitiveOption;
        if (json::boolAt(o, "unicode", false))
            options |= QRegularExpression::UseUnicodePropertiesOption;
        if (json::boolAt(o, "dot_all", false))
            options |= QRegularExpression::DotMatchesEverythingOption;
        QRegularExpression expression(QString::fromStdString(*pattern), options);
        // A pattern Qt cannot compile is raised as a DecodeError carrying Qt's own message, not
        // returned as a filter.
        if (!expression.isValid())
            throw DecodeError("invalid regular expression: " + expression.errorString().toStdString());
        return expression;
    });
}

namespace {

// The first character of `piece` that is not a space, upper-cased.
QString upperFirstNonSpace(QString piece)
{
    // Only the plain space U+0020 is skipped, so a tab or newline counts as the first character
    // and upper-casing it leaves the piece unchanged. An all-space or empty piece comes back as it
    // went in.
    for (qsizetype i = 0; i < piece.size(); ++i)
        if (piece[i] != u' ') {
            piece[i] = piece[i].toUpper();
            break;
        }
    return piece;
}

} // namespace

QString capitalizeFieldText(const QString& text, TextCapitalization mode)
{
    switch (mode) {
    case TextCapitalization::characters:
        return text.toUpper();
    // Runs of spaces are collapsed before the split, so no word is empty except around a leading
    // or trailing space. For example, "ab  cd" becomes "ab cd", then "Ab Cd", and " x" becomes "
    // X". The rest of each word keeps its case.
    case TextCapitalization::words: {
        QString collapsed;
        collapsed.reserve(text.size());
        for (QChar ch : text)
            if (!(ch == u' ' && collapsed.endsWith(u' ')))
                collapsed += ch;
        QStringList words = collapsed.split(u' ');
        for (QString& word : words)
            word = upperFirstNonSpace(word);
        return words.join(u' ');
    }
    case TextCapitalization::sentences: {
        // Splitting at every ".", with no space required, upper-cases the start of each piece:
        // "hi. there.ok" becomes "Hi. There.Ok". Spaces are kept as typed.
        QStringList pieces = text.split(u'.');
        for (QString& piece : pieces)
            piece = upperFirstNonSpace(piece);
        return pieces.join(u'.');
    }
    case TextCapitalization::none:
        break;
    }
    return text;
}

QString capitalizeSearchText(const QString& text, TextCapitalization mode)
{
    // Unlike the field version, this lower-cases everything after the first letter. With
    // skipSpaces, any Unicode white space before it is kept and passed over. An empty or all-space
    // piece is returned unchanged.
    auto upperFirstLowerRest = [](const QString& piece, bool skipSpaces) {
        qsizetype first = 0;
        if (skipSpaces)
            while (first < piece.size() && piece[first].isSpace())
                ++first;
        if (first >= piece.size())
            return piece;
        return piece.left(first) + piece[first].toUpper() + piece.mid(first + 1).toLower();
    };
    switch (mode) {
    case TextCapitalization::characters:
        return text.toUpper();
    case TextCapitalization::words: {
        static const QRegularExpression whiteSpace(QStringLiteral("\\s+"));
        // Splitting at runs of any white space and joining with one space normalizes tabs and
        // newlines too: "hELLO \t wORLD" becomes "Hello World". Leading white space leaves an
        // empty first word, which keeps a single leading space.
        QStringList words = text.split(whiteSpace);
        for (QString& word : words)
            word = upperFirstLowerRest(word, false);
        return words.join(u' ');
    }
    case TextCapitalization::sentences: {
        // Only ". " separates sentences here, so "a.b" stays one piece and "abc. DEF" becomes
        // "Abc. Def".
        QStringList pieces = text.split(QStringLiteral(". "));
        for (QString& piece : pieces)
            piece = upperFirstLowerRest(piece, true);
        return pieces.join(QStringLiteral(". "));
    }
    case TextCapitalization::none:
        break;
    }
    return text;
}

EditOutcome applyEditRules(const QString& previous, const QString& proposed, int cursor, const EditRules& rules)
{
    // A refusal puts back the previous text, with the cursor clamped into it because `cursor`
    // refers to the proposed text.
    const EditOutcome refused{previous, int(std::min<qsizetype>(cursor, previous.size())), true};
    // match() is not anchored, so the filter only needs to match somewhere in the proposed text.
    if (rules.filter && !rules.filter->match(proposed).hasMatch())
        return refused;
    EditOutcome out{capitalizeFieldText(proposed, rules.capitalization), cursor, false};
    // The limit only applies when the edit grows the text past it. Deletions and same-length
    // replacements on an over-long value pass untouched.
    if (rules.maxLength && out.text.size() > *rules.maxLength && out.text.size() > previous.size()) {
        // What the edit put in place of what: the common start and end stay.
        const qsizetype limit = std::max<qsizetype>(0, qsizetype(*rules.maxLength));
        qsizetype head = 0;
        while (head < previous.size() && head < out.text.size() && previous[head] == out.text[head])
            ++head;
        qsizetype tail = 0;
        // The suffix scan stops where the prefix ended, so the two never overlap on repeated
        // characters.
        while (tail < previous.size() - head && tail < out.text.size() - head &&
               previous[previous.size() - 1 - tail] == out.text[out.text.size() - 1 - tail])
            ++tail;
        const qsizetype removed = previous.size() - head - tail;
        // The room is the limit minus what survives from the previous text. With a maximum of 4,
        // previous "abc" and proposed "abXYZc": head 2, tail 1, removed 0, room 1, so the result
        // is "abXc" with the cursor at 3.
        const qsizetype room = std::max<qsizetype>(0, limit - (previous.size() - removed));
        const QString inserted = out.text.mid(head, out.text.size() - head - tail).left(room);
        // Nothing fits and nothing was deleted, so the edit would change nothing and is refused
        // instead.
        if (inserted.isEmpty() && removed == 0)
            return refused;
        out.text = previous.left(head) + inserted + previous.right(tail);
        out.cursor = int(head + inserted.size());
    }
    // Without the length cut, the cursor is the caller's, and capitalization that changes the
    // text's length could push it past the end.
    out.cursor = int(std::clamp<qsizetype>(out.cursor, 0, out.text.size()));
    return out;
}

QValidator::State EditRulesValidator::validate(QString& input, int& pos) const
{
    // With no rules, or when the input equals the last accepted text, nothing is checked, so a
    // program-set value is never refused or cut.
    if (m_rules.empty() || input == m_previous)
        return Acceptable;
    const EditOutcome outcome = applyEditRules(m_previous, input, pos, m_rules);
    if (outcome.refused)
        return Invalid;
    // Writing back the capitalized or trimmed text and cursor is how the rules reach a single-line
    // editor's display.
    input = outcome.text;
    pos = outcome.cursor;
    return Acceptable;
}

} // namespace kelvane::ui
