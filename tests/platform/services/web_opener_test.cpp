/*
 * Checks which addresses WebOpener passes on and how it starts the browser. A launcher function
 * given to its constructor takes the place of a real start, so the tests see the argument list and
 * choose the result.
 */
#include <gtest/gtest.h>

#include "platform/services/web_opener.h"

namespace cs {
namespace {

TEST(WebOpener, OpensOnlyHttpsAddressesAsOneArgument) {
  struct Case {
    const char* address;
    bool opened;
  };
  const Case cases[] = {
      {"https://countersteer.example.org/store", true},
      {"https://x.example/p?a=1&b=2;rm", true},  // shell characters are harmless: no shell runs
      {"http://countersteer.example.org", false},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"https://", false},
      {"https://-n", false},  // would read as an option
      {"https://a.example/ --new-window", false},
      {"https://a.example/\nsecond", false},
      {"HTTPS://a.example", false},
      {"", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.address);
    std::vector<std::vector<std::string>> calls;
    // Records each call and reports success with 0, so nothing is really started.
    WebOpener opener([&](const std::vector<std::string>& argv) {
      calls.push_back(argv);
      return 0;
    });
    EXPECT_EQ(opener.open(c.address), c.opened);
    if (c.opened) {
      ASSERT_EQ(calls.size(), 1u);
      // The address stays one element whatever characters it holds, as in the row with & and ;.
      EXPECT_EQ(calls[0], (std::vector<std::string>{"xdg-open", c.address}));
    } else {
      EXPECT_TRUE(calls.empty());
    }
  }
}

TEST(WebOpener, AFailedStartIsReported) {
  // A negative result stands for a program that could not be started.
  WebOpener opener([](const std::vector<std::string>&) { return -1; });
  EXPECT_FALSE(opener.open("https://a.example"));
}

}  // namespace
}  // namespace cs
