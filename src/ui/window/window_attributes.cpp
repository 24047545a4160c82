/*
 * Fills a WindowAttributes from the page control's window attributes, one attribute per field, in
 * one pass. The colour and the alignment are decoded by parsers that can throw; each is caught on
 * its own, logged with the attribute's name, and leaves its field unset, so one bad value does not
 * stop the rest from being read.
 */
#include "ui/window/window_attributes.h"

#include "core/decode/colors.h"
#include "core/decode/geometry.h"
#include "core/util/log.h"

namespace kelvane::ui {

WindowAttributes readWindowAttributes(const Control& page, const ThemeLookup* theme)
{
    WindowAttributes w;
    // The title is read with a fallback, so it is a plain string and not an optional like most
    // other fields.
    w.title = page.attrString("title", "");
    try {
        // The colour is decoded against the theme lookup; when decoding throws, bgcolor keeps its
        // empty optional and reading continues with the size.
        w.bgcolor = parseColor(theme, page, "windowBgcolor");
    } catch (const std::exception& e) {
        log::error(std::string("windowBgcolor: ") + e.what());
    }
    w.width = page.attrDouble("windowWidth");
    w.height = page.attrDouble("windowHeight");
    w.minWidth = page.attrDouble("windowMinWidth");
    w.minHeight = page.attrDouble("windowMinHeight");
    w.maxWidth = page.attrDouble("windowMaxWidth");
    w.maxHeight = page.attrDouble("windowMaxHeight");
    w.top = page.attrDouble("windowTop");
    w.left = page.attrDouble("windowLeft");
    w.center = page.attrString("windowCenter");
    w.close = page.attrString("windowClose");
    w.fullScreen = page.attrBool("windowFullScreen");
    w.minimized = page.attrBool("windowMinimized");
    w.maximized = page.attrBool("windowMaximized");
    try {
        // Same pattern as the colour: a failed decode leaves alignment unset instead of aborting
        // the read.
        w.alignment = parseAlignment(page, "windowAlignment");
    } catch (const std::exception& e) {
        log::error(std::string("windowAlignment: ") + e.what());
    }
    w.badgeLabel = page.attrString("windowBadgeLabel");
    w.icon = page.attrString("windowIcon");
    w.shadow = page.attrBool("windowShadow");
    w.minimizable = page.attrBool("windowMinimizable");
    w.maximizable = page.attrBool("windowMaximizable");
    w.alwaysOnTop = page.attrBool("windowAlwaysOnTop");
    w.alwaysOnBottom = page.attrBool("windowAlwaysOnBottom");
    w.resizable = page.attrBool("windowResizable");
    w.movable = page.attrBool("windowMovable");
    w.preventClose = page.attrBool("windowPreventClose");
    w.titleBarHidden = page.attrBool("windowTitleBarHidden");
    w.visible = page.attrBool("windowVisible");
    w.focused = page.attrBool("windowFocused");
    w.destroy = page.attrBool("windowDestroy");
    w.waitUntilReadyToShow = page.attrBool("windowWaitUntilReadyToShow");
    w.skipTaskBar = page.attrBool("windowSkipTaskBar");
    w.frameless = page.attrBool("windowFrameless");
    w.ignoreMouseEvents = page.attrBool("windowIgnoreMouseEvents");
    // This field is a plain bool, so it takes an explicit default of false.
    w.titleBarButtonsHidden = page.attrBool("windowTitleBarButtonsHidden", false);
    w.opacity = page.attrDouble("windowOpacity");
    w.progressBar = page.attrDouble("windowProgressBar");
    return w;
}

} // namespace kelvane::ui
