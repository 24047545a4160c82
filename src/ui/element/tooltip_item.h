#pragma once
// The tooltip skin over one item: the common wrappers put a control's "tooltip" over its item, and
// kinds with tooltips of their own parts (a chip's delete icon, a segment) put theirs over those.

#include "core/style/tooltip_badge.h"
#include "core/theme/theme.h"

#include <QPointer>
#include <QQuickItem>

#include <optional>

namespace kelvane::ui {

class ElementContext;

// Shows `tooltip` over `host` in `slot`, creating the skin the first time; a tooltip that is
// absent or says nothing removes the skin. The skin fills its host and shows on hover (or as
// the tooltip's trigger mode says). O(1).
void showTooltip(ElementContext& context, const Theme& theme, QQuickItem* host, QPointer<QQuickItem>& slot,
                 const std::optional<Tooltip>& tooltip);

} // namespace kelvane::ui
