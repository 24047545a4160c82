// Raw bytes from the socket, through all three stages the session runs: the frame reader, message
// decoding and the reducer. Nothing here may crash, leak or read out of bounds, whatever arrives.

#include "net/frame_reader.h"
#include "net/inbound.h"

#include "core/store/store.h"
#include "small_page.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    // The first byte picks how the rest is cut into chunks, as a socket may deliver it.
    const std::size_t chunkSize = data[0] % 2 == 0 ? size : std::size_t(data[0] % 13) + 1;
    const std::string_view bytes(reinterpret_cast<const char*>(data + 1), size - 1);

    kelvane::Store store(kelvane::fuzz::smallPageState());
    kelvane::net::FrameBuffer buffer;
    for (std::size_t p = 0; p < bytes.size(); p += chunkSize)
        for (auto& frame : kelvane::net::readFrames(buffer, bytes.substr(p, chunkSize)))
            kelvane::net::dispatchMessageText(store, kelvane::net::frameText(std::move(frame)));
    return 0;
}
