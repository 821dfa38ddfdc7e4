#pragma once

#include <functional>
#include <string>

namespace sdk {

// Whether the application is in front of the user (the app-state notifier).
enum class AppState { Foreground, Background };

enum class AdOrientation { Unknown, Portrait, Landscape };

// A load or present failure of the app-open SDK.
struct AppOpenAdError {
    int code = 0;
    std::string message;

    static constexpr int kInternalError = 0;
    static constexpr int kInvalidRequest = 1;
    static constexpr int kNetworkError = 2;
    static constexpr int kNoFill = 3;
    static constexpr int kAlreadyUsed = 19;
};

// What one impression paid.
struct AdValue {
    enum class Precision { Unknown, Estimated, PublisherProvided, Precise };
    std::string currencyCode = "USD";
    long long valueMicros = 0;  // millionths of the currency unit
    Precision precision = Precision::Unknown;
};

// Options of a load; none are used.
struct AdRequest {};

// Event slots of one loaded app-open ad; any may be left empty.
struct AppOpenAdEvents {
    std::function<void()> onAdFullScreenContentClosed;
    std::function<void(const AppOpenAdError&)> onAdFullScreenContentFailed;
    std::function<void()> onAdFullScreenContentOpened;
    std::function<void()> onAdImpressionRecorded;
    std::function<void(const AdValue&)> onAdPaid;
    std::function<void()> onAdClicked;
};

}  // namespace sdk
