// The two web links: the privacy policy on the home screen, chosen by the
// device maker string, and the sticker shop on the capsule machine.
#include "home_fixture.h"

namespace {

using namespace homefx;
using Url = platform::sim::SimDevice::Url;

// Taps each link in a simulated game built with test hosts and compares the device's whole list of
// opened addresses, so a wrong, missing or extra one fails. The driver takes these settings when
// it is built. The maker string is set later, once home is up, so the tests count on the button
// reading it at the press. Click sounds are measured against a count taken just before the tap.
shell::Settings linkSettings() {
  shell::Settings s;
  s.privacyHost = "https://privacy.test";
  s.shopHost = "https://shop.test";
  s.authorNumber = "4711";
  return s;
}

struct Maker {
  const char* maker;
  const char* path;
};
void PrintTo(const Maker& c, std::ostream* os) { *os << "maker \"" << c.maker << "\""; }

class PrivacyLink : public ::testing::TestWithParam<Maker> {};

TEST_P(PrivacyLink, OpensThePageForTheMaker) {
  GameDriver d({}, linkSettings());
  atHome(d);
  d.sim().device().setMaker(GetParam().maker);
  const int clicks = d.sim().audio().effectCount("ClickSE");
  d.tap("homeScreen.pBtn");
  const std::vector<Url> expected = {{std::string("https://privacy.test") + GetParam().path, "_self"}};
  EXPECT_EQ(d.sim().device().urls(), expected);
  EXPECT_EQ(d.sim().calls().count("device", "openUrl"), 1);
  EXPECT_EQ(d.sim().audio().effectCount("ClickSE"), clicks);  // silent
  EXPECT_EQ(d.frame("homeScreen.pBtn"), 1);
  EXPECT_EQ(d.rootLabel(), "home");
}

// The match is a case-sensitive search for "iOS" anywhere in the string: "xxiOSxx" gets the apple
// page, while "IOS", "ios" and the empty string fall to the android one.
INSTANTIATE_TEST_SUITE_P(
    Makers, PrivacyLink,
    ::testing::Values(Maker{"iOS", "/apple/privacy-policy.html"},
                      Maker{"Apple iOS 17.4", "/apple/privacy-policy.html"},
                      Maker{"xxiOSxx", "/apple/privacy-policy.html"},
                      Maker{"IOS", "/android/privacy-policy.html"},
                      Maker{"ios", "/android/privacy-policy.html"},
                      Maker{"Android 14", "/android/privacy-policy.html"},
                      Maker{"", "/android/privacy-policy.html"}),
    [](const auto& info) {
      // Test names may hold only letters, digits and underscores, so other characters are dropped:
      // "Apple iOS 17.4" becomes AppleiOS174. Letter case is kept, which keeps iOS, IOS and ios
      // apart.
      std::string n;
      for (const char* c = info.param.maker; *c; ++c)
        if ((*c >= '0' && *c <= '9') || ((*c | 0x20) >= 'a' && (*c | 0x20) <= 'z')) n += *c;
      return n.empty() ? std::string("NoMaker") : n;
    });

TEST(Links, EveryPressOpensThePrivacyPageAgain) {
  GameDriver d({}, linkSettings());
  atHome(d);
  d.tap("homeScreen.pBtn");
  d.tap("homeScreen.pBtn");
  EXPECT_EQ(d.sim().device().urls().size(), 2u);
}

TEST(Links, StickerShopOpensTheAuthorsShop) {
  GameDriver d({}, linkSettings());
  openMachine(d, 0);
  const int clicks = d.sim().audio().effectCount("ClickSE");
  d.tap("homeScreen.pgMc.shopBtn");
  const std::vector<Url> expected = {{"https://shop.test/S/shop/sticker/author/4711", "_self"}};
  EXPECT_EQ(d.sim().device().urls(), expected);
  EXPECT_EQ(d.sim().calls().count("device", "openUrl"), 1);
  EXPECT_EQ(d.sim().audio().effectCount("ClickSE"), clicks + 1);
  EXPECT_EQ(d.frame("homeScreen.pgMc"), 2);  // the machine stays as it was
}

TEST(Links, AddressesFromTheDefaultSettingsAreSecure) {
  const shell::Settings s;
  // With start position 0, rfind can match only at the very front, so this is a prefix test.
  EXPECT_EQ(screens::PrivacyLinkButton::address("iOS", s).rfind("https://", 0), 0u);
  EXPECT_EQ(screens::StickerShopLinkButton::address(s).rfind("https://", 0), 0u);
}

}  // namespace
