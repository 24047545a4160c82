/*
 * These tests cover DecodeCache and cachedAttribute, which decode an attribute's text once and
 * reuse the result. A later control whose attribute has the same text gets the stored value
 * without calling the decoder. Absent attributes skip the decoder, decode errors are rethrown and
 * never stored, and a capacity bounds how many entries are kept. The template form uses a shared
 * cache per decoder function.
 */
#include "decode/box.h"
#include "decode/decode_cache.h"
#include "decode/geometry.h"
#include "decode_fixtures.h"

#include <gtest/gtest.h>

namespace kelvane {
namespace {

using testing::controlWith;

TEST(DecodeCache, AnUnchangedTextIsDecodedOnce)
{
    DecodeCache<std::optional<EdgeInsets>> cache;
    int decodes = 0;
    // The lambda counts its calls, so the test can see when the cache answered instead of the
    // decoder.
    auto countingDecode = [&](json::Element e) {
        ++decodes;
        return edgeInsetsFromJson(e);
    };
    auto first = controlWith({{"padding", R"({"l": 4})"}});
    // A separate record with equal text shows the cache is keyed by text, not by control identity.
    auto sameText = controlWith({{"padding", R"({"l": 4})"}}); // a new record with the same text
    auto changed = controlWith({{"padding", "8"}});

    EXPECT_EQ(cachedAttribute(cache, *first, "padding", countingDecode), (EdgeInsets{4, 0, 0, 0}));
    EXPECT_EQ(cachedAttribute(cache, *sameText, "padding", countingDecode), (EdgeInsets{4, 0, 0, 0}));
    EXPECT_EQ(decodes, 1);
    EXPECT_EQ(cachedAttribute(cache, *changed, "padding", countingDecode), EdgeInsets::all(8));
    EXPECT_EQ(decodes, 2);
    // An absent attribute returns nothing without calling the decoder, so the count stays at 2.
    EXPECT_FALSE(cachedAttribute(cache, *controlWith({}), "padding", countingDecode));
    EXPECT_EQ(decodes, 2);
    // Only the sameText lookup was a hit; the first, changed and absent lookups were not.
    EXPECT_EQ(cache.hits(), 1u);
}

TEST(DecodeCache, FailuresAreNotRememberedAndSizeIsBounded)
{
    // The capacity is 3, so ten distinct texts must overflow it.
    DecodeCache<std::optional<EdgeInsets>> cache(3);
    auto bad = controlWith({{"padding", "{"}});
    EXPECT_THROW((void)cachedAttribute(cache, *bad, "padding", edgeInsetsFromJson), DecodeError);
    EXPECT_THROW((void)cachedAttribute(cache, *bad, "padding", edgeInsetsFromJson), DecodeError);
    // Neither throwing call stored an entry, so the second call decoded again and threw again.
    EXPECT_EQ(cache.size(), 0u);

    for (int i = 0; i < 10; ++i)
        (void)cachedAttribute(cache, *controlWith({{"padding", std::to_string(i)}}), "padding", edgeInsetsFromJson);
    EXPECT_LE(cache.size(), 3u);
    // A value is still right after the cache started over.
    EXPECT_EQ(cachedAttribute(cache, *controlWith({{"padding", "2"}}), "padding", edgeInsetsFromJson), EdgeInsets::all(2));
}

TEST(DecodeCache, SharedPerDecoderCacheGivesTheDecodedValues)
{
    auto control = controlWith({{"padding", "3"}, {"alignment", R"({"x": 1})"}});
    // The second round reads values that the first round cached, and they must equal the freshly
    // decoded ones.
    for (int round = 0; round < 2; ++round) {
        EXPECT_EQ(cachedAttribute<edgeInsetsFromJson>(*control, "padding"), EdgeInsets::all(3));
        EXPECT_EQ(cachedAttribute<alignmentFromJson>(*control, "alignment"), (Alignment{1, 0}));
        EXPECT_FALSE(cachedAttribute<edgeInsetsFromJson>(*control, "margin"));
    }
    // Alignment accepts only objects, so the number 7 throws even through the cached path.
    EXPECT_THROW((void)cachedAttribute<alignmentFromJson>(*controlWith({{"alignment", "7"}}), "alignment"), DecodeError);
}

} // namespace
} // namespace kelvane
