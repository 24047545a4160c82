/*
 * Turns a text input's attributes into Qt input-method hints and a list of autofill hint names.
 * inputHintsFor starts from the keyboard type, where multiLine overrides "keyboardType", then adds
 * flags for capitalization, suggestions, personalized learning and passwords. parseAutofillHints
 * reads "autofillHints" as a bare name, a JSON string or a JSON list, and keeps only names found
 * in the fixed table, returned in the table's spelling.
 */
#include "ui/controls/textinputs/input_hints.h"

#include "core/decode/json.h"
#include "core/decode/text_style.h"
#include "core/util/text.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace kelvane::ui {
namespace {

// Lookup is a linear, case-insensitive scan, so the order of this table does not affect matching.
constexpr std::array<std::string_view, 66> kAutofillHints = {
    "addressCity", "addressCityAndState", "addressState", "birthday", "birthdayDay", "birthdayMonth",
    "birthdayYear", "countryCode", "countryName", "creditCardExpirationDate", "creditCardExpirationDay",
    "creditCardExpirationMonth", "creditCardExpirationYear", "creditCardFamilyName", "creditCardGivenName",
    "creditCardMiddleName", "creditCardName", "creditCardNumber", "creditCardSecurityCode", "creditCardType",
    "email", "familyName", "fullStreetAddress", "gender", "givenName", "impp", "jobTitle", "language", "location",
    "middleInitial", "middleName", "name", "namePrefix", "nameSuffix", "newPassword", "newUsername", "nickname",
    "oneTimeCode", "organizationName", "password", "photo", "postalAddress", "postalAddressExtended",
    "postalAddressExtendedPostalCode", "postalCode", "streetAddressLevel1", "streetAddressLevel2",
    "streetAddressLevel3", "streetAddressLevel4", "streetAddressLine1", "streetAddressLine2", "streetAddressLine3",
    "sublocality", "telephoneNumber", "telephoneNumberAreaCode", "telephoneNumberCountryCode",
    "telephoneNumberDevice", "telephoneNumberExtension", "telephoneNumberLocal", "telephoneNumberLocalPrefix",
    "telephoneNumberLocalSuffix", "telephoneNumberNational", "transactionAmount", "transactionCurrency", "url",
    "username"};

std::optional<std::string_view> autofillHintNamed(std::string_view name)
{
    // Both sides are lower-cased, so "EMAIL" or "eMail" returns the table's "email". The table
    // entries are lowered again on every call.
    const std::string lowered = text::toLower(name);
    for (std::string_view hint : kAutofillHints)
        if (text::toLower(hint) == lowered)
            return hint;
    return std::nullopt;
}

Qt::InputMethodHints keyboardHints(std::string_view type)
{
    // Matched exactly, so callers pass an already lower-cased type.
    if (type == "datetime")
        return Qt::ImhDate | Qt::ImhTime;
    if (type == "email")
        return Qt::ImhEmailCharactersOnly;
    if (type == "multiline")
        return Qt::ImhMultiLine;
    if (type == "number")
        return Qt::ImhFormattedNumbersOnly;
    if (type == "phone")
        return Qt::ImhDialableCharactersOnly;
    if (type == "url")
        return Qt::ImhUrlCharactersOnly;
    if (type == "visiblepassword")
        return Qt::ImhSensitiveData | Qt::ImhNoPredictiveText | Qt::ImhPreferLatin | Qt::ImhNoAutoUppercase;
    // "name", "streetaddress", "none", "text" and anything else: the ordinary keyboard.
    return Qt::ImhNone;
}

} // namespace

Qt::InputMethodHints inputHintsFor(const Control& control, bool multiLine, bool password,
                                   TextCapitalization capitalization)
{
    Qt::InputMethodHints hints =
        keyboardHints(multiLine ? "multiline" : text::toLower(control.attrString("keyboardType", "text")));
    switch (capitalization) {
    // Only "none" and "characters" add a flag. Words and sentences leave the input method's
    // default capitalization.
    case TextCapitalization::none:
        hints |= Qt::ImhNoAutoUppercase;
        break;
    case TextCapitalization::characters:
        hints |= Qt::ImhPreferUppercase;
        break;
    case TextCapitalization::words:
    case TextCapitalization::sentences:
        break;
    }
    // Turning off either autocorrect or suggestions disables predictive text; both default to on.
    if (!control.attrBool("autocorrect", true) || !control.attrBool("enableSuggestions", true))
        hints |= Qt::ImhNoPredictiveText;
    if (!control.attrBool("enableIMEPersonalizedLearning", true))
        hints |= Qt::ImhSensitiveData;
    // A password field adds hiding, sensitivity and no prediction on top of whatever the keyboard
    // type gave.
    if (password)
        hints |= Qt::ImhHiddenText | Qt::ImhSensitiveData | Qt::ImhNoPredictiveText;
    return hints;
}

std::vector<std::string> parseAutofillHints(const Control& control)
{
    const std::string* text = control.attr("autofillHints");
    // An absent or empty attribute gives no hints without any parsing.
    if (!text || text->empty())
        return {};
    std::vector<std::string> names;
    // A JSON list, else one name (bare or as a JSON string).
    const auto list = readAttributeIsolated(control, "autofillHints", [&]() -> std::optional<std::vector<std::string>> {
        // Only a leading "[" or "\"" starts JSON parsing. Any other text, even with spaces or
        // commas, is taken whole as one name.
        if (text->front() != '[' && text->front() != '"')
            return std::vector<std::string>{*text};
        const json::Element value = json::parse(*text);
        if (value.is_string())
            return std::vector<std::string>{std::string(json::requireString(value, "autofill hint"))};
        std::vector<std::string> out;
        // Each list item must be a string; the failure is labeled "autofill hint".
        for (json::Element item : json::requireArray(value, "autofill hints"))
            out.emplace_back(json::requireString(item, "autofill hint"));
        return out;
    });
    // A nullopt result counts as no names. Unknown names are dropped, and duplicates that match
    // are kept in order. For example, ["Email","foo"] gives {"email"}.
    for (const std::string& name : list.value_or(std::vector<std::string>{}))
        if (auto hint = autofillHintNamed(name))
            names.emplace_back(*hint);
    return names;
}

} // namespace kelvane::ui
