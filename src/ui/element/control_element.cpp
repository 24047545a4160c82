#include "ui/element/control_element.h"

#include "core/theme/theme_json.h"
#include "core/theme/theme_scope.h"
#include "core/util/log.h"
#include "ui/element/common_wrappers.h"
#include "ui/element/control_factory.h"
#include "ui/element/skin_property.h"
#include "ui/style/theme_object.h"

#include <QQuickItem>

#include <cmath>
#include <cstdint>
#include <unordered_map>

namespace kelvane::ui {
namespace {
// Makes `element` the one whose style items the context is creating, until the end of the scope.
class BuildingElement {
public:
    BuildingElement(ElementContext& context, ControlElement* element)
        : m_context(context), m_previous(context.setBuildingElement(element))
    {
    }
    ~BuildingElement() { m_context.setBuildingElement(m_previous); }
    BuildingElement(const BuildingElement&) = delete;
    BuildingElement& operator=(const BuildingElement&) = delete;

private:
    ElementContext& m_context;
    ControlElement* m_previous;
};
} // namespace

ControlElement::ControlElement(ElementContext& context, std::string id, ControlElement* parent)
    : m_context(context), m_id(std::move(id)), m_parent(parent), m_depth(parent ? parent->depth() + 1 : 0)
{
}

ControlElement::~ControlElement()
{
    m_context.cancelApply(this);
    m_wrappers.reset(); // its animations and watches refer to this element
    m_children.clear(); // children first: their items live inside ours
    for (auto it = m_context.globalKeys.begin(); it != m_context.globalKeys.end();)
        it = it->second == this ? m_context.globalKeys.erase(it) : std::next(it);
    if (m_item) {
        m_item->setParentItem(nullptr);
        delete m_item.data();
    }
}

void ControlElement::mount(QQuickItem* parentItem)
{
    BuildingElement building(m_context, this);
    m_binding = std::make_unique<ControlBinding>(m_context.store(), m_id,
                                                 [this](const ControlViewModel&) { m_context.scheduleApply(this); });
    const auto& viewModel = m_binding->viewModel();
    m_control = viewModel ? viewModel->control : nullptr;
    if (!m_control) {
        // A control missing from the store is an empty 0 × 0 box.
        m_item = new QQuickItem(parentItem);
        return;
    }
    // The theme first: the items take the theme object in force when they are created.
    try {
        updateThemeOverride();
    } catch (const std::exception& e) {
        log::error("Control " + m_id + " (" + m_control->type + "): " + e.what());
    }
    m_styleItemsTheme = themeObject();
    m_item = createItems(parentItem);
    if (!m_item)
        m_item = new QQuickItem(parentItem);
    m_wrappers = std::make_unique<CommonWrappers>(*this);
    applyViewModel(*viewModel);
    m_mounted = true;
}

void ControlElement::applyPending()
{
    if (m_binding && m_binding->viewModel() && m_item)
        applyViewModel(*m_binding->viewModel());
}

void ControlElement::applyViewModel(const ControlViewModel& viewModel, bool propagateTheme)
{
    BuildingElement building(m_context, this);
    m_control = viewModel.control;
    ++m_applyCount;
    if (log::debugEnabled())
        log::debug(m_control->type + " build: " + m_id);
    // A "test:" key names the element in tests only; any other key is entered for scroll-to-key.
    // The element keeps its identity either way: the id already does what a key would.
    if (const auto* key = m_control->attr("key"); key && !key->empty() && !key->starts_with("test:"))
        m_context.globalKeys[*key] = this;
    // Attribute reads are isolated where they happen (core/decode/attribute.h); what still throws
    // here is a fault of the kind, and it spoils only the step it happened in.
    bool themeChanged = false;
    try {
        themeChanged = updateThemeOverride();
        pointStyleItemsAtTheme();
    } catch (const std::exception& e) {
        log::error("Control " + m_id + " (" + m_control->type + ") theme: " + e.what());
    }
    try {
        apply(viewModel);
    } catch (const std::exception& e) {
        log::error("Control " + m_id + " (" + m_control->type + "): " + e.what());
    }
    m_item->setEnabled(!isDisabled());
    m_wrappers->apply(*m_control, wrapperChain());
    // The children read their colours from this element's theme; they apply again only when
    // their own records change, so a new theme has to reach them from here.
    if (themeChanged && propagateTheme)
        for (const auto& child : m_children)
            child->reapplyTree();
}

void ControlElement::reapplyTree()
{
    if (m_binding && m_binding->viewModel() && m_item)
        applyViewModel(*m_binding->viewModel(), false);
    for (const auto& child : m_children)
        child->reapplyTree();
}

bool ControlElement::updateThemeOverride()
{
    if (m_id == "page")
        return false; // the page builds the shell's theme itself
    const Control& c = *m_control;
    // Most controls set no theme: no key to build, nothing to parse, on every apply.
    if (!c.attr("theme") && !c.attr("darkTheme") && !c.attr("themeMode")) {
        m_platformBrightness.reset();
        m_themeKey.clear();
        return setThemeOverride(nullptr);
    }
    // "system" follows the platform brightness: watch it while the mode says so.
    const bool followsPlatform = parseThemeMode(c.attrString("themeMode")) == ThemeMode::system;
    if (followsPlatform && !m_platformBrightness)
        m_platformBrightness = std::make_unique<StateBinding<PageMediaViewModel>>(
            m_context.store(), [](const AppState& s) { return PageMediaViewModel::fromState(s); },
            [this](const PageMediaViewModel&) { m_context.scheduleApply(this); });
    else if (!followsPlatform)
        m_platformBrightness.reset();
    const Theme& surrounding = m_parent ? m_parent->theme() : *m_context.rootTheme();
    const Brightness platform = m_context.store().state().displayBrightness;
    // Parsing a theme can mean generating a scheme: only when what it depends on changed.
    const std::string key = c.attrString("theme", "") + '\n' + c.attrString("darkTheme", "") + '\n' +
                            c.attrString("themeMode", "") + '\n' + std::to_string(reinterpret_cast<std::uintptr_t>(&surrounding)) +
                            char('0' + int(platform));
    if (key == m_themeKey)
        return false;
    m_themeKey = key;
    return setThemeOverride(parseControlTheme(c, surrounding, platform).value_or(nullptr));
}

bool ControlElement::setThemeOverride(ThemePtr theme)
{
    const bool changed = theme ? !m_themeOverride || !(*theme == *m_themeOverride) : m_themeOverride != nullptr;
    m_themeOverride = std::move(theme);
    if (m_themeOverride && m_themeObject) {
        m_themeObject->setTheme(m_themeOverride);
    } else if (m_themeOverride) {
        m_themeObject = std::make_unique<ThemeObject>(m_themeOverride);
    } else if (m_themeObject) {
        // Items below may still hold it until they are pointed at the surrounding theme's.
        m_themeObject.release()->deleteLater();
    }
    return changed;
}

ThemeObject* ControlElement::themeObject() const
{
    for (const ControlElement* e = this; e; e = e->m_parent)
        if (e->m_themeObject)
            return e->m_themeObject.get();
    return m_context.rootThemeObject();
}

void ControlElement::adoptStyleItem(QQuickItem* item)
{
    std::erase_if(m_styleItems, [](const QPointer<QQuickItem>& p) { return p.isNull(); });
    m_styleItems.emplace_back(item);
}

void ControlElement::pointStyleItemsAtTheme()
{
    ThemeObject* theme = themeObject();
    if (theme == m_styleItemsTheme)
        return;
    m_styleItemsTheme = theme;
    for (const auto& item : m_styleItems)
        if (item)
            setSkinProperty(item, "theme", QVariant::fromValue<QObject*>(theme));
}

bool ControlElement::isDisabled() const
{
    return (m_control && m_control->isDisabled()) || (m_parent && m_parent->isDisabled());
}

std::optional<bool> ControlElement::adaptive() const
{
    if (m_control)
        if (auto own = m_control->isAdaptive())
            return own;
    return m_parent ? m_parent->adaptive() : std::nullopt;
}

const Theme& ControlElement::theme() const
{
    for (const ControlElement* e = this; e; e = e->m_parent)
        if (e->m_themeOverride)
            return *e->m_themeOverride;
    return *m_context.rootTheme();
}

void ControlElement::sendEvent(const std::string& name, const std::optional<std::string>& data)
{
    backend().triggerControlEvent(m_id, name, data);
}

namespace {
// Whether the elements' items stand in `container` in the elements' order (other items may be between). O(n).
bool itemsInOrder(const std::vector<std::unique_ptr<ControlElement>>& elements, QQuickItem* container)
{
    std::unordered_map<const QQuickItem*, std::size_t> position;
    position.reserve(elements.size());
    for (std::size_t i = 0; i < elements.size(); ++i)
        position.emplace(elements[i]->item(), i);
    std::size_t expected = 0;
    for (const QQuickItem* child : container->childItems()) {
        auto it = position.find(child);
        if (it == position.end())
            continue;
        if (it->second != expected)
            return false;
        ++expected;
    }
    return expected == elements.size();
}

// Whether the visible `records` are the parent's children, in order, built as they would be now, with
// their items under `container`. O(n).
bool childrenMatch(const std::vector<ControlPtr>& records, const ControlElement& parent, const QQuickItem* container)
{
    const auto& children = parent.children();
    auto child = children.begin();
    for (const auto& record : records) {
        if (!record->isVisible())
            continue;
        if (child == children.end() || (*child)->id() != record->id || !(*child)->control() ||
            (*child)->item()->parentItem() != container || (*child)->buildKey() != buildKeyFor(*record, &parent))
            return false;
        ++child;
    }
    return child == children.end();
}
} // namespace

const std::vector<std::unique_ptr<ControlElement>>& ControlElement::reconcileChildren(
    const std::vector<ControlPtr>& records, QQuickItem* container)
{
    // Most re-applies come from one child changing: the same children in the same order.
    if (childrenMatch(records, *this, container))
        return m_children;
    std::unordered_map<std::string_view, std::unique_ptr<ControlElement>> previous;
    for (auto& child : m_children)
        previous.emplace(child->id(), std::move(child));
    std::vector<std::unique_ptr<ControlElement>> next;
    next.reserve(records.size());
    for (const auto& record : records) {
        if (!record->isVisible())
            continue;
        auto it = previous.find(record->id);
        if (it != previous.end() && it->second->control() && it->second->buildKey() == buildKeyFor(*record, this)) {
            next.push_back(std::move(it->second));
            previous.erase(it);
            if (next.back()->item()->parentItem() != container)
                next.back()->item()->setParentItem(container);
            continue;
        }
        auto element = createControlElement(m_context, *record, this);
        element->mount(container);
        next.push_back(std::move(element));
    }
    // Stacking follows the order of the children. stackAfter costs O(siblings), so restack only
    // when the items are out of order (a move or an insertion), not on every build.
    if (!itemsInOrder(next, container))
        for (std::size_t i = 1; i < next.size(); ++i)
            next[i]->item()->stackAfter(next[i - 1]->item());
    previous.clear(); // elements no longer listed go, with their items
    m_children = std::move(next);
    return m_children;
}

void ControlElement::setLayoutHints(const LayoutHints& hints)
{
    if (hints == m_hints)
        return;
    m_hints = hints;
    // At mount the parent places its children afterwards; later it takes the hints again, once
    // per pass however many of its children changed.
    if (m_parent && m_mounted)
        m_context.scheduleChildHints(m_parent);
    if (m_item && m_item->parentItem())
        m_item->parentItem()->polish(); // the parent's layout reads the hints
}

} // namespace kelvane::ui
