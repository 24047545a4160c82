#pragma once
// An element tree on an offscreen window, fed with protocol messages as the session would: what
// the UI benchmarks measure, from a registration (or update) to the frame that shows it.
#include "core/protocol/messages.h"
#include "core/store/effects.h"
#include "support/null_backend.h"
#include "ui/element/control_element.h"
#include "ui/element/control_factory.h"
#include "ui/element/element_context.h"

#include <QCoreApplication>
#include <QQmlEngine>
#include <QQuickWindow>

#include <memory>
#include <string>

namespace kelvane::bench {

struct OffscreenShell {
    QQmlEngine engine;
    QQuickWindow window;
    Store store;
    NullBackend backend;
    ui::ElementContext context{store, backend, engine};
    std::unique_ptr<ui::ControlElement> page;

    explicit OffscreenShell(int width = 800, int height = 600)
    {
        window.resize(width, height);
        window.show();
    }
    ~OffscreenShell() { page.reset(); }
    // Decodes and reduces one message, as the session does.
    void receive(const std::string& text)
    {
        if (auto action = actionFromMessage(protocol::decodeMessage(text)))
            store.dispatch(std::move(*action));
    }
    // Builds the page's elements and items from the store.
    void mount()
    {
        page = ui::createControlElement(context, *store.state().get("page"), nullptr);
        page->mount(window.contentItem());
        page->item()->setSize(window.size());
    }
    // Applies pending changes, then polishes, lays out and draws one frame.
    void frame()
    {
        QCoreApplication::processEvents();
        context.flush();
        (void)window.grabWindow();
    }
};

} // namespace kelvane::bench
