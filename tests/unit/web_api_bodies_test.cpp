// Request bodies of the web page's API, read as JSON from the network.
#include <gtest/gtest.h>

#include <string>

#include "webui/api_handlers.h"

namespace yy {
namespace {

// A body nested far deeper than any page writes is refused, not read into values that recurse
// when the definition is written out again.
TEST(WebApiBodies, DeeplyNestedBodiesAreRefusedNotACrash) {
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    WebRequest request;
    request.body =
        R"({"name": "x", "url": "https://a.example/", "kind": "feed", "keywords": )" + deep + "}";
    EXPECT_EQ(try_custom(request).status, 400);
    request.body = R"({"value": )" + deep + "}";
    EXPECT_FALSE(body_text(request, "value"));
}

}  // namespace
}  // namespace yy
