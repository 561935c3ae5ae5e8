// The time zone the layer reports (winauto::setTimeZone).

#include <windows.h>
#include <winauto.h>

#include <cstring>
#include <mutex>

#include "winstate.h"

namespace {

// Biases are in minutes, and UTC = local time + bias + the standard or daylight bias in force:
// bias -60 and daylightBias -60 with daylight set put local time 120 minutes ahead of UTC.
struct Zone {
  LONG bias = 0;
  LONG standardBias = 0;
  LONG daylightBias = 0;
  bool daylight = false;
};

std::mutex gTimeZoneMutex;
Zone gZone;

}  // namespace

QDNWIN_REFUSABLE DWORD GetTimeZoneInformation(LPTIME_ZONE_INFORMATION timeZone) {
  QDNWIN_CAN_FAIL("GetTimeZoneInformation", TIME_ZONE_ID_INVALID, ERROR_ACCESS_DENIED);
  if (!timeZone) {
    qdnwin::setLastError(ERROR_INVALID_PARAMETER);
    return TIME_ZONE_ID_INVALID;
  }
  if (qdnwin::injectedFailure("GetTimeZoneInformation")) return TIME_ZONE_ID_INVALID;
  Zone zone;
  {
    // Copies the four fields under one lock, so a concurrent setTimeZone can't mix two zones in
    // one answer.
    std::lock_guard<std::mutex> lock(gTimeZoneMutex);
    zone = gZone;
  }
  // Names and transition dates stay zero, so which bias is in force shows only in the return
  // value.
  std::memset(timeZone, 0, sizeof(*timeZone));
  timeZone->Bias = zone.bias;
  timeZone->StandardBias = zone.standardBias;
  timeZone->DaylightBias = zone.daylightBias;
  return zone.daylight ? TIME_ZONE_ID_DAYLIGHT : TIME_ZONE_ID_STANDARD;
}

namespace winauto {

void setTimeZone(LONG bias, LONG standardBias, LONG daylightBias, bool daylightInForce) {
  std::lock_guard<std::mutex> lock(gTimeZoneMutex);
  gZone = Zone{bias, standardBias, daylightBias, daylightInForce};
}

}  // namespace winauto
