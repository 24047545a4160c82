#pragma once
// One element per control id: it owns the control's Qt Quick items, observes the control's
// record in the store and re-applies its view model when it changed. Children are reconciled by
// id — reused, created, destroyed, moved — never torn down to be rebuilt, so a control keeps its
// items and state (focus, scroll position, typed text) across rebuilds, keyed or not.

#include "core/models/bindings.h"
#include "ui/element/common_wrappers.h"
#include "ui/element/element_context.h"
#include "ui/layout/layout_hints.h"

#include <QPointer>
#include <QQuickItem>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kelvane::ui {

class ThemeObject;

class ControlElement {
public:
    ControlElement(ElementContext& context, std::string id, ControlElement* parent);
    ControlElement(const ControlElement&) = delete;
    ControlElement& operator=(const ControlElement&) = delete;
    virtual ~ControlElement();

    // Creates the items and applies the first view model. Called once, right after construction.
    void mount(QQuickItem* parentItem);

    [[nodiscard]] const std::string& id() const { return m_id; }
    [[nodiscard]] ControlElement* parentElement() const { return m_parent; }
    [[nodiscard]] int depth() const { return m_depth; }
    // The outermost item: what the parent places in its layout.
    [[nodiscard]] QQuickItem* item() const { return m_item; }
    [[nodiscard]] const ControlPtr& control() const { return m_control; }
    [[nodiscard]] const std::string& type() const { return m_control->type; }
    [[nodiscard]] const LayoutHints& layoutHints() const { return m_hints; }
    // The element whose children this one is reconciled with, by its type and placement; a
    // different key for the same id builds a new element.
    [[nodiscard]] const std::string& buildKey() const { return m_buildKey; }
    void setBuildKey(std::string key) { m_buildKey = std::move(key); }
    [[nodiscard]] const std::vector<std::unique_ptr<ControlElement>>& children() const { return m_children; }

    // What every element of its shell shares.
    [[nodiscard]] ElementContext& elementContext() const { return m_context; }
    // Own "disabled" or an ancestor's.
    [[nodiscard]] bool isDisabled() const;
    // Own "adaptive" if set, else the nearest ancestor's.
    [[nodiscard]] std::optional<bool> adaptive() const;
    // The theme in force here: the nearest override up the tree, else the shell's.
    [[nodiscard]] const Theme& theme() const;
    // The same theme as QML reads it: the object of the nearest override, else the shell's.
    [[nodiscard]] ThemeObject* themeObject() const;
    // A style item with a `theme` property that this element created (the context reports it):
    // it is pointed at themeObject() whenever the theme in force here becomes another scope's.
    void adoptStyleItem(QQuickItem* item);

    // The common wrappers of the element's item (tooltip, badge, transform); nullptr before mount.
    [[nodiscard]] const CommonWrappers* wrappers() const { return m_wrappers.get(); }
    // Which common wrappers the kind gets: most get them all, a few only the short chain.
    [[nodiscard]] virtual WrapperChain wrapperChain() const { return WrapperChain::constrained; }

    // A child's layout hints changed after this element placed its children (the child applies
    // after its parent, or its hints are animated): layouts that copy the hints take them again.
    // The scheduler calls it once per pass.
    virtual void childHintsChanged() {}

    // How often the view model was applied (first build included): the rebuild count.
    [[nodiscard]] int applyCount() const { return m_applyCount; }

    // Applies the view model the binding last reported (the scheduler calls this).
    void applyPending();

protected:
    [[nodiscard]] ElementContext& context() const { return m_context; }
    [[nodiscard]] net::ControlBackend& backend() const { return m_context.backend(); }
    void sendEvent(const std::string& name, const std::optional<std::string>& data = std::nullopt);

    // Creates the element's items under `parentItem` and returns the outermost one. Called once.
    virtual QQuickItem* createItems(QQuickItem* parentItem) = 0;
    // Applies the control's attributes and children. Called at mount and on every change.
    virtual void apply(const ControlViewModel& viewModel) = 0;
    // Whether the common size step applies ("container" and "image" size themselves).
    [[nodiscard]] virtual bool appliesSizeAttributes() const { return true; }

    // Reconciles child elements with `records` (visible ones only), under `container`. Returns the
    // elements in order. Elements are matched by id and kept; a changed type builds a new one.
    const std::vector<std::unique_ptr<ControlElement>>& reconcileChildren(const std::vector<ControlPtr>& records,
                                                                          QQuickItem* container);

    // Sets a theme for this subtree (nullptr: inherit). Returns whether the theme in force changed.
    bool setThemeOverride(ThemePtr theme);

private:
    friend class CommonWrappers;

    // Re-applies the view model; with `propagateTheme`, a change of this element's own theme
    // re-applies the whole subtree, whose colours come from it.
    void applyViewModel(const ControlViewModel& viewModel, bool propagateTheme = true);
    // The common wrappers' new hints; the parent lays out again when they changed.
    void setLayoutHints(const LayoutHints& hints);
    // Re-reads "theme", "darkTheme" and "themeMode"; true when the theme in force here changed.
    bool updateThemeOverride();
    void pointStyleItemsAtTheme();
    // Re-applies this element and everything below it: the theme they draw with changed.
    void reapplyTree();

    ElementContext& m_context;
    std::string m_id;
    ControlElement* m_parent;
    int m_depth;
    ControlPtr m_control;
    QPointer<QQuickItem> m_item;
    LayoutHints m_hints;
    ThemePtr m_themeOverride;
    std::string m_themeKey; // what m_themeOverride was parsed from
    std::unique_ptr<ThemeObject> m_themeObject; // m_themeOverride for QML, while there is one
    std::vector<QPointer<QQuickItem>> m_styleItems;
    ThemeObject* m_styleItemsTheme = nullptr; // what m_styleItems were last pointed at
    // "themeMode": "system" follows the platform brightness, which lives in the state.
    std::unique_ptr<StateBinding<PageMediaViewModel>> m_platformBrightness;
    std::unique_ptr<ControlBinding> m_binding;
    std::unique_ptr<CommonWrappers> m_wrappers;
    std::string m_buildKey;
    std::vector<std::unique_ptr<ControlElement>> m_children;
    int m_applyCount = 0;
    bool m_mounted = false;
};

} // namespace kelvane::ui
