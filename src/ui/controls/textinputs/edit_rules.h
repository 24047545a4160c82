#pragma once
// What a text input does to each edit before it takes it: the input filter ("inputFilter", a
// regular expression the new text must match somewhere), the capitalization ("capitalization")
// and the maximum length ("maxLength"), in that order. A single-line editor applies them as its
// validator (the editor keeps its undo history: a refused edit is undone by the editor itself);
// a multi-line one after the change (EditRulesValidator::apply).
//
// The maximum length limits what an edit adds, never what is there: a value from the program
// longer than the maximum is kept whole, the user may delete from it, and an insertion is cut to
// the room left (refused when none is left).

#include "core/control.h"
#include "core/decode/text_style.h"

#include <QRegularExpression>
#include <QString>
#include <QValidator>

#include <optional>
#include <string_view>

namespace kelvane::ui {

// "inputFilter": {"regex_string", "multiline", "case_sensitive", "unicode", "dot_all"}. nullopt
// without "regex_string"; an expression that does not compile is reported once and reads as no
// filter (the field accepts everything rather than nothing). O(length of the expression).
[[nodiscard]] std::optional<QRegularExpression> parseInputFilter(const Control& control);

// The text field's capitalization: words (runs of spaces become one, each word's first
// non-space character upper-cased), sentences (each "."-separated piece's first non-space
// character upper-cased), characters (all upper case). O(n).
[[nodiscard]] QString capitalizeFieldText(const QString& text, TextCapitalization mode);
// The search bar's: words split at runs of white space, first character upper-cased and the rest
// lower-cased, joined with one space; sentences split at ". ", the first character after leading
// spaces upper-cased and the rest lower-cased; characters all upper case. O(n).
[[nodiscard]] QString capitalizeSearchText(const QString& text, TextCapitalization mode);

struct EditRules {
    std::optional<QRegularExpression> filter;
    TextCapitalization capitalization = TextCapitalization::none;
    std::optional<long long> maxLength;
    [[nodiscard]] bool empty() const
    {
        return !filter && capitalization == TextCapitalization::none && !maxLength;
    }
};

struct EditOutcome {
    QString text;
    int cursor = 0;
    bool refused = false; // the previous text stays
};

// The edit from `previous` to `proposed` (cursor after it at `cursor`) under `rules`. O(n).
[[nodiscard]] EditOutcome applyEditRules(const QString& previous, const QString& proposed, int cursor,
                                         const EditRules& rules);

// The rules as a single-line editor's validator; it knows the text it last accepted.
class EditRulesValidator final : public QValidator {
    Q_OBJECT
public:
    using QValidator::QValidator;
    void setRules(EditRules rules) { m_rules = std::move(rules); }
    [[nodiscard]] const EditRules& rules() const { return m_rules; }
    // The text the editor shows now (set after every accepted change and every program-set value).
    void setPrevious(const QString& text) { m_previous = text; }

    State validate(QString& input, int& pos) const override;

private:
    EditRules m_rules;
    QString m_previous;
};

} // namespace kelvane::ui
