/*
 * Turns a cursor name into a MouseCursor by lower-casing it and scanning a fixed table of
 * lower-case names. An absent name or an unmatched name gives the caller's default.
 */
#include "core/style/mouse_cursor.h"

#include "core/util/text.h"

namespace kelvane {

std::optional<MouseCursor> parseMouseCursor(std::optional<std::string_view> name, std::optional<MouseCursor> defaultCursor)
{
    // An absent name returns the default without any lookup. The default may itself be nullopt.
    if (!name)
        return defaultCursor;
    using C = MouseCursor;
    struct Entry {
        std::string_view name;
        MouseCursor cursor;
    };
    // Keys are lower-case words run together with no separators. For example, "ZoomIn" lowers to
    // "zoomin" and matches zoomIn, but "zoom_in" or "resize-up" match nothing.
    static constexpr Entry kCursors[] = {
        {"alias", C::alias}, {"allscroll", C::allScroll}, {"basic", C::basic}, {"cell", C::cell},
        {"click", C::click}, {"contextmenu", C::contextMenu}, {"copy", C::copy}, {"disappearing", C::disappearing},
        {"forbidden", C::forbidden}, {"grab", C::grab}, {"grabbing", C::grabbing}, {"help", C::help},
        {"move", C::move}, {"nodrop", C::noDrop}, {"none", C::none}, {"precise", C::precise},
        {"progress", C::progress}, {"resizecolumn", C::resizeColumn}, {"resizedown", C::resizeDown},
        {"resizedownleft", C::resizeDownLeft}, {"resizedownright", C::resizeDownRight},
        {"resizeleft", C::resizeLeft}, {"resizeleftright", C::resizeLeftRight}, {"resizeright", C::resizeRight},
        {"resizerow", C::resizeRow}, {"resizeup", C::resizeUp}, {"resizeupdown", C::resizeUpDown},
        {"resizeupleft", C::resizeUpLeft}, {"resizeupleftdownright", C::resizeUpLeftDownRight},
        {"resizeupright", C::resizeUpRight}, {"resizeuprightdownleft", C::resizeUpRightDownLeft},
        {"text", C::text}, {"verticaltext", C::verticalText}, {"wait", C::wait}, {"zoomin", C::zoomIn},
        {"zoomout", C::zoomOut},
    };
    // The name is lowered once before the scan, so each comparison below is an exact one.
    const std::string lowered = text::toLower(*name);
    for (const Entry& e : kCursors)
        if (e.name == lowered)
            return e.cursor;
    return defaultCursor;
}

} // namespace kelvane
