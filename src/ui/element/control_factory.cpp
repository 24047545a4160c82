/*
 * Turns a control record into its element: extension factories are asked first, then a static
 * table from kind name to constructor, and any record that neither can build becomes an error box.
 * The kind looked up can be the record's iOS-style form when "adaptive" is in force, and an
 * absolutely positioned record outside a stack or page is replaced by the positioning error box.
 * buildKeyFor captures both choices, together with the type, so that reconciliation rebuilds an
 * element only when one of them changes.
 */
#include "ui/element/control_factory.h"

#include "ui/element/adaptive_kind.h"
#include "ui/element/error_control.h"

#include "core/decode/animation.h"

#include <algorithm>
#include <array>
#include <functional>
#include <unordered_map>

namespace kelvane::ui {

namespace {

// Every kind built so far.
const ControlKindTable& builtKinds()
{
    // Filled once, on first use, by a thread-safe static initialiser. Each family adds its own
    // names, and a family that registers a name already taken does not replace the earlier
    // constructor, because the map keeps the first one.
    static const ControlKindTable kinds = [] {
        ControlKindTable table;
        registerPageKinds(table);
        registerLayoutKinds(table);
        registerDisplayKinds(table);
        registerTextKinds(table);
        registerMarkdownKinds(table);
        registerButtonKinds(table);
        registerAppKinds(table);
        registerCanvasKinds(table);
        registerGestureKinds(table);
        registerServiceKinds(table);
        registerNavigationKinds(table);
        registerListKinds(table);
        registerChoiceKinds(table);
        registerTextInputKinds(table);
        registerChartKinds(table);
        registerDialogKinds(table);
        registerPickerKinds(table);
        return table;
    }();
    return kinds;
}

// The protocol's names, searched linearly by isKnownControlType. A name found here but absent from
// builtKinds() is reported as not available yet rather than unknown.
constexpr std::array<std::string_view, 103> kControlTypes = {
    "troskapp", "page", "pagelet", "column", "row", "stack", "container", "responsiverow", "listview", "gridview",
    "reorderablelistview", "safearea", "card", "animatedswitcher", "shadermask", "text", "icon", "image", "markdown",
    "circleavatar", "divider", "verticaldivider", "progressring", "progressbar", "placeholder", "elevatedbutton",
    "filledbutton", "filledtonalbutton", "outlinedbutton", "textbutton", "iconbutton", "floatingactionbutton",
    "cupertinobutton", "popupmenubutton", "chip", "segmentedbutton", "cupertinosegmentedbutton",
    "cupertinoslidingsegmentedbutton", "textfield", "cupertinotextfield", "autocomplete", "searchbar",
    "autofillgroup", "selectionarea", "listtile", "cupertinolisttile", "expansiontile", "expansionpanellist",
    "datatable", "alertdialog", "cupertinoalertdialog", "cupertinodialogaction", "bottomsheet",
    "cupertinobottomsheet", "snackbar", "banner", "cupertinoactionsheet", "cupertinoactionsheetaction",
    "cupertinocontextmenu", "cupertinocontextmenuaction", "cupertinoactivityindicator", "tabs", "navigationbar",
    "cupertinonavigationbar", "navigationrail", "bottomappbar", "menubar", "submenubutton", "menuitembutton",
    "gesturedetector", "draggable", "dragtarget", "dismissible", "interactiveviewer", "reorderabledraggable",
    "transparentpointer", "semantics", "mergesemantics", "canvas", "linechart", "barchart", "piechart",
    "filepicker", "hapticfeedback", "shakedetector", "semanticsservice", "checkbox", "cupertinocheckbox", "switch",
    "cupertinoswitch", "slider", "cupertinoslider", "rangeslider", "radio", "radiogroup", "cupertinoradio",
    "dropdown", "dropdownm2", "datepicker", "cupertinodatepicker", "timepicker", "cupertinotimerpicker",
    "cupertinopicker"};

} // namespace

namespace {

// Edges given without "animatePosition" need a stack (or the page) to place them.
bool isMisplaced(const Control& record, const ControlElement* parent)
{
    // The page is exempt from the check whatever edges it carries.
    if (record.id == "page")
        return false;
    if (!record.attr("left") && !record.attr("top") && !record.attr("right") && !record.attr("bottom"))
        return false;
    try {
        // Only a readable "animatePosition" excuses the edges. If parsing throws, the record is
        // judged by its parent, as if it had no animation.
        if (parseAnimation(record, "animatePosition"))
            return false;
    } catch (const std::exception&) {
        // An unreadable animation counts as none.
    }
    // With no parent, or a parent without a record, the control counts as outside a stack, so any
    // edge makes it misplaced.
    const bool inStack = parent && parent->control() && (parent->type() == "stack" || parent->type() == "page");
    return !inStack;
}

// The kind a record is built as: its own, or its iOS-style form (ui/element/adaptive_kind.h).
std::string_view builtKindOf(const ElementContext& context, const Control& record, const ControlElement* parent)
{
    const std::optional<bool> own = record.isAdaptive();
    // Only a set value stops the climb. An explicit false on the record wins over an ancestor's
    // true, and with neither set the kind is the record's own type.
    const std::optional<bool> adaptive = own ? own : (parent ? parent->adaptive() : std::nullopt);
    if (!adaptive.value_or(false))
        return record.type;
    // The returned view may point into `record` (its type), so it must not outlive the record.
    const std::string_view parentType = parent && parent->control() ? std::string_view(parent->type()) : "";
    return adaptiveKindOf(record, parentType, adaptive, pagePlatform(context.store().state()));
}

constexpr const char* kPositionErrorDetails =
    "Control can be positioned absolutely with \"left\", \"top\", \"right\" and \"bottom\" properties inside "
    "Stack control only.";

std::unique_ptr<ControlElement> createKind(ElementContext& context, const Control& record, ControlElement* parent)
{
    // Every extension factory gets the same arguments. The parent's disabled and adaptive state
    // are computed here, so a factory does not have to walk the tree.
    if (!context.controlFactories.empty()) {
        const CreateControlArgs args{context,
                                     record,
                                     parent,
                                     parent && parent->isDisabled(),
                                     parent ? parent->adaptive() : std::nullopt,
                                     context.backend()};
        for (const auto& factory : context.controlFactories)
            if (auto element = factory(args))
                return element;
    }
    const auto& kinds = builtKinds();
    // The table is keyed by the built kind, not the record's type. An adaptive record therefore
    // finds the constructor of its iOS-style form.
    if (auto it = kinds.find(builtKindOf(context, record, parent)); it != kinds.end())
        return it->second(context, record.id, parent);
    if (isKnownControlType(record.type))
        return std::make_unique<ErrorControl>(context, record.id, parent,
                                              "Control \"" + record.type + "\" is not available yet", "");
    // The message shows the type as the backend sent it where one was recorded, instead of the
    // stored lowercase form.
    const std::string& asSent = record.sentType.empty() ? record.type : record.sentType;
    return std::make_unique<ErrorControl>(context, record.id, parent, "Unknown control: " + asSent, "");
}

} // namespace

std::string buildKeyFor(const Control& record, const ControlElement* parent)
{
    // For example, a "text" record placed with "left" under a "row" gets the key
    // "text\n(misplaced)". Once moved into a stack, its key becomes "text", which no longer
    // matches, so a new element is built.
    std::string key = record.type;
    // A kind built in its iOS-style form is another element than the kind itself.
    if (parent) {
        // Without a parent the adaptive form is not considered, so the page's key is only its
        // type, plus the misplaced marker if that ever applies.
        const std::string_view built = builtKindOf(parent->elementContext(), record, parent);
        if (built != record.type)
            key += "\n" + std::string(built);
    }
    return isMisplaced(record, parent) ? key + "\n(misplaced)" : key;
}

bool isKnownControlType(std::string_view type)
{
    return std::find(kControlTypes.begin(), kControlTypes.end(), type) != kControlTypes.end();
}

std::unique_ptr<ControlElement> createControlElement(ElementContext& context, const Control& record,
                                                     ControlElement* parent)
{
    auto element = createKind(context, record, parent);
    // Only kinds with the constrained wrapper chain are replaced. The element createKind built is
    // then destroyed unmounted, while kinds with the other chain keep their edges.
    if (isMisplaced(record, parent) && element->wrapperChain() == WrapperChain::constrained)
        element = std::make_unique<ErrorControl>(context, record.id, parent, "Error displaying " + record.type,
                                                 kPositionErrorDetails);
    // The key is recomputed from the record rather than taken from the kind that was built. An
    // ErrorControl therefore carries the same key as the element it stands for.
    element->setBuildKey(buildKeyFor(record, parent));
    return element;
}

} // namespace kelvane::ui
