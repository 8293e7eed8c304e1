// The per-build settings of Config: service keys, ad unit identifiers, the privacy address.
//
// A release build passes its real values as compile definitions (CMake cache variables of the
// same names); everything else runs on placeholders that have the form the services expect.
#include "flow/Config.h"

#ifndef QUORVEL_AF_KEY
#define QUORVEL_AF_KEY "QuorvelDevAppsFlyer000"
#endif
#ifndef QUORVEL_AM_KEY
#define QUORVEL_AM_KEY "00000000-0000-4000-8000-000000000000"
#endif
#ifndef QUORVEL_INTERSTITIAL_AD_UNIT_ID
#define QUORVEL_INTERSTITIAL_AD_UNIT_ID "0000000000000001"
#endif
#ifndef QUORVEL_BANNER_AD_UNIT_ID
#define QUORVEL_BANNER_AD_UNIT_ID "0000000000000002"
#endif
#ifndef QUORVEL_REWARDED_AD_UNIT_ID
#define QUORVEL_REWARDED_AD_UNIT_ID "0000000000000003"
#endif
#ifndef QUORVEL_APPLOVIN_KEY
#define QUORVEL_APPLOVIN_KEY "QuorvelPlaceholderSdkKey-setByTheReleaseBuild_0000000000000000000000000000000000000000"
#endif
#ifndef QUORVEL_PRIVACY_POLICY_URL
#define QUORVEL_PRIVACY_POLICY_URL "https://quorvel.example/privacy"
#endif

std::string Config::Settings::AFKey = QUORVEL_AF_KEY;
std::string Config::Settings::AMKey = QUORVEL_AM_KEY;
std::string Config::Settings::interstitialAdUnitId = QUORVEL_INTERSTITIAL_AD_UNIT_ID;
std::string Config::Settings::bannerAdUnitId = QUORVEL_BANNER_AD_UNIT_ID;
std::string Config::Settings::rewardedAdUnitId = QUORVEL_REWARDED_AD_UNIT_ID;
std::string Config::Settings::AppLovinKey = QUORVEL_APPLOVIN_KEY;
std::string Config::MarketingSettings::privacyPolicyURL = QUORVEL_PRIVACY_POLICY_URL;
