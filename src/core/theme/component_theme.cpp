#include "theme/component_theme.h"

#include "decode/animation.h"
#include "decode/borders.h"
#include "decode/box.h"
#include "decode/colors.h"
#include "decode/geometry.h"
#include "decode/icons.h"
#include "decode/locale.h"
#include "decode/text_style.h"

#include <algorithm>

namespace kelvane {
namespace {

using K = ThemeValueKind;
using MemberSpec = ThemeMemberSpec;
using ComponentSpec = ComponentThemeSpec;

constexpr MemberSpec kAppbar[] = {
    {"bgcolor", K::color},
    {"color", K::color},
    {"shadow_color", K::color},
    {"foreground_color", K::color},
    {"surface_tint_color", K::color},
    {"shape", K::shape},
    {"elevation", K::number},
    {"center_title", K::flag},
    {"title_spacing", K::number},
    {"scroll_elevation", K::number},
    {"toolbar_height", K::number},
    {"actions_padding", K::insets},
    {"title_text_style", K::textStyle},
    {"toolbar_text_style", K::textStyle},
};
constexpr MemberSpec kBadge[] = {
    {"bgcolor", K::color},
    {"text_style", K::textStyle},
    {"padding", K::insets},
    {"alignment", K::alignment},
    {"text_color", K::color},
    {"offset", K::offset},
    {"small_size", K::number},
    {"large_size", K::number},
};
constexpr MemberSpec kBanner[] = {
    {"bgcolor", K::color},
    {"elevation", K::number},
    {"divider_color", K::color},
    {"padding", K::insets},
    {"leading_padding", K::insets},
    {"surface_tint_color", K::color},
    {"shadow_color", K::color},
    {"content_text_style", K::textStyle},
};
constexpr MemberSpec kBottomAppBar[] = {
    {"color", K::color},
    {"shadow_color", K::color},
    {"surface_tint_color", K::color},
    {"elevation", K::number},
    {"height", K::number},
    {"padding", K::insets},
    {"shape", K::name},
};
constexpr MemberSpec kBottomSheet[] = {
    {"bgcolor", K::color},
    {"shadow_color", K::color},
    {"surface_tint_color", K::color},
    {"drag_handle_color", K::color},
    {"elevation", K::number},
    {"shape", K::shape},
    {"show_drag_handle", K::flag},
    {"modal_bgcolor", K::color},
    {"modal_elevation", K::number},
    {"clip_behavior", K::name},
    {"size_constraints", K::constraints},
    {"modal_barrier_color", K::color},
};
constexpr MemberSpec kButton[] = {
    {"button_color", K::color},
    {"disabled_color", K::color},
    {"hover_color", K::color},
    {"focus_color", K::color},
    {"highlight_color", K::color},
    {"splash_color", K::color},
    {"color_scheme", K::colorScheme},
    {"aligned_dropdown", K::flag},
    {"height", K::number},
    {"min_width", K::number},
    {"shape", K::shape},
    {"padding", K::insets},
};
constexpr MemberSpec kCard[] = {
    {"color", K::color},
    {"shadow_color", K::color},
    {"surface_tint_color", K::color},
    {"elevation", K::number},
    {"shape", K::shape},
    {"clip_behavior", K::name},
    {"margin", K::insets},
};
constexpr MemberSpec kCheckbox[] = {
    {"fill_color", K::stateColor},
    {"splash_radius", K::number},
    {"overlay_color", K::stateColor},
    {"visual_density", K::density},
    {"check_color", K::stateColor},
    {"border_side", K::borderSide},
    {"shape", K::shape},
    {"mouse_cursor", K::stateCursor},
};
constexpr MemberSpec kChip[] = {
    {"color", K::stateColor},
    {"bgcolor", K::color},
    {"shadow_color", K::color},
    {"surface_tint_color", K::color},
    {"elevation", K::number},
    {"shape", K::shape},
    {"padding", K::insets},
    {"label_padding", K::insets},
    {"label_text_style", K::textStyle},
    {"secondary_label_text_style", K::textStyle},
    {"disabled_color", K::color},
    {"selected_color", K::color},
    {"check_color", K::color},
    {"delete_icon_color", K::color},
    {"border_side", K::borderSide},
    {"secondary_selected_color", K::color},
    {"selected_shadow_color", K::color},
    {"show_checkmark", K::flag},
    {"click_elevation", K::number},
    {"avatar_constraints", K::constraints},
    {"delete_icon_size_constraints", K::constraints},
    {"brightness", K::name},
};
constexpr MemberSpec kDataTable[] = {
    {"checkbox_horizontal_margin", K::number},
    {"column_spacing", K::number},
    {"data_row_max_height", K::number},
    {"data_row_min_height", K::number},
    {"data_row_color", K::stateColor},
    {"data_text_style", K::textStyle},
    {"divider_thickness", K::number},
    {"horizontal_margin", K::number},
    {"heading_text_style", K::textStyle},
    {"heading_row_color", K::stateColor},
    {"heading_row_height", K::number},
    {"data_row_cursor", K::stateCursor},
    {"decoration", K::decoration},
    {"heading_row_alignment", K::name},
    {"heading_cell_cursor", K::stateCursor},
};
constexpr MemberSpec kDatePicker[] = {
    {"bgcolor", K::color},
    {"elevation", K::number},
    {"divider_color", K::color},
    {"surface_tint_color", K::color},
    {"shadow_color", K::color},
    {"cancel_button_style", K::buttonStyle},
    {"confirm_button_style", K::buttonStyle},
    {"day_bgcolor", K::stateColor},
    {"year_text_style", K::textStyle},
    {"day_text_style", K::textStyle},
    {"shape", K::shape},
    {"day_overlay_color", K::stateColor},
    {"header_bgcolor", K::color},
    {"day_foreground_color", K::stateColor},
    {"range_picker_elevation", K::number},
    {"today_bgcolor", K::stateColor},
    {"header_foreground_color", K::color},
    {"header_headline_text_style", K::textStyle},
    {"header_help_text_style", K::textStyle},
    {"range_picker_bgcolor", K::color},
    {"range_picker_header_bgcolor", K::color},
    {"range_picker_header_foreground_color", K::color},
    {"range_picker_shadow_color", K::color},
    {"today_foreground_color", K::stateColor},
    {"range_picker_shape", K::shape},
    {"range_picker_header_help_text_style", K::textStyle},
    {"range_picker_header_headline_text_style", K::textStyle},
    {"range_picker_surface_tint_color", K::color},
    {"range_selection_bgcolor", K::color},
    {"range_selection_overlay_color", K::stateColor},
    {"today_border_side", K::borderSide},
    {"year_bgcolor", K::stateColor},
    {"year_foreground_color", K::stateColor},
    {"year_overlay_color", K::stateColor},
    {"weekday_text_style", K::textStyle},
    {"day_shape", K::stateShape},
    {"locale", K::locale},
};
constexpr MemberSpec kDialog[] = {
    {"bgcolor", K::color},
    {"shadow_color", K::color},
    {"surface_tint_color", K::color},
    {"icon_color", K::color},
    {"elevation", K::number},
    {"shape", K::shape},
    {"alignment", K::alignment},
    {"actions_padding", K::insets},
    {"clip_behavior", K::name},
    {"barrier_color", K::color},
    {"inset_padding", K::insets},
    {"title_text_style", K::textStyle},
    {"content_text_style", K::textStyle},
};
constexpr MemberSpec kDivider[] = {
    {"color", K::color},
    {"space", K::number},
    {"thickness", K::number},
    {"leading_indent", K::number},
    {"trailing_indent", K::number},
};
constexpr MemberSpec kDropdownMenu[] = {
    {"menu_style", K::menuStyle},
    {"text_style", K::textStyle},
};
constexpr MemberSpec kElevatedButton[] = {
    {"icon_color", K::color},
    {"foreground_color", K::color},
    {"bgcolor", K::color},
    {"shadow_color", K::color},
    {"disabled_bgcolor", K::color},
    {"disabled_foreground_color", K::color},
    {"disabled_icon_color", K::color},
    {"overlay_color", K::color},
    {"surface_tint_color", K::color},
    {"elevation", K::number},
    {"padding", K::insets},
    {"enable_feedback", K::flag},
    {"disabled_mouse_cursor", K::cursor},
    {"enabled_mouse_cursor", K::cursor},
    {"shape", K::shape},
    {"text_style", K::textStyle},
    {"visual_density", K::density},
    {"border_side", K::borderSide},
    {"animation_duration", K::duration},
    {"alignment", K::alignment},
    {"icon_size", K::number},
    {"fixed_size", K::size},
    {"maximum_size", K::size},
    {"minimum_size", K::size},
};
constexpr MemberSpec kExpansionTile[] = {
    {"bgcolor", K::color},
    {"icon_color", K::color},
    {"text_color", K::color},
    {"collapsed_bgcolor", K::color},
    {"collapsed_icon_color", K::color},
    {"clip_behavior", K::name},
    {"collapsed_text_color", K::color},
    {"tile_padding", K::insets},
    {"expanded_alignment", K::alignment},
    {"controls_padding", K::insets},
};
constexpr MemberSpec kFilledButton[] = {
    {"elevation", K::number},
    {"padding", K::insets},
    {"enable_feedback", K::flag},
    {"disabled_mouse_cursor", K::cursor},
    {"enabled_mouse_cursor", K::cursor},
    {"shape", K::shape},
    {"text_style", K::textStyle},
    {"visual_density", K::density},
    {"border_side", K::borderSide},
    {"animation_duration", K::duration},
    {"alignment", K::alignment},
    {"icon_size", K::number},
    {"fixed_size", K::size},
    {"maximum_size", K::size},
    {"minimum_size", K::size},
    {"icon_color", K::color},
    {"foreground_color", K::color},
    {"bgcolor", K::color},
    {"shadow_color", K::color},
    {"disabled_bgcolor", K::color},
    {"disabled_foreground_color", K::color},
    {"disabled_icon_color", K::color},
    {"overlay_color", K::color},
    {"surface_tint_color", K::color},
};
constexpr MemberSpec kFloatingActionButton[] = {
    {"bgcolor", K::color},
    {"hover_color", K::color},
    {"focus_color", K::color},
    {"foreground_color", K::color},
    {"splash_color", K::color},
    {"elevation", K::number},
    {"focus_elevation", K::number},
    {"hover_elevation", K::number},
    {"highlight_elevation", K::number},
    {"disabled_elevation", K::number},
    {"shape", K::shape},
    {"enable_feedback", K::flag},
    {"extended_padding", K::insets},
    {"extended_text_style", K::textStyle},
    {"extended_icon_label_spacing", K::number},
    {"mouse_cursor", K::stateCursor},
    {"icon_size", K::number},
    {"extended_size_constraints", K::constraints},
    {"size_constraints", K::constraints},
    {"small_size_constraints", K::constraints},
    {"large_size_constraints", K::constraints},
};
constexpr MemberSpec kIconButton[] = {
    {"foreground_color", K::color},
    {"bgcolor", K::color},
    {"shadow_color", K::color},
    {"disabled_bgcolor", K::color},
    {"disabled_foreground_color", K::color},
    {"overlay_color", K::color},
    {"surface_tint_color", K::color},
    {"focus_color", K::color},
    {"highlight_color", K::color},
    {"hover_color", K::color},
    {"elevation", K::number},
    {"padding", K::insets},
    {"enable_feedback", K::flag},
    {"disabled_mouse_cursor", K::cursor},
    {"enabled_mouse_cursor", K::cursor},
    {"visual_density", K::density},
    {"border_side", K::borderSide},
    {"animation_duration", K::duration},
    {"alignment", K::alignment},
    {"icon_size", K::number},
    {"shape", K::shape},
    {"fixed_size", K::size},
    {"maximum_size", K::size},
    {"minimum_size", K::size},
};
constexpr MemberSpec kIcon[] = {
    {"color", K::color},
    {"apply_text_scaling", K::flag},
    {"fill", K::number},
    {"opacity", K::number},
    {"size", K::number},
    {"optical_size", K::number},
    {"grade", K::number},
    {"weight", K::number},
    {"shadows", K::shadows},
};
constexpr MemberSpec kListTile[] = {
    {"icon_color", K::color},
    {"text_color", K::color},
    {"bgcolor", K::color},
    {"shape", K::shape},
    {"content_padding", K::insets},
    {"selected_color", K::color},
    {"selected_tile_color", K::color},
    {"is_three_line", K::flag},
    {"visual_density", K::density},
    {"min_vertical_padding", K::number},
    {"enable_feedback", K::flag},
    {"dense", K::flag},
    {"horizontal_spacing", K::number},
    {"min_leading_width", K::number},
    {"mouse_cursor", K::stateCursor},
    {"min_tile_height", K::number},
    {"title_text_style", K::textStyle},
    {"subtitle_text_style", K::textStyle},
    {"leading_and_trailing_text_style", K::textStyle},
};
constexpr MemberSpec kNavigationBar[] = {
    {"bgcolor", K::color},
    {"shadow_color", K::color},
    {"surface_tint_color", K::color},
    {"indicator_color", K::color},
    {"overlay_color", K::stateColor},
    {"elevation", K::number},
    {"height", K::number},
    {"label_text_style", K::stateTextStyle},
    {"indicator_shape", K::shape},
    {"label_padding", K::insets},
    {"label_behavior", K::name},
};
constexpr MemberSpec kNavigationDrawer[] = {
    {"bgcolor", K::color},
    {"shadow_color", K::color},
    {"surface_tint_color", K::color},
    {"indicator_color", K::color},
    {"elevation", K::number},
    {"indicator_size", K::size},
    {"tile_height", K::number},
    {"label_text_style", K::stateTextStyle},
    {"indicator_shape", K::shape},
};
constexpr MemberSpec kNavigationRail[] = {
    {"bgcolor", K::color},
    {"elevation", K::number},
    {"indicator_color", K::color},
    {"unselected_label_text_style", K::textStyle},
    {"selected_label_text_style", K::textStyle},
    {"min_width", K::number},
    {"group_alignment", K::number},
    {"indicator_shape", K::shape},
    {"min_extended_width", K::number},
    {"use_indicator", K::flag},
    {"label_type", K::name},
};
constexpr MemberSpec kOutlinedButton[] = {
    {"icon_color", K::color},
    {"foreground_color", K::color},
    {"bgcolor", K::color},
    {"shadow_color", K::color},
    {"disabled_bgcolor", K::color},
    {"disabled_foreground_color", K::color},
    {"disabled_icon_color", K::color},
    {"overlay_color", K::color},
    {"surface_tint_color", K::color},
    {"elevation", K::number},
    {"padding", K::insets},
    {"enable_feedback", K::flag},
    {"disabled_mouse_cursor", K::cursor},
    {"enabled_mouse_cursor", K::cursor},
    {"shape", K::shape},
    {"text_style", K::textStyle},
    {"visual_density", K::density},
    {"border_side", K::borderSide},
    {"animation_duration", K::duration},
    {"alignment", K::alignment},
    {"icon_size", K::number},
    {"fixed_size", K::size},
    {"maximum_size", K::size},
    {"minimum_size", K::size},
};
constexpr MemberSpec kPopupMenu[] = {
    {"color", K::color},
    {"surface_tint_color", K::color},
    {"shadow_color", K::color},
    {"icon_color", K::color},
    {"text_style", K::textStyle},
    {"label_text_style", K::stateTextStyle},
    {"enable_feedback", K::flag},
    {"elevation", K::number},
    {"icon_size", K::number},
    {"mouse_cursor", K::stateCursor},
    {"shape", K::shape},
    {"menu_padding", K::insets},
    {"menu_position", K::name},
};
constexpr MemberSpec kProgressIndicator[] = {
    {"color", K::color},
    {"circular_track_color", K::color},
    {"linear_track_color", K::color},
    {"refresh_bgcolor", K::color},
    {"linear_min_height", K::number},
    {"border_radius", K::borderRadius},
    {"track_gap", K::number},
    {"circular_track_padding", K::insets},
    {"size_constraints", K::constraints},
    {"stop_indicator_color", K::color},
    {"stop_indicator_radius", K::number},
    {"stroke_align", K::number},
    {"stroke_cap", K::name},
    {"stroke_width", K::number},
    {"year_2023", K::flag},
};
constexpr MemberSpec kRadio[] = {
    {"fill_color", K::stateColor},
    {"splash_radius", K::number},
    {"overlay_color", K::stateColor},
    {"visual_density", K::density},
    {"mouse_cursor", K::stateCursor},
};
constexpr MemberSpec kScrollbar[] = {
    {"track_visibility", K::stateFlag},
    {"track_color", K::stateColor},
    {"track_border_color", K::stateColor},
    {"thumb_visibility", K::stateFlag},
    {"thumb_color", K::stateColor},
    {"thickness", K::stateNumber},
    {"radius", K::number},
    {"cross_axis_margin", K::number},
    {"main_axis_margin", K::number},
    {"min_thumb_length", K::number},
    {"interactive", K::flag},
};
constexpr MemberSpec kSearchBar[] = {
    {"surface_tint_color", K::stateColor},
    {"shadow_color", K::stateColor},
    {"elevation", K::stateNumber},
    {"bgcolor", K::stateColor},
    {"overlay_color", K::stateColor},
    {"text_style", K::stateTextStyle},
    {"hint_style", K::stateTextStyle},
    {"shape", K::stateShape},
    {"padding", K::stateInsets},
    {"size_constraints", K::constraints},
    {"border_side", K::stateBorderSide},
    {"text_capitalization", K::name},
};
constexpr MemberSpec kSearchView[] = {
    {"bgcolor", K::color},
    {"surface_tint_color", K::color},
    {"divider_color", K::color},
    {"elevation", K::number},
    {"shape", K::shape},
    {"border_side", K::borderSide},
    {"size_constraints", K::constraints},
    {"header_height", K::number},
    {"padding", K::insets},
    {"bar_padding", K::insets},
    {"shrink_wrap", K::flag},
    {"header_hint_text_style", K::textStyle},
    {"header_text_style", K::textStyle},
};
constexpr MemberSpec kSegmentedButton[] = {
    {"selected_icon", K::icon},
    {"style", K::buttonStyle},
};
constexpr MemberSpec kSlider[] = {
    {"active_track_color", K::color},
    {"inactive_track_color", K::color},
    {"thumb_color", K::color},
    {"overlay_color", K::color},
    {"value_indicator_color", K::color},
    {"disabled_thumb_color", K::color},
    {"value_indicator_text_style", K::textStyle},
    {"mouse_cursor", K::stateCursor},
    {"active_tick_mark_color", K::color},
    {"disabled_active_tick_mark_color", K::color},
    {"disabled_active_track_color", K::color},
    {"disabled_inactive_tick_mark_color", K::color},
    {"disabled_inactive_track_color", K::color},
    {"disabled_secondary_active_track_color", K::color},
    {"inactive_tick_mark_color", K::color},
    {"overlapping_shape_stroke_color", K::color},
    {"min_thumb_separation", K::number},
    {"secondary_active_track_color", K::color},
    {"track_height", K::number},
    {"value_indicator_stroke_color", K::color},
    {"interaction", K::name},
    {"padding", K::insets},
    {"track_gap", K::number},
    {"thumb_size", K::stateSize},
    {"year_2023", K::flag},
};
constexpr MemberSpec kSnackbar[] = {
    {"bgcolor", K::color},
    {"action_text_color", K::color},
    {"action_bgcolor", K::color},
    {"close_icon_color", K::color},
    {"disabled_action_text_color", K::color},
    {"disabled_action_bgcolor", K::color},
    {"elevation", K::number},
    {"shape", K::shape},
    {"behavior", K::name},
    {"content_text_style", K::textStyle},
    {"width", K::number},
    {"inset_padding", K::insets},
    {"show_close_icon", K::flag},
    {"action_overflow_threshold", K::number},
    {"dismiss_direction", K::name},
};
constexpr MemberSpec kSwitch[] = {
    {"thumb_color", K::stateColor},
    {"track_color", K::stateColor},
    {"overlay_color", K::stateColor},
    {"splash_radius", K::number},
    {"thumb_icon", K::stateIcon},
    {"track_outline_color", K::stateColor},
    {"track_outline_width", K::stateNumber},
    {"mouse_cursor", K::stateCursor},
    {"padding", K::insets},
};
constexpr MemberSpec kTabs[] = {
    {"indicator_color", K::color},
    {"overlay_color", K::stateColor},
    {"divider_color", K::color},
    {"label_color", K::color},
    {"unselected_label_color", K::color},
    {"indicator_tab_size", K::flag},
    {"indicator_border_radius", K::borderRadius},
    {"indicator_border_side", K::borderSide},
    {"indicator_padding", K::insets},
    {"mouse_cursor", K::stateCursor},
    {"label_padding", K::insets},
    {"divider_height", K::number},
    {"label_text_style", K::textStyle},
    {"unselected_label_text_style", K::textStyle},
};
constexpr MemberSpec kTextButton[] = {
    {"icon_color", K::color},
    {"foreground_color", K::color},
    {"bgcolor", K::color},
    {"shadow_color", K::color},
    {"disabled_bgcolor", K::color},
    {"disabled_foreground_color", K::color},
    {"disabled_icon_color", K::color},
    {"overlay_color", K::color},
    {"surface_tint_color", K::color},
    {"elevation", K::number},
    {"padding", K::insets},
    {"enable_feedback", K::flag},
    {"disabled_mouse_cursor", K::cursor},
    {"enabled_mouse_cursor", K::cursor},
    {"shape", K::shape},
    {"text_style", K::textStyle},
    {"visual_density", K::density},
    {"border_side", K::borderSide},
    {"animation_duration", K::duration},
    {"alignment", K::alignment},
    {"icon_size", K::number},
    {"fixed_size", K::size},
    {"maximum_size", K::size},
    {"minimum_size", K::size},
};
constexpr MemberSpec kTimePicker[] = {
    {"bgcolor", K::color},
    {"elevation", K::number},
    {"padding", K::insets},
    {"shape", K::shape},
    {"day_period_border_side", K::borderSide},
    {"day_period_button_style", K::buttonStyle},
    {"day_period_color", K::color},
    {"day_period_shape", K::shape},
    {"day_period_text_color", K::color},
    {"day_period_text_style", K::textStyle},
    {"dial_bgcolor", K::color},
    {"dial_hand_color", K::color},
    {"dial_text_color", K::color},
    {"dial_text_style", K::textStyle},
    {"entry_mode_icon_color", K::color},
    {"help_text_style", K::textStyle},
    {"hour_minute_color", K::color},
    {"hour_minute_text_color", K::color},
    {"hour_minute_text_style", K::textStyle},
    {"hour_minute_shape", K::shape},
    {"cancel_button_style", K::buttonStyle},
    {"confirm_button_style", K::buttonStyle},
    {"time_selector_separator_color", K::stateColor},
    {"time_selector_separator_text_style", K::stateTextStyle},
};
constexpr MemberSpec kTooltip[] = {
    {"enable_feedback", K::flag},
    {"height", K::number},
    {"exclude_from_semantics", K::flag},
    {"text_style", K::textStyle},
    {"prefer_below", K::flag},
    {"vertical_offset", K::number},
    {"padding", K::insets},
    {"wait_duration", K::duration},
    {"exit_duration", K::duration},
    {"show_duration", K::duration},
    {"margin", K::insets},
    {"text_align", K::name},
    {"trigger_mode", K::name},
    {"decoration", K::decoration},
};

constexpr ComponentSpec kComponents[] = {
    {"appbar_theme", kAppbar},
    {"badge_theme", kBadge},
    {"banner_theme", kBanner},
    {"bottom_app_bar_theme", kBottomAppBar},
    {"bottom_sheet_theme", kBottomSheet},
    {"button_theme", kButton},
    {"card_theme", kCard},
    {"checkbox_theme", kCheckbox},
    {"chip_theme", kChip},
    {"data_table_theme", kDataTable},
    {"date_picker_theme", kDatePicker},
    {"dialog_theme", kDialog},
    {"divider_theme", kDivider},
    {"dropdown_menu_theme", kDropdownMenu},
    {"elevated_button_theme", kElevatedButton},
    {"expansion_tile_theme", kExpansionTile},
    {"filled_button_theme", kFilledButton},
    {"floating_action_button_theme", kFloatingActionButton},
    {"icon_button_theme", kIconButton},
    {"icon_theme", kIcon},
    {"list_tile_theme", kListTile},
    {"navigation_bar_theme", kNavigationBar},
    {"navigation_drawer_theme", kNavigationDrawer},
    {"navigation_rail_theme", kNavigationRail},
    {"outlined_button_theme", kOutlinedButton},
    {"popup_menu_theme", kPopupMenu},
    {"progress_indicator_theme", kProgressIndicator},
    {"radio_theme", kRadio},
    {"scrollbar_theme", kScrollbar},
    {"search_bar_theme", kSearchBar},
    {"search_view_theme", kSearchView},
    {"segmented_button_theme", kSegmentedButton},
    {"slider_theme", kSlider},
    {"snackbar_theme", kSnackbar},
    {"switch_theme", kSwitch},
    {"tabs_theme", kTabs},
    {"text_button_theme", kTextButton},
    {"time_picker_theme", kTimePicker},
    {"tooltip_theme", kTooltip},
};

constexpr std::string_view kButtonKindThemes[] = {
    "elevated_button_theme", "filled_button_theme", "outlined_button_theme", "text_button_theme", "icon_button_theme",
};

// Overlay opacities of a button's foreground colour while pressed, hovered and focused.
constexpr double kPressedOverlayOpacity = 0.1;
constexpr double kHoveredOverlayOpacity = 0.08;
constexpr double kFocusedOverlayOpacity = 0.1;

// The tab indicator as an underline, when none of its parts is given: 2 px, rounded top corners.
constexpr double kUnderlineWidth = 2.0;
constexpr double kUnderlineTopRadius = 2.0;

std::optional<ThemeValue> decodeMember(ThemeValueKind kind, const ThemeLookup* theme, json::Element v)
{
    auto some = [](auto&& value) -> std::optional<ThemeValue> {
        if (!value)
            return std::nullopt;
        return ThemeValue(std::move(*value));
    };
    switch (kind) {
    case K::color: return some(colorFromJson(theme, v));
    case K::number: return some(json::toDouble(v));
    case K::flag: return some(json::toBool(v));
    case K::name: return ThemeValue(json::toText(v));
    case K::density: return some(parseVisualDensity(json::toText(v)));
    case K::cursor: return some(parseMouseCursor(json::toText(v)));
    case K::icon: return some(parseIcon(json::toText(v)));
    case K::insets: return some(edgeInsetsFromJson(v));
    case K::shape: return some(outlinedBorderFromJson(v));
    case K::borderRadius: return some(borderRadiusFromJson(v));
    case K::constraints: return some(boxConstraintsFromJson(v));
    case K::size: return some(sizeFromJson(v));
    case K::alignment: return some(alignmentFromJson(v));
    case K::offset: return some(offsetFromJson(v));
    case K::decoration: return some(boxDecorationFromJson(theme, v, nullptr));
    case K::shadows: return some(boxShadowsFromJson(theme, v));
    case K::locale: return some(localeFromJson(v));
    case K::duration: return some(durationFromJson(v));
    case K::textStyle: return some(textStyleFromJson(theme, v));
    case K::borderSide: return some(borderSideFromJson(theme, v));
    case K::stateColor: return some(stateColorFromJson(theme, v));
    case K::stateNumber: return some(stateDoubleFromJson(v));
    case K::stateFlag: return some(stateBoolFromJson(v));
    case K::stateCursor: return some(stateCursorFromJson(v));
    case K::stateIcon: return some(stateIconFromJson(v));
    case K::stateBorderSide: return some(stateBorderSideFromJson(theme, v));
    case K::stateTextStyle: return some(stateTextStyleFromJson(theme, v));
    case K::stateShape: return some(stateShapeFromJson(v));
    case K::stateInsets: return some(stateInsetsFromJson(v));
    case K::stateSize: return some(stateSizeFromJson(v));
    case K::buttonStyle: return some(buttonStyleFromJson(theme, v));
    case K::menuStyle: return some(menuStyleFromJson(theme, v));
    case K::colorScheme:
        return ThemeValue(parseColorScheme(theme, theme ? colorSchemeOf(*theme) : ColorScheme{}, v));
    }
    return std::nullopt;
}

// When any part of the tab indicator is given, the indicator is an underline whose other parts
// take their defaults: rounded top corners, 2 px in the indicator (else the primary) colour.
void deriveTabIndicator(ComponentTheme& tabs, const ThemeLookup* theme)
{
    const BorderRadius* radius = tabs.get<BorderRadius>("indicator_border_radius");
    const BorderSide* side = tabs.get<BorderSide>("indicator_border_side");
    const EdgeInsets* insets = tabs.get<EdgeInsets>("indicator_padding");
    if (!radius && !side && !insets)
        return;
    UnderlineTabIndicator underline;
    underline.borderRadius = radius ? *radius
                                    : BorderRadius{Radius::circular(kUnderlineTopRadius), Radius::circular(kUnderlineTopRadius),
                                                   Radius{}, Radius{}};
    if (side) {
        underline.borderSide = *side;
    } else {
        const Color* indicator = tabs.get<Color>("indicator_color");
        underline.borderSide.color =
            indicator ? *indicator : (theme ? theme->color(ColorRole::primary) : std::nullopt).value_or(Color{});
        underline.borderSide.width = kUnderlineWidth;
    }
    underline.insets = insets ? *insets : EdgeInsets{};
    tabs.set("indicator", underline);
}

std::optional<Color> colorAt(json::Object o, std::string_view key, const ThemeLookup* theme)
{
    const auto value = json::member(o, key);
    return value ? colorFromJson(theme, *value) : std::nullopt;
}

// The member `key` decoded by `decode`, or nullopt when absent or null.
template <class Decode>
auto decodeAt(json::Object object, std::string_view key, Decode&& decode) -> decltype(decode(std::declval<json::Element>()))
{
    if (const auto value = json::member(object, key))
        return decode(*value);
    return std::nullopt;
}

// `disabled` while disabled and `enabled` otherwise; either may be unset, and then the button
// kind's default applies in those states. None when both are unset.
template <class T>
std::optional<StateValue<T>> enabledDisabled(std::optional<T> enabled, std::optional<T> disabled)
{
    if (!enabled && !disabled)
        return std::nullopt;
    StateValue<T> out;
    out.entries.push_back({"disabled", ControlState::disabled, disabled});
    out.entries.push_back({std::string(kDefaultStateKey), std::nullopt, enabled});
    return out;
}

StateColor overlayFrom(std::optional<Color> pressed, std::optional<Color> hovered, std::optional<Color> focused)
{
    StateColor out;
    out.entries.push_back({"pressed", ControlState::pressed, pressed});
    out.entries.push_back({"hovered", ControlState::hovered, hovered});
    out.entries.push_back({"focused", ControlState::focused, focused});
    return out;
}

} // namespace

std::span<const ComponentThemeSpec> componentThemeSpecs()
{
    return kComponents;
}

const ComponentThemeSpec* findComponentThemeSpec(std::string_view key)
{
    for (const ComponentSpec& spec : kComponents)
        if (spec.key == key)
            return &spec;
    return nullptr;
}

bool isButtonKindTheme(std::string_view key)
{
    return std::find(std::begin(kButtonKindThemes), std::end(kButtonKindThemes), key) != std::end(kButtonKindThemes);
}

ComponentTheme parseComponentTheme(const ComponentThemeSpec& spec, const ThemeLookup* theme, const ComponentTheme& base,
                                   json::Element value)
{
    const json::Object object = json::requireObject(value, spec.key);
    ComponentTheme out = base;
    for (const MemberSpec& member : spec.members) {
        const auto element = json::member(object, member.key);
        if (!element)
            continue;
        if (auto decoded = decodeMember(member.kind, theme, *element))
            out.set(std::string(member.key), std::move(*decoded));
    }
    if (spec.key == "tabs_theme")
        deriveTabIndicator(out, theme);
    return out;
}

ButtonStyle buttonThemeStyleFromJson(std::string_view key, const ThemeLookup* theme, json::Element value)
{
    const json::Object o = json::requireObject(value, key);
    ButtonStyle s;
    const auto foreground = colorAt(o, "foreground_color", theme);
    s.foregroundColor = enabledDisabled(foreground, colorAt(o, "disabled_foreground_color", theme));
    s.backgroundColor = enabledDisabled(colorAt(o, "bgcolor", theme), colorAt(o, "disabled_bgcolor", theme));
    s.iconColor = enabledDisabled(colorAt(o, "icon_color", theme), colorAt(o, "disabled_icon_color", theme));
    if (const auto shadow = colorAt(o, "shadow_color", theme))
        s.shadowColor = StateColor::all(shadow);
    if (const auto tint = colorAt(o, "surface_tint_color", theme))
        s.surfaceTintColor = StateColor::all(tint);

    // The overlay: the icon button names each state's colour; the others derive it from one colour.
    const auto overlay = colorAt(o, "overlay_color", theme);
    const auto highlight = colorAt(o, "highlight_color", theme);
    const auto hover = colorAt(o, "hover_color", theme);
    const auto focus = colorAt(o, "focus_color", theme);
    if (highlight || hover || focus) {
        s.overlayColor = overlayFrom(highlight, hover, focus);
    } else if (overlay && overlay->alpha() == 0) {
        s.overlayColor = StateColor::all(overlay);
    } else if (const auto base = overlay ? overlay : foreground) {
        s.overlayColor = overlayFrom(base->withOpacity(kPressedOverlayOpacity), base->withOpacity(kHoveredOverlayOpacity),
                                     base->withOpacity(kFocusedOverlayOpacity));
    }

    if (const auto elevation = json::doubleAt(o, "elevation"))
        s.elevation = StateDouble::all(elevation);
    if (const auto iconSize = json::doubleAt(o, "icon_size"))
        s.iconSize = StateDouble::all(iconSize);
    if (auto padding = decodeAt(o, "padding", [](json::Element e) { return edgeInsetsFromJson(e); }))
        s.padding = StateInsets::all(padding);
    if (auto shape = decodeAt(o, "shape", [](json::Element e) { return outlinedBorderFromJson(e); }))
        s.shape = StateShape::all(shape);
    if (auto textStyle = decodeAt(o, "text_style", [theme](json::Element e) { return textStyleFromJson(theme, e); }))
        s.textStyle = StateTextStyle::all(std::move(textStyle));
    if (auto side = decodeAt(o, "border_side", [theme](json::Element e) { return borderSideFromJson(theme, e); }))
        s.side = StateBorderSide::all(side);
    const auto enabledCursor = parseMouseCursor(json::stringAt(o, "enabled_mouse_cursor"));
    const auto disabledCursor = parseMouseCursor(json::stringAt(o, "disabled_mouse_cursor"));
    s.mouseCursor = enabledDisabled(enabledCursor, disabledCursor);
    if (const auto duration = decodeAt(o, "animation_duration", [](json::Element e) { return durationFromJson(e); }))
        s.animationDurationMs = int(std::chrono::duration_cast<std::chrono::milliseconds>(*duration).count());
    s.alignment = decodeAt(o, "alignment", [](json::Element e) { return alignmentFromJson(e); });
    s.enableFeedback = json::boolAt(o, "enable_feedback");
    s.visualDensity = parseVisualDensity(json::stringAt(o, "visual_density"));
    auto size = [](json::Element e) { return sizeFromJson(e); };
    s.fixedSize = decodeAt(o, "fixed_size", size);
    s.minimumSize = decodeAt(o, "minimum_size", size);
    s.maximumSize = decodeAt(o, "maximum_size", size);
    return s;
}

} // namespace kelvane
