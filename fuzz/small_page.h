#pragma once
// The registered state the protocol fuzz targets start every input from: a small page, so that
// tree actions find controls to change, move, clean and remove.

#include "core/app_state.h"
#include "core/protocol/messages.h"

namespace kelvane::fuzz {

inline AppState smallPageState()
{
    AppState state;
    state.isLoading = false;
    state.route = "/";
    const char* records[] = {
        R"({"i":"page","p":"","t":"page","c":["_1","_2","_5"]})",
        R"({"i":"_1","p":"page","t":"column","c":["_3","_4"],"spacing":"4"})",
        R"({"i":"_2","p":"page","t":"text","c":[],"value":"hi"})",
        R"({"i":"_3","p":"_1","t":"elevatedbutton","c":[],"text":"Go"})",
        R"({"i":"_4","p":"_1","t":"row","c":["_6"]})",
        R"({"i":"_5","p":"page","t":"stack","c":[]})",
        R"({"i":"_6","p":"_4","t":"text","c":[],"value":"deep"})",
    };
    state.controls.clear();
    for (const char* record : records) {
        auto control = protocol::decodeControl(record);
        state.controls.insert_or_assign(control->id, control);
    }
    return state;
}

} // namespace kelvane::fuzz
