#include "text/StrictUrl.h"

#include <gtest/gtest.h>

namespace quendo {
namespace {

TEST(StrictUrl, HasSchemeAndHostInLowerCase) {
  const auto url = parseStrictUrl("HTTPS://WWW.Example.COM/A?B#C");
  ASSERT_TRUE(url);
  EXPECT_EQ(url->scheme, "https");
  EXPECT_EQ(url->host, "www.example.com");
}

TEST(StrictUrl, TellsTheHostApartFromUserAndPort) {
  EXPECT_EQ(parseStrictUrl("https://user:word@example.com:8443/")->host, "example.com");
  EXPECT_EQ(parseStrictUrl("https://example.com@other.example/")->host, "other.example");
  EXPECT_EQ(parseStrictUrl("https://example.com:443@other.example/")->host, "other.example");
  EXPECT_EQ(parseStrictUrl("https://[::1]:8443/")->host, "::1");
  EXPECT_EQ(parseStrictUrl("https://127.0.0.1/")->host, "127.0.0.1");
}

TEST(StrictUrl, LeavesTheHostAsItIsWritten) {
  EXPECT_EQ(parseStrictUrl("https://example%2Ecom/")->host, "example%2ecom");
  EXPECT_EQ(parseStrictUrl("https://example.com./")->host, "example.com.");
}

TEST(StrictUrl, HasNoHostWhereNoneIsNamed) {
  for (const char* text : {"mailto:a@example.com", "https:///a", "https://:443/a", "https:a", "file:///a"}) {
    const auto url = parseStrictUrl(text);
    EXPECT_TRUE(!url || !url->host) << text;
  }
}

TEST(StrictUrl, GivesNothingForATextThatIsNoAbsoluteUrl) {
  using namespace std::string_view_literals;
  for (const std::string_view text : {""sv,
                                      "example.com"sv,
                                      "/a"sv,
                                      "//example.com/a"sv,
                                      ":"sv,
                                      "1a://example.com"sv,
                                      "https://exa mple.com/"sv,
                                      " https://example.com"sv,
                                      "https://example.com "sv,
                                      "https://example.com\\@other.example/"sv,
                                      "https:\\\\example.com/"sv,
                                      "https://example.com/a\nb"sv,
                                      "https://example.com/\ta"sv,
                                      "https://ex\u00e4mple.com/"sv,
                                      "https://example.com/\u00e4"sv,
                                      "https://example.com/a\0b"sv,
                                      "https://example.com:80a/"sv,
                                      "https://example.com/%zz"sv,
                                      "https://example.com/%4"sv,
                                      "https://[::1/"sv,
                                      "https://example.com/<a>"sv,
                                      "https://a@b@example.com/"sv}) {
    EXPECT_FALSE(parseStrictUrl(text)) << text;
  }
}

}  // namespace
}  // namespace quendo
