#pragma once
// What a text input tells the input method: the keyboard type ("keyboardType"), the
// capitalization, suggestions and privacy settings as Qt's input-method hints; and the autofill
// hints ("autofillHints"), which Linux has no system service for (they are read, checked and
// logged once).

#include "core/control.h"
#include "core/decode/text_style.h"

#include <Qt>

#include <string>
#include <vector>

namespace kelvane::ui {

// "keyboardType" ("datetime", "email", "multiline", "name", "none", "number", "phone",
// "streetaddress", "text", "url", "visiblepassword"; anything else is "text") with the field's
// settings. O(1).
[[nodiscard]] Qt::InputMethodHints inputHintsFor(const Control& control, bool multiLine, bool password,
                                                 TextCapitalization capitalization);

// "autofillHints": a JSON list of names or one name, each matched without regard to case against
// the platform's 66 hint names, in their own spelling; unknown names are dropped. O(names).
[[nodiscard]] std::vector<std::string> parseAutofillHints(const Control& control);

} // namespace kelvane::ui
