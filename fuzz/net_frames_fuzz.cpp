// Raw bytes from the socket, through all three stages the session runs: the frame reader, message
// decoding and the reducer. Nothing here may crash, leak or read out of bounds, whatever arrives.

#include "net/frame_reader.h"
#include "net/inbound.h"

#include "core/store/store.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace {

// A small registered tree, so that tree actions find controls to change, clean and remove.
kelvane::AppState startState()
{
    using namespace kelvane;
    AppState state;
    state.isLoading = false;
    state.route = "/";
    const char* records[] = {
        R"({"i":"page","p":"","t":"page","c":["_1","_2"]})",
        R"({"i":"_1","p":"page","t":"column","c":["_3"],"spacing":"4"})",
        R"({"i":"_2","p":"page","t":"text","c":[],"value":"hi"})",
        R"({"i":"_3","p":"_1","t":"elevatedbutton","c":[],"text":"Go"})",
    };
    state.controls.clear();
    for (const char* record : records) {
        auto control = protocol::decodeControl(record);
        state.controls.insert_or_assign(control->id, control);
    }
    return state;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    // The first byte picks how the rest is cut into chunks, as a socket may deliver it.
    const std::size_t chunkSize = data[0] % 2 == 0 ? size : std::size_t(data[0] % 13) + 1;
    const std::string_view bytes(reinterpret_cast<const char*>(data + 1), size - 1);

    kelvane::Store store(startState());
    kelvane::net::FrameBuffer buffer;
    for (std::size_t p = 0; p < bytes.size(); p += chunkSize)
        for (auto& frame : kelvane::net::readFrames(buffer, bytes.substr(p, chunkSize)))
            kelvane::net::dispatchMessageText(store, kelvane::net::frameText(std::move(frame)));
    return 0;
}
