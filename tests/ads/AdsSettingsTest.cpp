// The ad settings file: the shipped one has every field in its form, and a
// wrong field is an error that names the file and the field, never the value.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "ads/AdsSettings.h"

namespace game {
namespace {

// MAKEOVER_ASSETS_DIR has to expand to a string literal, because the path is built by joining
// adjacent literals at compile time.
const std::string kFile = MAKEOVER_ASSETS_DIR "/config/ads.json";

// Reads the file again at each call, so a case can change its document without touching the next
// one. A missing or malformed file makes parse throw, which fails the calling test.
nlohmann::json Shipped() {
  std::ifstream in(kFile);
  return nlohmann::json::parse(in);
}

TEST(AdsSettingsTest, ShippedSettingsLoad) {
  AdsSettings s = AdsSettings::Load(kFile);
  EXPECT_EQ(s.maxSdkKey.size(), 86u);
  EXPECT_NE(s.maxInterstitialUnitA, s.maxInterstitialUnitB);
  // A reverse search that starts at 0 can match only at index 0, so this means "begins with".
  EXPECT_EQ(s.privacyPolicyLink.rfind("https://", 0), 0u);
  EXPECT_GE(s.network.fill, 0.0f);
  EXPECT_LE(s.network.fill, 1.0f);
  EXPECT_GT(s.network.adSeconds, 0.0f);
}

struct BadField {
  const char* pointer;   // JSON pointer of the field to change
  // Because null stands for removal, the table cannot express a field that is present with the
  // value null.
  nlohmann::json value;  // null: remove the field
  const char* field;     // as the error must name it
};

TEST(AdsSettingsTest, WrongFormNamesFileAndFieldButNotTheValue) {
  // With the shipped key at 86 characters, dropping the first leaves 85, a wrong length. Adding
  // "-" brings it back to 86, so that case can fail only on the character.
  const std::string key = Shipped()["maxSdkKey"];
  const BadField cases[] = {
      {"/maxSdkKey", key.substr(1), "maxSdkKey"},
      {"/maxSdkKey", key.substr(1) + "-", "maxSdkKey"},
      {"/maxInterstitialUnitA", "77BF0283D599AB7B", "maxInterstitialUnitA"},
      {"/maxInterstitialUnitB", "9812621afda0841", "maxInterstitialUnitB"},
      {"/maxInterstitialUnitB", 42, "maxInterstitialUnitB"},
      {"/maxInterstitialUnitB", nullptr, "maxInterstitialUnitB"},
      {"/adMobInterstitialUnit", "ca-app-pub-1484381470776329~4927377174", "adMobInterstitialUnit"},
      {"/adMobInterstitialUnit", "ca-app-pub-148438147077632/4927377174", "adMobInterstitialUnit"},
      {"/adMobInterstitialUnit", "ca-app-pub-1484381470776329/49273771745", "adMobInterstitialUnit"},
      {"/privacyPolicyLink", "http://www.example.com/privacy", "privacyPolicyLink"},
      {"/privacyPolicyLink", "https://", "privacyPolicyLink"},
      {"/privacyPolicyLink", "https://www.example.com/a b", "privacyPolicyLink"},
      {"/simulatedNetwork/fill", 1.5, "simulatedNetwork.fill"},
      {"/simulatedNetwork/loadDelaySeconds", -1, "simulatedNetwork.loadDelaySeconds"},
      {"/simulatedNetwork/adSeconds", 0, "simulatedNetwork.adSeconds"},
      {"/simulatedNetwork/failure/code", "204", "simulatedNetwork.failure.code"},
      {"/simulatedNetwork", nullptr, "simulatedNetwork"},
  };
  for (const BadField& c : cases) {
    SCOPED_TRACE(std::string(c.pointer) + " = " + c.value.dump());
    nlohmann::json doc = Shipped();
    nlohmann::json::json_pointer ptr(c.pointer);
    // Assigning null would leave the key in place, so the key is erased from its parent. For
    // "/simulatedNetwork" the parent is the whole document.
    if (c.value.is_null())
      doc[ptr.parent_pointer()].erase(ptr.back());
    else
      doc[ptr] = c.value;
    try {
      AdsSettings::Parse(doc.dump(), "config/ads.json");
      ADD_FAILURE() << "accepted";
    } catch (const AdsSettingsError& e) {
      std::string msg = e.what();
      EXPECT_EQ(msg.rfind("config/ads.json: ", 0), 0u) << msg;
      EXPECT_NE(msg.find(std::string("\"") + c.field + "\""), std::string::npos) << msg;
      if (c.value.is_string() && c.value.get<std::string>().size() > 8) {
        EXPECT_EQ(msg.find(c.value.get<std::string>()), std::string::npos) << msg;
      }
    }
  }
}

TEST(AdsSettingsTest, BrokenOrMissingFileIsAClearError) {
  std::string key = Shipped()["maxSdkKey"];
  try {
    // The key comes before the syntax error, so a message that quoted the text read so far would
    // show it. The exact comparison below rules that out.
    AdsSettings::Parse("{\"maxSdkKey\": \"" + key + "\", oops}", "ads.json");
    ADD_FAILURE() << "accepted";
  } catch (const AdsSettingsError& e) {
    EXPECT_EQ(std::string(e.what()), "ads.json: not valid JSON");
  }
  EXPECT_THROW(AdsSettings::Load("/nonexistent/ads.json"), AdsSettingsError);
}

}  // namespace
}  // namespace game
