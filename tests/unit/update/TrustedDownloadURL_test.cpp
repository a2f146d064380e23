#include <gtest/gtest.h>

#include <string>

#include "platform/SiteConfiguration.h"
#include "update/QuendoVersion.h"

namespace quendo::QuendoVersion {
namespace {

/// A row of the table: SITE is replaced with the site's domain, UPPER with the domain in capitals, LABEL with
/// its first label and REST with the rest.
struct Row {
  const char* url;
  const char* what;
};

void replaceAll(std::string& text, std::string_view from, std::string_view to) {
  for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
    text.replace(at, from.size(), to);
  }
}

std::string upperCase(std::string text) {
  for (char& c : text) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return text;
}

std::string urlOf(const Row& row) {
  const std::string site(kSiteDomain);
  const std::size_t dot = site.find('.');
  std::string url = row.url;
  replaceAll(url, "SITE", site);
  replaceAll(url, "UPPER", upperCase(site));
  replaceAll(url, "LABEL", site.substr(0, dot));
  replaceAll(url, "REST", site.substr(dot + 1));
  return url;
}

constexpr Row kTrusted[] = {
    {"https://SITE/Quendo.dmg", "plain"},
    {"https://www.SITE/Quendo.dmg", "with www"},
    {"https://SITE/releases/1.5.0/Quendo-1.5.0.dmg", "the last of several dots"},
    {"HTTPS://UPPER/QUENDO.DMG", "capitals"},
    {"hTTps://wWw.UPPER/Quendo.dMg", "mixed case"},
    {"https://user:word@SITE/Quendo.dmg", "a user and a password"},
    {"https://other.example@SITE/Quendo.dmg", "a user who looks like a host"},
    {"https://SITE:8443/Quendo.dmg", "a port"},
    {"https://SITE:/Quendo.dmg", "an empty port"},
    {"https://SITE/Quendo.dmg?version=1.zip", "a query"},
    {"https://SITE/Quendo.dmg#part.zip", "a fragment"},
    {"https://SITE/a%20b.dmg", "an encoded blank in the path"},
    {"https://SITE/..//Quendo.dmg", "a path that leads up"},
};

constexpr Row kRefused[] = {
    {"", "nothing"},
    {"Quendo.dmg", "no address"},
    {"SITE/Quendo.dmg", "no scheme"},
    {"//SITE/Quendo.dmg", "no scheme, but a host"},
    {"http://SITE/Quendo.dmg", "another scheme"},
    {"httpss://SITE/Quendo.dmg", "a scheme that looks like it"},
    {"file:///SITE/Quendo.dmg", "a file"},
    {"javascript://SITE/Quendo.dmg", "a script"},
    {"https:/SITE/Quendo.dmg", "one slash"},
    {"https:///SITE/Quendo.dmg", "three slashes"},
    {"https:SITE/Quendo.dmg", "no slash"},
    {"https:///Quendo.dmg", "an empty host"},
    {"https://:443/Quendo.dmg", "only a port"},
    {"https://other.example/Quendo.dmg", "another host"},
    {"https://mirror.SITE/Quendo.dmg", "another subdomain"},
    {"https://www.www.SITE/Quendo.dmg", "www twice"},
    {"https://wwwSITE/Quendo.dmg", "www without its dot"},
    {"https://SITE.evil.example/Quendo.dmg", "the site as a subdomain"},
    {"https://evilSITE/Quendo.dmg", "the site as an ending"},
    {"https://evil-SITE/Quendo.dmg", "the site behind a hyphen"},
    {"https://SITEx/Quendo.dmg", "a letter more"},
    {"https://SITE./Quendo.dmg", "a trailing dot"},
    {"https://.SITE/Quendo.dmg", "a leading dot"},
    {"https://LABEL..REST/Quendo.dmg", "two dots"},
    {"https://LABEL%2EREST/Quendo.dmg", "an encoded dot in the host"},
    {"https://LABEL%2ereST/Quendo.dmg", "an encoded dot in small letters"},
    {"https://%71uendo.REST/Quendo.dmg", "an encoded letter in the host"},
    {"https://SITE%00.evil.example/Quendo.dmg", "an encoded NUL in the host"},
    {"https://SITE%2F.evil.example/Quendo.dmg", "an encoded slash in the host"},
    {"https://SITE%40evil.example/Quendo.dmg", "an encoded at sign"},
    {"https://SITE@evil.example/Quendo.dmg", "the site as a user"},
    {"https://SITE:443@evil.example/Quendo.dmg", "the site as user and password"},
    {"https://SITE:@evil.example/Quendo.dmg", "the site with an empty password"},
    {"https://a@SITE@evil.example/Quendo.dmg", "two at signs"},
    {"https://evil.example\\@SITE/Quendo.dmg", "a backslash before the at sign"},
    {"https://SITE\\.evil.example/Quendo.dmg", "a backslash in the host"},
    {"https://SITE\\Quendo.dmg", "a backslash for a slash"},
    {"https:\\\\SITE\\Quendo.dmg", "backslashes only"},
    {"https://evil.example#@SITE/Quendo.dmg", "the site in a fragment"},
    {"https://evil.example?@SITE/Quendo.dmg", "the site in a query"},
    {"https://evil.example/@SITE/Quendo.dmg", "the site in the path"},
    {"https://SITE :443/Quendo.dmg", "a blank behind the host"},
    {" https://SITE/Quendo.dmg", "a blank before"},
    {"https://SITE/Quendo.dmg ", "a blank behind"},
    {"https://SITE/Quendo .dmg", "a blank in the path"},
    {"https://SITE/Quendo.dmg\n", "a line break behind"},
    {"https://LABEL\t.REST/Quendo.dmg", "a tab in the host"},
    {"https://SITE\u3002/Quendo.dmg", "an ideographic full stop"},
    {"https://\uff51\uff55\uff45\uff4e\uff44\uff4f.REST/Quendo.dmg", "letters of full width"},
    {"https://LABEL\u00ad.REST/Quendo.dmg", "a soft hyphen"},
    {"https://LABEL\u200b.REST/Quendo.dmg", "a blank of no width"},
    {"https://quend\u043e.REST/Quendo.dmg", "a Cyrillic letter"},
    {"https://xn--quend-4qf.REST/Quendo.dmg", "the same in its encoded form"},
    {"https://SITE/Quend\u00f6.dmg", "a letter beyond ASCII in the path"},
    {"https://SITE:80a/Quendo.dmg", "a port that is no number"},
    {"https://[SITE]/Quendo.dmg", "brackets"},
    {"https://SITE", "no path"},
    {"https://SITE/", "an empty path"},
    {"https://SITE.dmg", "the extension of the host"},
    {"https://SITE/dmg", "no extension"},
    {"https://SITE/Quendo.zip", "another extension"},
    {"https://SITE/Quendo.pkg", "one more"},
    {"https://SITE/Quendo.dmg.zip", "not the last extension"},
    {"https://SITE/Quendo.dmgx", "a letter more in the extension"},
    {"https://SITE/Quendo.dmg.", "a trailing dot in the path"},
    {"https://SITE/Quendo.dmg%00", "an encoded NUL behind the extension"},
    {"https://SITE/Quendo.dmg%20", "an encoded blank behind the extension"},
    {"https://SITE/Quendo.dmg/latest", "the extension of a directory"},
    {"https://SITE/Quendo.zip?name=Quendo.dmg", "the extension in a query"},
    {"https://SITE/Quendo#.dmg", "the extension in a fragment"},
    {"https://SITE/.dmg", "a name that is only an extension"},
};

TEST(TrustedDownloadURL, IsTheTextItself) {
  for (const Row& row : kTrusted) EXPECT_EQ(trustedDownloadURL(urlOf(row)), urlOf(row)) << row.what;
}

TEST(TrustedDownloadURL, IsNoneForLookAlikes) {
  for (const Row& row : kRefused) EXPECT_EQ(trustedDownloadURL(urlOf(row)), std::nullopt) << row.what;
}

TEST(TrustedDownloadURL, EndsAtItsLengthAndNotAtANul) {
  using namespace std::string_view_literals;
  const std::string trusted = "https://" + std::string(kSiteDomain) + "/Quendo.dmg";
  EXPECT_FALSE(trustedDownloadURL(trusted + std::string("\0"sv)));
  EXPECT_FALSE(trustedDownloadURL(trusted + std::string("\0.zip"sv)));
  EXPECT_EQ(trustedDownloadURL(std::string_view(trusted + "garbage").substr(0, trusted.size())), trusted);
}

TEST(SiteConfiguration, TrustsTheSiteWithAndWithoutWww) {
  EXPECT_EQ(kTrustedDownloadHosts[0], kSiteDomain);
  EXPECT_EQ(kTrustedDownloadHosts[1], "www." + std::string(kSiteDomain));
  EXPECT_EQ(kUpdateManifestUrl, "https://" + std::string(kSiteDomain) + "/releases/latest.json");
  EXPECT_EQ(kCertificateAuthorityFile, "") << "a program that is installed trusts the system's authorities";
}

}  // namespace
}  // namespace quendo::QuendoVersion
