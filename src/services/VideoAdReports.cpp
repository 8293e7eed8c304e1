// The ad reports: what was offered, started and watched, each with whether an interstitial
// is loaded at that moment ("connection").
#include <string>

#include "flow/SA.h"
#include "platform/analytics/Analytics.h"
#include "platform/core/Log.h"

namespace {

// Builds one analytics event from the ad's type, result and placement plus the value of
// SA::CheckNet() at the time of the call, reports it and then asks for the buffer to be sent. The
// three SA methods differ only in the event name and the suffix, which goes to the log alone.
// FunnelReport::Add matches the same event names and parameter keys, so the two must change
// together.
void ReportVideoAd(const char* name, const char* suffix, const std::string& adType, const std::string& result,
                   const std::string& placement) {
  eng::Log::Info(adType + " : " + result + suffix);
  eng::AnalyticsParams params{{"ad_type", adType},
                              {"placement", placement},
                              {"result", result},
                              {"connection", SA::CheckNet()}};
  eng::Analytics::ReportEvent({"AppMetrica", name, std::move(params), std::nullopt});
  eng::Analytics::SendEventsBuffer("AppMetrica");
}

}  // namespace

void SA::Appmetrica_video_ads_available(const std::string& str, const std::string& result, const std::string& placement) {
  ReportVideoAd("video_ads_available", "Available", str, result, placement);
}

void SA::Appmetrica_video_ads_started(const std::string& str, const std::string& result, const std::string& placement) {
  ReportVideoAd("video_ads_started", "Started", str, result, placement);
}

void SA::Appmetrica_video_ads_watch(const std::string& str, const std::string& result, const std::string& placement) {
  ReportVideoAd("video_ads_watch", "Watch", str, result, placement);
}
