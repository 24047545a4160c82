#pragma once
// "searchbar": a Material 3 search bar that opens a search view — full screen with "fullScreen",
// else docked over the bar — in the page's overlay layer. The view's header holds the query's
// editor between leading and trailing controls, and under it the suggestion controls
// ("controls"). The query is one text for bar and view: every edit is capitalized as asked,
// written to "value" and sent as "change"; Enter sends "submit". The program opens and closes
// the view through "method" ({"n": "openView"} / {"n": "closeView", "p": {"text": …}}), which
// the bar clears before carrying it out.

#include "ui/controls/textinputs/edit_rules.h"
#include "ui/element/control_element.h"
#include "ui/interaction/control_focus.h"
#include "ui/layout/flex_layout.h"

#include <QPointer>

#include <memory>
#include <optional>
#include <string>

namespace kelvane::ui {

class BoxLayoutItem;

class SearchAnchorControl final : public ControlElement {
public:
    SearchAnchorControl(ElementContext& context, std::string id, ControlElement* parent);
    ~SearchAnchorControl() override;

    [[nodiscard]] QQuickItem* bar() const { return m_bar; }
    // The view's content and its editor (made at the first apply; shown while open).
    [[nodiscard]] QQuickItem* view() const { return m_view; }
    [[nodiscard]] QQuickItem* viewEditor() const { return m_editor; }
    [[nodiscard]] bool isViewOpen() const { return m_popup != 0; }
    [[nodiscard]] const QString& query() const { return m_text; }

    void openView();
    // Closes the view; with `text`, that text becomes the query (and the value).
    void closeView(const std::optional<QString>& text = std::nullopt);

protected:
    QQuickItem* createItems(QQuickItem* parentItem) override;
    void apply(const ControlViewModel& viewModel) override;

private:
    class OutsideWatch;

    void placeChildren(const ControlViewModel& viewModel);
    void showBar(const Control& c);
    void showView(const Control& c);
    void editorTextChanged();
    void setQuery(const QString& text, bool byUser);
    void runMethod(const std::string& command);
    bool viewKey(QKeyEvent* event);

    QQuickItem* m_bar = nullptr;
    QQuickItem* m_stash = nullptr;
    QPointer<QQuickItem> m_view;
    QPointer<QQuickItem> m_editor;
    QPointer<BoxLayoutItem> m_barLeading, m_viewLeading;
    QPointer<FlexLayoutItem> m_barTrailing, m_viewTrailing, m_controls;
    std::unique_ptr<ControlFocus> m_focus;
    std::optional<std::string> m_lastBlurRequest;
    std::unique_ptr<OutsideWatch> m_outside;
    QObject* m_keys = nullptr;
    QString m_text;
    std::string m_lastValue;
    int m_popup = 0;
    bool m_settingText = false;
};

} // namespace kelvane::ui
